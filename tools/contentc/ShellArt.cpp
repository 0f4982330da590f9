/*
 * Paints the gauge, round icons, plates, markers, carousel controls, rating stars and small game
 * scenes that ShellArt::Sprites returns as a list of named sprites. The painters in the unnamed
 * namespace draw into a cairo context at a given position, size or colour; Sprites hands them to
 * Make as lambdas, with a canvas size and, where needed, slice margins or a pivot. Each painter
 * works back to front, so the order of its calls decides what covers what. UiArtist::MainUiItems
 * calls Sprites and moves the result into its own list.
 */
#include "tools/contentc/ShellArt.h"

#include "tools/contentc/ArtPieces.h"
#include "tools/contentc/Paint.h"

#include <cmath>
#include <string>

namespace tools {

using namespace art;

namespace {

const Rgb kWhite{1, 1, 1};

// The disc every main-screen icon stands on, so the icons read as one family on the round buttons.
void IconDisc(cairo_t* cr, const Rgb& c) {
    // Centre and radius are fixed in pixels: a radius of 42 around (48, 48) leaves a 6 pixel rim
    // on a 96 x 96 canvas, so callers must use that canvas size.
    cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
    Paint::ShadeRound(cr, c, 48, 48, 42, 4);
}

// Gauge from 180 to 360 degrees (the upper half), green to red, with ticks.
void Dial(cairo_t* cr, double w, double h) {
    // The centre sits 20 pixels above the lower edge, since only the upper half circle is drawn.
    // For 400 x 230 this gives cx = 200, cy = 210 and r = 188; the backing plate of radius 196
    // then spans x from 4 to 396.
    const double cx = w / 2, cy = h - 20, r = w / 2 - 12;
    cairo_arc(cr, cx, cy, r + 8, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Paint::Shade(cr, Rgb::FromHsv(225, 0.35, 0.35), cy - r, cy, kLine);
    for (int i = 0; i < 30; ++i) {
        // Thirty segments of 6 degrees each. In cairo y grows downwards, so angles from pi to 2 pi
        // run left to right over the top. The extra 0.01 radian makes each segment overlap the
        // next, which hides the thin seams that antialiased edges would leave.
        const double a0 = M_PI + i * M_PI / 30, a1 = a0 + M_PI / 30 + 0.01;
        cairo_arc(cr, cx, cy, r - 6, a0, a1);
        // The inner arc runs backwards, so the outline goes out along one radius and returns along
        // the other. A plain cairo_arc here would sweep the long way round instead of closing a
        // narrow ring piece.
        cairo_arc_negative(cr, cx, cy, r - 30, a1, a0);
        cairo_close_path(cr);
        // The hue falls by 4 degrees per segment, from 120 (green) at i = 0 to 4 (red) at i = 29.
        Paint::Fill(cr, Rgb::FromHsv(120 - i * 4.0, 0.8, 0.95));
    }
    for (int i = 0; i <= 12; ++i) {
        const double a = M_PI + i * M_PI / 12;
        // Thirteen ticks stand 15 degrees apart, and i = 0, 3, 6, 9 and 12 are the long ones. Both
        // kinds start at r - 36, just inside the coloured band that ends at r - 30, and run
        // inwards for 12 or 26 pixels.
        const double inner = i % 3 == 0 ? r - 62 : r - 48;
        cairo_move_to(cr, cx + (r - 36) * std::cos(a), cy + (r - 36) * std::sin(a));
        cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        Paint::Stroke(cr, kWhite, i % 3 == 0 ? 6 : 3);
    }
    Paint::Gloss(cr, cx - r * 0.35, cy - r * 0.7, r * 0.35, r * 0.12, 0.35);
}

// All measures are shares of s around (cx, cy), and the drawing reaches from 0.62 s above the
// centre to 0.67 s below it. With s = 46 at y = 48 that is about 19 to 79, which fits the icon
// disc.
void Trophy(cairo_t* cr, double cx, double cy, double s) {
    const Rgb c = kGold;
    // Handles behind the cup.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.5, cy - s * 0.3, s * 0.22, 0, 2 * M_PI);
        Paint::Stroke(cr, c.Darker(0.3), s * 0.09);
    }
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.62);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.62);
    cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.05, cx + s * 0.25, cy + s * 0.2, cx + s * 0.1, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.25);
    cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.2, cx - s * 0.55, cy + s * 0.05, cx - s * 0.55, cy - s * 0.62);
    cairo_close_path(cr);
    // The two heights passed to Shade are the top and bottom of the path just traced; change them
    // together with the shape.
    Paint::Shade(cr, c, cy - s * 0.62, cy + s * 0.45, s * 0.06);
    Paint::RoundedRect(cr, cx - s * 0.38, cy + s * 0.45, s * 0.76, s * 0.22, s * 0.06);
    Paint::Shade(cr, Rgb::FromHsv(25, 0.6, 0.6), cy + s * 0.45, cy + s * 0.67, s * 0.05);
    Paint::Star(cr, cx, cy - s * 0.25, s * 0.2, s * 0.09, 5);
    Paint::Fill(cr, kWhite, 0.9);
    Paint::Gloss(cr, cx - s * 0.3, cy - s * 0.45, s * 0.1, s * 0.18, 0.6);
}

void MiniWheel(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        // Starting at -120 degrees makes sector 0 span -120 to -60, so its middle is straight up
        // under the pointer. The large wheel in UiArtist.cpp uses the same start angle.
        const double a0 = -M_PI / 2 - M_PI / 6 + i * M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a0 + M_PI / 3);
        cairo_close_path(cr);
        Paint::Fill(cr, Rgb::FromHsv(i * 60.0 + 20, 0.65, 1.0));
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Paint::Stroke(cr, kGold, r * 0.14);
    cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
    Paint::ShadeRound(cr, kGold, cx, cy, r * 0.2, 2);
    // The pointer comes last because it lies across the rim: with r = 30 its base is 33.6 pixels
    // above the centre and its tip 23.4, already inside the wheel.
    cairo_move_to(cr, cx - r * 0.18, cy - r * 1.12);
    cairo_line_to(cr, cx + r * 0.18, cy - r * 1.12);
    cairo_line_to(cr, cx, cy - r * 0.78);
    cairo_close_path(cr);
    Paint::Shade(cr, Rgb::FromHsv(355, 0.75, 0.95), cy - r * 1.12, cy - r * 0.78, 2);
}

void Scroll(cairo_t* cr, double cx, double cy, double s) {
    const Rgb paper = Rgb::FromHsv(42, 0.25, 1.0);
    Paint::RoundedRect(cr, cx - s * 0.5, cy - s * 0.62, s, s * 1.24, s * 0.12);
    Paint::Shade(cr, paper, cy - s * 0.62, cy + s * 0.62, s * 0.05);
    for (int i = 0; i < 3; ++i) {
        // Rows are 0.3 s apart around the centre; for s = 50 and cy = 48 they fall at y = 33, 48
        // and 63. Only the first row gets a green bullet, the others a darker paper tone.
        const double y = cy - s * 0.3 + i * s * 0.3;
        cairo_arc(cr, cx - s * 0.28, y, s * 0.08, 0, 2 * M_PI);
        Paint::Fill(cr, i == 0 ? Rgb::FromHsv(125, 0.7, 0.8) : paper.Darker(0.3));
        cairo_move_to(cr, cx - s * 0.12, y);
        cairo_line_to(cr, cx + s * 0.36, y);
        Paint::Stroke(cr, paper.Darker(0.45), s * 0.07);
    }
}

void Flag(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    cairo_move_to(cr, cx - s * 0.45, cy + s * 0.7);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.7);
    Paint::Stroke(cr, Rgb::FromHsv(25, 0.5, 0.5), s * 0.1);
    // The cloth starts 0.03 s right of the pole's centre line, so it overlaps the pole stroke,
    // which is 0.1 s wide, and leaves no gap. It must be drawn after the pole.
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.68);
    cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.85, cx + s * 0.2, cy - s * 0.45, cx + s * 0.6, cy - s * 0.62);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.05);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.2, cx - s * 0.1, cy - s * 0.2, cx - s * 0.42, cy - s * 0.02);
    cairo_close_path(cr);
    Paint::Shade(cr, c, cy - s * 0.8, cy + s * 0.2, s * 0.05);
    Paint::Star(cr, cx + s * 0.08, cy - s * 0.33, s * 0.18, s * 0.08, 5);
    Paint::Fill(cr, kWhite);
}

void Bag(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    // The handle's open ends stop at 0.4 s above the centre, while the body begins at 0.42 s, so
    // the body drawn next covers them.
    cairo_arc(cr, cx, cy - s * 0.4, s * 0.25, M_PI, 2 * M_PI);
    Paint::Stroke(cr, c.Darker(0.4), s * 0.09);
    Paint::RoundedRect(cr, cx - s * 0.55, cy - s * 0.42, s * 1.1, s * 1.05, s * 0.16);
    Paint::Shade(cr, c, cy - s * 0.42, cy + s * 0.63, s * 0.05);
    Coin(cr, cx, cy + s * 0.1, s * 0.3, kGold, "$");
}

void Gift(cairo_t* cr, double cx, double cy, double s, const Rgb& box, const Rgb& ribbon) {
    Paint::RoundedRect(cr, cx - s * 0.55, cy - s * 0.2, s * 1.1, s * 0.8, s * 0.08);
    Paint::Shade(cr, box, cy - s * 0.2, cy + s * 0.6, s * 0.05);
    // The lid is wider than the box (1.24 s against 1.1 s) and reaches 0.04 s below the box's top
    // edge, which hides the joint.
    Paint::RoundedRect(cr, cx - s * 0.62, cy - s * 0.42, s * 1.24, s * 0.26, s * 0.06);
    Paint::Shade(cr, box.Lighter(0.15), cy - s * 0.42, cy - s * 0.16, s * 0.05);
    // The band runs from the lid's top to the box's bottom: -0.42 s + 1.02 s = 0.6 s.
    cairo_rectangle(cr, cx - s * 0.1, cy - s * 0.42, s * 0.2, s * 1.02);
    Paint::Fill(cr, ribbon);
    for (int side = -1; side <= 1; side += 2) {
        // Each loop is 0.2 s wide on either side of its own centre and stands 0.2 s from the
        // middle, so the two meet exactly above the band.
        Paint::Ellipse(cr, cx + side * s * 0.2, cy - s * 0.55, s * 0.2, s * 0.12);
        Paint::Shade(cr, ribbon, cy - s * 0.67, cy - s * 0.43, s * 0.04);
    }
}

// A pill plate for a countdown, sliced.
AtlasSprite TimerPlate(const std::string& name, const Rgb& c) {
    // The rounded ends must stay inside the slice margins or they would stretch: 3 + 20 = 23
    // pixels fits the 24 at each side, leaving a middle of 48 pixels. The colour is captured by
    // value, so the painter does not depend on the caller's reference.
    return Make(name, 96, 48, [c](cairo_t* cr) {
        Paint::RoundedRect(cr, 3, 3, 90, 42, 20);
        Paint::Shade(cr, c, 3, 45, 3);
        Paint::RoundedRect(cr, 12, 7, 72, 12, 6);
        Paint::Fill(cr, kWhite, 0.25);
    }, {24, 22, 24, 22});
}

// A round frame for a player's picture; the player's own row wears gold.
AtlasSprite AvatarPlate(const std::string& name, const Rgb& c) {
    return Make(name, 128, 128, [c](cairo_t* cr) {
        // The dark disc lies 4 pixels lower than the main one, so only a crescent of it shows at
        // the bottom as a raised edge.
        cairo_arc(cr, 64, 66, 58, 0, 2 * M_PI);
        Paint::Fill(cr, c.Darker(0.4));
        cairo_arc(cr, 64, 62, 58, 0, 2 * M_PI);
        Paint::ShadeRound(cr, c, 64, 62, 58, 4);
        // An inner radius of 46 inside 58 leaves a 12 pixel ring in the full colour.
        cairo_arc(cr, 64, 62, 46, 0, 2 * M_PI);
        Paint::Fill(cr, c.Darker(0.25), 0.6);
    });
}

// The money box of a tournament row, sliced: an inset plate with a coin's slot on its left.
AtlasSprite MoneyPlate(const std::string& name, const Rgb& c) {
    // The corners end at 3 + 18 = 21 pixels, inside margins of 26 and 24, so stretching touches
    // only the 44 x 8 pixel middle.
    return Make(name, 96, 56, [c](cairo_t* cr) {
        Paint::RoundedRect(cr, 3, 3, 90, 50, 18);
        Paint::Fill(cr, c.Darker(0.45), 0.85);
        Paint::RoundedRect(cr, 6, 6, 84, 44, 15);
        Paint::Stroke(cr, c.Lighter(0.3), 3, 0.8);
    }, {26, 24, 26, 24});
}

void Arrow(cairo_t* cr, double s, int direction) {
    cairo_arc(cr, s / 2, s / 2 + 3, s * 0.44, 0, 2 * M_PI);
    Paint::Fill(cr, Rgb::FromHsv(205, 0.7, 0.6));
    cairo_arc(cr, s / 2, s / 2, s * 0.44, 0, 2 * M_PI);
    Paint::ShadeRound(cr, Rgb::FromHsv(205, 0.7, 0.95), s / 2, s / 2, s * 0.44, 3);
    // direction must be -1 (left) or 1 (right), as it mirrors the chevron about the centre. For s
    // = 96 the right arrow has its tip at 67.2 and its open ends at 36.5; the left one has 28.8
    // and 59.5.
    const double tip = s / 2 + direction * s * 0.2, back = s / 2 - direction * s * 0.12;
    cairo_move_to(cr, back, s * 0.28);
    cairo_line_to(cr, tip, s * 0.5);
    cairo_line_to(cr, back, s * 0.72);
    // Cairo reads join and cap when a stroke is made, so they are set before the Stroke call.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::Stroke(cr, kWhite, s * 0.12);
}

// Three made-up sibling games, each an app icon with its own scene.
void SiblingGame(cairo_t* cr, int index, double s) {
    // index must be 0, 1 or 2: it selects from this array unchecked, and the branches below treat
    // anything other than 0 and 1 as the castle.
    const Rgb skies[3] = {Rgb::FromHsv(195, 0.7, 0.95), Rgb::FromHsv(265, 0.6, 0.55), Rgb::FromHsv(28, 0.75, 1.0)};
    Paint::RoundedRect(cr, 4, 4, s - 8, s - 8, s * 0.2);
    Paint::Shade(cr, skies[index], 4, s - 4, 4);
    // The clip keeps the scene inside the frame, so shapes such as the sea and the hill may run
    // past the edges. Cairo clips can only shrink, which is why save and restore surround the
    // scene; without the restore the gloss would be clipped as well.
    cairo_save(cr);
    Paint::RoundedRect(cr, 8, 8, s - 16, s - 16, s * 0.18);
    cairo_clip(cr);
    if (index == 0) {  // a fish in the sea
        cairo_rectangle(cr, 0, s * 0.62, s, s);
        Paint::Fill(cr, Rgb::FromHsv(205, 0.8, 0.7));
        Paint::Ellipse(cr, s * 0.48, s * 0.5, s * 0.24, s * 0.16);
        Paint::Shade(cr, Rgb::FromHsv(20, 0.8, 1.0), s * 0.34, s * 0.66, 3);
        // The tail widens to the right and its tip lies 0.02 s inside the body, whose right end is
        // at 0.72 s. The fish therefore faces left, where the eye is.
        cairo_move_to(cr, s * 0.7, s * 0.5);
        cairo_line_to(cr, s * 0.86, s * 0.38);
        cairo_line_to(cr, s * 0.86, s * 0.62);
        cairo_close_path(cr);
        Paint::Shade(cr, Rgb::FromHsv(20, 0.8, 1.0), s * 0.38, s * 0.62, 3);
        cairo_arc(cr, s * 0.38, s * 0.46, s * 0.04, 0, 2 * M_PI);
        Paint::Fill(cr, kInk);
    } else if (index == 1) {  // a rocket among stars
        for (int i = 0; i < 6; ++i) {
            // The term (i * 3) % 5 scatters the heights without random numbers: for i = 0 to 5 it
            // gives 0, 3, 1, 4, 2, 0.
            Paint::Star(cr, s * (0.15 + 0.14 * i), s * (0.2 + 0.11 * ((i * 3) % 5)), s * 0.03, s * 0.012, 4);
            Paint::Fill(cr, kWhite, 0.9);
        }
        cairo_move_to(cr, s * 0.5, s * 0.18);
        cairo_curve_to(cr, s * 0.66, s * 0.3, s * 0.64, s * 0.6, s * 0.6, s * 0.72);
        cairo_line_to(cr, s * 0.4, s * 0.72);
        cairo_curve_to(cr, s * 0.36, s * 0.6, s * 0.34, s * 0.3, s * 0.5, s * 0.18);
        Paint::Shade(cr, Rgb{0.95, 0.95, 1.0}, s * 0.18, s * 0.72, 3);
        cairo_arc(cr, s * 0.5, s * 0.42, s * 0.07, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(195, 0.7, 1.0), s * 0.5, s * 0.42, s * 0.07, 2);
        cairo_move_to(cr, s * 0.42, s * 0.74);
        cairo_line_to(cr, s * 0.5, s * 0.92);
        cairo_line_to(cr, s * 0.58, s * 0.74);
        Paint::Fill(cr, Rgb::FromHsv(40, 0.9, 1.0));
    } else {  // a castle on a hill
        // The ellipse is centred on the lower edge, so only its top shows, at 0.68 s. The walls go
        // down to 0.72 s and so stand in the hill rather than above it.
        Paint::Ellipse(cr, s * 0.5, s * 1.0, s * 0.7, s * 0.32);
        Paint::Fill(cr, Rgb::FromHsv(110, 0.6, 0.75));
        const Rgb stone = Rgb::FromHsv(230, 0.1, 0.9);
        cairo_rectangle(cr, s * 0.3, s * 0.42, s * 0.4, s * 0.3);
        Paint::Shade(cr, stone, s * 0.42, s * 0.72, 3);
        for (int side = -1; side <= 1; side += 2) {
            // Towers are centred 0.22 s to each side and start at 0.3 s, above the wall's top at
            // 0.42 s; the roofs are 0.02 s wider than the tower on each side.
            cairo_rectangle(cr, s * 0.5 + side * s * 0.22 - s * 0.08, s * 0.3, s * 0.16, s * 0.42);
            Paint::Shade(cr, stone, s * 0.3, s * 0.72, 3);
            cairo_move_to(cr, s * 0.5 + side * s * 0.22 - s * 0.1, s * 0.3);
            cairo_line_to(cr, s * 0.5 + side * s * 0.22, s * 0.16);
            cairo_line_to(cr, s * 0.5 + side * s * 0.22 + s * 0.1, s * 0.3);
            cairo_close_path(cr);
            Paint::Shade(cr, Rgb::FromHsv(355, 0.7, 0.9), s * 0.16, s * 0.3, 3);
        }
        Paint::RoundedRect(cr, s * 0.44, s * 0.55, s * 0.12, s * 0.17, s * 0.05);
        Paint::Fill(cr, kInk);
    }
    cairo_restore(cr);
    Paint::Gloss(cr, s * 0.32, s * 0.2, s * 0.2, s * 0.07, 0.35);
}

}  // namespace

std::vector<AtlasSprite> ShellArt::Sprites() {
    std::vector<AtlasSprite> out;

    // ---- The speed boost's speedometer; the needle turns about its foot ----
    out.push_back(Make("speedometer_dial", 400, 230, [](cairo_t* cr) { Dial(cr, 400, 230); }));
    // The pivot is given as shares of the canvas, with y counted from the bottom: 0.1 of 170 is 17
    // pixels, which is y = 153 from the top and so within a pixel of the hub's centre at 152.
    // Moving the hub means changing the pivot too.
    out.push_back(Make("speedometer_needle", 32, 170, [](cairo_t* cr) {
        cairo_move_to(cr, 16, 4);
        cairo_line_to(cr, 26, 150);
        cairo_line_to(cr, 6, 150);
        cairo_close_path(cr);
        Paint::Shade(cr, Rgb::FromHsv(355, 0.8, 0.95), 4, 150, 2);
        cairo_arc(cr, 16, 152, 14, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, 16, 152, 14, 3);
    }, {0, 0, 0, 0}, 0.5, 0.1));

    // ---- Main-screen icons, drawn to sit on "button_round" ----
    out.push_back(Make("icon_free_gold", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(130, 0.6, 0.85));
        // Coins are laid from back to front, and only the front one carries a sign because it
        // overlaps the other two.
        Coin(cr, 38, 58, 20, kGold, "");
        Coin(cr, 58, 52, 20, kGold, "");
        Coin(cr, 46, 38, 22, kGold, "$");
    }));
    out.push_back(Make("icon_lucky_wheel", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(280, 0.5, 0.85));
        MiniWheel(cr, 48, 52, 30);
    }));
    out.push_back(Make("icon_quests", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(30, 0.7, 0.95));
        Scroll(cr, 48, 48, 50);
    }));
    out.push_back(Make("icon_tournament", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(215, 0.6, 0.8));
        Trophy(cr, 48, 48, 46);
    }));
    out.push_back(Make("icon_event", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(45, 0.75, 1.0));
        Flag(cr, 48, 48, 40, Rgb::FromHsv(355, 0.75, 0.95));
    }));
    out.push_back(Make("icon_shop", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(340, 0.55, 0.95));
        Bag(cr, 48, 48, 44, Rgb::FromHsv(200, 0.6, 0.95));
    }));
    out.push_back(Make("icon_daily_rewards", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(170, 0.6, 0.8));
        Gift(cr, 48, 50, 40, Rgb::FromHsv(330, 0.6, 0.95), kGold);
    }));
    out.push_back(Make("icon_hard_currency_video", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(260, 0.55, 0.85));
        Gem(cr, 42, 46, 26, Rgb::FromHsv(300, 0.6, 1.0));
        // The play badge stays within the disc: its centre is about 25.5 pixels from (48, 48), and
        // with its radius of 16 it reaches 41.5 of the disc's 42.
        cairo_arc(cr, 66, 66, 16, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(355, 0.75, 0.95), 66, 66, 16, 3);
        cairo_move_to(cr, 61, 58);
        cairo_line_to(cr, 74, 66);
        cairo_line_to(cr, 61, 74);
        cairo_close_path(cr);
        Paint::Fill(cr, kWhite);
    }));

    // ---- Tournament rows: the money box and the picture frame, for the player's row and the others ----
    out.push_back(MoneyPlate("tournament_money_plate_self", Rgb::FromHsv(45, 0.6, 1.0)));
    out.push_back(MoneyPlate("tournament_money_plate_opponent", Rgb::FromHsv(210, 0.25, 0.98)));
    out.push_back(AvatarPlate("tournament_avatar_plate_self", kGold));
    out.push_back(AvatarPlate("tournament_avatar_plate_opponent", Rgb::FromHsv(210, 0.3, 0.9)));

    // ---- The event button: before the event (a flag), once the result waits (a chest to grab) ----
    out.push_back(Make("event_button_start", 96, 96, [](cairo_t* cr) {
        IconDisc(cr, Rgb::FromHsv(45, 0.75, 1.0));
        Flag(cr, 48, 46, 40, Rgb::FromHsv(270, 0.6, 0.9));
    }));
    out.push_back(Make("event_button_grab", 96, 96, [](cairo_t* cr) {
        Paint::Glow(cr, 48, 48, 48, Rgb{1, 0.95, 0.6}, 0.8);
        // The chest is painted for 136 x 126 and halved to 68 x 63 pixels, placed at (14, 18),
        // which centres it across the canvas. The restore returns to plain pixels for the sparkle.
        cairo_save(cr);
        cairo_translate(cr, 14, 18);
        cairo_scale(cr, 0.5, 0.5);
        // The colours are the same as those of "lootbox_tier3" in UiArtist.cpp.
        Chest(cr, 136, 126, Rgb::FromHsv(280, 0.6, 0.75), kGold, Rgb::FromHsv(190, 0.8, 1.0));
        cairo_restore(cr);
        Paint::Star(cr, 74, 22, 10, 4, 4);
        Paint::Fill(cr, kWhite);
    }));
    out.push_back(TimerPlate("event_timer_plate_green", Rgb::FromHsv(120, 0.65, 0.8)));
    out.push_back(TimerPlate("event_timer_plate_red", Rgb::FromHsv(355, 0.7, 0.9)));

    // ---- The daily ladder's marker of today: a glowing gold frame, sliced over the day's cell ----
    out.push_back(Make("daily_reward_today", 96, 96, [](cairo_t* cr) {
        // Only strokes are used, so the middle stays transparent and the cell beneath shows
        // through. The pale band covers 0 to 8 pixels from the edge and the gold one 5 to 11, so
        // gold overlaps the glow.
        Paint::RoundedRect(cr, 4, 4, 88, 88, 22);
        Paint::Stroke(cr, Rgb{1, 0.95, 0.6}, 8, 0.5);
        Paint::RoundedRect(cr, 8, 8, 80, 80, 18);
        Paint::Stroke(cr, kGold, 6);
    }, {30, 30, 30, 30}));

    // ---- The skins carousel ----
    out.push_back(Make("carousel_dot_on", 32, 32, [](cairo_t* cr) {
        cairo_arc(cr, 16, 16, 12, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, 16, 16, 12, 2);
    }));
    // The dot is smaller than the lit one but has the same 32 x 32 canvas, so swapping the two
    // does not move the row.
    out.push_back(Make("carousel_dot_off", 32, 32, [](cairo_t* cr) {
        cairo_arc(cr, 16, 16, 9, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{0.2, 0.18, 0.3}, 0.5);
    }));
    out.push_back(Make("carousel_arrow_left", 96, 96, [](cairo_t* cr) { Arrow(cr, 96, -1); }));
    out.push_back(Make("carousel_arrow_right", 96, 96, [](cairo_t* cr) { Arrow(cr, 96, 1); }));

    // ---- Rating and cross-promotion ----
    out.push_back(Make("rating_star", 96, 96, [](cairo_t* cr) {
        // A five-pointed star standing on two points reaches 44 pixels above its centre but only
        // about 36 below. Centring it at y = 52 instead of 48 therefore puts it in the middle of
        // the canvas.
        Paint::Star(cr, 48, 52, 44, 20, 5);
        Paint::Shade(cr, kGold, 8, 94, 4);
        Paint::Gloss(cr, 40, 34, 10, 6, 0.7);
    }));
    // Shares the star's centre and radii with "rating_star", so the two line up when one replaces
    // or covers the other.
    out.push_back(Make("rating_star_empty", 96, 96, [](cairo_t* cr) {
        Paint::Star(cr, 48, 52, 44, 20, 5);
        Paint::Shade(cr, Rgb::FromHsv(230, 0.1, 0.75), 8, 94, 4);
    }));
    // The count must match the three scenes SiblingGame knows; i is captured by value because it
    // changes on each pass.
    for (int i = 0; i < 3; ++i)
        out.push_back(Make("sibling_game_" + std::to_string(i), 160, 160, [i](cairo_t* cr) { SiblingGame(cr, i, 160); }));
    return out;
}

}  // namespace tools
