/*
 * Plays tween sequences by stepping a scene's TweenManager by hand, so no real clock is involved.
 * The first fixture animates plain floats and records completions and callbacks by name, which
 * lets a test compare both the values and the order of events. The second part builds the same
 * tweens in two scenes, updates one in random small steps and the other in single jumps, and
 * expects equal values at each sample time. In both parts the floats must outlive the tweens that
 * write to them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public ::testing::Test {
protected:
    // The tween reads and writes the float through references, so the float must live as long as
    // the tween. The name is kept as a bare pointer, which is fine for string literals but not for
    // temporary text.
    Tween Linear(float& target, float end, float seconds, const char* name) {
        return Tweens::To<float>(*owner, [&target] { return target; }, [&target](float v) { target = v; }, end,
                                 seconds)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.push_back(std::string(name) + " done"); });
    }
    std::function<void()> Mark(const char* name) {
        return [this, name] { events.push_back(name); };
    }
    // Both time arguments of Update get the same value.
    void Step(float seconds) { scene.GetSystem<TweenManager>().Update(seconds, seconds); }

    // Members are destroyed in reverse order, so the scene with its tweens goes before the floats
    // and the event list that they refer to.
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;
    Scene scene;
    // Must stay below scene, because its initialiser already uses it.
    GameObject* owner = scene.CreateGameObject("Owner");
};

TEST_F(SequenceTest, AppendJoinInsertPlaceChildrenOnOneTimeline) {
    auto seq = Tweens::NewSequence(*owner);
    seq.Append(Linear(a, 1.0f, 1.0f, "a"))       // 0 .. 1
        .Join(Linear(b, 1.0f, 0.5f, "b"))        // 0 .. 0.5
        .AppendInterval(0.5f)                     // until 1.5
        .AppendCallback(Mark("callback"))         // at 1.5
        .Insert(0.25f, Linear(c, 1.0f, 0.5f, "c"))  // 0.25 .. 0.75
        .OnComplete(Mark("sequence done"));
    // Append puts a at 0 to 1 and the interval adds 0.5. Neither b, which ends at 0.5, nor c,
    // which ends at 0.75, makes the sequence longer.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // c started at 0.25 and lasts 0.5, so at 0.5 it is halfway.
    EXPECT_FLOAT_EQ(c, 0.5f);
    Step(2.0f);
    // The order follows the end times 0.5, 0.75, 1 and 1.5, not the order in which the children
    // were added.
    EXPECT_THAT(events, ElementsAre("b done", "c done", "a done", "callback", "sequence done"));
    EXPECT_EQ(scene.GetSystem<TweenManager>().ActiveCount(), 0);
}

TEST_F(SequenceTest, OneLongFrameFiresEverythingInTimelineOrder) {
    // Callbacks observe the children as they are at the callback's own time.
    std::vector<float> seen;
    auto seq = Tweens::NewSequence(*owner);
    seq.Append(Linear(a, 10.0f, 1.0f, "a"))
        .InsertCallback(0.5f, [&] { seen.push_back(a); })
        .AppendCallback(Mark("first"))
        .Append(Linear(b, 1.0f, 1.0f, "b"))
        .InsertCallback(0.0f, Mark("zero"))
        .AppendCallback(Mark("last"));
    // One step far beyond the total of 2 seconds. The callback at 0.5 must still see a at 5, not
    // at its final 10, and "zero" comes first although it was added late.
    Step(100.0f);
    EXPECT_THAT(events, ElementsAre("zero", "a done", "first", "b done", "last"));
    EXPECT_THAT(seen, ElementsAre(5.0f));
}

TEST_F(SequenceTest, FollowingTweensOfOneValueStartWhereThePreviousEnded) {
    auto seq = Tweens::NewSequence(*owner);
    seq.Append(Linear(a, 1.0f, 1.0f, "up")).Append(Linear(a, 3.0f, 1.0f, "further")).SetLoops(2, LoopType::Yoyo);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(1.0f);  // 1.5
    // The second tween starts from the 1 that the first one reached, so halfway it is 1 + (3 - 1)
    // * 0.5 = 2.
    EXPECT_FLOAT_EQ(a, 2.0f);
    Step(1.0f);  // 2.5: yoyo loop going back, at timeline 1.5
    EXPECT_FLOAT_EQ(a, 2.0f);
    Step(1.0f);  // 3.5: timeline 0.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksEveryLoop) {
    int loopsDone = 0;
    auto seq = Tweens::NewSequence(*owner);
    seq.AppendCallback(Mark("begin"))
        .Append(Linear(a, 1.0f, 0.5f, "a"))
        .AppendCallback(Mark("end"))
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++loopsDone; });
    // One loop lasts 0.5 seconds, so 0.75 finishes the first and leaves a halfway through the
    // second.
    Step(0.75f);  // loop 1 at 0.25: a rewound and moving again
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(10.0f);
    EXPECT_THAT(events, ElementsAre("begin", "a done", "end", "begin", "a done", "end", "begin", "a done", "end"));
    // The last loop counts as a completed step too.
    EXPECT_EQ(loopsDone, 3);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, EasedSequenceWarpsItsTimeline) {
    auto seq = Tweens::NewSequence(*owner);
    // The ease bends the time of the whole sequence: OutQuad at 0.5 is 0.75, so the linear child
    // is shown at 0.75.
    seq.Append(Linear(a, 1.0f, 1.0f, "a")).SetEase(Ease::OutQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
}

TEST_F(SequenceTest, KillAndRestart) {
    auto seq = Tweens::NewSequence(*owner);
    seq.Append(Linear(a, 1.0f, 1.0f, "a")).AppendCallback(Mark("end")).OnComplete(Mark("complete"));
    Step(0.25f);
    // Restart puts a back to its start value at once, before the next step. The following 0.5
    // seconds therefore give 0.5 and not 0.75.
    seq.Restart();
    EXPECT_FLOAT_EQ(a, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Kill(true) first completes the sequence, so the end value is set and the remaining callbacks
    // run.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_THAT(events, ElementsAre("a done", "end", "complete"));
    events.clear();
    seq.Restart();  // brought back from the dead, same start values
    EXPECT_FLOAT_EQ(a, 0.0f);
    Step(0.5f);
    // Without the argument a stays where it is at 0.5, and neither "end" nor "complete" is
    // recorded.
    seq.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(SequenceTest, AddedTweensStopPlayingOnTheirOwn) {
    // The tween is created on its own first; once appended it is driven by the sequence alone,
    // which is why one active tween is counted and a waits for the interval.
    auto child = Linear(a, 1.0f, 1.0f, "a");
    auto seq = Tweens::NewSequence(*owner);
    seq.AppendInterval(1.0f).Append(child);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(scene.GetSystem<TweenManager>().ActiveCount(), 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, ChildWhoseObjectDiesDropsOutAndTheRestGoesOn) {
    auto* ray = scene.CreateGameObject("Ray");
    auto seq = Tweens::NewSequence(*owner);
    seq.Append(Tweens::Scale(ray->GetTransform(), 2.0f, 1.0f))
        .Join(Linear(a, 1.0f, 1.0f, "a"))
        .InsertCallback(0.5f, [&] { scene.DestroyImmediate(ray); })
        .AppendCallback(Mark("end"));
    Step(5.0f);
    EXPECT_THAT(events, ElementsAre("a done", "end"));
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, SequenceDiesWithItsOwner) {
    auto* holder = scene.CreateGameObject("Holder");
    auto seq = Tweens::NewSequence(*holder);
    // The child belongs to the fixture's owner, which stays alive, but it stops all the same
    // because its sequence is gone.
    seq.Append(Linear(a, 1.0f, 1.0f, "a")).AppendCallback(Mark("end"));
    Step(0.5f);
    scene.DestroyImmediate(holder);
    Step(1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(SequenceTest, NestedSequencesAndBadChildren) {
    LogCapture capture;
    auto inner = Tweens::NewSequence(*owner);
    inner.Append(Linear(a, 1.0f, 0.5f, "a")).AppendCallback(Mark("inner end"));
    auto endless = Linear(b, 1.0f, 0.5f, "b").SetLoops(-1, LoopType::Yoyo);
    auto seq = Tweens::NewSequence(*owner);
    // The second attempt to append inner is refused and the endless tween is cut to one pass, so
    // the duration is 0.5 + 0.5 = 1.
    seq.AppendCallback(Mark("outer start")).Append(inner).Append(endless).Append(inner);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "A tween can belong to one sequence only"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Endless loops are not allowed inside a sequence: the tween plays once"));
    endless.SetLoops(3).SetDelay(1.0f);  // too late: the sequence has placed it
    // Two warnings come from building the sequence above, which leaves two for the late SetLoops
    // and SetDelay.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    Step(2.0f);
    EXPECT_THAT(events, ElementsAre("outer start", "a done", "inner end", "b done"));
}

TEST_F(SequenceTest, DelayedCallWaitsGameTime) {
    Tweens::DelayedCall(*owner, 0.3f, Mark("called"));
    Step(0.2f);
    EXPECT_TRUE(events.empty());
    Step(0.1f);
    EXPECT_THAT(events, ElementsAre("called"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// However a stretch of time is cut into frames, a sequence shows the same
// values at the same time: its state is a function of its timeline position.
struct Build {
    // One named set of tweens for the comparison. make runs once for each scene, so it must build
    // the same thing both times from its arguments alone.
    const char* name;
    std::function<void(GameObject&, float&, float&)> make;
};

Tween Track(GameObject& owner, float& v, float end, float seconds, Ease ease = Ease::Linear) {
    return Tweens::To<float>(owner, [&v] { return v; }, [&v](float x) { v = x; }, end, seconds).SetEase(ease);
}

class FrameSlicing : public ::testing::TestWithParam<Build> {};

TEST_P(FrameSlicing, DoesNotChangeTheValues) {
    // The fixed seed gives the same cuts on every run, so a failure can be repeated.
    SeededRandom random(42);
    // Declared before the scenes, so the floats are destroyed after the tweens that refer to them.
    float a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    Scene slicedScene, wholeScene;
    GetParam().make(*slicedScene.CreateGameObject("Owner"), a1, b1);
    GetParam().make(*wholeScene.CreateGameObject("Owner"), a2, b2);
    auto& slicedManager = slicedScene.GetSystem<TweenManager>();
    auto& wholeManager = wholeScene.GetSystem<TweenManager>();
    float sliced = 0.0f, whole = 0.0f;
    for (float sample : {0.13f, 0.5f, 0.77f, 1.31f, 2.2f, 2.95f, 3.6f, 4.4f, 6.0f}) {
        // The small margin ends the loop when rounding leaves a tiny rest.
        while (sample - sliced > 1e-6f) {
            // The minimum makes the last step land on the sample instead of passing it.
            float step = std::min(sample - sliced, random.Range(0.001f, 0.2f));
            slicedManager.Update(step, step);
            sliced += step;
        }
        // The other scene covers the same stretch in one update, such as 0.37 seconds from 0.13 to
        // 0.5.
        wholeManager.Update(sample - whole, sample - whole);
        whole = sample;
        EXPECT_NEAR(a1, a2, 2e-4f) << "at " << sample;
        EXPECT_NEAR(b1, b2, 2e-4f) << "at " << sample;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FrameSlicing,
    ::testing::Values(
        Build{"AppendJoinInsertYoyo",
              [](GameObject& o, float& a, float& b) {
                  // From 0.2 to 0.5 two tweens write b at the same time, the joined one and the
                  // inserted one, so their order within an update must not depend on the step
                  // size.
                  Tweens::NewSequence(o)
                      .Append(Track(o, a, 1.0f, 0.4f))
                      .Join(Track(o, b, -1.0f, 0.7f, Ease::OutBack))
                      .Append(Track(o, a, 3.0f, 0.3f, Ease::InOutQuad))
                      .Insert(0.2f, Track(o, b, 2.0f, 0.3f))
                      .SetLoops(3, LoopType::Yoyo);
              }},
        Build{"EasedRestartLoops",
              [](GameObject& o, float& a, float& b) {
                  // A loop lasts 0.5 + 0.25 + 0.5 = 1.25 seconds, so four end at 5. The last
                  // sample at 6 compares the state after the end.
                  Tweens::NewSequence(o)
                      .Append(Track(o, a, 2.0f, 0.5f))
                      .AppendInterval(0.25f)
                      .Append(Track(o, b, 1.0f, 0.5f, Ease::OutBounce))
                      .SetEase(Ease::InOutSine)
                      .SetLoops(4, LoopType::Restart);
              }},
        Build{"NestedWithLoopingChildren",
              [](GameObject& o, float& a, float& b) {
                  auto inner = Tweens::NewSequence(o);
                  // The looping children take 2 * 0.3 + 3 * 0.2 = 1.2 seconds, so with the
                  // interval the outer loop lasts 1.3 and three of them 3.9.
                  inner.Append(Track(o, a, 1.0f, 0.3f).SetLoops(2, LoopType::Yoyo))
                      .Append(Track(o, b, 5.0f, 0.2f).SetLoops(3, LoopType::Incremental));
                  Tweens::NewSequence(o).AppendInterval(0.1f).Append(inner).SetLoops(3, LoopType::Yoyo);
              }},
        Build{"DelayedTopLevelTweens",
              [](GameObject& o, float& a, float& b) {
                  // The returned tweens are dropped, yet they keep running, since the scene's
                  // manager plays them.
                  Track(o, a, 4.0f, 1.0f, Ease::OutElastic).SetDelay(0.6f).SetLoops(2, LoopType::Yoyo);
                  // An endless loop is allowed here because the tween stands outside any sequence.
                  // Each pass goes on from where the last one ended, so b keeps growing.
                  Track(o, b, 1.0f, 0.25f).SetLoops(-1, LoopType::Incremental);
              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
