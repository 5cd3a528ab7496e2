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

VolumeRecord* sweptVolume(const btCollisionWorld::LocalConvexResult& result) {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return volumeOf(result.m_hitCollisionObject, child);
}

// Every solid that one volume of a fast body would meet along its move, moving into it.
class SolidSweep : public btCollisionWorld::ConvexResultCallback {
  public:
    SolidSweep(VolumeRecord& self, const btVector3& motion, std::vector<PhysicsWorld::Impl::AheadHit>& hits)
        : self_(self), motion_(motion), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayCount(proxy, self_, Wanted::Solids);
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
    TriggerSweep(PhysicsWorld::Impl& world, VolumeRecord& self) : world_(world), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayCount(proxy, self_, Wanted::Triggers);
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
    PhysicsWorld::Impl& world_;
    VolumeRecord& self_;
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
            SolidSweep sweep(*solid, motion, aheadHits);
            world.convexSweepTest(solid->shape.get(), now * solid->placement, predicted * solid->placement,
                                  sweep);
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
            TriggerSweep sweep(*this, *solid);
            world.convexSweepTest(solid->shape.get(), start * solid->placement, end * solid->placement,
                                  sweep);
        }
    }
}

} // namespace platform
