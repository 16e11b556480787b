/*
 * Closes the open files, records the name with its extension, then throws it.
 */
#include "support/recording_handoff.h"

#include "platform/failure.h"

void RecordingHandoff::run(std::string_view programFile) {
    Failure::closeAllFiles();
    started.push_back(withProgramExtension(programFile));
    throw HeadlessExit{"handoff " + started.back()};
}
