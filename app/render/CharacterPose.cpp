/*
 * Turns a character's state name, time and speed into one matrix per bone, keeping nothing between
 * calls. motionFor() picks a routine by the state's name, and that routine overwrites the resting
 * defaults of a Motion. poseFor() then chains the result: the torso and legs follow the root, the
 * head and arms follow the torso. Throughout, x points to the character's right, y up and z ahead.
 */
#include "app/render/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace render {

using platform::Mat4;
using platform::Quat;
using platform::Vec3;
using namespace figure;

namespace {

constexpr float kPi = 3.14159265358979f;
// The rest direction of the legs and the left arm: their bone rotations are measured from it. The
// right arm has its own, from armRestDirection().
constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};

// The pose as a handful of angles and directions; bones are made from it at the end.
struct Motion {
    Vec3 rootOffset{0.0f};
    Vec3 rootAngles{
        0.0f}; // pitch (+: lean forward), yaw (+: turn right), roll (+: lean left), degrees, around the feet
    Vec3 torsoAngles{0.0f}; // the same, around the waist
    float headPitch = 0.0f;
    // Limb directions need not have unit length here, because poseFor() normalizes them before
    // use.
    Vec3 armLeft{-0.12f, -1.0f, 0.02f};
    Vec3 armRight{0.12f, -1.0f, 0.02f};
    Vec3 legLeft = kDown;
    Vec3 legRight = kDown;
};

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// Starts and stops with no speed: 0.25 gives about 0.16, 0.5 gives 0.5. Input outside 0 to 1 is
// held at the ends.
float ease(float x) {
    const float t = clamp01(x);
    return t * t * (3.0f - 2.0f * t);
}
// One full turn per clip length, so 0.35 s into a 0.7 s clip gives pi. The floor keeps a zero
// length from dividing by zero.
float phaseOf(const PoseInput& in) { return 2.0f * kPi * in.time / std::max(in.clipLength, 1e-3f); }
// The two directions must not be exactly opposite, or the halfway mix has no length to normalize.
Vec3 blend(Vec3 a, Vec3 b, float t) { return glm::normalize(glm::mix(a, b, clamp01(t))); }
float radians(float degrees) { return degrees * kPi / 180.0f; }

// An arm raised sideways by `angle` degrees from hanging (90: straight out, 180: straight up).
Vec3 armOut(float side, float angle, float ahead = 0.0f) {
    // `side` is -1 for the left and 1 for the right. `ahead` is added before normalizing, so it
    // tilts the arm forward and pulls it slightly off the given angle.
    const float a = radians(angle);
    return glm::normalize(Vec3{side * std::sin(a), -std::cos(a), ahead});
}
// A limb swung ahead by `angle` degrees from hanging, a little out to its side.
Vec3 swing(float side, float angle, float out = 0.08f) {
    // Negative angles swing the limb backwards.
    const float a = radians(angle);
    return glm::normalize(Vec3{side * out, -std::cos(a), std::sin(a)});
}

Quat rotationFromAngles(Vec3 pitchYawRoll) {
    const Quat yaw = glm::angleAxis(radians(pitchYawRoll.y), Vec3{0, 1, 0});
    const Quat pitch = glm::angleAxis(radians(pitchYawRoll.x), Vec3{1, 0, 0});
    const Quat roll = glm::angleAxis(radians(pitchYawRoll.z), Vec3{0, 0, 1});
    // Roll is applied first and yaw last, so a lean goes toward where the turned body faces.
    return yaw * pitch * roll;
}

Mat4 around(Vec3 pivot, const Quat& rotation) {
    // Read from the right: the pivot goes to the origin, the turn happens there, and the pivot
    // goes back, so it is the one point sure to stay in place.
    return glm::translate(Mat4(1.0f), pivot) * glm::mat4_cast(rotation) * glm::translate(Mat4(1.0f), -pivot);
}

// Running, straight, diagonal or sideways: the stride follows how fast the character really moves.
void locomotion(const PoseInput& in, Motion& m) {
    const float p = phaseOf(in);
    // The full stride is reached at a speed of 4; a speed of 2 gives half of it, and standing
    // still gives none.
    const float stride = clamp01(in.groundSpeed / 4.0f);
    const float s = std::sin(p);
    if (in.state == "Bok") {
        // Both legs open and close together, from 8 degrees up to 30 at full stride, instead of
        // swinging in turn.
        const float spread = 8.0f + 22.0f * stride * (0.5f + 0.5f * s);
        m.legLeft = armOut(-1.0f, spread);
        m.legRight = armOut(1.0f, spread);
        m.armLeft = armOut(-1.0f, 20.0f + 25.0f * stride * (0.5f + 0.5f * s));
        m.armRight = armOut(1.0f, 20.0f + 25.0f * stride * (0.5f + 0.5f * s));
        m.rootOffset.y = 0.05f * stride * std::abs(s);
        return;
    }
    const float legSwing = 40.0f * stride * s;
    const float diagonal = in.state == "Run45Left" ? -35.0f : in.state == "Run45Right" ? 35.0f : 0.0f;
    // Only the legs swing in the turned plane. The arms keep swinging straight ahead, and the
    // torso turns by 0.3 of the angle, 10.5 degrees for 35.
    const Quat stridePlane = glm::angleAxis(radians(diagonal), Vec3{0, 1, 0});
    m.legLeft = stridePlane * swing(-1.0f, legSwing, 0.02f);
    m.legRight = stridePlane * swing(1.0f, -legSwing, 0.02f);
    m.armLeft = swing(-1.0f, -35.0f * stride * s, 0.15f);
    m.armRight = swing(1.0f, 35.0f * stride * s, 0.15f);
    // The absolute value gives two bounces per cycle, one for each step.
    m.rootOffset.y = 0.07f * stride * std::abs(s);
    m.torsoAngles = {10.0f * stride, diagonal * 0.3f, 0.0f};
    // Standing: a slow breath so that nobody looks frozen.
    m.torsoAngles.x += 2.0f * (1.0f - stride) * std::sin(in.time * 3.0f);
}

void warmUp(const PoseInput& in, Motion& m) {
    const float p = phaseOf(in);
    // Goes from 0 to 1 and back within a clip, so a repeated exercise joins up without a jump.
    const float q = 0.5f - 0.5f * std::cos(p);
    if (in.state == "Razminka1") { // jumping jacks
        m.armLeft = armOut(-1.0f, 15.0f + 150.0f * q);
        m.armRight = armOut(1.0f, 15.0f + 150.0f * q);
        m.legLeft = armOut(-1.0f, 4.0f + 16.0f * q);
        m.legRight = armOut(1.0f, 4.0f + 16.0f * q);
        // Zero at both the closed and the open position, so the hop falls between them.
        m.rootOffset.y = 0.12f * std::abs(std::sin(p));
    } else if (in.state == "Razminka2") { // side bends, arms out
        m.torsoAngles = {0.0f, 0.0f, 22.0f * std::sin(p)};
        // The sine and cosine pair moves the hands in small circles, two per clip, with one hand
        // rising as the other sinks.
        m.armLeft = glm::normalize(Vec3{-1.0f, 0.25f * std::sin(2.0f * p), 0.25f * std::cos(2.0f * p)});
        m.armRight = glm::normalize(Vec3{1.0f, -0.25f * std::sin(2.0f * p), 0.25f * std::cos(2.0f * p)});
        m.legLeft = armOut(-1.0f, 10.0f);
        m.legRight = armOut(1.0f, 10.0f);
    } else { // squats, arms ahead
        // The legs have no knees to bend, so the body sinks while the straight legs slant ahead.
        m.rootOffset.y = -0.22f * q;
        m.torsoAngles = {22.0f * q, 0.0f, 0.0f};
        m.armLeft = swing(-1.0f, 30.0f + 60.0f * q, 0.12f);
        m.armRight = swing(1.0f, 30.0f + 60.0f * q, 0.12f);
        m.legLeft = glm::normalize(Vec3{-0.2f, -1.0f, 0.45f * q});
        m.legRight = glm::normalize(Vec3{0.2f, -1.0f, 0.45f * q});
    }
}

// The throw holds at its wind-up while the player aims, whips through the release and follows through.
void throwing(const PoseInput& in, Motion& m, Vec3 hold) {
    const Vec3 windUp = glm::normalize(Vec3{0.3f, 0.75f, -0.6f});
    const Vec3 release = glm::normalize(Vec3{0.05f, 0.35f, 0.95f});
    const Vec3 follow = glm::normalize(Vec3{-0.35f, -0.55f, 0.75f});
    // The release is kept later than the wind-up, so the division by r - w below stays valid even
    // for equal times.
    const float t = in.time, w = in.windUpTime, r = std::max(in.releaseTime, w + 1e-3f);
    // The end is at least 0.1 s after the follow-through. With a release at 0.6 and a clip of 1.0,
    // the follow-through ends at 0.95 and the settling at 1.05.
    const float followEnd = r + 0.35f, end = std::max(in.clipLength, followEnd + 0.1f);
    // A character that still has the ball returns to the carrying pose, any other to a hanging
    // arm.
    const Vec3 settle = in.holdsBall ? hold : m.armRight;
    float yaw, pitch, step;
    // Each phase begins at the values the one before ends on: yaw runs 0, 28, -22, -16, 0 and
    // pitch 0, -8, 14, 16, 0. Change one end and its neighbour must change too, or the body jumps.
    // A time held at w gives the full wind-up.
    if (t < w) {
        const float k = ease(t / std::max(w, 1e-3f));
        m.armRight = blend(hold, windUp, k);
        yaw = 28.0f * k, pitch = -8.0f * k, step = k;
    } else if (t < r) {
        const float k = (t - w) / (r - w);
        // Squaring makes the arm start slowly and move fastest at the release.
        m.armRight = blend(windUp, release, k * k);
        yaw = 28.0f - 50.0f * k, pitch = -8.0f + 22.0f * k, step = 1.0f;
    } else if (t < followEnd) {
        const float k = ease((t - r) / (followEnd - r));
        m.armRight = blend(release, follow, k);
        yaw = -22.0f + 6.0f * k, pitch = 14.0f + 2.0f * k, step = 1.0f;
    } else {
        const float k = ease((t - followEnd) / (end - followEnd));
        m.armRight = blend(follow, settle, k);
        yaw = -16.0f * (1.0f - k), pitch = 16.0f * (1.0f - k), step = 1.0f - k;
    }
    m.torsoAngles = {pitch, yaw, 0.0f};
    m.armLeft = blend(m.armLeft, glm::normalize(Vec3{-0.35f, 0.1f, 0.9f}), step);
    m.legLeft = swing(-1.0f, 22.0f * step, 0.05f);
    m.legRight = swing(1.0f, -14.0f * step, 0.05f);
}

void dodging(const PoseInput& in, Motion& m) {
    const float side = in.state == "UklonLeft" ? 1.0f : -1.0f; // +roll leans left
    // Rises from 0 to 1 at mid-clip and falls back, so the dodge starts and ends upright; a time
    // past the clip stays upright.
    const float k = std::sin(kPi * clamp01(in.time / std::max(in.clipLength, 1e-3f)));
    m.rootAngles = {0.0f, 0.0f, 32.0f * side * k};
    m.rootOffset = {-0.45f * side * k, 0.08f * k, 0.0f};
    m.armLeft = armOut(-1.0f, 30.0f + 50.0f * k);
    m.armRight = armOut(1.0f, 30.0f + 50.0f * k);
    // The leg away from the lean reaches out, up to 30 degrees, while the other stays near 5.
    m.legLeft = armOut(-1.0f, side > 0 ? 5.0f : 5.0f + 25.0f * k);
    m.legRight = armOut(1.0f, side > 0 ? 5.0f + 25.0f * k : 5.0f);
}

// Knocked out: falls on its back, lies there, gets up and walks off with its head down.
void knockedOut(const PoseInput& in, Motion& m) {
    // Falls until 0.6 s, lies until 1.1 s and is up again at 1.4 s, where `down` is back at 0 and
    // the walk can take over.
    const float t = in.time;
    float down;
    if (t < 0.6f)
        down = ease(t / 0.6f);
    else if (t < 1.1f)
        down = 1.0f;
    else
        down = 1.0f - ease((t - 1.1f) / 0.3f);
    if (t >= 1.4f) {
        PoseInput walk = in;
        // A minimum speed of 1.5 gives a stride of 0.375, so the legs move even if the character
        // hardly does.
        walk.groundSpeed = std::max(in.groundSpeed, 1.5f);
        walk.clipLength = 0.7f;
        locomotion(walk, m);
        // These changes must follow locomotion(), which sets the torso and arms itself.
        m.torsoAngles.x += 14.0f;
        m.headPitch = 25.0f;
        m.armLeft = swing(-1.0f, 0.0f, 0.05f);
        m.armRight = swing(1.0f, 0.0f, 0.05f);
        return;
    }
    m.rootAngles = {-84.0f * down, 0.0f, 0.0f};
    m.rootOffset = {0.0f, 0.22f * down, 0.0f};
    m.armLeft = armOut(-1.0f, 15.0f + 85.0f * down);
    m.armRight = armOut(1.0f, 15.0f + 85.0f * down);
    m.legLeft = armOut(-1.0f, 4.0f + 12.0f * down);
    m.legRight = armOut(1.0f, 4.0f + 12.0f * down);
    m.headPitch = -15.0f * down;
}

void gettingUp(const PoseInput& in, Motion& m) {
    // Begins in a crouch, leaning forward with the legs ahead, and reaches the upright pose at the
    // clip's end.
    const float k = ease(in.time / std::max(in.clipLength, 1e-3f));
    m.rootOffset.y = -0.25f * (1.0f - k);
    m.torsoAngles.x = 30.0f * (1.0f - k);
    m.legLeft = glm::normalize(Vec3{-0.2f, -1.0f, 0.5f * (1.0f - k)});
    m.legRight = glm::normalize(Vec3{0.2f, -1.0f, 0.5f * (1.0f - k)});
}

void celebrating(const PoseInput& in, Motion& m) {
    const float p = phaseOf(in);
    const float s = std::sin(p);
    // The last character picks the celebration. The name must not be empty, which the "Flex" test
    // in motionFor() ensures.
    const char which = in.state.back();
    if (which == '1') { // arms up, jumping
        m.armLeft = armOut(-1.0f, 150.0f + 10.0f * s);
        m.armRight = armOut(1.0f, 150.0f + 10.0f * s);
        m.rootOffset.y = 0.2f * std::abs(s);
    } else if (which == '2') { // showing the muscles
        m.armLeft = armOut(-1.0f, 110.0f + 12.0f * s, 0.2f);
        m.armRight = armOut(1.0f, 110.0f + 12.0f * s, 0.2f);
        m.torsoAngles = {-6.0f, 10.0f * s, 0.0f};
    } else if (which == '3') { // fist pump
        m.armRight = glm::normalize(Vec3{0.15f, 1.0f, 0.25f + 0.25f * s});
        m.armLeft = armOut(-1.0f, 35.0f);
        // Only the upper half of the wave lifts the body, so there is one hop per clip with a rest
        // after it.
        m.rootOffset.y = 0.08f * std::max(s, 0.0f);
        m.torsoAngles = {-5.0f, 0.0f, -6.0f};
    } else if (which == '4') { // a little dance
        m.rootAngles = {0.0f, 15.0f * s, 10.0f * s};
        // The arms seesaw: at s = 1 the left is at 150 degrees and the right at 30.
        m.armLeft = armOut(-1.0f, 90.0f + 60.0f * s);
        m.armRight = armOut(1.0f, 90.0f - 60.0f * s);
        m.legLeft = armOut(-1.0f, 8.0f + 8.0f * s);
        m.legRight = armOut(1.0f, 8.0f - 8.0f * s);
    } else { // clapping
        // Twice the phase gives two claps per clip, with the hands' sideways part going between
        // 0.05 and 0.4.
        const float open = 0.05f + 0.35f * (0.5f + 0.5f * std::sin(2.0f * p));
        m.armLeft = glm::normalize(Vec3{-open, 0.15f, 1.0f});
        m.armRight = glm::normalize(Vec3{open, 0.15f, 1.0f});
        m.rootOffset.y = 0.06f * std::abs(s);
    }
}

// Names that match no case, standing included, fall through to locomotion(), so an unknown state
// still gives a usable pose.
Motion motionFor(const PoseInput& in, Vec3 hold) {
    Motion m;
    const std::string_view state = in.state;
    if (state.starts_with("Razminka"))
        warmUp(in, m);
    else if (state == "Throw")
        throwing(in, m, hold);
    else if (state.starts_with("Uklon"))
        dodging(in, m);
    else if (state == "Vibivanie")
        knockedOut(in, m);
    else if (state == "Reset")
        gettingUp(in, m);
    else if (state.starts_with("Flex"))
        celebrating(in, m);
    else
        locomotion(in, m);
    // A held ball stays in the hand, whatever the legs do; only a throw swings it.
    if (in.holdsBall && state != "Throw") m.armRight = hold;
    return m;
}

} // namespace

// The right arm rests along the line from its shoulder to the given hand position, which must
// therefore differ from the shoulder. Other bones get straight down.
Vec3 armRestDirection(Bone arm, Vec3 handRest) {
    if (arm == Bone::ArmRight) return glm::normalize(handRest - kShoulderRight);
    return kDown;
}

float armLength(Bone arm, Vec3 handRest) {
    return arm == Bone::ArmRight ? glm::length(handRest - kShoulderRight) : kArmLength;
}

Pose poseFor(const PoseInput& input) {
    const Vec3 hold = armRestDirection(Bone::ArmRight, input.handRest);
    const Motion m = motionFor(input, hold);
    Pose pose;
    auto& bones = pose.bones;
    // The body is turned around its feet first and then shifted, so the offset is not affected by
    // the lean.
    const Mat4 root =
        glm::translate(Mat4(1.0f), m.rootOffset) * around(kFeet, rotationFromAngles(m.rootAngles));
    const Mat4 torso = root * around(kWaist, rotationFromAngles(m.torsoAngles));
    bones[static_cast<size_t>(Bone::Root)] = root;
    bones[static_cast<size_t>(Bone::Torso)] = torso;
    bones[static_cast<size_t>(Bone::Head)] =
        torso * around(kNeck, glm::angleAxis(radians(m.headPitch), Vec3{1, 0, 0}));
    // The shortest turn from the rest direction to the wanted one; both must have unit length.
    bones[static_cast<size_t>(Bone::ArmLeft)] =
        torso * around(kShoulderLeft, glm::rotation(kDown, glm::normalize(m.armLeft)));
    // Measured from `hold`, not from straight down: an arm in the carrying pose gets no turn at
    // all and stays at its rest position.
    bones[static_cast<size_t>(Bone::ArmRight)] =
        torso * around(kShoulderRight, glm::rotation(hold, glm::normalize(m.armRight)));
    // The legs hang from the root, so leaning the torso leaves them where they are.
    bones[static_cast<size_t>(Bone::LegLeft)] =
        root * around(kHipLeft, glm::rotation(kDown, glm::normalize(m.legLeft)));
    bones[static_cast<size_t>(Bone::LegRight)] =
        root * around(kHipRight, glm::rotation(kDown, glm::normalize(m.legRight)));
    return pose;
}

// Sorts a part by its rest position, and the order of the tests matters: a height of -0.9 is a
// leg, -0.4 the root, 0.3 the torso and 1.0 the head. A low part at exactly x = 0 goes to the
// right leg. The arms are never returned.
Bone boneForPart(Vec3 rest) {
    if (rest.y < -0.7f) return rest.x < 0.0f ? Bone::LegLeft : Bone::LegRight;
    if (rest.y > 0.8f) return Bone::Head;
    if (rest.y < -0.1f) return Bone::Root;
    return Bone::Torso;
}

} // namespace render
