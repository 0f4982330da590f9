#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of child tweens and callbacks, each at an absolute start time.
// Moving forward from a to b visits every start, end and callback time in
// between in ascending order and brings all children to each of those times
// before firing the callbacks there, so callbacks and child completions fire
// in timeline order however long the frame. Moving backward (yoyo, restart,
// rewind) restores the children in reverse order without callbacks.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Insert(double at, const std::shared_ptr<TweenCore>& child);
    void InsertCallback(double at, std::function<void()> callback);
    void Append(const std::shared_ptr<TweenCore>& child) { Insert(duration, child); }
    void Join(const std::shared_ptr<TweenCore>& child) { Insert(_lastInsertTime, child); }
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }
    void AppendInterval(float seconds);

private:
    struct Entry {
        double start = 0.0;  // includes the child's own delay
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    void Render(int loop, double fromPosition, double toPosition, bool silent) override;
    void BeginLoop(int loop, bool silent) override;
    void OnKilled() override;
    void OnRevived() override;
    double TimelineAt(int loop, double position) const;
    void Sweep(double from, double to, bool silent);
    void AddEntry(Entry entry);

    std::vector<Entry> _entries;  // sorted by start, insertion order kept for equal starts
    double _lastInsertTime = 0.0;
    double _timeline = 0.0;  // where the children were last brought to
};

}  // namespace engine
