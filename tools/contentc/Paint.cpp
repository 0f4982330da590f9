/*
 * Builds cairo paths and paints them in one cartoon style. The shape helpers only append to the
 * context's current path, so several shapes can be gathered and then painted together. Shade,
 * ShadeRound, Fill and Stroke use up that path, which means a shape that needs two of them has to
 * be built twice. Gloss and Glow add their own shape and fill it at once, so they expect an empty
 * path when called.
 */
#include "tools/contentc/Paint.h"

#include <cmath>

namespace tools {

void Paint::Source(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Traces a unit circle under a translated and scaled matrix. The matrix is restored before
// anything is stroked, so outlines keep an even width; the path survives because cairo_restore
// does not touch it. Both radii must be non-zero, since cairo rejects a matrix that cannot be
// inverted.
void Paint::Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Paint::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: a 44 x 7 box
    // with radius 4 gets 3.5 and ends in half circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Paint::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starting at minus a quarter turn puts the first tip straight up, as y grows downwards.
        // Tips and notches then alternate every pi / points, which is 36 degrees for five points.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Paint::Shade(cairo_t* cr, const Rgb& base, double y0, double y1, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = base.Lighter(0.35), bottom = base.Darker(0.22);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The fill keeps the path because Stroke below needs it for the outline. Destroying the
    // pattern afterwards only drops this function's reference; the context holds its own.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, OutlineOf(base), outline);
}

void Paint::ShadeRound(cairo_t* cr, const Rgb& base, double cx, double cy, double radius, double outline) {
    // The small start circle sits up and left of the centre. Its far edge is about 0.63 radius
    // away, inside the 1.15 radius end circle, so the gradient covers the whole shape.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius * 1.15);
    const Rgb light = base.Lighter(0.4), dark = base.Darker(0.28);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, OutlineOf(base), outline);
}

void Paint::Fill(cairo_t* cr, const Rgb& c, double alpha) {
    Source(cr, c, alpha);
    cairo_fill(cr);
}

void Paint::Stroke(cairo_t* cr, const Rgb& c, double width, double alpha) {
    // A zero width still has to clear the path, otherwise the shape would leak into whatever is
    // painted next.
    if (width <= 0) {
        cairo_new_path(cr);
        return;
    }
    Source(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Paint::Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // The gradient reaches zero only at the longer radius. On a 26 x 9 oval the short edge still
    // has about 65% of the centre's alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    Ellipse(cr, cx, cy, rx, ry);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Paint::Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace tools
