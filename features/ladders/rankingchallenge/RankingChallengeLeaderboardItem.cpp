/*
 * Turns one row's data into its look. The rank and the prize of that rank come first and hold for
 * placeholder rows too, while profile and score follow only when the row has a member.
 */
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardItem.h"

#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "services/social/events/EventRewardStructure.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

void RankingChallengeLeaderboardItem::OnNewDataReceived() {
  const auto* row = dynamic_cast<const RankingChallengeLeaderboardItemData*>(Data.get());
  // Missing data or data of another type leaves the cell as it was.
  if (row == nullptr) return;
  SafeSetExtensions::SafeSetText(rankLabel, std::to_string(row->rank));
  // Ranks 1 to 3 use their own number as the state's name, so rank 2 gives "2", while rank 4 and
  // below on the board share "default".
  SafeSetExtensions::SafeSetState(rankStateSwitch, row->rank > 3 ? std::string("default") : std::to_string(row->rank));
  // The row's rank counts from 1, the tiers' places from 0.
  const Services::Social::EventRewardTier* tier =
      RankingChallengeManager::GetRewardTier(row->rank - 1, row->eventInstance);
  SafeSetExtensions::SafeSetActive(rewardContainer.Get(), tier != nullptr);
  // A tier with several rewards shows the amount of its first one alone.
  if (tier != nullptr && !tier->Rewards.empty())
    SafeSetExtensions::SafeSetText(rewardAmountLabel, std::to_string(tier->Rewards.front().grant_amount()));
  UIManager* ui = UIManager::Installed();
  if (tier != nullptr && !tier->IconPrefab.empty() && rewardIcon && ui != nullptr) {
    const Common::AssetAddress icon{.path = tier->IconPrefab};
    Common::TaskExtensions::WrapErrors(ui->SetImage(*rewardIcon, &icon));
  }
  if (!row->member) {
    SafeSetExtensions::SafeSetState(stateSwitch, "empty");
    return;
  }
  const game::Player* record = GameState::PlayerRecord();
  // Without a player record no row counts as the player's own.
  const bool mine = record != nullptr && row->member->PlayerId == record->id();
  SafeSetExtensions::SafeSetState(stateSwitch, mine ? "player" : "default");
  if (PlayerProfileWidget* profile = profileWidget.Get()) profile->Setup(row->member->PlayerId);
  SafeSetExtensions::SafeSetText(scoreLabel, std::to_string(row->member->Score));
}

}  // namespace Vevidu::Game
