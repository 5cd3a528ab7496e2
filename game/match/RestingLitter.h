#pragma once
// The look-alike ball a knock-out bounces off a character is never read by the game again once it lies
// still. Left alone, every one of them would lie on the court for the rest of the run, in the way of the
// live ball and of the eye; this takes it away: a few seconds after it came to rest (or, should it never
// settle, after a while in any case) it shrinks away and is hidden, which also takes it out of the physics
// world. A ball on the court rarely lies still: nothing slows its rolling, and it would roll on off the
// court's edge and fall past the showroom below, so a few seconds after its last bounce it goes too.
// Shown again by the next knock-out, it starts over.

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

class RestingLitter : public platform::Component, public platform::EachFrame {
  public:
    static constexpr float kRestSpeed = 0.25f;     // m/s: slower than this counts as lying still
    static constexpr float kRestSeconds = 2.5f;    // lying still this long starts the fade
    static constexpr float kLongestSeconds = 6.0f; // shown this long without a fresh bounce, it goes anyway
    static constexpr float kBounceSpeed = 8.0f;    // m/s: faster than this is a fresh bounce
    static constexpr float kFadeSeconds = 0.5f;

    explicit RestingLitter(platform::Body& body) : body_(body) {}
    void onFrame(float dt) override;
    bool fading() const { return fade_ > 0.0f; }

  private:
    void startOver();

    platform::Body& body_;
    uint64_t lastFrame_ = 0;
    float still_ = 0.0f;
    float shown_ = 0.0f;
    float fade_ = 0.0f; // seconds into the fade, 0 before it began
};
