/*
 * Draws the two 96 by 96 button sprites of the event screen and returns them in one list.
 * Coordinates are plain pixels here, so a new sprite size means new numbers throughout.
 */
#include "tools/contentc/EventArt.h"

#include "tools/contentc/Paint.h"

#include <cmath>
#include <functional>
#include <string>

namespace tools {
namespace {

const Rgb Gold = Rgb::FromHsv(45, 0.8, 1.0);
const Rgb White{1, 1, 1};

AtlasSprite Sprite(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    Bitmap image(w, h);
    // The temporary context lives until the end of this statement, so it is gone before the image
    // is moved into the sprite.
    draw(Context(image));
    return AtlasSprite{name, std::move(image), 0.5, 0.5, {0, 0, 0, 0}, 100};
}

void Block(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
    Paint::RoundedRect(cr, x, y, w, h, 4);
    Paint::Fill(cr, c);
    // The rectangle is traced again so that the stroke has its own path and does not rely on Fill
    // keeping the first.
    Paint::RoundedRect(cr, x, y, w, h, 4);
    Paint::Stroke(cr, Paint::OutlineOf(c), 3);
}

}  // namespace

std::vector<AtlasSprite> EventArt::Sprites() {
    std::vector<AtlasSprite> out;
    // The rating: a podium of three with a star over the winner, on its own disc.
    out.push_back(Sprite("event_rating_list", 96, 96, [](cairo_t* cr) {
        Paint::ShadeRound(cr, Rgb::FromHsv(270, 0.55, 0.85), 48, 48, 44, 4);
        // The three blocks share a base at y = 78 (56 + 22, 44 + 34, 62 + 16) and overlap by one
        // pixel sideways, so no gap shows between them.
        Block(cr, 16, 56, 22, 22, Rgb::FromHsv(210, 0.15, 0.9));
        Block(cr, 37, 44, 22, 34, Gold);
        Block(cr, 58, 62, 22, 16, Rgb::FromHsv(25, 0.6, 0.85));
        Paint::Star(cr, 48, 28, 13, 5.5, 5, -M_PI / 2);
        Paint::Fill(cr, White);
    }));
    // The way home: an open door with an arrow leaving it.
    out.push_back(Sprite("event_exit", 96, 96, [](cairo_t* cr) {
        Paint::ShadeRound(cr, Rgb::FromHsv(205, 0.7, 0.9), 48, 48, 44, 4);
        Paint::RoundedRect(cr, 22, 22, 30, 52, 4);
        Paint::Fill(cr, Rgb::FromHsv(30, 0.55, 0.55));
        Paint::RoundedRect(cr, 22, 22, 30, 52, 4);
        Paint::Stroke(cr, White, 3);
        cairo_move_to(cr, 40, 48);
        cairo_line_to(cr, 66, 48);
        Paint::Stroke(cr, White, 8);
        // The head starts at x = 62 while the shaft runs to 66, and this overlap hides the seam.
        cairo_move_to(cr, 62, 34);
        cairo_line_to(cr, 80, 48);
        cairo_line_to(cr, 62, 62);
        cairo_close_path(cr);
        Paint::Fill(cr, White);
    }));
    return out;
}

}  // namespace tools
