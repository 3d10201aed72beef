/*
 * Builds the node trees of the two busy overlays in code and registers them under the asset paths
 * their classes name. Overlay() makes the part they share and stores its nodes in the
 * LoadingScreen component, which later fades, titles and animates them through those references.
 * The ad-break screen adds its text and spinner to the panel it gets back.
 */
#include "ui/loading/BusyOverlayTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/loading/AdBreakLoadingScreen.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingSpinner.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kShade(0.05F, 0.04F, 0.10F, 0.70F);
const Color kPanel(0.20F, 0.16F, 0.36F);
const Color kDot(1.0F, 0.82F, 0.30F);
const Color kArc(0.45F, 0.85F, 1.0F);
constexpr int kDotCount = 3;

// The shade over the whole interface (it takes every touch), the panel, its
// title and the dots; the overlay's component is filled in.
NodeBuilder Overlay(NodeBuilder& root, LoadingScreen& overlay, float panelHeight) {
  root.Stretch();
  overlay.LoadingScreenCanvasGroup = root.Add<Engine::CanvasGroup>();
  root.Child("Shade").Stretch().Image(kShade).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(760, panelHeight).Panel(kPanel, 40);
  // Left empty here: LoadingScreen writes the title when it is displayed.
  overlay.LoadingScreenTitle =
      *panel.Child("Title").StretchTop(120, 50).Label<TextLabel>("", 56, Color::White()).Get<TextLabel>();
  NodeBuilder dots = panel.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 70}).Size(240, 40);
  for (int i = 0; i < kDotCount; ++i) {
    // Offsets 20, 100 and 180: dots 40 wide at a step of 80 leave gaps of 40 between them.
    NodeBuilder dot = dots.Child("Dot" + std::to_string(i))
                          .Anchor(AnchorPreset::Left, {20.0F + static_cast<float>(i) * 80.0F, 0})
                          .Size(40, 40)
                          .Panel(kDot, 20);
    // Order matters: each dot's pulse is delayed by its index in this list, so the wave runs left
    // to right.
    overlay.Dots.emplace_back(*dot.Get<Engine::Image>());
  }
  return panel;
}

void BuildLoadingScreen(NodeBuilder& root) { Overlay(root, root.Add<LoadingScreen>(), 300); }

void BuildAdBreakLoadingScreen(NodeBuilder& root) {
  // The component goes on first, since Overlay() fills in the fields it inherits from
  // LoadingScreen.
  auto& overlay = root.Add<AdBreakLoadingScreen>();
  NodeBuilder panel = Overlay(root, overlay, 560);
  NodeBuilder thanks = panel.Child("Thanks").Stretch(40, 170, 40, 260);
  thanks.Label<TextLabel>("A short break, then you play on.", 40, Color(0.85F, 0.85F, 0.95F));
  TemplateParts::Localize(thanks, "adbreakloadingscreen_thanks");
  NodeBuilder arc = panel.Child("Spinner")
                        .Anchor(AnchorPreset::Bottom, {0, 200})
                        .Size(90, 90)
                        .Image(kArc)
                        .Filled(Engine::Image::FillMethod::Radial360, 2);
  // Get finds the image that the chain above put on this node, so the spinner is added after it.
  arc.Add<LoadingSpinner>().Image = *arc.Get<Engine::Image>();
}

}  // namespace

// Must run before the first display: LoadingScreen::Display throws when its asset path yields no
// node with a LoadingScreen.
void RegisterBusyOverlayTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LoadingScreen::DefaultAsset, BuildLoadingScreen);
  registry.Register(AdBreakLoadingScreen::Asset, BuildAdBreakLoadingScreen);
}

}  // namespace Vevidu::Game
