/*
 * Prints a refusal on standard error and returns status 1.
 */
#include "changes/refused.h"

#include <cstdio>

#include "platform/failure.h"

int refusedStatus(const Refused& refused) {
    std::fprintf(stderr, "rpt1: %s\n", Failure::printable(refused.text).c_str());
    return 1;
}
