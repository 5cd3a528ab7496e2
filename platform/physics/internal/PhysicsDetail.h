#pragma once
// What the Bullet-backed physics keeps for each body and volume. Only platform/physics includes this.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace platform::physics_detail {

inline btVector3 toBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

// Contacts closer than this count as touching; Bullet keeps points a little apart as well.
inline constexpr float kTouchDistance = 0.01f;

// What a Bullet collision object stands for: its user pointer is one of these.
struct Owner {
    enum class Kind { Body, Volume };
    explicit Owner(Kind k) : kind(k) {}
    Kind kind;
};

// The dimensions of a volume's shape; a change rebuilds the shape.
struct ShapeKey {
    enum class Type { None, Sphere, Capsule, Box } type = Type::None; // None: a bare Volume, no shape
    Vec3 dimensions{0.0f};
    bool operator==(const ShapeKey&) const = default;
};

// Which layers touch which: one bit per layer pair, symmetric, all on by default.
class LayerMatrix {
  public:
    static constexpr int kLayers = 32;
    LayerMatrix() { masks_.fill(~0u); }
    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
    void set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return;
        const uint32_t bitA = 1u << a, bitB = 1u << b;
        masks_[a] = collide ? (masks_[a] | bitB) : (masks_[a] & ~bitB);
        masks_[b] = collide ? (masks_[b] | bitA) : (masks_[b] & ~bitA);
    }
    bool collide(int a, int b) const { return !valid(a) || !valid(b) || (masks_[a] & (1u << b)) != 0; }

  private:
    std::array<uint32_t, kLayers> masks_;
};

struct BodyRecord;

struct VolumeRecord : Owner {
    VolumeRecord(Volume& v, uint32_t creationOrder) : Owner(Kind::Volume), volume(&v), order(creationOrder) {}

    Volume* volume;
    uint32_t order;                      // creation order: sorts the calls of a step
    const LayerMatrix* layers = nullptr; // the world's, for Bullet's per-child filter
    ShapeKey key;
    std::unique_ptr<btConvexShape> shape; // user pointer: this record
    bool trigger = false;                 // as at the last sync
    // How it took part at the last sync: not at all, as a child of its body's compound shape, or as a
    // collision object of its own (statics and triggers).
    enum class Role { None, Child, Own } role = Role::None;
    int childIndex = -1;                    // in the body's compound, while a child
    bool onBodyObject = false;              // lives on its body's own object (no relative placement)
    BodyRecord* body = nullptr;             // null: static
    std::vector<const Transform*> ancestry; // its object and ancestors when its body was resolved
    bool resolved = false;
    std::unique_ptr<btCollisionObject> object;          // its own collision object, once it needed one
    bool inWorld = false;                               // its own object is in Bullet's world
    btTransform placement = btTransform::getIdentity(); // world (own object) or relative to the body
};

struct BodyRecord : Owner {
    BodyRecord(Body& b, uint32_t creationOrder) : Owner(Kind::Body), body(&b), order(creationOrder) {}

    Body* body;
    uint32_t order;
    std::vector<VolumeRecord*> members; // volumes belonging to it, creation order
    std::vector<VolumeRecord*> solids;  // the compound's children, by child index
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid; // user pointer: this record
    bool inWorld = false;
    bool kinematic = false;     // as in Bullet
    bool membersChanged = true; // rebuild the compound at the next sync
    bool shapeMoved = false;    // a volume moved within the compound since the last sync
    bool justAdded = false;     // entered Bullet's world at this sync
    float appliedMass = 0.0f;   // the mass Bullet has, while dynamic
    bool hasTransformWritten = false;
    bool placed = false;        // by the game (or released) since the last step: it did not move there itself
    Vec3 writtenPosition{0.0f}; // what the last step wrote back (dynamic)
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform stepStart = btTransform::getIdentity();
    float sweepDistance = 0.0f; // moves longer than this in one step are swept ahead
    // A fast body's step ends where it meets what it bounces off or begins to touch: where it stands,
    // when that is there; else at the first meeting along its move, once the solver has pushed on it.
    bool meetsAtStart = false;
    std::vector<const btManifoldPoint*> meetings; // the bounces of what it meets first, all at one time
    float meetingFraction = 0.0f;                 // of the move
    bool endsAtMeeting = false;                   // this step ended there: all of them touch it
    btVector3 meetingTravel{0.0f, 0.0f, 0.0f};    // from the step's start to the place it meets
};

} // namespace platform::physics_detail
