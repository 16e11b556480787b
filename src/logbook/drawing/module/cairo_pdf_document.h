// The PDF document of drawing.h, drawn with cairo: report text set as glyph
// runs of DejaVu Sans Mono, each character's glyph looked up once per
// document; the cover and chart pages drawn with pango and the chart drawing.
// Only the drawing module includes this header.
#pragma once
#include <cairo.h>

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/drawing.h"

// The bytes cairo writes, handed to a sink; a failure the sink throws (the
// test rigs) is kept and thrown again once cairo has returned, never through
// cairo's own frames.
struct CairoStream {
    std::function<void(std::string_view)> sink;
    std::exception_ptr failure;

    static cairo_status_t write(void* stream, const unsigned char* data, unsigned int length);
    void rethrow();
};

class CairoPdfDocument final : public PdfDocument {
public:
    CairoPdfDocument(Sink sink, const Paper& paper, std::string_view title, std::string_view creator);
    CairoPdfDocument(const CairoPdfDocument&) = delete;
    CairoPdfDocument& operator=(const CairoPdfDocument&) = delete;
    ~CairoPdfDocument() override;

    void beginTextPages(int linesPerPage) override;
    void textLine(std::string_view cp437) override;
    void textLineUtf8(std::string_view utf8) override;
    void endTextPage() override;
    void addOutline(std::string_view name) override;
    void coverPage(const CoverPage& cover) override;
    void chartPage(const Chart& chart) override;
    void tablePages(const std::vector<TablePicture>& tables, std::string_view noteHeading,
                    const std::vector<std::string>& note) override;
    void serviceSheetPage(const ServiceSheet& sheet) override;
    void footOnEveryPage(std::string_view name) override;
    void finish() override;

private:
    struct Glyph {
        unsigned long index = 0;
        bool fits = false;  // one glyph of the font's own advance
    };
    // The monospaced font of the text pages, found and checked once.
    void loadFont();
    const Glyph& glyphOf(char32_t code);
    // A line of glyphs, one a column, with the text they stand for; the
    // page's lines are shown together by showText.
    void showLine(const std::vector<Glyph>& glyphs, std::string_view utf8);
    void showText();
    void showWithPango(std::string_view utf8);
    void setPageSize(double width, double height);
    void showPage();
    void check();

    CairoStream stream_;
    Paper paper_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;  // at a size of one unit
    std::array<Glyph, 256> cp437_{};     // by byte value
    std::unordered_map<char32_t, Glyph> others_;
    struct Pango;
    std::unique_ptr<Pango> pango_;  // the layout of lines the glyph runs cannot set
    int linesPerPage_ = 66;
    double size_ = 10, pitch_ = 12;
    double pageWidth_ = 0, pageHeight_ = 0;
    int linesOnPage_ = 0;
    int pagesShown_ = 0;
    bool finished_ = false;
    std::vector<Glyph> line_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string utf8_;
    std::string text_;  // the page's text so far, of glyphs_ and clusters_
    std::string foot_;  // the vehicle's name in the foot; empty: no foot
};
