#pragma once
// Where things stand on the court. +Z points from the home half to the opponents' half, +X to the right
// as seen from the home side, +Y up; the centre line is z = 0.

#include <array>

#include "platform/core/Math.h"

namespace scene::layout {

using platform::Vec3;

// Characters' nodes sit at the middle of their bodies, so a throw aimed at a character's node meets its body
// and the movement targets (spots, zones, exit points) all lie at this height.
inline constexpr float kBodyHeight = 1.8f;
inline constexpr float kBodyRadius = 0.4f;
inline constexpr float kBodyCentre = kBodyHeight / 2.0f;

// Home slots: 0 to 2 in the front row (they get the ball first), 3 and 4 behind. Opponents stand mirrored
// through the court's centre.
inline constexpr std::array<platform::Vec2, 5> kHomeSlots = {
    platform::Vec2{0.0f, -7.5f}, {-3.5f, -6.5f}, {3.5f, -6.5f}, {-2.0f, -11.0f}, {2.0f, -11.0f}};

inline Vec3 homeSlot(size_t slot) { return {kHomeSlots[slot].x, kBodyCentre, kHomeSlots[slot].y}; }
inline Vec3 opponentSlot(size_t slot) { return {-kHomeSlots[slot].x, kBodyCentre, -kHomeSlots[slot].y}; }

// Boundary: the side lines and the back lines. Characters never reach them on their run spots (at most
// 2 m from home), so only a stray run or a ball that flew past everybody meets them.
inline constexpr float kSideLine = 9.5f;
inline constexpr float kBackLine = 17.5f;
// Exit zones lie beyond the side lines, on the way to the first exit points; the final exit points wait
// at the corners behind each team's half.
inline constexpr float kExitZone = 11.0f;
inline constexpr float kFirstExit = 12.5f;
inline constexpr float kFinalExitX = 14.0f;
inline constexpr float kFinalExitZ = 16.0f;

// The camera rig's anchor and look-at point for home slot 0, the view the match starts with. The camera hangs
// from the rig (kCameraOffset), so it stands 14 m up and 15 m behind slot 0, looking down over the home team:
// on a 540 x 960 screen the home back row stays above the fire-shot bar and the opponents below the score
// board, and with the camera risen to aim every character still measures at least 24 pixels (MatchFraming
// tests it). A metre of court where the finger goes down spans some 37 pixels there, which sets how far a
// drag moves the aim.
inline constexpr Vec3 kCameraAnchor0{0.0f, -1.5f, -14.5f};
inline constexpr Vec3 kCentre0{0.0f, 3.0f, -5.5f};
// Another holder's anchors stand off anchor 0 by these fractions of that holder's offset from slot 0: the
// camera leans toward the ball, yet the far side of the team and its side lines stay in view.
inline constexpr float kCameraFollowsSideways = 0.25f;
inline constexpr float kCameraFollowsBack = 0.4f;
// The camera hangs behind and above its dolly point, which rises 15 m above the rig while the menu is up
// and while the player aims.
inline constexpr Vec3 kCameraOffset{0.0f, 15.5f, -8.0f};
inline constexpr Vec3 kDollyRaised{0.0f, 15.0f, 0.0f};

} // namespace scene::layout
