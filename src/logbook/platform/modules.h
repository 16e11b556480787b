// The program's own modules (drawing.so, notify.so): shared objects loaded by
// the runs that need them, so that every other run loads none of their
// libraries. A module is looked for only beside the running binary, in
// lib/rpt1/modules/ of its folder's parent (installed: /usr/bin/../lib/rpt1/
// modules) or of its own folder (the build tree): never in the current
// folder, the PATH or the loader's search path.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Modules {
// Where NAME.so is looked for, in order.
std::vector<std::string> places(std::string_view name);

struct Loaded {
    void* entry = nullptr;  // the module's entry point; null when it could not be loaded
    std::string path;       // the module's file, or where it was looked for first
    std::string problem;    // why not, one line naming the module's path
};
// The entry point `symbol` of the module NAME, loaded once a run: from the
// first of places() that exists. Where it cannot be, the problem says "the
// NAME module PATH is missing", "... cannot be loaded: WHY" or "... is not
// the one of rpt1 VERSION".
Loaded load(std::string_view name, const char* symbol);
// The problem of a module whose entry point refused the program's interface.
std::string notOurs(std::string_view name, const std::string& path);
}  // namespace Modules
