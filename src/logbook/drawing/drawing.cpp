/*
 * Brings the drawing module into the program and keeps the one pointer to it. The first get() runs
 * load(), which finds the entry point through Modules and calls it with the interface number and a
 * FailurePath, so that a failure inside the module ends the run through Failure.
 */
#include "drawing/drawing.h"

#include "platform/failure.h"
#include "platform/modules.h"

namespace {

class FailurePath final : public DrawingHost {
public:
    [[noreturn]] void fail(std::string_view detail) override {
        Failure::end(FailureText::DeviceIoError, detail);
    }
};

#ifndef RPT1_NO_DRAWING
DrawingModule* load() {
    const Modules::Loaded loaded = Modules::load("drawing", "rpt1_drawing_module");
    if (!loaded.entry) Failure::end(FailureText::DeviceIoError, loaded.problem);
    using Entry = DrawingModule* (*)(int, DrawingHost*);
    auto entry = reinterpret_cast<Entry>(loaded.entry);
    // Static because the module goes on using this address after load() returns.
    static FailurePath host;
    DrawingModule* drawing = entry(DrawingModule::Interface, &host);
    if (!drawing) Failure::end(FailureText::DeviceIoError, Modules::notOurs("drawing", loaded.path));
    return drawing;
}
#endif

}  // namespace

std::vector<std::string> DrawingModule::places() { return Modules::places("drawing"); }

DrawingModule& DrawingModule::get() {
#ifdef RPT1_NO_DRAWING
    Failure::end(FailureText::DeviceIoError, "this build of rpt1 draws nothing");
#else
    static DrawingModule* const drawing = load();
    return *drawing;
#endif
}
