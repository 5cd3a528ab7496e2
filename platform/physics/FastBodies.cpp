// Fast bodies: a dynamic body that moves more than half its thinnest volume in one step could pass through
// a thin wall or a character between two steps. Inside Bullet's step, before the solver runs, each of its
// volumes is swept along the move it is about to make, and the first solid it would meet becomes a contact
// for the solver. The solver then answers it as any other touch: the bounce by the two surfaces'
// bounciness, sliding and rolling with their friction. Nothing is moved by hand, so a body never stands
// where the solver would let it go on. After the step the move is swept once more for the triggers it
// passed, which push nothing and so are no business of the solver.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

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

// Of all the meetings of one body's volumes with one other volume, the first along the move: the inner
// of two balls never meets what the outer one has met first.
bool firstMeeting(const PhysicsWorld::Impl::AheadHit& a, const PhysicsWorld::Impl::AheadHit& b) {
    if (a.other->order != b.other->order) return a.other->order < b.other->order;
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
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

btPersistentManifold& DynamicsWorld::aheadManifold(const btCollisionObject& a, const btCollisionObject& b) {
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&a, &b);
    m_predictiveManifolds.push_back(manifold);
    return *manifold;
}

bool DynamicsWorld::isAhead(const btPersistentManifold* manifold) const {
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(manifold)) <
           m_predictiveManifolds.size();
}

void DynamicsWorld::createPredictiveContacts(btScalar /*timeStep*/) {
    releasePredictiveContacts();
    owner_.makeContactsAhead();
}

bool PhysicsWorld::Impl::movesFast(const BodyRecord& body, const btVector3& motion) const {
    return body.inWorld && !body.kinematic && !body.solids.empty() &&
           motion.length2() > body.sweepDistance * body.sweepDistance;
}

void PhysicsWorld::Impl::makeContactsAhead() {
    const btScalar bounceThreshold = world.getSolverInfo().m_restitutionVelocityThreshold;
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        if (!body.inWorld || body.kinematic) continue;
        btRigidBody& rigid = *body.rigid;
        // Bullet has just predicted where each dynamic body's unhindered move ends, into the body's
        // interpolation transform.
        const btTransform& predicted = rigid.getInterpolationWorldTransform();
        const btTransform& now = rigid.getWorldTransform();
        const btVector3 motion = predicted.getOrigin() - now.getOrigin();
        if (!movesFast(body, motion)) continue;
        aheadHits.clear();
        for (VolumeRecord* solid : body.solids) {
            SolidSweep sweep(*solid, motion, aheadHits);
            world.convexSweepTest(solid->shape.get(), now * solid->placement, predicted * solid->placement,
                                  sweep);
        }
        std::sort(aheadHits.begin(), aheadHits.end(), firstMeeting);
        for (size_t i = 0; i < aheadHits.size(); ++i) {
            const AheadHit& hit = aheadHits[i];
            if (i > 0 && aheadHits[i - 1].other == hit.other) continue;
            const btCollisionObject& other = *hit.object;
            // Where this volume's surface is now that will meet the other, and the gap it closes.
            const btVector3 travel = motion * hit.fraction;
            const btVector3 onThis = hit.point - travel;
            const btScalar gap = btMax(btScalar(0.0f), -travel.dot(hit.normal));
            const btScalar approach =
                (velocityAt(rigid, onThis) - velocityAt(other, hit.point)).dot(hit.normal);
            const btScalar bounciness = gCalculateCombinedRestitutionCallback(&rigid, &other);
            // A touch that bounces is answered now, as if the gap were closed: the body leaves at the bounce
            // speed (at most one step's move early). One that does not bounce closes the gap exactly and
            // slides or rolls on along the surface.
            const bool bounces = bounciness > 0.0f && -approach >= bounceThreshold;
            btManifoldPoint contact(now.invXform(onThis), other.getWorldTransform().invXform(hit.point),
                                    hit.normal, bounces ? btScalar(0.0f) : gap);
            contact.m_positionWorldOnA = onThis;
            contact.m_positionWorldOnB = hit.point;
            contact.m_index0 = hit.volume->childIndex;
            contact.m_index1 = hit.child;
            contact.m_combinedFriction = gCalculateCombinedFrictionCallback(&rigid, &other);
            contact.m_combinedRestitution = bounces ? bounciness : btScalar(0.0f);
            world.aheadManifold(rigid, other).addManifoldPoint(contact, true);
        }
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
