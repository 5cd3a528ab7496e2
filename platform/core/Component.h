#pragma once
// The base of every component, the engine's own (bodies, texts, animators, ...) and the game's.
// Hooks are optional. A component with a per-frame or per-physics-step step says so by also deriving from
// EachFrame or EachPhysicsStep: the world visits only those (most components, texts, images, volumes, have
// neither), and only while they are enabled and their object is shown.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/schedule/Routine.h"

namespace platform {

class GameObject;
class Transform;
class World;
struct Contact;
struct TriggerEntry;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isActiveAndEnabled() const; // enabled, and its object shown in the hierarchy
    // The interface's own components (its animators, what shows its panels) keep their per-frame step
    // and animation while the world is paused (see World::setPaused).
    bool runsWhilePaused() const { return runsWhilePaused_; }
    void setRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }

    // Hooks called by the world (see World::frame for their order).
    virtual void onFirstStart() {}                      // once, before any second start-up call
    virtual void onSecondStart() {}                     // once, after every component exists
    virtual void onContactBegin(const Contact&) {}      // a solid volume of this object began touching
    virtual void onTriggerEnter(const TriggerEntry&) {} // a body's volume entered a trigger of this object

    // Timed routines, registered by name in the constructor; the first step runs inside startRoutine.
    // Starting or stopping a name this component never registered does nothing and says so, once, in the log.
    void startRoutine(std::string_view name);
    void stopRoutine(std::string_view name); // ends every running routine of that name
    bool isRoutineRunning(std::string_view name) const;

    // Animation events: the operations an animation clip may call by name on this component.
    bool callEvent(std::string_view name); // false when this component has no such event

    // Copying a template object copies its components; engine kinds that can be copied override this.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

  protected:
    void registerRoutine(std::string_view name, std::function<Routine()> body);
    void registerEvent(std::string_view name, std::function<void()> operation);
    // Called once the component belongs to an object in a world (engine kinds register themselves here).
    virtual void onAttached() {}

  private:
    friend class World;
    bool hasRoutine(std::string_view name) const;
    void warnUnregistered(std::string_view name, std::string_view outcome) const;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool runsWhilePaused_ = false;
    std::vector<std::pair<std::string, std::function<Routine()>>> routines_;
    std::vector<std::pair<std::string, std::function<void()>>> events_;
};

// A component that steps once per frame derives from this as well (creation order, phase 3 of the frame).
class EachFrame {
  public:
    virtual void onFrame(float dt) = 0;

  protected:
    ~EachFrame() = default;
};

// A component that steps before each physics step derives from this as well (creation order, phase 2).
class EachPhysicsStep {
  public:
    virtual void onPhysicsStep(float step) = 0;

  protected:
    ~EachPhysicsStep() = default;
};

} // namespace platform
