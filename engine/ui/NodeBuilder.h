#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {

// Where a rectangle sits in its parent: its anchor point and pivot at once.
enum class AnchorPreset { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The compact vocabulary that screens and templates are built with. Each
// call works on one node and returns the builder, so a widget reads as one
// line: `root.Child("Ok").Anchor(AnchorPreset::Bottom, {0, 60}).Size(420, 150).Panel(green, 24).Button()`.
class NodeBuilder {
 public:
  explicit NodeBuilder(Node& node) : node_(&node) {}

  Node& GetNode() const { return *node_; }
  operator Node&() const { return *node_; }

  // A new last child.
  NodeBuilder Child(std::string name) const;

  // Placement
  // Anchors (0,0)–(1,1) with these margins from the parent's edges.
  NodeBuilder& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // Full width at a fixed height, `inset` below the parent's top (or above its bottom).
  NodeBuilder& StretchTop(float height, float inset = 0);
  NodeBuilder& StretchBottom(float height, float inset = 0);
  NodeBuilder& Anchor(AnchorPreset preset, Vec2 offset = {});
  // Centred horizontally, `inset` below the top / above the bottom.
  NodeBuilder& AnchorTop(float inset) { return Anchor(AnchorPreset::Top, {0, -inset}); }
  NodeBuilder& AnchorBottom(float inset) { return Anchor(AnchorPreset::Bottom, {0, inset}); }
  NodeBuilder& Size(float width, float height);
  NodeBuilder& Width(float width);
  NodeBuilder& Height(float height);
  NodeBuilder& Position(float x, float y);
  NodeBuilder& Pivot(float x, float y);
  NodeBuilder& Scale(float uniform);
  NodeBuilder& Rotation(Vec3 eulerDegrees);
  NodeBuilder& Active(bool active);
  NodeBuilder& Layer(int layer);

  // Graphics
  NodeBuilder& Image(Color color);
  NodeBuilder& Image(std::shared_ptr<Sprite> sprite, Color tint = Color::White());
  // A sprite asset by path (see Assets).
  NodeBuilder& Image(std::string_view spritePath, Color tint = Color::White());
  // The last image becomes nine-sliced / filled.
  NodeBuilder& Sliced();
  NodeBuilder& Filled(Engine::Image::FillMethod method, int origin = 0, float amount = 1);
  NodeBuilder& PreserveAspect();
  // A rounded panel drawn in code (a nine-slice placeholder).
  NodeBuilder& Panel(Color fill, float radius = 24, Color outline = Color::Clear(), float outlineWidth = 0);
  NodeBuilder& Touchable(bool target);
  // The node's graphics take hits in a rectangle at least this big, about their centre.
  NodeBuilder& TouchArea(float width, float height);

  template <class TLabel = Engine::Label>
  NodeBuilder& Label(std::string text, float fontSize, Color color = Color::White(),
                     Engine::Label::Alignment alignment = Engine::Label::Alignment::MiddleCenter) {
    auto& label = node_->AddComponent<TLabel>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.SetColor(color);
    label.alignment = alignment;
    return *this;
  }
  // A button whose target graphic is this node's image when it has one.
  template <class TButton = class Button>
  NodeBuilder& Button();

  NodeBuilder& Canvas(int sortingOrder = 0, bool overrideSorting = true);
  NodeBuilder& Group(float alpha = 1, bool interactable = true, bool blocksRaycasts = true);

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return node_->AddComponent<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* Get() const {
    return node_->GetComponent<T>();
  }

 private:
  Engine::Image* LastImage() const;

  Node* node_;
};

}  // namespace Engine

#include "engine/ui/Button.h"

namespace Engine {

template <class TButton>
NodeBuilder& NodeBuilder::Button() {
  auto& button = node_->AddComponent<TButton>();
  if (auto* image = LastImage()) button.targetGraphic = *image;
  return *this;
}

}  // namespace Engine
