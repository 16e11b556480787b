/*
 * Compares by position: a letter in another's slot, or in lower case, fails.
 */
#include "logfiles/report_parameters.h"

bool ReportParameters::allPaidCodesSelected() const {
    for (int i = 0; i < 6; ++i) {
        if (paidCodes[static_cast<std::size_t>(i)] != 'A' + i) return false;
    }
    return true;
}
