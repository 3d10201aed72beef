/*
 * Shows the active season's track on a carousel page and keeps it current. The first set-up that
 * finds a season creates the track; later set-ups and scored achievements just redraw it. The
 * subscription holds a raw pointer to this page, so it has to end before the page does.
 */
#include "features/achievements/screens/SeasonalAchievementCarouselItem.h"

#include <utility>

#include "common/hub/GameState.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

void SeasonalAchievementCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  if (instance) {
    instance->Setup();
    return;
  }
  const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
  const SeasonalAchievement* season =
      seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, false) : nullptr;
  if (season != nullptr) CreateAsset(season->EntityTemplate());
  // Subscribes even when no track was made; the handler then does nothing. The subscribedPlayer_
  // check keeps a repeated set-up from subscribing twice.
  Player* player = GameState::Player();
  if (player != nullptr && subscribedPlayer_ == nullptr) {
    game::SubscribeAchievementScoredModelEvent(
        *player, ModelEventCallback(this, &SeasonalAchievementCarouselItem::OnAchievementScored));
    subscribedPlayer_ = player;
  }
}

void SeasonalAchievementCarouselItem::CreateAsset(const game::EntityTemplate& et) {
  if (SeasonalAchievementUI* track =
          SeasonalAchievementUI::Create(et.components().seasonal_achievement().carousel_list_item().path(), GetNode()))
    instance = *track;
}

void SeasonalAchievementCarouselItem::OnAchievementScored(game::ModelEvent& /*event*/) {
  if (instance) instance->Setup();
}

void SeasonalAchievementCarouselItem::Unsubscribe() {
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_) {
    // The callback is built again from the same object and method as in Setup, so the two places
    // must change together.
    game::UnsubscribeAchievementScoredModelEvent(
        *subscribedPlayer_, ModelEventCallback(this, &SeasonalAchievementCarouselItem::OnAchievementScored));
  }
  subscribedPlayer_ = nullptr;
}

void SeasonalAchievementCarouselItem::OnDestroy() {
  Unsubscribe();
  CarouselScrollerItem::OnDestroy();
}

}  // namespace Vevidu::Game
