/*
 * Wraps a cairo ARGB32 image surface: creates it, hands out drawing contexts, finds and cuts out
 * the used area, and encodes PNG. Copies of a Bitmap share one surface, so drawing through one
 * shows in the others; Crop makes a separate picture.
 */
#include "tools/contentc/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace tools {

Bitmap::Bitmap(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty bitmap");
    _surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Cairo reports failure through an error surface, not a null pointer. The deleter is already
    // set, so the throw still releases it.
    if (cairo_surface_status(_surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface");
}

cairo_t* Bitmap::NewContext() const {
    cairo_t* cr = cairo_create(_surface.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    return cr;
}

PixelBox Bitmap::OpaqueBounds(int pad) const {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(_surface.get());
    const int stride = cairo_image_surface_get_stride(_surface.get());
    int minX = _width, minY = _height, maxX = -1, maxY = -1;
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            // Alpha is the top byte; values of 0 to 2 count as empty.
            if ((row[x] >> 24) > 2) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // A blank picture gives one pixel, since Crop would throw on an empty box.
    if (maxX < 0) return {0, 0, 1, 1};
    minX = std::max(0, minX - pad);
    minY = std::max(0, minY - pad);
    maxX = std::min(_width - 1, maxX + pad);
    maxY = std::min(_height - 1, maxY + pad);
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Bitmap Bitmap::Crop(const PixelBox& box) const {
    Bitmap out(box.w, box.h);
    Context cr(out);
    // The negative offset brings the box's corner to 0, 0.
    cairo_set_source_surface(cr, _surface.get(), -box.x, -box.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return out;
}

namespace {
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the PNG in pieces, so each is appended.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string Bitmap::EncodePng() const {
    std::string out;
    cairo_surface_flush(_surface.get());
    if (cairo_surface_write_to_png_stream(_surface.get(), AppendPng, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("png encoding failed");
    return out;
}

}  // namespace tools
