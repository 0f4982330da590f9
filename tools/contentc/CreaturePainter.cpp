/*
 * Turns a creature look into a model: bones, parts that can paint themselves with cairo, motion
 * settings and a top-down view. Build picks the dragon or monster builder, and neither paints: the
 * parts hold functions that run later on a context given to them. Those functions therefore
 * capture the look and its measurements by value. Heights are negative, since y grows downwards
 * from the feet at the origin. Parts are listed from back to front, and that order decides what
 * hides what.
 */
#include "tools/contentc/CreaturePainter.h"

#include "tools/contentc/Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tools {
namespace {

constexpr double kLine = 4.5;  // outline width in creature units

// The path is laid under a scale of 0.22 but filled after the restore, so the ellipse is flat
// while the gradient stays a circle of radius rx. For rx 64 the shadow is 128 wide, about 28 high,
// and fades out towards its left and right tips.
void Shadow(cairo_t* cr, double rx) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.2, 0);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Scatters stars by arithmetic on the index, so a creature looks the same in each build. The
// remainder runs from 0 to 10, which keeps distances between 0.55 and 1 times the radius: star 0
// sits at 0.55, star 1 at 0.73, star 2 at 0.91.
void Sparkles(cairo_t* cr, double cx, double cy, double radius, int count, const Rgb& c) {
    for (int i = 0; i < count; ++i) {
        const double a = i * 2.399963 + 0.5;  // golden angle spreads them evenly
        const double r = radius * (0.55 + 0.45 * ((i * 37) % 11) / 10.0);
        const double s = 4 + (i % 3) * 2.5;
        Paint::Star(cr, cx + r * std::cos(a), cy + r * std::sin(a), s, s * 0.35, 4);
        Paint::Fill(cr, c.Lighter(0.6), 0.95);
    }
}

// Both builders add this part for a glow above 0. With 40 levels the rays start at level 27, the
// first whose glow passes 0.5. The wedges gather in one path so that a single gradient fades them
// together. Sparkles go from 7 at a glow of 0.35 to 11 at 1.
void Aura(cairo_t* cr, const CreatureLook& k, double cy, double radius) {
    Paint::Glow(cr, 0, cy, radius, k.glowColor, 0.25 + 0.45 * k.glow);
    if (k.glow > 0.5) {
        // Soft rays behind the grandest creatures.
        const int rays = 12;
        for (int i = 0; i < rays; ++i) {
            const double a = i * 2 * M_PI / rays;
            cairo_move_to(cr, 0, cy);
            cairo_line_to(cr, radius * std::cos(a - 0.09), cy + radius * std::sin(a - 0.09));
            cairo_line_to(cr, radius * std::cos(a + 0.09), cy + radius * std::sin(a + 0.09));
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(0, cy, radius * 0.2, 0, cy, radius);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.35 * k.glow);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    if (k.glow > 0) Sparkles(cr, 0, cy, radius * 0.85, 5 + static_cast<int>(k.glow * 6), k.glowColor);
}

// A gold crown sitting on the point (0, y), `size` wide.
void Crown(cairo_t* cr, int kind, double y, double size, const Rgb& gemColour) {
    const Rgb gold = Rgb::FromHsv(46, 0.8, 1.0);
    const double w = size, h = size * (kind == 1 ? 0.45 : kind == 2 ? 0.7 : 0.9);
    // Must be odd, so that the middle index of the zigzag is a peak and the tallest one stands in
    // the centre. With 5 points the peaks are 1, 3, 5, 7 and 9: index 5 reaches the full height h,
    // and index 1, with mid 0.8, reaches 0.8 h.
    const int points = kind == 1 ? 3 : 5;
    cairo_move_to(cr, -w / 2, y);
    for (int i = 0; i <= points * 2; ++i) {
        const double x = -w / 2 + w * i / (points * 2.0);
        const bool peak = i % 2 == 1;
        const double mid = std::abs(i - points) / double(points);
        const double py = y - (peak ? h * (1.0 - 0.25 * mid) : h * 0.45);
        cairo_line_to(cr, x, py);
    }
    cairo_line_to(cr, w / 2, y);
    cairo_close_path(cr);
    Paint::Shade(cr, gold, y - h, y, kLine * 0.8);
    Paint::RoundedRect(cr, -w / 2 - 2, y - h * 0.22, w + 4, h * 0.28, 4);
    Paint::Shade(cr, gold.Darker(0.1), y - h * 0.22, y + h * 0.06, kLine * 0.7);
    // Puts a ball on each peak, so x and py must repeat the zigzag's formulas; change both
    // together.
    for (int i = 1; i <= points * 2; i += 2) {
        const double x = -w / 2 + w * i / (points * 2.0);
        const double mid = std::abs(i - points) / double(points);
        const double py = y - h * (1.0 - 0.25 * mid);
        cairo_arc(cr, x, py, size * 0.055, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 0.85});
    }
    const int gems = kind == 3 ? 3 : 1;
    for (int i = 0; i < gems; ++i) {
        const double x = (i - (gems - 1) / 2.0) * w * 0.3;
        Paint::Ellipse(cr, x, y - h * 0.08, size * 0.07, size * 0.085);
        Paint::ShadeRound(cr, i == 1 || gems == 1 ? gemColour : Rgb::FromHsv(200, 0.8, 0.95), x, y - h * 0.08, size * 0.08, 2);
    }
    Paint::Gloss(cr, -w * 0.2, y - h * 0.55, w * 0.12, h * 0.2, 0.6);
}

// Paints an open eye in layers, from the white up to the pupil and its highlights, so the call
// order matters. lookX shifts the iris by a fraction of the radius, to the right when positive:
// 0.15 on a radius of 20 is 3 units. A closed eye is one sagging line of the same width.
void Eye(cairo_t* cr, double x, double y, double r, const Rgb& iris, bool open, double lookX = 0.15) {
    if (!open) {
        cairo_move_to(cr, x - r, y);
        cairo_curve_to(cr, x - r * 0.5, y + r * 0.7, x + r * 0.5, y + r * 0.7, x + r, y);
        Paint::Stroke(cr, Rgb{0.15, 0.08, 0.12}, std::max(2.5, r * 0.28));
        return;
    }
    Paint::Ellipse(cr, x, y, r, r * 1.12);
    Paint::Fill(cr, Rgb{1, 1, 1});
    Paint::Ellipse(cr, x, y, r, r * 1.12);
    Paint::Stroke(cr, Rgb{0.15, 0.08, 0.12}, std::max(2.0, r * 0.22));
    const double ix = x + r * lookX, iy = y + r * 0.1;
    cairo_arc(cr, ix, iy, r * 0.68, 0, 2 * M_PI);
    Paint::ShadeRound(cr, iris, ix, iy, r * 0.68, 0);
    cairo_arc(cr, ix, iy, r * 0.38, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb{0.07, 0.04, 0.1});
    cairo_arc(cr, ix - r * 0.25, iy - r * 0.3, r * 0.2, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb{1, 1, 1});
    cairo_arc(cr, ix + r * 0.22, iy + r * 0.22, r * 0.09, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb{1, 1, 1}, 0.85);
}

// A horn from its base (x, y) leaning outwards by `lean` radians.
void Horn(cairo_t* cr, double x, double y, double length, double width, double lean, int style, const Rgb& c) {
    // The horn is laid out upright in a frame moved to its base and turned by lean, clockwise when
    // positive because y grows downwards. The restore at the end keeps this frame from the caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    // The three styles share this start and end at (width / 2, 0), so one close_path serves them.
    // Styles 1 and 2 bend towards positive x; style 0 is symmetric.
    cairo_move_to(cr, -width / 2, 0);
    if (style == 2) {
        // Swept back and curling outwards: the mark of the oldest dragons.
        cairo_curve_to(cr, -width * 0.6, -length * 0.6, length * 0.2, -length * 1.1, length * 0.55, -length * 0.95);
        cairo_curve_to(cr, length * 0.1, -length * 0.75, width * 0.2, -length * 0.4, width / 2, 0);
    } else if (style == 1) {
        cairo_curve_to(cr, -width * 0.5, -length * 0.5, width * 0.1, -length * 0.9, length * 0.25, -length);
        cairo_curve_to(cr, width * 0.3, -length * 0.6, width * 0.5, -length * 0.3, width / 2, 0);
    } else {
        cairo_curve_to(cr, -width * 0.4, -length * 0.5, -width * 0.1, -length * 0.85, 0, -length);
        cairo_curve_to(cr, width * 0.1, -length * 0.85, width * 0.4, -length * 0.5, width / 2, 0);
    }
    cairo_close_path(cr);
    Paint::Shade(cr, c, -length, 0, kLine * 0.8);
    // Rings on the horn.
    for (int i = 1; i <= 2; ++i) {
        const double ry = -length * 0.22 * i;
        cairo_move_to(cr, -width * (0.45 - 0.1 * i), ry);
        cairo_line_to(cr, width * (0.45 - 0.1 * i), ry);
        Paint::Stroke(cr, Paint::OutlineOf(c), 2, 0.5);
    }
    cairo_restore(cr);
}

// Sets triangles along the line between two points, pointing to the left of its direction: up for
// a left-to-right run, down if the ends are swapped. Spikes shrink towards the ends; of three, the
// outer ones have about 0.77 of the size. A zero length returns early because len is a divisor
// below.
void SpikeRow(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double size, const Rgb& c) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (count <= 0 || len <= 0) return;
    const double nx = dy / len, ny = -dx / len;  // left normal: "up" for a left-to-right run
    for (int i = 0; i < count; ++i) {
        const double u = (i + 0.5) / count;
        const double s = size * (1.0 - 0.35 * std::abs(u - 0.5) * 2);
        const double bx = x0 + dx * u, by = y0 + dy * u;
        const double hw = s * 0.45 / len;
        cairo_move_to(cr, bx - dx * hw, by - dy * hw);
        cairo_line_to(cr, bx + nx * s, by + ny * s);
        cairo_line_to(cr, bx + dx * hw, by + dy * hw);
        cairo_close_path(cr);
    }
    Paint::Shade(cr, c, std::min(y0, y1) - size, std::max(y0, y1), kLine * 0.7);
}

// ---------------------------------------------------------------- dragons

struct DragonFrame {
    // The right shoulder's offset; the left one negates shoulderX. Drawing functions and bones
    // read the same frame, which keeps them aligned.
    double bodyY, bodyRx, bodyRy;
    double headY, headRx, headRy;
    double shoulderX, shoulderY;
};

// Babies get a squatter torso and a larger head. Head and torso overlap so that no gap shows at
// the neck: the adult head ends at -152 + 44 = -108, while the torso starts at -64 - 60 = -124.
DragonFrame FrameOf(const CreatureLook& k) {
    if (k.chubby > 0) return {-54, 56, 52, -140, 60, 53, 34, -92};
    return {-64, 48, 60, -152, 50, 44, 28, -108};
}

// Paints back to front: the torso hides the tops of the feet, and the arms lie over the belly
// plate.
void DragonBody(cairo_t* cr, const CreatureLook& k, const DragonFrame& f) {
    // Feet.
    for (int side = -1; side <= 1; side += 2) {
        const double fx = side * f.bodyRx * 0.55;
        Paint::Ellipse(cr, fx, -9, 19, 12);
        Paint::Shade(cr, k.body.Darker(0.08), -21, 3, kLine);
        for (int toe = -1; toe <= 1; ++toe) {
            cairo_arc(cr, fx + toe * 8, -2, 3.2, 0, 2 * M_PI);
            Paint::Fill(cr, Rgb{1, 0.97, 0.9});
        }
    }
    // Torso, a pear wider at the bottom.
    const double cy = f.bodyY;
    cairo_move_to(cr, 0, cy - f.bodyRy);
    cairo_curve_to(cr, f.bodyRx * 0.8, cy - f.bodyRy, f.bodyRx * 1.1, cy + f.bodyRy * 0.3, f.bodyRx * 0.85, cy + f.bodyRy * 0.85);
    cairo_curve_to(cr, f.bodyRx * 0.5, cy + f.bodyRy * 1.1, -f.bodyRx * 0.5, cy + f.bodyRy * 1.1, -f.bodyRx * 0.85, cy + f.bodyRy * 0.85);
    cairo_curve_to(cr, -f.bodyRx * 1.1, cy + f.bodyRy * 0.3, -f.bodyRx * 0.8, cy - f.bodyRy, 0, cy - f.bodyRy);
    cairo_close_path(cr);
    Paint::ShadeRound(cr, k.body, 0, cy, f.bodyRy * 1.1, kLine);
    // Belly plate with its pattern.
    const double by = cy + f.bodyRy * 0.15, brx = f.bodyRx * 0.62, bry = f.bodyRy * 0.72;
    Paint::Ellipse(cr, 0, by, brx, bry);
    Paint::Shade(cr, k.belly, by - bry, by + bry, kLine * 0.6);
    // The clip keeps the pattern inside the plate, since its rows and spots are placed without
    // regard to the edge. The matching restore must come before the gloss and arms, or they would
    // be cut to the belly too.
    cairo_save(cr);
    Paint::Ellipse(cr, 0, by, brx, bry);
    cairo_clip(cr);
    if (k.pattern == 0) {
        for (int i = -3; i <= 3; ++i) {
            const double y = by + i * bry * 0.28;
            cairo_move_to(cr, -brx, y + 6);
            cairo_curve_to(cr, -brx * 0.3, y - 2, brx * 0.3, y - 2, brx, y + 6);
            Paint::Stroke(cr, k.belly.Darker(0.25), 2.6, 0.8);
        }
    } else if (k.pattern == 1) {
        for (int row = 0; row < 4; ++row)
            for (int col = -2; col <= 2; ++col) {
                const double x = col * brx * 0.45 + (row % 2) * brx * 0.22, y = by - bry * 0.6 + row * bry * 0.4;
                cairo_arc(cr, x, y, brx * 0.2, 0, M_PI);
                Paint::Stroke(cr, k.belly.Darker(0.22), 2.2, 0.75);
            }
    } else {
        const double stars = k.chubby > 0 ? 1 : 0;
        for (int i = 0; i < 5; ++i) {
            // The remainders give a fixed scatter: for i from 0 to 4 the x steps are -3, 1, -2, 2,
            // -1 and the y steps run from -2 to 2.
            const double x = ((i * 53) % 7 - 3) * brx * 0.22, y = by + ((i * 31) % 5 - 2) * bry * 0.3;
            if (stars > 0) Paint::Star(cr, x, y, 7, 3, 5);
            else Paint::Ellipse(cr, x, y, 6, 5);
            Paint::Fill(cr, k.accent.Lighter(0.3), 0.8);
        }
    }
    cairo_restore(cr);
    Paint::Gloss(cr, -f.bodyRx * 0.45, cy - f.bodyRy * 0.45, f.bodyRx * 0.25, f.bodyRy * 0.2, 0.45);
    // Little arms resting on the belly.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * f.bodyRx * 0.62, cy - f.bodyRy * 0.05);
        cairo_rotate(cr, side * 0.5);
        Paint::Ellipse(cr, 0, 0, 11, 20);
        Paint::Shade(cr, k.body.Lighter(0.05), -20, 20, kLine * 0.8);
        cairo_restore(cr);
    }
}

// The shell has a fixed size whatever the frame. BuildDragon adds it after the body and before the
// head, so it hides the lower torso and the head stays in front.
void EggShell(cairo_t* cr, const CreatureLook& k) {
    const Rgb shell = Rgb::FromHsv(45, 0.12, 1.0);
    cairo_move_to(cr, -58, -46);
    const int teeth = 7;
    for (int i = 0; i <= teeth * 2; ++i) {
        // Fifteen points about 8.3 units apart alternate between -46 and -64. An even number of
        // steps ends the row at the height where it began, and there the bowl curve takes over.
        const double x = -58 + 116.0 * i / (teeth * 2);
        cairo_line_to(cr, x, (i % 2 == 0) ? -46 : -64);
    }
    cairo_curve_to(cr, 64, -10, 40, 4, 0, 4);
    cairo_curve_to(cr, -40, 4, -64, -10, -58, -46);
    cairo_close_path(cr);
    Paint::Shade(cr, shell, -64, 4, kLine);
    for (int i = 0; i < 4; ++i) {
        Paint::Ellipse(cr, -34 + i * 22, -22 + (i % 2) * 10, 7, 5);
        Paint::Fill(cr, k.accent, 0.7);
    }
    Paint::Gloss(cr, -30, -36, 14, 8, 0.6);
}

// The frills come first so that the skull covers their inner ends. Eyes are left out, being a part
// of their own with an open and a closed picture. With 40 levels, fangs appear from level 13 and
// frills from level 19; babies get the frills but no fangs.
void DragonHead(cairo_t* cr, const CreatureLook& k, const DragonFrame& f) {
    const double cy = f.headY;
    // Cheek frills for the older half of the ladder.
    if (k.progress > 0.45) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * f.headRx * 0.7, cy - 10);
            cairo_line_to(cr, side * (f.headRx + 22), cy - 18);
            cairo_line_to(cr, side * (f.headRx + 4), cy + 2);
            cairo_line_to(cr, side * (f.headRx + 18), cy + 14);
            cairo_line_to(cr, side * f.headRx * 0.7, cy + 16);
            cairo_close_path(cr);
            Paint::Shade(cr, k.wing, cy - 18, cy + 16, kLine * 0.8);
        }
    }
    Paint::Ellipse(cr, 0, cy, f.headRx, f.headRy);
    Paint::ShadeRound(cr, k.body, 0, cy, f.headRx, kLine);
    // Snout.
    const double sy = cy + f.headRy * (k.chubby > 0 ? 0.42 : 0.5);
    const double srx = f.headRx * (k.chubby > 0 ? 0.5 : 0.62), sry = f.headRy * (k.chubby > 0 ? 0.34 : 0.42);
    Paint::Ellipse(cr, 0, sy, srx, sry);
    Paint::Shade(cr, k.belly, sy - sry, sy + sry, kLine * 0.8);
    for (int side = -1; side <= 1; side += 2) {
        Paint::Ellipse(cr, side * srx * 0.35, sy - sry * 0.3, 3.5, 2.6);
        Paint::Fill(cr, Paint::OutlineOf(k.body));
    }
    cairo_move_to(cr, -srx * 0.45, sy + sry * 0.25);
    cairo_curve_to(cr, -srx * 0.2, sy + sry * 0.6, srx * 0.2, sy + sry * 0.6, srx * 0.45, sy + sry * 0.25);
    Paint::Stroke(cr, Paint::OutlineOf(k.body), 3);
    if (k.progress > 0.3 && k.chubby == 0) {
        for (int side = -1; side <= 1; side += 2) {
            const double fx = side * srx * 0.3;
            cairo_move_to(cr, fx - 3, sy + sry * 0.42);
            cairo_line_to(cr, fx, sy + sry * 0.72);
            cairo_line_to(cr, fx + 3, sy + sry * 0.42);
            cairo_close_path(cr);
            Paint::Fill(cr, Rgb{1, 1, 1});
        }
    }
    // Blush.
    for (int side = -1; side <= 1; side += 2) {
        Paint::Ellipse(cr, side * f.headRx * 0.66, cy + f.headRy * 0.2, 9, 5.5);
        Paint::Fill(cr, Rgb::FromHsv(350, 0.5, 1.0), k.chubby > 0 ? 0.6 : 0.4);
    }
    if (k.gem) {
        const double gy = cy - f.headRy * 0.62;
        cairo_move_to(cr, 0, gy - 8);
        cairo_line_to(cr, 7, gy);
        cairo_line_to(cr, 0, gy + 8);
        cairo_line_to(cr, -7, gy);
        cairo_close_path(cr);
        Paint::ShadeRound(cr, k.accent, 0, gy, 8, 2);
    }
    if (k.chubby > 0) {
        // A baby's curl of hair on the crown of the head.
        const double hy = cy - f.headRy * 0.92;
        cairo_move_to(cr, -4, hy + 6);
        cairo_curve_to(cr, -14, hy - 14, 12, hy - 22, 10, hy - 6);
        cairo_curve_to(cr, 8, hy + 2, -2, hy - 2, 2, hy - 8);
        // The same curve is stroked twice, 7 wide and then 3.5 in a lighter tone, which leaves a
        // dark rim of 1.75 on both sides. The two paths must stay equal.
        Paint::Stroke(cr, Paint::OutlineOf(k.body), 7);
        cairo_move_to(cr, -4, hy + 6);
        cairo_curve_to(cr, -14, hy - 14, 12, hy - 22, 10, hy - 6);
        cairo_curve_to(cr, 8, hy + 2, -2, hy - 2, 2, hy - 8);
        Paint::Stroke(cr, k.body.Lighter(0.2), 3.5);
    }
    Paint::Gloss(cr, -f.headRx * 0.4, cy - f.headRy * 0.5, f.headRx * 0.28, f.headRy * 0.18, 0.5);
}

// Called with open true and false for two pictures in one slot. Position and radius don't depend
// on open, so the eyes stay in place during a blink. Lashes and brows belong to the open picture
// alone.
void DragonEyes(cairo_t* cr, const CreatureLook& k, const DragonFrame& f, bool open) {
    const double r = k.chubby > 0 ? 15 : 12.5;
    const double ey = f.headY - f.headRy * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side * f.headRx * 0.4;
        Eye(cr, ex, ey, r, k.eye, open);
        if (k.chubby > 0 && open) {
            for (int lash = 0; lash < 2; ++lash) {
                const double a = -M_PI / 2 + side * (0.55 + 0.35 * lash);
                cairo_move_to(cr, ex + r * std::cos(a), ey + r * 1.1 * std::sin(a));
                cairo_line_to(cr, ex + r * 1.35 * std::cos(a), ey + r * 1.4 * std::sin(a));
                Paint::Stroke(cr, Rgb{0.15, 0.08, 0.12}, 2.5);
            }
        }
    }
    if (open && k.progress > 0.6 && k.chubby == 0) {
        // Determined brows on the mighty ones.
        for (int side = -1; side <= 1; side += 2) {
            // The inner end is lower than the outer one, 1.15 against 1.45 radii above the eye,
            // which makes the frown. With 40 levels it starts at level 25.
            cairo_move_to(cr, side * f.headRx * 0.62, ey - r * 1.45);
            cairo_line_to(cr, side * f.headRx * 0.18, ey - r * 1.15);
            Paint::Stroke(cr, Paint::OutlineOf(k.body), 4);
        }
    }
}

// BuildDragon adds this part for a hornCount above 0, so the main pair needs no test here. The
// extra pair is drawn first and lies behind it. The head is painted later and covers the horn
// bases.
void DragonHorns(cairo_t* cr, const CreatureLook& k, const DragonFrame& f) {
    const double top = f.headY - f.headRy * 0.78;
    if (k.hornCount >= 4) {
        for (int side = -1; side <= 1; side += 2)
            Horn(cr, side * f.headRx * 0.72, top + 14, k.hornLength * 0.6, 11, side * 0.9, 0, k.horn.Darker(0.08));
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The right horn is the left one mirrored about x = 0. Negating x and lean would not be
        // enough: styles 1 and 2 bend towards positive x, so both horns would curve the same way.
        if (side > 0) cairo_scale(cr, -1, 1);
        Horn(cr, -f.headRx * 0.5, top + 2, k.hornLength, k.chubby > 0 ? 16 : 15, -0.35, k.hornStyle == 2 ? 2 : k.hornStyle, k.horn);
        cairo_restore(cr);
    }
}

void DragonCrest(cairo_t* cr, const CreatureLook& k, const DragonFrame& f) {
    const double top = f.headY - f.headRy;
    // The bases lie 8 units below the top of the head, so the row is rooted in it. The spikes grow
    // from 10 to 20 with progress.
    SpikeRow(cr, -f.headRx * 0.28, top + 8, f.headRx * 0.28, top + 8, std::min(3, k.spikeCount), 10 + 10 * k.progress, k.accent);
}

// A size of 0.3 gives a span of 92.5 and a lift of 68; a size of 1 gives 145 and 110. The rim
// points are computed first and shared by membrane and finger lines, so the lines end at the
// scallop corners.
void DragonWing(cairo_t* cr, const CreatureLook& k, double size) {
    // Drawn for the left side with the shoulder at the origin; the right wing mirrors it.
    const double span = 70 + 75 * size, lift = 50 + 60 * size;
    const double tipX = -span, tipY = -lift;
    const double baseX = 4, baseY = 34;
    const int fingers = k.wingStyle == 0 ? 2 : k.wingStyle + 2;
    std::vector<std::pair<double, double>> points;
    // Points run from the wing tip at index 0 to the base at index fingers. The sine is 0 at both
    // ends, which pins them, and pushes the points between outwards and down. Styles 0, 1 and 2
    // have 2, 3 and 4 intervals.
    for (int i = 0; i <= fingers; ++i) {
        const double u = i / double(fingers);
        const double bulge = std::sin(M_PI * u);
        points.push_back({tipX + (baseX - tipX) * u - span * 0.22 * bulge, tipY + (baseY - tipY) * u + lift * 0.55 * bulge});
    }
    // Lays the path without painting: along the arm to the tip, then back to the base in scallops.
    // The arm strokes below repeat its first curve, so that curve has to be changed in three
    // places.
    auto membrane = [&]() {
        cairo_move_to(cr, 6, 8);
        cairo_curve_to(cr, -span * 0.3, -lift * 0.75, -span * 0.7, -lift * 1.1, tipX, tipY);
        for (int i = 1; i <= fingers; ++i) {
            const auto [ax, ay] = points[i - 1];
            const auto [bx, by] = points[i];
            // Each scallop dips towards the shoulder between two finger tips.
            const double mx = (ax + bx) / 2 * 0.8, my = (ay + by) / 2 * 0.8;
            cairo_curve_to(cr, mx, my, mx, my, bx, by);
        }
        cairo_close_path(cr);
    };
    membrane();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, tipX, tipY);
    const Rgb inner = k.wing.Lighter(0.3), outer = k.wingStyle == 2 ? k.wing.Mix(k.accent, 0.35) : k.wing.Darker(0.08);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    // Keeps the path, so that the following stroke outlines the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Paint::Stroke(cr, Paint::OutlineOf(k.wing), kLine);
    // Skips both ends, since the arm already reaches the tip and the last point is the base. Style
    // 0 has one finger line, style 2 has three.
    for (int i = 1; i < fingers; ++i) {
        const auto [fx, fy] = points[i];
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, fx * 0.35, fy * 0.35 - 10, fx * 0.75, fy * 0.8 - 4, fx, fy);
        Paint::Stroke(cr, Paint::OutlineOf(k.wing), 3, 0.65);
    }
    // The leading edge is the wing's arm, ending in a small claw.
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, -span * 0.3, -lift * 0.75, -span * 0.7, -lift * 1.1, tipX, tipY);
    Paint::Stroke(cr, Paint::OutlineOf(k.body), 9);
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, -span * 0.3, -lift * 0.75, -span * 0.7, -lift * 1.1, tipX, tipY);
    Paint::Stroke(cr, k.body, 4.5);
    cairo_move_to(cr, tipX - 2, tipY + 3);
    cairo_line_to(cr, tipX - 9, tipY - 7);
    cairo_line_to(cr, tipX + 4, tipY - 2);
    cairo_close_path(cr);
    Paint::Fill(cr, Rgb{1, 0.97, 0.9});
}

// The tip rises to 0.42 of the length, so 90 ends at (90, -37.8). The heart is placed on that same
// point; move both together.
void DragonTail(cairo_t* cr, const CreatureLook& k, double length) {
    // From the hip at the origin, curling up to the right.
    const double L = length;
    cairo_move_to(cr, -8, -14);
    cairo_curve_to(cr, L * 0.4, -6, L * 0.8, 4, L, -L * 0.42);
    cairo_curve_to(cr, L * 0.78, -6, L * 0.35, 16, -6, 12);
    cairo_close_path(cr);
    Paint::Shade(cr, k.body, -L * 0.42, 16, kLine);
    // A heart-shaped tip.
    const double tx = L, ty = -L * 0.42;
    cairo_move_to(cr, tx, ty + 6);
    cairo_curve_to(cr, tx - 18, ty - 4, tx - 4, ty - 24, tx + 4, ty - 12);
    cairo_curve_to(cr, tx + 16, ty - 22, tx + 22, ty - 2, tx, ty + 6);
    cairo_close_path(cr);
    Paint::Shade(cr, k.accent, ty - 24, ty + 6, kLine * 0.8);
    // A spikeCount of 1 shows on the crest alone. From 2 on, the tail carries one fewer than the
    // count, up to four, and its left-to-right run makes them point up.
    if (k.spikeCount > 1)
        SpikeRow(cr, L * 0.2, -8, L * 0.8, -L * 0.22, std::min(4, k.spikeCount - 1), 9 + 6 * k.progress, k.accent);
}

// ---------------------------------------------------------------- monsters

struct BlobFrame {
    double cy, rx, ry;
};

BlobFrame BlobOf(const CreatureLook& k) {
    // Taller blobs are centred higher, so cy + ry comes out at -6 or -4 in each case and the body
    // rests on its feet. Shape 0 takes the default.
    switch (k.bodyShape) {
        case 1: return {-92, 62, 86};
        case 2: return {-70, 88, 64};
        case 3: return {-80, 72, 76};
        default: return {-80, 76, 76};
    }
}

// Lays the outline without painting it, because MonsterBody needs it twice: to colour the skin and
// to clip the pattern.
void BlobPath(cairo_t* cr, const CreatureLook& k, const BlobFrame& b) {
    if (k.bodyShape == 3) {
        // A gumdrop: flat bottom, rounded top.
        cairo_move_to(cr, -b.rx, b.cy + b.ry * 0.75);
        cairo_curve_to(cr, -b.rx * 1.1, b.cy - b.ry * 0.6, -b.rx * 0.55, b.cy - b.ry, 0, b.cy - b.ry);
        cairo_curve_to(cr, b.rx * 0.55, b.cy - b.ry, b.rx * 1.1, b.cy - b.ry * 0.6, b.rx, b.cy + b.ry * 0.75);
        cairo_curve_to(cr, b.rx * 0.6, b.cy + b.ry * 1.02, -b.rx * 0.6, b.cy + b.ry * 1.02, -b.rx, b.cy + b.ry * 0.75);
        cairo_close_path(cr);
    } else {
        Paint::Ellipse(cr, 0, b.cy, b.rx, b.ry);
    }
}

// Mouth and teeth are painted into the body picture, while the eyes are a separate part on the
// head bone.
void MonsterBody(cairo_t* cr, const CreatureLook& k) {
    const BlobFrame b = BlobOf(k);
    for (int side = -1; side <= 1; side += 2) {
        Paint::Ellipse(cr, side * b.rx * 0.45, -10, 22, 14);
        Paint::Shade(cr, k.body.Darker(0.12), -24, 4, kLine);
        for (int toe = -1; toe <= 1; ++toe) {
            cairo_move_to(cr, side * b.rx * 0.45 + toe * 9 - 3, -2);
            cairo_line_to(cr, side * b.rx * 0.45 + toe * 9, 4);
            cairo_line_to(cr, side * b.rx * 0.45 + toe * 9 + 3, -2);
            Paint::Fill(cr, Rgb{1, 0.97, 0.9});
        }
    }
    BlobPath(cr, k, b);
    Paint::ShadeRound(cr, k.body, 0, b.cy, std::max(b.rx, b.ry), kLine);
    cairo_save(cr);
    BlobPath(cr, k, b);
    cairo_clip(cr);
    if (k.pattern == 0) {
        for (int i = 0; i < 7; ++i) {
            // A fixed scatter of seven spots, with x steps from -4 to 4 and y steps from -3 to 3.
            // The clip trims those that cross the edge of the body.
            const double x = ((i * 47) % 9 - 4) * b.rx * 0.22, y = b.cy + ((i * 29) % 7 - 3) * b.ry * 0.26;
            Paint::Ellipse(cr, x, y, 8 + (i % 3) * 4, 7 + (i % 2) * 4);
            Paint::Fill(cr, k.body.Darker(0.18), 0.5);
        }
    } else if (k.pattern == 1) {
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, -b.rx * 1.2, b.cy + i * b.ry * 0.32 - 12);
            cairo_curve_to(cr, -b.rx * 0.4, b.cy + i * b.ry * 0.32 + 6, b.rx * 0.4, b.cy + i * b.ry * 0.32 - 18, b.rx * 1.2, b.cy + i * b.ry * 0.32);
            Paint::Stroke(cr, k.accent, 9, 0.35);
        }
    } else {
        Paint::Ellipse(cr, 0, b.cy + b.ry * 0.55, b.rx * 0.65, b.ry * 0.5);
        Paint::Fill(cr, k.belly, 0.85);
    }
    cairo_restore(cr);
    // The grin: wide, dark, with teeth top and bottom.
    const double my = b.cy + b.ry * 0.34, mw = b.rx * 0.6, mh = b.ry * 0.3;
    cairo_move_to(cr, -mw, my - mh * 0.2);
    cairo_curve_to(cr, -mw * 0.5, my - mh * 0.05, mw * 0.5, my - mh * 0.05, mw, my - mh * 0.2);
    cairo_curve_to(cr, mw * 0.8, my + mh * 1.1, -mw * 0.8, my + mh * 1.1, -mw, my - mh * 0.2);
    cairo_close_path(cr);
    // The mouth path is kept through the next calls to serve as fill, clip region and outline in
    // turn. With the clip already set, the outer half of the outline is cut away, and tongue and
    // teeth can't leave the mouth.
    Paint::Source(cr, Rgb{0.35, 0.05, 0.15});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    Paint::Stroke(cr, Paint::OutlineOf(k.body), kLine);
    Paint::Ellipse(cr, 0, my + mh * 0.85, mw * 0.45, mh * 0.4);
    Paint::Fill(cr, Rgb::FromHsv(350, 0.55, 0.95));
    // An odd tooth goes to the top row: 5 teeth make 3 above and 2 below.
    const int top = (k.teeth + 1) / 2, bottom = k.teeth / 2;
    for (int i = 0; i < top; ++i) {
        const double x = -mw * 0.75 + mw * 1.5 * (i + 0.5) / top;
        cairo_move_to(cr, x - 6, my - mh * 0.2);
        cairo_line_to(cr, x, my + mh * 0.28);
        cairo_line_to(cr, x + 6, my - mh * 0.2);
        cairo_close_path(cr);
    }
    for (int i = 0; i < bottom; ++i) {
        const double x = -mw * 0.55 + mw * 1.1 * (i + 0.5) / std::max(1, bottom);
        cairo_move_to(cr, x - 5, my + mh * 0.85);
        cairo_line_to(cr, x, my + mh * 0.45);
        cairo_line_to(cr, x + 5, my + mh * 0.85);
        cairo_close_path(cr);
    }
    Paint::Fill(cr, Rgb{1, 1, 0.96});
    cairo_restore(cr);
    Paint::Gloss(cr, -b.rx * 0.45, b.cy - b.ry * 0.55, b.rx * 0.28, b.ry * 0.18, 0.5);
}

// Returns the eye centres, lower row first, and writes the shared radius to the reference
// argument. eyeCount must be at least 1. A lone eye gets 27; otherwise the radius starts between
// 22 and 10, falling with the count, and body width and row spacing may reduce it further.
std::vector<std::pair<double, double>> MonsterEyeSpots(const CreatureLook& k, double& radius) {
    const BlobFrame b = BlobOf(k);
    std::vector<std::pair<double, double>> spots;
    const int n = k.eyeCount;
    radius = std::clamp(38.0 / std::sqrt(n + 0.5), 10.0, 22.0) * std::min(1.0, b.rx / 72.0 + 0.1);
    if (n == 1) {
        spots.push_back({0, b.cy - b.ry * 0.3});
        radius = 27;
        return spots;
    }
    // Rows on the upper face: a big row, then a smaller one above it.
    // Up to three eyes sit in one row; more spread over a big row and a smaller one above.
    const int lower = n <= 3 ? n : (n + 1) / 2 + (n >= 5 ? 1 : 0);
    // Lower and upper rows hold 2 and 2 of four eyes, 4 and 1 of five, 6 and 3 of nine.
    const int upper = n - lower;
    const double rowSpan = b.rx * (lower == 2 ? 0.75 : 1.35);
    // Caps the radius at half the distance between neighbours. Nine eyes on an rx of 76 put six in
    // a row 102.6 long, about 20.5 apart, so the radius drops to about 10.3.
    if (lower > 1) radius = std::min(radius, rowSpan / (lower - 1) * 0.5);
    if (upper > 1) radius = std::min(radius, b.rx * 0.95 / (upper - 1) * 0.55);
    for (int i = 0; i < lower; ++i) {
        const double u = lower == 1 ? 0 : (i / double(lower - 1) - 0.5);
        spots.push_back({u * rowSpan, b.cy - b.ry * (upper > 0 ? 0.22 : 0.3) + std::abs(u) * 6});
    }
    for (int i = 0; i < upper; ++i) {
        const double u = upper == 1 ? 0 : (i / double(upper - 1) - 0.5);
        spots.push_back({u * b.rx * 0.95, b.cy - b.ry * 0.6});
    }
    return spots;
}

void MonsterEyes(cairo_t* cr, const CreatureLook& k, bool open) {
    double r = 0;
    const auto spots = MonsterEyeSpots(k, r);
    for (size_t i = 0; i < spots.size(); ++i) {
        // With an odd count the first eye keeps the full radius; the others cycle through 0.92, 1
        // and 1.08 by index. Eyes left of the centre look left, the rest look right.
        const double size = r * (i == 0 && spots.size() % 2 == 1 ? 1.0 : 0.92 + 0.08 * ((i * 7) % 3));
        Eye(cr, spots[i].first, spots[i].second, size, k.eye, open, spots[i].first >= 0 ? 0.15 : -0.1);
    }
}

// Draws antennae or plain horns depending on hornStyle, with a smaller second pair from a
// hornCount of 4. The body is painted later and covers the roots, which lie just inside the blob.
void MonsterHorns(cairo_t* cr, const CreatureLook& k) {
    const BlobFrame b = BlobOf(k);
    const double top = b.cy - b.ry * 0.88;
    if (k.hornStyle == 1) {
        // Antennae with bobbles.
        for (int side = -1; side <= 1; side += 2) {
            const double bx = side * b.rx * 0.3, tx = side * (b.rx * 0.5 + k.hornLength * 0.3), ty = top - k.hornLength * 1.3;
            cairo_move_to(cr, bx, top + 6);
            cairo_curve_to(cr, bx, top - k.hornLength * 0.6, tx - side * 10, ty + 10, tx, ty);
            Paint::Stroke(cr, Paint::OutlineOf(k.body), 9);
            cairo_move_to(cr, bx, top + 6);
            cairo_curve_to(cr, bx, top - k.hornLength * 0.6, tx - side * 10, ty + 10, tx, ty);
            Paint::Stroke(cr, k.body, 4.5);
            cairo_arc(cr, tx, ty, 9 + k.hornLength * 0.12, 0, 2 * M_PI);
            Paint::ShadeRound(cr, k.accent, tx, ty, 10, kLine * 0.7);
        }
        if (k.hornCount >= 4)
            for (int side = -1; side <= 1; side += 2)
                Horn(cr, side * b.rx * 0.68, top + b.ry * 0.2, k.hornLength * 0.55, 13, side * 0.8, 0, k.horn);
        return;
    }
    // Style 0 is symmetric, so a signed lean is enough to mirror these horns, without the flip
    // DragonHorns uses.
    for (int side = -1; side <= 1; side += 2)
        Horn(cr, side * b.rx * 0.5, top + 10, k.hornLength, 18, side * 0.45, 0, k.horn);
    if (k.hornCount >= 4)
        for (int side = -1; side <= 1; side += 2)
            Horn(cr, side * b.rx * 0.18, top - 2, k.hornLength * 0.6, 12, side * 0.12, 0, k.horn.Darker(0.08));
}

void MonsterSpikes(cairo_t* cr, const CreatureLook& k) {
    const BlobFrame b = BlobOf(k);
    // Tufts along the flanks.
    for (int side = -1; side <= 1; side += 2)
        SpikeRow(cr, side * b.rx * 0.9, b.cy + b.ry * 0.3 * side, side * b.rx * 0.62, b.cy - b.ry * 0.62 * side,
                 std::min(4, k.spikeCount), 26 + 10 * k.progress, k.accent);
}

// The hand is painted last over the end of the arm, and an armStyle of 2 adds three claws.
// BuildMonster mirrors this drawing for the right side.
void MonsterArm(cairo_t* cr, const CreatureLook& k) {
    // Left arm, shoulder at the origin, hanging out and down.
    cairo_move_to(cr, 6, -12);
    cairo_curve_to(cr, -20, -16, -38, -2, -40, 18);
    cairo_curve_to(cr, -30, 26, -18, 14, 6, 12);
    cairo_close_path(cr);
    Paint::Shade(cr, k.body.Lighter(0.05), -16, 26, kLine);
    cairo_arc(cr, -38, 20, 10, 0, 2 * M_PI);
    Paint::ShadeRound(cr, k.body.Lighter(0.1), -38, 20, 10, kLine * 0.8);
    if (k.armStyle >= 2) {
        for (int c = -1; c <= 1; ++c) {
            cairo_move_to(cr, -44 + c * 6, 27);
            cairo_line_to(cr, -42 + c * 6, 36);
            cairo_line_to(cr, -38 + c * 6, 27);
            Paint::Fill(cr, Rgb{1, 0.97, 0.9});
        }
    }
}

// ---------------------------------------------------------------- top-down fliers

void DragonFlier(cairo_t* cr, const CreatureLook& k) {
    // The extra 0.95 keeps the tail star, which reaches y = 66, inside the 64 units between the
    // centre of the box and its edge. The scale is not undone here, so a caller that goes on
    // drawing must save and restore around the call.
    const double s = 0.7 + 0.3 * k.progress;
    cairo_scale(cr, s * 0.95, s * 0.95);
    // Tail.
    cairo_move_to(cr, -6, 10);
    cairo_curve_to(cr, -8, 30, 10, 40, 2, 58);
    cairo_line_to(cr, 8, 56);
    cairo_curve_to(cr, 16, 38, 6, 26, 6, 10);
    cairo_close_path(cr);
    Paint::Shade(cr, k.body, 10, 58, 3);
    Paint::Star(cr, 4, 58, 8, 4, 3, M_PI);
    Paint::Fill(cr, k.accent);
    // Wings, spread.
    for (int side = -1; side <= 1; side += 2) {
        // Wings are drawn even at a wingSize of 0, with a span of 44, so a creature in its egg has
        // wings here though its standing model has none.
        const double span = 44 + 14 * k.wingSize;
        cairo_move_to(cr, side * 8, -8);
        cairo_curve_to(cr, side * 24, -30, side * span * 0.8, -30, side * span, -18);
        cairo_curve_to(cr, side * span * 0.85, -4, side * span * 0.7, 6, side * span * 0.5, 4);
        cairo_curve_to(cr, side * span * 0.35, 10, side * 20, 14, side * 8, 10);
        cairo_close_path(cr);
        Paint::Shade(cr, k.wing, -30, 14, 3);
    }
    // Babies are rounder from above too: a plump body and a big head.
    const double bodyRx = k.chubby > 0 ? 19 : 15, bodyRy = k.chubby > 0 ? 20 : 24, head = k.chubby > 0 ? 18 : 14;
    Paint::Ellipse(cr, 0, 4, bodyRx, bodyRy);
    Paint::ShadeRound(cr, k.body, 0, 4, 20, 3);
    Paint::Ellipse(cr, 0, -26, head, head * 0.93);
    Paint::ShadeRound(cr, k.body, 0, -26, head, 3);
    for (int side = -1; side <= 1; side += 2) {
        if (k.hornCount > 0) {
            cairo_move_to(cr, side * 6, -34);
            cairo_line_to(cr, side * 12, -46);
            cairo_line_to(cr, side * 11, -32);
            Paint::Fill(cr, k.horn);
        }
        cairo_arc(cr, side * 6, -30, 3, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
    }
    if (k.crown > 0) {
        Paint::Star(cr, 0, -26, 7, 3.5, 5);
        Paint::Fill(cr, Rgb::FromHsv(46, 0.8, 1.0));
    }
    Paint::Gloss(cr, -5, -2, 6, 10, 0.45);
}

void MonsterFlier(cairo_t* cr, const CreatureLook& k) {
    // As in DragonFlier, the scale stays on the context. The side lobes are painted before the
    // round body, which covers their inner edges.
    const double s = 0.7 + 0.3 * k.progress;
    cairo_scale(cr, s, s);
    for (int side = -1; side <= 1; side += 2) {
        if (k.wingSize > 0) {
            cairo_move_to(cr, side * 20, -6);
            cairo_curve_to(cr, side * 40, -30, side * 56, -20, side * 58, -8);
            cairo_curve_to(cr, side * 48, 0, side * 40, 8, side * 20, 6);
            cairo_close_path(cr);
            Paint::Shade(cr, k.wing, -30, 8, 3);
        }
        Paint::Ellipse(cr, side * 34, 8, 10, 8);
        Paint::ShadeRound(cr, k.body.Lighter(0.05), side * 34, 8, 10, 3);
    }
    cairo_arc(cr, 0, 0, 32, 0, 2 * M_PI);
    Paint::ShadeRound(cr, k.body, 0, 0, 32, 3);
    double r = 0;
    // At most six eyes, on an arc of radius 18. Steps of 0.55 radians centred on straight up put
    // two eyes at 0.275 to either side, and the outermost of six at 1.375, still short of
    // sideways. A lone eye is larger and sits on the axis.
    const int n = std::min(k.eyeCount, 6);
    for (int i = 0; i < n; ++i) {
        const double a = -M_PI / 2 + (i - (n - 1) / 2.0) * 0.55;
        r = n == 1 ? 10 : 6.5;
        const double ex = 18 * std::cos(a) * (n == 1 ? 0 : 1), ey = n == 1 ? -12 : 18 * std::sin(a);
        cairo_arc(cr, ex, ey, r, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
        cairo_arc(cr, ex, ey - 1, r * 0.5, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{0.07, 0.04, 0.1});
    }
    if (k.hornCount > 0)
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 12, -28);
            cairo_line_to(cr, side * 18, -44);
            cairo_line_to(cr, side * 22, -24);
            Paint::Fill(cr, k.horn);
        }
    Paint::Gloss(cr, -10, -10, 10, 7, 0.5);
}

// A part drawn in its own frame, moved to x, y on the picture.
std::function<void(cairo_t*)> At(double x, double y, std::function<void(cairo_t*)> fn) {
    // The returned function holds its own copy of fn. The move comes first, so a mirror inside fn
    // flips around x, y and not around the middle of the picture; the restore undoes both.
    return [x, y, fn](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        fn(cr);
        cairo_restore(cr);
    };
}

}  // namespace

// A world other than monster gets a dragon. Babies are told apart there by chubby, not by the
// world name.
CreatureModel CreaturePainter::Build(const std::string& name, const CreatureLook& look) {
    CreatureModel model;
    model.name = name;
    model.scale = look.scale;
    if (look.world == "monster") BuildMonster(model, look);
    else BuildDragon(model, look);
    return model;
}

// Adds the parts the look asks for, from the shadow at the back to the crown in front. Moving a
// push_back changes which part covers which. A part's position and its bone have to agree, or the
// part would turn around the wrong point.
void CreaturePainter::BuildDragon(CreatureModel& m, const CreatureLook& k) {
    const DragonFrame f = FrameOf(k);
    // Parents stand before their children. Bones for wings, glow and crown exist even when the
    // look has no such part. The wing bones lie on the shoulders passed to At below; the head bone
    // lies at the neck, 33 units under an adult's head centre.
    m.bones = {{"root", "", 0, 0},
               {"glow", "root", 0, f.headY * 0.7},
               {"body", "root", 0, -6},
               {"tail", "body", f.bodyRx * 0.55, -22},
               {"wingL", "body", -f.shoulderX, f.shoulderY},
               {"wingR", "body", f.shoulderX, f.shoulderY},
               {"head", "body", 0, f.headY + f.headRy * 0.75},
               {"crown", "head", 0, f.headY - f.headRy * 0.9}};
    const double shadowRx = k.chubby > 0 ? 70 : 64;
    // Tied to the root, so movement of the body bone doesn't carry the shadow along.
    m.parts.push_back({"shadow", "shadow", "root", true, [shadowRx](cairo_t* cr) { Shadow(cr, shadowRx); }, 0.5});
    if (k.glow > 0) {
        const double cy = f.headY * 0.7;
        m.parts.push_back({"glow", "glow", "glow", true, [k, cy](cairo_t* cr) { Aura(cr, k, cy, 150); }, 0.5});
    }
    if (k.wingSize > 0) {
        // Babies' wings are cut to 0.55: a wingSize of 0.8 becomes 0.44, a span of 103.
        const double ws = k.wingSize * (k.chubby > 0 ? 0.55 : 1.0);
        m.parts.push_back({"wingL", "wing_left", "wingL", true, At(-f.shoulderX, f.shoulderY, [k, ws](cairo_t* cr) { DragonWing(cr, k, ws); })});
        m.parts.push_back({"wingR", "wing_right", "wingR", true, At(f.shoulderX, f.shoulderY, [k, ws](cairo_t* cr) {
                               cairo_scale(cr, -1, 1);
                               DragonWing(cr, k, ws);
                           })});
    }
    if (!k.egg) {
        // Adult tails range from 62 to 90, baby tails from 50 to 78.
        const double len = (k.chubby > 0 ? 50 : 62) + 28 * k.progress;
        m.parts.push_back({"tail", "tail", "tail", true, At(f.bodyRx * 0.55, -22, [k, len](cairo_t* cr) { DragonTail(cr, k, len); })});
    }
    m.parts.push_back({"body", "body", "body", true, [k, f](cairo_t* cr) { DragonBody(cr, k, f); }});
    if (k.egg) m.parts.push_back({"shell", "shell", "body", true, [k](cairo_t* cr) { EggShell(cr, k); }});
    if (k.hornCount > 0)
        m.parts.push_back({"horns", "horns", "head", true, [k, f](cairo_t* cr) { DragonHorns(cr, k, f); }});
    m.parts.push_back({"head", "head", "head", true, [k, f](cairo_t* cr) { DragonHead(cr, k, f); }});
    if (k.spikeCount > 0)
        m.parts.push_back({"crest", "crest", "head", true, [k, f](cairo_t* cr) { DragonCrest(cr, k, f); }});
    // Open and closed eyes share one slot and the closed picture starts hidden, so a blink can
    // swap them. They follow the head and crest to stay on top.
    m.parts.push_back({"eyes", "eyes_open", "head", true, [k, f](cairo_t* cr) { DragonEyes(cr, k, f, true); }});
    m.parts.push_back({"eyes", "eyes_closed", "head", false, [k, f](cairo_t* cr) { DragonEyes(cr, k, f, false); }});
    if (k.crown > 0) {
        // The base is at the height of the crown bone, a tenth of the head's vertical radius below
        // its top. Kinds 1, 2 and 3 are 54, 68 and 82 wide.
        const double y = f.headY - f.headRy * 0.9, size = 40 + 14 * k.crown;
        const Rgb gem = k.accent;
        m.parts.push_back({"crown", "crown", "crown", true, [k, y, size, gem](cairo_t* cr) { Crown(cr, k.crown, y, size, gem); }});
    }
    // Adult wings beat less widely with growth, from 20 at the first level to 14 at the last;
    // babies keep 22.
    m.motion.wingFlap = k.chubby > 0 ? 22 : 14 + 6 * (1 - k.progress);
    m.motion.breathe = k.chubby > 0 ? 0.05 : 0.035;
    m.drawFlier = [k](cairo_t* cr) { DragonFlier(cr, k); };
}

// Has arms in place of a tail, and puts horns and wings behind the body. Measurements come from
// the blob, so a change to a body shape moves bones and parts together.
void CreaturePainter::BuildMonster(CreatureModel& m, const CreatureLook& k) {
    const BlobFrame b = BlobOf(k);
    // There is no head picture: the head bone carries eyes and horns and is the parent of the
    // crown bone. Its origin lies low in the face, near the mouth.
    m.bones = {{"root", "", 0, 0},
               {"glow", "root", 0, b.cy},
               {"body", "root", 0, -6},
               {"head", "body", 0, b.cy + b.ry * 0.4},
               {"armL", "body", -b.rx * 0.92, b.cy + b.ry * 0.2},
               {"armR", "body", b.rx * 0.92, b.cy + b.ry * 0.2},
               {"wingL", "body", -b.rx * 0.5, b.cy - b.ry * 0.3},
               {"wingR", "body", b.rx * 0.5, b.cy - b.ry * 0.3},
               {"crown", "head", 0, b.cy - b.ry * 0.95}};
    const double shadowRx = b.rx * 0.95;
    m.parts.push_back({"shadow", "shadow", "root", true, [shadowRx](cairo_t* cr) { Shadow(cr, shadowRx); }, 0.5});
    if (k.glow > 0) {
        const double cy = b.cy;
        m.parts.push_back({"glow", "glow", "glow", true, [k, cy](cairo_t* cr) { Aura(cr, k, cy, 145); }, 0.5});
    }
    if (k.wingSize > 0) {
        // The monster look leaves wingStyle at 0, so a copy is given style 1, which has three
        // scallops.
        CreatureLook wingLook = k;
        wingLook.wingStyle = 1;
        // A wingSize from 0.5 to 1 becomes 0.4 to 0.6, a span of 100 to 115.
        const double ws = 0.2 + 0.4 * k.wingSize;
        m.parts.push_back({"wingL", "wing_left", "wingL", true, At(-b.rx * 0.5, b.cy - b.ry * 0.3, [wingLook, ws](cairo_t* cr) { DragonWing(cr, wingLook, ws); })});
        m.parts.push_back({"wingR", "wing_right", "wingR", true, At(b.rx * 0.5, b.cy - b.ry * 0.3, [wingLook, ws](cairo_t* cr) {
                               cairo_scale(cr, -1, 1);
                               DragonWing(cr, wingLook, ws);
                           })});
    }
    if (k.hornCount > 0) m.parts.push_back({"horns", "horns", "head", true, [k](cairo_t* cr) { MonsterHorns(cr, k); }});
    // Spikes sit behind the body so only their tips show along the flanks.
    if (k.spikeCount > 0) m.parts.push_back({"spikes", "spikes", "body", true, [k](cairo_t* cr) { MonsterSpikes(cr, k); }});
    m.parts.push_back({"body", "body", "body", true, [k](cairo_t* cr) { MonsterBody(cr, k); }});
    // Pushed after the body so that the arms lie over it. The shoulder passed to At equals the arm
    // bone, around which the arm turns.
    if (k.armStyle > 0) {
        m.parts.push_back({"armL", "arm_left", "armL", true, At(-b.rx * 0.92, b.cy + b.ry * 0.2, [k](cairo_t* cr) { MonsterArm(cr, k); })});
        m.parts.push_back({"armR", "arm_right", "armR", true, At(b.rx * 0.92, b.cy + b.ry * 0.2, [k](cairo_t* cr) {
                               cairo_scale(cr, -1, 1);
                               MonsterArm(cr, k);
                           })});
    }
    m.parts.push_back({"eyes", "eyes_open", "head", true, [k](cairo_t* cr) { MonsterEyes(cr, k, true); }});
    m.parts.push_back({"eyes", "eyes_closed", "head", false, [k](cairo_t* cr) { MonsterEyes(cr, k, false); }});
    if (k.crown > 0) {
        const double y = b.cy - b.ry * 0.92, size = 42 + 14 * k.crown;
        const Rgb gem = k.accent;
        m.parts.push_back({"crown", "crown", "crown", true, [k, y, size, gem](cairo_t* cr) { Crown(cr, k.crown, y, size, gem); }});
    }
    m.motion.wingFlap = 10;
    m.motion.tailSway = 14;  // arms wave
    m.motion.breathe = 0.05;
    // Holds a copy of the look, since k refers to an object that may be gone when the flier is
    // drawn.
    m.drawFlier = [k](cairo_t* cr) { MonsterFlier(cr, k); };
}

}  // namespace tools
