// The physics world: registration of bodies and volumes, the pair rules, and the order of one step.
#include <algorithm>
#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

namespace {

// What one side of a candidate pair is, for the pair rules.
struct PairSide {
    bool known = false;
    BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

PairSide sideOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    PairSide side;
    if (!owner) return side;
    if (owner->kind == Owner::Kind::Body) {
        auto* body = const_cast<BodyRecord*>(static_cast<const BodyRecord*>(owner));
        if (body->solids.empty()) return side;
        side = {true, body, false, !body->kinematic};
    } else {
        const auto* volume = static_cast<const VolumeRecord*>(owner);
        side = {true, volume->body, volume->trigger, false};
    }
    return side;
}

// Bullet asks this for every pair of child shapes of compounds (a body's volumes) before testing them:
// volumes of one body may sit on different layers.
bool childShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const VolumeRecord*>(shape0->getUserPointer());
    const auto* b = static_cast<const VolumeRecord*>(shape1->getUserPointer());
    if (!a || !b) return true;
    return a->layers->collide(layerOf(*a), layerOf(*b));
}

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PairSide a = sideOf(proxy0);
    const PairSide b = sideOf(proxy1);
    if (!a.known || !b.known) return false;
    if (a.body && a.body == b.body) return false;
    if (a.trigger && b.trigger) return false;
    // A trigger notices the volumes of bodies only, moving or not.
    if (a.trigger) return b.body != nullptr;
    if (b.trigger) return a.body != nullptr;
    // Kinematic and static volumes never move, so they have nothing to say to each other.
    return a.dynamic || b.dynamic;
}

VolumeRecord* volumeOf(const btCollisionObject* object, int childIndex) {
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->kind == Owner::Kind::Volume)
        return const_cast<VolumeRecord*>(static_cast<const VolumeRecord*>(owner));
    const auto* body = static_cast<const BodyRecord*>(owner);
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<size_t>(childIndex)];
}

int layerOf(const VolumeRecord& volume) { return volume.volume->gameObject().layer(); }

GameObject& reportingObject(const VolumeRecord& volume) {
    return volume.body ? volume.body->body->gameObject() : volume.volume->gameObject();
}

PhysicsWorld::Impl::Impl(float length) : stepLength(length) {
    world.setGravity(physics_detail::toBullet(gravity));
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // The solver stops iterating once its impulses stop changing (a change of about 3e-5 N s, far below
    // anything a ball of about a kilogram shows) instead of always running all ten rounds: most islands
    // are one ball on the floor, settled after the first.
    world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-9f;
    // Statics and triggers are moved by hand when their objects move; only bodies need fresh bounds.
    world.setForceUpdateAllAabbs(false);
    // Bullet asks these two globals about compound children; every world wants the same answer, so they
    // are set once for the process, never while another thread's world is stepping.
    static std::once_flag compoundFilterSet;
    std::call_once(compoundFilterSet, [] {
        gCompoundChildShapePairCallback = &childShapesMayTouch;
        gCompoundCompoundChildShapePairCallback = &childShapesMayTouch;
    });
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world reaches its objects when it goes, so they leave it first.
    for (auto& body : bodies) {
        removeFromWorld(*body);
        body->body->record_ = nullptr;
    }
    for (auto& volume : volumes) {
        removeFromWorld(*volume);
        volume->volume->record_ = nullptr;
    }
}

PhysicsWorld::PhysicsWorld(float step) : impl_(std::make_unique<Impl>(step)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(physics_detail::toBullet(gravity));
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    impl_->layers.set(layerA, layerB, collide);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return impl_->layers.collide(layerA, layerB);
}

void PhysicsWorld::step() {
    Impl& impl = *impl_;
    impl.sync(Impl::Bounds::LeftToStep);
    for (auto& body : impl.bodies)
        impl.applyPending(*body);
    impl.world.stepSimulation(impl.stepLength, 0);
    impl.gatherTouches();
    impl.sweepTriggers();
    impl.writeBack();
    impl.report();
}

void PhysicsWorld::registerBody(Body& body) {
    Impl& impl = *impl_;
    auto record = std::make_unique<BodyRecord>(body, impl.nextOrder++);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, &impl.emptyShape);
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserPointer(static_cast<Owner*>(record.get()));
    record->rigid->setFlags(record->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rigid->forceActivationState(DISABLE_DEACTIVATION);
    record->rigid->setDamping(0.0f, 0.05f);
    body.record_ = record.get();
    impl.bodies.push_back(std::move(record));
    // Volumes already in the scene below this object may belong to it now.
    for (auto& volume : impl.volumes)
        volume->resolved = false;
}

void PhysicsWorld::unregisterBody(Body& body) {
    Impl& impl = *impl_;
    BodyRecord* record = body.record_;
    if (!record) return;
    impl.removeFromWorld(*record);
    // Only records are touched here: at shutdown the objects around may already be gone.
    for (VolumeRecord* volume : record->members) {
        impl.removeFromWorld(*volume);
        volume->body = nullptr;
        volume->resolved = false;
        volume->role = VolumeRecord::Role::None;
    }
    body.record_ = nullptr;
    std::erase_if(impl.bodies, [record](const auto& owned) { return owned.get() == record; });
}

void PhysicsWorld::registerVolume(Volume& volume) {
    Impl& impl = *impl_;
    auto record = std::make_unique<VolumeRecord>(volume, impl.nextOrder++);
    record->layers = &impl.layers;
    if (dynamic_cast<SphereVolume*>(&volume))
        record->key.type = physics_detail::ShapeKey::Type::Sphere;
    else if (dynamic_cast<CapsuleVolume*>(&volume))
        record->key.type = physics_detail::ShapeKey::Type::Capsule;
    else if (dynamic_cast<BoxVolume*>(&volume))
        record->key.type = physics_detail::ShapeKey::Type::Box;
    volume.record_ = record.get();
    impl.volumes.push_back(std::move(record));
}

void PhysicsWorld::unregisterVolume(Volume& volume) {
    Impl& impl = *impl_;
    VolumeRecord* record = volume.record_;
    if (!record) return;
    impl.removeFromWorld(*record);
    if (BodyRecord* body = record->body) {
        std::erase(body->members, record);
        // The compound must not keep the shape that goes with this record.
        impl.rebuildCompound(*body);
    }
    volume.record_ = nullptr;
    std::erase_if(impl.volumes, [record](const auto& owned) { return owned.get() == record; });
}

} // namespace platform
