/*
 * Shows how far the player is through a stage of levels, and plays the sequence that follows a
 * finished level. Init records the resting layout that the slides and label tweens later return
 * to, so it must run before any of them. SnapToCurrent works out the stage and level from the
 * player's record and draws them without animation. PlayLevelComplete hides the play section and
 * animates the finished level; CrossFadeToPlayButton brings the section back and snaps to the new
 * current level.
 */
#include "ui/widgets/ProgressionBar.h"

#include <algorithm>
#include <cstddef>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/TextAnimator.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

std::string LevelText(const char* key, std::int32_t levelNumber) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key,
                            {{"levelNum", Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{levelNumber})}});
}

}  // namespace

// Starts from the stage of the last attempted level and follows next-stage ids past completed
// stages. An id of 0 ends the chain and returns the last stage even though it is completed; an id
// without a template returns null, so callers must handle null.
const game::EntityTemplate* ProgressionBar::CurrentStage(Player& player) {
  const std::int32_t last = player.Record().last_level_attempted();
  if (last < 1) return nullptr;
  const game::EntityTemplate* level = player.GetEntityTemplateById(last);
  if (level == nullptr) return nullptr;
  const game::EntityTemplate* stage =
      player.GetEntityTemplateById(level->components().derived().word_level_stage_parent());
  // Bounded by the number of stages a chain can hold; content never loops, but a bad pack must not hang.
  for (int step = 0; stage != nullptr && player.IsStageCompleted(*stage) && step < 10000; ++step) {
    const std::int32_t next = stage->components().derived().next_word_stage_id();
    if (next == 0) break;
    stage = player.GetEntityTemplateById(next);
  }
  return stage;
}

ProgressionBar::Placement ProgressionBar::PlaceLevel(Player& player, const game::EntityTemplate& level) {
  Placement placement;
  placement.stage = player.GetEntityTemplateById(level.components().word_level_reference().stage_id());
  if (placement.stage == nullptr) return placement;
  const auto& levels = placement.stage->components().word_stage().word_levels();
  placement.n = levels.size();
  const auto found = std::find(levels.begin(), levels.end(), level.entity_template_id());
  // The index is zero-based, with -1 for a level its stage does not list. Callers rely on that: -1
  // + 1 makes the level-complete target 0.
  placement.index = found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
  return placement;
}

void ProgressionBar::Init() {
  OriginalParent = GetNode().Parent();
  // These values are taken while the layout is still at rest. Reading them after a slide or label
  // tween had begun would make a passing position the one the bar returns to.
  if (Containiner) OriginalPosition = Containiner->Rect().AnchoredPosition();
  if (LevelCompleteLabel) {
    LevelCompleteInitialAnchor = LevelCompleteLabel->GetNode().Rect().AnchoredPosition();
    LevelCompleteInitialScale = LevelCompleteLabel->GetNode().Rect().LocalScale();
  }
  SafeSetExtensions::SafeSetActive(PlayNextLevelSection, true);
  SafeSetExtensions::SafeSetActive(LevelCompleteSection, false);
  SnapToCurrent();
}

void ProgressionBar::SnapToCurrent() {
  SafeSetExtensions::SafeSetFill(PreviewFillBar, 0);
  Player* player = GameState::Player();
  const game::EntityTemplate* stage = player ? CurrentStage(*player) : nullptr;
  const game::EntityTemplate* level = nullptr;
  if (stage != nullptr) {
    for (const std::int32_t id : stage->components().word_stage().word_levels()) {
      level = player->GetEntityTemplateById(id);
      // Stops at the first level not yet completed, passing over ids without a template. If
      // nothing stops it, level holds whatever the last id resolved to.
      if (level != nullptr && !player->IsLevelCompleted(*level)) break;
    }
  }
  if (level != nullptr) {
    const game::WordLevelPersistentState* state = player->GetLevelState(*level);
    if (state != nullptr && state->completed()) {
      // With the listed levels done, the bar moves on to the following level if that has a
      // template; otherwise it stays on the completed one. The new level may belong to another
      // stage, so the placement below is looked up from the level, not from the stage found above.
      if (const auto* next = player->GetEntityTemplateById(level->components().word_level_reference().next_level_id()))
        level = next;
    }
  }
  // With no level to show, label, gift, dividers and fill are all cleared, so nothing from an
  // earlier snap stays on screen.
  if (level == nullptr || !level->components().has_word_level_reference()) {
    SafeSetExtensions::SafeSetText(ButtonLevelLabel, "");
    SafeSetExtensions::SafeSetActive(GiftIcon, false);
    for (const auto& divider : LevelDividers) SafeSetExtensions::SafeSetActive(divider, false);
    SafeSetExtensions::SafeSetFill(FillBar, 0);
    return;
  }
  SafeSetExtensions::SafeSetText(ButtonLevelLabel,
                                 LevelText("level_label", level->components().word_level_reference().level_id()));
  const Placement placement = PlaceLevel(*player, *level);
  SafeSetExtensions::SafeSetActive(
      GiftIcon, placement.stage != nullptr && placement.stage->components().word_stage().completion_reward_etid() > 0);
  // Dividers sit between levels, so there is one fewer than the levels: 5 levels show the first
  // four, and a single level shows none.
  for (std::size_t i = 0; i < LevelDividers.size(); ++i)
    SafeSetExtensions::SafeSetActive(LevelDividers[i], static_cast<int>(i) < placement.n - 1);
  // The table is indexed by the number of levels, not of dividers: 5 levels read
  // DividerSpacing[5], which needs at least six entries. A count beyond the table leaves the
  // spacing as it was.
  if (DividerLayoutGroup && placement.n >= 0 && static_cast<std::size_t>(placement.n) < DividerSpacing.size())
    DividerLayoutGroup->spacing = DividerSpacing[placement.n];
  // A level outside its stage's list gives a negative fill, drawn empty.
  SafeSetExtensions::SafeSetFill(
      FillBar, placement.n > 0 ? std::max(0.0F, static_cast<float>(placement.index) / placement.n) : 0);
}

// Yields false when there is no player or no usable level, or when the bar is destroyed during a
// wait; true means the sequence ran to its end. After each wait, self is checked before any member
// is used, and a new wait needs the same check.
Engine::Task<bool> ProgressionBar::PlayLevelComplete(std::int32_t levelEtid) {
  const Engine::Ref<ProgressionBar> self(*this);
  Player* player = GameState::Player();
  const game::EntityTemplate* level = player ? player->GetEntityTemplateById(levelEtid) : nullptr;
  if (level == nullptr || !level->components().has_word_level_reference()) co_return false;
  // A previous run left the label at its target anchor and scale and the section faded to 0, so
  // position, scale and alpha are all restored before anything is shown.
  if (LevelCompleteLabel) {
    LevelCompleteLabel->GetNode().Rect().SetAnchoredPosition(LevelCompleteInitialAnchor);
    LevelCompleteLabel->GetNode().Rect().SetLocalScale(LevelCompleteInitialScale);
  }
  SafeSetExtensions::SafeSetActive(PlayNextLevelSection, false);
  SafeSetExtensions::SafeSetActive(LevelCompleteSection, true);
  SafeSetExtensions::SafeSetAlpha(LevelCompleteSection, 1);
  SafeSetExtensions::SafeSetActive(LevelCompleteLabel, true);
  if (LevelCompleteLabel) {
    if (auto* animator = LevelCompleteLabel->GetComponent<Engine::TextAnimator>()) animator->Reset();
    LevelCompleteLabel->SetText(
        LevelText("level_complete_label", level->components().word_level_reference().level_id()));
  }
  GetNode().SetActive(true);
  // The container is placed HiddenDrop below its resting place, so the slide below has a distance
  // to cover.
  if (Containiner) Containiner->Rect().SetAnchoredPosition({OriginalPosition.x, OriginalPosition.y - HiddenDrop});
  const Placement placement = PlaceLevel(*player, *level);
  // Unlike the snap, this counts the level just finished: index 2 of 5 gives 3 / 5 = 0.6. The
  // preview bar jumps there at once, and FillBar catches up after the slide.
  const float target = placement.n > 0 ? static_cast<float>(placement.index + 1) / placement.n : 0;
  SafeSetExtensions::SafeSetFill(PreviewFillBar, target);
  // Started without being awaited, so the feature bar's own animation does not hold up the slide.
  if (FeatureBar* featureBar = GameState::FeatureBar()) Common::TaskExtensions::WrapErrors(featureBar->ShowAnimated());
  if (Containiner) {
    co_await Engine::PropertyTweens::AnchorPos(*Containiner, OriginalPosition, SlideSeconds)
        .SetEase(Engine::Ease::OutBack)
        .Completion();
  }
  if (!self) co_return false;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("PopupOpenWhoosh");
  // Delay and tween take 0.9 s together, so the fill has arrived before the 1000 ms wait below
  // ends.
  if (FillBar) Engine::PropertyTweens::Fill(*FillBar, target, 0.5F).Delay(0.4F);
  SafeSetExtensions::SafeSetActive(LevelCompleteLabel, true);
  if (LevelCompleteLabel) LevelCompleteLabel->TriggerAnimIfRelevant();
  co_await Engine::Delay(1000);
  if (!self) co_return false;
  TweenLevelCompleteLabelToTargetSize();
  // Shorter than the tweens just started: the label needs 0.4 s and the section's fade ends after
  // 1.95 s, so both are still running when the caller resumes.
  co_await Engine::Delay(300);
  co_return static_cast<bool>(self);
}

void ProgressionBar::TweenLevelCompleteLabelToTargetSize() {
  if (LevelCompleteLabel) {
    Engine::Node& label = LevelCompleteLabel->GetNode();
    Engine::PropertyTweens::AnchorPos(label, LevelCompleteTargetAnchor, 0.4F);
    Engine::PropertyTweens::Scale(label, LevelCompleteTargetScale, 0.4F);
  }
  if (LevelCompleteSection) {
    // The callback runs after the 1.2 s delay and 0.75 s fade, when this bar may be gone. It
    // therefore captures its own reference to the label instead of this, and tests it before use.
    const Engine::Ref<AnimatedTextLabel> label = LevelCompleteLabel;
    Engine::PropertyTweens::Fade(*LevelCompleteSection, 0, 0.75F).Delay(1.2F).OnComplete([label] {
      if (label) label->SetText("");
    });
  }
}

void ProgressionBar::CrossFadeToPlayButton() {
  SafeSetExtensions::SafeSetActive(PlayNextLevelSection, true);
  SafeSetExtensions::SafeSetActive(LevelCompleteLabel, true);
  if (PlayNextLevelSection) Engine::PropertyTweens::Fade(*PlayNextLevelSection, 1, 0.2F);
  // Clears the preview fill and redraws button label, dividers and fill for the level that is now
  // current.
  SnapToCurrent();
}

Engine::Task<void> ProgressionBar::ShowAnimated() {
  if (!Containiner) co_return;
  co_await Engine::PropertyTweens::AnchorPos(*Containiner, OriginalPosition, SlideSeconds)
      .SetEase(Engine::Ease::OutBack)
      .Completion();
}

// Slides the container down but leaves the node active, so ShowAnimated can bring it back without
// a call to Show. Show and Hide switch the node and do not move the container.
Engine::Task<void> ProgressionBar::HideAnimated() {
  if (!Containiner) co_return;
  co_await Engine::PropertyTweens::AnchorPos(*Containiner, {OriginalPosition.x, OriginalPosition.y - HiddenDrop},
                                             SlideSeconds)
      .SetEase(Engine::Ease::InBack)
      .Completion();
}

void ProgressionBar::Show() { GetNode().SetActive(true); }
void ProgressionBar::Hide() { GetNode().SetActive(false); }
void ProgressionBar::HideImmediate() { GetNode().SetActive(false); }

void ProgressionBar::Blur() {
  UIManager* manager = UIManager::Installed();
  if (Engine::Node* background = manager ? manager->BackgroundCanvas() : nullptr) GetNode().SetParent(background, true);
}

void ProgressionBar::UnBlur() {
  // Returns to the parent recorded by Init; if that node no longer exists, the bar stays where it
  // is.
  if (OriginalParent) GetNode().SetParent(OriginalParent.Get(), true);
}

void ProgressionBar::OnPlayButtonClicked() { Common::TaskExtensions::WrapErrors(BeginLevel()); }

Engine::Task<void> ProgressionBar::BeginLevel() {
  // The interstitial planner has no level-click prompt in this build, so a
  // press has nothing to show before the level; the word mode starts it.
  co_return;
}

void ProgressionBar::OnDestroy() {
  // Unregisters only if this bar is still the registered one, so destroying an old bar does not
  // remove a newer one that has taken its place.
  if (GameState::ProgressionBar() == this) GameState::SetProgressionBar(nullptr);
}

}  // namespace Vevidu::Game
