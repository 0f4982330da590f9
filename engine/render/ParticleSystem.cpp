/*
 * Moves a set of short-lived particles and draws them as textured quads. Each Simulate step ages
 * and moves the living, then emits from bursts and a steady rate against the cycle clock, and
 * wraps or stops when the cycle ends. Update feeds it the frame time, while Play resets the clock
 * and runs a step of zero length. Render reads the particles without changing them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
}

// A source set from outside wins and is not owned, so it must outlive its use here. The fallback
// is created once with a fixed seed and then kept, so a second Play continues its sequence instead
// of repeating it.
Random& ParticleSystem::Rng() {
    if (_random) return *_random;
    if (!_ownRandom) _ownRandom = std::make_unique<SeededRandom>(0x9a27c1e5ULL);
    return *_ownRandom;
}

// An empty or reversed range yields min and draws no random number, so widening a fixed range also
// shifts the numbers that later picks receive.
float ParticleSystem::Pick(const Range& range) {
    if (range.max <= range.min) return range.min;
    return Rng().Range(range.min, range.max);
}

Vector2 ParticleSystem::Origin() const {
    return GetTransform() ? GetTransform()->Position().XY() : Vector2{};
}

void ParticleSystem::OnEnable() {
    if (_settings.playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(GetTime().DeltaTime()); }

void ParticleSystem::Play() {
    _playing = true;
    _cycleTime = 0.0f;
    _emitDebt = 0.0f;
    _nextBurst = 0;
    // Simulate stops at the first burst that is not yet due, so in an unsorted list a late burst
    // would hold back earlier ones behind it.
    std::sort(_settings.bursts.begin(), _settings.bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Bursts at time 0 belong to the moment of Play, not to the next frame.
    Simulate(0.0f);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Restart() {
    Clear();
    Play();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a new particle is dropped, not postponed.
    if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
    Particle p;
    // The spread is centred on the direction: with direction 90 and spread 60, a random value of 0
    // gives 60 degrees and 1 gives 120.
    const float angle = (_settings.direction + (Rng().Value() - 0.5f) * _settings.spread) * DegToRad;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    const float speed = Pick(_settings.speed);
    Vector2 offset{};
    // Area grows with the square of the radius, so the root spreads births evenly over the disc
    // instead of crowding the centre; a value of 0.25 lands at half the radius.
    if (_settings.radius > 0.0f) offset = dir * (_settings.radius * std::sqrt(Rng().Value()));
    // World particles take the object's position at birth and then stay independent of it. Local
    // ones leave it out, because Render applies the current transform.
    p.position = (_settings.space == Space::World ? Origin() : Vector2{}) + offset;
    p.velocity = dir * speed;
    // The floor keeps ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.001f, Pick(_settings.lifetime));
    p.startSize = Pick(_settings.startSize);
    p.rotation = Pick(_settings.startRotation);
    p.angularVelocity = Pick(_settings.angularVelocity);
    p.spriteIndex = _sprites.size() > 1 ? Rng().Range(0, static_cast<int>(_sprites.size())) : 0;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // A negative or non-finite step counts as 0, which would otherwise spread into every position;
    // due bursts can still fire.
    if (dt < 0.0f || !std::isfinite(dt)) dt = 0.0f;
    // Age and move the living first so that particles born this step start at age 0.
    for (auto& p : _particles) {
        p.age += dt;
        // Velocity changes before position: from rest, gravity -10 and dt 0.1 give velocity -1 and
        // a move of -0.1 in this same step.
        p.velocity += _settings.gravity * dt;
        // Without the lower bound, drag 5 with dt 0.5 would give a factor of -1.5 and throw the
        // particle backwards.
        if (_settings.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - _settings.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    const float start = _cycleTime;
    _cycleTime += dt;
    while (_nextBurst < _settings.bursts.size() && _settings.bursts[_nextBurst].time <= _cycleTime) {
        Emit(_settings.bursts[_nextBurst].count);
        ++_nextBurst;
    }
    if (_settings.rateOverTime > 0.0f) {
        // Counts only the part of the step inside the duration: from 0.9 with dt 0.3 and duration
        // 1, that is 0.1 seconds.
        const float emitting = std::min(_cycleTime, _settings.duration) - std::min(start, _settings.duration);
        _emitDebt += std::max(0.0f, emitting) * _settings.rateOverTime;
        // The fraction is carried over, so low rates still emit at high frame rates. A debt of 2.5
        // emits 2 and keeps 0.5.
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (_cycleTime >= _settings.duration) {
        if (_settings.looping && _settings.duration > 0.0f) {
            // The overshoot carries into the next cycle: 1.25 with duration 1 becomes 0.25, and
            // bursts due by then fire now.
            _cycleTime = std::fmod(_cycleTime, _settings.duration);
            _nextBurst = 0;
            while (_nextBurst < _settings.bursts.size() && _settings.bursts[_nextBurst].time <= _cycleTime) {
                Emit(_settings.bursts[_nextBurst].count);
                ++_nextBurst;
            }
        } else {
            _playing = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return Color::LerpUnclamped(_settings.startColor, _settings.endColor, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Start size 0.2 with factor 3 is 0.2 * (1 + 2 * 0.5) = 0.4 at half life.
    return p.startSize * (1.0f + (_settings.endSizeFactor - 1.0f) * t);
}

void ParticleSystem::Render(RenderContext& context) {
    if (_particles.empty() || _sprites.empty()) return;
    const Affine2D toWorld = _settings.space == Space::Local && GetTransform() ? LocalToWorld(*GetTransform())
                                                                               : Affine2D::Identity();
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    const Texture* texture = nullptr;
    // Neighbouring particles with the same texture go out as one call. A change of texture must
    // flush before `texture` is reassigned, or the old quads would be drawn with the new one.
    auto flush = [&] {
        if (!vertices.empty()) context.DrawTriangles(texture, vertices, indices, _settings.blend, _sortingOrder);
        vertices.clear();
        indices.clear();
    };
    for (const Particle& p : _particles) {
        const auto& sprite = _sprites[std::min<std::size_t>(p.spriteIndex, _sprites.size() - 1)];
        if (!sprite || !sprite->GetTexture()) continue;
        if (sprite->GetTexture().get() != texture) {
            flush();
            texture = sprite->GetTexture().get();
        }
        const Color32 color = ToColor32(ColorOf(p));
        if (color.a == 0) continue;
        const float h = sprite->Size().y;
        // Scales the sprite so that its height equals the particle's size: 2 units high at size
        // 0.5 gives 0.25, and the width keeps its proportion.
        const float scale = h > 0.0f ? SizeOf(p) / h : 0.0f;
        float rotation = p.rotation;
        if (_settings.alignToVelocity && p.velocity.SqrMagnitude() > 1e-8f) {
            // atan2 measures from +x but the sprite points along +y, hence the 90: straight up
            // gives 90 - 90 = 0.
            rotation += std::atan2(p.velocity.y, p.velocity.x) / DegToRad - 90.0f;
        }
        const Affine2D m = toWorld * Affine2D::FromTRS(p.position.x, p.position.y, rotation, scale, scale);
        const int base = static_cast<int>(vertices.size());
        for (RenderVertex v : sprite->Quad(color)) {
            const float x = v.x, y = v.y;
            v.x = m.MapX(x, y);
            v.y = m.MapY(x, y);
            vertices.push_back(v);
        }
        // Indices count from the start of the batch, so the second quad, with base 4, uses 4, 5, 6
        // and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    flush();
}

}  // namespace engine
