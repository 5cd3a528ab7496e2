#pragma once
// Rigid bodies, collision volumes, triggers, contacts and ray casts. Bullet does the work inside;
// nothing outside platform/physics sees it.
//
// Who takes part. A volume takes part while it is switched on and its object is shown in the hierarchy;
// switched off it takes part in nothing (no contacts, no triggers, no ray hits). A volume belongs to the
// nearest body on its object or an ancestor; with none it is static. A body takes part while it is
// switched on and its object is shown; its volumes take part only while it does, and it comes back at
// rest. Volumes ignore scale: sizes and the centre are in world units along their object's axes.
// Changes (switching, re-parenting, sizes, the trigger flag) are picked up at the next step or ray cast.
//
// Who hears a contact. The "reporting object" of a volume is the object that carries its body, or the
// volume's own object when it is static. Contact-begin calls every component of both reporting objects;
// Contact::other is the other side's reporting object and Contact::otherVolume the volume touched (its
// own object may be a child of Contact::other). Trigger-entry calls every component of the trigger
// volume's own object; TriggerEntry::other is the reporting object of the volume that entered.
// Components hear these whether or not they are switched on.
//
// Pairs are tracked per pair of volumes: a body with two volumes touching the same thing reports once
// for each. Within a step, all contact-begin calls go first, in the order the touches happened (what
// touched as the step began, then what a fast body met on its move), then all trigger-entry calls; touches
// at one time are sorted by the creation order of the volumes involved (never by the library's order).
// A fast body's step ends where it meets the first thing it bounces off, so it never reaches anything
// behind that in the same step.

#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Body;
class Volume;
class GameObject;

namespace physics_detail {
struct BodyRecord;
struct VolumeRecord;
} // namespace physics_detail

// What a contact-begin call tells the components of one of the two reporting objects.
struct Contact {
    GameObject* other = nullptr;   // the other side's reporting object (its body's object)
    Volume* otherVolume = nullptr; // the other side's volume that touched
    Body* otherBody = nullptr;     // null for a volume without a body (static)
    Volume* volume = nullptr;      // this side's volume that touched
    Vec3 point{0.0f};              // a world point where they touch
};

// What a trigger-entry call tells the trigger's components.
struct TriggerEntry {
    GameObject* other = nullptr; // the reporting object of the volume that entered (its body's object)
    Volume* otherVolume = nullptr;
    Body* otherBody = nullptr; // never null: only volumes of bodies enter triggers
    Volume* trigger = nullptr; // the trigger volume that was entered
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RayHit {
    Vec3 point{0.0f};
    GameObject* object = nullptr; // the reporting object of the volume hit (its body's object)
    Volume* volume = nullptr;     // the volume hit
    Body* body = nullptr;         // its body, null when static
    float distance = 0.0f;        // from the ray's origin, in units of a normalised direction
};

// A body gathers the volumes on its object and on its children that have no body of their own.
class Body : public Component {
  public:
    ~Body() override;
    bool isKinematic() const { return kinematic_; }
    // Kinematic: moved by the game through its transform. Either switch keeps the body where its transform
    // says and stops it; a velocity or force given after the switch still applies at the next step.
    void setKinematic(bool kinematic);
    bool usesGravity() const { return gravity_; }
    void setUseGravity(bool gravity);
    float mass() const { return mass_; }
    void setMass(float mass);        // a positive mass; anything else is ignored
    Vec3 velocity() const;           // zero while kinematic or not taking part
    void setVelocity(Vec3 velocity); // takes effect at the next physics step
    // Continuous-force mode: velocity changes by force * step / mass, once, at the next physics step.
    void addForce(Vec3 force);

    std::unique_ptr<Component> clone() const override; // same mode, gravity and mass; at rest

  protected:
    void onAttached() override;

  private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    bool gravity_ = true;
    float mass_ = 1.0f;
    Vec3 pendingForce_{0.0f};
    std::optional<Vec3> pendingVelocity_;
    bool stopPending_ = false; // a mode switch since the last step
    physics_detail::BodyRecord* record_ = nullptr;
};

// A collision volume, solid or trigger, centred at `center` in its object's frame.
// Switched off (disabled) it takes part in nothing: no contacts, no triggers, no ray hits.
class Volume : public Component {
  public:
    ~Volume() override;
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; } // a trigger detects bodies but pushes nothing
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { center_ = center; }
    Body* attachedBody() const; // the nearest body on this object or its ancestors

    // Surface of a solid volume. Two touching surfaces multiply their values: two bounciness 0.5 surfaces
    // keep a quarter of the speed along the contact. A body uses the surface of its first switched-on solid
    // volume.
    float friction() const { return friction_; }
    void setFriction(float friction) { friction_ = friction; }
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness) { bounciness_ = bounciness; }

  protected:
    void onAttached() override;
    void copySettingsTo(Volume& copy) const;

  private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.5f;
    physics_detail::VolumeRecord* record_ = nullptr;
};

class SphereVolume : public Volume {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    std::unique_ptr<Component> clone() const override;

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
    std::unique_ptr<Component> clone() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

class BoxVolume : public Volume {
  public:
    Vec3 size() const { return size_; } // full edge lengths
    void setSize(Vec3 size) { size_ = size; }
    std::unique_ptr<Component> clone() const override;

  private:
    Vec3 size_{1.0f};
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(float step);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec3 gravity); // default (0, -9.81, 0)
    // Whether volumes on these two layers touch (contacts, triggers); all pairs touch by default.
    // Layers are 0 to 31; other numbers are ignored here and touch everything.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // One step of fixed length: kinematic bodies read from their transforms, dynamic bodies move and
    // write back, then contact-begin and trigger-entry calls go out in a deterministic order.
    // A dynamic body never passes through a solid volume within one step, however fast it moves.
    void step();
    // First solid, switched-on volume along the ray that is not on the ignore-ray layer. A volume that
    // holds the ray's origin is not hit. A zero direction hits nothing.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e9f) const;

    void registerBody(Body& body);
    void unregisterBody(Body& body);
    void registerVolume(Volume& volume);
    void unregisterVolume(Volume& volume);

    struct Impl; // opaque: the Bullet side, inside platform/physics

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
