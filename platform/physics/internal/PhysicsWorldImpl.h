#pragma once
// The inside of PhysicsWorld: the Bullet world and what is kept per body and volume between steps.
// One step (PhysicsWorld::step):
//   1. sync: every volume and body is brought up to date from the scene (taking part, shapes, places).
//   2. pending velocities and forces are applied; Bullet steps once.
//      Inside Bullet's step, once its own contacts are found and before it solves, a fast dynamic body that
//      meets something where it stands keeps its place for the step; the others are swept along the move
//      they are about to make. What they would slide along on the way becomes a contact that closes the gap
//      exactly; the first thing they would bounce off becomes a contact at the place they meet it, and once
//      the solver has answered it the body's step ends there, so nothing behind it is reached in that step.
//   3. touches are read from Bullet's contact manifolds (those made ahead included); fast bodies' moves
//      are swept for the triggers they passed.
//   4. dynamic bodies write their place back into their transforms.
//   5. pairs that touch now and did not at the previous step are reported.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/internal/PhysicsDetail.h"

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

// Bullet's world, with the touches that fast bodies are about to make handed to its solver. Bullet's own
// continuous collision does not serve: it skips bodies of several volumes (compound shapes), and the
// contacts it makes ahead carry no bounce, so a ball thrown at the floor would stop bouncing.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(PhysicsWorld::Impl& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    // A manifold for a contact made ahead of the solver, for a meeting at `time` (a fraction of the move);
    // Bullet's solver takes it with the others, and it lasts until the next step begins.
    btPersistentManifold& aheadManifold(const btCollisionObject& a, const btCollisionObject& b, float time);
    // When a manifold made ahead meets; a negative time for Bullet's own manifolds.
    float aheadTime(const btPersistentManifold* manifold) const;

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void performDiscreteCollisionDetection() override;
    void integrateTransforms(btScalar timeStep) override;

  private:
    PhysicsWorld::Impl& owner_;
    btAlignedObjectArray<float> aheadTimes_; // of the manifolds made ahead, in their order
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
        float time =
            0.0f; // into the step, as a fraction of a fast body's move; 0 for what touched at its start
    };

    // Sync.cpp
    // Before a step Bullet recomputes the bounds of every moving body itself; a ray cast needs them now.
    enum class Bounds { LeftToStep, Refreshed };
    void sync(Bounds bounds);
    void syncVolume(VolumeRecord& volume);
    void syncBody(BodyRecord& body, Bounds bounds);
    void placeKinematic(BodyRecord& body, const btTransform& placed, Bounds bounds);
    void rebuildCompound(BodyRecord& body);
    void applyMode(BodyRecord& body);
    void addToWorld(BodyRecord& body);
    void removeFromWorld(BodyRecord& body);
    void removeFromWorld(VolumeRecord& volume);
    void applyPending(BodyRecord& body);

    // Where one volume of a fast body would meet another volume within the coming step.
    struct AheadHit {
        VolumeRecord* volume;
        VolumeRecord* other;
        const btCollisionObject* object; // the other's, in Bullet
        int child;                       // the other's child index in its body, -1 for an object of its own
        float fraction;                  // of the move
        btVector3 point;                 // where they meet, in the world
        btVector3 normal;                // out of the other's surface
    };

    // FastBodies.cpp
    bool movesFast(const BodyRecord& body, const btVector3& motion) const;
    void makeContactsAhead(); // inside Bullet's step, once its own contacts are made, before it solves
    void endAtMeetings();     // inside Bullet's step, once it has moved the bodies
    bool meetsAtStart(const BodyRecord& body, bool placed) const;
    void sweepTriggers(); // after the step

    // Contacts.cpp
    void gatherTouches();
    void writeBack();
    void report();
    void addContact(VolumeRecord& a, VolumeRecord& b, Vec3 point, float time);
    void addTriggerTouch(VolumeRecord& trigger, VolumeRecord& other);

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
    DynamicsWorld world{*this, &dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btEmptyShape emptyShape; // the shape of a body with no solid volume switched on

    bool boundsStale = false;     // bodies moved by the last step; a ray cast refreshes their bounds first
    bool ownObjectsMoved = false; // a static or trigger came in or moved since the last step
    uint32_t nextOrder = 0;
    std::vector<std::unique_ptr<BodyRecord>> bodies;    // creation order
    std::vector<std::unique_ptr<VolumeRecord>> volumes; // creation order

    // Kept between steps, reused so that a step allocates nothing once warmed up.
    std::vector<Touch> contacts, triggerTouches; // this step, sorted by key
    std::vector<AheadHit> aheadHits;             // of one fast body
    std::vector<BodyRecord*> fastBodies;         // of this step
    std::vector<uint64_t> previousContacts, previousTriggerTouches;
    std::vector<Touch> contactBegins, triggerEntries;
    std::vector<Contact> contactCalls;
    std::vector<GameObject*> contactListeners;
    std::vector<TriggerEntry> triggerCalls;
    std::vector<GameObject*> triggerListeners;
};

// The volume a Bullet object and child index stand for (index -1 for objects of their own).
VolumeRecord* volumeOf(const btCollisionObject* object, int childIndex);
inline uint64_t pairKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }
inline bool takesPart(const VolumeRecord& volume) { return volume.role != VolumeRecord::Role::None; }
inline bool isDynamic(const VolumeRecord& volume) { return volume.body && !volume.body->kinematic; }
int layerOf(const VolumeRecord& volume);
GameObject& reportingObject(const VolumeRecord& volume);

} // namespace platform
