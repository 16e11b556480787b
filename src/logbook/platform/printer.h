// The line printer: a character stream. The system print spooler takes each
// report as one job through the standard input of `lp`.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/failure.h"

class Printer {
public:
    // A job of report text, or a finished document (a PDF) sent as it stands.
    enum class Content { Text, Document };
    virtual ~Printer() = default;
    // The next job's title, shown by the spooler's queues: the report and the vehicle.
    virtual void beginJob(std::string_view title, Content content = Content::Text) = 0;
    // Sends bytes to the printer, continuing the current printed line.
    virtual void write(std::string_view bytes) = 0;
    // The report has ended: the job is handed over and its failures surface now.
    virtual void endJob() = 0;
};

// `lp -t TITLE` found on PATH, run without a shell. The whole job is held in
// an unnamed temporary file and lp is started on it only once the report is
// complete, so that whatever ends the program the spooler has the whole report
// or nothing. Cannot start -> "Device Timeout"; reads nothing (more) of the job
// for the timeout, or not ended that long after it read the last byte -> the
// job is cancelled and "Device Timeout", the detail saying whether lp took
// nothing or how many bytes it took; ends with a non-zero status -> "Device
// Fault". The detail line is the last line lp wrote on its standard error. A
// job that does not end normally is cancelled by ending lp.
class SpoolerPrinter final : public Printer, public OpenFile {
public:
    // Bytes 128-255 go to lp as the UTF-8 of their code-page-437 characters,
    // unless RPT1_PRINTER_CHARSET=cp437 asks for the bytes unchanged.
    explicit SpoolerPrinter(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Whether the printer gets report text (RPT1_PRINTER_FORMAT=text) instead
    // of the report's PDF, one report page on each sheet.
    static bool takesText();
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;
    ~SpoolerPrinter() override;
    void beginJob(std::string_view title, Content content = Content::Text) override {
        title_ = title;
        content_ = content;
    }
    void write(std::string_view bytes) override;
    void endJob() override;
    // The failure path: the running job is cancelled.
    void closeFile() override { cancel(); }

private:
    // Appends what is pending to the held job.
    void holdPending();
    void start();
    void readErrors();
    // Waits until lp has ended, reading its errors meanwhile; empty when it
    // has not ended by the deadline.
    std::optional<int> waitForExit(std::chrono::steady_clock::time_point deadline);
    void cancel();
    void release();
    [[noreturn]] void fail(std::string_view text, std::string detail);
    std::string lastErrorLine(std::string_view otherwise) const;

    std::chrono::milliseconds timeout_;
    bool convert_ = true;
    Content content_ = Content::Text;
    pid_t child_ = -1;
    int job_ = -1;  // the held job
    int errors_ = -1;
    std::string pending_;
    std::string title_;
    std::string errorText_;
};
