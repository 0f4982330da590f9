#pragma once

#include <string>

namespace tools {

// A colour for drawing, components 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;

    static Rgb FromHsv(double hueDegrees, double saturation, double value);
    static Rgb FromHex(const std::string& hex);  // "rrggbb", with or without '#'
    Rgb Mix(const Rgb& other, double t) const;
    Rgb Lighter(double t) const { return Mix({1, 1, 1}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
};

}  // namespace tools
