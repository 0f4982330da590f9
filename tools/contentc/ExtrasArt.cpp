/*
 * Draws two square icons, a store bag and a beetle, and returns them in one list. Both drawings
 * scale with a single side length s, but the outlines based on kLine do not, so they look heavier
 * on a smaller icon.
 */
#include "tools/contentc/ExtrasArt.h"

#include "tools/contentc/ArtPieces.h"
#include "tools/contentc/Paint.h"

#include <cmath>

namespace tools {

using namespace art;

namespace {

// A shopping bag with a star on it: the store's page of the game.
void StoreBag(cairo_t* cr, double s) {
    const Rgb bag = Rgb::FromHsv(205, 0.7, 0.95);
    // The handle behind the bag.
    cairo_new_sub_path(cr);
    // From pi to 2 pi is the upper half circle, as y points down. Its ends lie at 0.34, just below
    // the bag's top at 0.32, so the bag painted later covers them.
    cairo_arc(cr, s * 0.5, s * 0.34, s * 0.16, M_PI, 2 * M_PI);
    Paint::Stroke(cr, Paint::OutlineOf(bag), s * 0.07);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s * 0.5, s * 0.34, s * 0.16, M_PI, 2 * M_PI);
    // Half the width of the dark stroke beneath, so a dark rim stays visible on both sides.
    Paint::Stroke(cr, bag.Lighter(0.3), s * 0.035);
    Paint::RoundedRect(cr, s * 0.16, s * 0.32, s * 0.68, s * 0.58, s * 0.08);
    Paint::Shade(cr, bag, s * 0.32, s * 0.9, kLine);
    Paint::Star(cr, s * 0.5, s * 0.62, s * 0.18, s * 0.08, 5, -M_PI / 2);
    Paint::Shade(cr, kGold, s * 0.44, s * 0.8, kLine * 0.75);
    Paint::Gloss(cr, s * 0.3, s * 0.42, s * 0.08, s * 0.05, 0.5);
}

// A beetle on a grey disc: the developer panel's button.
void Bug(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s * 0.44, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(230, 0.15, 0.55), s / 2, s / 2, s * 0.44, 4);
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 3; ++leg) {
            const double y = s * (0.42 + leg * 0.12);
            cairo_move_to(cr, s / 2, y);
            // The outer legs splay by 0.06 of the side, up for the first and down for the last,
            // while the middle one stays level. They start on the centre line, and the body drawn
            // next hides their inner ends.
            cairo_line_to(cr, s / 2 + side * s * 0.27, y + (leg - 1) * s * 0.06);
            Paint::Stroke(cr, kInk, s * 0.035);
        }
    Paint::Ellipse(cr, s / 2, s * 0.56, s * 0.16, s * 0.21);
    Paint::Shade(cr, Rgb::FromHsv(0, 0.75, 0.9), s * 0.35, s * 0.77, kLine * 0.75);
    cairo_arc(cr, s / 2, s * 0.31, s * 0.09, 0, 2 * M_PI);
    Paint::Fill(cr, kInk);
    cairo_move_to(cr, s / 2, s * 0.36);
    cairo_line_to(cr, s / 2, s * 0.76);
    Paint::Stroke(cr, kInk, s * 0.025);
}

}  // namespace

std::vector<AtlasSprite> ExtrasArt::Sprites() {
    std::vector<AtlasSprite> out;
    out.push_back(Make("icon_store_page", 256, 256, [](cairo_t* cr) { StoreBag(cr, 256); }));
    out.push_back(Make("icon_debug", 96, 96, [](cairo_t* cr) { Bug(cr, 96); }));
    return out;
}

}  // namespace tools
