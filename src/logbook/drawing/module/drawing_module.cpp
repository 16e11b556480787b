#include "drawing_module.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <set>
#include <string>

#include "chart_drawing.h"
#include "cairo_pdf_document.h"

namespace {

DrawingHost* gHost = nullptr;

class CairoDrawing final : public DrawingModule {
public:
    std::unique_ptr<PdfDocument> document(PdfDocument::Sink sink, const Paper& paper, std::string_view title,
                                          std::string_view creator) override {
        return std::make_unique<CairoPdfDocument>(std::move(sink), paper, title, creator);
    }
    void writeChart(const Chart& chart, ChartFile kind, int width, int height,
                    const PdfDocument::Sink& sink) override {
        requireFace("DejaVu Sans");
        requireText(chart, "the chart");
        ChartDrawing::write(chart, kind, width, height, sink);
    }
};

// The faces the drawing names, as the files of RPT1_FONT_FOLDER, and the one
// rule of the system's configuration that changes how they are drawn.
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                      "DejaVuSansMono-Bold.ttf"};
constexpr const char* kFontRules =
    "<fontconfig><match target=\"pattern\"><edit name=\"hintstyle\" mode=\"append\">"
    "<const>hintslight</const></edit></match></fontconfig>";

// The characters every one of the faces given in code has; none while
// fontconfig reads its own configuration.
FcCharSet* gCovered = nullptr;

// fontconfig given the drawing's faces in code, so that no run reads and
// parses its XML configuration (a third of a small chart's time); false, and
// nothing changed, where a file is missing or the environment names a
// configuration of its own (FONTCONFIG_FILE, FONTCONFIG_PATH).
bool fontsGivenInCode() {
    if (std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr) return false;
    for (const char* file : kFontFiles)
        if (access((std::string(RPT1_FONT_FOLDER "/") + file).c_str(), R_OK) != 0) return false;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    bool ready = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcFalse);
    for (const char* file : kFontFiles) {
        const std::string path = std::string(RPT1_FONT_FOLDER "/") + file;
        ready = ready && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    FcCharSet* covered = nullptr;
    if (const FcFontSet* faces = ready ? FcConfigGetFonts(config, FcSetApplication) : nullptr) {
        for (int i = 0; i < faces->nfont; ++i) {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
            FcCharSet* both = covered ? FcCharSetIntersect(covered, has) : FcCharSetCopy(has);
            if (covered) FcCharSetDestroy(covered);
            covered = both;
        }
    }
    ready = ready && covered != nullptr && FcConfigSetCurrent(config);  // takes a reference of its own
    FcConfigDestroy(config);
    if (!ready) {
        if (covered) FcCharSetDestroy(covered);
        return false;
    }
    gCovered = covered;
    return true;
}

// fontconfig's own configuration, read with standard error pointed at
// nothing: fontconfig prints straight to it while it reads. Only the stream is
// swapped, not the descriptor: a signal while it reads still says so on
// standard error.
FcConfig* systemFonts() {
    FILE* const standardError = stderr;
    FILE* const nowhere = std::fopen("/dev/null", "we");
    if (nowhere != nullptr) stderr = nowhere;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (nowhere != nullptr) {
        stderr = standardError;
        std::fclose(nowhere);
    }
    return config;
}

// A text with a character the faces given in code lack is drawn as before,
// with the fonts of fontconfig's own configuration to fall back on: they take
// the place of those given, for the rest of the run.
void coverText(std::string_view text) {
    if (gCovered == nullptr) return;
    for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
        if (static_cast<unsigned char>(*at) < 0x80) continue;  // every face has ASCII
        if (FcCharSetHasChar(gCovered, g_utf8_get_char(at))) continue;
        FcCharSetDestroy(gCovered);
        gCovered = nullptr;
        FcConfig* config = systemFonts();
        if (config == nullptr) return;
        FcConfigSetCurrent(config);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()), config);
        FcConfigDestroy(config);
        return;
    }
}

// The drawing libraries say nothing of their own on standard error: what
// fails is said by rpt1's one line. glib's and pango's messages are dropped
// (a fatal one still ends the program); fontconfig is given the faces in
// code, or reads its own configuration quietly.
void quietLibraries() {
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    g_log_set_writer_func([](GLogLevelFlags, const GLogField*, gsize, gpointer) { return G_LOG_WRITER_HANDLED; },
                          nullptr, nullptr);
    if (fontsGivenInCode()) return;
    if (FcConfig* config = systemFonts()) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
}

}  // namespace

DrawingHost& drawingHost() { return *gHost; }

cairo_scaled_font_t* loadFace(const char* family, double size, const cairo_font_options_t* options) {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = fonts ? pango_font_map_create_context(fonts) : nullptr;
    PangoFont* font = nullptr;
    if (context) {
        pango_cairo_context_set_font_options(context, options);
        PangoFontDescription* wanted = pango_font_description_from_string(family);
        pango_font_description_set_absolute_size(wanted, size * PANGO_SCALE);
        font = pango_font_map_load_font(fonts, context, wanted);
        pango_font_description_free(wanted);
    }
    std::string found = "no font";
    cairo_scaled_font_t* face = nullptr;
    if (font) {
        PangoFontDescription* described = pango_font_describe(font);
        if (const char* name = pango_font_description_get_family(described)) found = name;
        pango_font_description_free(described);
        if (strcasecmp(found.c_str(), family) == 0)
            if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)))
                face = cairo_scaled_font_reference(scaled);
        g_object_unref(font);
    }
    if (context) g_object_unref(context);
    if (!face) drawingHost().fail(std::string("the font ") + family + " cannot be found (found " + found + ")");

    // A glyph of it must have ink: a face without outlines draws empty boxes.
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_text_extents_t ink{};
    if (cairo_scaled_font_text_to_glyphs(face, 0, 0, "A", 1, &glyphs, &count, nullptr, nullptr, nullptr) ==
            CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0)
        cairo_scaled_font_glyph_extents(face, glyphs, 1, &ink);
    cairo_glyph_free(glyphs);
    if (ink.width <= 0 || cairo_scaled_font_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(face);
        drawingHost().fail(std::string("the font ") + family + " cannot be loaded: its glyphs draw nothing");
    }
    return face;
}

void requireText(std::string_view text, std::string_view what) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        drawingHost().fail(std::string(what) + " could not be drawn: a text is not valid UTF-8");
    coverText(text);
}

void requireText(const Chart& chart, std::string_view what) {
    for (const std::string* text :
         {&chart.title, &chart.subtitle, &chart.x.title, &chart.y.title, &chart.x.note, &chart.y.note})
        requireText(*text, what);
    for (const Axis* axis : {&chart.x, &chart.y}) {
        for (const Tick& tick : axis->ticks) requireText(tick.label, what);
        for (const Scale& scale : axis->scales)
            for (const Tick& tick : scale.ticks) requireText(tick.label, what);
    }
    for (const Series& series : chart.series) requireText(series.name, what);
    for (const StackLayer& layer : chart.layers) requireText(layer.name, what);
}

void requireFace(const char* family) {
    static std::set<std::string> checked;
    if (!checked.insert(family).second) return;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_destroy(loadFace(family, 16, options));
    cairo_font_options_destroy(options);
}

extern "C" __attribute__((visibility("default"))) DrawingModule* rpt1_drawing_module(int interface,
                                                                                    DrawingHost* host) {
    if (interface != DrawingModule::Interface || host == nullptr) return nullptr;
    gHost = host;
    static const bool quiet = (quietLibraries(), true);
    (void)quiet;
    static CairoDrawing drawing;
    return &drawing;
}
