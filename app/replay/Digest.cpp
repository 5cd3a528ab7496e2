/*
 * Reduces the live state of a world to numbers that a recording and its replay can compare. full
 * keeps four 64-bit parts apart so that a mismatch can be named, and frameCheck squeezes the
 * bodies and the ball into one byte. Both go through the cached list of bodies, and values are
 * hashed in the order they are met, so that order is part of the result. differingParts turns two
 * full digests into words.
 */
#include "app/replay/Digest.h"

#include <string_view>

#include "game/match/BallController.h"
#include "platform/core/BitCast.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/schedule/Scheduler.h"
#include "platform/store/KeyValueStore.h"

namespace replay {

namespace {

// FNV-1a over bytes, and for whole numbers one multiply and shift a number, so that digesting the bodies
// every frame costs little; each step is one-to-one, so two states that differ anywhere stay apart.
class Hash {
  public:
    void bytes(const void* data, size_t size) {
        const auto* at = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= at[i];
            value_ *= 0x100000001b3ull;
        }
    }
    // The multiplier is odd, so the product modulo 2^64 can be undone. It carries changes towards
    // the higher bits; the shift brings them back down to the low ones.
    void number(uint64_t v) {
        value_ = (value_ ^ v) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 32;
    }
    // Hashes the bit pattern, so 0.0f and -0.0f give different digests although they compare
    // equal.
    void number(float v) { number(static_cast<uint64_t>(platform::bitCast<uint32_t>(v))); }
    void text(std::string_view s) {
        // The length goes first so that neighbouring texts can't run together: "ab", "c" and "a",
        // "bc" hash differently.
        number(static_cast<uint64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void vec3(const platform::Vec3& v) {
        number(v.x);
        number(v.y);
        number(v.z);
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

} // namespace

const std::vector<const platform::Body*>& StateDigester::bodyList() {
    // The scene makes its bodies once; only copies of templates are added later, so the list is redone
    // only when objects were added.
    const auto& objects = world_.objects();
    if (objects.size() == objectsSeen_) return bodies_;
    objectsSeen_ = objects.size();
    bodies_.clear();
    for (const auto& object : objects)
        for (const auto& component : object->components())
            if (const auto* body = dynamic_cast<const platform::Body*>(component.get()))
                bodies_.push_back(body);
    return bodies_;
}

uint64_t StateDigester::bodies() {
    Hash hash;
    for (const platform::Body* body : bodyList()) {
        const platform::Transform& place = body->gameObject().transform();
        hash.vec3(place.position());
        const platform::Quat turn = place.rotation();
        hash.number(turn.x);
        hash.number(turn.y);
        hash.number(turn.z);
        hash.number(turn.w);
        hash.vec3(body->velocity());
    }
    return hash.value();
}

uint64_t StateDigester::ball() const {
    Hash hash;
    // Without a ball the digest is the hash's start value, the same in both runs.
    if (!ball_) return hash.value();
    hash.text(ball_->Team);
    hash.text(ball_->gameObject().tag());
    if (const platform::Transform* hand = ball_->Hand) {
        hash.text(hand->gameObject().name());
        const platform::Transform* holder = hand->parent();
        hash.text(holder ? holder->gameObject().name() : std::string_view());
    } else {
        hash.text("in the air");
    }
    hash.number(static_cast<uint64_t>(ball_->FireShot));
    hash.vec3(ball_->gameObject().transform().position());
    return hash.value();
}

StateDigest StateDigester::full() {
    StateDigest digest;
    Hash store;
    world_.store().forEachEntry(
        [&store](const std::string& key, const std::variant<int64_t, std::string>& value) {
            store.text(key);
            if (const auto* number = std::get_if<int64_t>(&value)) {
                // The 0 or 1 ahead of the value tells a number from a text.
                store.number(uint64_t{0});
                store.number(static_cast<uint64_t>(*number));
            } else {
                store.number(uint64_t{1});
                store.text(std::get<std::string>(value));
            }
        });
    digest.store = store.value();
    digest.bodies = bodies();
    digest.ball = ball();
    Hash routines;
    for (const std::string& name : world_.scheduler().runningNames())
        routines.text(name);
    digest.routines = routines.value();
    return digest;
}

uint8_t StateDigester::frameCheck() {
    // The multiplication keeps equal hashes from cancelling: with no bodies and no ball both are
    // the start value, and a plain xor would give 0.
    const uint64_t mixed = bodies() ^ (ball() * 0x9E3779B97F4A7C15ull);
    // Folds all eight bytes into one, so 0x0102 becomes 0x03. Different states can share a byte;
    // the full digests compare more.
    return static_cast<uint8_t>(mixed ^ (mixed >> 8) ^ (mixed >> 16) ^ (mixed >> 24) ^ (mixed >> 32) ^
                                (mixed >> 40) ^ (mixed >> 48) ^ (mixed >> 56));
}

std::string differingParts(const StateDigest& recorded, const StateDigest& replayed) {
    std::vector<const char*> parts;
    if (recorded.store != replayed.store) parts.push_back("the stored values");
    if (recorded.bodies != replayed.bodies) parts.push_back("the bodies");
    if (recorded.ball != replayed.ball) parts.push_back("the ball's holder");
    if (recorded.routines != replayed.routines) parts.push_back("the running routines");
    std::string words;
    for (size_t i = 0; i < parts.size(); ++i) {
        // With three parts the second follows a comma and the last follows "and"; equal digests
        // give an empty string.
        if (i > 0) words += i + 1 == parts.size() ? " and " : ", ";
        words += parts[i];
    }
    return words;
}

} // namespace replay
