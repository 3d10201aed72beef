/*
 * Turns chained calls into direct edits of one node: placement calls write its RectTransform,
 * while the others set node state or add and change components. Each call takes effect at once, so
 * order matters: the sizing calls and Anchor measure against the parent as it is at that moment,
 * and Sliced, Filled and PreserveAspect change the last image the node has so far. Child starts a
 * separate builder for a new node below this one.
 */
#include "engine/ui/NodeBuilder.h"

#include "engine/render/Placeholders.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {

Vec2 PresetPoint(AnchorPreset preset) {
  // Relies on AnchorPreset listing its values row by row from the top, three to a row. BottomLeft
  // is 6, so column 0 and row 2 give (0, 0); Right is 5, so column 2 and row 1 give (1, 0.5).
  const int p = static_cast<int>(preset);
  const float xs[] = {0, 0.5f, 1};
  const float ys[] = {1, 0.5f, 0};
  return {xs[p % 3], ys[p / 3]};
}

}  // namespace

NodeBuilder NodeBuilder::Child(std::string name) const { return NodeBuilder(Node::Create(std::move(name), node_)); }

NodeBuilder& NodeBuilder::Stretch(float left, float top, float right, float bottom) {
  RectTransform& rect = node_->Rect();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({left, bottom});
  // OffsetMax is measured from the parent's top-right corner with y up, so margins that point
  // inward become negative: right 30 and top 40 give (-30, -40).
  rect.SetOffsetMax({-right, -top});
  return *this;
}

NodeBuilder& NodeBuilder::StretchTop(float height, float inset) {
  RectTransform& rect = node_->Rect();
  rect.SetAnchors({0, 1}, {1, 1});
  // With the pivot on the top edge, the anchored y is the position of that edge, so the inset
  // holds for any height.
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, -inset});
  return *this;
}

NodeBuilder& NodeBuilder::StretchBottom(float height, float inset) {
  RectTransform& rect = node_->Rect();
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, inset});
  return *this;
}

NodeBuilder& NodeBuilder::Anchor(AnchorPreset preset, Vec2 offset) {
  RectTransform& rect = node_->Rect();
  // Read the size before the anchors change, because it depends on them. A node stretched over a
  // 1080 × 1920 parent with a zero size delta would otherwise shrink to nothing; this way it keeps
  // 1080 × 1920.
  const Vec2 size = rect.Size();
  const Vec2 point = PresetPoint(preset);
  rect.SetAnchors(point, point);
  rect.SetPivot(point);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return *this;
}

NodeBuilder& NodeBuilder::Size(float width, float height) {
  // Stores the difference to the anchored span, not the size itself. On a stretched node the
  // result is exact for the parent's present size and follows the parent when that changes later.
  node_->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  node_->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  return *this;
}

NodeBuilder& NodeBuilder::Width(float width) {
  node_->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  return *this;
}

NodeBuilder& NodeBuilder::Height(float height) {
  node_->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  return *this;
}

NodeBuilder& NodeBuilder::Position(float x, float y) {
  node_->Rect().SetAnchoredPosition({x, y});
  return *this;
}

NodeBuilder& NodeBuilder::Pivot(float x, float y) {
  // Leaves the anchored position alone, so the rectangle shifts: with anchors that meet, a 200
  // wide node going from pivot x 0.5 to 0 moves 100 to the right. Anchor and the StretchTop and
  // StretchBottom calls set the pivot too, so call this after them.
  node_->Rect().SetPivot({x, y});
  return *this;
}

NodeBuilder& NodeBuilder::Scale(float uniform) {
  node_->Rect().SetLocalScale({uniform, uniform, 1});
  return *this;
}

NodeBuilder& NodeBuilder::Rotation(Vec3 eulerDegrees) {
  node_->Rect().SetLocalEulerAngles(eulerDegrees);
  return *this;
}

NodeBuilder& NodeBuilder::Active(bool active) {
  node_->SetActive(active);
  return *this;
}

NodeBuilder& NodeBuilder::Layer(int layer) {
  node_->SetLayer(layer);
  return *this;
}

NodeBuilder& NodeBuilder::Image(Color color) {
  node_->AddComponent<Engine::Image>().SetColor(color);
  return *this;
}

NodeBuilder& NodeBuilder::Image(std::shared_ptr<Sprite> sprite, Color tint) {
  auto& image = node_->AddComponent<Engine::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(tint);
  return *this;
}

NodeBuilder& NodeBuilder::Image(std::string_view spritePath, Color tint) {
  return Image(Assets::Main().LoadSprite(spritePath), tint);
}

Engine::Image* NodeBuilder::LastImage() const {
  auto images = node_->GetComponents<Engine::Image>();
  // Null when the node has no image; the calls that use it then do nothing, so they belong after
  // Image or Panel in a chain.
  return images.empty() ? nullptr : images.back();
}

NodeBuilder& NodeBuilder::Sliced() {
  if (auto* image = LastImage()) image->type = Engine::Image::Type::Sliced;
  return *this;
}

NodeBuilder& NodeBuilder::Filled(Engine::Image::FillMethod method, int origin, float amount) {
  if (auto* image = LastImage()) {
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = method;
    image->fillOrigin = origin;
    image->SetFillAmount(amount);
  }
  return *this;
}

NodeBuilder& NodeBuilder::PreserveAspect() {
  if (auto* image = LastImage()) image->preserveAspect = true;
  return *this;
}

NodeBuilder& NodeBuilder::Panel(Color fill, float radius, Color outline, float outlineWidth) {
  if (outlineWidth > 0) {
    // Two colours cannot come from one tint, so fill and outline both go into the sprite and the
    // tint stays white.
    Image(Placeholders::RoundedPanel(radius, fill, outline, outlineWidth));
  } else {
    Image(Placeholders::RoundedPanel(radius, Color::White()), fill);  // one white panel, tinted
  }
  return Sliced();
}

NodeBuilder& NodeBuilder::Touchable(bool target) {
  // Reaches just the graphics the node has now; one added later in the chain is not changed.
  for (auto* graphic : node_->GetComponents<Graphic>()) graphic->SetRaycastTarget(target);
  return *this;
}

NodeBuilder& NodeBuilder::TouchArea(float width, float height) {
  for (auto* graphic : node_->GetComponents<Graphic>()) graphic->SetTouchMinimum({width, height});
  return *this;
}

NodeBuilder& NodeBuilder::Canvas(int sortingOrder, bool overrideSorting) {
  auto& canvas = node_->AddComponent<Engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.overrideSorting = overrideSorting;
  return *this;
}

NodeBuilder& NodeBuilder::Group(float alpha, bool interactable, bool blocksRaycasts) {
  auto& group = node_->AddComponent<CanvasGroup>();
  group.alpha = alpha;
  group.interactable = interactable;
  group.blocksRaycasts = blocksRaycasts;
  return *this;
}

}  // namespace Engine
