/*
 * Builds a PDF through cairo and passes its bytes to a sink. Text lines gather as glyphs in one
 * run for the page; a line the fixed font cannot set column by column goes through pango instead.
 * Cover, chart, table and service sheet pages check their texts, close a text page in progress,
 * set the paper size and then draw. showPage() emits each page, adds the foot and checks for
 * errors, and finish() must come last for the document to be completed. Sink exceptions are held
 * in CairoStream while cairo's code runs and thrown again by check().
 */
#include "cairo_pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "booklet_pages.h"
#include "chart_drawing.h"
#include "drawing_module.h"
#include "service_sheet_drawing.h"
#include "platform/screen_buffer.h"

namespace {

constexpr const char* kFont = "DejaVu Sans Mono";
// DejaVu Sans Mono: every glyph advances 1233/2048 of the em; ascent and
// descent take 1.164 em, and a line gets a little more.
constexpr double kAdvance = 1233.0 / 2048.0;
// Just above the 1.164 em that ascent and descent take, so lines at the full pitch do not touch.
constexpr double kLineHeight = 1.17;
// From a line's top to its baseline, in em; both ways of drawing a line use it, so they share one
// baseline.
constexpr double kAscent = 0.928;
// The size the font is looked up at: large enough that unhinted advances are
// exact to far below a point.
constexpr double kLookupSize = 64;

// Unhinted metrics and outlines: every column stands exactly where its advance
// puts it, as on any other page size.
cairo_font_options_t* unhinted() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    return options;
}

// The code point of the first UTF-8 sequence of `text` from `at`, which moves
// past it; an invalid sequence gives U+FFFD and moves one byte.
char32_t nextCode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The lead byte's high bits give the length: 0 is one byte, 110 two, 1110 three, 11110 four.
    // Anything else, such as a continuation byte, gives 0 and counts as invalid.
    int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so reading picks up again at the byte that broke the
            // sequence.
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return code;
}

// The reverse of nextCode for a valid code point: U+2500 becomes E2 94 80.
void appendCode(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

struct CairoPdfDocument::Pango {
    PangoLayout* layout = nullptr;
    ~Pango() {
        if (layout) g_object_unref(layout);
    }
};

cairo_status_t CairoStream::write(void* stream, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<CairoStream*>(stream);
    // After one failure the sink is not called again while the failure is held, so it gets no
    // bytes from beyond a gap.
    if (self->failure) return CAIRO_STATUS_WRITE_ERROR;
    try {
        self->sink(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        // An exception must not pass through cairo's C frames. It is kept here and cairo is told
        // of a write error instead.
        self->failure = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void CairoStream::rethrow() {
    if (!failure) return;
    std::exception_ptr thrown = failure;
    // Cleared before the throw, so that a later check() does not throw the same exception again.
    failure = nullptr;
    std::rethrow_exception(thrown);
}

CairoPdfDocument::CairoPdfDocument(Sink sink, const Paper& paper, std::string_view title,
                                   std::string_view creator)
    : stream_{std::move(sink), nullptr}, paper_(paper) {
    // Cairo keeps the address of stream_ for as long as the surface lives, so the document must
    // not move in memory.
    surface_ = cairo_pdf_surface_create_for_stream(&CairoStream::write, &stream_, paper_.width,
                                                   paper_.height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, std::string(creator).c_str());
    cairo_ = cairo_create(surface_);
    pageWidth_ = paper_.width;
    pageHeight_ = paper_.height;
    check();
}

CairoPdfDocument::~CairoPdfDocument() {
    // What was made from the context and the surface is released before them, the surface last.
    pango_.reset();
    if (font_) cairo_scaled_font_destroy(font_);
    if (cairo_) cairo_destroy(cairo_);
    if (surface_) {
        // An unfinished document is dropped: nothing more reaches the sink.
        if (!finished_) stream_.sink = [](std::string_view) {};
        cairo_surface_destroy(surface_);
    }
}

void CairoPdfDocument::setPageSize(double width, double height) {
    // Cairo applies the size to the current page and wants it set before anything is drawn there,
    // which is why callers end the text page first.
    cairo_pdf_surface_set_size(surface_, width, height);
    pageWidth_ = width;
    pageHeight_ = height;
}

void CairoPdfDocument::check() {
    // The sink's own exception goes first: it says more than the write error cairo made of it.
    stream_.rethrow();
    cairo_status_t status = cairo_surface_status(surface_);
    // finish() sets cairo_ to null before its last check, when only the surface can be asked.
    if (status == CAIRO_STATUS_SUCCESS && cairo_) status = cairo_status(cairo_);
    if (status != CAIRO_STATUS_SUCCESS)
        drawingHost().fail(std::string("the PDF could not be drawn: ") + cairo_status_to_string(status));
}

void CairoPdfDocument::loadFont() {
    cairo_font_options_t* options = unhinted();
    font_ = loadFace(kFont, kLookupSize, options);
    cairo_font_options_destroy(options);
    // One glyph for each code page 437 byte, so that textLine() needs only an index for a
    // character.
    for (int byte = 0; byte < 256; ++byte) cp437_[byte] = glyphOf(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
}

const CairoPdfDocument::Glyph& CairoPdfDocument::glyphOf(char32_t code) {
    // Each code point is looked up once. A failed lookup keeps its entry too and is not tried
    // again.
    auto [place, added] = others_.try_emplace(code);
    if (!added) return place->second;
    std::string utf8;
    appendCode(utf8, code);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // Given a null array, cairo allocates the glyphs, which are freed below. Index 0 is the font's
    // missing glyph and counts as not found.
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0) {
        cairo_text_extents_t extents{};
        cairo_scaled_font_glyph_extents(font_, glyphs, 1, &extents);
        place->second.index = glyphs[0].index;
        // At the lookup size of 64 a fitting glyph advances 64 * 1233 / 2048 = 38.53125; any other
        // advance would push the following columns out of place.
        place->second.fits = std::abs(extents.x_advance - kAdvance * kLookupSize) < 1e-3 && extents.y_advance == 0;
    }
    cairo_glyph_free(glyphs);
    return place->second;
}

void CairoPdfDocument::beginTextPages(int linesPerPage) {
    // The lines gathered so far were placed with the old pitch and size, so their page ends before
    // these change.
    endTextPage();
    linesPerPage_ = linesPerPage;
    if (!font_) loadFont();
    const double width = pageWidth_ - 2 * Margin, height = pageHeight_ - 2 * Margin;
    pitch_ = height / linesPerPage;
    // The smaller of two limits: all columns within the width, and a line within the pitch. With
    // 660 points of height and 66 lines the pitch is 10 and the size at most 10 / 1.17 = 8.55.
    size_ = std::min(width / (Columns * kAdvance), pitch_ / kLineHeight);
    // A layout made earlier still has the former size.
    if (pango_) {
        PangoFontDescription* font = pango_font_description_from_string(kFont);
        pango_font_description_set_absolute_size(font, size_ * PANGO_SCALE);
        pango_layout_set_font_description(pango_->layout, font);
        pango_font_description_free(font);
    }
}

void CairoPdfDocument::textLine(std::string_view cp437) {
    // A first line without beginTextPages() gets the preset number of lines.
    if (!font_) beginTextPages(linesPerPage_);
    std::size_t end = cp437.size();
    while (end > 0 && cp437[end - 1] == ' ') --end;  // trailing blanks draw nothing
    cp437 = cp437.substr(0, end);
    line_.clear();
    // One glyph that does not fit sends the whole line to pango.
    bool fits = true;
    for (const char byte : cp437) {
        line_.push_back(cp437_[static_cast<unsigned char>(byte)]);
        fits = fits && line_.back().fits;
    }
    utf8_.clear();
    // showLine() takes one character of this text for each glyph, so control bytes must come out
    // as their picture characters and the counts stay equal.
    Cp437::appendUtf8(utf8_, cp437, Cp437::Controls::Glyphs);
    if (fits)
        showLine(line_, utf8_);
    else
        showWithPango(utf8_);
}

void CairoPdfDocument::textLineUtf8(std::string_view utf8) {
    if (!font_) beginTextPages(linesPerPage_);
    std::size_t end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ') --end;
    utf8 = utf8.substr(0, end);
    line_.clear();
    bool fits = true;
    // Stops at the first character that does not fit, as pango then takes the line from its text
    // and the gathered glyphs go unused. A U+FFFD really written in the text passes this test; one
    // standing for broken bytes does not.
    for (std::size_t at = 0; at < utf8.size() && fits;) {
        const std::size_t start = at;
        const char32_t code = nextCode(utf8, at);
        line_.push_back(code < 0x80 ? cp437_[code] : glyphOf(code));
        // Invalid UTF-8 and what the font lacks go through pango's own checks.
        fits = line_.back().fits && !(code == 0xFFFD && utf8.compare(start, at - start, "\xEF\xBF\xBD") != 0);
    }
    if (fits)
        showLine(line_, utf8);
    else
        showWithPango(utf8);
}

void CairoPdfDocument::showLine(const std::vector<Glyph>& glyphs, std::string_view utf8) {
    // A full page is closed when the next line arrives, not when its last line is set.
    if (linesOnPage_ == linesPerPage_) endTextPage();
    if (!glyphs.empty()) {
        // The line's glyphs at their columns join the page's run.
        const double baseline = Margin + linesOnPage_ * pitch_ + kAscent * size_;
        const double advance = kAdvance * size_;
        std::size_t at = 0;
        for (std::size_t column = 0; column < glyphs.size(); ++column) {
            // The place comes from the column number, not from adding up advances, so no rounding
            // error builds up along the line.
            glyphs_.push_back({glyphs[column].index, Margin + static_cast<double>(column) * advance, baseline});
            const std::size_t start = at;
            nextCode(utf8, at);
            // A cluster ties the character's bytes to its one glyph: an accented letter of two
            // bytes gives {2, 1}. Together the clusters must cover text_ exactly, or cairo rejects
            // the run.
            clusters_.push_back({static_cast<int>(at - start), 1});
        }
        text_.append(utf8);
    }
    // An empty line draws nothing but still takes its place on the page.
    ++linesOnPage_;
}

void CairoPdfDocument::showText() {
    if (glyphs_.empty()) return;
    // The page's lines as one glyph run with their text, a cluster a character:
    // cairo's work is by the run, and extraction gives the characters and
    // blanks back, line by line from the glyphs' places.
    cairo_set_font_face(cairo_, cairo_scaled_font_get_font_face(font_));
    cairo_set_font_size(cairo_, size_);
    // The same options as at lookup, so that the drawn advances match those measured.
    cairo_font_options_t* options = unhinted();
    cairo_set_font_options(cairo_, options);
    cairo_font_options_destroy(options);
    cairo_show_text_glyphs(cairo_, text_.data(), static_cast<int>(text_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                           cairo_text_cluster_flags_t(0));
    // Emptied together, since glyphs, clusters and text describe one run; left filled, they would
    // be drawn again on the next page.
    glyphs_.clear();
    clusters_.clear();
    text_.clear();
}

void CairoPdfDocument::showWithPango(std::string_view utf8) {
    if (linesOnPage_ == linesPerPage_) endTextPage();
    // The lines waiting are drawn first, which keeps the page's content in reading order for text
    // extraction.
    showText();
    if (!utf8.empty()) {
        // Ends the run on broken UTF-8, where pango would only put substitute marks in the text.
        if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
            drawingHost().fail("the PDF could not be drawn: a text is not valid UTF-8");
        if (!pango_) {
            pango_ = std::make_unique<Pango>();
            pango_->layout = pango_cairo_create_layout(cairo_);
            PangoContext* context = pango_layout_get_context(pango_->layout);
            cairo_font_options_t* options = unhinted();
            pango_cairo_context_set_font_options(context, options);
            cairo_font_options_destroy(options);
            // Glyphs at their exact positions, not rounded to whole points.
            pango_context_set_round_glyph_positions(context, FALSE);
            pango_layout_context_changed(pango_->layout);
            PangoFontDescription* font = pango_font_description_from_string(kFont);
            pango_font_description_set_absolute_size(font, size_ * PANGO_SCALE);
            pango_layout_set_font_description(pango_->layout, font);
            pango_font_description_free(font);
        }
        pango_layout_set_text(pango_->layout, utf8.data(), static_cast<int>(utf8.size()));
        // The line's baseline at the ascent below its top, whatever pango's line box.
        const double baseline = pango_layout_get_baseline(pango_->layout) / double(PANGO_SCALE);
        const double top = Margin + linesOnPage_ * pitch_;
        // Moves the layout so that its first baseline falls where showLine() would put it: with an
        // ascent of 8 and a pango baseline of 9, it starts 1 point above the line's top.
        cairo_move_to(cairo_, Margin, top + kAscent * size_ - baseline);
        pango_cairo_show_layout(cairo_, pango_->layout);
    }
    ++linesOnPage_;
}

void CairoPdfDocument::endTextPage() {
    // Does nothing without lines, so it can be called before any page without producing a blank
    // one.
    if (linesOnPage_ == 0) return;
    showPage();
}

void CairoPdfDocument::showPage() {
    // The gathered text and the foot belong to this page and must be drawn before cairo_show_page.
    // The foot's number is pagesShown_ + 1, as the count rises only afterwards.
    showText();
    if (!foot_.empty()) BookletPages::foot(cairo_, pageWidth_, pageHeight_, foot_, pagesShown_ + 1);
    cairo_show_page(cairo_);
    linesOnPage_ = 0;
    ++pagesShown_;
    check();
}

void CairoPdfDocument::addOutline(std::string_view name) {
    // Points at the page being built: page=4 after three shown. While text lines are waiting, that
    // is their page, not the one after it.
    const std::string link = "page=" + std::to_string(pagesShown_ + 1);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, std::string(name).c_str(),
                                  link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

void CairoPdfDocument::coverPage(const CoverPage& cover) {
    // Font and texts are checked before the text page is ended, so a text that fails stops the run
    // before this page is begun.
    requireFace("DejaVu Sans");
    for (const std::string* text : {&cover.name, &cover.subtitle, &cover.range, &cover.foot})
        requireText(*text, "the PDF");
    for (const auto& [label, value] : cover.figures) {
        requireText(label, "the PDF");
        requireText(value, "the PDF");
    }
    endTextPage();
    setPageSize(paper_.width, paper_.height);
    constexpr double left = 72;
    const auto text = [this](std::string_view words, double y, double size, bool bold = false) {
        ChartDrawing::text(cairo_, words, left, y, size, ChartDrawing::Align::Left, bold);
    };
    cairo_set_source_rgb(cairo_, 0.1, 0.1, 0.1);
    text(cover.name, 150, 40, true);
    cairo_set_source_rgb(cairo_, 0.35, 0.35, 0.35);
    text(cover.subtitle, 205, 20);
    text(cover.range, 235, 14);
    cairo_set_source_rgb(cairo_, 0.0, 0.447, 0.698);
    cairo_rectangle(cairo_, left, 270, pageWidth_ - 2 * left, 2);
    cairo_fill(cairo_);
    double y = 300;
    // A figure takes 62 points, its value 18 below its label: labels stand at 300, 362, 424.
    for (const auto& [label, value] : cover.figures) {
        cairo_set_source_rgb(cairo_, 0.35, 0.35, 0.35);
        text(label, y, 13);
        cairo_set_source_rgb(cairo_, 0.1, 0.1, 0.1);
        text(value, y + 18, 20, true);
        y += 62;
    }
    cairo_set_source_rgb(cairo_, 0.45, 0.45, 0.45);
    text(cover.foot, pageHeight_ - 90, 10);
    showPage();
}

void CairoPdfDocument::chartPage(const Chart& chart) {
    requireFace("DejaVu Sans");
    requireText(chart, "the PDF");
    endTextPage();
    // On the document's own paper, drawn for the room inside its margins.
    setPageSize(paper_.width, paper_.height);
    // The shift by the margin has to be undone before showPage(), whose foot is placed from the
    // page's own corner.
    cairo_save(cairo_);
    cairo_translate(cairo_, Margin, Margin);
    ChartDrawing::draw(cairo_, chart, pageWidth_ - 2 * Margin, pageHeight_ - 2 * Margin);
    cairo_restore(cairo_);
    showPage();
}

void CairoPdfDocument::tablePages(const std::vector<TablePicture>& tables, std::string_view noteHeading,
                                  const std::vector<std::string>& note) {
    requireFace("DejaVu Sans");
    for (const TablePicture& table : tables) {
        requireText(table.heading, "the PDF");
        for (const auto* cells : {&table.heads, &table.units, &table.totals, &table.notes})
            for (const std::string& cell : *cells) requireText(cell, "the PDF");
        for (const auto& row : table.rows)
            for (const std::string& cell : row) requireText(cell, "the PDF");
    }
    requireText(noteHeading, "the PDF");
    for (const std::string& paragraph : note) requireText(paragraph, "the PDF");
    endTextPage();
    setPageSize(paper_.width, paper_.height);
    // The callback shows each full page while the tables run on; the last page is left to the
    // showPage() below.
    BookletPages::tables(cairo_, pageWidth_, pageHeight_, Margin, tables, noteHeading, note,
                         [this] { showPage(); });
    showPage();
}

void CairoPdfDocument::serviceSheetPage(const ServiceSheet& sheet) {
    requireFace("DejaVu Sans");
    for (const std::string* text : {&sheet.title, &sheet.ruledHeading, &sheet.foot}) requireText(*text, "the PDF");
    for (const auto* texts : {&sheet.facts, &sheet.heads, &sheet.notes, &sheet.ruledHeads})
        for (const std::string& text : *texts) requireText(text, "the PDF");
    for (const auto& row : sheet.rows)
        for (const std::string& cell : row) requireText(cell, "the PDF");
    endTextPage();
    // Set only after the text page has ended, which would otherwise take on this size.
    setPageSize(paper_.width, paper_.height);
    ServiceSheetDrawing::draw(cairo_, pageWidth_, pageHeight_, Margin, sheet);
    showPage();
}

void CairoPdfDocument::footOnEveryPage(std::string_view name) {
    requireText(name, "the PDF");
    // Read when a page is shown: pages already out stay without it, a page in progress gets it,
    // and an empty name turns it off.
    foot_ = name;
}

void CairoPdfDocument::finish() {
    if (finished_) return;
    endTextPage();
    finished_ = true;
    check();
    // The context goes before the surface is finished, as nothing more may be drawn.
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    // Finishing writes the rest of the document to the sink, so a sink failure can still arise
    // here and needs the check after it.
    cairo_surface_finish(surface_);
    check();
}
