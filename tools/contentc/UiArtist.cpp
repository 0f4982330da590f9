/*
 * Paints the bulk of the interface and world pictures with cairo and returns them as sprites for
 * atlases. Platform and Background each build one sprite, choosing colours and details from a skin
 * number or a picture name. MainUiItems gathers these with chests, icons, buttons, portraits and
 * the wheel, then appends the sprites of ShellArt and QuestsArt; DynamicUi builds one numbered
 * icon per shop row. The painters in the unnamed namespace only draw into the context they are
 * given, while Make receives them as lambdas along with canvas size, slice margins, pivot and
 * scale.
 */
#include "tools/contentc/UiArtist.h"

#include "tools/contentc/ArtPieces.h"
#include "tools/contentc/CreatureLook.h"
#include "tools/contentc/CreaturePainter.h"
#include "tools/contentc/Paint.h"
#include "tools/contentc/QuestsArt.h"
#include "tools/contentc/ShellArt.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace tools {

using namespace art;

namespace {

void Face(cairo_t* cr, int index, double size) {
    // 24 friendly portraits: dragons, monsters, knights and mages in rotating colours.
    const double c = size / 2, r = size * 0.46;
    // The hue factors (47, 83, 30, 61, 19, 37) make neighbouring portraits differ. Products run
    // past a full turn, for example 23 * 47 = 1081, so the colours rely on Rgb::FromHsv accepting
    // such angles.
    const Rgb bg = Rgb::FromHsv(index * 47.0, 0.45, 0.95);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    Paint::ShadeRound(cr, bg, c, c, r, 4);
    cairo_save(cr);
    // Shoulders, horns and hats may run past the disc; the clip cuts them 2 pixels inside its
    // edge. The white ring is stroked after the restore, so it is not clipped and covers the cut.
    cairo_arc(cr, c, c, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    // The kind repeats every four portraits: 0 dragon, 1 monster, 2 knight, 3 mage. Knights keep a
    // human skin tone, while the other kinds get one that depends on the index.
    const int kind = index % 4;
    const Rgb skin = kind == 2 ? Rgb::FromHsv(28, 0.35, 1.0) : Rgb::FromHsv(index * 83.0 + 40, 0.6, 0.92);
    // Shoulders.
    Paint::Ellipse(cr, c, size * 0.98, size * 0.38, size * 0.26);
    Paint::Shade(cr, kind == 2 ? Rgb::FromHsv(index * 30.0, 0.6, 0.8) : skin.Darker(0.1), size * 0.72, size, 3);
    if (kind == 0) {  // dragon
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, c + s * size * 0.12, size * 0.3);
            cairo_line_to(cr, c + s * size * 0.24, size * 0.1);
            cairo_line_to(cr, c + s * size * 0.26, size * 0.32);
            Paint::Shade(cr, Rgb{1, 0.95, 0.8}, size * 0.1, size * 0.32, 2.5);
        }
    } else if (kind == 1) {  // monster with antennae
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, c + s * size * 0.1, size * 0.3);
            cairo_line_to(cr, c + s * size * 0.2, size * 0.12);
            Paint::Stroke(cr, skin.Darker(0.4), 4);
            cairo_arc(cr, c + s * size * 0.2, size * 0.12, size * 0.05, 0, 2 * M_PI);
            Paint::Fill(cr, Rgb::FromHsv(index * 61.0, 0.7, 1));
        }
    }
    // The head is drawn over the feet of the horns and antennae, whereas helmet, hair and hat
    // follow it because they lie on top.
    Paint::Ellipse(cr, c, size * 0.5, size * 0.24, size * 0.23);
    Paint::ShadeRound(cr, skin, c, size * 0.5, size * 0.24, 3);
    if (kind == 2) {  // knight's helmet or hair
        cairo_arc(cr, c, size * 0.46, size * 0.25, M_PI, 2 * M_PI);
        // Of the knights 2, 6, 10, 14, 18 and 22, those with index % 8 == 2 (2, 10 and 18) wear
        // steel; the rest have coloured hair.
        Paint::Shade(cr, index % 8 == 2 ? Rgb{0.75, 0.78, 0.85} : Rgb::FromHsv(index * 19.0, 0.6, 0.6), size * 0.2, size * 0.46, 3);
    } else if (kind == 3) {  // mage's hat
        cairo_move_to(cr, c - size * 0.3, size * 0.36);
        cairo_line_to(cr, c + size * 0.06, size * 0.02);
        cairo_line_to(cr, c + size * 0.3, size * 0.36);
        cairo_close_path(cr);
        Paint::Shade(cr, Rgb::FromHsv(index * 37.0 + 200, 0.6, 0.8), size * 0.02, size * 0.36, 3);
        Paint::Star(cr, c, size * 0.24, size * 0.05, size * 0.02, 5);
        Paint::Fill(cr, kGold);
    }
    // Monsters get one to three eyes: portrait 9 has one, 1 has two and 5 has three.
    const int eyes = kind == 1 ? 1 + index % 3 : 2;
    for (int i = 0; i < eyes; ++i) {
        // Eyes are spread evenly over 0.2 of the size, so two of them stand 12.8 pixels to either
        // side of the centre at size 128. A single eye is handled apart because eyes - 1 would
        // make the division 0 / 0.
        const double ex = c + (eyes == 1 ? 0 : (i / double(eyes - 1) - 0.5) * size * 0.2);
        cairo_arc(cr, ex, size * 0.48, size * 0.045, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
        cairo_arc(cr, ex + 1, size * 0.485, size * 0.025, 0, 2 * M_PI);
        Paint::Fill(cr, kInk);
    }
    // With y pointing down, the arc from 0.15 pi to 0.85 pi passes through the lowest point of the
    // circle, which makes the mouth a smile.
    cairo_arc(cr, c, size * 0.57, size * 0.07, 0.15 * M_PI, 0.85 * M_PI);
    Paint::Stroke(cr, kInk, 3);
    cairo_restore(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    Paint::Stroke(cr, Rgb{1, 1, 1}, 5);
}

void Guide(cairo_t* cr, double w, double h) {
    // The talking character: a cheerful dragon keeper in a sky-blue coat, waving, with a
    // baby dragon on her shoulder. Drawn for a 300 x 420 box.
    cairo_save(cr);
    // Scaling from the 300 x 420 design box lets the coordinates below stay plain numbers for any
    // w and h. Unequal ratios would stretch the figure.
    cairo_scale(cr, w / 300, h / 420);
    const Rgb coat = Rgb::FromHsv(205, 0.6, 0.92), hair = Rgb::FromHsv(22, 0.75, 0.72);
    const Rgb skin = Rgb::FromHsv(24, 0.28, 1.0), scarf = Rgb::FromHsv(35, 0.85, 1.0);
    // Ponytail and the back of the hair.
    cairo_move_to(cr, 200, 120);
    // The ponytail and back hair come first so that coat, neck and face cover their inner parts.
    cairo_curve_to(cr, 262, 130, 270, 210, 240, 262);
    cairo_curve_to(cr, 236, 226, 226, 190, 196, 176);
    cairo_close_path(cr);
    Paint::Shade(cr, hair, 120, 262, kLine);
    Paint::Ellipse(cr, 150, 158, 76, 76);
    Paint::Shade(cr, hair, 82, 234, kLine);
    // Coat with rounded shoulders.
    cairo_move_to(cr, 40, 420);
    cairo_curve_to(cr, 40, 300, 70, 262, 150, 262);
    cairo_curve_to(cr, 230, 262, 260, 300, 260, 420);
    cairo_close_path(cr);
    Paint::Shade(cr, coat, 262, 420, kLine);
    cairo_move_to(cr, 150, 300);
    cairo_line_to(cr, 150, 420);
    Paint::Stroke(cr, coat.Darker(0.3), 3, 0.6);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 162, 326 + 30 * i, 6, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, 162, 326 + 30 * i, 6, 2);
    }
    // Neck and scarf.
    Paint::RoundedRect(cr, 132, 222, 36, 40, 10);
    Paint::Shade(cr, skin.Darker(0.08), 222, 262, kLine * 0.8);
    cairo_move_to(cr, 100, 262);
    cairo_curve_to(cr, 120, 248, 180, 248, 200, 262);
    cairo_curve_to(cr, 196, 282, 104, 282, 100, 262);
    cairo_close_path(cr);
    Paint::Shade(cr, scarf, 248, 282, kLine);
    cairo_move_to(cr, 176, 272);
    cairo_line_to(cr, 190, 318);
    cairo_line_to(cr, 170, 314);
    cairo_line_to(cr, 164, 276);
    cairo_close_path(cr);
    Paint::Shade(cr, scarf.Darker(0.08), 272, 318, kLine * 0.8);
    // Waving arm.
    cairo_move_to(cr, 66, 300);
    cairo_curve_to(cr, 40, 270, 34, 230, 44, 200);
    cairo_line_to(cr, 70, 206);
    cairo_curve_to(cr, 66, 232, 72, 262, 96, 284);
    cairo_close_path(cr);
    Paint::Shade(cr, coat.Lighter(0.05), 200, 300, kLine);
    cairo_arc(cr, 56, 188, 20, 0, 2 * M_PI);
    Paint::ShadeRound(cr, skin, 56, 188, 20, kLine);
    for (int f = 0; f < 3; ++f) {
        // The middle finger is 6 pixels higher than its neighbours. All three reach below y = 168,
        // the top of the palm circle, so they join the hand.
        Paint::RoundedRect(cr, 40 + f * 11, 158 - (f == 1 ? 6 : 0), 10, 26, 5);
        Paint::Shade(cr, skin, 152, 184, kLine * 0.6);
    }
    // Ears, face, fringe.
    for (int side = -1; side <= 1; side += 2) {
        Paint::Ellipse(cr, 150 + side * 60, 172, 11, 15);
        Paint::Shade(cr, skin, 157, 187, kLine * 0.8);
    }
    Paint::Ellipse(cr, 150, 168, 60, 64);
    Paint::ShadeRound(cr, skin, 150, 168, 62, kLine);
    // The fringe must follow the face, since it lies across the forehead and overlaps the back
    // hair at both sides.
    cairo_move_to(cr, 88, 160);
    cairo_curve_to(cr, 86, 90, 214, 84, 212, 160);
    cairo_curve_to(cr, 196, 128, 170, 112, 150, 118);
    cairo_curve_to(cr, 136, 136, 112, 146, 88, 160);
    cairo_close_path(cr);
    Paint::Shade(cr, hair, 92, 160, kLine);
    Paint::Gloss(cr, 128, 108, 26, 9, 0.45);
    // Eyes with lashes, brows, blush and an open smile.
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the eye positions, lashes and cheeks. The white glint is always 3 pixels to
        // the left of the eye's centre, so both eyes seem lit from the same side.
        const double ex = 150 + side * 24, ey = 172;
        Paint::Ellipse(cr, ex, ey, 12, 15);
        Paint::Fill(cr, Rgb{1, 1, 1});
        Paint::Ellipse(cr, ex, ey + 2, 9, 11);
        Paint::ShadeRound(cr, Rgb::FromHsv(140, 0.6, 0.6), ex, ey + 2, 10, 0);
        Paint::Ellipse(cr, ex, ey + 3, 5, 6);
        Paint::Fill(cr, kInk);
        cairo_arc(cr, ex - 3, ey - 2, 3.2, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
        // The eye's outline is traced again after the iris and pupil so that the ink line lies on
        // top of them.
        Paint::Ellipse(cr, ex, ey, 12, 15);
        Paint::Stroke(cr, kInk, 2.5);
        cairo_move_to(cr, ex + side * 9, ey - 11);
        cairo_line_to(cr, ex + side * 15, ey - 16);
        Paint::Stroke(cr, kInk, 2.5);
        cairo_move_to(cr, ex - 12, ey - 24);
        cairo_curve_to(cr, ex - 4, ey - 29, ex + 4, ey - 29, ex + 12, ey - 25);
        Paint::Stroke(cr, hair.Darker(0.3), 4);
        Paint::Ellipse(cr, 150 + side * 40, 196, 11, 6);
        Paint::Fill(cr, Rgb::FromHsv(350, 0.5, 1), 0.55);
    }
    cairo_move_to(cr, 134, 204);
    cairo_curve_to(cr, 140, 220, 160, 220, 166, 204);
    cairo_close_path(cr);
    Paint::Fill(cr, Rgb::FromHsv(350, 0.6, 0.65));
    // The mouth is traced twice, once for the red fill and once for the ink outline.
    cairo_move_to(cr, 134, 204);
    cairo_curve_to(cr, 140, 220, 160, 220, 166, 204);
    cairo_close_path(cr);
    Paint::Stroke(cr, kInk, 2.5);
    cairo_restore(cr);

    // Her little friend: a real baby dragon of the game, perched on her shoulder.
    const auto model = CreaturePainter::Build("friend", CreatureLook::For("babydragon", 12, 40));
    // The friend is placed outside the 300 x 420 scaling, so its position is given in shares of w
    // and h: (240, 279.3) on the usual canvas. Its model scale is applied on top of 0.62.
    cairo_save(cr);
    cairo_translate(cr, w * 0.8, h * 0.665);
    cairo_scale(cr, 0.62 * model.scale, 0.62 * model.scale);
    // Parts are painted in the order of the model's list, which thus sets the layering. Parts
    // hidden in the setup pose are skipped, and so is the ground shadow, which would otherwise lie
    // across her coat.
    for (const auto& part : model.parts)
        if (part.visibleInSetup && part.slot != "shadow") part.draw(cr);
    cairo_restore(cr);
}

void Hand(cairo_t* cr, double w, double h) {
    const Rgb skin = Rgb::FromHsv(28, 0.3, 1.0);
    // Pointing up: the fingertip is at the top centre.
    Paint::RoundedRect(cr, w * 0.38, h * 0.04, w * 0.2, h * 0.5, w * 0.1);
    Paint::Shade(cr, skin, 0, h * 0.5, kLine);
    Paint::RoundedRect(cr, w * 0.22, h * 0.38, w * 0.62, h * 0.42, w * 0.16);
    Paint::Shade(cr, skin, h * 0.38, h * 0.8, kLine);
    // Short lines at 0.58 w, 0.67 w and 0.76 w divide the folded fingers.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.58 + 0.09 * i), h * 0.42);
        cairo_line_to(cr, w * (0.58 + 0.09 * i), h * 0.52);
        Paint::Stroke(cr, skin.Darker(0.35), 3);
    }
    // The cuff begins 0.02 h above the fist's lower edge and so covers the joint.
    Paint::RoundedRect(cr, w * 0.26, h * 0.78, w * 0.52, h * 0.18, 6);
    Paint::Shade(cr, Rgb::FromHsv(205, 0.6, 0.9), h * 0.78, h * 0.96, kLine);
    Paint::Ellipse(cr, w * 0.47, h * 0.1, w * 0.05, h * 0.03);
    Paint::Fill(cr, Rgb{1, 1, 1}, 0.7);
}

void Island(cairo_t* cr, double w, double h, const Rgb& grass, const Rgb& rock) {
    cairo_move_to(cr, w * 0.08, h * 0.45);
    cairo_curve_to(cr, w * 0.2, h * 0.9, w * 0.4, h * 0.98, w * 0.5, h * 0.98);
    cairo_curve_to(cr, w * 0.6, h * 0.98, w * 0.8, h * 0.9, w * 0.92, h * 0.45);
    cairo_close_path(cr);
    Paint::Shade(cr, rock, h * 0.45, h, kLine);
    // The grass reaches 0.44 w to each side and the rock 0.42 w, so it overhangs the cliff by
    // about 5 pixels on a 260 pixel canvas and hides the rock's flat top edge.
    Paint::Ellipse(cr, w * 0.5, h * 0.45, w * 0.44, h * 0.18);
    Paint::Shade(cr, grass, h * 0.27, h * 0.63, kLine);
    for (int i = 0; i < 3; ++i) {
        // Trees stand at 0.3, 0.5 and 0.7 of the width, the middle one 0.04 h higher so that the
        // row does not look straight. Each crown is painted after its trunk and covers the trunk's
        // top.
        const double tx = w * (0.3 + 0.2 * i), ty = h * (0.38 - 0.04 * (i % 2));
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx, ty - h * 0.12);
        Paint::Stroke(cr, Rgb{0.45, 0.3, 0.2}, 5);
        cairo_arc(cr, tx, ty - h * 0.16, w * 0.07, 0, 2 * M_PI);
        Paint::ShadeRound(cr, grass.Darker(0.15), tx, ty - h * 0.16, w * 0.07, 3);
    }
    Paint::Gloss(cr, w * 0.35, h * 0.38, w * 0.15, h * 0.05, 0.4);
}

void Lock(cairo_t* cr, double w, double h) {
    // The shackle is a half circle whose ends stop at the body's top edge; the body is drawn
    // afterwards and covers the ends of the thick stroke.
    cairo_arc(cr, w / 2, h * 0.42, w * 0.24, M_PI, 2 * M_PI);
    Paint::Stroke(cr, Rgb{0.5, 0.52, 0.6}, w * 0.12);
    Paint::RoundedRect(cr, w * 0.15, h * 0.42, w * 0.7, h * 0.5, 10);
    Paint::Shade(cr, kGold, h * 0.42, h * 0.92, kLine);
    cairo_arc(cr, w / 2, h * 0.6, w * 0.07, 0, 2 * M_PI);
    Paint::Fill(cr, kInk);
    // The slot starts at the centre of the round hole, so the two ink shapes merge into one
    // keyhole.
    cairo_rectangle(cr, w / 2 - w * 0.03, h * 0.6, w * 0.06, h * 0.16);
    Paint::Fill(cr, kInk);
}


}  // namespace

AtlasSprite UiArtist::Platform(const std::string& name, int skinId) {
    struct Style {
        Rgb top, side;
    };
    // This green and brown pair is what a skin gets when it has no case below; skin 1 in
    // MainUiItems relies on it.
    Style st{Rgb::FromHsv(105, 0.55, 0.85), Rgb::FromHsv(30, 0.45, 0.65)};
    switch (skinId) {
        case 3: st = {Rgb::FromHsv(40, 0.35, 0.9), Rgb::FromHsv(35, 0.45, 0.7)}; break;
        case 5: st = {Rgb::FromHsv(220, 0.08, 0.75), Rgb::FromHsv(220, 0.1, 0.55)}; break;
        case 7: st = {Rgb::FromHsv(48, 0.75, 1.0), Rgb::FromHsv(38, 0.8, 0.8)}; break;
        case 8: st = {Rgb::FromHsv(15, 0.9, 0.95), Rgb::FromHsv(0, 0.6, 0.35)}; break;
        case 9: st = {Rgb::FromHsv(195, 0.25, 1.0), Rgb::FromHsv(200, 0.45, 0.85)}; break;
        case 10: st = {Rgb::FromHsv(340, 0.45, 1.0), Rgb::FromHsv(330, 0.55, 0.8)}; break;
        case 11: st = {Rgb::FromHsv(280, 0.55, 0.75), Rgb::FromHsv(45, 0.8, 0.85)}; break;
        case 14: st = {Rgb::FromHsv(130, 0.6, 0.8), Rgb::FromHsv(35, 0.4, 0.55)}; break;
        case 15: st = {Rgb::FromHsv(190, 0.6, 0.9), Rgb::FromHsv(10, 0.6, 0.9)}; break;
        case 17: st = {Rgb::FromHsv(95, 0.85, 0.9), Rgb::FromHsv(110, 0.5, 0.45)}; break;
        default: break;
    }
    const int w = 180, h = 110;
    // The lambda copies the style, size and skin number, so it holds no reference to this
    // function's locals.
    return Make(name, w, h, [=](cairo_t* cr) {
        const double cx = w / 2.0, topY = 38, rx = 82, ry = 30;
        if (skinId == 3) {
            // Stepped stone: three tiers.
            for (int i = 2; i >= 0; --i) {
                // Tiers are painted from the highest and narrowest to the lowest and widest. Their
                // tops are at y = 46, 56 and 66 with a height of 34 each, so every lower tier
                // covers the one behind it except for a 10 pixel step.
                Paint::RoundedRect(cr, cx - rx + i * 14, topY + 8 + i * -10 + 20, 2 * (rx - i * 14), 34, 6);
                Paint::Shade(cr, st.side.Lighter(0.1 * i), topY + 18 - i * 10, topY + 52, kLine);
            }
            // The top slab ends at topY + 8 = 46, exactly where the highest tier begins.
            Paint::RoundedRect(cr, cx - rx + 30, topY - 14, 2 * (rx - 30), 22, 5);
            Paint::Shade(cr, st.top, topY - 14, topY + 8, kLine);
            // This skin replaces the island shape completely, so it returns before the pedestal
            // code; skin 15 does the same.
            return;
        }
        if (skinId == 15) {
            for (int i = 0; i < 4; ++i) {
                const Rgb c = Rgb::FromHsv(i * 90.0 + 20, 0.6, 0.95);
                // Four blocks 36 wide at steps of 39 fill x from 14 to 167, and every second one
                // is 8 pixels lower. Their hues are 20, 110, 200 and 290.
                Paint::RoundedRect(cr, 14 + i * 39, topY + 4 + (i % 2) * 8, 36, 36, 6);
                Paint::Shade(cr, c, topY, topY + 48, kLine);
            }
            Paint::RoundedRect(cr, 30, topY - 22, 120, 30, 8);
            Paint::Shade(cr, st.top, topY - 22, topY + 8, kLine);
            return;
        }
        // A floating island pedestal: sloped side, then the flat top.
        cairo_move_to(cr, cx - rx, topY);
        // The slope starts at the widest points of the top ellipse and narrows to the lower edge,
        // 4 pixels above the end of the canvas. The ellipse painted later hides its flat upper
        // edge.
        cairo_curve_to(cr, cx - rx * 0.8, topY + 60, cx - 20, h - 4, cx, h - 4);
        cairo_curve_to(cr, cx + 20, h - 4, cx + rx * 0.8, topY + 60, cx + rx, topY);
        cairo_close_path(cr);
        Paint::Shade(cr, st.side, topY, h, kLine);
        // Details on the side are painted before the top, whose front edge hangs down to topY + 30
        // in the middle and covers their upper ends.
        if (skinId == 8 || skinId == 17) {
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, cx - 50 + i * 30, topY + 10);
                cairo_curve_to(cr, cx - 48 + i * 30, topY + 30, cx - 40 + i * 30, topY + 40, cx - 44 + i * 30, topY + 52 - (i % 2) * 10);
                Paint::Stroke(cr, st.top, 5, 0.8);
            }
        }
        if (skinId == 5) {
            for (int i = 0; i < 5; ++i) {
                Paint::Ellipse(cr, cx - 60 + i * 30, topY + 22 + (i % 2) * 12, 14, 10);
                Paint::Fill(cr, st.side.Darker(0.2), 0.5);
            }
        }
        Paint::Ellipse(cr, cx, topY, rx, ry);
        Paint::Shade(cr, st.top, topY - ry, topY + ry, kLine);
        // A lighter, half transparent oval, 3 pixels higher and three quarters as wide, gives the
        // flat top some depth.
        Paint::Ellipse(cr, cx, topY - 3, rx * 0.75, ry * 0.6);
        Paint::Fill(cr, st.top.Lighter(0.25), 0.5);
        if (skinId == 7 || skinId == 11) {
            for (int i = 0; i < 8; ++i) {
                // Angles from 0.1 pi to 0.9 pi follow the front rim of the top ellipse, and the
                // minus sign before the cosine makes them run left to right. The first block lands
                // at about x = 7, y = 35.
                const double a = M_PI * (0.1 + 0.8 * i / 7.0);
                cairo_rectangle(cr, cx - rx * std::cos(a) - 5, topY + ry * std::sin(a) - 12, 10, 12);
            }
            // All eight blocks are collected in one path and shaded together, so the range covers
            // the whole row and not a single block.
            Paint::Shade(cr, skinId == 7 ? st.top.Darker(0.1) : kGold, topY - 12, topY + ry, 2.5);
        }
        if (skinId == 10) {
            for (int i = 0; i < 3; ++i) {
                const double hx = cx - 45 + i * 45, hy = topY + 38;
                cairo_move_to(cr, hx, hy + 8);
                // The heart is two mirrored curves that start at the lower point, meet in the
                // notch at hy - 4 and return. Skin hearts on the candy background are built in the
                // same way.
                cairo_curve_to(cr, hx - 12, hy, hx - 6, hy - 10, hx, hy - 4);
                cairo_curve_to(cr, hx + 6, hy - 10, hx + 12, hy, hx, hy + 8);
                Paint::Fill(cr, Rgb::FromHsv(350, 0.7, 1));
            }
        }
        if (skinId == 9) {
            for (int i = 0; i < 5; ++i) {
                // Icicles begin 4 pixels above the rim's lowest point and hang 18 or 28 pixels
                // below it in turn, so the row looks uneven.
                cairo_move_to(cr, cx - 56 + i * 28, topY + ry - 4);
                cairo_line_to(cr, cx - 50 + i * 28, topY + ry + 18 + (i % 2) * 10);
                cairo_line_to(cr, cx - 44 + i * 28, topY + ry - 4);
                Paint::Fill(cr, Rgb{0.9, 0.97, 1}, 0.9);
            }
        }
        if (skinId == 14) {
            cairo_move_to(cr, cx + 40, topY - 4);
            cairo_curve_to(cr, cx + 44, topY - 30, cx + 52, topY - 44, cx + 56, topY - 50);
            Paint::Stroke(cr, Rgb{0.5, 0.35, 0.2}, 5);
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + 0.3;
                Paint::Ellipse(cr, cx + 56 + 14 * std::cos(a), topY - 50 + 8 * std::sin(a), 14, 5);
                Paint::Fill(cr, Rgb::FromHsv(120, 0.7, 0.7));
            }
        }
        Paint::Gloss(cr, cx - 30, topY - 10, 28, 8, 0.45);
    }, {0, 0, 0, 0}, 0.5, 0.5);
}

AtlasSprite UiArtist::Background(const std::string& name, const WorldTheme& theme) {
    // The theme supplies the colours for every picture except the five names tested below, which
    // replace all three. A new special picture needs an entry here and one in the motif choice
    // further down.
    Rgb top = Rgb::FromHex(theme.skyTop), bottom = Rgb::FromHex(theme.skyBottom), ground = Rgb::FromHex(theme.ground);
    bool stars = false;
    if (name == "0001background_v3") { top = Rgb::FromHsv(20, 0.6, 1.0); bottom = Rgb::FromHsv(45, 0.35, 1.0); ground = Rgb::FromHsv(30, 0.5, 0.75); }
    if (name == "0001background_v6") { top = Rgb::FromHsv(250, 0.7, 0.35); bottom = Rgb::FromHsv(290, 0.45, 0.7); ground = Rgb::FromHsv(260, 0.4, 0.45); stars = true; }
    if (name == "0001background_v7") { top = Rgb::FromHsv(170, 0.45, 0.9); bottom = Rgb::FromHsv(90, 0.25, 1.0); ground = Rgb::FromHsv(110, 0.6, 0.7); }
    if (name == "0001background_v10") { top = Rgb::FromHsv(320, 0.35, 0.95); bottom = Rgb::FromHsv(200, 0.2, 1.0); ground = Rgb::FromHsv(280, 0.35, 0.8); }
    if (name == "0001background_v12") { top = Rgb::FromHsv(205, 0.35, 0.95); bottom = Rgb::FromHsv(190, 0.08, 1.0); ground = Rgb::FromHsv(195, 0.15, 0.98); }
    const int w = 540, h = 960;
    // Each picture gets its own layout of clouds and islets, seeded by its name.
    uint32_t seed = 2166136261u;
    // This is the 32-bit FNV-1a hash. The cast to unsigned char gives the same seed whether plain
    // char is signed or not, and the unsigned product wraps by definition.
    for (char ch : name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    const std::string motif = name == "0001background_v3" ? "sunset" : name == "0001background_v6" ? "night"
                            : name == "0001background_v7" ? "meadow" : name == "0001background_v10" ? "candy"
                            : name == "0001background_v12" ? "ice" : "day";
    // Laid out on a 540 x 960 canvas and stored at 432 x 768 (40 pixels per unit, 2.5 times
    // under the 1080 x 1920 reference): soft skies lose nothing and the world loads faster.
    constexpr double kStored = 0.8;
    // The scale of 100 * 0.8 / 2 = 40 pixels per unit makes the picture 432 / 40 = 10.8 by 768 /
    // 40 = 19.2 units. Because kStored appears in both the size and the scale, changing it alters
    // the sharpness but not the size in the world.
    return Make(name, static_cast<int>(w * kStored), static_cast<int>(h * kStored), [=](cairo_t* cr) {
        cairo_scale(cr, kStored, kStored);
        // The generator starts from the seed on each run of the painter, so a given name and theme
        // give the same layout.
        uint32_t rng = seed;
        auto next = [&rng](double lo, double hi) {
            // A linear congruential step modulo 2^32. The low byte is dropped because the low bits
            // of such a generator repeat quickly; the other 24 bits divided by 2^24 give a value
            // from 0 up to but not including 1. Every call advances the sequence, so adding or
            // removing a draw anywhere changes all that follows it.
            rng = rng * 1664525u + 1013904223u;
            return lo + (hi - lo) * ((rng >> 8) / double(1 << 24));
        };
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(sky, 0.75, bottom.r, bottom.g, bottom.b);
        // The last quarter of the sky fades 40 percent towards the ground colour, which softens
        // the change to the hills.
        cairo_pattern_add_color_stop_rgb(sky, 1, bottom.Mix(ground, 0.4).r, bottom.Mix(ground, 0.4).g, bottom.Mix(ground, 0.4).b);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        // Cairo keeps its own reference to a source pattern, so dropping ours here is allowed and
        // is needed to avoid a leak.
        cairo_pattern_destroy(sky);
        if (stars) {
            for (int i = 0; i < 70; ++i) {
                Paint::Star(cr, next(0, w), next(0, h * 0.6), next(1.5, 4), 1, 4);
                Paint::Fill(cr, Rgb{1, 1, 0.9}, next(0.5, 0.95));
            }
            Paint::Glow(cr, w * 0.76, h * 0.12, 90, Rgb{1, 0.95, 0.8}, 0.5);
            cairo_arc(cr, w * 0.76, h * 0.12, 40, 0, 2 * M_PI);
            Paint::Fill(cr, Rgb{1, 0.98, 0.85});
            // A disc in the sky's colour, shifted by (16, -8), covers most of the moon and leaves
            // a crescent. It is slightly transparent, so the covered part still shows faintly.
            cairo_arc(cr, w * 0.76 + 16, h * 0.12 - 8, 34, 0, 2 * M_PI);
            Paint::Fill(cr, top, 0.9);
        } else if (motif == "sunset") {
            Paint::Glow(cr, w * 0.5, h * 0.62, 320, Rgb{1, 0.85, 0.5}, 0.9);
            cairo_arc(cr, w * 0.5, h * 0.62, 70, 0, 2 * M_PI);
            Paint::Fill(cr, Rgb{1, 0.92, 0.6});
        } else {
            Paint::Glow(cr, w * 0.8, h * 0.1, 160, Rgb{1, 1, 0.85}, 0.85);
        }
        // Clouds: puffs of overlapping ovals with a shaded underside.
        const int clouds = motif == "night" ? 4 : 7;
        for (int i = 0; i < clouds; ++i) {
            // Cloud centres may lie up to 40 pixels outside the canvas, so some clouds are cut by
            // the edge. Heights stay in the upper 60 percent.
            const double cx = next(-40, w + 40), cy = next(60, h * 0.6), sc = next(0.5, 1.1);
            const double alpha = motif == "night" ? 0.16 : 0.85;
            // The four ovals are collected into one path and filled once; separate fills below
            // full opacity would show darker patches where they overlap. The offsets (b - 1.5) *
            // 34 are -51, -17, 17 and 51 before scaling.
            for (int b = 0; b < 4; ++b) Paint::Ellipse(cr, cx + (b - 1.5) * 34 * sc, cy + 6 * sc, 36 * sc, 20 * sc);
            Paint::Fill(cr, bottom.Darker(0.06), alpha * 0.6);
            // The white puffs follow the shade, which lies 6 pixels lower before scaling and
            // remains visible below them. Every second puff is raised by 16 to give a bumpy top.
            for (int b = 0; b < 4; ++b) Paint::Ellipse(cr, cx + (b - 1.5) * 34 * sc, cy - (b % 2) * 16 * sc, 38 * sc, 26 * sc);
            Paint::Fill(cr, Rgb{1, 1, 1}, alpha);
        }
        if (motif == "candy") {
            for (int i = 0; i < 9; ++i) {
                const double x = next(20, w - 20), y = next(80, h * 0.7), sc = next(6, 14);
                cairo_move_to(cr, x, y + sc);
                cairo_curve_to(cr, x - 2 * sc, y - 0.2 * sc, x - sc, y - 1.4 * sc, x, y - 0.6 * sc);
                cairo_curve_to(cr, x + sc, y - 1.4 * sc, x + 2 * sc, y - 0.2 * sc, x, y + sc);
                Paint::Fill(cr, Rgb::FromHsv(next(320, 360), 0.5, 1.0), 0.7);
            }
        }
        if (motif == "ice") {
            // Snowy peaks far away.
            for (int i = 0; i < 5; ++i) {
                // Peaks rise 160 to 300 pixels above a base at y = 768. The values are drawn in
                // the order of the declaration, so reordering them changes the picture.
                const double px = next(-40, w + 40), base = h * 0.8, peak = base - next(160, 300), half = next(90, 150);
                cairo_move_to(cr, px - half, base);
                cairo_line_to(cr, px, peak);
                cairo_line_to(cr, px + half, base);
                cairo_close_path(cr);
                Paint::Fill(cr, Rgb::FromHsv(205, 0.25, 0.92));
                // The snow cap's outer corners lie on the slopes: 35 percent of the way down, a
                // straight slope is 35 percent of the half width from the middle. The two inner
                // points at 28 and 38 percent make its lower edge jagged.
                cairo_move_to(cr, px - half * 0.35, peak + (base - peak) * 0.35);
                cairo_line_to(cr, px, peak);
                cairo_line_to(cr, px + half * 0.35, peak + (base - peak) * 0.35);
                cairo_line_to(cr, px + half * 0.1, peak + (base - peak) * 0.28);
                cairo_line_to(cr, px - half * 0.08, peak + (base - peak) * 0.38);
                cairo_close_path(cr);
                Paint::Fill(cr, Rgb{1, 1, 1});
            }
            for (int i = 0; i < 40; ++i) {
                cairo_arc(cr, next(0, w), next(0, h), next(1.5, 4), 0, 2 * M_PI);
                Paint::Fill(cr, Rgb{1, 1, 1}, 0.8);
            }
        }
        // Far islets floating in the haze, some with a waterfall.
        for (int i = 0; i < 3; ++i) {
            const double ix = next(50, w - 50), iy = next(200, h * 0.55), sc = next(0.45, 0.8);
            // Mixing the ground colour towards the sky's lower colour makes the islets look
            // distant.
            const Rgb land = ground.Mix(bottom, 0.45);
            cairo_move_to(cr, ix - 50 * sc, iy);
            cairo_curve_to(cr, ix - 24 * sc, iy + 50 * sc, ix + 24 * sc, iy + 50 * sc, ix + 50 * sc, iy);
            Paint::Fill(cr, ground.Darker(0.35).Mix(bottom, 0.5));
            Paint::Ellipse(cr, ix, iy, 52 * sc, 13 * sc);
            Paint::Fill(cr, land);
            // Only the first islet has a waterfall, and none has one in the ice picture, which
            // also leaves out the little trees.
            if (i == 0 && motif != "ice") {
                cairo_rectangle(cr, ix + 18 * sc, iy + 4, 7 * sc, 90 * sc);
                cairo_pattern_t* fall = cairo_pattern_create_linear(0, iy, 0, iy + 90 * sc);
                cairo_pattern_add_color_stop_rgba(fall, 0, 0.85, 0.95, 1, 0.8);
                // The same colour ends at zero opacity, so the water fades into the air and has no
                // hard lower edge.
                cairo_pattern_add_color_stop_rgba(fall, 1, 0.85, 0.95, 1, 0);
                cairo_set_source(cr, fall);
                cairo_fill(cr);
                cairo_pattern_destroy(fall);
            }
            for (int t = 0; t < 2 && motif != "ice"; ++t) {
                cairo_arc(cr, ix - 18 * sc + t * 26 * sc, iy - 12 * sc, 11 * sc, 0, 2 * M_PI);
                Paint::Fill(cr, ground.Darker(0.15).Mix(bottom, 0.4));
            }
        }
        // Rolling hills in two layers; trees on the near one in green worlds.
        for (int layer = 0; layer < 2; ++layer) {
            // The far layer is mixed 55 percent with the sky and the near one 20 percent, which
            // gives depth. The near layer is painted second and begins lower, around y = 835
            // instead of 768.
            const Rgb c = ground.Mix(bottom, layer == 0 ? 0.55 : 0.2);
            const double base = h * (0.8 + 0.07 * layer), phase = next(0, 6.28);
            // Two sine waves of different length avoid an evenly repeating line. Trees, flowers
            // and the outline all use this function, so they stay on the same hill.
            auto height = [&](double x) { return base - 42 * std::sin(x * 0.012 + phase) - 16 * std::sin(x * 0.033 + layer); };
            if (layer == 1 && (motif == "day" || motif == "meadow")) {
                for (int t = 0; t < 7; ++t) {
                    // The foot is 6 pixels below the hill's line. The trees are painted before
                    // their hill, which then covers the feet so that they seem to grow from behind
                    // the crest.
                    const double tx = next(10, w - 10), ty = height(tx) + 6, r = next(12, 22);
                    cairo_rectangle(cr, tx - 3, ty - r, 6, r);
                    Paint::Fill(cr, Rgb{0.5, 0.35, 0.25});
                    cairo_arc(cr, tx, ty - r * 1.3, r, 0, 2 * M_PI);
                    Paint::Fill(cr, ground.Darker(0.2));
                    cairo_arc(cr, tx - r * 0.3, ty - r * 1.55, r * 0.45, 0, 2 * M_PI);
                    Paint::Fill(cr, ground.Lighter(0.15), 0.7);
                }
            }
            cairo_move_to(cr, 0, h);
            // The crest is a chain of straight 10 pixel steps; since w is a multiple of 10, the
            // last point falls exactly on the right edge.
            for (int x = 0; x <= w; x += 10) cairo_line_to(cr, x, height(x));
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
            Paint::Fill(cr, c);
            if (motif == "meadow" && layer == 1) {
                for (int f = 0; f < 30; ++f) {
                    // Flowers stay at least 20 pixels below the crest. The crest is at most 835.2
                    // + 42 + 16 = 893.2, so the lower limit of the range, 913.2, stays above the
                    // upper limit of 950 and the range never turns round.
                    const double fx = next(0, w), fy = next(height(fx) + 20, h - 10);
                    Paint::Star(cr, fx, fy, 5, 2.5, 5);
                    Paint::Fill(cr, Rgb::FromHsv(next(0, 360), 0.5, 1.0), 0.9);
                }
            }
        }
    }, {0, 0, 0, 0}, 0.5, 0.5, 100 * kStored / 2);
}

std::vector<AtlasSprite> UiArtist::MainUiItems(const WorldTheme& theme) {
    std::vector<AtlasSprite> out;
    // The number picks the look in Platform and the text becomes the sprite's name. The two are
    // independent, so a new skin needs an entry here and, unless the default look will do, a case
    // there.
    const std::pair<int, const char*> platforms[] = {{1, "platform v1-150x76"}, {3, "platform_v3"}, {5, "platform_v5"},
                                                     {7, "platform_v7"}, {8, "platform_v8"}, {9, "platform_v9"},
                                                     {10, "platform_v10"}, {11, "platform_v11"}, {14, "platform_v14"},
                                                     {15, "platform_v15"}, {17, "platform_v17"}};
    for (const auto& [id, name] : platforms) out.push_back(Platform(name, id));
    for (const auto& bg : theme.backgrounds) out.push_back(Background(bg, theme));

    out.push_back(Make("lootbox_tier1", 140, 130, [](cairo_t* cr) { Chest(cr, 140, 130, Rgb::FromHsv(28, 0.6, 0.75), Rgb::FromHsv(40, 0.2, 0.8), Rgb::FromHsv(120, 0.7, 0.9)); }));
    out.push_back(Make("lootbox_tier2", 140, 130, [](cairo_t* cr) { Chest(cr, 140, 130, Rgb::FromHsv(210, 0.6, 0.8), Rgb::FromHsv(210, 0.08, 0.95), Rgb::FromHsv(330, 0.7, 1.0)); }));
    out.push_back(Make("lootbox_tier3", 140, 130, [](cairo_t* cr) { Chest(cr, 140, 130, Rgb::FromHsv(280, 0.6, 0.75), kGold, Rgb::FromHsv(190, 0.8, 1.0)); }));
    out.push_back(Make("lootbox_shadow", 140, 40, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_radial(70, 20, 0, 70, 20, 66);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.2, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.2, 0);
        cairo_save(cr);
        cairo_translate(cr, 70, 20);
        // The squash applies only while the circle is traced, which turns it into an oval of 66 by
        // about 18.5. The restore comes before the source is set, so the gradient itself stays
        // round and reaches full transparency at the oval's left and right ends.
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, 66, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }));
    out.push_back(Make("merge_ray_1", 256, 256, [](cairo_t* cr) { Sunburst(cr, 256, 12, 0.11, Rgb{1, 0.95, 0.6}); }));
    out.push_back(Make("merge_ray_2", 256, 256, [](cairo_t* cr) { Sunburst(cr, 256, 8, 0.2, Rgb{1, 1, 1}); }));
    out.push_back(Make("flight_slot_free", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 24, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1}, 0.35);
        cairo_arc(cr, 32, 32, 24, 0, 2 * M_PI);
        Paint::Stroke(cr, Rgb{1, 1, 1}, 5);
    }));
    out.push_back(Make("flight_slot_busy", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb{1, 1, 1}, 32, 32, 26, 3);
        for (int s = -1; s <= 1; s += 2) {
            // One wing is traced from the middle outwards and back, and s mirrors it to the other
            // side.
            cairo_move_to(cr, 32, 36);
            cairo_curve_to(cr, 32 + s * 8, 22, 32 + s * 18, 20, 32 + s * 20, 26);
            cairo_curve_to(cr, 32 + s * 14, 32, 32 + s * 8, 38, 32, 40);
            Paint::Fill(cr, Rgb::FromHsv(205, 0.6, 0.75));
        }
    }));
    out.push_back(Make("icon_money", 96, 96, [](cairo_t* cr) { Coin(cr, 48, 46, 40, kGold, "$"); }));
    out.push_back(Make("icon_tier2_currency", 96, 96, [](cairo_t* cr) {
        // The coin gets an empty label because the star is painted in its place.
        Coin(cr, 48, 46, 40, Rgb::FromHsv(200, 0.45, 0.95), "");
        Paint::Star(cr, 48, 46, 22, 10, 5);
        Paint::Shade(cr, Rgb{1, 1, 1}, 24, 68, 3);
    }));
    out.push_back(Make("icon_hard_currency", 96, 96, [](cairo_t* cr) { Gem(cr, 48, 50, 40, Rgb::FromHsv(300, 0.6, 1.0)); }));
    out.push_back(Make("icon_speed_boost", 96, 96, [](cairo_t* cr) {
        cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(200, 0.7, 0.95), 48, 48, 42, 4);
        Bolt(cr, 48, 48, 30, kGold);
    }));
    out.push_back(Make("icon_income_boost", 96, 96, [](cairo_t* cr) {
        cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(130, 0.65, 0.85), 48, 48, 42, 4);
        Coin(cr, 42, 44, 22, kGold, "$");
        Text(cr, "x5", 64, 70, 26, Rgb{1, 1, 1}, 5);
    }));
    out.push_back(Make("icon_time_warp", 96, 96, [](cairo_t* cr) { Clock(cr, 48, 48, 42, Rgb::FromHsv(265, 0.55, 0.9)); }));
    out.push_back(Make("flying_bonus_ufo", 200, 130, [](cairo_t* cr) {
        Paint::Ellipse(cr, 100, 52, 42, 38);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, 70);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.8, 1, 0.8);
        cairo_set_source(cr, p);
        // The preserving fill keeps the dome's path so that the next stroke can outline it. The
        // saucer is painted afterwards and hides the dome's lower part.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Paint::Stroke(cr, kInk, 4);
        Paint::Ellipse(cr, 100, 78, 92, 28);
        Paint::Shade(cr, Rgb::FromHsv(330, 0.55, 0.95), 50, 106, 4);
        for (int i = 0; i < 5; ++i) {
            // The lamps follow the saucer's curve: their heights are 76, 83, 82, 83 and 76 from
            // left to right.
            cairo_arc(cr, 40 + i * 30, 82 + (i % 2 == 0 ? 0 : 4) - std::abs(i - 2) * 3, 7, 0, 2 * M_PI);
            Paint::ShadeRound(cr, kGold, 40 + i * 30, 82, 7, 2);
        }
        Paint::Gloss(cr, 86, 34, 14, 9, 0.8);
    }));
    out.push_back(Make("trash_can", 120, 140, [](cairo_t* cr) {
        const Rgb c = Rgb::FromHsv(210, 0.12, 0.85);
        cairo_move_to(cr, 22, 40);
        cairo_line_to(cr, 98, 40);
        cairo_line_to(cr, 90, 132);
        cairo_line_to(cr, 30, 132);
        cairo_close_path(cr);
        Paint::Shade(cr, c, 40, 132, kLine);
        for (int i = 0; i < 3; ++i) {
            // The grooves lean with the tapering can: they start at x = 42, 60 and 78 and end at
            // 44, 60 and 76.
            cairo_move_to(cr, 42 + i * 18, 54);
            cairo_line_to(cr, 44 + i * 16, 118);
            Paint::Stroke(cr, c.Darker(0.3), 5);
        }
        Paint::RoundedRect(cr, 12, 24, 96, 18, 7);
        Paint::Shade(cr, c.Lighter(0.1), 24, 42, kLine);
        Paint::RoundedRect(cr, 46, 10, 28, 16, 6);
        Paint::Stroke(cr, c.Darker(0.4), 6);
    }));
    out.push_back(Make("fly_starter_area", 320, 120, [](cairo_t* cr) {
        Paint::RoundedRect(cr, 6, 10, 308, 100, 40);
        Paint::Fill(cr, Rgb::FromHsv(200, 0.5, 1.0), 0.45);
        Paint::RoundedRect(cr, 6, 10, 308, 100, 40);
        // Cairo copies the dash lengths, so the temporary array only has to live through this
        // call.
        cairo_set_dash(cr, std::array<double, 2>{18, 12}.data(), 2, 0);
        Paint::Stroke(cr, Rgb{1, 1, 1}, 6);
        // The dash pattern is part of the context's state and would also break up the arrows
        // below, so it is switched off first.
        cairo_set_dash(cr, nullptr, 0, 0);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 110 + i * 40, 40);
            cairo_line_to(cr, 130 + i * 40, 60);
            cairo_line_to(cr, 110 + i * 40, 80);
            // Opacity rises from 0.5 through 0.7 to 0.9, so the arrows seem to move to the right.
            Paint::Stroke(cr, Rgb{1, 1, 1}, 9, 0.5 + 0.2 * i);
        }
    }, {48, 48, 48, 48}));
    const std::pair<const char*, Rgb> islands[] = {{"map_island_dragons", Rgb::FromHsv(110, 0.6, 0.8)},
                                                   {"map_island_monsters", Rgb::FromHsv(280, 0.45, 0.8)},
                                                   {"map_island_babydragons", Rgb::FromHsv(330, 0.35, 1.0)},
                                                   {"map_island_event", Rgb::FromHsv(45, 0.7, 1.0)}};
    // The init-capture copies the colour under its own name, because C++17 does not allow a
    // structured binding to be captured directly. The button and row loops below do the same.
    for (const auto& [name, grass] : islands)
        out.push_back(Make(name, 260, 200, [grass = grass](cairo_t* cr) { Island(cr, 260, 200, grass, Rgb::FromHsv(30, 0.4, 0.6)); }));
    out.push_back(Make("map_lock", 90, 110, [](cairo_t* cr) { Lock(cr, 90, 110); }));
    // The arc's ends, (6, 38) and (74, 38), are where the two side curves begin and end, so the
    // outline has no corner gaps. The pivot is at the bottom middle, 6 pixels below the tip, so
    // the marker stands on its spot.
    out.push_back(Make("map_marker", 80, 110, [](cairo_t* cr) {
        cairo_move_to(cr, 40, 104);
        cairo_curve_to(cr, 10, 64, 6, 46, 6, 38);
        cairo_arc(cr, 40, 38, 34, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 74, 46, 70, 64, 40, 104);
        cairo_close_path(cr);
        Paint::Shade(cr, Rgb::FromHsv(355, 0.75, 0.95), 4, 104, kLine);
        cairo_arc(cr, 40, 38, 14, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
    }, {0, 0, 0, 0}, 0.5, 0.0));
    for (int i = 0; i < 24; ++i)
        out.push_back(Make("avatar_" + std::to_string(i), 128, 128, [i](cairo_t* cr) { Face(cr, i, 128); }));
    out.push_back(Make("talking_person", 300, 420, [](cairo_t* cr) { Guide(cr, 300, 420); }, {0, 0, 0, 0}, 0.5, 0.0));
    // The pivot marks the fingertip: 0.47 of 110 is about 52 from the left, and 0.97 of 150
    // counted from the bottom is 4.5 pixels below the top.
    out.push_back(Make("pointing_hand", 110, 150, [](cairo_t* cr) { Hand(cr, 110, 150); }, {0, 0, 0, 0}, 0.47, 0.97));
    // Only the frame's hue depends on the world; every world other than "monster" and "babydragon"
    // gets the blue of 205.
    const Rgb frame = Rgb::FromHsv(theme.world == "monster" ? 275 : theme.world == "babydragon" ? 330 : 205, 0.45, 0.95);
    out.push_back(Make("window_frame", 160, 160, [frame](cairo_t* cr) {
        Paint::RoundedRect(cr, 4, 4, 152, 152, 36);
        Paint::Shade(cr, frame, 4, 156, 5);
        // The inner sheet leaves 14 pixels of frame at the sides and bottom but 26 at the top, a
        // wider band for a heading. Its corners end at 18 + 24 = 42 across, inside the 48 pixel
        // margin, and so keep their shape.
        Paint::RoundedRect(cr, 18, 30, 124, 112, 24);
        Paint::Fill(cr, Rgb{1, 0.99, 0.95});
        Paint::RoundedRect(cr, 18, 30, 124, 112, 24);
        Paint::Stroke(cr, frame.Darker(0.3), 3, 0.6);
    }, {48, 48, 48, 56}));
    out.push_back(Make("panel", 96, 96, [](cairo_t* cr) {
        Paint::RoundedRect(cr, 3, 3, 90, 90, 22);
        Paint::Shade(cr, Rgb::FromHsv(40, 0.12, 1.0), 3, 93, 3);
    }, {30, 30, 30, 30}));
    out.push_back(Make("speech_bubble", 128, 112, [](cairo_t* cr) {
        Paint::RoundedRect(cr, 4, 4, 120, 86, 30);
        cairo_move_to(cr, 30, 88);
        cairo_line_to(cr, 22, 108);
        cairo_line_to(cr, 52, 88);
        Paint::Fill(cr, Rgb{1, 1, 1});
        Paint::RoundedRect(cr, 4, 4, 120, 86, 30);
        Paint::Stroke(cr, kInk, 3, 0.7);
    }, {40, 40, 40, 36}));
    const std::pair<const char*, Rgb> buttons[] = {{"button_green", Rgb::FromHsv(120, 0.65, 0.85)},
                                                   {"button_blue", Rgb::FromHsv(205, 0.7, 0.95)},
                                                   {"button_orange", Rgb::FromHsv(32, 0.8, 1.0)},
                                                   {"button_red", Rgb::FromHsv(355, 0.7, 0.95)},
                                                   {"button_grey", Rgb::FromHsv(220, 0.08, 0.75)}};
    for (const auto& [name, c] : buttons)
        out.push_back(Make(name, 128, 72, [c = c](cairo_t* cr) { Plate(cr, 128, 72, 22, c); }, {32, 30, 32, 30}));
    out.push_back(Make("button_round", 96, 96, [](cairo_t* cr) {
        // A darker disc 6 pixels lower shows as the button's thick lower edge. ShellArt's carousel
        // arrows use the same two blues.
        cairo_arc(cr, 48, 52, 42, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb::FromHsv(205, 0.7, 0.6));
        cairo_arc(cr, 48, 46, 42, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(205, 0.7, 0.95), 48, 46, 42, 3);
    }));
    out.push_back(Make("button_close", 80, 80, [](cairo_t* cr) {
        cairo_arc(cr, 40, 40, 34, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(355, 0.7, 0.95), 40, 40, 34, 4);
        cairo_move_to(cr, 27, 27);
        cairo_line_to(cr, 53, 53);
        // The second move starts a new sub-path, so a single stroke draws both bars of the cross.
        cairo_move_to(cr, 53, 27);
        cairo_line_to(cr, 27, 53);
        Paint::Stroke(cr, Rgb{1, 1, 1}, 8);
    }));
    out.push_back(Make("badge_attention", 56, 56, [](cairo_t* cr) {
        cairo_arc(cr, 28, 28, 24, 0, 2 * M_PI);
        Paint::ShadeRound(cr, Rgb::FromHsv(0, 0.8, 1.0), 28, 28, 24, 3);
        Text(cr, "!", 28, 29, 30, Rgb{1, 1, 1});
    }));
    out.push_back(Make("progress_bar_bg", 64, 32, [](cairo_t* cr) {
        Paint::RoundedRect(cr, 2, 2, 60, 28, 14);
        Paint::Fill(cr, Rgb{0.2, 0.18, 0.3}, 0.75);
    }, {16, 14, 16, 14}));
    // Canvas and margins equal those of "progress_bar_bg", so both bars stretch alike. The fill is
    // inset by 4 pixels and the background by 2, which leaves a dark rim around it.
    out.push_back(Make("progress_bar_fill", 64, 32, [](cairo_t* cr) {
        Paint::RoundedRect(cr, 4, 4, 56, 24, 12);
        Paint::Shade(cr, Rgb::FromHsv(95, 0.7, 0.95), 4, 28, 2);
        Paint::RoundedRect(cr, 10, 7, 44, 7, 4);
        Paint::Fill(cr, Rgb{1, 1, 1}, 0.4);
    }, {16, 14, 16, 14}));
    const Rgb sectorColours[6] = {Rgb::FromHsv(265, 0.55, 0.95), Rgb::FromHsv(30, 0.7, 1.0), Rgb::FromHsv(300, 0.5, 1.0),
                                  Rgb::FromHsv(130, 0.6, 0.85), Rgb::FromHsv(200, 0.7, 0.95), Rgb::FromHsv(50, 0.75, 1.0)};
    out.push_back(Make("lucky_wheel", 512, 512, [sectorColours](cairo_t* cr) {
        const double c = 256, r = 240;
        cairo_arc(cr, c, c, r + 10, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, c, c, r + 10, 4);
        for (int i = 0; i < 6; ++i) {
            // Sector i is centred at -90 + 60 * i degrees, so sector 0 points straight up and the
            // others follow clockwise. The colours here and the "lucky_wheel_sector_" icons below
            // use this order, so both must change together.
            const double a0 = -M_PI / 2 - M_PI / 6 + i * M_PI / 3;
            cairo_move_to(cr, c, c);
            cairo_arc(cr, c, c, r - 6, a0, a0 + M_PI / 3);
            cairo_close_path(cr);
            Paint::ShadeRound(cr, sectorColours[i], c, c, r, 3);
        }
        // Light rims and dividers between the sectors, and bulbs around the edge.
        for (int i = 0; i < 6; ++i) {
            const double a0 = -M_PI / 2 - M_PI / 6 + i * M_PI / 3;
            cairo_arc(cr, c, c, r - 22, a0 + 0.04, a0 + M_PI / 3 - 0.04);
            Paint::Stroke(cr, Rgb{1, 1, 1}, 6, 0.35);
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, c + (r - 6) * std::cos(a0), c + (r - 6) * std::sin(a0));
            Paint::Stroke(cr, Rgb{1, 0.97, 0.85}, 7);
        }
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6 - M_PI / 2;
            // Twelve bulbs stand 30 degrees apart, one over each sector's middle and one over each
            // divider. At r + 2 = 242 with a radius of 7 they fit the gold rim between 234 and
            // 250.
            cairo_arc(cr, c + (r + 2) * std::cos(a), c + (r + 2) * std::sin(a), 7, 0, 2 * M_PI);
            Paint::Fill(cr, Rgb{1, 1, 0.9});
        }
        // The hub comes last to hide the point where the six dividers meet.
        cairo_arc(cr, c, c, 40, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, c, c, 40, 4);
    }));
    out.push_back(Make("lucky_wheel_pointer", 80, 110, [](cairo_t* cr) {
        cairo_move_to(cr, 40, 104);
        cairo_line_to(cr, 8, 30);
        cairo_arc(cr, 40, 30, 32, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Paint::Shade(cr, Rgb::FromHsv(355, 0.75, 0.95), 0, 104, kLine);
        cairo_arc(cr, 40, 30, 11, 0, 2 * M_PI);
        Paint::Fill(cr, Rgb{1, 1, 1});
    }));
    // The six rewards in sector order: time warp 4 h, boxes, crystals, income boost, time warp 24 h, speed boost.
    out.push_back(Make("lucky_wheel_sector_0", 112, 112, [](cairo_t* cr) { Clock(cr, 56, 52, 40, Rgb::FromHsv(265, 0.55, 0.9)); Text(cr, "4h", 78, 90, 26, Rgb{1, 1, 1}, 5); }));
    // The identity matrix undoes the shift and the 0.7 scale, so the label is placed in canvas
    // pixels like those of the other sectors. It also drops any transform set before the painter
    // ran, unlike a save and restore pair.
    out.push_back(Make("lucky_wheel_sector_1", 112, 112, [](cairo_t* cr) { cairo_translate(cr, 8, 12); cairo_scale(cr, 0.7, 0.7); Chest(cr, 140, 130, Rgb::FromHsv(28, 0.6, 0.75), Rgb::FromHsv(40, 0.2, 0.8), Rgb::FromHsv(120, 0.7, 0.9)); cairo_identity_matrix(cr); Text(cr, "x4", 80, 92, 26, Rgb{1, 1, 1}, 5); }));
    out.push_back(Make("lucky_wheel_sector_2", 112, 112, [](cairo_t* cr) { Gem(cr, 50, 50, 36, Rgb::FromHsv(300, 0.6, 1.0)); Text(cr, "20", 80, 92, 26, Rgb{1, 1, 1}, 5); }));
    out.push_back(Make("lucky_wheel_sector_3", 112, 112, [](cairo_t* cr) { Coin(cr, 52, 50, 36, kGold, "$"); Text(cr, "x5", 80, 92, 26, Rgb{1, 1, 1}, 5); }));
    out.push_back(Make("lucky_wheel_sector_4", 112, 112, [](cairo_t* cr) { Clock(cr, 56, 52, 40, Rgb::FromHsv(330, 0.6, 0.95)); Text(cr, "24h", 74, 90, 24, Rgb{1, 1, 1}, 5); }));
    out.push_back(Make("lucky_wheel_sector_5", 112, 112, [](cairo_t* cr) { Bolt(cr, 52, 50, 38, kGold); Text(cr, "x2", 80, 92, 26, Rgb{1, 1, 1}, 5); }));
    const std::pair<const char*, Rgb> rows[] = {{"tournament_row_self", Rgb::FromHsv(45, 0.6, 1.0)},
                                                {"tournament_row_opponent", Rgb::FromHsv(210, 0.25, 0.98)},
                                                {"rating_row_user", Rgb::FromHsv(120, 0.45, 0.95)},
                                                {"rating_row_other", Rgb::FromHsv(260, 0.15, 0.98)}};
    // All four rows share canvas and margins, so one can stand in for another without a change of
    // layout.
    for (const auto& [name, c] : rows)
        out.push_back(Make(name, 128, 64, [c = c](cairo_t* cr) { Plate(cr, 128, 64, 18, c, 4); }, {26, 24, 26, 24}));
    out.push_back(Make("daily_reward_tick", 96, 96, [](cairo_t* cr) { Check(cr, 96); }));
    // The loop keeps the returned temporary list alive until it ends, so its sprites, bitmaps
    // included, can be moved out.
    for (auto& s : ShellArt::Sprites()) out.push_back(std::move(s));
    for (auto& s : QuestsArt::Sprites()) out.push_back(std::move(s));
    return out;
}

std::vector<AtlasSprite> UiArtist::DynamicUi(const WorldTheme&, int incomeRows, int discountRows) {
    std::vector<AtlasSprite> out;
    // One icon per purchasable row (row 0 is the starting level and has no shop panel).
    for (int r = 1; r < incomeRows; ++r) {
        // Hue grows by 12 degrees and saturation by 0.02 per row, so higher levels look different;
        // saturation stays below 1 up to row 22.
        const Rgb c = Rgb::FromHsv(200 + r * 12.0, 0.55 + 0.02 * r, 0.95);
        out.push_back(Make("airlane icon lvl " + std::to_string(r), 128, 128, [c, r](cairo_t* cr) {
            Paint::RoundedRect(cr, 6, 6, 116, 116, 28);
            Paint::Shade(cr, c, 6, 122, 4);
            // A winged coin: income from the skyway.
            for (int s = -1; s <= 1; s += 2) {
                // The wings are painted before the coin, which covers their inner ends: they start
                // 16 pixels from the middle, while the coin's size is 24.
                cairo_move_to(cr, 64 + s * 16, 56);
                cairo_curve_to(cr, 64 + s * 30, 28, 64 + s * 50, 28, 64 + s * 54, 36);
                cairo_curve_to(cr, 64 + s * 46, 52, 64 + s * 36, 64, 64 + s * 18, 68);
                cairo_close_path(cr);
                Paint::Shade(cr, Rgb{1, 1, 1}, 28, 68, 3);
            }
            Coin(cr, 64, 58, 24, kGold, "$");
            Text(cr, std::to_string(r), 64, 100, 28, Rgb{1, 1, 1}, 6);
        }));
    }
    // Discount rows follow the same counting from 1, with hues from 34 upwards in steps of 14 to
    // set them apart from the income icons.
    for (int r = 1; r < discountRows; ++r) {
        const Rgb c = Rgb::FromHsv(20 + r * 14.0, 0.65, 1.0);
        out.push_back(Make("discount icon lvl " + std::to_string(r), 128, 128, [c, r](cairo_t* cr) {
            Paint::RoundedRect(cr, 6, 6, 116, 116, 28);
            Paint::Shade(cr, c, 6, 122, 4);
            // The five corners form a price tag lying at an angle, and the small dark disc near
            // its upper left corner is the hole for the string.
            cairo_move_to(cr, 30, 30);
            cairo_line_to(cr, 76, 30);
            cairo_line_to(cr, 100, 54);
            cairo_line_to(cr, 64, 90);
            cairo_line_to(cr, 30, 56);
            cairo_close_path(cr);
            Paint::Shade(cr, Rgb::FromHsv(50, 0.2, 1.0), 30, 90, 3);
            cairo_arc(cr, 44, 44, 6, 0, 2 * M_PI);
            Paint::Fill(cr, c.Darker(0.3));
            Text(cr, "%", 66, 58, 30, c.Darker(0.2));
            Text(cr, std::to_string(r), 64, 104, 26, Rgb{1, 1, 1}, 6);
        }));
    }
    return out;
}

}  // namespace tools
