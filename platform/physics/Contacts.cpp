// After Bullet's step: which volumes touch, sweeps for fast bodies, writing places back, and the calls.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::fromBullet;
using physics_detail::kTouchDistance;
using physics_detail::toBullet;
using Role = VolumeRecord::Role;

namespace {

bool takesPart(const VolumeRecord& volume) { return volume.role != Role::None; }

// Equal keys are ordered by their points, so that the point kept never depends on Bullet's pair order.
bool touchBefore(const PhysicsWorld::Impl::Touch& a, const PhysicsWorld::Impl::Touch& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.point.x != b.point.x) return a.point.x < b.point.x;
    if (a.point.y != b.point.y) return a.point.y < b.point.y;
    return a.point.z < b.point.z;
}

void sortAndMerge(std::vector<PhysicsWorld::Impl::Touch>& touches) {
    std::sort(touches.begin(), touches.end(), touchBefore);
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const auto& a, const auto& b) { return a.key == b.key; }),
                  touches.end());
}

// The touches whose keys were not there at the previous step; the keys of now become the previous.
void findNew(const std::vector<PhysicsWorld::Impl::Touch>& now, std::vector<uint64_t>& previous,
             std::vector<PhysicsWorld::Impl::Touch>& fresh) {
    fresh.clear();
    auto old = previous.begin();
    for (const auto& touch : now) {
        while (old != previous.end() && *old < touch.key)
            ++old;
        if (old == previous.end() || *old != touch.key) fresh.push_back(touch);
    }
    previous.clear();
    for (const auto& touch : now)
        previous.push_back(touch.key);
}

Body* bodyOf(const VolumeRecord& volume) { return volume.body ? volume.body->body : nullptr; }

// Sweeps one solid volume of a fast body along its move in this step: the first solid it would meet
// (moving into it, and not already touching at the step's start), and the triggers it passes before that.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCallback(const PhysicsWorld::Impl& world, const VolumeRecord& self, const btVector3& motion,
                  std::vector<PhysicsWorld::Impl::SweptTrigger>& triggers)
        : world_(world), self_(self), motion_(motion), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = static_cast<const Owner*>(object->getUserPointer());
        if (!owner) return false;
        if (owner->kind == Owner::Kind::Body) return static_cast<const BodyRecord*>(owner) != self_.body;
        return static_cast<const VolumeRecord*>(owner)->body != self_.body;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool /*normalInWorldSpace*/) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        VolumeRecord* other = volumeOf(result.m_hitCollisionObject, child);
        if (!other || !takesPart(*other) || other->body == self_.body) return m_closestHitFraction;
        if (!self_.layers->collide(layerOf(self_), layerOf(*other))) return m_closestHitFraction;
        if (other->trigger) {
            triggers_.push_back({other, const_cast<VolumeRecord*>(&self_), result.m_hitFraction});
            return m_closestHitFraction;
        }
        // Moving along or away from a surface is no hit; a pair already touching is the solver's.
        if (result.m_hitNormalLocal.dot(motion_) >= 0.0f) return m_closestHitFraction;
        if (world_.touchedAtStart(self_, *other)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = other;
        point = fromBullet(result.m_hitPointLocal);
        return result.m_hitFraction;
    }

    VolumeRecord* hit = nullptr;
    Vec3 point{0.0f};

  private:
    const PhysicsWorld::Impl& world_;
    const VolumeRecord& self_;
    btVector3 motion_;
    std::vector<PhysicsWorld::Impl::SweptTrigger>& triggers_;
};

} // namespace

void PhysicsWorld::Impl::addContact(VolumeRecord& a, VolumeRecord& b, Vec3 point) {
    VolumeRecord& first = a.order < b.order ? a : b;
    VolumeRecord& second = a.order < b.order ? b : a;
    contacts.push_back({pairKey(first.order, second.order), &first, &second, point});
}

void PhysicsWorld::Impl::addTriggerTouch(VolumeRecord& trigger, VolumeRecord& other) {
    triggerTouches.push_back({pairKey(trigger.order, other.order), &trigger, &other, Vec3(0.0f)});
}

bool PhysicsWorld::Impl::touchedAtStart(const VolumeRecord& a, const VolumeRecord& b) const {
    const uint64_t key = a.order < b.order ? pairKey(a.order, b.order) : pairKey(b.order, a.order);
    const auto end = contacts.begin() + static_cast<std::ptrdiff_t>(contactsAtStart);
    const auto found = std::lower_bound(contacts.begin(), end, key,
                                        [](const Touch& touch, uint64_t k) { return touch.key < k; });
    return found != end && found->key == key;
}

void PhysicsWorld::Impl::gatherTouches() {
    contacts.clear();
    triggerTouches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold->getContactPoint(j);
            if (contact.getDistance() > kTouchDistance) continue;
            VolumeRecord* a = volumeOf(manifold->getBody0(), contact.m_index0);
            VolumeRecord* b = volumeOf(manifold->getBody1(), contact.m_index1);
            if (!a || !b || a == b || !takesPart(*a) || !takesPart(*b)) continue;
            if (!layers.collide(layerOf(*a), layerOf(*b))) continue;
            if (a->trigger != b->trigger) {
                VolumeRecord& trigger = a->trigger ? *a : *b;
                VolumeRecord& other = a->trigger ? *b : *a;
                if (other.body) addTriggerTouch(trigger, other);
            } else if (!a->trigger && (isDynamic(*a) || isDynamic(*b))) {
                addContact(
                    *a, *b,
                    fromBullet((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * 0.5f));
            }
        }
    }
    sortAndMerge(contacts);
    contactsAtStart = contacts.size();
}

void PhysicsWorld::Impl::sweepFastBodies() {
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        if (!body.inWorld || body.kinematic || body.solids.empty()) continue;
        const btTransform start = body.stepStart;
        const btTransform end = body.rigid->getWorldTransform();
        const btVector3 motion = end.getOrigin() - start.getOrigin();
        if (motion.length2() <= body.sweepDistance * body.sweepDistance) continue;

        sweptTriggers.clear();
        float firstHit = 1.0f;
        VolumeRecord* hitBy = nullptr;
        VolumeRecord* hit = nullptr;
        Vec3 point{0.0f};
        for (VolumeRecord* solid : body.solids) {
            SweepCallback sweep(*this, *solid, motion, sweptTriggers);
            sweep.m_closestHitFraction = firstHit;
            world.convexSweepTest(solid->shape.get(), start * solid->placement, end * solid->placement,
                                  sweep);
            if (sweep.hit && sweep.m_closestHitFraction < firstHit) {
                firstHit = sweep.m_closestHitFraction;
                hitBy = solid;
                hit = sweep.hit;
                point = sweep.point;
            }
        }
        if (hit) {
            // Stop where it meets the volume: Bullet sees the touch at the next step and bounces it off.
            btTransform met;
            met.setOrigin(start.getOrigin().lerp(end.getOrigin(), firstHit));
            met.setRotation(start.getRotation().slerp(end.getRotation(), firstHit));
            body.rigid->setWorldTransform(met);
            body.rigid->setInterpolationWorldTransform(met);
            addContact(*hitBy, *hit, point);
        }
        for (const SweptTrigger& passed : sweptTriggers)
            if (passed.fraction <= firstHit) addTriggerTouch(*passed.trigger, *passed.volume);
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        if (!body.inWorld || body.kinematic) continue;
        const btTransform& placed = body.rigid->getWorldTransform();
        Transform& transform = body.body->transform();
        transform.setPosition(fromBullet(placed.getOrigin()));
        transform.setRotation(fromBullet(placed.getRotation()));
        body.writtenPosition = transform.position();
        body.writtenRotation = transform.rotation();
        body.hasTransformWritten = true;
    }
    // Ray casts between steps must see the bodies where they are now; most frames cast none.
    boundsStale = true;
}

void PhysicsWorld::Impl::report() {
    sortAndMerge(contacts);
    sortAndMerge(triggerTouches);
    findNew(contacts, previousContacts, contactBegins);
    findNew(triggerTouches, previousTriggerTouches, triggerEntries);

    // Everything is read before the first call: a call may switch volumes or move objects.
    contactCalls.clear();
    contactListeners.clear();
    for (const Touch& touch : contactBegins) {
        const VolumeRecord& a = *touch.first;
        const VolumeRecord& b = *touch.second;
        contactListeners.push_back(&reportingObject(a));
        contactCalls.push_back({&reportingObject(b), b.volume, bodyOf(b), a.volume, touch.point});
        contactListeners.push_back(&reportingObject(b));
        contactCalls.push_back({&reportingObject(a), a.volume, bodyOf(a), b.volume, touch.point});
    }
    triggerCalls.clear();
    triggerListeners.clear();
    for (const Touch& touch : triggerEntries) {
        const VolumeRecord& trigger = *touch.first;
        const VolumeRecord& other = *touch.second;
        triggerListeners.push_back(&trigger.volume->gameObject());
        triggerCalls.push_back({&reportingObject(other), other.volume, bodyOf(other), trigger.volume});
    }

    for (size_t i = 0; i < contactCalls.size(); ++i) {
        const auto& components = contactListeners[i]->components();
        for (size_t c = 0; c < components.size(); ++c)
            components[c]->onContactBegin(contactCalls[i]);
    }
    for (size_t i = 0; i < triggerCalls.size(); ++i) {
        const auto& components = triggerListeners[i]->components();
        for (size_t c = 0; c < components.size(); ++c)
            components[c]->onTriggerEnter(triggerCalls[i]);
    }
}

} // namespace platform
