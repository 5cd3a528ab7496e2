#pragma once
// What a front end adds to the engine's particle effects and trails: the particles themselves and the points
// a trail leaves behind. It only reads the effects' state (look, play and clear counts, playing, shown) and
// keeps its own random numbers, so drawing never changes what the game draws from its generator.

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Render.h"

namespace render {

struct Particle {
    platform::Vec3 position{0.0f}, velocity{0.0f};
    platform::Color color;
    float age = 0.0f, life = 1.0f, size = 0.2f, gravity = 0.0f;
    platform::EffectLook style = platform::EffectLook::Sparks;
    const platform::ParticleEffect* owner = nullptr;
};

struct TrailPoint {
    platform::Vec3 position{0.0f};
    float age = 0.0f;
};

class ParticleSystem {
  public:
    static constexpr size_t kMaxParticles = 2000;
    static constexpr size_t kTrailPoints = 28;
    static constexpr float kTrailSeconds = 0.35f;
    static constexpr float kShortestBurstGap = 0.3f;

    ParticleSystem();

    // Follows one effect for a frame: bursts when it was played, sprays while it plays, empties when cleared.
    void follow(const platform::ParticleEffect& effect, platform::Vec3 worldPosition, float dt);
    // Follows one trail for a frame: leaves a point where its object is while it emits and is shown.
    void follow(const platform::Trail& trail, platform::Vec3 worldPosition, bool shown, float dt);
    // Moves and ages every particle; the dead ones are dropped.
    void step(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    const std::vector<TrailPoint>& trailPoints(const platform::Trail& trail) const;

  private:
    struct EffectState {
        int playCount = 0, clearCount = 0;
        float sprayDebt = 0.0f;
        float sinceBurst = 0.0f;
        bool seen = false;
    };
    struct TrailState {
        int clearCount = 0;
        std::vector<TrailPoint> points; // oldest first
    };

    void burst(const platform::ParticleEffect& effect, platform::EffectLook style, platform::Vec3 at);
    void emit(const platform::ParticleEffect& effect, platform::EffectLook style, platform::Vec3 at);
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    platform::Vec3 direction();

    std::vector<Particle> particles_;
    std::unordered_map<const platform::ParticleEffect*, EffectState> effects_;
    std::unordered_map<const platform::Trail*, TrailState> trails_;
    std::minstd_rand random_{20240611u};
};

} // namespace render
