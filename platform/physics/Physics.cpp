// Placeholder so the tree links while the Bullet-backed physics is being written.
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"

namespace platform {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld(float) : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header, because destroying the unique_ptr needs Impl to be a
// complete type.
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::setGravity(Vec3) {}
void PhysicsWorld::setLayersCollide(int, int, bool) {}
bool PhysicsWorld::layersCollide(int, int) const { return true; }
void PhysicsWorld::step() {}
std::optional<RayHit> PhysicsWorld::raycast(const Ray&, float) const { return std::nullopt; }
void PhysicsWorld::registerBody(Body&) {}
void PhysicsWorld::unregisterBody(Body&) {}
void PhysicsWorld::registerVolume(Volume&) {}
void PhysicsWorld::unregisterVolume(Volume&) {}
Body::~Body() = default;
void Body::onAttached() {}
void Body::setKinematic(bool k) { kinematic_ = k; }
void Body::setUseGravity(bool g) { gravity_ = g; }
void Body::setMass(float m) { mass_ = m; }
Vec3 Body::velocity() const { return Vec3(0.0f); }
// A later call replaces an earlier one. The optional keeps a requested zero velocity distinct from
// no request.
void Body::setVelocity(Vec3 v) { pendingVelocity_ = v; }
// Forces add up, unlike velocities: calls with x = 3 and x = 4 leave 7 pending.
void Body::addForce(Vec3 f) { pendingForce_ += f; }
Volume::~Volume() = default;
void Volume::onAttached() {}
// Looked up afresh on each call, with no result stored here.
Body* Volume::attachedBody() const { return gameObject().getComponentInParent<Body>(); }
} // namespace platform
