#pragma once
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// What the game may know of the screen it draws on: the size of the logical
// surface, the safe area (free of notches and rounded corners), the
// orientation and whether this is a phone. The platform layer keeps it
// current; tests and headless runs set it by hand. Sizes are pixels of the
// logical surface; the safe area is measured from the bottom-left corner with
// y up, the way canvases measure.
class Screen {
public:
    enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

    explicit Screen(PixelSize size = {1080, 1920}, bool mobile = false);

    PixelSize Size() const { return _size; }
    int Width() const { return _size.width; }
    int Height() const { return _size.height; }
    // The whole screen unless the platform reports less.
    Rect SafeArea() const { return _safeArea; }
    Orientation CurrentOrientation() const { return _orientation; }
    bool IsLandscape() const {
        return _orientation == Orientation::LandscapeLeft || _orientation == Orientation::LandscapeRight;
    }
    bool IsMobile() const { return _mobile; }

    // A size with a zero side is ignored. A new size also resets the safe area to the whole screen.
    void SetSize(PixelSize size);
    // Clamped to the screen.
    void SetSafeArea(const Rect& safeArea);
    void SetOrientation(Orientation orientation);

    // Raised after any value changed.
    Event<> OnChanged;

private:
    PixelSize _size;
    Rect _safeArea;
    Orientation _orientation = Orientation::Portrait;
    bool _mobile;
};

}  // namespace engine
