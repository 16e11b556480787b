// The file reports of 32767-record logs, whole, beside a copy floor in the same
// run: the log read and the report's number of bytes written, in the same chunks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"
#include "demo/record_builder.h"
#include "reports/file_sink.h"

namespace {

// RecordBuilder::file stores the record count in a signed 16-bit field, so this is the longest log
// it can describe.
constexpr int kRecords = 32767;

// Creates the scratch folder that all the benchmarks here run in. The command-line ones pass
// nothing but an argument list, so the vehicle is also written to disk as VEHICLE.CTL.
struct BenchVehicle {
    BenchVehicle() {
        char pattern[] = "/tmp/rpt1-report-bench-XXXXXX";
        path = mkdtemp(pattern);
        std::filesystem::current_path(path);
        std::vector<std::string> gas, maint;
        for (int i = 0; i < kRecords; ++i) {
            char odometer[16];
            // The remainder limits the whole part to six digits, so that with the point and one
            // decimal it fits the eight-character field. The highest value here is 108298.6.
            std::snprintf(odometer, sizeof odometer, "%d.%d", (10000 + i * 3) % 1000000, i % 10);
            gas.push_back(RecordBuilder::gas({.date = "06-15-90", .odometer = odometer,
                                              .gallons = "11.4", .milesPerGallon = "27.3",
                                              .cost = "38.12", .paidCode = "ABCDEF"[i % 6],
                                              .comments = "COMMUTE"}));
            // Every fiftieth record, starting with i = 7, carries the mark D: 656 of the 32767.
            // The report therefore meets marked and unmarked records in one run.
            maint.push_back(RecordBuilder::maint({.mark = i % 50 == 7 ? 'D' : ' ',
                                                  .date = "06-15-90", .odometer = "41234",
                                                  .description = "OIL CHANGE", .cost = "12.50",
                                                  .tax = "3.75", .total = "16.25",
                                                  .codes = i % 2 ? "AG " : "bh*"}));
        }
        write("BENCH.GAS", RecordBuilder::file(gas));
        write("BENCH.MNT", RecordBuilder::file(maint));
        std::string control(256, ' ');
        // Nine characters replace nine, so the record keeps its 256 bytes. They are the letter A
        // and the name BENCH, blank-filled to eight.
        control.replace(4, 9, "ABENCH   ");
        write("VEHICLE.CTL", control);
    }
    ~BenchVehicle() { std::filesystem::remove_all(path); }
    static void write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path path;
};

BenchVehicle& vehicle() {
    static BenchVehicle instance;
    return instance;
}

// The bench vehicle's control record.
ControlRecord benchControl() {
    ControlRecord control;
    // Blanks everywhere but the letter and name, as in the VEHICLE.CTL written above, so both ways
    // of making a report start from the same vehicle.
    control.bytes.fill(' ');
    std::memcpy(control.bytes.data() + 4, "ABENCH   ", 9);
    return control;
}

// Sets the two keys and leaves every other parameter as it was, including the dates that the
// callers have just stored from the log.
void everything(ReportParameters& params) {
    params.fromKey = DateKey::fromText("01-01-90");
    params.toKey = DateKey::fromText("12-31-90");
}

void BM_GasLogFileReport(benchmark::State& state) {
    vehicle();
    for (auto _ : state) {
        const ControlRecord control = benchControl();
        GasRun run;
        run.log.open(control);
        // The header reads also return the dates for the parameters: the opening date gives
        // fromDate, and reading the count gives toDate.
        run.params.fromDate = run.log.readOpeningDate();
        run.params.toDate = run.log.readRecordCount();
        everything(run.params);
        ReportFile file;
        file.create('A', "REPORT.GAS");
        // Declared after the file it writes to, so it is destroyed first, while the file still
        // exists.
        FileSink sink(file, run.params.pageLength);
        GasLogReport(control, run).writeTo(sink);
    }
    // Each pass writes the same name again, so one look after the loop gives the size of a single
    // report, outside the measured time.
    state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size("REPORT.GAS"));
}

void BM_MaintLogFileReport(benchmark::State& state) {
    vehicle();
    for (auto _ : state) {
        const ControlRecord control = benchControl();
        MaintRun run;
        run.log.open(control);
        // The maintenance log reads its count first and its first date second, the reverse of the
        // fuel log, so the two parameters are filled in the opposite order.
        run.params.toDate = run.log.readRecordCount();
        run.params.fromDate = run.log.readFirstDate();
        everything(run.params);
        ReportFile file;
        file.create('A', "REPORT.MNT");
        FileSink sink(file, run.params.pageLength);
        MaintLogReport(control, run).writeTo(sink);
        file.close();
    }
    state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size("REPORT.MNT"));
}

// The command line's report into a file: the same report, written under a
// temporary name and renamed over REPORT.TXT once complete.
void BM_CommandLineGasReport(benchmark::State& state) {
    vehicle();
    // argv needs pointers to modifiable char, which string literals do not give, so each word is
    // its own array.
    char report[] = "report", gas[] = "gas", output[] = "-o", file[] = "CLI.GAS";
    // The first slot is the program name's place, left null. The count of 5 passed below includes
    // it but not the closing null.
    char* argv[] = {nullptr, report, gas, output, file, nullptr};
    for (auto _ : state) CommandLine::run(5, argv);
    state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size("CLI.GAS"));
}

// The same report as plain UTF-8 text.
void BM_CommandLineGasTextReport(benchmark::State& state) {
    vehicle();
    char report[] = "report", gas[] = "gas", format[] = "--format", text[] = "text", output[] = "-o",
         file[] = "CLI.TXT";
    char* argv[] = {nullptr, report, gas, format, text, output, file, nullptr};
    for (auto _ : state) CommandLine::run(7, argv);
    state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size("CLI.TXT"));
}

// The fuel log as CSV.
void BM_CommandLineGasExport(benchmark::State& state) {
    vehicle();
    char exports[] = "export", gas[] = "gas", output[] = "-o", file[] = "FUEL.CSV";
    char* argv[] = {nullptr, exports, gas, output, file, nullptr};
    for (auto _ : state) CommandLine::run(5, argv);
    state.counters["csv_bytes"] = static_cast<double>(std::filesystem::file_size("FUEL.CSV"));
}

// The floor: read the log and write as many bytes as its report, in 32 KiB
// pieces, into a temporary file flushed to disk and renamed over the report's
// name, the folder flushed too, as the report file does.
void copyFloor(benchmark::State& state, const char* log, const char* report) {
    vehicle();
    // The floor writes as many bytes as the report has, if an earlier benchmark made it. Run
    // alone, it assumes six tenths of the log: 4194176 bytes give 2516505.
    const auto bytes = std::filesystem::exists(report) ? std::filesystem::file_size(report)
                                                       : std::filesystem::file_size(log) * 6 / 10;
    std::vector<char> buffer(32 * 1024, ' ');
    for (auto _ : state) {
        const int in = open(log, O_RDONLY);
        while (read(in, buffer.data(), buffer.size()) > 0) {
        }
        close(in);
        const int out = open(".FLOOR.TXT.tmp", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The minimum shortens the last piece so that the total is exact: 2516505 bytes take 76
        // full pieces and one of 26137.
        for (std::uintmax_t done = 0; done < bytes; done += buffer.size())
            benchmark::DoNotOptimize(
                write(out, buffer.data(), std::min<std::uintmax_t>(buffer.size(), bytes - done)));
        // Flushed before the rename, so that the final name does not come to stand for data that
        // has not reached the disk.
        fsync(out);
        close(out);
        rename(".FLOOR.TXT.tmp", "FLOOR.TXT");
        // A rename changes the folder and not the file, so the folder needs its own flush before
        // the new name is durable.
        const int folder = open(".", O_RDONLY | O_DIRECTORY);
        fsync(folder);
        close(folder);
    }
}

void BM_GasCopyFloor(benchmark::State& state) { copyFloor(state, "BENCH.GAS", "REPORT.GAS"); }
void BM_ExportCopyFloor(benchmark::State& state) { copyFloor(state, "BENCH.GAS", "FUEL.CSV"); }
void BM_MaintCopyFloor(benchmark::State& state) { copyFloor(state, "BENCH.MNT", "REPORT.MNT"); }

}  // namespace

// Benchmarks run in the order registered, so each report or export stands before the floor that
// takes its size from it. A filter that leaves the report out makes the floor use its estimate.
BENCHMARK(BM_GasLogFileReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GasCopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLineGasReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLineGasTextReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLineGasExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaintLogFileReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaintCopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
