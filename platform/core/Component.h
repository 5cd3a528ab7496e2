#pragma once
// The base of every component, the engine's own (bodies, texts, animators, ...) and the game's.
// Hooks are optional; only enabled components on shown objects get per-frame and per-physics-step calls.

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
    virtual void onFirstStart() {}  // once, before any second start-up call
    virtual void onSecondStart() {} // once, after every component exists
    // The two stepping hooks do nothing unless overridden. An override must not call these base versions:
    // they tell the world that the component's type has no such step, and it stops calling that type.
    virtual void onFrame(float dt);                     // once per frame, creation order
    virtual void onPhysicsStep(float step);             // before each physics step
    virtual void onContactBegin(const Contact&) {}      // a solid volume of this object began touching
    virtual void onTriggerEnter(const TriggerEntry&) {} // a body's volume entered a trigger of this object

    // Timed routines, registered by name in the constructor; the first step runs inside startRoutine.
    void startRoutine(std::string_view name);
    void stopRoutine(std::string_view name); // ends every running routine of that name
    bool isRoutineRunning(std::string_view name) const;

    // Animation events: the operations an animation clip may call by name on this component.
    bool callEvent(std::string_view name); // false when this component has no such event

    // Copying a template object copies its components; engine kinds that can be copied override this.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

  protected:
    void registerRoutine(std::string name, std::function<Routine()> body);
    void registerEvent(std::string name, std::function<void()> operation);
    // Called once the component belongs to an object in a world (engine kinds register themselves here).
    virtual void onAttached() {}

  private:
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool runsWhilePaused_ = false;
    std::vector<std::pair<std::string, std::function<Routine()>>> routines_;
    std::vector<std::pair<std::string, std::function<void()>>> events_;
};

} // namespace platform
