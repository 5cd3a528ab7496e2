// Fast bodies: a dynamic body that moves more than half its thinnest volume in one step could pass through
// a thin wall or a character between two steps. Inside Bullet's step, once Bullet has found the contacts
// where the bodies stand and before the solver runs, each of its volumes is swept along the move it is
// about to make, and what it would meet becomes a contact for the solver, which answers it as any other
// touch: the bounce by the two surfaces' bounciness, sliding and rolling with their friction. Nothing is
// moved by hand before the solver, so a body never stands where the solver would let it go on.
//
// Touches happen where and in the order the geometry says. A body that meets something where it stands as
// the step begins (Bullet's own contacts bounce it, or it begins to touch a solid there) keeps its place
// for the step and leaves as the solver sends it. Along the move, what the body would slide or roll along
// (too slow into it to bounce) closes its gap exactly and lets the body go on. The first thing it would
// bounce off ends the search: the contact is made at the place they meet, and once the solver has pushed
// on it the body's step ends there, at that time of impact, leaving with the bounce. So it never turns
// short of what it meets, and never reaches anything behind it in the same step.
//
// After the step the move is swept once more for the triggers it passed, which push nothing and so are no
// business of the solver.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::kTouchDistance;

namespace {

// What a swept object may be. Sweeps are the dearest queries of a step, so objects that could never count
// are turned away before any shape is tested: triggers push nothing, and a body's compound holds no
// triggers (they are objects of their own).
enum class Wanted { Solids, Triggers };

bool mayCount(const btBroadphaseProxy* proxy, const VolumeRecord& self, Wanted wanted) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return false;
    if (owner->kind == Owner::Kind::Body)
        return wanted == Wanted::Solids && static_cast<const BodyRecord*>(owner) != self.body;
    const auto& volume = *static_cast<const VolumeRecord*>(owner);
    return volume.body != self.body && volume.trigger == (wanted == Wanted::Triggers) && takesPart(volume) &&
           self.layers->collide(layerOf(self), layerOf(volume));
}

// The library's sweep of one shape against another is its general convex test, the dearest part of a
// sweep, though most of what the broadphase hands it lies beside the move. So a swept volume is first held
// as a ball along the straight line between its two places, large enough to hold it however it turns, and
// the few shapes there are (spheres, capsules, boxes, and bodies made of them) are tested against that
// directly: only what it comes within reach of is handed to the library. The reach is generous (the
// library reports a meeting only within a millimetre or so), so the library sees everything it could find
// a meeting with, and the touches are exactly what the library's sweep alone would give.
struct Reach {
    btVector3 from, to;
    btScalar radius;
};

constexpr btScalar kReachMargin = 0.1f;

Reach reachOf(const btConvexShape& shape, const btTransform& from, const btTransform& to,
              const btVector3& bodyCentre) {
    btScalar radius = 0.0f;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else {
        btVector3 centre;
        shape.getBoundingSphere(centre, radius);
        radius += centre.length();
    }
    // Off its body's centre, a volume turning with the body leaves the straight line by less than its
    // distance from that centre.
    return {from.getOrigin(), to.getOrigin(),
            radius + (from.getOrigin() - bodyCentre).length() + kReachMargin};
}

// The squared distance between two segments (Ericson, Real-Time Collision Detection, 5.1.9).
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = btClamped(f / e, btScalar(0.0f), btScalar(1.0f));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = btClamped(-c / a, btScalar(0.0f), btScalar(1.0f));
        } else {
            const btScalar b = d1.dot(d2), denominator = a * e - b * b;
            s = denominator > kTiny ? btClamped((b * f - c * e) / denominator, btScalar(0.0f), btScalar(1.0f))
                                    : btScalar(0.0f);
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = btClamped(-c / a, btScalar(0.0f), btScalar(1.0f));
            } else if (t > 1.0f) {
                t = 1.0f;
                s = btClamped((b - c) / a, btScalar(0.0f), btScalar(1.0f));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Whether a segment passes through a box centred at the origin (slabs, one axis at a time).
bool segmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& half) {
    btScalar enter = 0.0f, leave = 1.0f;
    const btVector3 along = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(along[axis]) < 1e-12f) {
            if (btFabs(from[axis]) > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - from[axis]) / along[axis];
        btScalar t1 = (half[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = btMax(enter, t0);
        leave = btMin(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool mayReach(const Reach& reach, const btCollisionShape& shape, const btTransform& place) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar within = reach.radius + static_cast<const btSphereShape&>(shape).getRadius();
        return segmentDistance2(reach.from, reach.to, place.getOrigin(), place.getOrigin()) <=
               within * within;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 axis = place.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        const btScalar within = reach.radius + capsule.getRadius();
        return segmentDistance2(reach.from, reach.to, place.getOrigin() - axis, place.getOrigin() + axis) <=
               within * within;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return segmentMeetsBox(place.invXform(reach.from), place.invXform(reach.to),
                               half + btVector3(reach.radius, reach.radius, reach.radius));
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (mayReach(reach, *compound.getChildShape(i), place * compound.getChildTransform(i)))
                return true;
        return false;
    }
    default:
        return true;
    }
}

bool mayReach(const Reach& reach, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return mayReach(reach, *object->getCollisionShape(), object->getWorldTransform());
}

VolumeRecord* sweptVolume(const btCollisionWorld::LocalConvexResult& result) {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return volumeOf(result.m_hitCollisionObject, child);
}

// Every solid that one volume of a fast body would meet along its move, moving into it.
class SolidSweep : public btCollisionWorld::ConvexResultCallback {
  public:
    SolidSweep(VolumeRecord& self, const Reach& reach, const btVector3& motion,
               std::vector<PhysicsWorld::Impl::AheadHit>& hits)
        : self_(self), reach_(reach), motion_(motion), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayCount(proxy, self_, Wanted::Solids) && mayReach(reach_, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        VolumeRecord* other = sweptVolume(result);
        if (!other || !takesPart(*other) || other->trigger || other->body == self_.body)
            return m_closestHitFraction;
        if (!self_.layers->collide(layerOf(self_), layerOf(*other))) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(motion_) >= 0.0f) return m_closestHitFraction; // along or away from the surface
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hits_.push_back({&self_, other, result.m_hitCollisionObject, child, result.m_hitFraction,
                         result.m_hitPointLocal, normal});
        return m_closestHitFraction; // all along the move: a later one may be another volume's
    }

  private:
    VolumeRecord& self_;
    Reach reach_;
    btVector3 motion_;
    std::vector<PhysicsWorld::Impl::AheadHit>& hits_;
};

// The meetings of all of one body's volumes, in the order they happen along the move; at one time, the
// outer of two balls (made first) before the inner one.
bool sooner(const PhysicsWorld::Impl::AheadHit& a, const PhysicsWorld::Impl::AheadHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (a.other->order != b.other->order) return a.other->order < b.other->order;
    return a.volume->order < b.volume->order;
}

// Every trigger that one volume of a fast body passed in its move.
class TriggerSweep : public btCollisionWorld::ConvexResultCallback {
  public:
    TriggerSweep(PhysicsWorld::Impl& world, VolumeRecord& self, const Reach& reach)
        : world_(world), self_(self), reach_(reach) {}

    // A trigger it already touches where it stands (Bullet's own contacts found that) is not swept again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayCount(proxy, self_, Wanted::Triggers) && !touching(proxy) && mayReach(reach_, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool /*normalInWorldSpace*/) override {
        VolumeRecord* trigger = sweptVolume(result);
        if (trigger && takesPart(*trigger) && trigger->trigger &&
            self_.layers->collide(layerOf(self_), layerOf(*trigger)))
            world_.addTriggerTouch(*trigger, self_);
        return m_closestHitFraction; // all along the move, not only the nearest
    }

  private:
    bool touching(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto& trigger =
            *static_cast<const VolumeRecord*>(static_cast<const Owner*>(object->getUserPointer()));
        const uint64_t key = pairKey(trigger.order, self_.order);
        return std::any_of(world_.triggerTouches.begin(), world_.triggerTouches.end(),
                           [key](const PhysicsWorld::Impl::Touch& touch) { return touch.key == key; });
    }

    PhysicsWorld::Impl& world_;
    VolumeRecord& self_;
    Reach reach_;
};

btVector3 velocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* rigid = btRigidBody::upcast(&object);
    return rigid ? rigid->getVelocityInLocalPoint(point - rigid->getCenterOfMassPosition())
                 : btVector3(0.0f, 0.0f, 0.0f);
}

} // namespace

btPersistentManifold& DynamicsWorld::aheadManifold(const btCollisionObject& a, const btCollisionObject& b,
                                                   float time) {
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&a, &b);
    m_predictiveManifolds.push_back(manifold);
    aheadTimes_.push_back(time);
    return *manifold;
}

float DynamicsWorld::aheadTime(const btPersistentManifold* manifold) const {
    const int index = m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(manifold));
    return index < m_predictiveManifolds.size() ? aheadTimes_[index] : -1.0f;
}

void DynamicsWorld::createPredictiveContacts(btScalar /*timeStep*/) {
    releasePredictiveContacts();
    aheadTimes_.clear();
}

// Bullet's own contacts are made where the bodies stand now; a fast body's move is swept once they are
// known, so that what it bounces off as the step begins comes first.
void DynamicsWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    owner_.makeContactsAhead();
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    owner_.endAtMeetings();
}

bool PhysicsWorld::Impl::movesFast(const BodyRecord& body, const btVector3& motion) const {
    return body.inWorld && !body.kinematic && !body.solids.empty() &&
           motion.length2() > body.sweepDistance * body.sweepDistance;
}

void PhysicsWorld::Impl::makeContactsAhead() {
    const btScalar bounceThreshold = world.getSolverInfo().m_restitutionVelocityThreshold;
    fastBodies.clear();
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        const bool placed = body.placed;
        body.placed = false;
        if (!body.inWorld || body.kinematic) continue;
        btRigidBody& rigid = *body.rigid;
        // Bullet has just predicted where each dynamic body's unhindered move ends, into the body's
        // interpolation transform.
        const btTransform& predicted = rigid.getInterpolationWorldTransform();
        const btTransform& now = rigid.getWorldTransform();
        const btVector3 motion = predicted.getOrigin() - now.getOrigin();
        if (!movesFast(body, motion)) continue;
        fastBodies.push_back(&body);
        body.meetings.clear();
        body.endsAtMeeting = false;
        // What it meets where it stands ends its step there: nothing along the move is reached.
        body.meetsAtStart = meetsAtStart(body, placed);
        if (body.meetsAtStart) continue;
        aheadHits.clear();
        for (VolumeRecord* solid : body.solids) {
            const btTransform from = now * solid->placement, to = predicted * solid->placement;
            SolidSweep sweep(*solid, reachOf(*solid->shape, from, to, now.getOrigin()), motion, aheadHits);
            world.convexSweepTest(solid->shape.get(), from, to, sweep);
        }
        std::sort(aheadHits.begin(), aheadHits.end(), sooner);
        // What it comes within touching distance of by the time it meets the first thing it bounces off,
        // it meets at the same time.
        const btScalar together = kTouchDistance / motion.length();
        for (size_t i = 0; i < aheadHits.size(); ++i) {
            const AheadHit& hit = aheadHits[i];
            if (!body.meetings.empty() && hit.fraction > body.meetingFraction + together)
                break; // not reached in this step
            // Only the first meeting with each other volume: the inner ball never meets what the outer met.
            const auto met =
                std::find_if(aheadHits.begin(), aheadHits.begin() + static_cast<std::ptrdiff_t>(i),
                             [&](const AheadHit& earlier) { return earlier.other == hit.other; });
            if (met != aheadHits.begin() + static_cast<std::ptrdiff_t>(i)) continue;
            const btCollisionObject& other = *hit.object;
            // Where this volume's surface is now that will meet the other, and the gap it closes.
            const btVector3 travel = motion * hit.fraction;
            const btVector3 onThis = hit.point - travel;
            const btScalar gap = btMax(btScalar(0.0f), -travel.dot(hit.normal));
            const btScalar approach =
                (velocityAt(rigid, onThis) - velocityAt(other, hit.point)).dot(hit.normal);
            const btScalar bounciness = gCalculateCombinedRestitutionCallback(&rigid, &other);
            const bool bounces = bounciness > 0.0f && -approach >= bounceThreshold;
            // A bounce is solved as at the place they meet (the gap closed), for the step ends there.
            btManifoldPoint contact(now.invXform(onThis), other.getWorldTransform().invXform(hit.point),
                                    hit.normal, bounces ? btScalar(0.0f) : gap);
            contact.m_positionWorldOnA = onThis;
            contact.m_positionWorldOnB = hit.point;
            contact.m_index0 = hit.volume->childIndex;
            contact.m_index1 = hit.child;
            contact.m_combinedFriction = gCalculateCombinedFrictionCallback(&rigid, &other);
            contact.m_combinedRestitution = bounces ? bounciness : btScalar(0.0f);
            btPersistentManifold& manifold = world.aheadManifold(rigid, other, hit.fraction);
            const int index = manifold.addManifoldPoint(contact, true);
            if (!bounces) continue;
            if (body.meetings.empty()) {
                body.meetingFraction = hit.fraction;
                body.meetingTravel = travel;
            }
            body.meetings.push_back(&manifold.getContactPoint(index));
        }
    }
}

// Whether the body meets something where it stands as the step begins, as Bullet's own contacts there
// tell: something it comes at fast enough to bounce off and reaches within the step, or a solid it begins
// to touch there (one switched on or moved onto it) though it did not touch it at the step before. A body
// resting on a surface comes at it with what gravity gave it in one step; that is no bounce, or a ball
// rolling on the floor would stand still. A body the game has just placed or released did not run into
// what it overlaps there.
bool PhysicsWorld::Impl::meetsAtStart(const BodyRecord& body, bool placed) const {
    const btScalar bounceThreshold =
        world.getSolverInfo().m_restitutionVelocityThreshold + glm::length(gravity) * stepLength;
    const btRigidBody& rigid = *body.rigid;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const bool first = manifold->getBody0() == &rigid;
        if (!first && manifold->getBody1() != &rigid) continue;
        const btCollisionObject& other = *(first ? manifold->getBody1() : manifold->getBody0());
        if (!other.hasContactResponse()) continue; // triggers push nothing
        const bool bouncy = gCalculateCombinedRestitutionCallback(&rigid, &other) > 0.0f;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold->getContactPoint(j);
            if (!placed && contact.getDistance() <= kTouchDistance) {
                const VolumeRecord* a = volumeOf(manifold->getBody0(), contact.m_index0);
                const VolumeRecord* b = volumeOf(manifold->getBody1(), contact.m_index1);
                if (a && b) {
                    const uint64_t key =
                        a->order < b->order ? pairKey(a->order, b->order) : pairKey(b->order, a->order);
                    if (!std::binary_search(previousContacts.begin(), previousContacts.end(), key))
                        return true;
                }
            }
            if (!bouncy) continue;
            const btVector3& onThis = first ? contact.getPositionWorldOnA() : contact.getPositionWorldOnB();
            const btVector3& onOther = first ? contact.getPositionWorldOnB() : contact.getPositionWorldOnA();
            // The normal points from the second body to the first.
            const btScalar approach =
                (first ? -1.0f : 1.0f) *
                contact.m_normalWorldOnB.dot(velocityAt(rigid, onThis) - velocityAt(other, onOther));
            if (approach >= bounceThreshold && approach * stepLength >= contact.getDistance()) return true;
        }
    }
    return false;
}

void PhysicsWorld::Impl::endAtMeetings() {
    for (BodyRecord* body : fastBodies) {
        // Turned away by something else before it got to what it would meet, it goes on as the solver left
        // it; else it turns as the solver left it over the whole step, but its place stops at the meeting.
        const bool meets =
            std::any_of(body->meetings.begin(), body->meetings.end(),
                        [](const btManifoldPoint* point) { return point->getAppliedImpulse() > 0.0f; });
        body->endsAtMeeting = meets && !body->meetsAtStart;
        if (!meets && !body->meetsAtStart) continue;
        btRigidBody& rigid = *body->rigid;
        btTransform met = rigid.getWorldTransform();
        met.setOrigin(body->stepStart.getOrigin() +
                      (body->meetsAtStart ? btVector3(0, 0, 0) : body->meetingTravel));
        rigid.proceedToTransform(met);
    }
}

void PhysicsWorld::Impl::sweepTriggers() {
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        const btTransform& start = body.stepStart;
        const btTransform& end = body.rigid->getWorldTransform();
        if (!movesFast(body, end.getOrigin() - start.getOrigin())) continue;
        for (VolumeRecord* solid : body.solids) {
            const btTransform from = start * solid->placement, to = end * solid->placement;
            TriggerSweep sweep(*this, *solid, reachOf(*solid->shape, from, to, start.getOrigin()));
            world.convexSweepTest(solid->shape.get(), from, to, sweep);
        }
    }
}

} // namespace platform
