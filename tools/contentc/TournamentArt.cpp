#include "tools/contentc/TournamentArt.h"

#include "tools/contentc/Paint.h"

#include <cmath>
#include <functional>
#include <string>

namespace tools {
namespace {

const Rgb Gold = Rgb::FromHsv(45, 0.8, 1.0);
const Rgb Ink{0.17, 0.12, 0.24};
// The opponents' rows sit back in the window's blue; the player's row glows in the reward's gold.
const Rgb OpponentRow = Rgb::FromHsv(235, 0.45, 0.55);
const Rgb SelfRow = Rgb::FromHsv(38, 0.85, 1.0);

AtlasSprite Sprite(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                   std::array<int, 4> border = {0, 0, 0, 0}) {
    Bitmap image(w, h);
    draw(Context(image));
    return AtlasSprite{name, std::move(image), 0.5, 0.5, border, 100};
}

// A sliced rounded plate: the fill's gradient, a rim and a soft top gloss.
AtlasSprite Plate(const std::string& name, int size, double radius, const Rgb& fill, const Rgb& rim, double alpha) {
    const int b = static_cast<int>(radius) + 6;
    return Sprite(name, size, size, [=](cairo_t* cr) {
        const double inset = 3;
        Paint::RoundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, radius);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, size - inset);
        const Rgb top = fill.Lighter(0.25), bottom = fill.Darker(0.18);
        cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Paint::Stroke(cr, rim, 4);
        Paint::RoundedRect(cr, inset + 6, inset + 5, size - 2 * inset - 12, (size - 2 * inset) * 0.32, radius * 0.7);
        Paint::Fill(cr, Rgb{1, 1, 1}, 0.14);
    }, {b, b, b, b});
}

void Trophy(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Handles behind the cup.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * w * 0.3, h * 0.33, w * 0.13, 0, 2 * M_PI);
        Paint::Stroke(cr, Paint::OutlineOf(Gold), w * 0.075);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * w * 0.3, h * 0.33, w * 0.13, 0, 2 * M_PI);
        Paint::Stroke(cr, Gold, w * 0.045);
    }
    // The cup.
    cairo_move_to(cr, cx - w * 0.3, h * 0.14);
    cairo_line_to(cr, cx + w * 0.3, h * 0.14);
    cairo_curve_to(cr, cx + w * 0.3, h * 0.5, cx + w * 0.16, h * 0.6, cx + w * 0.06, h * 0.64);
    cairo_line_to(cr, cx - w * 0.06, h * 0.64);
    cairo_curve_to(cr, cx - w * 0.16, h * 0.6, cx - w * 0.3, h * 0.5, cx - w * 0.3, h * 0.14);
    cairo_close_path(cr);
    Paint::Shade(cr, Gold, h * 0.14, h * 0.64, w * 0.02);
    // Stem and base.
    cairo_rectangle(cr, cx - w * 0.05, h * 0.63, w * 0.1, h * 0.12);
    Paint::Shade(cr, Gold.Darker(0.1), h * 0.63, h * 0.75, w * 0.015);
    Paint::RoundedRect(cr, cx - w * 0.22, h * 0.74, w * 0.44, h * 0.1, w * 0.03);
    Paint::Shade(cr, Rgb::FromHsv(20, 0.55, 0.6), h * 0.74, h * 0.84, w * 0.015);
    Paint::RoundedRect(cr, cx - w * 0.27, h * 0.83, w * 0.54, h * 0.1, w * 0.03);
    Paint::Shade(cr, Rgb::FromHsv(20, 0.55, 0.5), h * 0.83, h * 0.93, w * 0.015);
    // A star on the cup and the gloss.
    Paint::Star(cr, cx, h * 0.34, w * 0.12, w * 0.05, 5, -M_PI / 2);
    Paint::Shade(cr, Rgb{1, 0.98, 0.85}, h * 0.22, h * 0.46, w * 0.01);
    Paint::Gloss(cr, cx - w * 0.17, h * 0.26, w * 0.05, h * 0.1, 0.6);
}

}  // namespace

std::vector<AtlasSprite> TournamentArt::Sprites() {
    std::vector<AtlasSprite> out;
    out.push_back(Sprite("tourney_trophy", 256, 256, [](cairo_t* cr) { Trophy(cr, 256, 256); }));
    out.push_back(Sprite("tourney_info", 96, 96, [](cairo_t* cr) {
        cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(205, 0.7, 0.95), 48, 48, 42, 4);
        cairo_arc(cr, 48, 28, 7, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
        Paint::RoundedRect(cr, 41, 42, 14, 34, 5);
        Paint::Fill(cr, Rgb{1, 1, 1});
    }));
    out.push_back(Plate("tourney_row_opponent", 96, 26, OpponentRow, OpponentRow.Darker(0.45), 0.9));
    out.push_back(Plate("tourney_row_self", 96, 26, SelfRow, Rgb{1, 0.97, 0.8}, 1.0));
    out.push_back(Plate("tourney_money_plate_opponent", 64, 22, Ink.Lighter(0.1), Ink, 0.7));
    out.push_back(Plate("tourney_money_plate_self", 64, 22, Rgb::FromHsv(25, 0.8, 0.55), Rgb::FromHsv(25, 0.8, 0.35), 0.85));
    out.push_back(Plate("tourney_avatar_plate_opponent", 64, 16, Rgb::FromHsv(220, 0.25, 0.95), OpponentRow.Darker(0.4), 1.0));
    out.push_back(Plate("tourney_avatar_plate_self", 64, 16, Rgb{1, 0.93, 0.6}, Rgb::FromHsv(30, 0.9, 0.7), 1.0));
    return out;
}

}  // namespace tools
