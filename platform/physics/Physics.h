#pragma once
// Rigid bodies, collision volumes, triggers, contacts and ray casts. Bullet does the work inside;
// nothing outside platform/physics sees it.

#include <array>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Body;
class Volume;
class GameObject;

// What a contact-begin call tells the components of one of the two objects.
struct Contact {
    GameObject* other = nullptr;      // the object of the other volume
    Volume* otherVolume = nullptr;
    Body* otherBody = nullptr;        // null for a volume without a body (static)
    Vec3 point{0.0f};                 // a world point where they touch
};

// What a trigger-entry call tells the trigger's components.
struct TriggerEntry {
    GameObject* other = nullptr;      // the object of the volume that entered
    Volume* otherVolume = nullptr;
    Body* otherBody = nullptr;
    Volume* trigger = nullptr;        // the trigger volume that was entered
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RayHit {
    Vec3 point{0.0f};
    GameObject* object = nullptr;
    Volume* volume = nullptr;
    float distance = 0.0f;
};

// A body gathers the volumes on its object and on its children that have no body of their own.
class Body : public Component {
  public:
    ~Body() override;
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);                 // kinematic: moved by the game through its transform
    bool usesGravity() const { return gravity_; }
    void setUseGravity(bool gravity);
    float mass() const { return mass_; }
    void setMass(float mass);                          // before the first physics step
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Continuous-force mode: velocity changes by force * step / mass, once, at the next physics step.
    void addForce(Vec3 force);

  protected:
    void onAttached() override;

  private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    bool gravity_ = true;
    float mass_ = 1.0f;
    Vec3 pendingForce_{0.0f};
    std::optional<Vec3> pendingVelocity_;
};

// A collision volume, solid or trigger, centred at `center` in its object's frame.
// Switched off (disabled) it takes part in nothing: no contacts, no triggers, no ray hits.
class Volume : public Component {
  public:
    ~Volume() override;
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { center_ = center; }
    Body* attachedBody() const;                        // the nearest body on this object or its ancestors

  protected:
    void onAttached() override;

  private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    Vec3 center_{0.0f};
};

class SphereVolume : public Volume {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
  private:
    float radius_ = 0.5f;
};

// Upright along the object's +Y; `height` is the full height including both caps.
class CapsuleVolume : public Volume {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; }
  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

class BoxVolume : public Volume {
  public:
    Vec3 size() const { return size_; }                // full edge lengths
    void setSize(Vec3 size) { size_ = size; }
  private:
    Vec3 size_{1.0f};
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(float step);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec3 gravity);                     // default (0, -9.81, 0)
    // Whether volumes on these two layers touch (contacts, triggers); all pairs touch by default.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // One step of fixed length: kinematic bodies read from their transforms, dynamic bodies move and
    // write back, then contact-begin and trigger-entry calls go out in a deterministic order.
    void step();
    // First solid, switched-on volume along the ray that is not on the ignore-ray layer.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e9f) const;

    void registerBody(Body& body);
    void unregisterBody(Body& body);
    void registerVolume(Volume& volume);
    void unregisterVolume(Volume& volume);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
