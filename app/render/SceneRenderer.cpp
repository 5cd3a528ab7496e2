/*
 * Draws one frame of the world: sky, ground, meshes, posed figures with their outlines, then court
 * markings, shadows, particles and trails. The scene's components are gathered into lists of raw
 * pointers, rebuilt when the number of objects changes. In each frame the figures are posed before
 * anything is placed, because held objects, garments and shadows all read the poses. Opaque shapes
 * write depth first; the blended layers follow with depth writes off. Face culling is tracked in
 * members that must agree with the GL state, so changes made past useFaces have to update them as
 * well.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

namespace render {

using platform::Color;
using platform::Mat4;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr Vec3 kSkyTop{0.36f, 0.62f, 0.93f};
constexpr Vec3 kSkyHorizon{0.82f, 0.9f, 0.98f};
constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1.0f};
constexpr Color kEyes{0.12f, 0.1f, 0.12f, 1.0f};
constexpr Color kMissingMaterial{0.7f, 0.7f, 0.72f, 1.0f};
constexpr Color kArenaFloor{0.3f, 0.34f, 0.42f, 1.0f};
constexpr Color kOutlineDark{0.03f, 0.03f, 0.07f, 1.0f};
constexpr Color kOutlineLight{0.93f, 0.95f, 1.0f, 1.0f};
// The figures' outline is as wide near and far, a share of the picture's height: 1.5 pixels in the
// 540 x 960 window, 3 on a phone's 1080 x 1920 screen; never under a pixel.
constexpr float kOutlineShare = 1.5f / 960.0f;

// Alpha is left alone, so a darker tone of a colour stays as opaque as the colour itself.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Mat4 placed(Vec3 centre, Vec3 scale) { return glm::scale(glm::translate(Mat4(1.0f), centre), scale); }

// A limb's capsule from its joint along `direction`, `length` long and `width` across (its mesh is made for
// that proportion, so the placement scales evenly).
Mat4 limb(Vec3 joint, Vec3 direction, float length, float width) {
    // `direction` must have length 1, both for this rotation and for the half-length step to the
    // capsule's middle below. The capsule is `length + width` long, so the centres of its round
    // ends fall on the joint and on the limb's far end.
    const Mat4 turn = glm::mat4_cast(glm::rotation(Vec3{0, 1, 0}, direction));
    return glm::translate(Mat4(1.0f), joint + direction * (length * 0.5f)) * turn *
           glm::scale(Mat4(1.0f), Vec3{width});
}

} // namespace

// The inverse of the camera's placement. The node's scale is left out on purpose of this product:
// only position and rotation take part, so a scaled camera object does not stretch the picture.
Mat4 viewMatrixOf(const platform::Camera& camera) {
    const platform::Transform& node = camera.gameObject().transform();
    return glm::inverse(glm::translate(Mat4(1.0f), node.position()) * glm::mat4_cast(node.rotation()));
}

Mat4 projectionMatrixOf(const platform::Camera& camera, Vec2 pixels) {
    // A picture without height, as a minimised window can have, would divide by zero; it gets a
    // square aspect instead.
    const float aspect = pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
    const float fov =
        platform::verticalFieldOfViewDegrees(camera.fieldOfViewDegrees(), camera.fullWidthAspect(), pixels);
    // Left-handed with depth from -1 to 1, OpenGL's clip range. The left-handed view is also what
    // reverses the winding seen on screen, which drawShape and drawFigures take into account.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, camera.nearPlane(), camera.farPlane());
}

SceneRenderer::SceneRenderer() { glGenBuffers(1, &instanceBuffer_); }

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

// Gathers in two passes: the figures must be complete before the second pass can tell which meshes
// belong to one. Rebuilding starts the figures afresh, so their smoothed ground speed begins at
// zero again.
void SceneRenderer::refresh(platform::World& world) {
    // Objects are only ever added (copies of a template), so a change in their number is all there is to see.
    if (world.objects().size() == objectsSeen_) return;
    objectsSeen_ = world.objects().size();
    meshDisplays_.clear();
    floor_ = nullptr;
    figures_.clear();
    trails_.clear();
    effectList_.clear();
    shadowCasters_.clear();
    for (const auto& object : world.objects()) {
        if (object->layer() == platform::kUiLayer) continue;
        auto* mesh = object->getComponent<platform::MeshDisplay>();
        if (const auto* figure = object->getComponent<platform::CharacterFigure>()) addFigure(*figure);
        if (auto* trail = object->getComponent<platform::Trail>()) trails_.push_back(trail);
        if (auto* effect = object->getComponent<platform::ParticleEffect>()) effectList_.push_back(effect);
        // Only spheres moved by physics count as balls here; this is asked when gathering, not in
        // each frame.
        if (mesh && mesh->shape() == platform::MeshShape::Sphere && object->getComponent<platform::Body>() &&
            !object->getComponent<platform::Body>()->isKinematic())
            shadowCasters_.push_back(object.get());
    }
    for (const auto& object : world.objects()) {
        if (object->layer() == platform::kUiLayer) continue;
        auto* mesh = object->getComponent<platform::MeshDisplay>();
        if (!mesh) continue;
        const bool inFigure = std::any_of(figures_.begin(), figures_.end(), [&](const Figure& f) {
            return f.bodyMesh == mesh || std::any_of(f.parts.begin(), f.parts.end(),
                                                     [&](const FigurePart& p) { return p.mesh == mesh; });
        });
        // A figure's own meshes are left to drawFigures, which moves them with their bones; in
        // this list they would be drawn a second time, unposed.
        if (!inFigure) meshDisplays_.push_back(mesh);
        const auto area = [](const platform::MeshDisplay* m) { return m->size().x * m->size().z; };
        // The largest plane by width times depth is taken for the floor; among equal ones the
        // first stays.
        if (mesh->shape() == platform::MeshShape::Plane && (!floor_ || area(mesh) > area(floor_)))
            floor_ = mesh;
    }
}

// Sets up a figure once: where its hand rests, which bone each garment follows, and the list of
// shapes its body is made of. poseFigures and drawFigures then only combine these with the current
// pose.
void SceneRenderer::addFigure(const platform::CharacterFigure& drawn) {
    Figure figure;
    figure.bodyMesh = &drawn.bodyMesh();
    figure.body = &figure.bodyMesh->gameObject();
    figure.character = &drawn.gameObject();
    figure.animator = figure.character->getComponent<platform::Animator>();
    figure.hand = &drawn.hand();
    figure.input.handRest = figure.hand->localPosition();
    figure.input.windUpTime = drawn.throwTimings().windUp;
    figure.input.releaseTime = drawn.throwTimings().release;
    // The garments: every mesh below the body that is not something merely held (a ball has a body of its
    // own).
    std::vector<platform::Transform*> open(figure.body->transform().children());
    // Walks the tree with a stack instead of recursion. A node with a Body is skipped together
    // with its children, since they are not pushed, so a held ball stays in the ordinary mesh
    // list.
    while (!open.empty()) {
        platform::Transform* node = open.back();
        open.pop_back();
        platform::GameObject& object = node->gameObject();
        if (object.getComponent<platform::Body>()) continue;
        if (auto* mesh = object.getComponent<platform::MeshDisplay>()) {
            const bool held = node->isChildOf(*figure.hand);
            // The bone is chosen by where the garment sits in the body's own space, so the
            // figure's place and heading in the world do not matter; what hangs on the hand goes
            // with the right arm.
            const Vec3 rest = figure.body->transform().inverseTransformPoint(node->position());
            figure.parts.push_back({mesh, held ? Bone::ArmRight : boneForPart(rest)});
        }
        for (platform::Transform* child : node->children())
            open.push_back(child);
    }
    using namespace figure;
    const Vec3 handRest = figure.input.handRest;
    // The capsule is asked for with `length + width` as its height, the same size limb() places.
    // Its scale is dropped because limb() applies the width itself. The pointers may be kept, as
    // the mesh cache never removes an entry.
    auto limbMesh = [this](float length, float width) {
        Vec3 unused;
        return &meshes_.meshFor(platform::MeshShape::Capsule, {width, length + width, width}, unused);
    };
    auto limbOutline = [this](float length, float width) {
        return &meshes_.coarseCapsule({width, length + width, width});
    };
    // A thin outline shows no facets: the round parts are outlined with coarser meshes than they are drawn
    // with, and the eyes, inside the head's outline, with none.
    const GlMesh* box = &meshes_.box();
    const GlMesh* coarse = &meshes_.sphere(SphereDetail::Coarse);
    const GlMesh* tiny = &meshes_.sphere(SphereDetail::Tiny);
    const GlMesh* leg = limbMesh(kLegLength, 0.22f);
    const GlMesh* legOutline = limbOutline(kLegLength, 0.22f);
    // Each row gives the bone, the mesh, its outline mesh, the placement in the body's space
    // before posing, and the tone: 0 team colour, 1 its darker shade, 2 skin, 3 eyes. A null
    // outline mesh means no outline.
    figure.shapes = {
        {Bone::Root, box, box, placed({0, -0.3f, 0}, {0.62f, 0.24f, 0.42f}), 1},
        {Bone::Torso, box, box, placed({0, 0.15f, 0}, {0.74f, 0.66f, 0.46f}), 0},
        {Bone::Head, &meshes_.sphere(SphereDetail::Medium), coarse, placed({0, 0.72f, 0}, Vec3{0.5f}), 2},
        {Bone::Head, tiny, nullptr, placed({-0.1f, 0.76f, 0.22f}, Vec3{0.08f}), 3},
        {Bone::Head, tiny, nullptr, placed({0.1f, 0.76f, 0.22f}, Vec3{0.08f}), 3},
        {Bone::LegLeft, leg, legOutline, limb(kHipLeft, {0, -1, 0}, kLegLength, 0.22f), 1},
        {Bone::LegRight, leg, legOutline, limb(kHipRight, {0, -1, 0}, kLegLength, 0.22f), 1},
    };
    // Arms are measured from the hand's rest position rather than given a fixed length, and the
    // hand's sphere is centred on the arm's far end. At 0.2 across it is slightly wider than the
    // 0.18 of the arm.
    for (Bone arm : {Bone::ArmLeft, Bone::ArmRight}) {
        const Vec3 shoulder = arm == Bone::ArmLeft ? kShoulderLeft : kShoulderRight;
        const Vec3 direction = armRestDirection(arm, handRest);
        const float length = armLength(arm, handRest);
        figure.shapes.push_back({arm, limbMesh(length, 0.18f), limbOutline(length, 0.18f),
                                 limb(shoulder, direction, length, 0.18f), 0});
        figure.shapes.push_back({arm, coarse, tiny, placed(shoulder + direction * length, Vec3{0.2f}), 2});
    }
    figures_.push_back(std::move(figure));
}

// Must run before drawnMatrix, drawFigures and the gathering of shadows and effects, which read
// the matrices it stores.
void SceneRenderer::poseFigures(float dt) {
    for (Figure& f : figures_) {
        f.bodyWorld = f.body->transform().localToWorldMatrix();
        const Vec3 at = f.character->transform().position();
        // Speed needs an earlier position and a frame that took time; otherwise the last value
        // stays. Only x and z count, so a jump straight up does not move the legs.
        if (f.seen && dt > 0.0f) {
            const Vec2 moved{at.x - f.lastPosition.x, at.z - f.lastPosition.z};
            const float speed = glm::length(moved) / dt;
            // Smoothed, so one uneven frame does not make the legs stutter.
            f.input.groundSpeed += (speed - f.input.groundSpeed) * std::min(1.0f, dt * 10.0f);
        }
        // Stored even when dt is zero, so the distance covered during such a frame is not counted
        // as speed in the next one.
        f.lastPosition = at;
        f.seen = true;
        const platform::Animator& animator = *f.animator;
        f.input.state = animator.currentState();
        f.input.time = animator.stateTime();
        const platform::AnimationState* state = animator.definition().findState(f.input.state);
        // A state the definition does not know gets a clip length of 1.
        f.input.clipLength = state ? state->clip.length : 1.0f;
        f.input.holdsBall = false;
        // Only direct children of the hand count, and they need a Body and must be active; a
        // garment on the hand is not a ball.
        for (const platform::Transform* child : f.hand->children())
            if (child->gameObject().getComponent<platform::Body>() && child->gameObject().activeInHierarchy())
                f.input.holdsBall = true;
        f.pose = poseFor(f.input);
        // The arm's pose written as a world-space step: into the body's space, turned with the
        // arm, and back. Multiplied in front of a world matrix, it carries a held object along
        // with the drawn arm.
        f.handDelta = f.bodyWorld * f.pose[Bone::ArmRight] * glm::inverse(f.bodyWorld);
    }
}

// The object's world matrix as it has to look on screen. If a figure's hand is among its
// ancestors, at whatever depth, the arm's movement is added; the object's real transform stays
// unchanged.
Mat4 SceneRenderer::drawnMatrix(const platform::Transform& node) const {
    const Mat4 world = node.localToWorldMatrix();
    for (const platform::Transform* up = node.parent(); up; up = up->parent())
        for (const Figure& f : figures_)
            if (f.hand == up) return f.handDelta * world;
    return world;
}

// The arena stands on solid ground: seen from below its floor (the showroom lies down there), nothing of it
// shows, and seen from above the ground reaches out beyond the court to the horizon.
bool SceneRenderer::hiddenBelowFloor(Vec3 at) const { return eyeBelowFloor_ && at.y > floorHeight_ - 0.5f; }

void SceneRenderer::drawArenaFloor() {
    if (!floor_ || eyeBelowFloor_) return;
    // The box spans 0.04 to 0.02 below the floor, so its top never lies in the floor plane and the
    // two do not flicker through each other.
    drawShape(meshes_.box(), placed({0.0f, floorHeight_ - 0.03f, 0.0f}, {400.0f, 0.02f, 400.0f}), kArenaFloor,
              true);
}

// Without a GPU every triangle is set up on the game's thread, and a closed shape turns half of its faces
// away from the eye: those are culled. The shapes are wound counter-clockwise about their outward normals,
// which the left-handed view shows clockwise; a mirroring placement turns that round. Planes and
// see-through shapes keep both sides.
void SceneRenderer::useFaces(bool closed, GLenum front) {
    // GL is called only when the state really changes. The facing does not matter while culling is
    // off, so it is left as it was and compared again at the next closed shape.
    if (closed != culling_) {
        culling_ = closed;
        if (closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (closed && front != frontFace_) {
        frontFace_ = front;
        glFrontFace(front);
    }
}

void SceneRenderer::drawShape(const GlMesh& shape, const Mat4& model, Color color, bool closed) {
    // A negative determinant means the placement mirrors the shape, which reverses its winding on
    // screen.
    useFaces(closed, glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    lit_.prepare(model, color);
    shape.draw();
}

void SceneRenderer::drawMesh(const platform::MeshDisplay& mesh, const Mat4& placement, bool opaque) {
    Vec3 scale;
    const GlMesh& shape = meshes_.meshFor(mesh.shape(), mesh.size(), scale);
    const bool plane = mesh.shape() == platform::MeshShape::Plane;
    // A plane has no thickness of its own; keep its unit height so the scale stays invertible.
    if (plane) scale.y = 1.0f;
    const Color color = mesh.material() ? mesh.material()->color : kMissingMaterial;
    // Only opaque solids may lose their far faces: a plane would vanish from one side, and through
    // a see-through shape the far side is visible.
    drawShape(shape, placement * glm::scale(Mat4(1.0f), scale), color, opaque && !plane);
}

// Called twice a frame, for the opaque meshes and later for the see-through ones. A mesh without a
// material counts as opaque.
void SceneRenderer::drawMeshes(bool transparent) {
    for (const platform::MeshDisplay* mesh : meshDisplays_) {
        if (!mesh->enabled() || !mesh->gameObject().activeInHierarchy()) continue;
        const float alpha = mesh->material() ? mesh->material()->color.a : 1.0f;
        if ((alpha < 0.999f) != transparent) continue;
        // The drawn placement, not the transform's own, so that a held ball follows the posed arm.
        const Mat4 placement = drawnMatrix(mesh->gameObject().transform());
        if (hiddenBelowFloor(Vec3(placement[3]))) continue;
        drawMesh(*mesh, placement, !transparent);
    }
}

// The figures' outline must stand out from what they stand on: dark on a light court, light on the night
// court. Below the floor (the showroom) they stand before the sky.
Color SceneRenderer::outlineColor() const {
    const Color sky{kSkyHorizon.x, kSkyHorizon.y, kSkyHorizon.z, 1.0f};
    const Color behind = !floor_ || eyeBelowFloor_ || !floor_->material() ? sky : floor_->material()->color;
    // The better contrast wins and a tie goes to dark. Without a floor, or without a material on
    // it, the sky's horizon colour is what the outline is measured against.
    return platform::contrastRatio(kOutlineDark, behind) >= platform::contrastRatio(kOutlineLight, behind)
               ? kOutlineDark
               : kOutlineLight;
}

// A shape once more, grown by the outline's width on every side and drawn from behind in one flat colour:
// only the rim that sticks out past the figure shows, so the figure's edge reads whatever its team colour
// and the court's.
void SceneRenderer::addOutline(const GlMesh& mesh, const Mat4& model, const glm::mat3& normalMatrix,
                               float width, Color color) {
    Mat4 grown = model;
    for (int axis = 0; axis < 3; ++axis) {
        // The shape's real size along this axis: the mesh's extent times the length of the matrix
        // column. A limb 0.22 wide with an outline of 0.005 grows by 0.23 / 0.22, about 1.045.
        // Each axis gets its own factor, so the rim is equally wide along a long side and a short
        // one. A flat axis is left alone, as its size would be the divisor.
        const float size = mesh.extent()[axis] * glm::length(Vec3(model[axis]));
        if (size > 1e-5f) grown[axis] *= (size + 2.0f * width) / size;
    }
    // The opposite facing of the shape itself: its near faces are culled and only the far ones
    // remain, so the grown copy does not cover the figure.
    const GLenum farSide = glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW;
    pendingShapes_.push_back({&mesh, farSide, true, {grown, normalMatrix, color}});
}

// Works in two rounds. The body shapes and all outlines are collected and drawn as instances; then
// the garments are drawn one by one with the ordinary lit shader.
void SceneRenderer::drawFigures(const Mat4& viewProjection, const OutlineView& outline) {
    pendingShapes_.clear();
    for (const Figure& f : figures_) {
        if (!f.character->activeInHierarchy() || hiddenBelowFloor(Vec3(f.bodyWorld[3]))) continue;
        if (!f.bodyMesh->enabled() || !f.body->activeInHierarchy()) continue;
        // The body's mesh is not drawn itself: it lends its material's colour to the shapes, and
        // switching it off hides them.
        const Color team = f.bodyMesh->material() ? f.bodyMesh->material()->color : kMissingMaterial;
        const Color tones[] = {team, shade(team, 0.78f), kSkin, kEyes};
        // The width grows with distance, which cancels the perspective and keeps the rim equally
        // wide on screen. One distance, to the body's origin, serves the whole figure.
        const float width = outline.widthAtOneMetre * glm::distance(outline.eye, Vec3(f.bodyWorld[3]));
        for (const FigureShape& s : f.shapes) {
            // Read from right to left: the shape is placed in the body's space, moved with its
            // bone, then put into the world.
            const Mat4 model = f.bodyWorld * f.pose[s.bone] * s.rest;
            const GLenum front = glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW;
            // The inverse transpose keeps normals at right angles to surfaces under uneven scales,
            // such as the torso's 0.74 x 0.66 x 0.46.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            pendingShapes_.push_back({s.mesh, front, false, {model, normalMatrix, tones[s.tone]}});
            if (s.outline) addOutline(*s.outline, model, normalMatrix, width, outline.color);
        }
        const Mat4 toBody = glm::inverse(f.bodyWorld);
        for (const FigurePart& part : f.parts) {
            if (!part.mesh->enabled() || !part.mesh->gameObject().activeInHierarchy()) continue;
            // A see-through garment gets no outline, because the dark or light far side would show
            // through it.
            if (part.mesh->material() && part.mesh->material()->color.a < 0.999f) continue;
            Vec3 scale;
            const GlMesh& mesh = meshes_.meshFor(part.mesh->shape(), part.mesh->size(), scale);
            // The garment's world matrix is first taken back into the body's space, since the
            // bone's pose is given there. With a pose of no movement the two body matrices cancel
            // and the garment stays where its transform puts it.
            const Mat4 model = f.bodyWorld * f.pose[part.bone] * toBody *
                               part.mesh->gameObject().transform().localToWorldMatrix() *
                               glm::scale(Mat4(1.0f), scale);
            addOutline(mesh, model, glm::mat3(1.0f), width, outline.color);
        }
    }
    drawShapeInstances(viewProjection, outline.eye);

    // Begun again because the instanced draw has put its own shaders in use.
    lit_.begin(viewProjection, outline.eye, kSkyHorizon);
    for (const Figure& f : figures_) {
        if (!f.character->activeInHierarchy() || hiddenBelowFloor(Vec3(f.bodyWorld[3]))) continue;
        const Mat4 toBody = glm::inverse(f.bodyWorld);
        for (const FigurePart& part : f.parts) {
            if (!part.mesh->enabled() || !part.mesh->gameObject().activeInHierarchy()) continue;
            const Mat4 world = part.mesh->gameObject().transform().localToWorldMatrix();
            const float alpha = part.mesh->material() ? part.mesh->material()->color.a : 1.0f;
            drawMesh(*part.mesh, f.bodyWorld * f.pose[part.bone] * toBody * world, alpha >= 0.999f);
        }
    }
}

// Each draw and its uniforms cost the game's thread more than the few triangles of a limb or an eye, so the
// shapes sharing a mesh and a facing go in one draw.
void SceneRenderer::drawShapeInstances(const Mat4& viewProjection, Vec3 eye) {
    // 16 floats of model matrix, 9 of normal matrix and 4 of colour make 29. Padding, or a new
    // field, would have to be matched by the inputs set up below.
    static_assert(sizeof(ShapeInstance) == 29 * sizeof(float),
                  "the instance inputs read tightly packed floats");
    if (pendingShapes_.empty()) return;
    // The outlines after the figures: most of each grown shape lies behind what is already drawn.
    std::stable_sort(pendingShapes_.begin(), pendingShapes_.end(),
                     [](const PendingShape& a, const PendingShape& b) {
                         // Sorted by outline, then mesh, then facing, so that shapes which can
                         // share a draw stand next to each other.
                         if (a.outline != b.outline) return b.outline;
                         // std::less gives a dependable order even for pointers into different
                         // objects, which a plain < does not promise.
                         if (a.mesh != b.mesh) return std::less<const GlMesh*>()(a.mesh, b.mesh);
                         return a.front < b.front;
                     });
    instances_.clear();
    for (const PendingShape& shape : pendingShapes_)
        instances_.push_back(shape.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to at least twice the old capacity, so a few more shapes do not reallocate each time:
    // at a capacity of 100, a need of 101 gives 200. The contents may be lost, as they are written
    // anew right after.
    if (instances_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(ShapeInstance)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(ShapeInstance)),
                    instances_.data());

    bool outlines = false;
    instancedLit_.begin(viewProjection, eye, kSkyHorizon);
    for (size_t first = 0; first < pendingShapes_.size();) {
        const GlMesh& mesh = *pendingShapes_[first].mesh;
        const GLenum front = pendingShapes_[first].front;
        // Thanks to the sorting this happens at most once: after the first outline no lit shape
        // follows.
        if (pendingShapes_[first].outline != outlines) {
            outlines = true;
            instancedFlat_.begin(viewProjection, eye, kSkyHorizon);
        }
        // Extends the run over the neighbours with the same mesh, facing and shader. Both legs of
        // a figure use one mesh, so three figures facing alike put six legs into one draw.
        size_t end = first + 1;
        while (end < pendingShapes_.size() && pendingShapes_[end].mesh == &mesh &&
               pendingShapes_[end].front == front && pendingShapes_[end].outline == outlines)
            ++end;
        glBindVertexArray(mesh.vertexArray());
        // Enabled inputs and divisors are stored in the vertex array, so they are set only the
        // first time an array is used here. This list can rely on the array names because the
        // meshes live as long as their cache.
        const bool fresh = std::find(instancedArrays_.begin(), instancedArrays_.end(), mesh.vertexArray()) ==
                           instancedArrays_.end();
        if (fresh) instancedArrays_.push_back(mesh.vertexArray());
        // The run's instances start at `first`; the inputs are pointed there rather than at a base instance,
        // which OpenGL 3.3 does not have.
        const size_t base = first * sizeof(ShapeInstance);
        auto input = [&](GLuint location, GLint components, size_t offset) {
            if (fresh) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
            // Set for each run, as the offset differs. The call takes whatever buffer is bound to
            // GL_ARRAY_BUFFER, so the instance buffer has to stay bound throughout the loop.
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                                  reinterpret_cast<const void*>(base + offset));
        };
        // A matrix input takes one location per column: the model matrix has 2 to 5, the normal
        // matrix 6 to 8 and the colour 9. Locations 0 and 1 belong to the mesh's own vertices.
        for (GLuint column = 0; column < 4; ++column)
            input(2 + column, 4, offsetof(ShapeInstance, model) + column * sizeof(glm::vec4));
        for (GLuint column = 0; column < 3; ++column)
            input(6 + column, 3, offsetof(ShapeInstance, normalMatrix) + column * sizeof(glm::vec3));
        input(9, 4, offsetof(ShapeInstance, color));
        useFaces(true, front);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        first = end;
    }
}

void SceneRenderer::drawSky() {
    const Color top{kSkyTop.x, kSkyTop.y, kSkyTop.z, 1.0f};
    const Color low{kSkyHorizon.x, kSkyHorizon.y, kSkyHorizon.z, 1.0f};
    // The corners are given in clip space, which is why the identity serves as the matrix; the
    // picture is filled whatever the camera does.
    sky_.quad({{-1, -1, 0.999f}, low}, {{1, -1, 0.999f}, low}, {{1, 1, 0.999f}, top}, {{-1, 1, 0.999f}, top});
    flat_.begin(Mat4(1.0f));
    glDepthMask(GL_FALSE);
    sky_.draw();
    glDepthMask(GL_TRUE);
}

// Court markings on every large floor plane, and a soft shadow under each character and ball.
void SceneRenderer::gatherGround(Vec3 eye) {
    (void)eye;
    const Color line{1.0f, 1.0f, 1.0f, 0.85f};
    for (const platform::MeshDisplay* mesh : meshDisplays_) {
        if (mesh->shape() != platform::MeshShape::Plane || !mesh->enabled() ||
            !mesh->gameObject().activeInHierarchy() || eyeBelowFloor_)
            continue;
        const Vec3 size = mesh->size();
        // Planes shorter than 8 on either side get no markings.
        if (size.x < 8.0f || size.z < 8.0f) continue;
        const Mat4 m = mesh->gameObject().transform().localToWorldMatrix();
        // Points are in the plane's own frame and slightly above it, so the lines follow the
        // plane's position and turn.
        auto at = [&](float x, float z) { return Vec3(m * glm::vec4(x, 0.01f, z, 1.0f)); };
        const float hx = size.x * 0.5f, hz = size.z * 0.5f, w = 0.14f;
        auto strip = [&](float x0, float z0, float x1, float z1) {
            ground_.quad({at(x0, z0), line}, {at(x1, z0), line}, {at(x1, z1), line}, {at(x0, z1), line});
        };
        // Four border strips, each 0.14 wide and lying inside the plane's edge, then a ring around
        // the centre with an inner radius of 2.4.
        strip(-hx, -hz, hx, -hz + w);
        strip(-hx, hz - w, hx, hz);
        strip(-hx, -hz, -hx + w, hz);
        strip(hx - w, -hz, hx, hz);
        constexpr int kSegments = 48;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            const float r0 = 2.4f, r1 = 2.4f + w;
            ground_.quad({at(r0 * std::cos(a0), r0 * std::sin(a0)), line},
                         {at(r1 * std::cos(a0), r1 * std::sin(a0)), line},
                         {at(r1 * std::cos(a1), r1 * std::sin(a1)), line},
                         {at(r0 * std::cos(a1), r0 * std::sin(a1)), line});
        }
    }
    // A fan from a dark centre to a fully transparent rim: blending between the vertices gives the
    // soft edge without a texture.
    auto blob = [&](Vec3 centre, float radius, float alpha) {
        const Color dark{0.05f, 0.05f, 0.1f, alpha}, clear{0.05f, 0.05f, 0.1f, 0.0f};
        constexpr int kSegments = 20;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            ground_.triangle({centre, dark},
                             {centre + Vec3{radius * std::cos(a0), 0, radius * std::sin(a0)}, clear},
                             {centre + Vec3{radius * std::cos(a1), 0, radius * std::sin(a1)}, clear});
        }
    };
    for (const Figure& f : figures_) {
        if (!f.character->activeInHierarchy() || !f.bodyMesh->enabled()) continue;
        if (hiddenBelowFloor(Vec3(f.bodyWorld[3]))) continue;
        // The height comes from the unposed body and the place from the posed torso, so the shadow
        // moves along with a leaning figure but stays at its feet.
        Vec3 feet = Vec3(f.bodyWorld * glm::vec4(figure::kFeet, 1.0f));
        const Vec3 centre = Vec3(f.bodyWorld * f.pose[Bone::Torso] * glm::vec4(0, 0, 0, 1));
        feet.x = centre.x, feet.z = centre.z;
        blob(feet + Vec3{0, 0.03f, 0}, 0.6f, 0.35f);
    }
    for (const platform::GameObject* ball : shadowCasters_) {
        if (!ball->activeInHierarchy()) continue;
        const Vec3 at = Vec3(drawnMatrix(ball->transform())[3]);
        if (at.y < 0.0f || at.y > 20.0f || eyeBelowFloor_) continue;
        // The higher the ball, the fainter its shadow: at height 4 the factor is 0.5 and the alpha
        // 0.175; from 6.8 up it stays at 0.15. The shadow is put at world height 0.03, so this
        // counts on a court at height 0.
        const float fade = std::clamp(1.0f - at.y / 8.0f, 0.15f, 1.0f);
        blob({at.x, 0.03f, at.z}, 0.45f, 0.35f * fade);
    }
}

// Feeds the current positions to the particle system, moves it once, and only then turns particles
// and trails into triangles, so new particles appear in the same frame. Hidden trails are followed
// too, marked as not shown.
void SceneRenderer::gatherEffects(float dt, Vec3 eye, const Mat4& view) {
    for (const platform::ParticleEffect* effect : effectList_)
        particles_.follow(*effect, Vec3(drawnMatrix(effect->gameObject().transform())[3]), dt);
    for (const platform::Trail* trail : trails_) {
        const platform::GameObject& object = trail->gameObject();
        particles_.follow(*trail, Vec3(drawnMatrix(object.transform())[3]),
                          object.activeInHierarchy() && trail->enabled(), dt);
    }
    particles_.step(dt);

    // The first two rows of the view matrix are the camera's right and up directions in the world;
    // particles spanned along them face the camera.
    const Vec3 right{view[0][0], view[1][0], view[2][0]};
    const Vec3 up{view[0][1], view[1][1], view[2][1]};
    for (const Particle& p : particles_.particles()) {
        if (hiddenBelowFloor(p.position)) continue;
        const float t = p.age / p.life;
        float size = p.size, alpha = p.color.a;
        if (p.style == platform::EffectLook::Cloud) {
            // A cloud fades in over the first quarter of its life and out over the last third,
            // never above 0.55 of its alpha: at t = 0.1 the factor is 0.22.
            alpha *= 0.55f * std::min({1.0f, t * 4.0f, (1.0f - t) * 3.0f});
        } else {
            alpha *= 1.0f - t;
            if (p.style == platform::EffectLook::Fire) size *= 1.0f - 0.6f * t;
        }
        // Sparks right in front of the lens would fill the screen: they fade out as they come close.
        alpha *= std::clamp((glm::distance(p.position, eye) - 2.0f) / 4.0f, 0.0f, 1.0f);
        if (alpha <= 0.01f) continue;
        Color c = p.color;
        // With age the fire loses all of its blue but only half of its green, so it turns towards
        // red.
        if (p.style == platform::EffectLook::Fire) c = {c.r, c.g * (1.0f - 0.5f * t), c.b * (1.0f - t), c.a};
        c.a = alpha;
        Color edge = c;
        edge.a = 0.0f;
        const Vec3 r = right * size, u = up * size;
        // A diamond with a bright centre: soft without a texture.
        const Vec3 centre = p.position;
        effects_.triangle({centre, c}, {centre + r, edge}, {centre + u, edge});
        effects_.triangle({centre, c}, {centre + u, edge}, {centre - r, edge});
        effects_.triangle({centre, c}, {centre - r, edge}, {centre - u, edge});
        effects_.triangle({centre, c}, {centre - u, edge}, {centre + r, edge});
    }
    for (const platform::Trail* trail : trails_) {
        const auto& points = particles_.trailPoints(*trail);
        if (points.size() < 2) continue;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i].position, b = points[i + 1].position;
            const Vec3 along = b - a;
            // Two points in the same place have no direction, and a piece seen exactly end on has
            // no side; both would make the normalisation below divide by zero.
            if (glm::length(along) < 1e-4f) continue;
            // At right angles to the trail and to the line of sight, so the ribbon turns its flat
            // side to the eye.
            Vec3 side = glm::cross(along, eye - a);
            if (glm::length(side) < 1e-5f) continue;
            side = glm::normalize(side);
            // Width and brightness shrink together with age: after 0.07 of the 0.35 seconds the
            // factor is 0.8, the half width 0.224 and the alpha 0.48.
            const float ka = 1.0f - points[i].age / ParticleSystem::kTrailSeconds;
            const float kb = 1.0f - points[i + 1].age / ParticleSystem::kTrailSeconds;
            const Color ca{1.0f, 0.95f, 0.8f, 0.6f * ka}, cb{1.0f, 0.95f, 0.8f, 0.6f * kb};
            effects_.quad({a - side * (0.28f * ka), ca}, {a + side * (0.28f * ka), ca},
                          {b + side * (0.28f * kb), cb}, {b - side * (0.28f * kb), cb});
        }
    }
}

void SceneRenderer::draw(platform::World& world, const platform::Camera* camera, Vec2 pixels, float dt) {
    refresh(world);
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glClearColor(kSkyHorizon.x, kSkyHorizon.y, kSkyHorizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL and the remembered state are reset together. If they differed, useFaces would skip a
    // change that is needed.
    glDisable(GL_CULL_FACE);
    culling_ = false;
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    frontFace_ = GL_CCW;
    // The sky covers the whole picture and hides nothing: drawn without blending, which in software costs
    // a read of every pixel it writes.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    drawSky();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without an active camera the picture is just the sky, and neither poses nor particles
    // advance.
    if (!camera || !camera->gameObject().activeInHierarchy()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    const Mat4 view = viewMatrixOf(*camera);
    const Mat4 projection = projectionMatrixOf(*camera, pixels);
    const Mat4 viewProjection = projection * view;
    const Vec3 eye = camera->gameObject().transform().position();
    poseFigures(dt);
    floorHeight_ = floor_ ? floor_->gameObject().transform().position().y : 0.0f;
    // The eye must be more than 1 below the floor; hiddenBelowFloor then hides whatever is higher
    // than 0.5 below it, so a scene further down remains visible.
    eyeBelowFloor_ = floor_ && eye.y < floorHeight_ - 1.0f;

    lit_.begin(viewProjection, eye, kSkyHorizon);
    drawArenaFloor();
    drawMeshes(false);
    // 960 pixels of height give 1.5 and 1920 give 3; at 480 the share would be 0.75, so the lower
    // limit of 1 applies.
    const float outlinePixels = std::max(kOutlineShare * pixels.y, 1.0f);
    // The projection's vertical scale is one over the tangent of half the field of view.
    const float worldPerPixel = 2.0f / (projection[1][1] * std::max(pixels.y, 1.0f));
    drawFigures(viewProjection, {eye, outlinePixels * worldPerPixel, outlineColor()});

    glDisable(GL_CULL_FACE); // the batches and see-through shapes show both sides
    culling_ = false;
    gatherGround(eye);
    gatherEffects(dt, eye, view);
    flat_.begin(viewProjection);
    // Blended layers are tested against depth but do not write it, so they cannot cut holes into
    // one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls markings and shadows slightly towards the eye in depth, as they lie almost in the
    // floor's plane.
    glPolygonOffset(-1.0f, -1.0f);
    ground_.draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    lit_.begin(viewProjection, eye, kSkyHorizon);
    drawMeshes(true);
    flat_.begin(viewProjection);
    effects_.draw();
    // Has to be on again before the next frame, since glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace render
