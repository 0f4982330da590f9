#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
}

namespace game {

// One floating "+amount" over the income point: it drifts up and grows for
// Lifetime seconds, then goes back to its pool (or is destroyed when it has none).
class IncomeTextWithImageHandler : public engine::Component {
public:
    explicit IncomeTextWithImageHandler(engine::TextMesh* text) : Text(text) {}

    engine::TextMesh* Text;
    float Lifetime = 1.0f;
    float AnimationSpeed = 0.02f;

    void SetText(const std::string& text);
    // Starts from the remembered place, `raise` units higher (stacked over a text still near it).
    void StartAnimation(float raise = 0.0f);
    bool IsRunning() const;
    // Its height over the remembered start, in its parent's units.
    float HeightOverStart() const;
    float LifetimeLeft() const { return _lifetimeLeft; }
    // Raised with itself when its lifetime is over.
    engine::Event<IncomeTextWithImageHandler&> OnFinished;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _startLocalPosition;
    engine::Vector3 _startLocalScale{1, 1, 1};
    float _lifetimeLeft = 0.0f;
    engine::Tween _tween;
};

}  // namespace game
