#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace tools {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// An RGBA picture drawn with cairo (premultiplied in memory, straight alpha in PNG).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return !_surface; }
    cairo_surface_t* Surface() const { return _surface.get(); }

    // A fresh drawing context on the picture; the caller owns it (see Context).
    cairo_t* NewContext() const;

    // The smallest box holding every pixel with any coverage, grown by `pad`.
    PixelBox OpaqueBounds(int pad) const;
    Bitmap Crop(const PixelBox& box) const;
    std::string EncodePng() const;

private:
    std::shared_ptr<cairo_surface_t> _surface;
    int _width = 0;
    int _height = 0;
};

// Owns a cairo context for one scope.
class Context {
public:
    explicit Context(const Bitmap& target) : _cr(target.NewContext()) {}
    ~Context() { cairo_destroy(_cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    operator cairo_t*() const { return _cr; }
    cairo_t* get() const { return _cr; }

private:
    cairo_t* _cr;
};

}  // namespace tools
