/*
 * Builds the toast as a canvas tree of its own in the constructor and destroys that tree from a
 * timed dispatcher job or from the destructor, whichever comes first. Both test the node reference
 * beforehand, so the later one finds null and does nothing.
 */
#include "platform/review/ReviewToast.h"

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Review {
namespace {

constexpr int kToastSortingOrder = 30001;

}  // namespace

ReviewToast::ReviewToast(const std::string& text) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kToastSortingOrder).Add<Engine::CanvasScaler>();
  auto panel = root.Child("Toast").Anchor(Engine::AnchorPreset::Bottom, {0, 220}).Size(900, 120);
  panel.Panel(Engine::Color(0.12f, 0.12f, 0.14f, 0.9f), 60).Touchable(false);
  panel.Child("Text").Stretch(30, 0, 30, 0).Label(text, 40);
  const double due = Engine::Clock::Main().RealtimeSinceStartupPrecise() + ShownSeconds;
  // The job captures a copy of the node reference and not this, so it may run after the toast
  // object is gone.
  Engine::Dispatcher::Main().RunAt(due, [root = root_] {
    if (auto* node = root.Get()) Engine::Object::Destroy(node);
  });
}

ReviewToast::~ReviewToast() {
  if (auto* node = root_.Get()) Engine::Object::Destroy(node);
}

}  // namespace Platform::Review
