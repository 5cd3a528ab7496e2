#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"

using namespace platform;

TEST(PointerFrames, EdgesBelongToTheFrameThatSampledThem) {
    Pointer pointer;
    pointer.press({10, 20});
    EXPECT_FALSE(pointer.wentDown()) << "nothing is seen before the next sample";
    pointer.sample();
    EXPECT_TRUE(pointer.wentDown());
    EXPECT_TRUE(pointer.isHeld());
    EXPECT_EQ(pointer.pressPosition(), Vec2(10, 20));

    pointer.moveTo({30, 40});
    pointer.sample();
    EXPECT_FALSE(pointer.wentDown());
    EXPECT_TRUE(pointer.isHeld());
    EXPECT_EQ(pointer.position(), Vec2(30, 40));
    EXPECT_EQ(pointer.pressPosition(), Vec2(10, 20));

    pointer.release({50, 60});
    pointer.sample();
    EXPECT_TRUE(pointer.wentUp());
    EXPECT_FALSE(pointer.isHeld());
    pointer.sample();
    EXPECT_FALSE(pointer.wentUp());
}

TEST(PointerFrames, APressAndReleaseBetweenTwoFramesAreBothSeen) {
    Pointer pointer;
    pointer.press({1, 1});
    pointer.release({2, 2});
    pointer.sample();
    EXPECT_TRUE(pointer.wentDown());
    EXPECT_TRUE(pointer.wentUp());
    EXPECT_FALSE(pointer.isHeld());
    EXPECT_EQ(pointer.pressPosition(), Vec2(1, 1));
    EXPECT_EQ(pointer.position(), Vec2(2, 2));
}

struct CameraRays : ::testing::Test {
    World world;
    GameObject& rig = world.createObject("Camera");
    Camera& camera = world.addComponent<Camera>(rig);
    const Vec2 screen{540, 960};
    CameraRays() {
        rig.transform().setPosition({1, 8, -12});
        rig.transform().lookAt(Vec3{0, 0, 4});
    }
};

TEST_F(CameraRays, TheScreenCentreLooksAlongTheCameraAndTheEdgesSpanTheFieldOfView) {
    const Ray centre = screenPointToRay(camera, screen * 0.5f, screen);
    EXPECT_NEAR(glm::dot(centre.direction, rig.transform().forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(centre.origin - rig.transform().position()), 0.0f, 1e-5f);

    const Ray top = screenPointToRay(camera, {270, 0}, screen);
    const float angle = glm::degrees(std::acos(glm::dot(top.direction, rig.transform().forward())));
    EXPECT_NEAR(angle, camera.fieldOfViewDegrees() * 0.5f, 1e-3f);
    EXPECT_GT(glm::dot(top.direction, rig.transform().up()), 0.0f) << "screen top is up";
    const Ray right = screenPointToRay(camera, {540, 480}, screen);
    EXPECT_GT(glm::dot(right.direction, rig.transform().right()), 0.0f) << "screen right is +X";

    const Ray minimised = screenPointToRay(camera, {10, 10}, {0, 0});
    EXPECT_NEAR(glm::dot(minimised.direction, rig.transform().forward()), 1.0f, 1e-5f) << "no NaNs";
}

TEST_F(CameraRays, WorldToScreenUndoesTheRay) {
    for (const Vec2 point : {Vec2{100, 200}, Vec2{500, 900}, Vec2{270, 480}}) {
        const Ray ray = screenPointToRay(camera, point, screen);
        const Vec3 onScreen = worldToScreenPoint(camera, ray.origin + ray.direction * 25.0f, screen);
        EXPECT_NEAR(onScreen.x, point.x, 1e-2f);
        EXPECT_NEAR(onScreen.y, point.y, 1e-2f);
        EXPECT_GT(onScreen.z, 0.0f);
    }
    EXPECT_LT(worldToScreenPoint(camera, rig.transform().position() - rig.transform().forward(), screen).z,
              0.0f);
}
