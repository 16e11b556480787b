// The report text file (REPORT.GAS or REPORT.MNT on the data drive): report
// lines ended by carriage return and line feed, and one end-of-file byte 26
// written when it is closed. The command line also writes it as plain text:
// UTF-8 lines ended by a line feed, with no end byte.
#pragma once
#include <string>
#include <string_view>

#include "platform/output_file.h"

class ReportFile {
public:
    enum class Format { Dos, Text };
    // What the failure path calls the file, as it calls a PDF report too.
    static constexpr std::string_view Role = "the report file";

    ReportFile() = default;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the file under a temporary name beside it, to replace an earlier
    // one of that name when it is closed. It never replaces a symbolic link, a
    // FIFO, device or folder, nor one of the log book's files.
    void create(char drive, std::string_view fileName);
    // Writes into a descriptor that is already open (the command line's output).
    void attach(int fd, std::string name, Format format);
    void write(std::string_view bytes);
    // CR LF in the log book's format, LF in plain text.
    void endLine();
    // A line and its end, the line set by `set(char* out)` (at most `room`
    // bytes, returning how many it set): straight into the file's buffer, in
    // plain text converted from there where it is not plain already.
    template <typename Set>
    void writeLine(std::size_t room, Set&& set) {
        if (room + 2 <= OutputFile::Buffer) {
            char* const out = file_.room(room + 2);
            const std::size_t length = set(out);
            if (format_ == Format::Text) {
                endTextLine(out, length);
                return;
            }
            out[length] = '\r';
            out[length + 1] = '\n';
            file_.filled(length + 2);
            return;
        }
        if (line_.size() < room) line_.resize(room);
        write(std::string_view(line_.data(), set(line_.data())));
        endLine();
    }
    // Writes the end-of-file byte 26 (plain text has none), flushes the file to
    // disk, closes it and puts it in place of the earlier one.
    void close();
    bool isOpen() const { return file_.isOpen(); }

private:
    // Ends a plain-text line set at `out` in the file's buffer.
    void endTextLine(char* out, std::size_t length);

    ReplacingFile replacing_;  // declared first: the failure path closes the output before it
    OutputFile file_;
    Format format_ = Format::Dos;
    std::string converted_;
    std::string line_;  // a line set before it is converted, as long as the longest yet
};
