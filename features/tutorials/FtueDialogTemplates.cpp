#include "features/tutorials/FtueDialogTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Text;
using TemplateParts::WideButton;

const Color kGold(1.0F, 0.84F, 0.35F);
const Color kBlue(0.25F, 0.45F, 0.85F);

GameButton& Button(NodeBuilder node) {
  node.Button<GameButton>();
  return *node.Get<GameButton>();
}

// The dimmed backdrop and the centred card every dialog here sits on.
NodeBuilder Card(NodeBuilder& root, float width, float height) {
  root.Stretch();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  return root.Child("Panel").Anchor(AnchorPreset::Center).Size(width, height).Panel(TemplatePalette::Panel, 48);
}

void CloseCross(NodeBuilder& panel, BaseDialog& dialog) {
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(TemplatePalette::Red, 50);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  Button(close).onClick.Bind(dialog, &BaseDialog::Close);
}

// ---- New-feature announcements ---------------------------------------------

struct FeatureSample {
  const char* path;
  const char* title;
  const char* body;
  Color tint;
};

constexpr FeatureSample kFeatureSamples[] = {
    {"UI/Dialogs/FeatureUnlocked/DuelJourney", "Duel Journey",
     "Beat the bosses of the journey one by one for bigger chests at every stop.", Color(0.55F, 0.30F, 0.75F)},
    {"UI/Dialogs/FeatureUnlocked/Leagues", "Leagues", "Earn league points with every match and climb each week.",
     Color(0.20F, 0.55F, 0.80F)},
};

void BuildFeatureUnlocked(NodeBuilder& root, const FeatureSample& sample) {
  auto& dialog = root.Add<FeatureUnlockedDialog>();
  NodeBuilder panel = Card(root, 940, 1160);
  CloseCross(panel, dialog);
  NodeBuilder banner = panel.Child("Banner").AnchorTop(60).Size(700, 130).Panel(kGold, 65);
  auto& states = banner.Add<StateSwitch>();
  NodeBuilder isNew = banner.Child("New").Stretch();
  Text(isNew, "NEW!", 72, TemplatePalette::Ink);
  NodeBuilder unlocked = banner.Child("Unlocked").Stretch();
  Text(unlocked, "UNLOCKED", 64, TemplatePalette::Ink);
  states.Objects = {{FeatureUnlockedDialog::NewState, {isNew.GetNode()}},
                    {FeatureUnlockedDialog::UnlockedState, {unlocked.GetNode()}}};
  dialog.stateSwitch = states;
  NodeBuilder art = panel.Child("Art").AnchorTop(230).Size(420, 420).Panel(sample.tint, 210, kGold, 10);
  Text(art.Child("Initial").Stretch(), std::string(1, sample.title[0]), 220, Color::White());
  Text(panel.Child("Title").StretchTop(100, 670), sample.title, 76, TemplatePalette::Ink);
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 790, 60, 210), sample.body, 44,
                         TemplatePalette::Ink);
  body.wrap = true;
  WideButton(panel.Child("OkButton").AnchorBottom(50).Size(520, 130), "Let's go", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

void RegisterFtueDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  for (const FeatureSample& sample : kFeatureSamples) {
    registry.Register(sample.path, [&sample](NodeBuilder& root) { BuildFeatureUnlocked(root, sample); });
  }
}

}  // namespace Vevidu::Game
