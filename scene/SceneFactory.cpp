/*
 * Builds scene objects in two families. The 3D factories go through makeNode, which takes over the
 * parent's layer, and the interface factories go through makeWidget, which puts the object on the
 * UI layer and gives it a rectangle. Each factory then adds its components to the object it got
 * and returns a reference to what a caller is likely to adjust next. The world creates all objects
 * and components, so nothing here keeps or frees them.
 */
#include "scene/SceneFactory.h"

namespace scene {

platform::Color tinted(platform::Color a, platform::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A tie goes to white.
platform::Color captionOn(platform::Color face) {
    return platform::contrastRatio(kWhite, face) >= platform::contrastRatio(kInk, face) ? kWhite : kInk;
}

// indexed("Panels", 3) gives "Panels[3]"; the index is written as passed, with no offset.
std::string indexed(std::string_view field, size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

platform::GameObject& makeNode(platform::World& world, std::string name, platform::GameObject* parent,
                               platform::Vec3 localPosition) {
    platform::GameObject& node = world.createObject(std::move(name), parent);
    node.transform().setLocalPosition(localPosition);
    // Without a parent the node keeps the layer createObject gave it.
    if (parent) node.setLayer(parent->layer());
    return node;
}

// With no parent, local and world position are the same, so makeNode can take the world position
// unchanged.
platform::GameObject& makePoint(platform::World& world, std::string name, platform::Vec3 worldPosition) {
    return makeNode(world, std::move(name), nullptr, worldPosition);
}

platform::MeshDisplay& makeMesh(platform::World& world, std::string name, platform::GameObject* parent,
                                platform::MeshShape shape, platform::Vec3 size,
                                const platform::Material* material, platform::Vec3 localPosition,
                                bool enabled) {
    platform::GameObject& object = makeNode(world, std::move(name), parent, localPosition);
    auto& mesh = world.addComponent<platform::MeshDisplay>(object, shape, size, material);
    // Switches the mesh component, not its object, so the object itself is not deactivated when
    // `enabled` is false.
    mesh.setEnabled(enabled);
    return mesh;
}

platform::ParticleEffect& makeEffect(platform::World& world, std::string name, platform::GameObject* parent,
                                     platform::Vec3 localPosition, platform::Color color,
                                     platform::EffectLook look,
                                     std::optional<platform::SoundEffect> soundCue) {
    platform::GameObject& object = makeNode(world, std::move(name), parent, localPosition);
    auto& effect = world.addComponent<platform::ParticleEffect>(object, look, soundCue);
    effect.setColor(color);
    return effect;
}

platform::GameObject& makeWidget(platform::World& world, std::string name, platform::GameObject* parent,
                                 Box box) {
    // Does not use makeNode: the place comes from the box, and the layer is the UI layer whatever
    // the parent's is.
    platform::GameObject& object = world.createObject(std::move(name), parent);
    object.setLayer(platform::kUiLayer);
    world.addComponent<platform::Widget>(object, box.center, box.size, box.anchor);
    return object;
}

platform::GameObject& makePanel(platform::World& world, std::string name, platform::GameObject* parent,
                                Box box, const platform::Picture* background, platform::Color tint,
                                bool modal) {
    platform::GameObject& panel = makeWidget(world, std::move(name), parent, box);
    // A modal panel needs an Image even without a picture, because the image is what catches
    // presses. With neither, the panel is a bare layout box and `tint` goes unused.
    if (background || modal) {
        auto& image = world.addComponent<platform::Image>(panel, background, tint);
        image.setCatchesPresses(modal);
    }
    return panel;
}

platform::Text& makeText(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                         std::string text, float fontSize, platform::Color color) {
    platform::GameObject& object = makeWidget(world, std::move(name), parent, box);
    return world.addComponent<platform::Text>(object, std::move(text), fontSize, color);
}

platform::Image& makeImage(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                           const platform::Picture* picture, platform::Color color) {
    platform::GameObject& object = makeWidget(world, std::move(name), parent, box);
    return world.addComponent<platform::Image>(object, picture, color);
}

platform::Button& makeButton(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                             std::string caption, std::function<void()> operation, ButtonLook look) {
    platform::GameObject& object = makeWidget(world, std::move(name), parent, box);
    // Only the width decides: {0, 80} still counts as a face that fills the button. The separate
    // face is centred on the button, whose own box keeps its full size.
    if (look.faceSize.x > 0.0f)
        makeImage(world, "Face", &object, {{0.0f, 0.0f}, look.faceSize}, look.picture, look.color);
    else
        world.addComponent<platform::Image>(object, look.picture, look.color);
    auto& button = world.addComponent<platform::Button>(object);
    // Calling an empty std::function throws, so none is registered; the button is still made, and
    // a listener can be added through the returned reference.
    if (operation) button.addListener(std::move(operation));
    if (!caption.empty()) {
        // The caption must contrast with the colour actually seen. A white look over a picture
        // tinted 0.1 is a dark face, and judging by the look's colour alone would pick the caption
        // for a white one. The caption's box is the whole button, also when the face is smaller.
        const platform::Color face = look.picture ? tinted(look.color, look.picture->tint) : look.color;
        makeText(world, "Caption", &object, {{0.0f, 0.0f}, box.size}, std::move(caption), look.fontSize,
                 captionOn(face));
    }
    return button;
}

platform::Slider& makeSlider(platform::World& world, std::string name, platform::GameObject* parent,
                             Box box) {
    platform::GameObject& object = makeWidget(world, std::move(name), parent, box);
    world.addComponent<platform::Image>(object, nullptr, kButtonGrey);
    // The game's meters count in percent, so their sliders run 0..100 (on 0..1 any value past 1 would
    // draw full). They are read-outs that only the game moves: a drag must not show a progress never made.
    platform::Slider& slider = world.addComponent<platform::Slider>(object, 0.0f, 100.0f);
    slider.setInteractable(false);
    return slider;
}

platform::InputField& makeInputField(platform::World& world, std::string name, platform::GameObject* parent,
                                     Box box, std::function<void()> onEndEdit) {
    platform::GameObject& object = makeWidget(world, std::move(name), parent, box);
    world.addComponent<platform::Image>(object, nullptr, platform::Color{1.0f, 1.0f, 1.0f, 0.9f});
    auto& field = world.addComponent<platform::InputField>(object);
    // As in makeButton, an empty callback is left out and the field works without one.
    if (onEndEdit) field.addEndEditListener(std::move(onEndEdit));
    return field;
}

} // namespace scene
