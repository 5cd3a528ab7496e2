#pragma once
// The world: owns every object and the engine's systems, and runs frames in a fixed order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class PhysicsWorld;
class Scheduler;
class Animator;
class Pointer;
class Canvas;
class Random;
class KeyValueStore;
struct Services;

struct WorldSettings {
    float physicsStep = 0.02f; // fixed length of one physics step, seconds
    uint64_t seed = 1;         // seed of the run's random generator
};

class World {
  public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. Created shown, at the origin, under `parent` (null: the scene root).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    template <class T, class... Args> T& addComponent(GameObject& object, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(object, std::move(owned));
        return component;
    }
    // Copies a template object and its children under `parent`, with copies of their copyable components.
    GameObject& instantiate(const GameObject& original, GameObject* parent);
    GameObject* find(std::string_view name) const; // first object of that name, or null
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Runs both start-up calls of every component: all first calls, then all second calls.
    void startUp();
    // One frame: input, physics steps, per-frame steps, routines, animation (see World.cpp).
    void frame(float dt);
    // Paused, a frame keeps only the interface alive: the pointer is sampled and given to the canvas, then
    // the components that run while paused take their per-frame step and, if animators, advance. No other
    // per-frame step, no physics step, routine or other animator runs; game time and the frame count
    // stand still. Takes effect from the next frame.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    double time() const { return time_; }          // game seconds since start-up
    float deltaTime() const { return deltaTime_; } // length of the current frame
    uint64_t frameCount() const { return frameCount_; }
    float physicsStep() const { return settings_.physicsStep; }

    PhysicsWorld& physics() { return *physics_; }
    Scheduler& scheduler() { return *scheduler_; }
    Pointer& pointer() { return *pointer_; }
    Random& random() { return *random_; }
    Services& services() { return *services_; }
    KeyValueStore& store() { return *store_; }
    void setStore(std::unique_ptr<KeyValueStore> store); // replaces the in-memory default
    Canvas* canvas() const { return canvas_; }           // the first canvas created, if any
    // Writes a line to the log unless the very same line was written before (faults worth one mention).
    void logOnce(const std::string& message);

    // Engine kinds register themselves when attached.
    void registerAnimator(Animator& animator) { animators_.push_back(&animator); }
    void registerCanvas(Canvas& canvas);

  private:
    void attach(GameObject& object, std::unique_ptr<Component> component);
    void runPhysicsSteps(float dt);
    void pausedFrame(float dt);

    WorldSettings settings_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order
    // The components with a per-frame or a per-physics-step step, in creation order.
    template <class Step> struct Stepper {
        Component* component;
        Step* step;
    };
    std::vector<Stepper<EachFrame>> frameSteppers_;
    std::vector<Stepper<EachPhysicsStep>> physicsSteppers_;
    std::vector<Animator*> animators_;
    std::unordered_set<std::string> loggedOnce_;
    Canvas* canvas_ = nullptr;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<KeyValueStore> store_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    double physicsAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    bool started_ = false;
    bool paused_ = false;
};

} // namespace platform
