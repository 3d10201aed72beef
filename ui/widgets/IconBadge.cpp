#include "ui/widgets/IconBadge.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

// The side a registered badge is drawn for; it stretches over whatever holds it.
constexpr float kRegisteredSide = 120;

}  // namespace

void IconBadge::Draw(Engine::NodeBuilder& root, float side) const {
  root.Stretch().Panel(fill, side / 2, rim, side * 0.06F).Touchable(false);
  // The badge stretches over whatever holds it, often far smaller than `side`: the mark shrinks to fit.
  TextLabel& label =
      *root.Child("Mark").Stretch().Touchable(false).Label<TextLabel>(mark, side * 0.42F, ink).Get<TextLabel>();
  label.bestFit = true;
  label.minSize = side * 0.1F;
  label.maxSize = side * 0.42F;
}

void IconBadge::Register(const std::string& path, const std::string& name) const {
  Engine::TemplateRegistry::Main().Register(path, [badge = *this, name](Engine::NodeBuilder& root) {
    if (!name.empty()) root.GetNode().SetName(name);
    badge.Draw(root, kRegisteredSide);
  });
}

}  // namespace Vevidu::Game
