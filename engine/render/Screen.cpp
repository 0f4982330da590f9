/*
 * Holds the logical screen's size, safe area and orientation, and raises OnChanged after a setter
 * has stored a different value. Setters that would change nothing return early, so listeners are
 * not called for repeated reports.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

// _safeArea is computed from _size, so _size must stay declared before it.
Screen::Screen(PixelSize size, bool mobile)
    : _size(size.width > 0 && size.height > 0 ? size : PixelSize{1080, 1920}),
      _safeArea(0, 0, static_cast<float>(_size.width), static_cast<float>(_size.height)),
      _mobile(mobile) {}

void Screen::SetSize(PixelSize size) {
    if (size.width <= 0 || size.height <= 0 || size == _size) return;
    _size = size;
    _safeArea = Rect(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
    OnChanged.Raise();
}

void Screen::SetSafeArea(const Rect& safeArea) {
    const float w = static_cast<float>(_size.width), h = static_cast<float>(_size.height);
    const float x0 = std::clamp(safeArea.XMin(), 0.0f, w), y0 = std::clamp(safeArea.YMin(), 0.0f, h);
    // Using x0 and y0 as lower bounds turns an inverted rectangle into one of zero size.
    const float x1 = std::clamp(safeArea.XMax(), x0, w), y1 = std::clamp(safeArea.YMax(), y0, h);
    const Rect clamped = Rect::MinMax(x0, y0, x1, y1);
    if (clamped == _safeArea) return;
    _safeArea = clamped;
    OnChanged.Raise();
}

void Screen::SetOrientation(Orientation orientation) {
    if (orientation == _orientation) return;
    _orientation = orientation;
    OnChanged.Raise();
}

}  // namespace engine
