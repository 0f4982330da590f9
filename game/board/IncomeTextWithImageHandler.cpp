/*
 * Runs one floating text: Awake remembers its resting place and scale, StartAnimation puts it back
 * there and starts the growth, and Update moves it until the lifetime runs out. With a subscriber
 * to OnFinished the text is only switched off and can be started again; without one it is
 * destroyed.
 */
#include "game/board/IncomeTextWithImageHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

namespace game {

void IncomeTextWithImageHandler::Awake() {
    _startLocalPosition = GetTransform()->LocalPosition();
    _startLocalScale = GetTransform()->LocalScale();
}

void IncomeTextWithImageHandler::SetText(const std::string& text) {
    if (Text) Text->SetText(text);
}

void IncomeTextWithImageHandler::StartAnimation(float raise) {
    engine::Transform& transform = *GetTransform();
    transform.SetLocalScale(_startLocalScale);
    // Counted from the remembered start, not from where the last run drifted to, so a reused text
    // does not climb further each time.
    transform.SetLocalPosition(_startLocalPosition + engine::Vector3{0.0f, raise, 0.0f});
    GetGameObject()->SetActive(true);
    _lifetimeLeft = Lifetime;
    _tween.Kill();
    _tween = engine::Tweens::Scale(transform, 1.2f, Lifetime);
}

bool IncomeTextWithImageHandler::IsRunning() const { return GetGameObject()->ActiveSelf() && _lifetimeLeft > 0.0f; }

float IncomeTextWithImageHandler::HeightOverStart() const {
    return GetTransform()->LocalPosition().y - _startLocalPosition.y;
}

void IncomeTextWithImageHandler::Update() {
    _lifetimeLeft -= GetTime().DeltaTime();
    // A fixed step per frame: the drift is part of the look, not of the timing.
    engine::Transform& transform = *GetTransform();
    // At the default speed of 0.02 a frame adds -0.006 to x and 0.036 to y.
    transform.SetLocalPosition(transform.LocalPosition() +
                               engine::Vector3{-0.3f * AnimationSpeed, 1.8f * AnimationSpeed, 0.0f});
    if (_lifetimeLeft > 0.0f) return;
    _tween.Kill();
    if (OnFinished.HandlerCount() == 0) {
        GetScene()->Destroy(GetGameObject());
        return;
    }
    // Switched off before the event, so a subscriber that restarts the text at once leaves it
    // active.
    GetGameObject()->SetActive(false);
    OnFinished.Raise(*this);
}

}  // namespace game
