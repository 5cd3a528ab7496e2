#pragma once
// The inside of PhysicsWorld: the Bullet world and what is kept per body and volume between steps.
// One step (PhysicsWorld::step):
//   1. sync: every volume and body is brought up to date from the scene (taking part, shapes, places).
//   2. pending velocities and forces are applied; Bullet steps once.
//   3. touches are read from Bullet's contact manifolds; fast dynamic bodies are swept so that nothing
//      is passed through (a hit clamps the body there and counts as a touch).
//   4. dynamic bodies write their place back into their transforms.
//   5. pairs that touch now and did not at the previous step are reported.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsDetail.h"

namespace platform {

using physics_detail::BodyRecord;
using physics_detail::LayerMatrix;
using physics_detail::Owner;
using physics_detail::VolumeRecord;

// Which Bullet pairs are worth testing at all: the rules of who touches whom, before any shape test.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(float stepLength);
    ~Impl();

    // Two volumes that touch (or a trigger and a volume inside it) in this step.
    struct Touch {
        uint64_t key; // both creation orders, lower first (trigger first for triggers)
        VolumeRecord* first;
        VolumeRecord* second;
        Vec3 point;
    };

    // A trigger that a fast body's volume passes within a step, and how far along the move.
    struct SweptTrigger {
        VolumeRecord* trigger;
        VolumeRecord* volume;
        float fraction;
    };

    // Sync.cpp
    // Before a step Bullet recomputes the bounds of every moving body itself; a ray cast needs them now.
    enum class Bounds { LeftToStep, Refreshed };
    void sync(Bounds bounds);
    void syncVolume(VolumeRecord& volume);
    void syncBody(BodyRecord& body, Bounds bounds);
    void rebuildCompound(BodyRecord& body);
    void applyMode(BodyRecord& body);
    void addToWorld(BodyRecord& body);
    void removeFromWorld(BodyRecord& body);
    void removeFromWorld(VolumeRecord& volume);
    void applyPending(BodyRecord& body);

    // Contacts.cpp
    void gatherTouches();
    void sweepFastBodies();
    void writeBack();
    void report();
    void addContact(VolumeRecord& a, VolumeRecord& b, Vec3 point);
    void addTriggerTouch(VolumeRecord& trigger, VolumeRecord& other);
    bool touchedAtStart(const VolumeRecord& a, const VolumeRecord& b) const;

    float stepLength;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix layers;

    // Bullet's default pairs a sphere with a box through its general convex test (GJK); the direct test
    // gives the same touches at a tenth of the cost, and balls on the floor are most of a step's pairs.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btEmptyShape emptyShape; // the shape of a body with no solid volume switched on

    bool boundsStale = false; // bodies moved by the last step; a ray cast refreshes their bounds first
    uint32_t nextOrder = 0;
    std::vector<std::unique_ptr<BodyRecord>> bodies;    // creation order
    std::vector<std::unique_ptr<VolumeRecord>> volumes; // creation order

    // Kept between steps, reused so that a step allocates nothing once warmed up.
    std::vector<Touch> contacts, triggerTouches; // this step, sorted by key
    size_t contactsAtStart = 0;                  // how many came from Bullet's manifolds
    std::vector<uint64_t> previousContacts, previousTriggerTouches;
    std::vector<SweptTrigger> sweptTriggers;
    std::vector<Touch> contactBegins, triggerEntries;
    std::vector<Contact> contactCalls;
    std::vector<GameObject*> contactListeners;
    std::vector<TriggerEntry> triggerCalls;
    std::vector<GameObject*> triggerListeners;
};

// The volume a Bullet object and child index stand for (index -1 for objects of their own).
VolumeRecord* volumeOf(const btCollisionObject* object, int childIndex);
inline uint64_t pairKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }
inline bool isDynamic(const VolumeRecord& volume) { return volume.body && !volume.body->kinematic; }
int layerOf(const VolumeRecord& volume);
GameObject& reportingObject(const VolumeRecord& volume);

} // namespace platform
