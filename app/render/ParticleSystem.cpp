/*
 * Simulates particles and trail points on the CPU and keeps them for drawing. The follow methods
 * compare an effect's or trail's counters with those last seen, which is how plays and clears are
 * noticed, and add particles or points; step then moves and ages the particles, while trail points
 * age in their own follow. All effects share one pool capped at kMaxParticles, and remembered
 * state is keyed by the address of the effect or trail.
 */
#include "app/render/ParticleSystem.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::EffectLook;
using platform::Vec3;

namespace {

// Low and high pairs bound the random picks in emit. Gravity is taken from the upward speed, so a
// negative value makes particles rise.
struct Spray {
    int burstCount;
    float sprayPerSecond;
    float speedLow, speedHigh;
    float lifeLow, lifeHigh;
    float sizeLow, sizeHigh;
    float gravity;
};

Spray sprayOf(platform::EffectLook style) {
    switch (style) {
    case EffectLook::Fire:
        return {12, 70.0f, 0.3f, 1.2f, 0.25f, 0.5f, 0.35f, 0.6f, -2.5f};
    // For fireworks the rate counts whole bursts, not particles: 0.45 a second is 32 particles
    // about every 2.2 seconds.
    case EffectLook::Fireworks:
        return {32, 0.45f, 2.5f, 4.5f, 0.7f, 1.1f, 0.1f, 0.16f, 3.0f};
    case EffectLook::Cloud:
        return {5, 0.6f, 0.1f, 0.4f, 5.0f, 8.0f, 1.6f, 2.8f, 0.0f};
    case EffectLook::Sparks:
        break;
    }
    return {26, 18.0f, 2.0f, 4.5f, 0.45f, 0.8f, 0.14f, 0.26f, 5.0f};
}

} // namespace

ParticleSystem::ParticleSystem() { particles_.reserve(kMaxParticles); }

Vec3 ParticleSystem::direction() {
    // An even pick of height and angle spreads directions evenly over the sphere, where two even
    // angles would crowd the poles.
    const float z = uniform(-1.0f, 1.0f), angle = uniform(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), z, r * std::sin(angle)};
}

void ParticleSystem::emit(const platform::ParticleEffect& effect, platform::EffectLook style, Vec3 at) {
    // A full pool drops the new particle rather than replacing an old one.
    if (particles_.size() >= kMaxParticles) return;
    const Spray spray = sprayOf(style);
    Particle p;
    p.owner = &effect;
    p.style = style;
    p.color = effect.color();
    p.position = at;
    Vec3 heading = direction();
    // The upward part is at least 0.6 before normalizing, so the vector can't be zero and flames
    // always climb.
    if (style == EffectLook::Fire) heading = glm::normalize(heading * 0.4f + Vec3{0, 1, 0});
    if (style == EffectLook::Cloud) {
        p.position += Vec3{uniform(-2.5f, 2.5f), uniform(-0.6f, 0.6f), uniform(-2.5f, 2.5f)};
        heading.y *= 0.2f;
    }
    // Folds downward headings up. The result is no longer unit length, so a spark can start faster
    // than speedHigh.
    if (style == EffectLook::Sparks) heading.y = std::abs(heading.y) + 0.3f;
    p.velocity = heading * uniform(spray.speedLow, spray.speedHigh);
    p.life = uniform(spray.lifeLow, spray.lifeHigh);
    p.size = uniform(spray.sizeLow, spray.sizeHigh);
    p.gravity = spray.gravity;
    particles_.push_back(p);
}

void ParticleSystem::burst(const platform::ParticleEffect& effect, platform::EffectLook style, Vec3 at) {
    // Fireworks go off somewhere above the stands rather than all at one point.
    if (style == EffectLook::Fireworks)
        at += Vec3{uniform(-6.0f, 6.0f), uniform(1.5f, 4.5f), uniform(-2.0f, 6.0f)};
    for (int i = 0; i < sprayOf(style).burstCount; ++i)
        emit(effect, style, at);
}

void ParticleSystem::follow(const platform::ParticleEffect& effect, Vec3 at, float dt) {
    EffectState& state = effects_[&effect];
    const platform::EffectLook style = effect.look();
    if (!state.seen) {
        // Whatever happened before the first look is history, not something to show now.
        state = {effect.playCount(), effect.clearCount(), 0.0f, kShortestBurstGap, true};
    }
    // Clearing comes before the play check, so a clear and a play in the same frame remove the old
    // particles and keep the new burst.
    if (effect.clearCount() != state.clearCount) {
        state.clearCount = effect.clearCount();
        std::erase_if(particles_, [&](const Particle& p) { return p.owner == &effect; });
    }
    const bool shown = effect.gameObject().activeInHierarchy();
    state.sinceBurst += dt;
    // The count is stored even when no burst follows, so a play while hidden or too soon is
    // dropped, not shown later.
    if (effect.playCount() != state.playCount) {
        state.playCount = effect.playCount();
        // An effect played again and again in quick succession shows one burst, not a pile of them.
        if (shown && state.sinceBurst >= kShortestBurstGap) {
            burst(effect, style, at);
            state.sinceBurst = 0.0f;
        }
    }
    if (!effect.isPlaying() || !shown) {
        state.sprayDebt = 0.0f;
        return;
    }
    // Carries fractions between frames: fire at 70 a second with dt 0.016 owes 1.12, emits one and
    // keeps 0.12.
    state.sprayDebt += sprayOf(style).sprayPerSecond * dt;
    while (state.sprayDebt >= 1.0f) {
        state.sprayDebt -= 1.0f;
        if (style == EffectLook::Fireworks)
            burst(effect, style, at);
        else
            emit(effect, style, at);
    }
}

void ParticleSystem::follow(const platform::Trail& trail, Vec3 at, bool shown, float dt) {
    TrailState& state = trails_[&trail];
    if (state.points.capacity() < kTrailPoints) state.points.reserve(kTrailPoints);
    if (trail.clearCount() != state.clearCount) {
        state.clearCount = trail.clearCount();
        state.points.clear();
    }
    for (TrailPoint& point : state.points)
        point.age += dt;
    // Ageing and removal run before the return below, so a trail that stops emitting still fades
    // out.
    std::erase_if(state.points, [](const TrailPoint& p) { return p.age > kTrailSeconds; });
    if (!shown || !trail.emitting()) return;
    // A nearly still trail refreshes its newest point instead of stacking duplicates.
    if (!state.points.empty() && glm::distance(state.points.back().position, at) < 0.05f) {
        state.points.back().age = 0.0f;
        return;
    }
    // Points run from oldest to newest, so a full trail loses its front one.
    if (state.points.size() == kTrailPoints) state.points.erase(state.points.begin());
    state.points.push_back({at, 0.0f});
}

const std::vector<TrailPoint>& ParticleSystem::trailPoints(const platform::Trail& trail) const {
    static const std::vector<TrailPoint> none;
    const auto found = trails_.find(&trail);
    return found == trails_.end() ? none : found->second.points;
}

void ParticleSystem::step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so each move already uses this step's gravity and
        // drag.
        p.velocity.y -= p.gravity * dt;
        if (p.style == EffectLook::Fireworks || p.style == EffectLook::Sparks) p.velocity *= 1.0f - 1.2f * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

} // namespace render
