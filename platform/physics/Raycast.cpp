// Ray casts: the first solid, switched-on volume along a ray, skipping the ignore-ray layer.
#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::fromBullet;
using physics_detail::toBullet;

namespace {

// Far enough for any court; a longer ray only loses precision in Bullet's single-precision fractions.
constexpr float kLongestRay = 1e4f;
// A hit this close to the origin means the origin is inside (or on) that volume, which a ray ignores.
constexpr float kInsideDistance = 1e-4f;

class FirstHit : public btCollisionWorld::RayResultCallback {
  public:
    explicit FirstHit(float length) : length_(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = static_cast<const Owner*>(object->getUserPointer());
        if (!owner) return false;
        return owner->kind == Owner::Kind::Body || !static_cast<const VolumeRecord*>(owner)->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool /*normalInWorldSpace*/) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        VolumeRecord* volume = volumeOf(result.m_collisionObject, child);
        if (!volume || volume->trigger || volume->role == VolumeRecord::Role::None)
            return m_closestHitFraction;
        if (layerOf(*volume) == kIgnoreRaycastLayer) return m_closestHitFraction;
        if (result.m_hitFraction * length_ < kInsideDistance) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = volume;
        return result.m_hitFraction;
    }

    VolumeRecord* hit = nullptr;

  private:
    float length_;
};

} // namespace

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance) const {
    const float directionLength = glm::length(ray.direction);
    if (!(directionLength > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
    // The game may have switched volumes or moved objects since the last step.
    if (impl_->boundsStale) impl_->world.updateAabbs();
    impl_->boundsStale = false;
    impl_->sync(PhysicsWorld::Impl::Bounds::Refreshed);
    const Vec3 direction = ray.direction / directionLength;
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBullet(ray.origin);
    const btVector3 to = toBullet(ray.origin + direction * length);
    FirstHit callback(length);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hit) return std::nullopt;
    const float distance = callback.m_closestHitFraction * length;
    return RayHit{ray.origin + direction * distance, &reportingObject(*callback.hit), callback.hit->volume,
                  callback.hit->body ? callback.hit->body->body : nullptr, distance};
}

} // namespace platform
