#pragma once
// The slot draw: which of a side's five characters gets the ball, or is thrown at.
// Slots 0 to 2 always go first; slots 3 and 4 are drawn only when none of 0 to 2 is still in play.

#include <array>
#include <optional>
#include <vector>

namespace platform {
class Random;
class Transform;
} // namespace platform

namespace slots {

inline constexpr int kSlotCount = 5;

using SlotPresence = std::array<bool, kSlotCount>;

// A uniform choice among the present slots of the first group (0 to 2), or of the second group (3, 4)
// when the first has none: draws in [0, 3) or [3, 5) and draws again until the slot drawn is present.
// Nothing when no slot is present (there is nobody to draw, and drawing again would never end).
std::optional<int> drawSlot(const SlotPresence& present, platform::Random& random);

// A hand list's presence: an entry is present while it holds a hand (its character is still in play).
// Entries past the list's end count as empty.
SlotPresence presentHands(const std::vector<platform::Transform*>& hands);

} // namespace slots
