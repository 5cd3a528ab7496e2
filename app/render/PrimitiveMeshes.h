#pragma once
// The primitive shapes everything on the court is built from, uploaded once and drawn by model matrix.
// Every shape is unit sized around its centre (box and plane 1 x 1 x 1, sphere and cylinder 1 across);
// capsules depend on their proportions and are built once per proportion seen. Without a GPU every vertex
// is shaded on the game's thread, so the tessellation is only as fine as the shapes' size on screen needs.

#include <map>
#include <vector>

#include "app/render/Gl.h"

#include "platform/core/Math.h"
#include "platform/render/Render.h"

namespace render {

struct MeshVertex {
    platform::Vec3 position;
    platform::Vec3 normal;
};

// Triangle lists on the CPU side: also what the tests check for outward-facing shapes. Every face is wound
// counter-clockwise about its outward normal (right-handed), which is what back-face culling relies on.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;
};
MeshData boxData();
MeshData sphereData(int slices, int stacks);
MeshData cylinderData(int slices);
MeshData planeData();
// A capsule 1 across whose total height is `height` (at least 1).
MeshData capsuleData(float height, int slices, int stacks);

class GlMesh {
  public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    void draw() const;                          // binds and draws its triangles
    GLuint vertexArray() const { return vao_; } // for attaching per-instance data to it
    GLsizei indexCount() const { return indexCount_; }
    platform::Vec3 extent() const { return extent_; } // the size of its bounding box, in its own frame

  private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei indexCount_ = 0;
    platform::Vec3 extent_{0.0f};
};

// How finely a sphere is cut: the balls and the scene's spheres, a figure's head, its hands, its eyes.
enum class SphereDetail { Fine, Medium, Coarse, Tiny };

class PrimitiveMeshes {
  public:
    PrimitiveMeshes();
    // The mesh for a shape and the scale that makes it `size`; capsules are chosen by proportion.
    const GlMesh& meshFor(platform::MeshShape shape, platform::Vec3 size, platform::Vec3& scale);
    // The capsule meshFor gives for `size`, cut coarsely: for outlines, too thin to show its facets.
    const GlMesh& coarseCapsule(platform::Vec3 size);
    const GlMesh& box() const { return box_; }
    const GlMesh& sphere(SphereDetail detail = SphereDetail::Fine) const;
    const GlMesh& cylinder() const { return cylinder_; }

  private:
    GlMesh box_, sphere_, mediumSphere_, coarseSphere_, tinySphere_, cylinder_, plane_;
    std::map<int, GlMesh> capsules_, coarseCapsules_; // by height over width in twentieths
};

} // namespace render
