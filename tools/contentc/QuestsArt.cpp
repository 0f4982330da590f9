#include "tools/contentc/QuestsArt.h"

#include "tools/contentc/ArtPieces.h"
#include "tools/contentc/Paint.h"

#include <cmath>

namespace tools {

using namespace art;

namespace {

// A row plate with a thin rim, so that rows stacked on the window's face stay apart.
void RowFrame(cairo_t* cr, const Rgb& face, const Rgb& rim) {
    Plate(cr, 128, 96, 22, face, 6);
    Paint::RoundedRect(cr, 3, 3, 122, 84, 20);
    Paint::Stroke(cr, rim, 3, 0.9);
}

}  // namespace

std::vector<AtlasSprite> QuestsArt::Sprites() {
    std::vector<AtlasSprite> out;
    out.push_back(Make("quest_row_frame", 128, 96,
                       [](cairo_t* cr) { RowFrame(cr, Rgb::FromHsv(235, 0.12, 0.99), Rgb::FromHsv(225, 0.45, 0.85)); },
                       {32, 30, 32, 36}));
    out.push_back(Make("quest_row_daily", 128, 96,
                       [](cairo_t* cr) { RowFrame(cr, Rgb::FromHsv(45, 0.3, 1.0), Rgb::FromHsv(38, 0.75, 0.95)); },
                       {32, 30, 32, 36}));
    out.push_back(Make("quest_timer_plate", 96, 64,
                       [](cairo_t* cr) {
                           Paint::RoundedRect(cr, 2, 2, 92, 60, 26);
                           Paint::Fill(cr, Rgb{0.16, 0.12, 0.32});
                           Paint::RoundedRect(cr, 2, 2, 92, 60, 26);
                           Paint::Stroke(cr, kGold, 3, 0.8);
                       },
                       {30, 28, 30, 28}));
    // A check on a golden ring: the stamp of a reward taken.
    out.push_back(Make("quest_claimed_mark", 96, 96, [](cairo_t* cr) {
        cairo_arc(cr, 48, 48, 44, 0, 2 * M_PI);
        Paint::ShadeRound(cr, kGold, 48, 48, 44, 3);
        cairo_translate(cr, 10, 10);
        Check(cr, 76);
    }));
    return out;
}

}  // namespace tools
