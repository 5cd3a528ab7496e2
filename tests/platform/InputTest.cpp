/*
 * Checks how presses, moves and releases become per-frame edges, and how screen points and world
 * rays convert into each other. The pointer tests queue events and then call sample(), which
 * starts the next frame's view of them. The camera tests share a fixture whose camera stands off
 * the origin and is tilted, so a conversion that ignored its position or rotation would miss.
 * Screen points are in pixels, with y growing downward from the top edge.
 */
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
    // A sample with no new events ends the up edge, so it lasts exactly one frame.
    pointer.sample();
    EXPECT_FALSE(pointer.wentUp());
}

TEST(PointerFrames, APressAndReleaseBetweenTwoFramesAreBothSeen) {
    Pointer pointer;
    pointer.press({1, 1});
    // Both events fall before one sample. Comparing only the held state of two frames would miss
    // the press, since the pointer is up in both.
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
    // Both vectors are unit length, so the dot product is the cosine. The point lies on the
    // vertical centre line, which makes the angle exactly half the vertical field of view.
    const float angle = glm::degrees(std::acos(glm::dot(top.direction, rig.transform().forward())));
    EXPECT_NEAR(angle, camera.fieldOfViewDegrees() * 0.5f, 1e-3f);
    EXPECT_GT(glm::dot(top.direction, rig.transform().up()), 0.0f) << "screen top is up";
    const Ray right = screenPointToRay(camera, {540, 480}, screen);
    EXPECT_GT(glm::dot(right.direction, rig.transform().right()), 0.0f) << "screen right is +X";

    // A zero-sized screen has no aspect ratio to divide by; the ray then has to fall back to the
    // camera's forward direction.
    const Ray minimised = screenPointToRay(camera, {10, 10}, {0, 0});
    EXPECT_NEAR(glm::dot(minimised.direction, rig.transform().forward()), 1.0f, 1e-5f) << "no NaNs";
}

// A camera framed for a 9 : 16 screen, on a 9 : 19.5 phone and on a wide window: the taller screen keeps the
// view's width and sees more above and below; a wider one keeps the vertical angle.
TEST_F(CameraRays, ATallerScreenKeepsTheViewsWidthAndAWiderOneItsHeight) {
    camera.setFullWidthAspect(9.0f / 16.0f);
    const auto edgeAngle = [&](Vec2 edge, Vec2 size) {
        const Ray ray = screenPointToRay(camera, edge, size);
        return glm::degrees(std::acos(glm::dot(ray.direction, rig.transform().forward())));
    };
    // 540 / 1170 is about 0.46, below the framed 0.5625, so the width is kept; 1280 / 720 is about
    // 1.78, above it, so the height is kept.
    const Vec2 tall{540, 1170}, wide{1280, 720};
    EXPECT_NEAR(edgeAngle({540, 585}, tall), edgeAngle({540, 480}, screen), 1e-3f) << "the same width";
    EXPECT_GT(edgeAngle({270, 0}, tall), edgeAngle({270, 0}, screen) + 5.0f) << "more above";
    EXPECT_NEAR(edgeAngle({640, 0}, wide), camera.fieldOfViewDegrees() * 0.5f, 1e-3f) << "the same height";
    EXPECT_NEAR(verticalFieldOfViewDegrees(camera.fieldOfViewDegrees(), 9.0f / 16.0f, tall) * 0.5f,
                edgeAngle({270, 0}, tall), 1e-3f);
    const Vec3 seen = worldToScreenPoint(
        camera, screenPointToRay(camera, {30, 1100}, tall).direction * 9.0f + rig.transform().position(),
        tall);
    EXPECT_NEAR(seen.x, 30.0f, 1e-2f) << "and a point seen on the tall screen lands where its ray left";
    EXPECT_NEAR(seen.y, 1100.0f, 1e-2f);
}

TEST_F(CameraRays, WorldToScreenUndoesTheRay) {
    for (const Vec2 point : {Vec2{100, 200}, Vec2{500, 900}, Vec2{270, 480}}) {
        const Ray ray = screenPointToRay(camera, point, screen);
        const Vec3 onScreen = worldToScreenPoint(camera, ray.origin + ray.direction * 25.0f, screen);
        EXPECT_NEAR(onScreen.x, point.x, 1e-2f);
        EXPECT_NEAR(onScreen.y, point.y, 1e-2f);
        EXPECT_GT(onScreen.z, 0.0f);
    }
    // A point one unit behind the camera gets a negative z, the sign that tells it from a visible
    // one.
    EXPECT_LT(worldToScreenPoint(camera, rig.transform().position() - rig.transform().forward(), screen).z,
              0.0f);
}
