/*
 * Stores labelled images and section titles in call order, then lays them out as one sheet of
 * thumbnails. Render walks the list twice: first to learn how tall the bitmap must be, then to
 * paint. Both walks must break rows by the same rules, or the picture would run off the sheet.
 */
#include "tools/contentc/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace tools {

// A title's bitmap stays empty, so Render tests the title flag before it divides by an image size.
void ContactSheet::Section(const std::string& title) { _items.push_back({title, Bitmap(), true}); }

void ContactSheet::Add(const std::string& label, const Bitmap& image) { _items.push_back({label, image, false}); }

Bitmap ContactSheet::Render(const std::string& heading) const {
    const int labelH = 18, titleH = 34, pad = 6;
    // First pass: count rows to size the sheet.
    int y = titleH + pad, column = 0;
    // Both passes share this through references to y and column. It does nothing while the row is
    // empty, so two titles in succession add no blank row. With a cell of 160 a row takes 160 + 18
    // + 6 = 184 pixels.
    auto newRow = [&]() {
        if (column > 0) y += _cell + labelH + pad;
        column = 0;
    };
    for (const auto& item : _items) {
        if (item.title) {
            newRow();
            y += titleH;
            continue;
        }
        if (column == _columns) newRow();
        ++column;
    }
    newRow();
    const int width = _columns * (_cell + pad) + pad;
    Bitmap sheet(width, std::max(y + pad, 64));
    Context cr(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.97);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.25);
    cairo_move_to(cr, pad, 26);
    cairo_show_text(cr, heading.c_str());

    y = titleH + pad;
    column = 0;
    for (const auto& item : _items) {
        if (item.title) {
            newRow();
            cairo_set_font_size(cr, 18);
            cairo_set_source_rgb(cr, 0.2, 0.25, 0.45);
            cairo_move_to(cr, pad, y + 24);
            cairo_show_text(cr, item.label.c_str());
            y += titleH;
            continue;
        }
        if (column == _columns) newRow();
        const int x = pad + column * (_cell + pad);
        // A checker shows where the sprite is transparent.
        for (int cy = 0; cy < _cell; cy += 16)
            for (int cx = 0; cx < _cell; cx += 16) {
                const bool dark = ((cx + cy) / 16) % 2;
                cairo_set_source_rgb(cr, dark ? 0.82 : 0.88, dark ? 0.84 : 0.9, dark ? 0.9 : 0.95);
                cairo_rectangle(cr, x + cx, y + cy, std::min(16, _cell - cx), std::min(16, _cell - cy));
                cairo_fill(cr);
            }
        // Shrinks but never enlarges: a 320 by 160 image in a 160 cell gets 0.5, is drawn 160 by
        // 80 and starts 40 pixels down.
        const double k = std::min(1.0, std::min(_cell / double(item.image.Width()), _cell / double(item.image.Height())));
        cairo_save(cr);
        cairo_translate(cr, x + (_cell - item.image.Width() * k) / 2, y + (_cell - item.image.Height() * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, item.image.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_font_size(cr, 11);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
        std::string label = item.label.size() > 26 ? item.label.substr(0, 25) + "…" : item.label;
        cairo_move_to(cr, x + 2, y + _cell + 13);
        cairo_show_text(cr, label.c_str());
        ++column;
    }
    return sheet;
}

}  // namespace tools
