// The court's primitive shapes: the renderer culls the faces turned away from the eye, so every face must be
// wound about its outward normal and every closed shape must really be closed.

#if defined(DODGEBALL_WITH_DESKTOP)

#include <gtest/gtest.h>

#include <cmath>

#include "app/render/PrimitiveMeshes.h"

namespace {

using platform::Vec3;
using render::MeshData;

constexpr float kPi = 3.14159265f;

// The volume a triangle list encloses, positive when its faces are wound outward (counter-clockwise about
// the outward normal): only a closed shape wound that way gives its true volume.
float enclosedVolume(const MeshData& data) {
    float volume = 0.0f;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const Vec3 a = data.vertices[data.indices[i]].position,
                   b = data.vertices[data.indices[i + 1]].position,
                   c = data.vertices[data.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Faces whose winding disagrees with the normals of their own corners (or points inward, for these shapes
// that are all convex around their centre).
int facesWoundInward(const MeshData& data) {
    int wrong = 0;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const render::MeshVertex &a = data.vertices[data.indices[i]], &b = data.vertices[data.indices[i + 1]],
                                 &c = data.vertices[data.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue; // the poles' collapsed triangles show nothing
        const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f || glm::dot(face, centre) <= 0.0f) ++wrong;
    }
    return wrong;
}

TEST(PrimitiveMeshes, ClosedShapesAreWoundOutwardAndEncloseTheirVolume) {
    struct Case {
        const char* name;
        MeshData data;
        float volume;
        float tolerance; // the tessellation cuts a little off a round shape
    } const cases[] = {
        {"box", render::boxData(), 1.0f, 1e-5f},
        {"tiny sphere", render::sphereData(8, 4), kPi / 6.0f, 0.3f},
        {"coarse sphere", render::sphereData(10, 6), kPi / 6.0f, 0.15f},
        {"medium sphere", render::sphereData(16, 10), kPi / 6.0f, 0.05f},
        {"fine sphere", render::sphereData(20, 12), kPi / 6.0f, 0.04f},
        {"cylinder", render::cylinderData(24), kPi / 4.0f, 0.02f},
        {"round capsule", render::capsuleData(1.0f, 10, 6), kPi / 6.0f, 0.15f},
        {"long capsule", render::capsuleData(3.5f, 10, 6), kPi / 6.0f + kPi / 4.0f * 2.5f, 0.08f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(facesWoundInward(c.data), 0) << c.name;
        const float volume = enclosedVolume(c.data);
        EXPECT_GT(volume, c.volume * (1.0f - c.tolerance)) << c.name;
        EXPECT_LE(volume, c.volume * (1.0f + 1e-4f)) << c.name;
    }
}

TEST(PrimitiveMeshes, PlaneFacesUp) {
    const MeshData plane = render::planeData();
    ASSERT_EQ(plane.indices.size(), 6u);
    for (size_t i = 0; i < plane.indices.size(); i += 3) {
        const Vec3 a = plane.vertices[plane.indices[i]].position,
                   b = plane.vertices[plane.indices[i + 1]].position,
                   c = plane.vertices[plane.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

} // namespace

#endif
