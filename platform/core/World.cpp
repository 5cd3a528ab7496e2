/*
 * Owns the objects and engine systems and drives them through start-up and frames. Each object
 * owns its components, while attach also files raw pointers to them in flat lists by the steps
 * they implement, so a frame walks those lists instead of the object tree. Physics runs in fixed
 * steps fed by an accumulator, whatever the length of the frame. Once startUp has finished,
 * instantiate makes the start-up calls for its copies itself. The loops over these lists go by
 * index because the calls they make may add components.
 */
#include "platform/core/World.h"

#include "platform/animation/Animator.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/schedule/Scheduler.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Ui.h"

namespace platform {

World::World(WorldSettings settings)
    : settings_(settings), physics_(std::make_unique<PhysicsWorld>(settings.physicsStep)),
      scheduler_(std::make_unique<Scheduler>()), pointer_(std::make_unique<Pointer>()),
      random_(std::make_unique<Random>(settings.seed)), services_(std::make_unique<Services>()),
      store_(std::make_unique<MemoryStore>()) {}

// Components go first: their destructors may still reach bodies in the physics world.
World::~World() {
    // From here on scheduler() has nothing to return, so the destructor of a component must not
    // call it.
    scheduler_.reset();
    // Members are destroyed in reverse order of declaration, which would take physics_ away before
    // objects_; clearing here lets Body and Volume still unregister themselves.
    objects_.clear();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // Passing false keeps the default local placement, so the new object sits at its parent's
    // origin rather than at the world's.
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

void World::attach(GameObject& object, std::unique_ptr<Component> component) {
    // The owner is set and the lists are filled before onAttached, since that call may already
    // reach the world through the owner, as Body does to register itself.
    component->owner_ = &object;
    Component* raw = component.get();
    object.components_.push_back(std::move(component));
    components_.push_back(raw);
    if (auto* step = dynamic_cast<EachFrame*>(raw)) frameSteppers_.push_back({raw, step});
    if (auto* step = dynamic_cast<EachPhysicsStep*>(raw)) physicsSteppers_.push_back({raw, step});
    raw->onAttached();
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = createObject(original.name(), parent);
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        std::unique_ptr<Component> cloned = component->clone();
        // A component whose clone gives null is left out of the copy.
        if (!cloned) continue;
        // Set before attach, so that onAttached already sees the copied state.
        cloned->enabled_ = component->enabled_;
        attach(copy, std::move(cloned));
    }
    for (const Transform* child : original.transform().children())
        instantiate(child->gameObject(), &copy);
    // The children were instantiated above, so their two start-up calls have both run before the
    // first one here. Before start-up has finished, the calls are left to startUp.
    if (started_) {
        for (const auto& component : copy.components())
            component->onFirstStart();
        for (const auto& component : copy.components())
            component->onSecondStart();
    }
    return copy;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name() == name) return object.get();
    return nullptr;
}

// The store must not be null, because store() dereferences it. The previous store is destroyed
// here, which ends any reference taken from store().
void World::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

void World::registerCanvas(Canvas& canvas) {
    if (!canvas_) canvas_ = &canvas;
}

void World::logOnce(const std::string& message) {
    if (loggedOnce_.insert(message).second) services_->log->line(message);
}

void World::startUp() {
    // Indexes, not iterators: a start-up call may copy a template and so add components.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->onFirstStart();
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->onSecondStart();
    // Set only after both loops: a component copied in during the first loop is reached by the
    // loops themselves, and an earlier flag would start it twice.
    started_ = true;
}

void World::runPhysicsSteps(float dt) {
    const double step = settings_.physicsStep;
    // Time that does not fill a step is carried over: with a step of 0.02, a frame of 0.05 runs
    // two steps and leaves about 0.01 for the next frame.
    physicsAccumulator_ += dt;
    // The tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        // Indexes, not iterators: a step may copy a template and so add components.
        for (size_t i = 0; i < physicsSteppers_.size(); ++i)
            if (physicsSteppers_[i].component->isActiveAndEnabled())
                physicsSteppers_[i].step->onPhysicsStep(settings_.physicsStep);
        // Runs after the callbacks, so forces and velocities they set are in place when the step
        // begins.
        physics_->step();
    }
}

void World::frame(float dt) {
    if (paused_) {
        pausedFrame(dt);
        return;
    }
    ++frameCount_;
    // The clock moves before any system runs, so everything called in this frame reads the same
    // new time.
    deltaTime_ = dt;
    time_ += dt;

    // 1. Input: this frame's pointer events, then presses on the interface.
    pointer_->sample();
    if (canvas_) canvas_->dispatchPointer(*pointer_);

    // 2. Physics steps, each followed by the contacts and trigger entries it produced.
    runPhysicsSteps(dt);

    // 3. Per-frame steps, in creation order.
    for (size_t i = 0; i < frameSteppers_.size(); ++i)
        if (frameSteppers_[i].component->isActiveAndEnabled()) frameSteppers_[i].step->onFrame(dt);

    // 4. Timed routines whose waits have ended.
    scheduler_->resumeDue(time_, frameCount_);

    // 5. Animation, with the events whose marked times were passed.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]->isActiveAndEnabled()) animators_[i]->advance(dt);
}

void World::pausedFrame(float dt) {
    // Components that run while paused get the real dt as an argument, while deltaTime() reads
    // zero for everyone.
    deltaTime_ = 0.0f;
    // Sampling goes on during a pause; otherwise a press made meanwhile would show up as new in
    // the first frame after it.
    pointer_->sample();
    if (canvas_) canvas_->dispatchPointer(*pointer_);
    for (size_t i = 0; i < frameSteppers_.size(); ++i) {
        const Stepper<EachFrame>& stepper = frameSteppers_[i];
        if (stepper.component->runsWhilePaused() && stepper.component->isActiveAndEnabled())
            stepper.step->onFrame(dt);
    }
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]->runsWhilePaused() && animators_[i]->isActiveAndEnabled())
            animators_[i]->advance(dt);
}

} // namespace platform
