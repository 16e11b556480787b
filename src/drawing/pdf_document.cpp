/*
 * Builds PDF documents through cairo and streams their bytes to a sink, and picks the paper size.
 * Text lines are placed on a fixed grid that beginTextPages works out from the page size, and a
 * full page is closed when the next line arrives. Pages drawn by the caller share the same context
 * and end with showPage, which also does the page counting for outline links. The sink's
 * exceptions are parked in CairoStream while cairo runs and come out again in check. A document is
 * complete once finish has run.
 */
#include "drawing/pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/failure.h"
#include "platform/screen_buffer.h"

namespace {

constexpr const char* kFont = "DejaVu Sans Mono";
// DejaVu Sans Mono: every glyph advances 1233/2048 of the em; ascent and
// descent take 1.164 em, and a line gets a little more.
constexpr double kAdvance = 1233.0 / 2048.0;
constexpr double kLineHeight = 1.17;
constexpr double kAscent = 0.928;

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

std::optional<Paper> Paper::named(std::string_view name) {
    const std::string wanted = lowered(name);
    if (wanted == "letter") return letter();
    if (wanted == "a4") return a4();
    return std::nullopt;
}

Paper Paper::systemDefault() {
    std::string name;
    if (const char* size = std::getenv("PAPERSIZE"); size != nullptr && *size != '\0') {
        name = size;
    } else {
        std::ifstream file("/etc/papersize");
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            // Takes the first word: "  a4 x" starts at 2 and has its next blank at 4, giving "a4".
            // With no blank after it the length is huge and substr stops at the line's end.
            name = line.substr(start, line.find_first_of(" \t", start) - start);
            break;
        }
    }
    // A missing or empty file leaves the name empty, which also ends as Letter.
    return named(name).value_or(letter());
}

// The pango layout and the grid for text pages, made on the first beginTextPages and reused for
// later ones.
struct PdfDocument::Text {
    PangoLayout* layout = nullptr;
    double size = 10, pitch = 12;
    ~Text() {
        if (layout) g_object_unref(layout);
    }
};

cairo_status_t CairoStream::write(void* stream, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<CairoStream*>(stream);
    // Once the sink has thrown it is not called again, so the first exception is the one kept.
    if (self->failure) return CAIRO_STATUS_WRITE_ERROR;
    try {
        self->sink(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        self->failure = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void CairoStream::rethrow() {
    if (!failure) return;
    std::exception_ptr thrown = failure;
    // Cleared before throwing, so a later call does not raise the same exception twice.
    failure = nullptr;
    std::rethrow_exception(thrown);
}

PdfDocument::PdfDocument(Sink sink, Paper paper, std::string_view title, std::string_view creator)
    : stream_{std::move(sink), nullptr}, paper_(paper) {
    // Cairo keeps the address of stream_, so the document must stay where it was built.
    surface_ = cairo_pdf_surface_create_for_stream(&CairoStream::write, &stream_, paper_.width,
                                                   paper_.height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, std::string(creator).c_str());
    cairo_ = cairo_create(surface_);
    pageWidth_ = paper_.width;
    pageHeight_ = paper_.height;
    check();
}

// The text grid is not recomputed here; call beginTextPages afterwards to fit text to the new
// size.
void PdfDocument::setPageSize(double width, double height) {
    cairo_pdf_surface_set_size(surface_, width, height);
    pageWidth_ = width;
    pageHeight_ = height;
}

PdfDocument::~PdfDocument() {
    delete text_;
    if (cairo_) cairo_destroy(cairo_);
    if (surface_) {
        // An unfinished document is dropped: nothing more reaches the sink.
        if (!finished_) stream_.sink = [](std::string_view) {};
        cairo_surface_destroy(surface_);
    }
}

// The sink's exception goes first, because cairo's status would merely say that a write failed.
void PdfDocument::check() {
    stream_.rethrow();
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS)
        Failure::end(FailureText::DeviceIoError,
                     std::string("the PDF could not be drawn: ") + cairo_status_to_string(status));
}

void PdfDocument::beginTextPages(int linesPerPage) {
    // Lines already placed used the old grid, so the new one starts on a fresh page.
    endTextPage();
    linesPerPage_ = linesPerPage;
    if (!text_) {
        text_ = new Text;
        text_->layout = pango_cairo_create_layout(cairo_);
        // Unhinted metrics: every column stands exactly where its advance puts it.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        PangoContext* context = pango_layout_get_context(text_->layout);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        // Glyphs at their exact positions, not rounded to whole points.
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_layout_context_changed(text_->layout);
    }
    const double width = pageWidth_ - 2 * Margin, height = pageHeight_ - 2 * Margin;
    text_->pitch = height / linesPerPage;
    // The tighter direction wins. Letter leaves 540 by 720, so 66 lines give a pitch of 10.91; the
    // width would allow size 11.21 but the height 9.32, which is used.
    text_->size = std::min(width / (Columns * kAdvance), text_->pitch / kLineHeight);
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    pango_font_description_set_absolute_size(font, text_->size * PANGO_SCALE);
    pango_layout_set_font_description(text_->layout, font);
    pango_font_description_free(font);
}

void PdfDocument::textLine(std::string_view cp437) {
    std::size_t end = cp437.size();
    while (end > 0 && cp437[end - 1] == ' ') --end;  // trailing blanks draw nothing
    converted_.clear();
    Cp437::appendUtf8(converted_, cp437.substr(0, end), Cp437::Controls::Glyphs);
    textLineUtf8(converted_);
}

void PdfDocument::textLineUtf8(std::string_view utf8) {
    if (!text_) beginTextPages(linesPerPage_);
    // Ending a full page here, not after its last line, avoids a blank page at the end of the
    // document.
    if (linesOnPage_ == linesPerPage_) endTextPage();
    std::size_t end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ') --end;
    // A blank line draws nothing but still takes its place on the page.
    if (end > 0) {
        utf8_.assign(utf8.substr(0, end));
        pango_layout_set_text(text_->layout, utf8_.data(), static_cast<int>(utf8_.size()));
        // The line's baseline at the ascent below its top, whatever pango's line box.
        const double baseline = pango_layout_get_baseline(text_->layout) / double(PANGO_SCALE);
        const double top = Margin + linesOnPage_ * text_->pitch;
        // Pango places the layout by its top, so its own baseline offset is taken off. At size
        // 9.32 the third line's top is 57.82 and its baseline 66.47.
        cairo_move_to(cairo_, Margin, top + kAscent * text_->size - baseline);
        pango_cairo_show_layout(cairo_, text_->layout);
    }
    ++linesOnPage_;
}

void PdfDocument::endTextPage() {
    // Pages the caller draws hold no text lines, so they are left for showPage to end.
    if (linesOnPage_ == 0) return;
    showPage();
}

void PdfDocument::showPage() {
    cairo_show_page(cairo_);
    linesOnPage_ = 0;
    ++pagesShown_;
    check();
}

void PdfDocument::addOutline(std::string_view name) {
    // Link pages count from 1: after three finished pages the entry points to page 4, which is the
    // current page if one is in progress.
    const std::string link = "page=" + std::to_string(pagesShown_ + 1);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, std::string(name).c_str(),
                                  link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

void PdfDocument::finish() {
    if (finished_) return;
    endTextPage();
    finished_ = true;
    cairo_destroy(cairo_);
    // Keeps the destructor from destroying the context a second time.
    cairo_ = nullptr;
    cairo_surface_finish(surface_);
    check();
}
