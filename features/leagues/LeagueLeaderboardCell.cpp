/*
 * Fills the rows of the league leaderboard: a player's cell with rank, score, profile, badge and
 * reward, and a breaker between zones. The cell can be handed one player after another, so it
 * first undoes what an earlier row left and remembers the player it now shows. The reward icon
 * loads in a coroutine of its own while the rest of the row is already drawn.
 */
#include "features/leagues/LeagueLeaderboardCell.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/IAssetManager.h"
#include "common/view/IProfileManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueProfileFrame.h"
#include "player/Player.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

// Gives -1 when no player is loaded.
std::int64_t CurrentPlayerId() {
  Player* player = GameState::Player();
  return player != nullptr ? player->Record().id() : -1;
}

using Common::N0;

}  // namespace

void LeagueLeaderboardCell::OnNewDataReceived() {
  // Runs even without data, so a cell that was faded or moved comes back visible and in place.
  if (Engine::CanvasGroup* content = Content.Get()) {
    content->alpha = 1;
    content->GetNode().Rect().SetAnchoredPosition({0, 0});
  }
  if (Data == nullptr) return;
  const LeagueLeaderboardCellData& row = *Data;
  // The built icon is dropped only when the cell passes to another player; a refresh of the same
  // player leaves it.
  if (row.Record.PlayerId != currPid_ && RewardIcon.Get() != nullptr) {
    Engine::Object::Destroy(RewardIcon.Get());
    RewardIcon = nullptr;
  }
  currPid_ = row.Record.PlayerId;
  const bool me = row.Record.PlayerId == CurrentPlayerId();
  SafeSetExtensions::SafeSetState(PlayeStateSwitch, me ? "me" : "opponent");
  SafeSetExtensions::SafeSetState(ZoneStateSwitch, LeagueLeaderboardRows::ZoneState(row));
  SafeSetExtensions::SafeSetState(RankStateSwitch, LeagueLeaderboardRows::RankState(row));
  // Rank counts from 0, so rank 0 reads "1". It is widened to 64 bits before the addition, which
  // then can't overflow.
  SafeSetExtensions::SafeSetText(Ranklabels, N0(std::int64_t{row.Record.Rank} + 1));
  SetScore(row.Record.Score);
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  // Only the cache is asked, and not for the player's own row; a profile that isn't cached is
  // passed on as null.
  const std::optional<Common::PlayerProfile> loaded =
      me || profiles == nullptr ? std::nullopt : profiles->GetCachedProfile(row.Record.PlayerId);
  if (PlayerProfileWidget* profile = PlayerProfile.Get()) {
    if (me) {
      profile->SetupAsMe();
    } else {
      profile->Setup(loaded.has_value() ? &*loaded : nullptr);
    }
  }
  if (LeagueProfileFrame* frame = Frame.Get()) {
    const Common::PlayerProfile* shown = loaded.has_value() ? &*loaded : nullptr;
    // The player's own frame comes from the profile manager, as loaded is empty for this row.
    if (me && profiles != nullptr) shown = &profiles->Me();
    frame->Render(shown);
  }
  if (row.LeagueTier == nullptr) return;
  if (LeagueBadgeView* badge = Badge.Get()) badge->Render(row.LeagueTier->Id);
  // Takes the rank counted from 0, not the number shown in the label.
  const Services::Social::EventRewardTier* reward =
      row.LeagueTier->RewardStructure.has_value()
          ? row.LeagueTier->RewardStructure->GetRewardForPosition(row.Record.Rank)
          : nullptr;
  // A reward needs both an entry and an icon to be shown; the label takes the amount of the first
  // entry only.
  if (reward == nullptr || reward->Rewards.empty() || reward->IconPrefab.empty()) {
    SafeSetExtensions::SafeSetActive(RewardState.Get(), false);
  } else {
    SafeSetExtensions::SafeSetActive(RewardState.Get(), true);
    Common::TaskExtensions::WrapErrors(BeginLoadRewardicon(RewardIconFolder + reward->IconPrefab));
    SafeSetExtensions::SafeSetText(RewardLabel, N0(reward->Rewards.front().grant_amount()));
  }
  if (reward != nullptr) SafeSetExtensions::SafeSetActive(QuantityContainer.Get(), !reward->HideQuantity);
}

void LeagueLeaderboardCell::SetScore(std::int32_t score) { SafeSetExtensions::SafeSetText(ScoreLabel, N0(score)); }

// The path is taken by value so that it lives in the coroutine, as the caller passes a temporary
// that is gone after the call.
Engine::Task<void> LeagueLeaderboardCell::BeginLoadRewardicon(std::string path) {
  // With an image the sprite is set on it and no node is built; otherwise an asset is created
  // under the container.
  if (Engine::Image* image = RewardImage.Get()) {
    co_await Common::UIUtils::SetSprite(image, std::move(path));
    co_return;
  }
  Common::IAssetManager* assets = ServiceLocator::Assets();
  Engine::Node* container = RewardContainer.Get();
  if (assets == nullptr || container == nullptr) co_return;
  Engine::Node* icon = assets->CreateAsset(path, "", true);
  if (icon == nullptr) co_return;
  Common::UIUtils::SetParent(*icon, *container, true);
  // Kept so that OnNewDataReceived can destroy the icon when the player changes.
  RewardIcon = icon;
}

void LeagueBreakerListItem::OnNewDataReceived() {
  // Exactly one of the two states is chosen; a breaker without data counts as demotion.
  const bool promotion = Data != nullptr && Data->IsPromotionTier;
  Common::SafeSetExtensions::SafeSetActive(PromotionState.Get(), promotion);
  Common::SafeSetExtensions::SafeSetActive(DemotionState.Get(), !promotion);
}

}  // namespace Vevidu::Game
