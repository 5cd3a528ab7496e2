#pragma once
// Draws the 3D world from the render state: every shown mesh display in its material's colour, the
// characters as posed figures with an outline, trails, particles, soft shadows and the sky, through the
// scene's camera.

#include <memory>
#include <vector>

#include "app/render/CharacterPose.h"
#include "app/render/ColorBatch.h"
#include "app/render/GlProgram.h"
#include "app/render/ParticleSystem.h"
#include "app/render/PrimitiveMeshes.h"
#include "platform/core/World.h"

namespace platform {
class Animator;
}

namespace render {

// The camera's matrices for a screen (left-handed: the view looks along the camera's +Z).
platform::Mat4 viewMatrixOf(const platform::Camera& camera);
platform::Mat4 projectionMatrixOf(const platform::Camera& camera, platform::Vec2 pixels);

class SceneRenderer {
  public:
    SceneRenderer(); // needs a current OpenGL 3.3 context
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    void draw(platform::World& world, const platform::Camera* camera, platform::Vec2 pixels, float dt);

  private:
    struct FigurePart {
        platform::MeshDisplay* mesh;
        Bone bone;
    };
    struct FigureShape {
        Bone bone;
        const GlMesh* mesh;
        const GlMesh* outline; // none for a part inside another's outline
        platform::Mat4 rest;
        int tone; // 0 team colour, 1 darker team colour, 2 skin, 3 eyes
    };
    struct Figure {
        platform::GameObject* character = nullptr;
        platform::GameObject* body = nullptr;
        platform::Transform* hand = nullptr;
        const platform::Animator* animator = nullptr;
        platform::MeshDisplay* bodyMesh = nullptr;
        std::vector<FigurePart> parts;
        std::vector<FigureShape> shapes;
        PoseInput input;
        platform::Vec3 lastPosition{0.0f};
        bool seen = false;
        Pose pose;
        platform::Mat4 bodyWorld{1.0f};
        platform::Mat4 handDelta{1.0f}; // carries what the hand holds along with the posed arm
    };

    // One posed shape of a figure as the instance buffer holds it (the layout InstancedLitProgram reads).
    struct ShapeInstance {
        platform::Mat4 model;
        glm::mat3 normalMatrix;
        platform::Color color;
    };
    struct PendingShape {
        const GlMesh* mesh;
        GLenum front;
        bool outline; // drawn flat, showing its far side only
        ShapeInstance instance;
    };
    // What the figures' outlines take from this frame: the eye, their width one metre from it, and the
    // colour that stands out from the court.
    struct OutlineView {
        platform::Vec3 eye{0.0f};
        float widthAtOneMetre = 0.0f;
        platform::Color color;
    };

    void refresh(platform::World& world);
    void addFigure(const platform::CharacterFigure& drawn);
    void poseFigures(float dt);
    platform::Mat4 drawnMatrix(const platform::Transform& node) const;
    void drawSky();
    void drawArenaFloor();
    bool hiddenBelowFloor(platform::Vec3 worldPosition) const;
    void drawMeshes(bool transparent);
    void drawFigures(const platform::Mat4& viewProjection, const OutlineView& outline);
    void addOutline(const GlMesh& mesh, const platform::Mat4& model, const glm::mat3& normalMatrix,
                    float width, platform::Color color);
    platform::Color outlineColor() const;
    void drawShapeInstances(const platform::Mat4& viewProjection, platform::Vec3 eye);
    void useFaces(bool closed, GLenum front);
    void drawMesh(const platform::MeshDisplay& mesh, const platform::Mat4& placement, bool opaque);
    void drawShape(const GlMesh& shape, const platform::Mat4& model, platform::Color color, bool closed);
    void gatherGround(platform::Vec3 eye);
    void gatherEffects(float dt, platform::Vec3 eye, const platform::Mat4& view);

    LitProgram lit_;
    InstancedProgram instancedLit_{InstancedProgram::Shading::Lit};
    InstancedProgram instancedFlat_{InstancedProgram::Shading::Flat};
    ColorProgram flat_;
    PrimitiveMeshes meshes_;
    ColorBatch sky_{6}, ground_{24000}, effects_{60000};
    ParticleSystem particles_;

    size_t objectsSeen_ = 0;
    std::vector<platform::MeshDisplay*> meshDisplays_; // not part of a figure
    std::vector<Figure> figures_;
    std::vector<platform::Trail*> trails_;
    std::vector<platform::ParticleEffect*> effectList_;
    std::vector<platform::GameObject*> shadowCasters_; // the balls: shown objects with a sphere and a body
    const platform::MeshDisplay* floor_ = nullptr;     // the largest floor plane: the court
    float floorHeight_ = 0.0f;
    bool eyeBelowFloor_ = false;
    bool culling_ = false;
    GLenum frontFace_ = GL_CCW;

    // The figures' shapes are drawn one instanced draw per mesh and facing: gathered, sorted, uploaded once.
    std::vector<PendingShape> pendingShapes_;
    std::vector<ShapeInstance> instances_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;         // in instances; the buffer only grows
    std::vector<GLuint> instancedArrays_; // mesh vertex arrays whose per-instance inputs are switched on
};

} // namespace render
