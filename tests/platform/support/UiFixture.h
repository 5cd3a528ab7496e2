#pragma once
// A world with a bare canvas and helpers to place widgets and to press the pointer as a player would.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

struct UiFixture : ::testing::Test {
    platform::World world;
    platform::GameObject& root = world.createObject("Canvas");
    platform::Canvas& canvas = world.addComponent<platform::Canvas>(root);

    UiFixture() { world.pointer().setScreenSize(platform::Canvas::kReferenceSize); }

    platform::GameObject& widget(std::string name, platform::GameObject& parent, platform::Vec2 center,
                                 platform::Vec2 size) {
        platform::GameObject& object = world.createObject(std::move(name), &parent);
        world.addComponent<platform::Widget>(object, center, size);
        return object;
    }
    // A pressable button that counts its clicks in `clicks`.
    platform::Button& button(std::string name, platform::GameObject& parent, platform::Vec2 center,
                             platform::Vec2 size, int& clicks) {
        platform::Button& added =
            world.addComponent<platform::Button>(widget(std::move(name), parent, center, size));
        added.addListener([&clicks] { ++clicks; });
        return added;
    }

    void frame() { world.frame(1.0f / 60.0f); }
    // Screen points; the screen is the reference canvas unless a test resizes it.
    void tap(platform::Vec2 at) {
        world.pointer().press(at);
        world.pointer().release(at);
        frame();
    }
    void press(platform::Vec2 at) {
        world.pointer().press(at);
        frame();
    }
    void drag(platform::Vec2 to) {
        world.pointer().moveTo(to);
        frame();
    }
    void release(platform::Vec2 at) {
        world.pointer().release(at);
        frame();
    }
};
