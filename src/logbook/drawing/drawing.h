// What the program draws, in its own terms: PDF documents of report text pages,
// a cover and chart pages, and charts as PNG, SVG or PDF files. The code that
// draws them with cairo and pango is a module of its own (drawing.so), loaded
// by DrawingModule::get() the first time a run draws, so that every other run
// loads none of the drawing libraries. This header is all the rest of the
// program sees of it: abstract classes and plain values, no cairo type.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/chart_file.h"
#include "drawing/chart_picture.h"
#include "drawing/pdf_document.h"
#include "platform/paper.h"

// What the module asks of the program: the way a failure ends the run.
class DrawingHost {
public:
    // Ends the run with Device I/O Error and `detail` as the line that says
    // what failed (in the tests' rigs it throws instead).
    [[noreturn]] virtual void fail(std::string_view detail) = 0;

protected:
    ~DrawingHost() = default;
};

class DrawingModule {
public:
    // The version of this interface; the module and the program must agree.
    static constexpr int Interface = 2;

    // The module, loaded on the first call. A module that is missing, cannot
    // be loaded or is of another interface ends the run with Device I/O Error
    // naming its path.
    static DrawingModule& get();
    // Where get() looks for the module, the first that exists: drawing.so in
    // lib/rpt1/modules/ beside the folder of the running binary (installed:
    // /usr/bin/../lib/rpt1/modules), else in lib/rpt1/modules/ of the binary's
    // own folder (the build tree).
    static std::vector<std::string> places();

    // A document of `paper` whose title and creator go into its metadata.
    virtual std::unique_ptr<PdfDocument> document(PdfDocument::Sink sink, const Paper& paper,
                                                  std::string_view title, std::string_view creator) = 0;
    // The chart as a file of `kind`: PNG of width x height pixels, SVG and PDF
    // of width x height points.
    virtual void writeChart(const Chart& chart, ChartFile kind, int width, int height,
                            const PdfDocument::Sink& sink) = 0;

protected:
    ~DrawingModule() = default;
};

// The module's one entry point: its DrawingModule when `interface` is the one
// it was built with, else null. `host` lives as long as the program.
extern "C" DrawingModule* rpt1_drawing_module(int interface, DrawingHost* host);
