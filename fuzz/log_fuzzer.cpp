// Feeds arbitrary bytes to the log scans and the numeric masks: any log file
// must give a deterministic result with no crash, no hang and no read outside
// the file's records.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "logfiles/date_key.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"
#include "reports/numeric_mask.h"

namespace {

const NumericMask kMasks[] = {Masks::PageLength, Masks::Odometer6, Masks::Tenths,
                              Masks::Cents,      Masks::Odometer,  Masks::Gallons,
                              Masks::Amount,     Masks::Dollars,   Masks::BigDollars};

void formatAll(double value) {
    char text[NumericMask::MaxText];
    for (const NumericMask& mask : kMasks) {
        const std::size_t length = mask.formatTo(value, text);
        if (length == 0 || length > NumericMask::MaxText) std::abort();
    }
}

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
    return params;
}

}  // namespace

char scratch[] = "/tmp/rpt1-fuzz-XXXXXX";

void removeScratch() { std::filesystem::remove_all(scratch); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Failure::throwInsteadOfExiting();
    if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) std::abort();
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    formatAll(textToNumber(text));
    if (size >= 8) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        formatAll(raw);  // any bit pattern, NaNs and infinities included
    }
    writeFile("FUZZ.GAS", data, size);
    writeFile("FUZZ.MNT", data, size);
    ControlRecord control;
    std::memcpy(control.bytes.data() + 4, "AFUZZ    ", 9);
    try {
        ReportParameters params = parametersFrom(data, size);
        GasLog gas;
        gas.open(control);
        params.fromDate = gas.readOpeningDate();
        params.toDate = gas.readRecordCount();
        params.fromKey = DateKey::fromText(params.fromDate);
        params.toKey = DateKey::fromText(params.toDate);
        GasTotals totals;
        if (!params.allPaidCodesSelected()) totals.averageState = AverageState::NotComputable;
        GasLine line;
        while (!gas.finished()) {
            if (gas.fetchNext(params, totals, line)) formatAll(line.odometer + line.cost);
        }
        totals.computeAverage();
        formatAll(totals.averageMilesPerGallon);
        formatAll(totals.totalCost);

        MaintLog maint;
        maint.open(control);
        params.toKey = DateKey::fromText(maint.readRecordCount());
        params.fromKey = DateKey::fromText(maint.readFirstDate());
        MaintTotals sums;
        MaintLine entry;
        while (!maint.finished()) maint.fetchNext(params, sums, entry);
        formatAll(sums.costSum);
        formatAll(sums.totalSum);
    } catch (const HeadlessExit& exit) {
        if (exit.text != "Bad record number") std::abort();  // only an empty log may end a run
    }
    return 0;
}
