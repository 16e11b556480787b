// Scanning whole logs and formatting report values, each beside a floor in the
// same run: a plain read of the same file, and snprintf on the same values.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "reports/numeric_mask.h"
#include "demo/record_builder.h"

namespace {

// The largest count a log can carry: RecordBuilder::file stores the number of records as a signed
// 16-bit value, and this is its maximum.
constexpr int kRecords = 32767;

// A folder with a 32767-record fuel log and maintenance log, every record in range.
struct BenchFolder {
    BenchFolder() {
        // mkdtemp overwrites the X's in place, so the template has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/rpt1-bench-XXXXXX";
        path = mkdtemp(pattern);
        // The logs are written and later opened under bare names, so the working folder has to
        // change before the writes and stay changed for the whole run.
        std::filesystem::current_path(path);
        std::vector<std::string> gas, maint;
        for (int i = 0; i < kRecords; ++i) {
            char date[16], odometer[16];
            // This text goes into the comments field, while the date field stays 06-15-90. It
            // differs from record to record: i = 13 gives 02-14-90.
            std::snprintf(date, sizeof date, "%02d-%02d-90", 1 + i % 12, 1 + i % 28);
            // The last record, i = 32766, gives 108298.6, which exactly fills the eight-character
            // odometer field. A longer number would lose its last characters in
            // RecordBuilder::right.
            std::snprintf(odometer, sizeof odometer, "%d.%d", 10000 + i * 3, i % 10);
            gas.push_back(RecordBuilder::gas({.date = "06-15-90", .odometer = odometer,
                                              .gallons = "11.4", .milesPerGallon = "27.3",
                                              .cost = "38.12", .paidCode = "ABCDEFabcdef"[i % 12],
                                              .comments = date}));
            maint.push_back(RecordBuilder::maint({.date = "06-15-90", .odometer = "41234",
                                                  .description = "OIL CHANGE", .cost = "12.50",
                                                  .tax = "3.75", .total = "16.25",
                                                  .codes = i % 2 ? "AG " : "bh*"}));
        }
        write("BENCH.GAS", RecordBuilder::file(gas));
        write("BENCH.MNT", RecordBuilder::file(maint));
        // Offset 4 holds a letter, then a name blank-filled to eight characters. The name has to
        // match the BENCH of the two files written above.
        std::memcpy(control.bytes.data() + 4, "ABENCH   ", 9);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    static void write(const char* name, const std::string& bytes) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a benchmark reads it.
        std::ofstream(name, std::ios::binary).write(bytes.data(),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path path;
    ControlRecord control;
};

BenchFolder& folder() {
    // Built on the first call, which each log benchmark makes before its timed loop, so the setup
    // is not measured. Later calls share the folder, and it is removed at exit.
    static BenchFolder instance;
    return instance;
}

ReportParameters everything() {
    ReportParameters params;
    // The range encloses 06-15-90, the date of every record in both logs, so a correct scan
    // selects all of them.
    params.fromKey = DateKey::fromText("01-01-90");
    params.toKey = DateKey::fromText("12-31-90");
    return params;
}

void BM_GasLogScan(benchmark::State& state) {
    BenchFolder& f = folder();
    const ReportParameters params = everything();
    for (auto _ : state) {
        // A new log in each pass puts the open and the two header reads inside the measured time.
        GasLog log;
        log.open(f.control);
        log.readOpeningDate();
        log.readRecordCount();
        GasTotals totals;
        GasLine line;
        int selected = 0;
        while (!log.finished()) selected += log.fetchNext(params, totals, line);
        benchmark::DoNotOptimize(totals.totalCost);
        // A scan that dropped records would look fast, so a wrong count marks the run as failed
        // instead of reporting its time.
        if (selected != kRecords) state.SkipWithError("not every record was selected");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MaintLogScan(benchmark::State& state) {
    BenchFolder& f = folder();
    const ReportParameters params = everything();
    for (auto _ : state) {
        MaintLog log;
        log.open(f.control);
        // The count comes before the first date here, while the fuel log reads its opening date
        // before its count.
        log.readRecordCount();
        log.readFirstDate();
        MaintTotals totals;
        MaintLine line;
        int selected = 0;
        while (!log.finished()) selected += log.fetchNext(params, totals, line) == MaintFetch::Selected;
        benchmark::DoNotOptimize(totals.totalSum);
        if (selected != kRecords) state.SkipWithError("not every record was selected");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The floor: the same file read record by record with nothing done to them.
void BM_PlainRecordRead(benchmark::State& state) {
    // Called for its effect alone: it creates the file and makes its folder the current one.
    folder();
    for (auto _ : state) {
        const int fd = open("BENCH.GAS", O_RDONLY);
        // One record per read call, so a pass makes 32767 reads plus the one that returns 0 and
        // ends the loop.
        char record[128];
        long sum = 0;
        while (read(fd, record, sizeof record) == sizeof record) sum += record[5];
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// A stricter floor: the same file in 32 KiB reads, the scan's own I/O pattern.
void BM_PlainChunkedRead(benchmark::State& state) {
    folder();
    // 32 KiB is exactly 256 records, so each full chunk starts on a record boundary and byte 5 of
    // every record is found by steps of 128.
    std::vector<char> buffer(32 * 1024);
    for (auto _ : state) {
        const int fd = open("BENCH.GAS", O_RDONLY);
        long sum = 0;
        ssize_t got;
        // The file is 4194176 bytes: 127 full chunks and a last one of 32640, or 255 records.
        // Bounding the inner loop by got keeps it off stale bytes.
        while ((got = read(fd, buffer.data(), buffer.size())) > 0)
            for (ssize_t i = 5; i < got; i += 128) sum += buffer[static_cast<std::size_t>(i)];
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

struct Value {
    const NumericMask* mask;
    int decimals;
    double value;
};

std::vector<Value> reportValues() {
    // The fixed seed gives both formatting benchmarks the same values, although each builds its
    // own list.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> money(0, 2000), gallons(0, 25), odometer(0, 250000);
    std::vector<Value> values;
    // Five values a round make 20480 in all, with the masks interleaved so that the formatter
    // changes mask at each value.
    for (int i = 0; i < 4096; ++i) {
        values.push_back({&Masks::Odometer, 1, odometer(random)});
        values.push_back({&Masks::Tenths, 1, gallons(random)});
        values.push_back({&Masks::Cents, 2, money(random) / 20});
        values.push_back({&Masks::Amount, 2, money(random)});
        values.push_back({&Masks::BigDollars, 2, money(random) * 40});
    }
    return values;
}

void BM_NumericMaskFormat(benchmark::State& state) {
    const std::vector<Value> values = reportValues();
    char text[NumericMask::MaxText];
    for (auto _ : state) {
        for (const Value& v : values) benchmark::DoNotOptimize(v.mask->formatTo(v.value, text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

// The C library on the same values with the same decimals.
void BM_SnprintfFixed(benchmark::State& state) {
    const std::vector<Value> values = reportValues();
    char text[NumericMask::MaxText];
    for (auto _ : state) {
        for (const Value& v : values)
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.*f", v.decimals, v.value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

}  // namespace

BENCHMARK(BM_GasLogScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaintLogScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRecordRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChunkedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericMaskFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnprintfFixed)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
