/*
 * Closes the open files, records the program's name and throws, so that a hand-off ends in the
 * test's catch.
 */
#include "support/recording_handoff.h"

#include "platform/failure.h"

void RecordingHandoff::run(std::string_view programFile) {
    Failure::closeAllFiles();
    started.push_back(withProgramExtension(programFile));
    throw HeadlessExit{"handoff " + started.back()};
}

void RecordingHandoff::runReportMenu() {
    Failure::closeAllFiles();
    started.push_back("rpt1");
    throw HeadlessExit{"handoff rpt1"};
}
