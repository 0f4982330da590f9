/*
 * Draws one 128 by 128 badge, a winged round plate, and returns it as a single-item list. Wing
 * only traces a path and leaves the painting to its caller, which traces each wing once to fill
 * and once to outline it.
 */
#include "tools/contentc/FlightSlotArt.h"

#include "tools/contentc/Paint.h"

#include <cmath>

namespace tools {
namespace {

const Rgb Sky = Rgb::FromHsv(205, 0.6, 0.9);

// One wing from the body outwards; side -1 is the left one.
void Wing(cairo_t* cr, double cx, double cy, double span, int side) {
    cairo_move_to(cr, cx, cy + span * 0.12);
    // Multiplying each x offset by side mirrors the wing about cx. With cx = 64 and span 46 the
    // tips land at x = 110 and x = 18.
    cairo_curve_to(cr, cx + side * span * 0.35, cy - span * 0.5, cx + side * span * 0.8, cy - span * 0.55,
                   cx + side * span, cy - span * 0.3);
    cairo_curve_to(cr, cx + side * span * 0.78, cy - span * 0.05, cx + side * span * 0.7, cy + span * 0.08,
                   cx + side * span * 0.45, cy + span * 0.1);
    cairo_curve_to(cr, cx + side * span * 0.5, cy + span * 0.25, cx + side * span * 0.25, cy + span * 0.32, cx,
                   cy + span * 0.3);
    cairo_close_path(cr);
}

}  // namespace

std::vector<AtlasSprite> FlightSlotArt::Sprites() {
    std::vector<AtlasSprite> out;
    const int size = 128;
    Bitmap image(size, size);
    {
        // The context must end with this block, before the image is moved into the sprite below.
        Context context(image);
        cairo_t* cr = context;
        const double c = size / 2.0;
        cairo_arc(cr, c, c, 58, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Sky, c, c, 58, 4);
        // A soft trail under the wings: the slot is a place in the sky.
        cairo_arc(cr, c, c + 6, 40, 0.15 * M_PI, 0.85 * M_PI);
        Paint::Stroke(cr, Rgb{1, 1, 1}, 5, 0.45);
        for (int side = -1; side <= 1; side += 2) {
            Wing(cr, c, c, 46, side);
            Paint::Fill(cr, Rgb{1, 1, 1});
            Wing(cr, c, c, 46, side);
            Paint::Stroke(cr, Paint::OutlineOf(Sky), 3);
        }
        // Painted after the wings to cover the edge they share on the centre line: the disc spans
        // y = 57 to 79, the edge about 69.5 to 77.8.
        cairo_arc(cr, c, c + 4, 11, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb::FromHsv(45, 0.8, 1.0));
        cairo_arc(cr, c, c + 4, 11, 0, 2 * M_PI);
        Paint::Stroke(cr, Paint::OutlineOf(Rgb::FromHsv(45, 0.8, 1.0)), 3);
    }
    out.push_back(AtlasSprite{"icon_flight_slot", std::move(image), 0.5, 0.5, {0, 0, 0, 0}, 100});
    return out;
}

}  // namespace tools
