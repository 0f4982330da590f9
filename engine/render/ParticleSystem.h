#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sprites thrown out from the object's position: bursts and a steady rate,
// each particle with a lifetime, speed and direction, gravity, spin, and
// colour and size that move from start to end values over its life (an end
// colour with alpha 0 fades it out). Income bursts, merge rays, sparkles.
class ParticleSystem : public Renderable {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds after Play
        int count = 10;
    };
    enum class Space { World, Local };

    struct Settings {
        float duration = 1.0f;  // one cycle
        bool looping = false;
        bool playOnEnable = false;
        Range lifetime{0.6f, 1.0f};
        Range speed{1.0f, 3.0f};                 // world units per second
        float direction = 90.0f;                  // degrees, 0 = +x, counter-clockwise
        float spread = 360.0f;                    // full cone angle in degrees
        float radius = 0.0f;                      // spawn disc radius
        Vector2 gravity{0.0f, 0.0f};              // world units per second squared
        float drag = 0.0f;                        // fraction of speed lost per second
        Range startSize{0.2f, 0.3f};              // world units (sprite height)
        float endSizeFactor = 1.0f;               // end size = start size * factor
        Range startRotation{0.0f, 0.0f};          // degrees
        Range angularVelocity{0.0f, 0.0f};        // degrees per second
        Color startColor = Color::White();
        Color endColor = Color::White().WithAlpha(0.0f);
        float rateOverTime = 0.0f;                // particles per second while playing
        std::vector<Burst> bursts;
        int maxParticles = 200;
        Space space = Space::World;
        // Rays: the sprite's up axis follows the direction of motion.
        bool alignToVelocity = false;
        BlendMode blend = BlendMode::Normal;
    };

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        int spriteIndex = 0;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Settings settings) : _settings(std::move(settings)) {}

    Settings& GetSettings() { return _settings; }
    const Settings& GetSettings() const { return _settings; }
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    // Each particle takes one of these at random; the list can be relinked by name.
    std::vector<std::shared_ptr<Sprite>>& Sprites() { return _sprites; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprites = {std::move(sprite)}; }
    // Without one, a seeded source of its own (repeatable runs).
    void SetRandom(Random* random) { _random = random; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Starts a cycle from its beginning (bursts fire again); live particles stay.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { _particles.clear(); }
    // Restart: Clear, then Play.
    void Restart();
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances by `dt` seconds (Update does it with the frame's game time).
    void Simulate(float dt);

    void Render(RenderContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Random& Rng();
    float Pick(const Range& range);
    Vector2 Origin() const;
    void EmitOne();

    Settings _settings;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    std::vector<Particle> _particles;
    Random* _random = nullptr;
    std::unique_ptr<SeededRandom> _ownRandom;
    bool _playing = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
    std::size_t _nextBurst = 0;
    int _sortingOrder = 0;
};

}  // namespace engine
