#pragma once
// A small court for physics tests: a floor, balls, upright characters, trigger boxes, and a component
// on each object that records what it heard.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace physics_test {

using namespace platform;

class Recorder : public Component {
  public:
    std::vector<Contact> contacts;
    std::vector<TriggerEntry> entries;
    void onContactBegin(const Contact& contact) override { contacts.push_back(contact); }
    void onTriggerEnter(const TriggerEntry& entry) override { entries.push_back(entry); }
};

// Moves its object by a fixed step in every physics step, as the game moves its characters.
class Walker : public Component, public EachPhysicsStep {
  public:
    Vec3 stepMove{0.0f};
    void onPhysicsStep(float) override { transform().translate(stepMove); }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = world.physics();

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            physics.step();
    }

    static Recorder& recorderOf(GameObject& object) { return *object.getComponent<Recorder>(); }

    GameObject& floor(float top = 0.0f) {
        GameObject& object = world.createObject("Floor");
        world.addComponent<Recorder>(object);
        object.transform().setPosition({0.0f, top - 0.5f, 0.0f});
        world.addComponent<BoxVolume>(object).setSize({200.0f, 1.0f, 200.0f});
        return object;
    }

    // A dynamic ball without gravity unless asked; its main volume is the first sphere.
    GameObject& ball(Vec3 at, float radius = 0.5f, bool gravity = false) {
        GameObject& object = world.createObject("Ball");
        world.addComponent<Recorder>(object);
        object.transform().setPosition(at);
        world.addComponent<Body>(object).setUseGravity(gravity);
        world.addComponent<SphereVolume>(object).setRadius(radius);
        return object;
    }

    // An upright kinematic character standing at `at`, its capsule from the feet up.
    GameObject& character(Vec3 at, float radius = 0.35f, std::string tag = "Enemy") {
        GameObject& object = world.createObject("Character");
        object.setTag(std::move(tag));
        world.addComponent<Recorder>(object);
        object.transform().setPosition(at);
        world.addComponent<Body>(object).setKinematic(true);
        auto& capsule = world.addComponent<CapsuleVolume>(object);
        capsule.setRadius(radius);
        capsule.setHeight(2.0f);
        capsule.setCenter({0.0f, 1.0f, 0.0f});
        return object;
    }

    GameObject& triggerBox(Vec3 at, Vec3 size) {
        GameObject& object = world.createObject("Zone");
        world.addComponent<Recorder>(object);
        object.transform().setPosition(at);
        auto& box = world.addComponent<BoxVolume>(object);
        box.setSize(size);
        box.setTrigger(true);
        return object;
    }

    static Body& bodyOf(GameObject& object) { return *object.getComponent<Body>(); }
    static SphereVolume& sphereOf(GameObject& object) { return *object.getComponent<SphereVolume>(); }
};

} // namespace physics_test
