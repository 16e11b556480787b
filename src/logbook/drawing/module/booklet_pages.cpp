/*
 * Sets tables, a closing note and page feet with pango on a cairo context. For each table a
 * TableSetter first measures the cells to fix column widths and type size, then draws head, rows
 * and foot, each step taking a y and returning where the next one starts. The page loop compares
 * the setter's heights with the room left and calls `nextPage` when a part does not fit. The
 * measured heights must therefore agree with what the drawing steps really use.
 */
#include "booklet_pages.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "cairo_pdf_document.h"

namespace {

constexpr double kCell = 9;      // the cells' size in points
constexpr double kHeading = 13;  // a table's heading
// At the full cell size of 9 a row takes 13.95 points.
constexpr double kRow = 1.55;    // a row's height in cell sizes
constexpr double kGap = 12;      // between two columns

// Owns one reference to its layout and gives it back in the destructor; a copy would release it
// twice, hence the deleted copies.
struct Text {
    PangoLayout* layout;
    explicit Text(cairo_t* cairo, std::string_view words, double size, bool bold = false, double wrap = 0)
        : layout(pango_cairo_create_layout(cairo)) {
        PangoFontDescription* font = pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
        // An absolute size is in pango units and is not scaled by a resolution: 9 points become 9
        // * 1024 = 9216.
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        // The layout has taken its own copy of the description, so it can go here.
        pango_font_description_free(font);
        // Without a wrap width the layout breaks only at line ends in the text, which lets a
        // cell's natural width be measured.
        if (wrap > 0) pango_layout_set_width(layout, static_cast<int>(wrap * PANGO_SCALE));
        pango_layout_set_text(layout, words.data(), static_cast<int>(words.size()));
    }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { g_object_unref(layout); }
    double width() const {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return static_cast<double>(logical.width) / PANGO_SCALE;
    }
    double height() const {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return static_cast<double>(logical.height) / PANGO_SCALE;
    }
    void show(cairo_t* cairo, double x, double y) const {
        // Pango puts the layout's top left corner at this point, not its baseline.
        cairo_move_to(cairo, x, y);
        pango_cairo_show_layout(cairo, layout);
    }
};

double widthOf(cairo_t* cairo, std::string_view words, double size, bool bold = false) {
    return Text(cairo, words, size, bold).width();
}

// One table's columns and the page it is set on.
class TableSetter {
public:
    TableSetter(cairo_t* cairo, double left, double room, const TablePicture& table)
        : cairo_(cairo), table_(table), left_(left) {
        std::size_t columns = table.heads.size();
        for (const auto& row : table.rows) columns = std::max(columns, row.size());
        widths_.assign(columns, 0);
        // Heads and totals are measured in bold because they are drawn in bold, which runs wider.
        auto widen = [&](const std::vector<std::string>& cells, bool bold) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                widths_[i] = std::max(widths_[i], widthOf(cairo, cells[i], size_, bold));
        };
        widen(table.heads, true);
        widen(table.units, false);
        for (const auto& row : table.rows) widen(row, false);
        widen(table.totals, true);
        double total = 0;
        for (const double width : widths_) total += width + kGap;
        // A table wider than the page is set smaller, all of it.
        if (total > room) {
            // Type, columns and gaps shrink by one factor. With a total of 600 and room for 480 it
            // is 0.8: the type goes from 9 to 7.2, a column of 50 to 40 and a gap from 12 to 9.6.
            const double shrink = room / total;
            size_ *= shrink;
            for (double& width : widths_) width *= shrink;
        }
        width_ = 0;
        for (const double width : widths_) width_ += width + kGap * size_ / kCell;
        // No gap follows the last column, so bands and rules end at its right edge.
        width_ -= kGap * size_ / kCell;
    }

    double row() const { return kRow * size_; }
    // Must equal the distance head() moves y: 22.1 for the heading, a row for the heads, one more
    // for units if there are any, and 4 below the rule.
    double headHeight() const { return kHeading * 1.7 + row() * (table_.units.empty() ? 1 : 2) + 4; }
    // Must equal the distance foot() moves y: 3 and a row for totals, a row for each note, and a
    // blank row that parts the table from the next.
    double footHeight() const {
        return (table_.totals.empty() ? 0 : row() + 3) + static_cast<double>(table_.notes.size()) * row() + row();
    }
    double height() const { return headHeight() + static_cast<double>(table_.rows.size()) * row() + footHeight(); }

    // The heading and the column heads at `y`; where it goes on.
    double head(double y, bool continued) {
        cairo_set_source_rgb(cairo_, 0.1, 0.1, 0.1);
        Text(cairo_, table_.heading + (continued ? " (continued)" : ""), kHeading, true).show(cairo_, left_, y);
        y += kHeading * 1.7;
        y = cells(y, table_.heads, true, 0.15);
        if (!table_.units.empty()) y = cells(y, table_.units, false, 0.4);
        rule(y + 1, 0.8, 0.3);
        return y + 4;
    }

    // Row `index` at `y`, every second one on a light band.
    double body(double y, std::size_t index) {
        // Counted over the whole table, so the banding carries on across a page break. The band is
        // painted before the cells, which would otherwise be covered.
        if (index % 2 == 1) {
            cairo_set_source_rgb(cairo_, 0.945, 0.945, 0.945);
            cairo_rectangle(cairo_, left_ - 3, y, width_ + 6, row());
            cairo_fill(cairo_);
        }
        return cells(y, table_.rows[index], false, 0.1);
    }

    // The totals apart under a rule, in bold, then the notes.
    double foot(double y) {
        if (!table_.totals.empty()) {
            rule(y + 1, 1.2, 0.2);
            y = cells(y + 3, table_.totals, true, 0.1);
        }
        cairo_set_source_rgb(cairo_, 0.35, 0.35, 0.35);
        for (const std::string& note : table_.notes) {
            // The 0.3 above and 0.7 below add up to the one row a note that footHeight() counts.
            y += 0.3 * row();
            Text(cairo_, note, size_ * 0.95).show(cairo_, left_, y);
            y += 0.7 * row();
        }
        return y + row();
    }

private:
    // A line of cells: the first at the left, the figures at their column's right.
    double cells(double y, const std::vector<std::string>& cells, bool bold, double grey) {
        cairo_set_source_rgb(cairo_, grey, grey, grey);
        double x = left_;
        for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
            const Text text(cairo_, cells[i], size_, bold);
            // The cell's own measured width is taken off the column's right edge, so figures of
            // different lengths line up at the right.
            text.show(cairo_, i == 0 ? x : x + widths_[i] - text.width(), y + 0.2 * size_);
            x += widths_[i] + kGap * size_ / kCell;
        }
        return y + row();
    }

    void rule(double y, double thickness, double grey) {
        cairo_set_source_rgb(cairo_, grey, grey, grey);
        // A filled rectangle centred on y, reaching 3 points past the table on both sides like the
        // bands.
        cairo_rectangle(cairo_, left_ - 3, y - thickness / 2, width_ + 6, thickness);
        cairo_fill(cairo_);
    }

    cairo_t* cairo_;
    // A reference: the table must outlive its setter.
    const TablePicture& table_;
    double left_;
    double size_ = kCell;
    std::vector<double> widths_;
    double width_ = 0;
};

}  // namespace

void BookletPages::tables(cairo_t* cairo, double width, double height, double margin,
                          const std::vector<TablePicture>& tables, std::string_view noteHeading,
                          const std::vector<std::string>& note, const std::function<void()>& nextPage) {
    const double top = margin + 6, bottom = height - margin;
    double y = top;
    // nextPage comes first, since it closes the page just drawn; only then does y go back to the
    // top.
    auto newPage = [&] {
        nextPage();
        y = top;
    };
    for (const TablePicture& table : tables) {
        TableSetter setter(cairo, margin, width - 2 * margin, table);
        // A table that does not fit below the last one starts a page; one
        // longer than a page goes on over as many as it needs.
        if (y > top && y + setter.height() > bottom) newPage();
        // A table at the top of a page is started there however long it is. Moving it on would
        // leave an empty page and gain no room.
        y = setter.head(y, false);
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const bool last = i + 1 == table.rows.size();
            // The last row needs room for the foot as well, so totals and notes never stand on a
            // page without a row. At full size, with totals and no notes, the foot takes 30.9
            // points: with 40 points left a middle row of 13.95 stays, but the last row, needing
            // 44.85, goes to the next page under a repeated head.
            if (y + setter.row() + (last ? setter.footHeight() : 0) > bottom) {
                newPage();
                y = setter.head(y, true);
            }
            y = setter.body(y, i);
        }
        y = setter.foot(y);
    }
    if (note.empty()) return;
    // The note whole, below the tables or on a page of its own.
    double needed = kHeading * 1.7;
    // Measured with the size, wrap width and 6-point gap used for drawing below; change them
    // together.
    for (const std::string& paragraph : note)
        needed += Text(cairo, paragraph, 10, false, width - 2 * margin).height() + 6;
    if (y > top && y + needed > bottom) newPage();
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    Text(cairo, noteHeading, kHeading, true).show(cairo, margin, y);
    y += kHeading * 1.7;
    cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
    for (const std::string& paragraph : note) {
        const Text text(cairo, paragraph, 10, false, width - 2 * margin);
        text.show(cairo, margin, y);
        y += text.height() + 6;
    }
}

void BookletPages::foot(cairo_t* cairo, double width, double height, std::string_view name, int page) {
    // Saved and restored so that the foot's grey does not stay on as the page's colour.
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, 0.4, 0.4, 0.4);
    // The text's top lies 12 points below the bottom margin's edge, clear of the page's contents.
    const double y = height - PdfDocument::Margin + 12, size = 8;
    const double side = PdfDocument::Margin;
    Text(cairo, name, size).show(cairo, side, y);
    const Text number(cairo, "page " + std::to_string(page), size);
    number.show(cairo, width - side - number.width(), y);
    cairo_restore(cairo);
}
