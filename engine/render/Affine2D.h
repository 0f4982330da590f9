#pragma once
#include <cmath>

namespace engine {

// A 2-D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty). Draw code
// carries one from the space it draws in (world units, canvas units) to
// output pixels.
struct Affine2D {
    float a = 1.0f, b = 0.0f;  // image of the x axis
    float c = 0.0f, d = 1.0f;  // image of the y axis
    float tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Scale, then rotate (degrees counter-clockwise), then translate.
    static Affine2D FromTRS(float x, float y, float degrees, float sx, float sy) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    // this ∘ other: applies `other` first.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float MapX(float x, float y) const { return a * x + c * y + tx; }
    float MapY(float x, float y) const { return b * x + d * y + ty; }

    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How many output units one unit along x and y becomes (for choosing a text raster size).
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace engine
