/*
 * Converts HSV and hex text to 0..1 components and blends colours.
 */
#include "tools/contentc/Rgb.h"

#include <cmath>
#include <stdexcept>

namespace tools {

Rgb Rgb::FromHsv(double h, double s, double v) {
    // The double fmod brings negative hues into range too: -30 becomes 330.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    // Hue 45, saturation 0.8, value 1 gives c 0.8, x 0.6, m 0.2, so the result is (1, 0.8, 0.2).
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m};
}

Rgb Rgb::FromHex(const std::string& text) {
    std::string hex = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (hex.size() != 6) throw std::invalid_argument("colour must be rrggbb: " + text);
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Moves linearly from this colour at t = 0 to the other at t = 1; t is not clamped.
Rgb Rgb::Mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

}  // namespace tools
