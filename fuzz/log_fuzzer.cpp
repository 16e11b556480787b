// Feeds arbitrary bytes to the log scans, the two reports, the numeric masks
// and the command line's writers: any log must give a deterministic report
// with no crash, no hang and no read outside the file's records; every CSV row
// has the header's number of fields when read back by RFC 4180's rules; and the
// text format holds no control byte but the line feed. The logs are held in
// memory and a scan covers the records the input holds and a few zero records
// past its end.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/export_command.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"
#include "platform/printer.h"
#include "support/recording_printer.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"
#include "reports/numeric_mask.h"
#include "reports/report_file.h"
#include "reports/file_sink.h"

namespace {

constexpr int kZeroRecordsPastTheEnd = 4;

const NumericMask kMasks[] = {Masks::PageLength, Masks::Odometer6, Masks::Tenths,
                              Masks::Cents,      Masks::Odometer,  Masks::Gallons,
                              Masks::Amount,     Masks::Dollars,   Masks::BigDollars};

int devNull = -1;

void formatAll(double value) {
    char text[NumericMask::MaxText];
    for (const NumericMask& mask : kMasks) {
        const std::size_t length = mask.formatTo(value, text);
        if (length == 0 || length > NumericMask::MaxText) std::abort();
    }
}

ReportParameters parametersFrom(const std::uint8_t* data, std::size_t size) {
    ReportParameters params;
    if (size > 0 && (data[0] & 1)) params.paidCodes[data[0] % 6] = ' ';
    if (size > 1 && (data[1] & 1)) params.maintCodes[data[1] % 8] = ' ';
    if (size > 2) {
        params.loansAll = (data[2] % 3 == 0) ? 'Y' : ' ';
        params.loansOnly = (data[2] % 3 == 1) ? 'Y' : ' ';
        params.notLoans = (data[2] % 3 == 2) ? 'Y' : ' ';
    }
    if (size > 3) params.pageLength = 22 + data[3] % 60;
    return params;
}

// The scan stops a few zero records past what the input holds, whatever count it claims.
int boundedCount(int count, std::size_t size) {
    return std::min(count, lastRecordNumber(static_cast<std::int64_t>(size), 128) +
                               kZeroRecordsPastTheEnd);
}

// A gas run over the whole input, as the form starts it with its defaults.
void beginGasRun(GasRun& run, std::string_view log, const ReportParameters& form) {
    run.params = form;
    run.log.file.openBytes(log, GasLog::RecordLength);
    run.params.fromDate = run.log.readOpeningDate();
    run.params.toDate = run.log.readRecordCount();
    run.log.recordCount = boundedCount(run.log.recordCount, log.size());
    run.accept();
}

void gasReports(const ControlRecord& control, std::string_view log, const ReportParameters& form) {
    for (const bool printer : {false, true}) {
        GasRun run;
        beginGasRun(run, log, form);
        GasLogReport report(control, run);
        if (printer) {
            RecordingPrinter lines;
            int column = 0;
            report.writeTo(*PageSink::forPrinter(
                lines, column, {Paper::letter(), report.jobTitle(), run.params.pageLength}));
            if (lines.jobs.size() != 1) std::abort();
        } else {
            ReportFile file;
            file.attach(dup(devNull), "null", ReportFile::Format::Dos);
            FileSink sink(file, run.params.pageLength);
            report.writeTo(sink);
        }
        formatAll(run.totals.averageMilesPerGallon);
    }
}

void maintReport(const ControlRecord& control, std::string_view log, const ReportParameters& form) {
    MaintRun run;
    run.params = form;
    run.log.file.openBytes(log, MaintLog::RecordLength);
    run.params.toDate = run.log.readRecordCount();
    run.params.fromDate = run.log.readFirstDate();
    run.log.recordCount = boundedCount(run.log.recordCount, log.size());
    run.accept();
    ReportFile file;
    file.attach(dup(devNull), "null", ReportFile::Format::Text);
    FileSink sink(file, run.params.pageLength);
    MaintLogReport(control, run).writeTo(sink);
    file.close();
}

// What was written into the memory file `fd`, which is emptied for the next use.
std::string takeWritten(int fd) {
    std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
    return bytes;
}

int memoryFile = -1;

// The fields of each row by RFC 4180's rules (quoted fields, doubled quotes, CR LF rows).
void checkCsvRows(std::string_view csv) {
    std::size_t fields = 1, header = 0;
    bool quoted = false, first = true;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char ch = csv[i];
        if (quoted) {
            if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                ++i;
            else if (ch == '"')
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            ++fields;
        } else if (ch == '\r' || ch == '\n') {
            if (ch != '\r' || i + 1 >= csv.size() || csv[i + 1] != '\n') std::abort();  // a bare line end
            ++i;
            if (first) header = fields;
            if (fields != header) std::abort();
            first = false;
            fields = 1;
        }
    }
    if (quoted || (!csv.empty() && csv.back() != '\n')) std::abort();
}

void exports(const ControlRecord& control, std::string_view log) {
    for (const Csv::Guard guard : {Csv::Guard::Formulas, Csv::Guard::Literal}) {
        {
            GasLog gas;
            gas.file.openBytes(log, GasLog::RecordLength);
            gas.readOpeningDate();
            gas.readRecordCount();
            OutputFile out;
            out.attach(dup(memoryFile), "memory", "the export");
            ExportCommand::writeGas(gas, out, control, guard);
            out.close();
            checkCsvRows(takeWritten(memoryFile));
        }
        MaintLog maint;
        maint.file.openBytes(log, MaintLog::RecordLength);
        maint.readRecordCount();
        OutputFile out;
        out.attach(dup(memoryFile), "memory", "the export");
        ExportCommand::writeMaint(maint, out, control, guard);
        out.close();
        checkCsvRows(takeWritten(memoryFile));
    }
}

// The text format of the gas report: UTF-8 lines, no control byte but LF.
void textReport(const ControlRecord& control, std::string_view log, const ReportParameters& form) {
    GasRun run;
    beginGasRun(run, log, form);
    ReportFile file;
    file.attach(dup(memoryFile), "memory", ReportFile::Format::Text);
    FileSink sink(file, run.params.pageLength);
    GasLogReport(control, run).writeTo(sink);
    file.close();
    for (const char ch : takeWritten(memoryFile))
        if ((static_cast<unsigned char>(ch) < 32 && ch != '\n') || ch == 127) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Failure::throwInsteadOfExiting();
    // The printer channel's own bytes, as the log book's printer got them: the
    // PDF of the same lines is drawn by cairo, not by this program.
    setenv("RPT1_PRINTER_FORMAT", "text", 1);
    devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    memoryFile = memfd_create("rpt1-fuzz", MFD_CLOEXEC);
    return devNull >= 0 && memoryFile >= 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    formatAll(textToNumber(bytes.substr(0, 64)));
    if (size >= 8) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        formatAll(raw);  // any bit pattern, NaNs and infinities included
    }
    ControlRecord control;
    std::memcpy(control.bytes.data() + 4, "AFUZZ    ", 9);
    const ReportParameters form = parametersFrom(data, size);
    for (const auto& run : {&gasReports, &maintReport, &textReport}) {
        try {
            run(control, bytes, form);
        } catch (const HeadlessExit& exit) {
            if (exit.text != "Bad record number") std::abort();  // only an empty log may end a run
        }
    }
    // The control record's descriptions come from the input as well.
    std::memcpy(control.bytes.data() + 13, bytes.data(), std::min<std::size_t>(size, 190));
    try {
        exports(control, bytes);
    } catch (const HeadlessExit& exit) {
        if (exit.text != "Bad record number") std::abort();
    }
    return 0;
}
