#pragma once

#include "tools/contentc/AtlasBuilder.h"
#include "tools/contentc/Rgb.h"

#include <cairo.h>

#include <array>
#include <functional>
#include <string>

// The pieces the interface art is drawn from, shared by the main atlas's painters
// (UiArtist and each feature's own art file) so that every window reads as one game.
namespace tools::art {

inline constexpr double kLine = 4;
inline const Rgb kGold = Rgb::FromHsv(45, 0.8, 1.0);
inline const Rgb kInk{0.17, 0.12, 0.24};

// A sprite of w x h pixels drawn by `draw`; nine-slice borders, pivot and pixels per unit as the atlas keeps them.
AtlasSprite Make(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                 std::array<int, 4> border = {0, 0, 0, 0}, double pivotX = 0.5, double pivotY = 0.5, double ppu = 100);
// Bold text centred on (cx, cy), outlined in ink when `outline` > 0.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill, double outline = 0);
void Coin(cairo_t* cr, double cx, double cy, double r, const Rgb& c, const std::string& mark);
void Gem(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
void Bolt(cairo_t* cr, double cx, double cy, double s, const Rgb& c);
void Clock(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
// A treasure chest filling w x h.
void Chest(cairo_t* cr, double w, double h, const Rgb& wood, const Rgb& metal, const Rgb& gem);
void Sunburst(cairo_t* cr, double size, int rays, double width, const Rgb& c);
// A raised rounded plate with a darker lip below, the face of buttons and rows.
void Plate(cairo_t* cr, double w, double h, double radius, const Rgb& c, double lip = 6);
void Check(cairo_t* cr, double s);

}  // namespace tools::art
