#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/board/BezierControlPointMode.h"

namespace game {

// The flight route: cubic segments sharing their end points, in the route
// object's local space; every query answers in world space. The points are
// scene data; the authoring operations keep the joints smooth while a route
// is edited and are never used in play.
class BezierSpline : public engine::Component {
public:
    BezierSpline() { Reset(); }

    int ControlPointCount() const { return static_cast<int>(_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;

    engine::Vector3 GetControlPoint(int index) const { return _points.at(index); }
    void SetControlPoint(int index, engine::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const { return _modes.at((index + 1) / 3); }
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void AddCurve();
    void Reset();
    // Replaces the whole route (scene data): 3k + 1 points, k + 1 joint modes.
    // False, changing nothing, when the counts do not fit together.
    bool SetPoints(std::vector<engine::Vector3> points, std::vector<BezierControlPointMode> modes, bool loop);

private:
    void EnforceMode(int index);
    // First point of the segment of t and the local t inside it.
    int SegmentOf(float& t) const;

    std::vector<engine::Vector3> _points;
    std::vector<BezierControlPointMode> _modes;
    bool _loop = false;
};

}  // namespace game
