/*
 * Fills the journey screen from the duel journey manager and starts matches from it. Setup reads
 * the event, levels, boss and stored progress, then fills the boss panel, hearts, list and
 * spacers; the list comes before the spacers, which are placed beside one of its items. A fresh
 * entry also queues a scroll that OnUpdate steps frame by frame. OnUpdate keeps the time left
 * current too, and leaves the screen once the event has ended. Taps on a card and on the boss pass
 * the same check against the current progress before a match begins.
 */
#include "features/ladders/dueljourney/DuelJourneyView.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "common/view/ViewObjectExtensions.h"
#include "engine/anim/Ease.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "features/devtools/AdminCommand.h"
#include "features/ladders/dueljourney/DuelJourneyListItem.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/DuelJourneyTutorialDialog.h"
#include "match/play/PellmoraGameManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/events/EventInstance.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DuelJourneyView"); }
// Null when no journey service is set or when it is of another type, so callers check the result
// before using it.
DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }
std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

}  // namespace

// Starts both tasks without waiting for them. The list returns to its origin only on a fresh
// entry, so coming back from another screen keeps the place the player had scrolled to.
void DuelJourneyView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  if (DuelJourneyManager* manager = Manager()) Common::TaskExtensions::WrapErrors(manager->SetSeenCurrentEvent());
  if (!back && listContainerRectT) listContainerRectT->Rect().SetAnchoredPosition({0, 0});
  Common::TaskExtensions::WrapErrors(Setup(back));
}

void DuelJourneyView::OnShown(bool back) {
  ScreenView::OnShown(back);
  if (back) return;
  if (DuelJourneyManager* manager = Manager()) manager->LogDuelJourneyEnter(StatsSource);
  ScrollToLevel();
}

void DuelJourneyView::OnHidding(bool back) {
  ScreenView::OnHidding(back);
  StopScrollAnim();
}

// The screen is built before the dialog opens, so it is already filled behind it. It is built
// again whatever the answer, since the lives may have changed meanwhile, but only a revival
// scrolls to the level.
Engine::Task<void> DuelJourneyView::Setup(bool) {
  Setup();
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr || manager->GetState().lives_left() > 0) co_return;
  const bool revived = co_await DuelJourneyOutOfLivesDialog::Display();
  Setup();
  if (revived) ScrollToLevel();
}

void DuelJourneyView::Setup() {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) return;
  const auto* event = manager->GetEventInstance();
  const game::DuelJourneyLocalState state = manager->GetState();
  const auto& levels = manager->GetLevels();
  const auto& boss = manager->GetBossCharacter(event);
  Log().Debug("DJ Event " + std::to_string(state.event_id()));
  SafeSetExtensions::SafeSetText(finalWordmasterText, General("duel_journey_wordmaster", {{"name", boss.name()}}));
  // The earlier icon goes before a new one is made, otherwise repeated builds would stack icons in
  // the container.
  if (bossIconContainer) {
    for (Engine::Node* child : bossIconContainer->Children()) Engine::Object::Destroy(child);
    Common::IAssetManager* assets = ServiceLocator::Assets();
    if (Engine::Node* icon = assets != nullptr ? assets->CreateAsset(boss.view_icon(), "", true) : nullptr) {
      Common::UIUtils::SetParent(*icon, *bossIconContainer);
      if (auto* widget = icon->GetComponent<DuelJourneyBoss>()) widget->Setup(false, false);
    }
  }
  BuildHearts(state.lives_total(), state.lives_left());
  // An empty date means no deadline: TimeText then shows zeros and OnUpdate does not leave the
  // screen.
  timerTarget_ = event != nullptr ? event->EndsOn : Common::DateTime();
  SafeSetExtensions::SafeSetText(timeLeftText, TimeText());
  const auto n = static_cast<std::int32_t>(levels.size());
  // Progress is the index of the level to play next, so it reaches n once the boss, the last
  // level, is beaten.
  const std::int32_t p = state.progress();
  SafeSetExtensions::SafeSetText(bossNameText, boss.name());
  SafeSetExtensions::SafeSetText(bossLevelText, General("level_label", {{"levelNum", std::to_string(n)}}));
  ShowBossPortrait(boss.bot_icon());
  // With ten levels, progress 4 gives "locked", 9 gives "current" and 10 gives "complete".
  if (bossStateSwitch) bossStateSwitch->SetState(p == n - 1 ? "current" : p < n ? "locked" : "complete");
  const auto& message = p < n ? boss.in_progress_text() : boss.won_text();
  SafeSetExtensions::SafeSetText(bossMessageText, Common::Loc::alize(message.sheet(), message.key()));
  if (bossRewardObj) bossRewardObj->SetActive(p < n);
  BuildList(n, p);
  PlaceSpacers(n, p);
  if (listItemTemplate) listItemTemplate->GetNode().SetActive(false);
}

void DuelJourneyView::ShowBossPortrait(const std::string& botIcon) {
  if (!bossPortraitContainer) return;
  Common::ViewObjectExtensions::DestroyAllChildren(*bossPortraitContainer);
  Common::TaskExtensions::WrapErrors(DuelJourneyListItem::LoadAvatar(botIcon, bossPortraitContainer));
}

// Grows the row of hearts to the total and reuses those already made. A total of 3 with 2 left
// gives full, full, empty.
void DuelJourneyView::BuildHearts(std::int32_t total, std::int32_t left) {
  if (!lifeHeartTemplate || lifeHeartTemplate->GetNode().Parent() == nullptr) return;
  for (std::int32_t i = 0; i < total; ++i) {
    if (static_cast<std::size_t>(i) >= lifeHeartInstances_.size()) {
      Engine::Node& copy = Engine::Node::Clone(lifeHeartTemplate->GetNode(), lifeHeartTemplate->GetNode().Parent());
      lifeHeartInstances_.push_back(copy.GetComponent<StateSwitch>());
    }
    lifeHeartInstances_[i]->SetState(i < left ? "full" : "empty");
    // A reused heart may have been hidden by an earlier build with a smaller total.
    lifeHeartInstances_[i]->GetNode().SetActive(true);
  }
  // The clamp to 0 matters because a negative total converted to size_t would become huge and the
  // surplus hearts would stay visible.
  for (std::size_t i = std::max<std::int32_t>(total, 0); i < lifeHeartInstances_.size(); ++i)
    lifeHeartInstances_[i]->GetNode().SetActive(false);
  lifeHeartTemplate->GetNode().SetActive(false);
}

// Makes one item for each level except the last, which the boss panel stands for. Like the hearts,
// items are added when short and hidden when surplus, so listItems_ never shrinks.
void DuelJourneyView::BuildList(std::int32_t count, std::int32_t progress) {
  DuelJourneyManager* manager = Manager();
  if (!listItemTemplate || manager == nullptr || listItemTemplate->GetNode().Parent() == nullptr) return;
  const auto& levels = manager->GetLevels();
  const game::DuelJourneyLocalState state = manager->GetState();
  (void)progress;
  for (std::int32_t i = 0; i <= count - 2; ++i) {
    if (static_cast<std::size_t>(i) >= listItems_.size()) {
      Engine::Node& copy = Engine::Node::Clone(listItemTemplate->GetNode(), listItemTemplate->GetNode().Parent());
      listItems_.push_back(copy.GetComponent<DuelJourneyListItem>());
    }
    DuelJourneyListItem& item = *listItems_[i];
    // The highest level comes first: with ten levels, item 0 shows level index 8 and item 8 shows
    // level index 0.
    item.Setup(count - 2 - i, levels, state);
    item.OnSelected = [this](std::int32_t level) { OnItemSelected(level); };
    item.GetNode().SetActive(true);
  }
  for (std::size_t i = std::max<std::int32_t>(count - 1, 0); i < listItems_.size(); ++i)
    listItems_[i]->GetNode().SetActive(false);
}

// Sets the current level's item apart with a spacer on either side. Both spacers are first taken
// out of the list, so that one left from the last build does not shift the sibling indices read
// below.
void DuelJourneyView::PlaceSpacers(std::int32_t count, std::int32_t progress) {
  for (Engine::Node* spacer : {spacerTop.Get(), spacerBottom.Get()}) {
    if (spacer == nullptr) continue;
    spacer->SetActive(false);
    if (listViewportRectT) spacer->SetParent(listViewportRectT.Get(), false);
  }
  // A boss fight or a finished ladder has no current item in the list, so both spacers stay hidden
  // under the viewport.
  if (!listContainerRectT || progress < 0 || progress > count - 2) return;
  DuelJourneyListItem* current = listItems_.at(static_cast<std::size_t>(count - 2 - progress));
  // Level 0 has nothing below it. The lower spacer goes in first, since placing it after the item
  // leaves the item's own index unchanged.
  if (spacerBottom && progress > 0) {
    spacerBottom->SetParent(listContainerRectT.Get(), false);
    spacerBottom->SetSiblingIndex(current->GetNode().SiblingIndex() + 1);
    spacerBottom->SetActive(true);
  }
  // The top item has nothing above it. Taking the item's own index pushes the item, and the lower
  // spacer after it, down by one.
  if (spacerTop && progress < count - 2) {
    spacerTop->SetParent(listContainerRectT.Get(), false);
    spacerTop->SetSiblingIndex(current->GetNode().SiblingIndex());
    spacerTop->SetActive(true);
  }
}

std::string DuelJourneyView::TimeText() const {
  const Common::DateTime now = GameTime::Now();
  const std::string time = now <= timerTarget_ ? Common::StringUtils::FormatTime(timerTarget_ - now, 2) : "00:00:00";
  return General("duel_journey_time_left", {{"time", time}});
}

void DuelJourneyView::OnUpdate() {
  ScreenView::OnUpdate();
  SafeSetExtensions::SafeSetText(timeLeftText, TimeText());
  // The deadline is cleared before leaving, so later frames do not call Back again.
  if (timerTarget_ != Common::DateTime() && GameTime::Now() > timerTarget_) {
    timerTarget_ = Common::DateTime();
    Back();
    return;
  }
  const Engine::Input& input = Engine::Input::Main();
  // A touch or a held button ends the scroll before this frame's step, so the animation does not
  // pull against the player's drag.
  if (input.TouchCount() > 0 || input.MouseButton(0)) StopScrollAnim();
  StepScroll(Engine::Clock::Main().DeltaTime());
}

// Only queues a fresh scroll; StepScroll waits out the delay and measures the layout when the
// delay is over.
void DuelJourneyView::ScrollToLevel() {
  StopScrollAnim();
  scroll_ = Scroll{};
}

void DuelJourneyView::StopScrollAnim() { scroll_.reset(); }

// Runs in three phases: count down the delay, measure start and target once, then ease between
// them. Measuring after the delay gives the layout time to place newly built items.
void DuelJourneyView::StepScroll(double deltaSeconds) {
  if (!scroll_ || !listContainerRectT || !listViewportRectT) return;
  Scroll& scroll = *scroll_;
  if (!scroll.started) {
    scroll.wait -= deltaSeconds;
    if (scroll.wait > 0) return;
    DuelJourneyManager* manager = Manager();
    const std::int32_t p = manager != nullptr ? manager->GetState().progress() : 0;
    // Items run from the top level down, so with nine items progress 0 is index 8 and progress 8
    // is index 0. At the boss, progress 9 gives -1 and the scroll ends without moving.
    const std::int32_t k = static_cast<std::int32_t>(listItems_.size()) - p - 1;
    if (k < 0 || k >= static_cast<std::int32_t>(listItems_.size())) {
      StopScrollAnim();
      return;
    }
    // Heights as laid out: the viewport stretches with the screen, so its size delta is no height.
    const float viewport = listViewportRectT->Rect().Size().y;
    const float content = listContainerRectT->Rect().Size().y;
    // Places the item's anchor half a viewport down, within the list's range. With an item at y
    // -900, a viewport of 800 and content of 1500, the target is 500; an item at -1400 would give
    // 1000 and is held to 700. Content shorter than the viewport gives 0.
    float target = -listItems_[k]->GetNode().Rect().AnchoredPosition().y - 0.5F * viewport;
    target = std::max(std::min(target, content - viewport), 0.0F);
    scroll.started = true;
    scroll.start = listContainerRectT->Rect().AnchoredPosition().y;
    scroll.target = target;
    scroll.duration = ScrollSeconds(k);
    return;
  }
  // Index 0 has a duration of 0 and ends here, before the division below.
  if (scroll.elapsed >= scroll.duration) {
    StopScrollAnim();
    return;
  }
  const float e = Engine::EvaluateEase(Engine::Ease::InOutQuad, static_cast<float>(scroll.elapsed / scroll.duration));
  auto& rect = listContainerRectT->Rect();
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, scroll.start + e * (scroll.target - scroll.start)});
  scroll.elapsed += deltaSeconds;
}

void DuelJourneyView::OnHelpCLicked() { DuelJourneyTutorialDialog::Display(); }

// The boss is the last level, so its button takes the same path as a card and is ignored until
// progress reaches it.
void DuelJourneyView::OnPlayBossClicked() {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) return;
  OnItemSelected(static_cast<std::int32_t>(manager->GetLevels().size()) - 1);
}

// Only the current level's card plays; a won or locked card starts nothing.
void DuelJourneyView::OnItemSelected(std::int32_t levelIndex) {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr || levelIndex != manager->GetState().progress()) return;
  Common::TaskExtensions::WrapErrors(BeginDuelsJourneyMatch(levelIndex));
}

// The command is awaited first, so the build reads the progress it has set.
Engine::Task<void> DuelJourneyView::DebugSetProgressToBoss() {
  co_await game::Enqueue(AdminCommand::DuelJourneyBoss());
  Setup();
}

// Holds the loading overlay over the whole start, including the wait on PlayMatch, and hides it
// whether or not the match began.
Engine::Task<void> DuelJourneyView::BeginDuelsJourneyMatch(std::int32_t levelIndex) {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) co_return;
  BusyOverlayHold overlay;
  co_await overlay.Display(General("starting_match_loading_screen"), 0, 0, "SceneElements/LoadingScreen");
  const bool ok = co_await manager->BeginDuelsJourneyMatch(levelIndex, false, false);
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (ok && pellmora != nullptr) {
    co_await pellmora->PlayMatch(DuelJourneyManager::DuelJourneyMatchId, DuelJourneyManager::DuelJourneyMatchId);
  } else {
    // The alert is not awaited; otherwise the overlay would stay up until the player had closed
    // it.
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(General("create_match_error_generic_header"),
                                                            General("create_match_error_generic_body"), "", false));
  }
  co_await overlay.Hide();
}

}  // namespace Vevidu::Game
