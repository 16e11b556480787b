// The report text file (REPORT.GAS or REPORT.MNT on the data drive): report
// lines ended by carriage return and line feed, and one end-of-file byte 26
// written when it is closed.
#pragma once
#include <string>
#include <string_view>

#include "platform/failure.h"

class ReportFile final : public OpenFile {
public:
    ReportFile() = default;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    ~ReportFile() { close(); }

    // Creates the file, replacing an earlier one of that name.
    void create(char drive, std::string_view fileName);
    void write(std::string_view bytes);
    // Writes the end-of-file byte 26 and closes the file.
    void close();
    // The failure path's close: the end-of-file byte if it can still be written.
    void closeFile() override;
    bool isOpen() const { return fd_ >= 0; }

private:
    void flush();
    // Takes the file out of the open files; returns its descriptor.
    int release();

    int fd_ = -1;
    std::string pending_;
};
