/*
 * Locates a shared object from the running executable's own path, opens it and looks up one
 * symbol. The candidate paths are built from the binary's folder, the first that exists is handed
 * to the loader, and the result comes back in one struct that holds either an entry point or the
 * reason there is none.
 */
#include "platform/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/failure.h"

namespace {

// The folder of the running binary, from the kernel's own link to it; empty
// when it cannot be read.
std::string binaryFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminator and does not report a cut result, so a length that fills the
    // whole room counts as unknown.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path - 1)) return {};
    const std::string self(path, static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/'));
}

}  // namespace

std::vector<std::string> Modules::places(std::string_view name) {
    const std::string folder = binaryFolder();
    if (folder.empty()) return {};
    // For /opt/x/bin the parent is /opt/x, so the first place is under /opt/x/lib/rpt1/modules/.
    const std::string parent = folder.substr(0, folder.rfind('/'));
    const std::string file = "/lib/rpt1/modules/" + std::string(name) + ".so";
    return {parent + file, folder + file};
}

Modules::Loaded Modules::load(std::string_view name, const char* symbol) {
    Loaded loaded;
    const std::string what = "the " + std::string(name) + " module";
    const std::vector<std::string> where = places(name);
    if (where.empty()) {
        loaded.problem = what + ": the program's own path is not known";
        return loaded;
    }
    // Set before the search, so that the "is missing" line has a path to name.
    loaded.path = where.front();
    for (const std::string& place : where)
        if (access(place.c_str(), F_OK) == 0) {
            loaded.path = place;
            break;
        }
    if (access(loaded.path.c_str(), F_OK) != 0) {
        loaded.problem = what + " " + loaded.path + " is missing";
        return loaded;
    }
    // RTLD_NOW makes an unresolved function fail here, not at its first call. The handle is never
    // closed, so the entry point stays valid.
    void* module = dlopen(loaded.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // The loader's reason, without the path it begins with.
        std::string_view why = dlerror();
        if (why.starts_with(loaded.path + ": ")) why.remove_prefix(loaded.path.size() + 2);
        loaded.problem = what + " " + loaded.path + " cannot be loaded: " + Failure::printable(why);
        return loaded;
    }
    loaded.entry = dlsym(module, symbol);
    if (!loaded.entry) loaded.problem = notOurs(name, loaded.path);
    return loaded;
}

std::string Modules::notOurs(std::string_view name, const std::string& path) {
    return "the " + std::string(name) + " module " + path + " is not the one of rpt1 " RPT1_VERSION;
}
