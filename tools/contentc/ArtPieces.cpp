/*
 * Draws the small shapes that interface sprites are put together from, such as coins, gems,
 * clocks, chests and button plates, as cairo paths scaled from the caller's sizes. Make allocates
 * a bitmap and runs a drawing callback on it; the other functions only add to the context they are
 * given, so one callback can layer several. A shape lays down a path and hands it to a Paint
 * helper for colour, and later shapes cover earlier ones, so the order of calls is the stacking
 * order.
 */
#include "tools/contentc/ArtPieces.h"

#include "tools/contentc/Paint.h"

#include <cmath>

namespace tools::art {

AtlasSprite Make(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                 std::array<int, 4> border, double pivotX, double pivotY, double ppu) {
    AtlasSprite s;
    s.name = name;
    s.image = Bitmap(w, h);
    {
        // The scope ends the cairo context before the sprite is handed on, so nothing is still
        // drawing on the surface when its pixels are read.
        Context cr(s.image);
        draw(cr);
    }
    s.border = border;
    s.pivotX = pivotX;
    s.pivotY = pivotY;
    s.ppu = ppu;
    return s;
}

void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill, double outline) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings lead from the text origin to the corner of the ink, so taking them off centres
    // the visible letters and not the baseline. With cx = 50, a width of 20 and an x_bearing of 2
    // the origin is 38 and the ink spans 40 to 60.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        Paint::Source(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept for the fill, which covers the inner half of the outline, so about
        // outline / 2 pixels of ink show around each letter.
        cairo_stroke_preserve(cr);
    }
    Paint::Fill(cr, fill);
}

void Coin(cairo_t* cr, double cx, double cy, double r, const Rgb& c, const std::string& mark) {
    // A darker disc set lower by 0.08 r shows below the face as the coin's thickness, so at r = 50
    // the drawing needs 4 more pixels below than above.
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
    Paint::Fill(cr, c.Darker(0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Paint::ShadeRound(cr, c, cx, cy, r, r * 0.08);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    Paint::Stroke(cr, c.Darker(0.25), r * 0.07, 0.8);
    if (!mark.empty()) Text(cr, mark, cx, cy, r * 0.95, c.Lighter(0.55), r * 0.08);
    Paint::Gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.22, 0.7);
}

void Gem(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.5, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.8);
    cairo_line_to(cr, cx + r, cy - r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    cairo_close_path(cr);
    Paint::Shade(cr, c, cy - r * 0.8, cy + r, r * 0.08);
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    cairo_line_to(cr, cx + r, cy - r * 0.3);
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.3);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.8);
    cairo_line_to(cr, cx - r * 0.35, cy - r * 0.3);
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.3);
    Paint::Stroke(cr, c.Darker(0.4), r * 0.05, 0.6);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.7);
    cairo_line_to(cr, cx - r * 0.15, cy - r * 0.7);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.35);
    cairo_close_path(cr);
    Paint::Fill(cr, Rgb{1, 1, 1}, 0.7);
}

void Bolt(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    cairo_move_to(cr, cx + s * 0.15, cy - s);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.2, cy + s);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.2);
    cairo_close_path(cr);
    Paint::Shade(cr, c, cy - s, cy + s, s * 0.1);
}

void Clock(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Paint::ShadeRound(cr, c, cx, cy, r, r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.75, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb{1, 1, 0.97});
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 0.62 * std::cos(a), cy + r * 0.62 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a));
    }
    Paint::Stroke(cr, kInk, r * 0.05);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.38, cy + r * 0.1);
    Paint::Stroke(cr, kInk, r * 0.1);
}

void Chest(cairo_t* cr, double w, double h, const Rgb& wood, const Rgb& metal, const Rgb& gem) {
    const double x0 = w * 0.1, x1 = w * 0.9, lidY = h * 0.42, y1 = h * 0.92, topY = h * 0.12;
    Paint::RoundedRect(cr, x0, lidY, x1 - x0, y1 - lidY, 10);
    Paint::Shade(cr, wood, lidY, y1, kLine);
    cairo_move_to(cr, x0, lidY + 4);
    // A cubic curve goes only three quarters of the way to control points level with each other,
    // so the lid peaks below topY. With h = 200, topY is 24 and the ends lie at 88, which puts the
    // peak at 88 - 0.75 * 64 = 40.
    cairo_curve_to(cr, x0, topY, x1, topY, x1, lidY + 4);
    cairo_close_path(cr);
    Paint::Shade(cr, wood.Lighter(0.1), topY, lidY, kLine);
    for (double bx : {0.25, 0.75}) {
        const double x = w * bx;
        Paint::RoundedRect(cr, x - 7, topY + 8, 14, y1 - topY - 8, 4);
        Paint::Shade(cr, metal, topY, y1, 3);
    }
    Paint::RoundedRect(cr, x0 - 3, lidY - 6, x1 - x0 + 6, 14, 5);
    Paint::Shade(cr, metal, lidY - 6, lidY + 8, 3);
    Paint::RoundedRect(cr, w / 2 - 15, lidY - 8, 30, 34, 7);
    Paint::Shade(cr, metal, lidY - 8, lidY + 26, 3);
    Gem(cr, w / 2, lidY + 7, 10, gem);
    Paint::Gloss(cr, w * 0.3, topY + 18, w * 0.16, 7, 0.5);
}

void Sunburst(cairo_t* cr, double size, int rays, double width, const Rgb& c) {
    const double r = size / 2;
    for (int i = 0; i < rays; ++i) {
        // The width is half a ray's angle in radians: 12 rays are 0.52 apart, so a width of 0.13
        // makes rays and gaps equal.
        const double a = i * 2 * M_PI / rays;
        cairo_move_to(cr, r, r);
        cairo_line_to(cr, r + r * std::cos(a - width), r + r * std::sin(a - width));
        cairo_line_to(cr, r + r * std::cos(a + width), r + r * std::sin(a + width));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A nine-slice plate: rounded, lit from above, with an inner bevel line.
void Plate(cairo_t* cr, double w, double h, double radius, const Rgb& c, double lip) {
    // Both plates are h - 4 - lip high and the lower one starts lip pixels further down, so just
    // that strip stays visible. With h = 60 and lip = 6 the face covers 2 to 52 and the dark edge
    // ends at 58.
    Paint::RoundedRect(cr, 2, 2 + lip, w - 4, h - 4 - lip, radius);
    Paint::Fill(cr, c.Darker(0.35));
    Paint::RoundedRect(cr, 2, 2, w - 4, h - 4 - lip, radius);
    Paint::Shade(cr, c, 2, h - lip, 3);
    Paint::RoundedRect(cr, 8, 6, w - 16, (h - lip) * 0.4, radius * 0.7);
    Paint::Fill(cr, Rgb{1, 1, 1}, 0.22);
}

void Check(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s * 0.44, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(125, 0.7, 0.85), s / 2, s / 2, s * 0.44, 4);
    cairo_move_to(cr, s * 0.28, s * 0.52);
    cairo_line_to(cr, s * 0.44, s * 0.68);
    cairo_line_to(cr, s * 0.74, s * 0.34);
    Paint::Stroke(cr, Rgb{1, 1, 1}, s * 0.1);
}

}  // namespace tools::art
