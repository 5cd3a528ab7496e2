// After Bullet's step: which volumes touch, writing places back, and the calls.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::fromBullet;
using physics_detail::kTouchDistance;

namespace {

// Equal keys are ordered by when and then where they touch: the earliest is kept, and the point kept never
// depends on Bullet's pair order.
bool touchBefore(const PhysicsWorld::Impl::Touch& a, const PhysicsWorld::Impl::Touch& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.time != b.time) return a.time < b.time;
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

// Whether a fast body's step ended where it meets what this contact made ahead stands for: all it meets
// there it touches, though the solver may have pushed on only one of them.
bool endsHere(const btPersistentManifold& manifold, const btManifoldPoint& contact) {
    const auto* owner = static_cast<const Owner*>(manifold.getBody0()->getUserPointer());
    if (!owner || owner->kind != Owner::Kind::Body) return false;
    const auto& body = *static_cast<const BodyRecord*>(owner);
    return body.endsAtMeeting &&
           std::find(body.meetings.begin(), body.meetings.end(), &contact) != body.meetings.end();
}

} // namespace

void PhysicsWorld::Impl::addContact(VolumeRecord& a, VolumeRecord& b, Vec3 point, float time) {
    VolumeRecord& first = a.order < b.order ? a : b;
    VolumeRecord& second = a.order < b.order ? b : a;
    contacts.push_back({pairKey(first.order, second.order), &first, &second, point, time});
}

void PhysicsWorld::Impl::addTriggerTouch(VolumeRecord& trigger, VolumeRecord& other) {
    triggerTouches.push_back({pairKey(trigger.order, other.order), &trigger, &other, Vec3(0.0f)});
}

void PhysicsWorld::Impl::gatherTouches() {
    contacts.clear();
    triggerTouches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // A contact made ahead is a touch within the step when the solver had to push on it or the step
        // ended where it meets; one it did not need (the body turned away off something else first) is none.
        // One of Bullet's own is a touch when they are that close, or when the solver pushed on it from a
        // little further off: whatever changed a body's motion touched it.
        const float aheadTime = world.aheadTime(manifold);
        const bool ahead = aheadTime >= 0.0f;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold->getContactPoint(j);
            const bool pushed = contact.getAppliedImpulse() > 0.0f || (ahead && endsHere(*manifold, contact));
            if (ahead ? !pushed : !pushed && contact.getDistance() > kTouchDistance) continue;
            VolumeRecord* a = volumeOf(manifold->getBody0(), contact.m_index0);
            VolumeRecord* b = volumeOf(manifold->getBody1(), contact.m_index1);
            if (!a || !b || a == b || !takesPart(*a) || !takesPart(*b)) continue;
            if (!layers.collide(layerOf(*a), layerOf(*b))) continue;
            if (a->trigger != b->trigger) {
                VolumeRecord& trigger = a->trigger ? *a : *b;
                VolumeRecord& other = a->trigger ? *b : *a;
                if (other.body) addTriggerTouch(trigger, other);
            } else if (!a->trigger && (isDynamic(*a) || isDynamic(*b))) {
                // Made ahead, the point on B is where they meet; the point on A is where A is now.
                const btVector3 point =
                    ahead ? contact.getPositionWorldOnB()
                          : (contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * 0.5f;
                addContact(*a, *b, fromBullet(point), ahead ? aheadTime : 0.0f);
            }
        }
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
    // In the order they happen: what touched at the step's start before what a fast body met on its move.
    std::stable_sort(contactBegins.begin(), contactBegins.end(),
                     [](const Touch& a, const Touch& b) { return a.time < b.time; });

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
