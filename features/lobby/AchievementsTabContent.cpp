/*
 * Connects the lobby's achievements tab to the player's model events and to claims made in its
 * list. Init hooks the claim callback, Display draws the tab, and Subscribe and Unsubscribe
 * control whether scores and claimed tiers redraw the list. A claim made in the list runs a
 * coroutine that plays the level bar and any level-up before it redraws.
 */
#include "features/lobby/AchievementsTabContent.h"

#include <optional>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/tutorials/LevelUpDialog.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/PlayerProfileWidget.h"

namespace Vevidu::Game {

void AchievementsTabContent::Init(TabButton& button) {
  BaseHomeTabContent::Init(button);
  if (AchievementsUI* list = achievementsUI.Get()) {
    // Set before Setup, so the list has its claim handler from the start. The list awaits the
    // returned task.
    list->OnAchievementClaimed = [this] { return OnAchievementClaimed(); };
    list->Setup();
  }
}

void AchievementsTabContent::Display() {
  BaseHomeTabContent::Display();
  AchievementsManager::LogViewScreenStats(kViewSource);
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent event;
    event.mutable_achievements_tab_shown();
    bus->RaiseEvent(std::move(event), false);
  }
  if (AchievementsTutorialDialog::ShouldDisplay()) AchievementsTutorialDialog::Display();
  Render();
  if (PlayerProfileWidget* profile = playerProfile.Get()) profile->SetupAsMe();
}

void AchievementsTabContent::OnHelpClicked() { AchievementsTutorialDialog::Display(); }

void AchievementsTabContent::Subscribe() {
  // Dropping the old subscription first lets the tab be shown repeatedly without one score
  // redrawing the list twice.
  Unsubscribe();
  SubscribeForAchievementEvents();
}

void AchievementsTabContent::Unsubscribe() { UnsubscribeFromAchievementEvents(); }

void AchievementsTabContent::SubscribeForAchievementEvents() {
  Player* player = GameState::Player();
  // Without a player the flag stays false, so a later call can still subscribe.
  if (subscribedForEvents_ || player == nullptr) return;
  subscribedForEvents_ = true;
  game::SubscribeAchievementScoredModelEvent(*player,
                                             ModelEventCallback(this, &AchievementsTabContent::AchievementUpdated));
  // A claim made in the achievements dialog over the tab changes its rows too.
  game::SubscribeAchievementTierClaimedModelEvent(
      *player, ModelEventCallback(this, &AchievementsTabContent::AchievementUpdated));
}

void AchievementsTabContent::UnsubscribeFromAchievementEvents() {
  if (!subscribedForEvents_) return;
  subscribedForEvents_ = false;
  if (Player* player = GameState::Player()) {
    // The callback is rebuilt from the same object and method as when subscribing, which is what
    // identifies the handler to remove. Keep both pairs in step.
    game::UnsubscribeAchievementScoredModelEvent(*player,
                                                 ModelEventCallback(this, &AchievementsTabContent::AchievementUpdated));
    game::UnsubscribeAchievementTierClaimedModelEvent(
        *player, ModelEventCallback(this, &AchievementsTabContent::AchievementUpdated));
  }
}

void AchievementsTabContent::AchievementUpdated(game::ModelEvent& /*event*/) { Render(); }

void AchievementsTabContent::Render() {
  if (AchievementsUI* list = achievementsUI.Get()) list->UpdateUI();
}

Engine::Task<void> AchievementsTabContent::OnAchievementClaimed() {
  // The tab can be destroyed while the coroutine is suspended, so this reference is tested after
  // each wait before a member is touched.
  const Engine::Ref<AchievementsTabContent> self(this);
  // Read before the animation, because the bar has to know whether it should fill up for a
  // completed level.
  const std::optional<std::int32_t> levelUp = LevelUpDialog::HasUnseenLevelUp();
  if (PlayerProfileWidget* profile = playerProfile.Get())
    co_await profile->AnimateProgressBar(levelUp.has_value(), KnownETs::FeaturePlayerLevel);
  if (!self) co_return;
  if (levelUp.has_value()) {
    co_await LevelUpDialog::Display(*levelUp);
    if (!self) co_return;
    // The widget is looked up again, since it may have gone while the dialog was open. This
    // redraws the bar from the XP in the new level.
    if (PlayerProfileWidget* profile = playerProfile.Get()) profile->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
  }
  Render();
}

}  // namespace Vevidu::Game
