// The line printer: a character stream. The system print spooler takes each
// report as one job through the standard input of `lp`.
#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class Printer {
public:
    virtual ~Printer() = default;
    // The next job's title, shown by the spooler's queues: the report and the vehicle.
    virtual void beginJob(std::string_view title) = 0;
    // Sends bytes to the printer, continuing the current printed line.
    virtual void write(std::string_view bytes) = 0;
    // The report has ended: the job is handed over and its failures surface now.
    virtual void endJob() = 0;
};

// `lp` found on PATH, run without a shell. Cannot start -> "Device Timeout";
// ends with a non-zero status -> "Device Fault"; a failed write -> "Device I/O Error".
class SpoolerPrinter final : public Printer {
public:
    SpoolerPrinter() = default;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;
    ~SpoolerPrinter() override;
    void beginJob(std::string_view title) override { title_ = title; }
    void write(std::string_view bytes) override;
    void endJob() override;

private:
    void start();
    void flush();
    // Waits for `lp`; true when it ended with status 0.
    bool finish();

    pid_t child_ = -1;
    int pipe_ = -1;
    std::string pending_;
    std::string title_;
};

// Keeps every job's bytes (tests).
class RecordingPrinter final : public Printer {
public:
    void beginJob(std::string_view title) override { titles.emplace_back(title); }
    void write(std::string_view bytes) override { current += bytes; }
    void endJob() override {
        jobs.push_back(current);
        current.clear();
    }
    std::vector<std::string> jobs;
    std::vector<std::string> titles;
    std::string current;
};
