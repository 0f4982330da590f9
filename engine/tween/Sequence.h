#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// Handle to a sequence: child tweens and callbacks placed on one timeline.
// Added tweens stop playing on their own and follow the sequence.
//     auto seq = Tweens::NewSequence(owner);
//     seq.Append(a).Join(b).AppendInterval(0.2f).AppendCallback([] { ... }).Insert(0.7f, fade);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start time of the last tween added.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

    // The fluent options again, returning the sequence.
    Sequence& SetEase(Ease ease) { return Same(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Same(Tween::SetLoops(loops, type)); }
    Sequence& SetUpdate(bool independentOfTimeScale) { return Same(Tween::SetUpdate(independentOfTimeScale)); }
    Sequence& SetAutoKill(bool autoKill) { return Same(Tween::SetAutoKill(autoKill)); }
    Sequence& OnStart(std::function<void()> callback) { return Same(Tween::OnStart(std::move(callback))); }
    Sequence& OnUpdate(std::function<void()> callback) { return Same(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnStepComplete(std::function<void()> callback) {
        return Same(Tween::OnStepComplete(std::move(callback)));
    }
    Sequence& OnComplete(std::function<void()> callback) { return Same(Tween::OnComplete(std::move(callback))); }
    Sequence& OnKill(std::function<void()> callback) { return Same(Tween::OnKill(std::move(callback))); }

private:
    Sequence& Same(Tween&) { return *this; }
    SequenceCore* Seq() const;
    void Adopt(const Tween& tween);
};

}  // namespace engine
