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

    ReportFile() = default;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the file, replacing an earlier one of that name. It is never
    // written through a symbolic link, never a FIFO, device or folder, and
    // never one of the files the program has open (the report's own log).
    void create(char drive, std::string_view fileName);
    // Writes into a descriptor that is already open (the command line's output).
    void attach(int fd, std::string name, Format format);
    void write(std::string_view bytes);
    // CR LF in the log book's format, LF in plain text.
    void endLine();
    // Writes the end-of-file byte 26 (plain text has none), flushes the file to
    // disk and closes it.
    void close();
    bool isOpen() const { return file_.isOpen(); }

private:
    OutputFile file_;
    Format format_ = Format::Dos;
    std::string converted_;
};
