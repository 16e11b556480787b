/*
 * Draws charts and a PDF document through the one drawing module, collects the bytes handed to a
 * sink, and expects text that is not valid UTF-8 to end the run with a failure. Failures are first
 * switched to throwing, so that a helper can catch each one and hand back its detail line. Valid
 * non-ASCII text is drawn first, which shows that it is the broken bytes that are refused.
 */
#include "drawing/drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"

namespace {

Chart chartTitled(std::string title) {
    Chart chart;
    chart.title = std::move(title);
    chart.x = {0, 10, {{5, "5"}}, ""};
    chart.y = {0, 10, {{5, "5"}}, "mpg"};
    chart.series.push_back({Series::Kind::Points, "points", 0, {{5, 5}}});
    return chart;
}

// The failure's detail line of `draw`, which must end the run with Device I/O Error.
template <typename Draw>
std::string failureOf(Draw draw) {
    try {
        draw();
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Device I/O Error");
        return exit.detail;
    }
    // Without an exception the test is marked as failed, and the empty result then misses the
    // expected detail too.
    ADD_FAILURE() << "drawn without a failure";
    return {};
}

}  // namespace

// Text that is not UTF-8 would reach pango, which draws it as it sees fit with
// warnings of its own and no failure.
TEST(Drawing, TextThatIsNotUtf8IsAFailureNotAPicture) {
    Failure::throwInsteadOfExiting();
    DrawingModule& drawing = DrawingModule::get();
    for (const ChartFile kind : {ChartFile::Png, ChartFile::Svg, ChartFile::Pdf}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::string bytes;
        drawing.writeChart(chartTitled("FORD \u20AC"), kind, 600, 400, [&bytes](std::string_view more) { bytes += more; });
        EXPECT_GT(bytes.size(), 1000u);
        bytes.clear();
        EXPECT_EQ(failureOf([&] {
                      // A continuation byte on its own is refused. The literal is split because
                      // the 2 would otherwise be read as part of the hex escape.
                      drawing.writeChart(chartTitled("FORD \x9B" "2J"), kind, 600, 400,
                                         [&bytes](std::string_view more) { bytes += more; });
                  }),
                  "the chart could not be drawn: a text is not valid UTF-8");
        // The refusal comes before the sink gets a single byte, so a refused chart leaves no
        // partial output.
        EXPECT_EQ(bytes, "");
    }
    std::string pdf;
    const auto document = drawing.document([&pdf](std::string_view more) { pdf += more; }, Paper::letter(),
                                           "a document", "rpt1");
    document->textLineUtf8("fine \u2592");
    EXPECT_EQ(failureOf([&] { document->textLineUtf8("\xC2 broken"); }),
              "the PDF could not be drawn: a text is not valid UTF-8");
    EXPECT_EQ(failureOf([&] { document->coverPage({"FORD\xFF", "", "", {}, ""}); }),
              "the PDF could not be drawn: a text is not valid UTF-8");
    // These are the first two of the euro sign's three bytes, a sequence cut short.
    EXPECT_EQ(failureOf([&] { document->chartPage(chartTitled("\xE2\x82")); }),
              "the PDF could not be drawn: a text is not valid UTF-8");
}
