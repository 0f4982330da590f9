/*
 * Draws three sprites as cairo vector art and returns them in one list. Sprite opens a bitmap of
 * the given size, runs a drawing callback on it and hands the result back by value. The drawing
 * functions place their shapes as fractions of the width and height they are passed, and paint
 * from back to front, so the order of calls decides what covers what.
 */
#include "tools/contentc/DailyArt.h"

#include "tools/contentc/Paint.h"

#include <functional>
#include <string>

namespace tools {
namespace {

AtlasSprite Sprite(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    AtlasSprite s;
    s.name = name;
    s.image = Bitmap(w, h);
    {
        // The inner block ends the context's life before the sprite is returned, so no drawing
        // context outlives the drawing.
        Context cr(s.image);
        draw(cr);
    }
    return s;
}

// One fat arrow pointing right along y = cy, from x0 to x1.
void Arrow(cairo_t* cr, double x0, double x1, double cy, double thickness, const Rgb& c) {
    // The head is 1.1 thicknesses long and twice as tall as the shaft, so x1 - x0 must exceed that
    // length or the shaft folds back. At thickness 30.8 and x1 = 184 the shaft ends at about 150.
    const double head = thickness * 1.1;
    cairo_move_to(cr, x0, cy - thickness / 2);
    cairo_line_to(cr, x1 - head, cy - thickness / 2);
    cairo_line_to(cr, x1 - head, cy - thickness);
    cairo_line_to(cr, x1, cy);
    cairo_line_to(cr, x1 - head, cy + thickness);
    cairo_line_to(cr, x1 - head, cy + thickness / 2);
    cairo_line_to(cr, x0, cy + thickness / 2);
    cairo_close_path(cr);
    Paint::Shade(cr, c, cy - thickness, cy + thickness, thickness * 0.12);
}

// Two arrows, right over left: money goes one way, tier-2 currency comes back.
void ExchangeArrows(cairo_t* cr, double w, double h) {
    const Rgb green = Rgb::FromHsv(110, 0.65, 0.85);
    Arrow(cr, w * 0.08, w * 0.92, h * 0.3, h * 0.22, green);
    cairo_save(cr);
    // Translate and scale together map x to w - x, so the same Arrow call points left. The y axis
    // is untouched, which keeps the shading lit from above.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    Arrow(cr, w * 0.08, w * 0.92, h * 0.7, h * 0.22, Rgb::FromHsv(195, 0.6, 1.0));
    cairo_restore(cr);
}

// A gift box with a ribbon and a bow, the daily ladder's present.
void GiftBox(cairo_t* cr, double w, double h) {
    const Rgb box = Rgb::FromHsv(320, 0.6, 0.95);
    const Rgb ribbon = Rgb::FromHsv(48, 0.8, 1.0);
    Paint::Glow(cr, w / 2, h * 0.58, w * 0.5, ribbon, 0.3);
    Paint::RoundedRect(cr, w * 0.16, h * 0.42, w * 0.68, h * 0.5, w * 0.05);
    Paint::Shade(cr, box, h * 0.42, h * 0.92, w * 0.02);
    // The lid overlaps the body, from 0.42 to 0.46 of the height, and hides its top edge.
    Paint::RoundedRect(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.16, w * 0.04);
    Paint::Shade(cr, box.Lighter(0.15), h * 0.3, h * 0.46, w * 0.02);
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
    Paint::Shade(cr, ribbon, h * 0.3, h * 0.92, w * 0.015);
    for (int side = -1; side <= 1; side += 2) {
        // The loops sit 0.13 of the width off centre with the same radius, so they meet in the
        // middle, where the knot covers the join.
        Paint::Ellipse(cr, w / 2 + side * w * 0.13, h * 0.22, w * 0.13, h * 0.08);
        Paint::Shade(cr, ribbon, h * 0.14, h * 0.3, w * 0.015);
    }
    Paint::Ellipse(cr, w / 2, h * 0.26, w * 0.06, h * 0.05);
    Paint::Fill(cr, ribbon.Darker(0.2));
    Paint::Gloss(cr, w * 0.3, h * 0.5, w * 0.08, h * 0.04, 0.6);
}

// A small screen with a play mark: "for a video" on the buttons that show one.
void VideoPlay(cairo_t* cr, double w, double h) {
    Paint::RoundedRect(cr, w * 0.06, h * 0.1, w * 0.88, h * 0.8, h * 0.16);
    Paint::Shade(cr, Rgb::FromHsv(0, 0.0, 0.98), h * 0.1, h * 0.9, h * 0.05);
    cairo_move_to(cr, w * 0.4, h * 0.28);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w * 0.4, h * 0.72);
    cairo_close_path(cr);
    Paint::Shade(cr, Rgb::FromHsv(355, 0.75, 0.95), h * 0.28, h * 0.72, h * 0.03);
    Paint::Gloss(cr, w * 0.3, h * 0.26, w * 0.14, h * 0.06, 0.5);
}

}  // namespace

std::vector<AtlasSprite> DailyArt::Sprites() {
    std::vector<AtlasSprite> sprites;
    // The size is given twice, for the bitmap and for the drawing, and both must agree or the art
    // is cropped or leaves a margin.
    sprites.push_back(Sprite("exchange_arrows", 200, 140, [](cairo_t* cr) { ExchangeArrows(cr, 200, 140); }));
    sprites.push_back(Sprite("daily_gift_box", 240, 240, [](cairo_t* cr) { GiftBox(cr, 240, 240); }));
    sprites.push_back(Sprite("video_play", 96, 72, [](cairo_t* cr) { VideoPlay(cr, 96, 72); }));
    return sprites;
}

}  // namespace tools
