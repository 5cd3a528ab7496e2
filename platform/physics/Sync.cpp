// Bringing Bullet up to date with the scene: who takes part, shapes, places, modes. Bullet is only
// touched where something changed, so a quiet scene costs a walk over its volumes and bodies.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::fromBullet;
using physics_detail::ShapeKey;
using physics_detail::toBullet;
using Role = VolumeRecord::Role;

namespace {

constexpr float kSmallestSize = 1e-3f;

ShapeKey currentKey(const VolumeRecord& record) {
    ShapeKey key{record.key.type, Vec3(0.0f)};
    switch (key.type) {
    case ShapeKey::Type::Sphere:
        key.dimensions.x = std::max(static_cast<const SphereVolume*>(record.volume)->radius(), kSmallestSize);
        break;
    case ShapeKey::Type::Capsule: {
        const auto* capsule = static_cast<const CapsuleVolume*>(record.volume);
        key.dimensions.x = std::max(capsule->radius(), kSmallestSize);
        key.dimensions.y = std::max(capsule->height(), 2.0f * key.dimensions.x);
        break;
    }
    case ShapeKey::Type::Box:
        key.dimensions = glm::max(static_cast<const BoxVolume*>(record.volume)->size(), Vec3(kSmallestSize));
        break;
    case ShapeKey::Type::None:
        break;
    }
    return key;
}

std::unique_ptr<btConvexShape> buildShape(const ShapeKey& key) {
    switch (key.type) {
    case ShapeKey::Type::Sphere:
        return std::make_unique<btSphereShape>(key.dimensions.x);
    case ShapeKey::Type::Capsule:
        // Bullet's height is the distance between the centres of the two caps.
        return std::make_unique<btCapsuleShape>(key.dimensions.x, key.dimensions.y - 2.0f * key.dimensions.x);
    case ShapeKey::Type::Box:
        return std::make_unique<btBoxShape>(toBullet(key.dimensions * 0.5f));
    case ShapeKey::Type::None:
        break;
    }
    return nullptr;
}

// The thinnest part of a shape: a move shorter than half of it cannot pass through anything.
float thickness(const ShapeKey& key) {
    if (key.type == ShapeKey::Type::Box)
        return 0.5f * std::min({key.dimensions.x, key.dimensions.y, key.dimensions.z});
    return key.dimensions.x;
}

// Compares the object and its ancestors with those seen last time and finds whether all are shown.
// Returns true when the chain changed (the volume may belong to another body now).
bool refreshAncestry(VolumeRecord& record, bool& shown) {
    shown = true;
    bool same = record.resolved;
    size_t depth = 0;
    for (const Transform* node = &record.volume->transform(); node; node = node->parent(), ++depth) {
        if (same && (depth >= record.ancestry.size() || record.ancestry[depth] != node)) same = false;
        if (!node->gameObject().activeSelf()) shown = false;
    }
    if (same && depth == record.ancestry.size()) return false;
    record.ancestry.clear();
    for (const Transform* node = &record.volume->transform(); node; node = node->parent())
        record.ancestry.push_back(node);
    return true;
}

btTransform worldPlacement(const Volume& volume) {
    const Transform& transform = volume.transform();
    const Quat rotation = transform.rotation();
    return toBullet(transform.position() + rotation * volume.center(), rotation);
}

btTransform placementInBody(const VolumeRecord& record) {
    const Volume& volume = *record.volume;
    if (record.onBodyObject) return btTransform(btQuaternion::getIdentity(), toBullet(volume.center()));
    const Transform& bodyTransform = record.body->body->transform();
    const Quat toBody = glm::inverse(bodyTransform.rotation());
    const Transform& transform = volume.transform();
    const Quat rotation = transform.rotation();
    const Vec3 centre = transform.position() + rotation * volume.center();
    return toBullet(toBody * (centre - bodyTransform.position()), glm::normalize(toBody * rotation));
}

void insertByOrder(std::vector<VolumeRecord*>& members, VolumeRecord* record) {
    const auto place =
        std::lower_bound(members.begin(), members.end(), record,
                         [](const VolumeRecord* a, const VolumeRecord* b) { return a->order < b->order; });
    members.insert(place, record);
}

btVector3 inertiaOf(const BodyRecord& body, float mass) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (body.solids.empty()) {
        btSphereShape(0.5f).calculateLocalInertia(mass, inertia);
    } else {
        body.solids.front()->shape->calculateLocalInertia(mass, inertia);
    }
    return inertia;
}

void setDynamicMass(BodyRecord& body) {
    const float mass = body.body->mass();
    body.rigid->setMassProps(mass, inertiaOf(body, mass));
    body.rigid->updateInertiaTensor();
    body.appliedMass = mass;
}

} // namespace

void PhysicsWorld::Impl::sync(Bounds bounds) {
    for (auto& volume : volumes)
        syncVolume(*volume);
    for (auto& body : bodies)
        syncBody(*body, bounds);
    // Every kinematic body has now been woken for what came in or moved since the last step.
    if (bounds == Bounds::LeftToStep) ownObjectsMoved = false;
}

// Most of the time most characters stand still, and Bullet would still work out each one's velocity (from
// two equal places) and refresh its bounds at every step. A kinematic body that has not moved since the
// previous step sleeps instead, with the velocity Bullet would have found, until it moves again. Bullet
// never tests two sleeping objects against each other, and statics and triggers always sleep, so every
// kinematic body wakes for a step in which one of those came in or moved: it may meet them then.
void PhysicsWorld::Impl::placeKinematic(BodyRecord& record, const btTransform& placed, Bounds bounds) {
    btRigidBody& rigid = *record.rigid;
    const bool moved =
        record.justAdded || record.shapeMoved || ownObjectsMoved || !(placed == rigid.getWorldTransform());
    record.shapeMoved = false;
    if (moved) {
        rigid.setWorldTransform(placed);
        if (rigid.getActivationState() == ISLAND_SLEEPING) rigid.forceActivationState(DISABLE_DEACTIVATION);
        // Bullet derives a kinematic body's velocity from its last two places; a body that just came in
        // has only one.
        if (record.justAdded) rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        if (bounds == Bounds::Refreshed) world.updateSingleAabb(&rigid);
    } else if (bounds == Bounds::LeftToStep && rigid.getActivationState() != ISLAND_SLEEPING) {
        rigid.saveKinematicState(stepLength);
        rigid.forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::Impl::syncVolume(VolumeRecord& record) {
    Volume& volume = *record.volume;
    const Role oldRole = record.role;
    BodyRecord* const oldBody = record.body;

    bool shown = true;
    if (refreshAncestry(record, shown) || !record.resolved) {
        Body* found = volume.attachedBody();
        BodyRecord* body = found ? found->record_ : nullptr;
        if (body != record.body) {
            if (record.body) std::erase(record.body->members, &record);
            if (body) insertByOrder(body->members, &record);
            record.body = body;
        }
        record.onBodyObject = body && &body->body->gameObject() == &volume.gameObject();
        record.resolved = true;
    }
    const bool bodyChanged = record.body != oldBody;

    const ShapeKey key = currentKey(record);
    const bool shapeChanged = key != record.key || (!record.shape && key.type != ShapeKey::Type::None);
    if (shapeChanged) {
        record.key = key;
        record.shape = buildShape(key);
        if (record.shape) record.shape->setUserPointer(&record);
    }
    const bool trigger = volume.isTrigger();
    const bool triggerChanged = trigger != record.trigger;
    record.trigger = trigger;

    const bool takesPart =
        record.shape && volume.enabled() && shown && (!record.body || record.body->body->enabled());
    const Role role = !takesPart ? Role::None : (trigger || !record.body) ? Role::Own : Role::Child;
    record.role = role;

    const bool rebuild = oldRole != role || shapeChanged || bodyChanged;
    if (oldRole == Role::Child && rebuild && oldBody) oldBody->membersChanged = true;
    if (role == Role::Child && rebuild) record.body->membersChanged = true;
    // A body's fast-body limit counts its switched-off volumes too.
    if (bodyChanged && oldBody) oldBody->membersChanged = true;
    if (record.body && (bodyChanged || shapeChanged || triggerChanged)) record.body->membersChanged = true;
    // The pair rules read the trigger flag and the body when a pair is made, so either change re-adds.
    if (oldRole == Role::Own && (rebuild || triggerChanged)) removeFromWorld(record);

    if (role == Role::Child) {
        const btTransform placement = placementInBody(record);
        if (!(placement == record.placement)) {
            record.placement = placement;
            if (!record.body->membersChanged) {
                record.body->compound->updateChildTransform(record.childIndex, placement, true);
                record.body->shapeMoved = true;
            }
        }
    } else if (role == Role::Own) {
        if (!record.object) {
            record.object = std::make_unique<btCollisionObject>();
            record.object->setUserPointer(static_cast<Owner*>(&record));
        }
        btCollisionObject& object = *record.object;
        object.setFriction(volume.friction());
        object.setRestitution(volume.bounciness());
        const btTransform placement = worldPlacement(volume);
        if (!record.inWorld) {
            int flags = object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
            flags = trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                            : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object.setCollisionFlags(flags);
            object.setCollisionShape(record.shape.get());
            object.setWorldTransform(placement);
            record.placement = placement;
            world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            // Asleep, Bullet leaves its bounds alone; they are refreshed here when it moves.
            object.forceActivationState(ISLAND_SLEEPING);
            record.inWorld = true;
            ownObjectsMoved = true;
        } else if (!(placement == record.placement)) {
            record.placement = placement;
            object.setWorldTransform(placement);
            world.updateSingleAabb(&object);
            ownObjectsMoved = true;
        }
    }
}

void PhysicsWorld::Impl::syncBody(BodyRecord& record, Bounds bounds) {
    Body& body = *record.body;
    if (!body.isActiveAndEnabled()) {
        if (record.inWorld) {
            removeFromWorld(record);
            // Shown again, it starts afresh from where its transform is, at rest.
            record.rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            record.rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
        record.hasTransformWritten = false;
        return;
    }
    if (record.membersChanged) rebuildCompound(record);
    if (body.kinematic_ != record.kinematic || body.stopPending_) applyMode(record);
    if (!record.kinematic && body.mass() != record.appliedMass) setDynamicMass(record);
    if (!record.inWorld) addToWorld(record);

    btRigidBody& rigid = *record.rigid;
    const Transform& transform = body.transform();
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    if (record.kinematic) {
        placeKinematic(record, toBullet(position, rotation), bounds);
    } else if (!record.hasTransformWritten || position != record.writtenPosition ||
               rotation != record.writtenRotation) {
        // The game placed a dynamic body (or its parent moved): it continues from there.
        rigid.setWorldTransform(toBullet(position, rotation));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        world.updateSingleAabb(&rigid);
        record.hasTransformWritten = true;
        record.writtenPosition = position;
        record.writtenRotation = rotation;
        record.placed = true;
    }
    record.justAdded = false;
    rigid.setGravity(body.usesGravity() ? toBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    record.stepStart = rigid.getWorldTransform();
}

void PhysicsWorld::Impl::rebuildCompound(BodyRecord& record) {
    const bool wasInWorld = record.inWorld;
    removeFromWorld(record);
    record.solids.clear();
    for (VolumeRecord* volume : record.members)
        if (volume->role == Role::Child) record.solids.push_back(volume);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
    for (size_t i = 0; i < record.solids.size(); ++i) {
        VolumeRecord& solid = *record.solids[i];
        compound->addChildShape(solid.placement, solid.shape.get());
        solid.childIndex = static_cast<int>(i);
    }
    // The limit is taken from every solid volume, switched on or not: switching the thinnest off (as the
    // ball's inner sphere is after a hit) must not let the others sink into what they meet.
    float thinnest = 0.0f;
    bool any = false;
    for (const VolumeRecord* volume : record.members) {
        if (!volume->shape || volume->trigger) continue;
        const float size = thickness(volume->key);
        thinnest = any ? std::min(thinnest, size) : size;
        any = true;
    }
    record.rigid->setCollisionShape(record.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                          : compound.get());
    record.compound = std::move(compound);
    record.sweepDistance = 0.5f * thinnest;
    const Volume* surface = record.solids.empty() ? nullptr : record.solids.front()->volume;
    record.rigid->setFriction(surface ? surface->friction() : 0.6f);
    record.rigid->setRestitution(surface ? surface->bounciness() : 0.5f);
    if (!record.kinematic) setDynamicMass(record);
    record.membersChanged = false;
    if (wasInWorld) addToWorld(record);
}

void PhysicsWorld::Impl::applyMode(BodyRecord& record) {
    const bool wasInWorld = record.inWorld;
    removeFromWorld(record);
    btRigidBody& rigid = *record.rigid;
    record.kinematic = record.body->kinematic_;
    if (record.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // A zero mass marks a body static in Bullet; it is kinematic, which Bullet keeps awake.
        rigid.setCollisionFlags((rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                ~btCollisionObject::CF_STATIC_OBJECT);
        rigid.updateInertiaTensor();
        record.appliedMass = 0.0f;
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        setDynamicMass(record);
    }
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.clearForces();
    record.body->stopPending_ = false;
    record.hasTransformWritten = false;
    if (wasInWorld) addToWorld(record);
}

void PhysicsWorld::Impl::addToWorld(BodyRecord& record) {
    if (record.inWorld) return;
    world.addRigidBody(record.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    record.rigid->forceActivationState(DISABLE_DEACTIVATION);
    record.inWorld = true;
    record.justAdded = true;
}

void PhysicsWorld::Impl::removeFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    world.removeRigidBody(record.rigid.get());
    record.inWorld = false;
}

void PhysicsWorld::Impl::removeFromWorld(VolumeRecord& record) {
    if (!record.inWorld) return;
    world.removeCollisionObject(record.object.get());
    record.inWorld = false;
}

void PhysicsWorld::Impl::applyPending(BodyRecord& record) {
    Body& body = *record.body;
    const Vec3 force = body.pendingForce_;
    const std::optional<Vec3> velocity = body.pendingVelocity_;
    body.pendingForce_ = Vec3(0.0f);
    body.pendingVelocity_.reset();
    if (!record.inWorld || record.kinematic) return;
    btVector3 next = velocity ? toBullet(*velocity) : record.rigid->getLinearVelocity();
    next += toBullet(force * (stepLength / body.mass()));
    record.rigid->setLinearVelocity(next);
}

} // namespace platform
