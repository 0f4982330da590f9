/*
 * Maps one t over the whole route to a cubic segment, evaluates it with Bezier and takes the
 * result to world space. Every third point is a joint with one mode, and the points beside it are
 * its tangents. The editing operations move points first and then call EnforceMode, which realigns
 * the opposite tangent; in a loop they also keep the first and last joint equal.
 */
#include "game/board/BezierSpline.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/board/Bezier.h"

namespace game {

using engine::Vector3;

// With 7 points (2 curves), t = 0.75 becomes 1.5: segment 1, local t 0.5, first point 3. The end
// is handled apart, because t = 1 would otherwise select a segment past the last point.
int BezierSpline::SegmentOf(float& t) const {
    if (t >= 1.0f) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
    const int segment = static_cast<int>(t);
    t -= static_cast<float>(segment);
    return segment * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
    const int i = SegmentOf(t);
    const Vector3 local = Bezier::GetPoint(_points[i], _points[i + 1], _points[i + 2], _points[i + 3], t);
    return GetTransform() ? GetTransform()->TransformPoint(local) : local;
}

Vector3 BezierSpline::GetVelocity(float t) const {
    const int i = SegmentOf(t);
    const Vector3 local = Bezier::GetFirstDerivative(_points[i], _points[i + 1], _points[i + 2], _points[i + 3], t);
    if (!GetTransform()) return local;
    // Subtracting the position removes the translation that TransformPoint adds, leaving the
    // derivative rotated and scaled only.
    return GetTransform()->TransformPoint(local) - GetTransform()->Position();
}

Vector3 BezierSpline::GetDirection(float t) const {
    const Vector3 velocity = GetVelocity(t);
    if (velocity.Magnitude() <= 1e-5f) return Vector3::Zero();
    return velocity.Normalized();
}

void BezierSpline::SetLoop(bool loop) {
    _loop = loop;
    if (loop) {
        _modes.back() = _modes.front();
        // Setting the first point to itself moves no tangent, but copies it onto the last point
        // and enforces the joint's mode across the seam.
        SetControlPoint(0, _points[0]);
    }
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
    const int last = ControlPointCount() - 1;
    if (index < 0 || index > last) return;
    if (index % 3 == 0) {
        // A joint carries its tangents along.
        const Vector3 delta = point - _points[index];
        if (_loop) {
            if (index == 0) {
                _points[1] += delta;
                _points[last - 1] += delta;
                _points[last] = point;
            } else if (index == last) {
                _points[0] = point;
                _points[1] += delta;
                _points[index - 1] += delta;
            } else {
                _points[index - 1] += delta;
                _points[index + 1] += delta;
            }
        } else {
            if (index > 0) _points[index - 1] += delta;
            if (index + 1 <= last) _points[index + 1] += delta;
        }
    }
    _points[index] = point;
    EnforceMode(index);
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int modeIndex = (index + 1) / 3;
    if (modeIndex < 0 || modeIndex >= static_cast<int>(_modes.size())) return;
    _modes[modeIndex] = mode;
    if (_loop) {
        if (modeIndex == 0) {
            _modes.back() = mode;
        } else if (modeIndex == static_cast<int>(_modes.size()) - 1) {
            _modes.front() = mode;
        }
    }
    EnforceMode(index);
}

// The tangent on the side of `index` stays and the opposite one is moved; for the joint itself,
// the tangent before it stays. The end joints of an open route have just one tangent, so nothing
// is enforced there.
void BezierSpline::EnforceMode(int index) {
    // Groups each joint with its neighbours: points 2, 3 and 4 all give mode 1.
    const int modeIndex = (index + 1) / 3;
    const int lastMode = static_cast<int>(_modes.size()) - 1;
    const BezierControlPointMode mode = _modes[modeIndex];
    if (mode == BezierControlPointMode::Free || (!_loop && (modeIndex == 0 || modeIndex == lastMode))) return;

    const int count = ControlPointCount();
    const int middle = modeIndex * 3;
    int fixedIndex;
    int enforcedIndex;
    if (index <= middle) {
        fixedIndex = middle - 1;
        // In a loop the last point duplicates the first, so the tangent before joint 0 is the
        // second to last point.
        if (fixedIndex < 0) fixedIndex = count - 2;
        enforcedIndex = middle + 1;
        if (enforcedIndex >= count) enforcedIndex = 1;
    } else {
        fixedIndex = middle + 1;
        if (fixedIndex >= count) fixedIndex = 1;
        enforcedIndex = middle - 1;
        if (enforcedIndex < 0) enforcedIndex = count - 2;
    }
    const Vector3 joint = _points[middle];
    Vector3 tangent = joint - _points[fixedIndex];
    if (mode == BezierControlPointMode::Aligned) {
        // Aligned keeps the moved tangent's own length and changes only its direction; Mirrored
        // skips this and takes over the fixed one's length too.
        tangent = tangent.Normalized() * Vector3::Distance(joint, _points[enforcedIndex]);
    }
    _points[enforcedIndex] = joint + tangent;
}

void BezierSpline::AddCurve() {
    Vector3 point = _points.back();
    for (int i = 0; i < 3; ++i) {
        point.x += 1.0f;
        _points.push_back(point);
    }
    _modes.push_back(_modes.back());
    // This is the former last point, now an inner joint whose new tangent has to follow its mode.
    EnforceMode(ControlPointCount() - 4);
    if (_loop) {
        _points.back() = _points.front();
        _modes.back() = _modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::Reset() {
    _points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    _modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

bool BezierSpline::SetPoints(std::vector<Vector3> points, std::vector<BezierControlPointMode> modes, bool loop) {
    // Neighbouring segments share a joint, so 2 curves need 7 points and 3 modes.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0 || modes.size() != (points.size() - 1) / 3 + 1) return false;
    _points = std::move(points);
    _modes = std::move(modes);
    _loop = loop;
    return true;
}

}  // namespace game
