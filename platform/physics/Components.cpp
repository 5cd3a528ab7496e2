// The body and volume components: their settings live here, the world picks them up at each step.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/internal/PhysicsDetail.h"

namespace platform {

Body::~Body() {
    // A body that was never attached, such as an unused clone, has no record and no owner to reach
    // a world through.
    if (record_) world().physics().unregisterBody(*this);
}

void Body::onAttached() { world().physics().registerBody(*this); }

void Body::setKinematic(bool kinematic) {
    // Setting the same mode again must not drop the force and velocity still waiting for the next
    // step.
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // What was given before the switch belonged to the old mode.
    pendingForce_ = Vec3(0.0f);
    pendingVelocity_.reset();
    // While this is set, velocity() reads zero for a body made dynamic, unless setVelocity is
    // called after the switch.
    stopPending_ = true;
}

void Body::setUseGravity(bool gravity) { gravity_ = gravity; }

void Body::setMass(float mass) {
    // Zero, negative and NaN masses fail this test and leave the previous mass in place.
    if (mass > 0.0f) mass_ = mass;
}

Vec3 Body::velocity() const {
    if (kinematic_) return Vec3(0.0f);
    // A velocity that was just set is returned at once, before any step has handed it to Bullet.
    if (pendingVelocity_) return *pendingVelocity_;
    if (stopPending_ || !record_ || !record_->inWorld) return Vec3(0.0f);
    return physics_detail::fromBullet(record_->rigid->getLinearVelocity());
}

void Body::setVelocity(Vec3 velocity) { pendingVelocity_ = velocity; }

// Forces add up until they are taken, whereas for setVelocity the last call wins.
void Body::addForce(Vec3 force) { pendingForce_ += force; }

std::unique_ptr<Component> Body::clone() const {
    auto copy = std::make_unique<Body>();
    // Only settings are copied. Pending force and velocity stay behind, and the copy gets its own
    // record when it is attached.
    copy->kinematic_ = kinematic_;
    copy->gravity_ = gravity_;
    copy->mass_ = mass_;
    return copy;
}

Volume::~Volume() {
    if (record_) world().physics().unregisterVolume(*this);
}

void Volume::onAttached() { world().physics().registerVolume(*this); }

// The nearest body counts, starting at the volume's own object, so volumes on child objects can
// belong to a body higher up.
Body* Volume::attachedBody() const { return gameObject().getComponentInParent<Body>(); }

// Holds the settings common to all shapes. A new one must be added here, or clones would silently
// fall back to its default.
void Volume::copySettingsTo(Volume& copy) const {
    copy.trigger_ = trigger_;
    copy.center_ = center_;
    copy.friction_ = friction_;
    copy.bounciness_ = bounciness_;
}

std::unique_ptr<Component> SphereVolume::clone() const {
    auto copy = std::make_unique<SphereVolume>();
    copySettingsTo(*copy);
    copy->radius_ = radius_;
    return copy;
}

std::unique_ptr<Component> CapsuleVolume::clone() const {
    auto copy = std::make_unique<CapsuleVolume>();
    copySettingsTo(*copy);
    copy->radius_ = radius_;
    copy->height_ = height_;
    return copy;
}

std::unique_ptr<Component> BoxVolume::clone() const {
    auto copy = std::make_unique<BoxVolume>();
    copySettingsTo(*copy);
    copy->size_ = size_;
    return copy;
}

} // namespace platform
