/*
 * Checks how creatures fly the closed route, when they pay, and how payments appear as floating
 * texts. A walker's progress runs from 0 to 1 over a lap, and crossing the middle fires OnCashOut;
 * on the board that credits the player and shows a text. Tests drive walkers either directly with
 * Advance, where seconds times FinalSpeed is the share of a lap, or through Step, which plays
 * whole frames of the scene and board. The last tests check the spline itself, both as a route and
 * as an editable curve.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/TextMesh.h"
#include "game/board/Bezier.h"
#include "game/board/BezierSpline.h"
#include "game/board/IncomeTextWithImageHandler.h"
#include "game/board/IncomeTriggerHandler.h"
#include "game/board/SplineWalker.h"
#include "game/board/SplineWalkerFactory.h"
#include "game/board/BoardContext.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

class FlightTest : public BoardTest {
public:
    void SetUp() override {
        tutorial.Finished = false;
        Build();
    }
    // Creates a walker through the board's own factory and counts its payments: the first flier
    // made in a test uses paid[0], the next paid[1]. The callback holds an index, not a reference,
    // because a later push_back may move the vector's elements.
    SplineWalker& Flier(float speed, int earnings = 10) {
        SplineWalker* walker = board.Root->GetComponent<BoardContext>()->Fliers->Create(BigInt(earnings), speed);
        paid.push_back(0);
        const std::size_t index = paid.size() - 1;
        subscriptions.push_back(walker->OnCashOut.Subscribe([this, index](const BigInt&) { ++paid[index]; }));
        return *walker;
    }
    std::vector<int> paid;
    std::vector<engine::Subscription> subscriptions;
};

// The distance flown adds up to 0.5, 0.9, 1.1 and then 4.1 laps. The long frame crosses the middle
// three times but raises the count by one only, so a stall does not pay out a burst.
TEST_F(FlightTest, OnePassPerLapHoweverLongTheFrame) {
    SplineWalker& walker = Flier(0.25f);
    walker.Advance(0.5f / walker.FinalSpeed());  // to the middle of the lap
    EXPECT_EQ(paid[0], 1);
    walker.Advance(0.4f / walker.FinalSpeed());
    EXPECT_EQ(paid[0], 1);
    walker.Advance(0.2f / walker.FinalSpeed());  // wraps; the new lap's pass is still ahead
    EXPECT_EQ(paid[0], 1);
    walker.Advance(3.0f / walker.FinalSpeed());  // three laps in one frame
    EXPECT_EQ(paid[0], 2);
    EXPECT_LT(walker.Progress(), 1.0f);
    for (int frame = 0; frame < 10; ++frame) walker.Advance(0.01f / walker.FinalSpeed());
    EXPECT_EQ(paid[0], 2) << "the frames after a long one pay nothing extra";
}

// A start at 0.5 or later counts as having paid for this lap, otherwise a flier placed past the
// middle would pay at once. The boundary belongs to the paid side: 0.49 still pays, 0.5 does not.
TEST_F(FlightTest, ARandomStartPastThePassPaysFromTheNextLapOn) {
    const struct {
        float start;
        bool paidAtStart;
    } rows[] = {{0.0f, false}, {0.49f, false}, {0.5f, true}, {0.7f, true}, {1.0f, true}};
    for (const auto& row : rows) {
        SplineWalker& walker = Flier(0.25f);
        walker.ForceSetProgress(row.start);
        EXPECT_EQ(walker.CashedOutThisLap(), row.paidAtStart) << row.start;
        const std::size_t index = paid.size() - 1;
        // Flies 98% of what is left of the lap, so a start at 0 ends at 0.98: past the middle, but
        // short of the wrap that would open a new lap.
        walker.Advance((1.0f - row.start) / walker.FinalSpeed() * 0.98f);  // not yet wrapped
        EXPECT_EQ(paid[index], row.paidAtStart ? 0 : 1) << row.start;
    }
}

TEST_F(FlightTest, PassIntervalFollowsTheSpeedBoost) {
    const struct {
        bool boost;
        float seconds;
    } rows[] = {{false, 1.0f / (0.25f * 1.5f)}, {true, 1.0f / (0.25f * 2.5f)}};
    for (const auto& row : rows) {
        // Builds a fresh scene for the row, so the flier of the row before is gone.
        SetUp();
        if (row.boost) player.AddSpeedBoostTime(600);
        Step(1.0f / 60.0f);
        SplineWalker& walker = Flier(0.25f);
        // Starting on the pass counts as paid, so the first payment comes one full lap later.
        walker.ForceSetProgress(0.5f);
        std::vector<double> times;
        auto s = walker.OnCashOut.Subscribe([&](const BigInt&) { times.push_back(scene->GetTime().GameTime()); });
        // Three laps and a little more leave room for the two payments needed. At 120 frames a
        // second, frame rounding shifts the interval by less than 0.01 seconds, inside the
        // tolerance of 0.02.
        Step(3 * row.seconds + 0.1f, 1.0f / 120.0f);
        ASSERT_GE(times.size(), 2u) << row.boost;
        EXPECT_NEAR(times[1] - times[0], row.seconds, 0.02) << row.boost;
    }
}

// The speed boost reaches the fliers already in the air, when it starts and when it ends.
TEST_F(FlightTest, AFlierInTheAirChangesSpeedWhenABoostStartsAndEnds) {
    SplineWalker& walker = Flier(0.25f);
    walker.ForceSetProgress(0.0f);
    // Subtracting is valid only while the lap does not wrap. The three measured stretches add up
    // to 0.1875 + 0.3125 + 0.1875 = 0.6875 from a start at 0, so it never does here.
    const auto progressOver = [&](float seconds) {
        const float before = walker.Progress();
        Step(seconds, 1.0f / 120.0f);
        return walker.Progress() - before;
    };
    EXPECT_NEAR(walker.FinalSpeed(), 0.25f * 1.5f, 1e-4f);
    EXPECT_NEAR(progressOver(0.5f), 0.5f * 0.25f * 1.5f, 1e-3f);

    player.AddSpeedBoostTime(600);
    // Read before any frame is played: the speed follows the boost at once, not at the next lap or
    // frame.
    EXPECT_NEAR(walker.FinalSpeed(), 0.25f * 2.5f, 1e-4f) << "the boost started";
    EXPECT_NEAR(progressOver(0.5f), 0.5f * 0.25f * 2.5f, 1e-3f);

    // One second more than the 600 granted. The boost lapses by the fake clock, which the frames
    // of Step do not move, and the player's own update then notices it.
    clock.Advance(engine::TimeSpan::FromSeconds(601));
    player.InternalUpdate();
    ASSERT_FALSE(player.IsSpeedBoostActive());
    EXPECT_NEAR(walker.FinalSpeed(), 0.25f * 1.5f, 1e-4f) << "the boost ended";
    EXPECT_NEAR(progressOver(0.5f), 0.5f * 0.25f * 1.5f, 1e-3f);
}

TEST_F(FlightTest, TheBoardCreditsEachPassAndShowsIt) {
    GameItem& item = Put(0, 3);
    ASSERT_TRUE(item.IsFlying());
    // Only one creature flies, so its income is the player's whole base income.
    EXPECT_EQ(player.GetBaseIncome(), item.FlyingItem()->GetBaseIncomePerSecond());
    const BigInt before = player.GetCurrentMoney();
    // Just before the middle, so the pass falls within the next half second; from 0.5 on, it would
    // already count as paid.
    item.FlyingItem()->ForceSetProgress(0.45f);
    Step(0.5f);
    // BigInt changes in place, so the sums are made on copies. The credited amount is the earnings
    // times the full multiplier, and the text must show that same product.
    BigInt expected = item.Earnings;
    expected.Multiply(player.GetFullIncomeMultiplier());
    BigInt after = before;
    after.Add(expected);
    EXPECT_EQ(player.GetCurrentMoney(), after);
    ASSERT_EQ(board.IncomeTrigger->CreatedTextsCount(), 1);
    EXPECT_EQ(board.IncomeTrigger->CreatedTexts()[0]->Text->Text(), "+" + expected.ToString());
    EXPECT_EQ(journal.Count("sound CoinsFinishCashOut"), 1);
}

TEST_F(FlightTest, FloatingTextsAreReusedOldestFirst) {
    IncomeTriggerHandler& trigger = *board.IncomeTrigger;
    trigger.TriggerIncomeFx("1");
    Step(0.1f);
    trigger.TriggerIncomeFx("2");
    ASSERT_EQ(trigger.CreatedTextsCount(), 2) << "overlapping payments need two texts";
    IncomeTextWithImageHandler* first = trigger.CreatedTexts()[0].Get();
    IncomeTextWithImageHandler* second = trigger.CreatedTexts()[1].Get();
    // Outlasts both texts, so they return to the pool in the order they started.
    Step(1.2f);
    EXPECT_EQ(trigger.PoolSize(), 2);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());

    // The text that finished first is taken first, and no third one is created: the total stays at
    // two.
    trigger.TriggerIncomeFx("3");
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->Text->Text(), "+3");
    trigger.TriggerIncomeFx("4");
    EXPECT_EQ(second->Text->Text(), "+4");
    EXPECT_EQ(trigger.CreatedTextsCount(), 2);
}

// Payments a few frames apart stack upward instead of printing over each other;
// a payment after the others have drifted away starts at the income point again.
TEST_F(FlightTest, FloatingTextsArrivingTogetherStackUpward) {
    IncomeTriggerHandler& trigger = *board.IncomeTrigger;
    trigger.TriggerIncomeFx("1");
    // Two frames let the first text drift slightly, so the second must stack on its present height
    // and the third on a text that has not moved yet.
    Step(2.0f / 60.0f);
    trigger.TriggerIncomeFx("2");
    trigger.TriggerIncomeFx("3");  // the same frame
    ASSERT_EQ(trigger.CreatedTextsCount(), 3);
    std::vector<float> heights;
    for (const auto& text : trigger.CreatedTexts()) heights.push_back(text->HeightOverStart());
    EXPECT_GE(heights[1] - heights[0], IncomeTriggerHandler::StackSpacing - 1e-3f);
    EXPECT_GE(heights[2] - heights[1], IncomeTriggerHandler::StackSpacing - 1e-3f);
    // Three texts sit near 0, 1 and 2 spacings, plus the first one's small drift; a skipped line
    // would reach 3.
    EXPECT_LT(heights[2], 3.0f * IncomeTriggerHandler::StackSpacing) << "one line each, no more";

    Step(1.2f);
    trigger.TriggerIncomeFx("4");
    EXPECT_NEAR(trigger.CreatedTexts()[0]->HeightOverStart(), 0.0f, 1e-4f) << "all gone: back at the point";
}

// A busy board pays many times a second: the column of texts stays a few lines
// high (it once climbed over the cells and under the head-up display), and the
// point's own line frees again as the texts drift up.
TEST_F(FlightTest, ManyPaymentsTogetherStackNoHigherThanTheMostLines) {
    IncomeTriggerHandler& trigger = *board.IncomeTrigger;
    // Measures running texts only, as finished ones stay in the created list for reuse and would
    // distort both numbers.
    const auto highestStart = [&trigger] {
        float highest = 0.0f;
        int running = 0;
        for (const auto& text : trigger.CreatedTexts()) {
            if (!text->IsRunning()) continue;
            ++running;
            highest = std::max(highest, text->HeightOverStart());
        }
        return std::pair{highest, running};
    };
    for (int payment = 0; payment < 10; ++payment) trigger.TriggerIncomeFx(std::to_string(payment));
    const auto [highest, running] = highestStart();
    EXPECT_EQ(running, IncomeTriggerHandler::MaxStackedLines) << "the others show their coins only";
    // The lowest line starts at the income point itself, so the top one is one spacing below the
    // product.
    EXPECT_LT(highest, IncomeTriggerHandler::MaxStackedLines * IncomeTriggerHandler::StackSpacing);

    // Half a second later the texts have drifted up and the point's line is free again.
    Step(0.5f);
    const int before = highestStart().second;
    trigger.TriggerIncomeFx("10");
    EXPECT_EQ(highestStart().second, before + 1);
}

// Recomputes points from the control points. The curves share the range of t equally, and
// neighbours share a joint, so curve n starts at control point 3n. With two curves, t = 0.8 would
// be curve 1 at local 0.6.
TEST_F(FlightTest, RouteFollowsTheCubicFormulasInWorldSpace) {
    BezierSpline& route = *board.MainFlightSpline;
    const engine::Vector3 origin = route.GetTransform()->Position();
    const float ts[] = {0.0f, 0.1f, 0.3f, 0.49f, 0.8f, 1.0f};
    for (float t : ts) {
        // At t = 1 the product would name a curve past the last one, so the end is taken as the
        // last curve at local 1.
        const int segment = t >= 1.0f ? route.CurveCount() - 1 : static_cast<int>(t * route.CurveCount());
        const float local = t >= 1.0f ? 1.0f : t * route.CurveCount() - segment;
        const int i = segment * 3;
        const engine::Vector3 expected =
            Bezier::GetPoint(route.GetControlPoint(i), route.GetControlPoint(i + 1), route.GetControlPoint(i + 2),
                             route.GetControlPoint(i + 3), local) +
            origin;
        const engine::Vector3 point = route.GetPoint(t);
        EXPECT_NEAR(point.x, expected.x, 1e-4f) << t;
        EXPECT_NEAR(point.y, expected.y, 1e-4f) << t;
        EXPECT_NEAR(route.GetDirection(t).Magnitude(), 1.0f, 1e-4f) << t;
    }
    // The loop closes: its start and end are one point.
    EXPECT_NEAR((route.GetPoint(0.0f) - route.GetPoint(1.0f)).Magnitude(), 0.0f, 1e-4f);
}

// An added curve brings three points, since it starts at the last existing one: 4 become 7, with
// the joint at point 3 and its tangents at 2 and 4.
TEST_F(FlightTest, AuthoringKeepsMirroredJointsSmooth) {
    BezierSpline& spline = *scene->CreateGameObject("Edited")->AddComponent<BezierSpline>();
    spline.AddCurve();
    ASSERT_EQ(spline.ControlPointCount(), 7);
    EXPECT_EQ(spline.GetControlPoint(6).x, 7.0f);
    spline.SetControlPointMode(3, BezierControlPointMode::Mirrored);
    spline.SetControlPoint(2, {3.0f, 1.0f, 0.0f});
    const engine::Vector3 joint = spline.GetControlPoint(3);
    const engine::Vector3 mirrored = spline.GetControlPoint(4);
    // The opposite tangent is the reflection through the joint, at the same distance on the other
    // side.
    EXPECT_NEAR(mirrored.x, joint.x + (joint.x - 3.0f), 1e-5f);
    EXPECT_NEAR(mirrored.y, joint.y - 1.0f, 1e-5f);
    // Moving a joint carries both tangents.
    spline.SetControlPoint(3, joint + engine::Vector3{0.0f, 2.0f, 0.0f});
    // The tangent set to height 1 rises by the joint's 2 to 3, so the shape around the joint is
    // kept.
    EXPECT_NEAR(spline.GetControlPoint(2).y, 3.0f, 1e-5f);
    EXPECT_NEAR(spline.GetControlPoint(4).y, mirrored.y + 2.0f, 1e-5f);
    spline.Reset();
    EXPECT_EQ(spline.ControlPointCount(), 4);
}

}  // namespace
}  // namespace game::boardtest
