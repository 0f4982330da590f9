#pragma once

#include "tools/contentc/Rgb.h"

#include <cairo.h>

namespace tools {

// The shared cartoon look: soft dark outlines, top-lit gradients, glossy highlights.
class Paint {
public:
    static void Source(cairo_t* cr, const Rgb& c, double alpha = 1.0);
    static void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
    static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

    // Fills the current path with a vertical gradient (light top, base, dark bottom)
    // spanning y0..y1, then strokes it with a darker outline. The path is consumed.
    static void Shade(cairo_t* cr, const Rgb& base, double y0, double y1, double outline);
    // Same, with a radial gradient lit from the upper left of the box.
    static void ShadeRound(cairo_t* cr, const Rgb& base, double cx, double cy, double radius, double outline);
    static void Fill(cairo_t* cr, const Rgb& c, double alpha = 1.0);
    static void Stroke(cairo_t* cr, const Rgb& c, double width, double alpha = 1.0);
    // A soft white oval, the gloss of a rounded shape.
    static void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
    // A radial glow fading to transparent.
    static void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha);
    static Rgb OutlineOf(const Rgb& c) { return c.Darker(0.62); }
};

}  // namespace tools
