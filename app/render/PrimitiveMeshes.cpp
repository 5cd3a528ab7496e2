/*
 * Builds the unit shapes as vertex and index lists on the CPU, uploads them to OpenGL and picks
 * the one for a requested shape and size. Round shapes come from a profile of rings turned around
 * the Y axis, boxes and planes from single quads. The fixed shapes are made in the PrimitiveMeshes
 * constructor, so a GL context must be current by then. Capsules are added later, when a
 * proportion is first asked for, and stay cached.
 */
#include "app/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The corners must run counter-clockwise seen from the side `normal` points to; the normal is only
// stored and does not correct the winding.
void addQuad(MeshData& data, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<unsigned>(data.vertices.size());
    for (const Vec3& p : {a, b, c, d})
        data.vertices.push_back({p, normal});
    for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u})
        data.indices.push_back(base + i);
}

// A surface of revolution around +Y from a profile of (radius, height) rings, normals given per ring.
void addLathe(MeshData& data, const std::vector<platform::Vec2>& profile,
              const std::vector<platform::Vec2>& normals, int slices) {
    // Indices start at the current vertex count, so several pieces can share one MeshData, as the
    // cylinder's wall and discs do.
    const auto base = static_cast<unsigned>(data.vertices.size());
    for (size_t ring = 0; ring < profile.size(); ++ring) {
        // The first column is repeated at the end of each ring: 20 slices give 21 vertices, and
        // the last quad needs no wrap-around.
        for (int s = 0; s <= slices; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            const float cx = std::cos(angle), cz = std::sin(angle);
            data.vertices.push_back(
                {{profile[ring].x * cx, profile[ring].y, profile[ring].x * cz},
                 glm::normalize(Vec3{normals[ring].x * cx, normals[ring].y, normals[ring].x * cz})});
        }
    }
    const auto row = static_cast<unsigned>(slices + 1);
    for (unsigned ring = 0; ring + 1 < profile.size(); ++ring) {
        // At a pole the ring is a single point: half of the band's triangles would have no area.
        const bool fromPoint = profile[ring].x <= 0.0f, toPoint = profile[ring + 1].x <= 0.0f;
        for (unsigned s = 0; s < static_cast<unsigned>(slices); ++s) {
            // `a` lies on one ring and `b` above it on the next, so the profile must run from
            // bottom to top; the other way round the faces would turn inward.
            const unsigned a = base + ring * row + s, b = a + row;
            if (!fromPoint)
                for (unsigned i : {a, b, a + 1})
                    data.indices.push_back(i);
            if (!toPoint)
                for (unsigned i : {a + 1, b, b + 1})
                    data.indices.push_back(i);
        }
    }
}

void addDisc(MeshData& data, float y, float normalY, int slices) {
    const auto centre = static_cast<unsigned>(data.vertices.size());
    data.vertices.push_back({{0.0f, y, 0.0f}, {0.0f, normalY, 0.0f}});
    for (int s = 0; s <= slices; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        data.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0.0f, normalY, 0.0f}});
    }
    // Wound about the disc's own normal, like every other face, so that culling keeps its outside.
    const bool up = normalY > 0.0f;
    for (unsigned s = 0; s < static_cast<unsigned>(slices); ++s)
        for (unsigned i :
             {centre, up ? centre + 2 + s : centre + 1 + s, up ? centre + 1 + s : centre + 2 + s})
            data.indices.push_back(i);
}

// Rings of a sphere of radius 0.5 from its south to its north pole, the hemispheres pulled apart by `gap`.
void sphereRings(int stacks, float gap, std::vector<platform::Vec2>& profile,
                 std::vector<platform::Vec2>& normals) {
    for (int k = 0; k <= stacks; ++k) {
        const float phi = -kPi / 2.0f + kPi * static_cast<float>(k) / static_cast<float>(stacks);
        const platform::Vec2 n{std::cos(phi), std::sin(phi)};
        // With 6 stacks and a gap of 1, rings 0 to 2 move down by 0.5 and rings 4 to 6 up by 0.5,
        // which puts the poles at -1 and 1.
        const float shift = (k * 2 < stacks ? -gap : k * 2 > stacks ? gap : 0.0f) * 0.5f;
        // Only an even number of stacks has a ring on the equator to double; without a gap the
        // second ring would add a band of no height.
        if (k * 2 == stacks && gap > 0.0f) {
            // The equator is doubled so that the straight middle of a capsule keeps sideways normals.
            profile.push_back({0.5f * n.x, -gap * 0.5f});
            normals.push_back(n);
            profile.push_back({0.5f * n.x, gap * 0.5f});
            normals.push_back(n);
            continue;
        }
        // The cosine at a pole can come out a hair below zero; clamped, the radius is 0 and
        // addLathe takes the ring for a point.
        profile.push_back({std::max(0.5f * n.x, 0.0f), 0.5f * n.y + shift});
        normals.push_back(n);
    }
}

} // namespace

// Each face has four vertices of its own, 24 in all, because a shared corner could not hold three
// different normals.
MeshData boxData() {
    MeshData data;
    const float h = 0.5f;
    addQuad(data, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    addQuad(data, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    addQuad(data, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    addQuad(data, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    addQuad(data, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addQuad(data, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return data;
}

MeshData sphereData(int slices, int stacks) {
    MeshData data;
    std::vector<platform::Vec2> profile, normals;
    sphereRings(stacks, 0.0f, profile, normals);
    addLathe(data, profile, normals, slices);
    return data;
}

MeshData capsuleData(float height, int slices, int stacks) {
    MeshData data;
    std::vector<platform::Vec2> profile, normals;
    // The two hemispheres already make up a height of 1, so only the rest becomes the gap; a
    // smaller height gives a plain sphere.
    sphereRings(stacks, std::max(height - 1.0f, 0.0f), profile, normals);
    addLathe(data, profile, normals, slices);
    return data;
}

MeshData cylinderData(int slices) {
    MeshData data;
    addLathe(data, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, slices);
    // The discs bring their own rim vertices, facing up and down, which keeps a hard edge against
    // the wall's sideways normals.
    addDisc(data, 0.5f, 1.0f, slices);
    addDisc(data, -0.5f, -1.0f, slices);
    return data;
}

MeshData planeData() {
    MeshData data;
    addQuad(data, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return data;
}

GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    // Without vertices there is no first position to start from, and the extent stays zero.
    if (!data.vertices.empty()) {
        Vec3 low = data.vertices.front().position, high = low;
        for (const MeshVertex& vertex : data.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        extent_ = high - low;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The bound vertex array records this binding, which is why draw() only has to bind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Unbound again, so that a later element buffer binding does not end up in this mesh's vertex
    // array.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

namespace {

// A capsule keeps round ends whatever its length: its mesh is made for its proportion and scaled evenly.
const GlMesh& capsuleFor(std::map<int, GlMesh>& made, Vec3 size, int slices, int stacks) {
    const float width = std::max(size.x, 1e-4f);
    // The proportion is rounded to twentieths and held between 1 and 20: a size 0.5 wide and 1.02
    // high gives 40.8, so key 41 and a mesh 2.05 high.
    const int key = std::clamp(static_cast<int>(std::lround(size.y / width * 20.0f)), 20, 400);
    // A GlMesh can be neither copied nor moved, so it is built inside the map. Map entries keep
    // their address when others are added, so callers may hold on to the returned mesh.
    auto found = made.find(key);
    if (found == made.end())
        found = made.try_emplace(key, capsuleData(static_cast<float>(key) / 20.0f, slices, stacks)).first;
    return found->second;
}

} // namespace

PrimitiveMeshes::PrimitiveMeshes()
    : box_(boxData()), sphere_(sphereData(20, 12)), mediumSphere_(sphereData(16, 10)),
      coarseSphere_(sphereData(10, 6)), tinySphere_(sphereData(8, 4)), cylinder_(cylinderData(24)),
      plane_(planeData()) {}

const GlMesh& PrimitiveMeshes::sphere(SphereDetail detail) const {
    switch (detail) {
    case SphereDetail::Fine:
        break;
    case SphereDetail::Medium:
        return mediumSphere_;
    case SphereDetail::Coarse:
        return coarseSphere_;
    case SphereDetail::Tiny:
        return tinySphere_;
    }
    return sphere_;
}

const GlMesh& PrimitiveMeshes::meshFor(platform::MeshShape shape, Vec3 size, Vec3& scale) {
    using platform::MeshShape;
    scale = size;
    switch (shape) {
    case MeshShape::Box:
        return box_;
    case MeshShape::Sphere:
        return sphere_;
    case MeshShape::Cylinder:
        return cylinder_;
    case MeshShape::Plane:
        return plane_;
    case MeshShape::Capsule:
        break;
    }
    // The mesh already carries the proportion, so its height is scaled by the width too: for {0.5,
    // 1.5, 0.5} the mesh is 3 high and 3 x 0.5 gives 1.5.
    scale = {size.x, size.x, std::max(size.z, 1e-4f)};
    return capsuleFor(capsules_, size, 10, 6);
}

// The coarse capsules need a map of their own: the key holds only the proportion, so in a shared
// map whichever cut came first would serve both.
const GlMesh& PrimitiveMeshes::coarseCapsule(Vec3 size) { return capsuleFor(coarseCapsules_, size, 6, 4); }

} // namespace render
