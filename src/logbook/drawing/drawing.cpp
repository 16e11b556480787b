#include "drawing/drawing.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/failure.h"

namespace {

class FailurePath final : public DrawingHost {
public:
    [[noreturn]] void fail(std::string_view detail) override {
        Failure::end(FailureText::DeviceIoError, detail);
    }
};

// The folder of the running binary, from the kernel's own link to it: never
// the current folder, the PATH or the loader's search path.
std::string binaryFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path - 1))
        Failure::end(FailureText::DeviceIoError, "the drawing module: the program's own path is not known");
    const std::string self(path, static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/'));
}

#ifndef RPT1_NO_DRAWING
DrawingModule* load() {
    const std::vector<std::string> places = DrawingModule::places();
    const std::string* found = nullptr;
    for (const std::string& place : places)
        if (access(place.c_str(), F_OK) == 0) {
            found = &place;
            break;
        }
    if (!found)
        Failure::end(FailureText::DeviceIoError, "the drawing module " + places.front() + " is missing");
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // The loader's reason, without the path it begins with.
        std::string_view why = dlerror();
        if (why.starts_with(*found + ": ")) why.remove_prefix(found->size() + 2);
        Failure::end(FailureText::DeviceIoError,
                     "the drawing module " + *found + " cannot be loaded: " + Failure::printable(why));
    }
    using Entry = DrawingModule* (*)(int, DrawingHost*);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "rpt1_drawing_module"));
    static FailurePath host;
    DrawingModule* drawing = entry ? entry(DrawingModule::Interface, &host) : nullptr;
    if (!drawing)
        Failure::end(FailureText::DeviceIoError,
                     "the drawing module " + *found + " is not the one of rpt1 " RPT1_VERSION);
    return drawing;
}
#endif

}  // namespace

std::vector<std::string> DrawingModule::places() {
    const std::string folder = binaryFolder();
    const std::string parent = folder.substr(0, folder.rfind('/'));
    return {parent + "/lib/rpt1/modules/drawing.so", folder + "/lib/rpt1/modules/drawing.so"};
}

DrawingModule& DrawingModule::get() {
#ifdef RPT1_NO_DRAWING
    Failure::end(FailureText::DeviceIoError, "this build of rpt1 draws nothing");
#else
    static DrawingModule* const drawing = load();
    return *drawing;
#endif
}
