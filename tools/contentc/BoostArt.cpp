/*
 * Draws a fixed set of sprites in code: a dial and its needle, piles of coins and crystals,
 * labelled clocks, a night scene, a light beam and reward cards. BoostArt::Sprites gives Sprite a
 * name, a pixel size and a lambda for each, and Sprite runs the lambda on a fresh bitmap at once.
 * The painters build on one another, as GoldCard does on CoinStacks and that on FlatCoin, and
 * paint from back to front. Most sizes stand twice, for the bitmap and for the painter, and must
 * be changed together.
 */
#include "tools/contentc/BoostArt.h"

#include "tools/contentc/Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace tools {
namespace {

const Rgb Gold = Rgb::FromHsv(45, 0.8, 1.0);
const Rgb Ink{0.17, 0.12, 0.24};
const Rgb Crystal = Rgb::FromHsv(300, 0.6, 1.0);

// Pivot, border and pixels per unit keep the AtlasSprite defaults: the centre, no nine-slice
// border and 100.
AtlasSprite Sprite(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    AtlasSprite s;
    s.name = name;
    s.image = Bitmap(w, h);
    {
        Context cr(s.image);
        draw(cr);
    }
    return s;
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    Paint::Source(cr, Ink);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    Paint::Fill(cr, fill);
}

// A coin seen slightly from above: its rim, face and a glint.
void FlatCoin(cairo_t* cr, double cx, double cy, double r) {
    // The rim is the same ellipse as the face, lowered by 0.18 r and painted first, so only a
    // crescent of it shows below.
    Paint::Ellipse(cr, cx, cy + r * 0.18, r, r * 0.5);
    Paint::Fill(cr, Gold.Darker(0.4));
    Paint::Ellipse(cr, cx, cy, r, r * 0.5);
    Paint::Shade(cr, Gold, cy - r * 0.5, cy + r * 0.5, r * 0.08);
    Paint::Ellipse(cr, cx, cy, r * 0.68, r * 0.32);
    Paint::Stroke(cr, Gold.Darker(0.25), r * 0.07, 0.8);
}

// Coins stacked in `columns`, `heights[i]` coins high, standing on y = base.
void CoinStacks(cairo_t* cr, double cx, double base, double r, const std::vector<int>& heights) {
    // Neighbouring stacks stand 1.7 r apart, less than a coin's width of 2 r, so they overlap. Two
    // stacks at cx = 80 with r = 30 have a step of 51 and stand at 54.5 and 105.5. The count
    // becomes a double before 1 is taken off, so an empty list doesn't wrap around and just draws
    // nothing.
    const double step = r * 1.7;
    const double x0 = cx - step * (static_cast<double>(heights.size()) - 1) / 2;
    // Coins go from the bottom up, each 0.36 r higher, so a coin covers part of the one under it
    // and leaves its front edge showing; base is the middle of the lowest face.
    for (std::size_t i = 0; i < heights.size(); ++i)
        for (int k = 0; k < heights[i]; ++k) FlatCoin(cr, x0 + step * static_cast<double>(i), base - k * r * 0.36, r);
}

void Crystal3(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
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
    Paint::Stroke(cr, c.Darker(0.4), r * 0.05, 0.6);
    Paint::Gloss(cr, cx - r * 0.4, cy - r * 0.55, r * 0.22, r * 0.1, 0.7);
}

// The dial: a 250-degree band from green (slow) through yellow to red (fast), with ticks.
void Dial(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, r = std::min(w, h) * 0.48;
    Paint::Glow(cr, cx, cy, r * 1.05, Rgb::FromHsv(200, 0.4, 1.0), 0.35);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(235, 0.55, 0.42), cx, cy, r, 6);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb::FromHsv(235, 0.5, 0.26));
    // Cairo angles run clockwise from +x; the empty end is at the lower left.
    const double start = M_PI / 2 + M_PI * 35 / 180, sweep = M_PI * 250 / 180;
    // The hue has to change along the arc, which a linear or radial gradient can't follow, so the
    // band is built from 50 plain segments of 5 degrees.
    const int steps = 50;
    for (int i = 0; i < steps; ++i) {
        // The extra 0.01 radian runs under the next segment, so no background shows through the
        // antialiased joint.
        const double a0 = start + sweep * i / steps, a1 = start + sweep * (i + 1) / steps + 0.01;
        // Dividing by steps - 1 lets the last segment reach the end of the scale: i = 0 gives hue
        // 120 and i = 49 gives hue 0.
        const Rgb band = Rgb::FromHsv(120 - 120.0 * i / (steps - 1), 0.85, 1.0);
        // The new sub-path stops cairo from drawing a line from an earlier point to the arc. The
        // inner arc runs backwards, so the two close into a ring segment.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.84, a0, a1);
        cairo_arc_negative(cr, cx, cy, r * 0.68, a1, a0);
        cairo_close_path(cr);
        Paint::Fill(cr, band);
    }
    for (int i = 0; i <= 10; ++i) {
        const double a = start + sweep * i / 10;
        const double inner = i % 5 == 0 ? r * 0.52 : r * 0.6;
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + r * 0.66 * std::cos(a), cy + r * 0.66 * std::sin(a));
        Paint::Stroke(cr, Rgb{1, 1, 1}, i % 5 == 0 ? 8 : 4, 0.9);
    }
    Paint::Gloss(cr, cx - r * 0.35, cy - r * 0.6, r * 0.3, r * 0.12, 0.35);
}

// The needle points up; the hub sits near its bottom.
void Needle(cairo_t* cr, double w, double h) {
    const double cx = w / 2, hub = h * 0.88;
    cairo_move_to(cr, cx, 4);
    cairo_line_to(cr, cx + w * 0.2, hub);
    cairo_line_to(cr, cx - w * 0.2, hub);
    cairo_close_path(cr);
    Paint::Shade(cr, Rgb::FromHsv(5, 0.85, 1.0), 4, hub, 4);
    cairo_arc(cr, cx, hub, w * 0.42, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(220, 0.15, 0.9), cx, hub, w * 0.42, 4);
    cairo_arc(cr, cx, hub, w * 0.15, 0, 2 * M_PI);
    Paint::Fill(cr, Ink);
}

void WarpClock(cairo_t* cr, double s, const Rgb& c, const std::string& text) {
    const double cx = s / 2, cy = s * 0.46, r = s * 0.4;
    // Swirl of bent time behind the clock.
    for (int i = 0; i < 3; ++i) {
        // Each arc spans 126 degrees and starts 108 degrees after the one before, a little further
        // out and fainter. The radii begin at 1.02 r because the clock body painted next covers
        // what lies within 0.95 r.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * (1.02 + 0.08 * i), M_PI * (0.2 + 0.6 * i), M_PI * (0.9 + 0.6 * i));
        Paint::Stroke(cr, c.Lighter(0.4), s * 0.03, 0.8 - 0.2 * i);
    }
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    Paint::ShadeRound(cr, c, cx, cy, r * 0.95, s * 0.025);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb{1, 1, 0.97});
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a));
    }
    Paint::Stroke(cr, Ink, s * 0.015);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.35);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.55);
    Paint::Stroke(cr, Ink, s * 0.03);
    Paint::Gloss(cr, cx - r * 0.4, cy - r * 0.55, r * 0.25, r * 0.12, 0.6);
    // The plate comes after the clock and covers its lower part: at s = 220 it runs from 163 to
    // 211, while the clock body ends at 185.
    Paint::RoundedRect(cr, s * 0.2, s * 0.74, s * 0.6, s * 0.22, s * 0.08);
    Paint::Shade(cr, c.Darker(0.15), s * 0.74, s * 0.96, s * 0.015);
    Label(cr, text, cx, s * 0.85, s * 0.16, Rgb{1, 1, 1});
}

// Only the sky panel follows w and h. The stars, moon, cloud and coins have fixed coordinates that
// suit 560 x 400, so another size needs new numbers.
void NightScene(cairo_t* cr, double w, double h) {
    Paint::RoundedRect(cr, 10, 10, w - 20, h - 20, 60);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 10, 0, h - 10);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.1, 0.35);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.35, 0.3, 0.65);
    cairo_set_source(cr, sky);
    // The path is kept for the frame's stroke below. The context holds its own reference to the
    // pattern, so ours can be given up right after.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    Paint::Stroke(cr, Rgb::FromHsv(250, 0.5, 0.3), 8);
    const double stars[][3] = {{70, 60, 9}, {150, 110, 6}, {240, 50, 7}, {460, 80, 8}, {500, 170, 5}, {90, 180, 5}};
    for (const auto& s : stars) {
        Paint::Star(cr, s[0], s[1], s[2], s[2] * 0.45, 4);
        Paint::Fill(cr, Rgb{1, 1, 0.85});
    }
    // The moon, a crescent.
    cairo_push_group(cr);
    cairo_arc(cr, 380, 100, 60, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(50, 0.35, 1.0), 380, 100, 60, 0.1);
    // Clearing works only on the group opened above, so the second circle bites the crescent out
    // of the moon alone. Drawn straight on the picture it would cut a hole in the sky.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 405, 82, 52, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // A cloud to sleep on and the coins the night brought.
    const double cloud[][3] = {{170, 300, 62}, {250, 280, 78}, {340, 300, 64}, {410, 315, 48}, {110, 320, 44}};
    for (const auto& c : cloud) {
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{0.96, 0.96, 1.0});
    }
    Paint::RoundedRect(cr, 70, 300, 390, 60, 30);
    Paint::Fill(cr, Rgb{0.96, 0.96, 1.0});
    CoinStacks(cr, 420, 320, 34, {3, 5, 2});
    Label(cr, "z", 190, 200, 40, Rgb{1, 1, 1});
    Label(cr, "Z", 225, 160, 56, Rgb{1, 1, 1});
}

void Beam(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.35, 0);
    cairo_line_to(cr, w * 0.65, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.7, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A round card lit from behind, the stage of one reward.
void Card(cairo_t* cr, double w, double h, const Rgb& c) {
    // Card paints a glow and a floor shadow but no panel, so it has to come first and the reward
    // goes over it.
    Paint::Glow(cr, w / 2, h / 2, h * 0.5, c.Lighter(0.3), 0.6);
    Paint::Ellipse(cr, w / 2, h * 0.82, w * 0.36, h * 0.1);
    Paint::Fill(cr, c.Darker(0.5), 0.45);
}

void IncomeCard(cairo_t* cr, double w, double h) {
    Card(cr, w, h, Rgb::FromHsv(130, 0.6, 0.9));
    // The disc, coin, labels and arrow are placed by r, so they move together: at 560 x 400 the
    // disc is centred at (280, 180) with r = 120, and the arrow stands from 376 to 460, right of
    // the coin.
    const double cx = w / 2, cy = h * 0.45, r = h * 0.3;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(130, 0.65, 0.85), cx, cy, r, 6);
    cairo_arc(cr, cx - r * 0.15, cy - r * 0.05, r * 0.55, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Gold, cx - r * 0.15, cy - r * 0.05, r * 0.55, 5);
    Label(cr, "$", cx - r * 0.15, cy - r * 0.05, r * 0.6, Gold.Lighter(0.5));
    Label(cr, "x5", cx + r * 0.55, cy + r * 0.6, r * 0.5, Rgb{1, 1, 1});
    // The rising arrow of a boosted income.
    cairo_move_to(cr, cx + r * 1.15, cy - r * 1.05);
    cairo_line_to(cr, cx + r * 1.5, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 1.3, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 1.3, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 1.0, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 1.0, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.55);
    cairo_close_path(cr);
    Paint::Shade(cr, Rgb::FromHsv(95, 0.8, 1.0), cy - r * 1.05, cy + r * 0.1, 4);
}

void GoldCard(cairo_t* cr, double w, double h) {
    Card(cr, w, h, Gold);
    // At a width of 560 the five stacks stand 74.8 apart, from 130 to 430 between the outer
    // centres. With h = 400 the top coin of the stack of 8 has its face at y = 177.
    CoinStacks(cr, w / 2, h * 0.72, 44, {3, 6, 8, 5, 2});
    Paint::Star(cr, w * 0.22, h * 0.22, 22, 8, 4);
    Paint::Fill(cr, Rgb{1, 1, 0.9});
    Paint::Star(cr, w * 0.8, h * 0.3, 16, 6, 4);
    Paint::Fill(cr, Rgb{1, 1, 0.9});
}

}  // namespace

std::vector<AtlasSprite> BoostArt::Sprites() {
    std::vector<AtlasSprite> out;
    out.push_back(Sprite("boost_speedometer_dial", 560, 560, [](cairo_t* cr) { Dial(cr, 560, 560); }));
    out.push_back(Sprite("boost_speedometer_needle", 70, 260, [](cairo_t* cr) { Needle(cr, 70, 260); }));
    out.push_back(Sprite("speed_reward_1", 160, 160, [](cairo_t* cr) { CoinStacks(cr, 80, 120, 30, {2, 3}); }));
    out.push_back(Sprite("speed_reward_2", 160, 160, [](cairo_t* cr) { CoinStacks(cr, 80, 128, 26, {3, 6, 4}); }));
    out.push_back(Sprite("speed_reward_3", 160, 160, [](cairo_t* cr) {
        Paint::Glow(cr, 80, 80, 76, Crystal.Lighter(0.3), 0.5);
        Crystal3(cr, 50, 96, 34, Crystal.Darker(0.1));
        Crystal3(cr, 112, 100, 30, Crystal);
        Crystal3(cr, 80, 72, 44, Crystal.Lighter(0.1));
    }));
    // A row gives the sprite name, the hue in degrees and the label of one clock; saturation and
    // value are shared, so the three differ only in hue and text.
    const struct {
        const char* name;
        double hue;
        const char* text;
    } warps[] = {{"time_warp_4h", 200, "4h"}, {"time_warp_24h", 265, "24h"}, {"time_warp_48h", 320, "48h"}};
    for (const auto& warp : warps)
        out.push_back(Sprite(warp.name, 220, 220, [warp](cairo_t* cr) {
            WarpClock(cr, 220, Rgb::FromHsv(warp.hue, 0.55, 0.9), warp.text);
        }));
    out.push_back(Sprite("offline_earnings_night", 560, 400, [](cairo_t* cr) { NightScene(cr, 560, 400); }));
    out.push_back(Sprite("flying_bonus_ufo_beam", 170, 150, [](cairo_t* cr) { Beam(cr, 170, 150); }));
    out.push_back(
        Sprite("ufo_reward_card", 560, 400, [](cairo_t* cr) { Card(cr, 560, 400, Rgb::FromHsv(280, 0.5, 1.0)); }));
    out.push_back(Sprite("ufo_reward_income", 560, 400, [](cairo_t* cr) { IncomeCard(cr, 560, 400); }));
    out.push_back(Sprite("ufo_reward_gold", 560, 400, [](cairo_t* cr) { GoldCard(cr, 560, 400); }));
    return out;
}

}  // namespace tools
