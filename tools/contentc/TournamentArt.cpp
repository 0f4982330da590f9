/*
 * Paints the large trophy and the round help button with cairo and returns them as two named
 * sprites. Sprite allocates a bitmap, runs a painter on it and wraps the result with a centred
 * pivot; TournamentArt::Sprites calls it once per picture. The trophy is built from overlapping
 * pieces, back to front, with measures given as shares of the canvas.
 */
#include "tools/contentc/TournamentArt.h"

#include "tools/contentc/Paint.h"

#include <cmath>
#include <functional>
#include <string>

namespace tools {
namespace {

const Rgb Gold = Rgb::FromHsv(45, 0.8, 1.0);

AtlasSprite Sprite(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                   std::array<int, 4> border = {0, 0, 0, 0}) {
    // The painter must finish before the bitmap is moved into the sprite, as the local image is
    // not usable afterwards.
    Bitmap image(w, h);
    draw(Context(image));
    return AtlasSprite{name, std::move(image), 0.5, 0.5, border, 100};
}

void Trophy(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Handles behind the cup.
    for (int side = -1; side <= 1; side += 2) {
        // Without a new sub-path cairo_arc would draw a line from any current point to the start
        // of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * w * 0.3, h * 0.33, w * 0.13, 0, 2 * M_PI);
        // Each handle is stroked twice: at 256 pixels the outline is 19.2 wide and the gold on top
        // 11.5, which leaves a dark edge of about 3.8 on both sides.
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
    // The star's radius is a share of w but this shading range, 0.34 h plus and minus 0.12 h, is a
    // share of h; they agree only on a square canvas.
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
    return out;
}

}  // namespace tools
