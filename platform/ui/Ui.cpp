// Placeholder so the tree links while the interface's hit testing is being written.
#include "platform/ui/Ui.h"

#include "platform/core/World.h"

namespace platform {
Rect Widget::canvasRect() const { return {}; }
void VerticalLayout::arrange() const {}
std::unique_ptr<Component> Text::clone() const { return std::make_unique<Text>(text_, fontSize_, color_); }
std::unique_ptr<Component> Image::clone() const { return std::make_unique<Image>(picture_, color_); }
void Button::click() { for (auto& l : listeners_) l(); }
void InputField::endEdit() { for (auto& l : endEdit_) l(); }
Vec2 Canvas::screenToCanvas(Vec2 p, Vec2) const { return p; }
Vec2 Canvas::canvasToScreen(Vec2 p, Vec2) const { return p; }
GameObject* Canvas::widgetAt(Vec2) const { return nullptr; }
void Canvas::dispatchPointer(const Pointer&) {}
std::vector<GameObject*> Canvas::drawOrder() const { return {}; }
void Canvas::onAttached() { world().registerCanvas(*this); }
} // namespace platform
