/*
 * Picks a random filled slot, turning to the later group only when slots 0 to 2 are all empty:
 * with 1 and 4 filled, the result is 1.
 */
#include "game/core/Slots.h"

#include "platform/random/Random.h"

namespace slots {

namespace {

constexpr int kFirstGroupEnd = 3;

bool anyPresent(const SlotPresence& present, int begin, int end) {
    for (int slot = begin; slot < end; ++slot)
        if (present[static_cast<size_t>(slot)]) return true;
    return false;
}

int drawPresentIn(const SlotPresence& present, int begin, int end, platform::Random& random) {
    // Needs a filled slot in the range, or the loop never ends; drawSlot checks with anyPresent
    // first.
    int slot = random.range(begin, end);
    while (!present[static_cast<size_t>(slot)])
        slot = random.range(begin, end);
    return slot;
}

} // namespace

std::optional<int> drawSlot(const SlotPresence& present, platform::Random& random) {
    if (anyPresent(present, 0, kFirstGroupEnd)) return drawPresentIn(present, 0, kFirstGroupEnd, random);
    if (anyPresent(present, kFirstGroupEnd, kSlotCount))
        return drawPresentIn(present, kFirstGroupEnd, kSlotCount, random);
    return std::nullopt;
}

SlotPresence presentHands(const std::vector<platform::Transform*>& hands) {
    // Starts all false, so slots past the end of a shorter list count as empty.
    SlotPresence present{};
    for (size_t slot = 0; slot < present.size() && slot < hands.size(); ++slot)
        present[slot] = hands[slot] != nullptr;
    return present;
}

} // namespace slots
