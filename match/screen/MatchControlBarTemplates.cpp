#include "match/screen/MatchControlBarTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/GameScreenDebugPanel.h"
#include "match/screen/MatchControlBar.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Alignment = Engine::Label::Alignment;
using TemplateParts::LocalizedText;

const Color kBar(0.13F, 0.17F, 0.30F);
const Color kGold(1.0F, 0.86F, 0.35F);
const Color kGem(0.35F, 0.80F, 0.95F);
// Deep enough for the white title (7:1) and the gold count of free draws (5.2:1).
const Color kDraw(0.08F, 0.40F, 0.18F);
const Color kUsedUp(0.40F, 0.42F, 0.48F);
// The developer panel's error over its shade: 4.5:1 even where a white board shows through.
const Color kErrorOnShade(1.0F, 0.70F, 0.68F);

// The bar's two bands, each a fingertip high, as offsets of their middles from the bar's: the cards and a
// gems video offer above, the gems, the draw button and the timer below.
constexpr float kBand = MatchControlBarHeight / 4;

TextLabel& Text(NodeBuilder node, const std::string& text, float size, Color color,
                Alignment alignment = Alignment::MiddleCenter) {
  return *node.Label<TextLabel>(text, size, color, alignment).Get<TextLabel>();
}

// A copy of a registered widget under `parent`; null when it is not registered.
// Drawn small, it still takes a fingertip's tap (48 dp) around it.
template <class T>
T* Widget(NodeBuilder& parent, const char* asset, const char* name, Engine::Vec2 offset, float scale) {
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has(asset)) return nullptr;
  Engine::Node& widget = Engine::Node::Clone(*registry.Build(asset), &parent.GetNode());
  widget.SetName(name);
  NodeBuilder(widget)
      .Anchor(offset.x < 0 ? AnchorPreset::Right : AnchorPreset::Left, offset)
      .Scale(scale)
      .TouchArea(TemplateParts::kFingerSide / scale, TemplateParts::kFingerSide / scale);
  return widget.GetComponent<T>();
}

// A widget's text that must stay on one line at every size: a large count
// shrinks to fit, a long name ends in an ellipsis.
void KeepOnOneLine(TextLabel* label, bool shrink) {
  if (label == nullptr) return;
  label->wrap = false;
  if (shrink) {
    label->bestFit = true;
    label->maxSize = label->fontSize;
    label->minSize = label->fontSize / 2;
  } else {
    label->overflow = Engine::TextOverflow::Ellipsis;
  }
}

// A caption of one phase, faded by its canvas group.
NodeBuilder PhaseCaption(NodeBuilder& root, const char* name, const char* key) {
  NodeBuilder caption = root.Child(name).Anchor(AnchorPreset::Center).Size(400, 120).Group();
  LocalizedText(caption.Child("Text").Stretch(), key, 56, Color::White());
  caption.Active(false);
  return caption;
}

// The draw button with its three looks, beside the used-up sign.
Engine::Button& BuildDrawArea(NodeBuilder& controls, MatchControlBar& bar) {
  NodeBuilder area =
      controls.Child("DrawArea").Anchor(AnchorPreset::Center, {0, -kBand}).Size(300, TemplateParts::kFingerSide);
  auto& visibility = area.Add<StateSwitch>();
  NodeBuilder button = area.Child("DrawButton").Stretch().Panel(kDraw, 40, kGold, 6);
  TemplateParts::FingerTouchArea(button);
  button.Button<GameButton>();

  auto& looks = button.Add<StateSwitch>();
  NodeBuilder free2 = button.Child("Free2").Stretch();
  LocalizedText(free2.Child("Title").Stretch(0, 10, 0, 60), "matchcontrolbar_draw", 56, Color::White());
  LocalizedText(free2.Child("Free").Stretch(0, 80, 0, 10), "matchcontrolbar_free_2", 36, kGold);
  NodeBuilder free1 = button.Child("Free1").Stretch().Active(false);
  LocalizedText(free1.Child("Title").Stretch(0, 10, 0, 60), "matchcontrolbar_draw", 56, Color::White());
  LocalizedText(free1.Child("Free").Stretch(0, 80, 0, 10), "matchcontrolbar_free_1", 36, kGold);
  NodeBuilder cost = button.Child("Cost").Stretch().Active(false);
  LocalizedText(cost.Child("Title").Stretch(0, 10, 0, 60), "matchcontrolbar_draw", 56, Color::White());
  cost.Child("Gem").Anchor(AnchorPreset::Bottom, {-40, 20}).Size(44, 44).Panel(kGem, 22);
  bar.drawBtnCostLabel =
      Text(cost.Child("Price").Anchor(AnchorPreset::Bottom, {30, 10}).Size(120, 60), "", 44, Color::White());
  looks.Objects = {{MatchControlBar::DrawFree2, {free2.GetNode()}},
                   {MatchControlBar::DrawFree1, {free1.GetNode()}},
                   {MatchControlBar::DrawCost, {cost.GetNode()}}};
  bar.drawBtnStateSwitch = looks;

  NodeBuilder out = area.Child("DrawUsedUp").Stretch().Panel(kUsedUp, 40).Active(false);
  LocalizedText(out.Child("Text").Stretch(10, 0, 10, 0), "matchcontrolbar_no_more_draws", 40, Color::White());
  visibility.Objects = {{MatchControlBar::DrawVisible, {button.GetNode()}},
                        {MatchControlBar::DrawHidden, {}},
                        {MatchControlBar::DrawOut, {out.GetNode()}}};
  bar.btnStateSwitch = visibility;
  return *button.Get<GameButton>();
}

Engine::Button& GemsVideoButton(NodeBuilder& controls, const char* name, const char* key) {
  NodeBuilder button = controls.Child(name)
                           .Anchor(AnchorPreset::Center, {0, kBand})
                           .Size(300, TemplateParts::kFingerSide)
                           .Panel(kGem, 30);
  button.Button<GameButton>();
  LocalizedText(button.Child("Text").Stretch(10, 0, 10, 0), key, 34, TemplatePalette::Ink);
  button.Active(false);
  return *button.Get<GameButton>();
}

// The overlay pops in above the bar, holds and fades away.
std::shared_ptr<Engine::AnimationClip> FeedbackClip() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "Feedback";
  clip->length = 1.0F;
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 0.5F, 0, 0}, {0.2F, 1.1F, 0, 0}, {0.3F, 1, 0, 0}});
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleX, scale);
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleY, scale);
  clip->AddTrack("", Engine::AnimationClip::Property::GroupAlpha,
                 Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.15F, 1, 0, 0}, {0.8F, 1, 0, 0}, {1.0F, 0, 0, 0}}));
  return clip;
}

void BuildFeedbackOverlay(NodeBuilder& root, MatchControlBar& bar) {
  NodeBuilder overlay = root.Child("FeedbackOverlay").Anchor(AnchorPreset::Top, {0, 110}).Size(760, 150).Group();
  overlay.Panel(kBar, 50, kGold, 6);
  bar.FeedbackTextLabels = {Text(overlay.Child("Text").Stretch(20, 10, 20, 10), "", 70, kGold)};
  auto& animation = overlay.Add<Engine::AnimationPlayer>();
  animation.clip = FeedbackClip();
  animation.clips = {animation.clip};
  bar.FeedbackAnimation = animation;
  overlay.Active(false);
  bar.FeedbackOverlayContainer = overlay.GetNode();
}

// The developer panel's rows, each a fingertip high.
constexpr float kDebugRow = 150;
constexpr float kDebugControl = TemplateParts::kFingerSide;

// A labelled text field of the developer panel.
Engine::InputField& Field(NodeBuilder& row, const char* name, const std::string& hint) {
  NodeBuilder field =
      row.Child(name).Anchor(AnchorPreset::Left, {20, 0}).Size(300, kDebugControl).Panel(Color::White(), 16);
  auto& input = field.Add<Engine::InputField>();
  // A whole number: a sign and ten digits reach past what the panel takes, so it can say so.
  input.characterLimit = 11;
  input.keyboardType = Engine::ScreenKeyboard::Kind::NumberPad;
  TextLabel& text =
      Text(field.Child("Text").Stretch(16, 0, 16, 0), "", 40, TemplatePalette::Ink, Alignment::MiddleLeft);
  // One line inside the field, whatever was typed.
  text.wrap = false;
  text.bestFit = true;
  text.minSize = 20;
  text.maxSize = 40;
  input.textComponent = &text;
  input.placeholder =
      Text(field.Child("Placeholder").Stretch(16, 0, 16, 0), hint, 40, TemplatePalette::Grey, Alignment::MiddleLeft);
  return input;
}

template <class TTarget>
void PanelButton(NodeBuilder& row, const char* name, const std::string& text, TTarget& target,
                 void (TTarget::*member)()) {
  NodeBuilder button = row.Child(name).Anchor(AnchorPreset::Right, {-20, 0}).Size(320, kDebugControl).Panel(kDraw, 16);
  button.Button<GameButton>();
  button.Get<GameButton>()->onClick.Bind(target, member);
  Text(button.Child("Text").Stretch(), text, 36, Color::White());
}

}  // namespace

MatchControlBarParts BuildMatchControlBar(Engine::Node& parent, const std::string& name) {
  NodeBuilder root = NodeBuilder(parent).Child(name).StretchBottom(MatchControlBarHeight);
  root.Image(kBar);
  auto& bar = root.Add<MatchControlBar>();

  // The cards in the bar's upper half, the gems and the timer in its lower half.
  bar.playerProfileWidget =
      Widget<PlayerProfileWidget>(root, "UI/Widgets/PlayerProfileWidget", "PlayerProfile", {12, kBand}, 0.34F);
  bar.opponentProfileWidget =
      Widget<PlayerProfileWidget>(root, "UI/Widgets/PlayerProfileWidget", "OpponentProfile", {-12, kBand}, 0.34F);
  bar.coinWidget = Widget<ResourceWidget>(root, "UI/Widgets/ResourceGemWidget", "GemWidget", {18, -kBand}, 0.88F);
  for (PlayerProfileWidget* profile : {bar.playerProfileWidget.Get(), bar.opponentProfileWidget.Get()}) {
    if (profile != nullptr) KeepOnOneLine(profile->nameText.Get(), false);
  }
  if (bar.coinWidget) KeepOnOneLine(bar.coinWidget->CurrencyLabel.Get(), true);

  NodeBuilder init = PhaseCaption(root, "InitCaption", "matchcontrolbar_get_ready");
  NodeBuilder startTurn = PhaseCaption(root, "StartTurnCaption", "expiry_title_match_reminder");
  NodeBuilder finished = PhaseCaption(root, "FinishedCaption", "ranking_challenge_finished_title");
  NodeBuilder controls = root.Child("PlayControls").Stretch().Group();
  controls.Active(false);
  Engine::Button& drawButton = BuildDrawArea(controls, bar);
  Engine::Button& gemRv = GemsVideoButton(controls, "GemRvButton", "matchcontrolbar_gem_video");
  Engine::Button& gemRvHighCpm = GemsVideoButton(controls, "GemRvHighCpmButton", "matchcontrolbar_gem_video_high");
  bar.gemRvButton = gemRv.GetNode();
  bar.gemRvHighCpmButton = gemRvHighCpm.GetNode();

  NodeBuilder timer = controls.Child("Timer").Anchor(AnchorPreset::Right, {-30, -kBand}).Size(222, 90).Panel(kGold, 45);
  bar.timerContainer = timer.GetNode();
  bar.timerText = Text(timer.Child("Text").Stretch(), "", 60, TemplatePalette::Ink);
  bar.normalTimerColor = TemplatePalette::Ink;
  bar.urgentTimerColor = TemplatePalette::Red;

  auto& phases = root.Child("Phases").Add<StateSwitch>();
  phases.Objects = {{MatchControlBar::StateInit, {init.GetNode()}},
                    {MatchControlBar::StateStartTurn, {startTurn.GetNode()}},
                    {MatchControlBar::StateTurnStarted, {controls.GetNode()}},
                    {MatchControlBar::StateFinished, {finished.GetNode()}}};
  bar.stateSwitch = phases;

  BuildFeedbackOverlay(root, bar);
  return {bar, drawButton, gemRv, gemRvHighCpm};
}

GameScreenDebugPanel& BuildGameScreenDebugPanel(Engine::Node& parent) {
  NodeBuilder root = NodeBuilder(parent).Child("DebugPanel").Stretch();
  auto& panel = root.Add<GameScreenDebugPanel>();
  // Unfolded, the rows shade the whole match as a dialog would: a developer reads
  // the board again once they are folded away.
  NodeBuilder rows = root.Child("Rows").Stretch().Image(Color(0, 0, 0, 0.7F)).Touchable(true).Active(false);
  panel.rows = rows.GetNode();

  NodeBuilder timerRow = rows.Child("TimerRow").StretchTop(kDebugRow, 150);
  panel.timerInputField = Field(timerRow, "TimerInput", "seconds");
  PanelButton(timerRow, "SetTimerButton", "Set timer", panel, &GameScreenDebugPanel::SetTimer);

  NodeBuilder scoreRow = rows.Child("ScoreRow").StretchTop(kDebugRow, 150 + kDebugRow + 10);
  panel.scoreInputField = Field(scoreRow, "ScoreInput", "points");
  PanelButton(scoreRow, "IncScoreButton", "Add score", panel, &GameScreenDebugPanel::IncScore);

  NodeBuilder wordRow = rows.Child("WordCheckRow").StretchTop(kDebugRow, 150 + 2 * (kDebugRow + 10));
  Text(wordRow.Child("Caption").Anchor(AnchorPreset::Left, {20, 0}).Size(300, 80), "No word check:", 36, Color::White(),
       Alignment::MiddleLeft);
  panel.checkValidWords =
      Text(wordRow.Child("Value").Anchor(AnchorPreset::Left, {330, 0}).Size(160, 80), "False", 40, kGold);
  PanelButton(wordRow, "ToggleWordCheckButton", "Toggle", panel, &GameScreenDebugPanel::ToggleWordCheck);

  panel.errorLabel = Text(rows.Child("Error").StretchTop(80, 150 + 3 * (kDebugRow + 10)), "", 36, kErrorOnShade);

  // Folded into a tab above the settings button, clear of the boards, so a debug build plays as a release one;
  // over the rows, so the same tab folds them again.
  NodeBuilder tab = root.Child("FoldButton")
                        .Anchor(AnchorPreset::BottomRight, {-40, MatchControlBarHeight + 697})
                        .Size(160, kDebugControl);
  tab.Panel(kDraw, 30).Button<GameButton>().Get<GameButton>()->onClick.Bind(panel, &GameScreenDebugPanel::ToggleRows);
  Text(tab.Child("Text").Stretch(), "Debug", 36, Color::White());
  root.Active(false);
  return panel;
}

}  // namespace Vevidu::Game
