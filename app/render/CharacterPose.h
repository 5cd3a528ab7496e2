#pragma once
// How a character's body parts stand in one frame, from its animation controller's state. The scene gives a
// character one body capsule; on screen it is a little figure (pelvis, torso, head, two arms, two legs) whose
// parts swing with the clip being played. Everything here is in the body node's frame (x right, y up,
// z ahead, the body's centre at the origin) and only reads the controller: drawing never changes the game.

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace render {

enum class Bone { Root, Torso, Head, ArmLeft, ArmRight, LegLeft, LegRight };
inline constexpr size_t kBoneCount = 7;

// The figure at rest, body frame.
namespace figure {
inline constexpr platform::Vec3 kFeet{0.0f, -0.9f, 0.0f};
inline constexpr platform::Vec3 kWaist{0.0f, -0.18f, 0.0f};
inline constexpr platform::Vec3 kNeck{0.0f, 0.48f, 0.0f};
inline constexpr platform::Vec3 kShoulderLeft{-0.45f, 0.4f, -0.05f};
inline constexpr platform::Vec3 kShoulderRight{0.45f, 0.4f, -0.05f};
inline constexpr platform::Vec3 kHipLeft{-0.17f, -0.3f, 0.0f};
inline constexpr platform::Vec3 kHipRight{0.17f, -0.3f, 0.0f};
inline constexpr float kLegLength = 0.55f;
inline constexpr float kArmLength = 0.5f;
} // namespace figure

// What the pose is made from: the controller's state and where the character is going.
struct PoseInput {
    std::string_view state;                       // the controller's current state
    float time = 0.0f;                            // seconds into its clip
    float clipLength = 1.0f;                      // seconds, the whole clip
    float groundSpeed = 0.0f;                     // metres per second the character moves over the floor
    platform::Vec3 handRest{0.35f, 0.45f, 0.45f}; // where the throwing hand is held, body frame
    bool holdsBall = false;                       // the ball is in this character's hand
    float windUpTime = 0.25f;                     // the throw clip's wind-up and release, from its events
    float releaseTime = 0.45f;
};

struct Pose {
    Pose() { bones.fill(platform::Mat4(1.0f)); }
    // For each bone, the matrix that carries a point of the figure at rest to where it is drawn now.
    std::array<platform::Mat4, kBoneCount> bones;
    const platform::Mat4& operator[](Bone bone) const { return bones[static_cast<size_t>(bone)]; }
};

Pose poseFor(const PoseInput& input);

// The direction an arm points at rest: the left hangs, the right reaches for the hand node.
platform::Vec3 armRestDirection(Bone arm, platform::Vec3 handRest);
float armLength(Bone arm, platform::Vec3 handRest);

// The bone a part of the figure hangs from, by where the part sits at rest (garments: shoes on the feet,
// a hat on the head, shorts on the hips, a shirt on the torso).
Bone boneForPart(platform::Vec3 restPosition);

} // namespace render
