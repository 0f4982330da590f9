/*
 * Draws the demo's sprite sheet and background in memory and supplies the skeleton text that uses
 * those sprites. Shape samples a distance function over a rectangle and hands the coverage to
 * Blend, which mixes the colour into the page. BuildAtlas stacks such shapes, turns the page into
 * a texture and loads an atlas over it. A picture's place is written twice, in the drawing code
 * and in the atlas JSON, and the two must change together. The critter's attachments also rely on
 * the sprite names coin, wing and eye.
 */
#include "app/demo/DemoArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace app {

using engine::Color32;
using engine::PixelImage;

namespace {

// Source-over of a straight-alpha colour onto the page.
void Blend(PixelImage& page, int x, int y, Color32 c, float coverage) {
    // Shape calls this for its whole rectangle, so pixels beyond the edge arrive with zero or
    // negative coverage and are dropped here.
    if (!page.Contains(x, y) || coverage <= 0.0f) return;
    const Color32 d = page.At(x, y);
    const float sa = std::clamp(coverage, 0.0f, 1.0f) * c.a / 255.0f;
    const float da = d.a / 255.0f;
    // Colours are stored without premultiplied alpha, so mix divides by the resulting alpha.
    // Half-covered opaque white over an empty pixel gives sa 0.5 and oa 0.5: the colour stays 255
    // instead of darkening to 128, and alpha becomes 128.
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](std::uint8_t s, std::uint8_t t) {
        return static_cast<std::uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    page.Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))});
}

// Fills the region where `inside(px, py)` gives a signed distance (negative inside), anti-aliased.
template <class F>
void Shape(PixelImage& page, int x0, int y0, int w, int h, Color32 c, F distance) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are taken at pixel centres, in coordinates local to the rectangle. With
            // 0.5 - d, a centre on the outline gets half coverage, one half a pixel inside gets
            // full coverage and one half a pixel outside gets none, which makes a one-pixel soft
            // edge.
            const float d = distance(x + 0.5f, y + 0.5f);
            Blend(page, x0 + x, y0 + y, c, 0.5f - d);
        }
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Compares the distance from the centre with an outline radius that swings between inner and outer
// five times a turn. The result is measured along the radius, not at right angles to the edge, so
// slanted sides come out slightly softer or harder than a circle's.
float Star(float x, float y, float cx, float cy, float outer, float inner) {
    // Distance-like value from the polar outline of a five-pointed star.
    const float dx = x - cx, dy = cy - y;
    // Rows count downwards, so dy was flipped above; taking off a quarter turn then puts angle 0
    // straight up, where the first point sits. At 0 degrees a becomes 1 and the radius is outer;
    // at 36 degrees, half a sector, a is 0 and the radius is inner.
    const float angle = std::atan2(dy, dx) - 3.14159265f / 2;
    const float sector = 2 * 3.14159265f / 5;
    float a = std::fmod(std::fabs(angle), sector);
    a = std::fabs(a - sector / 2) / (sector / 2);  // 1 at a point, 0 between
    const float radius = inner + (outer - inner) * a * a;
    return std::hypot(dx, dy) - radius;
}

}  // namespace

// Dividing by height - 1 makes the last row exactly the bottom colour: with 192 rows, row 191
// gives t = 1. A single row would divide by zero, so it takes the top colour.
Color32 DemoArt::GradientAt(int y, int height, Color32 top, Color32 bottom) {
    const float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
    // The bytes are promoted to int before subtracting, so a falling channel works too: 200 to 100
    // at t = 0.5 gives 150.
    auto lerp = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
    return {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
}

PixelImage DemoArt::Gradient(int width, int height, Color32 top, Color32 bottom) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const Color32 c = GradientAt(y, height, top, bottom);
        for (int x = 0; x < width; ++x) image.Set(x, y, c);
    }
    return image;
}

// The first and last keys of the moving tracks match, so the 1.2 s loop closes without a jump. The
// body rises once while the wings, mirrored in angle, beat twice. Wings and eyes hang on the body
// bone and follow its bob. The eyes' stepped curves switch alpha at once, hiding them from 1.05 to
// 1.15 s for the blink.
const char* DemoArt::CritterSkeletonJson() {
    return R"json({
  "name": "demo_critter", "atlas": "DemoAtlas", "width": 200, "height": 200,
  "bones": [
    { "name": "root", "parent": null, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    { "name": "body", "parent": "root", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    { "name": "wingL", "parent": "body", "x": -28, "y": 8, "rotation": 62, "scaleX": 1, "scaleY": 1 },
    { "name": "wingR", "parent": "body", "x": 28, "y": 8, "rotation": -62, "scaleX": 1, "scaleY": 1 },
    { "name": "eyeL", "parent": "body", "x": -15, "y": 10, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    { "name": "eyeR", "parent": "body", "x": 15, "y": 10, "rotation": 0, "scaleX": 1, "scaleY": 1 }
  ],
  "slots": [
    { "name": "wingL", "bone": "wingL", "attachment": "critter/wing", "color": "ffffffff" },
    { "name": "wingR", "bone": "wingR", "attachment": "critter/wing", "color": "ffffffff" },
    { "name": "body", "bone": "body", "attachment": "critter/body", "color": "ffffffff" },
    { "name": "eyeL", "bone": "eyeL", "attachment": "critter/eye", "color": "ffffffff" },
    { "name": "eyeR", "bone": "eyeR", "attachment": "critter/eye", "color": "ffffffff" }
  ],
  "attachments": {
    "critter/wing": { "sprite": "wing", "x": 0, "y": 0, "rotation": 0, "scaleX": 0.8, "scaleY": 0.8 },
    "critter/body": { "sprite": "coin", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    "critter/eye": { "sprite": "eye", "x": 0, "y": 0, "rotation": 0, "scaleX": 0.6, "scaleY": 0.6 }
  },
  "animations": {
    "idle": {
      "duration": 1.2,
      "bones": {
        "body": {
          "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "smooth" }, { "time": 0.6, "x": 0, "y": 14, "curve": "smooth" },
                         { "time": 1.2, "x": 0, "y": 0 } ],
          "scale": [ { "time": 0, "x": 1.05, "y": 0.95, "curve": "smooth" }, { "time": 0.6, "x": 0.97, "y": 1.04, "curve": "smooth" },
                     { "time": 1.2, "x": 1.05, "y": 0.95 } ]
        },
        "wingL": { "rotate": [ { "time": 0, "value": 0, "curve": "smooth" }, { "time": 0.3, "value": 35, "curve": "smooth" },
                               { "time": 0.6, "value": 0, "curve": "smooth" }, { "time": 0.9, "value": 35, "curve": "smooth" },
                               { "time": 1.2, "value": 0 } ] },
        "wingR": { "rotate": [ { "time": 0, "value": 0, "curve": "smooth" }, { "time": 0.3, "value": -35, "curve": "smooth" },
                               { "time": 0.6, "value": 0, "curve": "smooth" }, { "time": 0.9, "value": -35, "curve": "smooth" },
                               { "time": 1.2, "value": 0 } ] }
      },
      "slots": {
        "eyeL": { "color": [ { "time": 0, "color": "ffffffff", "curve": "stepped" }, { "time": 1.05, "color": "ffffff00", "curve": "stepped" },
                             { "time": 1.15, "color": "ffffffff" } ] },
        "eyeR": { "color": [ { "time": 0, "color": "ffffffff", "curve": "stepped" }, { "time": 1.05, "color": "ffffff00", "curve": "stepped" },
                             { "time": 1.15, "color": "ffffffff" } ] }
      }
    }
  }
})json";
}

// Shapes are painted in order, later ones over earlier ones, so a sprite's rim is its larger first
// shape showing around the second. The drawing functions use coordinates local to the sprite's
// rectangle.
std::shared_ptr<engine::Atlas> DemoArt::BuildAtlas() {
    PixelImage page(256, 256);
    // coin: 0,0 96x96
    Shape(page, 0, 0, 96, 96, {176, 112, 20, 255}, [](float x, float y) { return Circle(x, y, 48, 48, 44); });
    // Radius 36 inside 44 leaves a darker rim 8 pixels wide; the small light circle drawn next is
    // the highlight.
    Shape(page, 0, 0, 96, 96, {255, 204, 51, 255}, [](float x, float y) { return Circle(x, y, 48, 48, 36); });
    Shape(page, 0, 0, 96, 96, {255, 236, 140, 255}, [](float x, float y) { return Circle(x, y, 40, 38, 12); });
    // star: 96,0 96x96
    Shape(page, 96, 0, 96, 96, {255, 170, 0, 255}, [](float x, float y) { return Star(x, y, 48, 50, 46, 20); });
    Shape(page, 96, 0, 96, 96, {255, 240, 110, 255}, [](float x, float y) { return Star(x, y, 48, 50, 34, 14); });
    // gem: 192,0 64x64
    Shape(page, 192, 0, 64, 64, {40, 200, 230, 255},
          [](float x, float y) { return (std::fabs(x - 32) + std::fabs(y - 32)) * 0.8f - 24; });
    // The sum of the two offsets gives a diamond. Its tips lie where 0.8 times the offset equals
    // the constant: 30 pixels from the centre for the body, 7.5 for this highlight.
    Shape(page, 192, 0, 64, 64, {190, 250, 255, 255},
          [](float x, float y) { return (std::fabs(x - 26) + std::fabs(y - 24)) * 0.8f - 6; });
    // dot: 192,64 64x64 soft white
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Set replaces the pixel outright, and the colour stays white even at alpha 0.
            // Squaring the falloff softens the rim: halfway out a is 0.5, so alpha is 64 rather
            // than 128.
            const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            page.Set(192 + x, 64 + y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * a * 255))});
        }
    // panel: 0,96 64x64 rounded frame for nine-slice (16 px borders)
    Shape(page, 0, 96, 64, 64, {235, 240, 255, 255}, [](float x, float y) {
        // Distance to a rounded box: a core reaching 16 pixels either way from the centre, grown
        // by 14. The corner arcs therefore lie inside the outer 16 pixels, which matches the
        // border in the JSON, and stretching the middle does not bend them.
        const float qx = std::max(std::fabs(x - 32) - 16, 0.0f), qy = std::max(std::fabs(y - 32) - 16, 0.0f);
        return std::hypot(qx, qy) - 14;
    });
    // The same core grown by 10 instead of 14 leaves a light frame 4 pixels wide.
    Shape(page, 0, 96, 64, 64, {52, 70, 120, 255}, [](float x, float y) {
        const float qx = std::max(std::fabs(x - 32) - 16, 0.0f), qy = std::max(std::fabs(y - 32) - 16, 0.0f);
        return std::hypot(qx, qy) - 10;
    });
    // ray: 64,96 16x96 vertical beam, bright at the bottom
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 16; ++x) {
            // Alpha fades from the middle column to both sides and from the last row up to the
            // first. On the last row, column 7 gets 239 and column 0 gets 16.
            const float across = 1 - std::fabs(x + 0.5f - 8) / 8;
            const float along = static_cast<float>(y) / 95;
            page.Set(64 + x, 96 + y, {255, 250, 200, static_cast<std::uint8_t>(std::lround(across * along * 255))});
        }
    // ring: 96,96 96x96
    Shape(page, 96, 96, 96, 96, {255, 255, 255, 255},
          [](float x, float y) { return std::fabs(Circle(x, y, 48, 48, 40)) - 4; });

    // wing: 192,128 64x96, a feather-like ellipse
    Shape(page, 192, 128, 64, 96, {200, 120, 40, 255},
          [](float x, float y) { return (std::hypot((x - 32) / 26, (y - 48) / 44) - 1) * 24; });
    // A smaller ellipse leaves the darker one as a rim. The normalised radius minus 1 is
    // multiplied by a length in pixels so that the soft edge is about a pixel wide.
    Shape(page, 192, 128, 64, 96, {255, 226, 150, 255},
          [](float x, float y) { return (std::hypot((x - 32) / 20, (y - 46) / 37) - 1) * 20; });
    // eye: 0,160 32x32, dark with a glint
    Shape(page, 0, 160, 32, 32, {40, 30, 70, 255}, [](float x, float y) { return Circle(x, y, 16, 16, 14); });
    Shape(page, 0, 160, 32, 32, {255, 255, 255, 255}, [](float x, float y) { return Circle(x, y, 11, 11, 4); });

    // The page is moved into the texture, so all drawing has to be finished by here.
    auto texture = engine::Texture::Create(std::move(page), "demo atlas page");
    // These rectangles must equal the ones painted above; a mismatch would cut a sprite in the
    // wrong place.
    const char* json = R"({
      "pages": ["demo/atlas_0.png"],
      "sprites": [
        { "name": "coin",  "page": 0, "x": 0,   "y": 0,  "w": 96, "h": 96 },
        { "name": "star",  "page": 0, "x": 96,  "y": 0,  "w": 96, "h": 96 },
        { "name": "gem",   "page": 0, "x": 192, "y": 0,  "w": 64, "h": 64 },
        { "name": "dot",   "page": 0, "x": 192, "y": 64, "w": 64, "h": 64 },
        { "name": "panel", "page": 0, "x": 0,   "y": 96, "w": 64, "h": 64, "border": [16, 16, 16, 16] },
        { "name": "ray",   "page": 0, "x": 64,  "y": 96, "w": 16, "h": 96, "pivotX": 0.5, "pivotY": 0 },
        { "name": "ring",  "page": 0, "x": 96,  "y": 96, "w": 96, "h": 96 },
        { "name": "wing",  "page": 0, "x": 192, "y": 128, "w": 64, "h": 96, "pivotX": 0.5, "pivotY": 0.08 },
        { "name": "eye",   "page": 0, "x": 0,   "y": 160, "w": 32, "h": 32 }
      ]
    })";
    // The loader ignores the page path and returns the texture just made, so the name in the JSON
    // is not read from disk here.
    return engine::Atlas::Load("DemoAtlas", json, [texture](const std::string&) { return texture; });
}

}  // namespace app
