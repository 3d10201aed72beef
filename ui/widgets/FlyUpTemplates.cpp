#include "ui/widgets/FlyUpTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/LeaguePointsFlyup.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// Opaque and rimmed: a notice passes over dialogs and screens alike and must
// read as a card of its own, not as letters over theirs.
const Color kBadge(0.12F, 0.10F, 0.22F);
const Color kGem(0.35F, 0.75F, 0.95F);
const Color kGold(1.0F, 0.86F, 0.35F);

// The moving, fading badge in the middle of the filled notice. It is only a
// view: taps go through it to the dialog or screen beneath.
NodeBuilder Badge(NodeBuilder& root, float width, Engine::Ref<Engine::CanvasGroup>& group) {
  root.Stretch();
  NodeBuilder badge = root.Child("Display").Anchor(AnchorPreset::Center).Size(width, 150).Panel(kBadge, 40, kGold, 4);
  group = badge.Add<Engine::CanvasGroup>();
  group->blocksRaycasts = false;
  return badge;
}

void BuildResourceFlyup(NodeBuilder& root) {
  auto& notice = root.Add<FlyUpText>();
  NodeBuilder badge = Badge(root, 480, notice.CurrencyDisplayGroup);
  notice.IconContainer =
      badge.Child("Icon").Anchor(AnchorPreset::Left, {50, 0}).Size(100, 100).Panel(kGem, 30).GetNode();
  TextLabel& amount = TemplateParts::Text(badge.Child("Amount").Stretch(170, 0, 30, 0), "", 72, kGold);
  amount.alignment = Engine::Label::Alignment::MiddleLeft;
  // A big grant shrinks onto the one line rather than breaking between its digits.
  amount.wrap = false;
  notice.CurrencyAmount = amount;
}

void BuildGenericFlyUp(NodeBuilder& root) {
  auto& notice = root.Add<FlyUpText>();
  NodeBuilder badge = Badge(root, 680, notice.CurrencyDisplayGroup);
  TextLabel& text =
      *badge.Child("Text").Stretch(30, 0, 30, 0).Label<TextLabel>("", 56, Color::White()).Get<TextLabel>();
  // A long line (a team's name in a translated sentence) shrinks into the card rather than overflow it.
  text.bestFit = true;
  text.minSize = 32;
  text.maxSize = 56;
  notice.CurrencyAmount = text;
}

void BuildLeaguePointsFlyup(NodeBuilder& root) {
  auto& notice = root.Add<LeaguePointsFlyup>();
  NodeBuilder badge = Badge(root, 360, notice.CurrencyDisplayGroup);
  notice.AmountLabel = *badge.Child("Amount").Stretch().Label<TextLabel>("", 72, kGold).Get<TextLabel>();
}

}  // namespace

void RegisterFlyUpTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(FlyUpText::ResourceAsset, BuildResourceFlyup);
  registry.Register(FlyUpText::GenericAsset, BuildGenericFlyUp);
  registry.Register(LeaguePointsFlyup::Asset, BuildLeaguePointsFlyup);
}

}  // namespace Vevidu::Game
