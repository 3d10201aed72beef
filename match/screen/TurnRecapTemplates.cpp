#include "match/screen/TurnRecapTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardTableTemplates.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

constexpr const char* kProfileAsset = "UI/Widgets/PlayerProfileWidget";
// Reference units: the recap's table lies where the screen's own table does,
// the line just above it, over the lower part of the player's board.
constexpr float kTableInset = 200;
constexpr float kLineBottom = kTableInset + CardTableTemplates::TableHeight + 20;
constexpr float kLineWidth = 1000;
constexpr float kLineHeight = 230;
constexpr float kProfileScale = 0.42F;
// The bot's card ends at about 515 of the line: what it scored is told to its right.
constexpr float kLabelLeft = 550;

PlayerProfileWidget* Profile(NodeBuilder& parent) {
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has(kProfileAsset)) return nullptr;
  Engine::Node& card = Engine::Node::Clone(*registry.Build(kProfileAsset), &parent.GetNode());
  card.SetName("RecapProfile");
  NodeBuilder(card).Anchor(AnchorPreset::Left, {120, 0}).Scale(kProfileScale);
  return card.GetComponent<PlayerProfileWidget>();
}

}  // namespace

void BuildTurnRecap(NodeBuilder& root, GameScreenView_TurnBased& screen) {
  NodeBuilder container = root.Child("Recap").Stretch().Image(TemplatePalette::Underlay).Touchable(false);
  container.Group(0, false, false).Active(false);
  screen.recapContainer = *container.Get<Engine::CanvasGroup>();

  Engine::Node& table = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(CardTableTemplates::CardTableAsset),
                                            &container.GetNode());
  table.SetName("RecapCardTable");
  NodeBuilder(table).StretchBottom(CardTableTemplates::TableHeight, kTableInset);
  screen.recapCardController = *table.GetComponent<GameCardController>();

  NodeBuilder line = container.Child("RecapLine")
                         .Anchor(AnchorPreset::Bottom, {0, kLineBottom})
                         .Size(kLineWidth, kLineHeight)
                         .Panel(TemplatePalette::Panel, 40);
  line.Group(0, false, false);
  screen.recapLabelContainer = *line.Get<Engine::CanvasGroup>();
  screen.recapProfileWidget = Profile(line);
  NodeBuilder label = line.Child("RecapLabel").Stretch(kLabelLeft, 20, 30, 20);
  label.Label<TextLabel>("", 46, TemplatePalette::Ink);
  TextLabel& recap = *label.Get<TextLabel>();
  // A translated line ("... a marqué une Petite suite") can run past the line: it shrinks rather than overflow.
  recap.bestFit = true;
  recap.minSize = 30;
  recap.maxSize = 46;
  screen.recapLabel = recap;

  // Below the screen's overlays, so that the settings or a dialog opened meanwhile show above it.
  if (const Engine::Node* overlays = root.GetNode().Find("Overlays"))
    container.GetNode().SetSiblingIndex(overlays->SiblingIndex());
}

}  // namespace Vevidu::Game
