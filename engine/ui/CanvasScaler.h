#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Scales a screen canvas so that layouts made for the reference resolution
// fit any screen: the scale follows the width (match 0), the height (match 1)
// or a blend of both in logarithmic space (so 0.5 treats a twice-as-wide and a
// half-as-tall screen alike).
class CanvasScaler : public Component {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    CanvasScaler() = default;
    explicit CanvasScaler(Vector2 referenceResolution, float matchWidthOrHeight = 0.0f)
        : _referenceResolution(referenceResolution), _match(matchWidthOrHeight) {}

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Non-positive sizes are ignored: they would make the canvas infinite.
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(PixelSize screen) const;

protected:
    // Added after its canvas: the canvas takes the new scale at once.
    void Awake() override;

private:
    Vector2 _referenceResolution = DefaultReferenceResolution;
    float _match = 0.0f;
};

}  // namespace engine
