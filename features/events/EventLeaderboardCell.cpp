/*
 * Draws one leaderboard row in a single synchronous pass, while profile pictures and sprite icons
 * may arrive later through tasks that the row starts without awaiting. New data enters through
 * OnNewDataReceived, which stores it in currData_ and currPid_ before anything is drawn.
 * RenderName and RenderReward read that shared state, and RenderName has to run first because the
 * own-name label copies its text. A null LoadedTeamProfile marks a player row, otherwise the row
 * draws a team.
 */
#include "features/events/EventLeaderboardCell.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/ITeamManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/teams/TeamSummary.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::N0;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Yields -1 when there is no player, the same value currPid_ holds before the first data arrives.
std::int64_t LocalPlayerId() {
  const Player* player = GameState::Player();
  return player != nullptr ? player->Record().id() : -1;
}

void DestroyChildren(Engine::Node& node) {
  for (Engine::Node* child : node.Children()) Engine::Object::Destroy(child);
}

}  // namespace

// Stores the data and draws at once, so a row can be filled directly by its owner.
void EventLeaderboardCell::RenderPersonalPerformance(std::shared_ptr<EventLeaderboardCellData> data) {
  Data = std::move(data);
  OnNewDataReceived();
}

void EventLeaderboardCell::OnNewDataReceived() {
  // Data of another type, or none, leaves the row exactly as it was.
  auto data = std::dynamic_pointer_cast<EventLeaderboardCellData>(Data);
  if (data == nullptr) return;
  currData_ = std::move(data);
  const Services::Social::EventLeaderboardMember& record = currData_->Record;
  // Compares with the previous member, so it must run before currPid_ is overwritten. A refresh
  // for the same member keeps the icon until BeginLoadRewardicon replaces it.
  if (record.PlayerId != currPid_ && RewardIcon) {
    Engine::Object::Destroy(RewardIcon.Get());
    RewardIcon = {};
  }
  currPid_ = record.PlayerId;
  if (PlayerProfileWidget && currData_->LoadedProfile) PlayerProfileWidget->Setup(&*currData_->LoadedProfile);

  // On team rows PlayerId carries the team's id, so it is compared with the player's own team;
  // without a team the row gets the normal background.
  bool isMe = false;
  if (currData_->LoadedTeamProfile != nullptr) {
    const ITeamManager* teams = ServiceLocator::Teams();
    const auto myTeam = teams != nullptr ? teams->MyTeam() : std::nullopt;
    isMe = myTeam.has_value() && myTeam->TeamId == currPid_;
  } else {
    isMe = currPid_ == LocalPlayerId();
  }
  SetActive(MeBackground, isMe);
  SetActive(NormalBackground, !isMe);

  for (const Engine::Ref<TextLabel>& label : Ranklabels) {
    if (!label) continue;
    label->GetNode().SetActive(record.Rank != -1);
    // Ranks count from zero and -1 means unranked, which hides the label: rank 0 shows 1, rank 41
    // shows 42. Widening before the addition keeps the largest 32-bit rank from overflowing.
    if (record.Rank != -1) label->SetText(N0(std::int64_t{record.Rank} + 1));
  }
  if (ScoreLabel) ScoreLabel->SetText(N0(record.Score));

  const bool playerWithoutProfile = currData_->LoadedTeamProfile == nullptr && !currData_->LoadedProfile;
  RenderName();
  // Without a profile RenderName has already written the placeholder name and hidden the reward,
  // so the steps below are skipped.
  if (playerWithoutProfile) return;
  // Copies what RenderName just wrote. Each name label then follows the active flag of its own
  // background, so the highlighted and the normal style do not show together.
  if (MyScreenName && ScreenName) MyScreenName->SetText(ScreenName->Text());
  if (MeBackground && MyScreenName) MyScreenName->GetNode().SetActive(MeBackground->ActiveSelf());
  if (NormalBackground && ScreenName) ScreenName->GetNode().SetActive(NormalBackground->ActiveSelf());
  RenderReward();
}

// The team case comes first and wins even if a profile is also present. A missing profile clears
// the picture container, so no earlier member's picture stays beside the placeholder name.
void EventLeaderboardCell::RenderName() {
  if (const Services::Social::TeamSummary* team = currData_->LoadedTeamProfile) {
    if (ScreenName) ScreenName->SetText(team->TeamNameWithoutSuffix());
    Common::TaskExtensions::WrapErrors(BeginRenderTeamPic(team->TeamEmblem));
    return;
  }
  if (!currData_->LoadedProfile) {
    SetActive(RewardState, false);
    if (ScreenName) ScreenName->SetText(Common::Loc::alize(game::Embedded, "unknown"));
    if (ProfilePicContainer) DestroyChildren(*ProfilePicContainer);
    return;
  }
  const Common::PlayerProfile& profile = *currData_->LoadedProfile;
  if (ScreenName) {
    ScreenName->SetText(profile.PlayerId == LocalPlayerId() ? Common::Loc::alize(game::Embedded, "you")
                                                            : profile.ScreenNameWithoutSuffix());
  }
  Common::TaskExtensions::WrapErrors(BeginRenderProfilePic());
}

// An event takes precedence over a league tier when both are set. Either way the reward shows only
// if the position has a tier with at least one reward and an icon name; the label gives the amount
// of the first reward alone.
void EventLeaderboardCell::RenderReward() {
  const std::int32_t rank = currData_->Record.Rank;
  if (const Services::Social::EventInstance* event = currData_->Event) {
    const Services::Social::EventRewardTier* tier =
        event->Configuration != nullptr ? event->Configuration->Rewards.GetRewardForPosition(rank) : nullptr;
    // The empty check also guards the front() call below, which is undefined on an empty vector.
    if (tier == nullptr || tier->Rewards.empty() || tier->IconPrefab.empty()) {
      SetActive(RewardState, false);
      return;
    }
    SetActive(RewardState, true);
    Common::TaskExtensions::WrapErrors(BeginLoadRewardicon(tier->IconPrefab));
    if (RewardLabel) RewardLabel->SetText(N0(tier->Rewards.front().grant_amount()));
    return;
  }
  const Services::Social::LeagueTier* league = currData_->LeagueTier;
  if (league == nullptr) return;
  const Services::Social::EventRewardTier* tier =
      league->RewardStructure ? league->RewardStructure->GetRewardForPosition(rank) : nullptr;
  if (tier == nullptr) {
    SetActive(RewardState, false);
    return;
  }
  if (tier->Rewards.empty() || tier->IconPrefab.empty()) {
    SetActive(RewardState, false);
  } else {
    SetActive(RewardState, true);
    // League tiers store a name relative to LeagueIconPath, so "gold" loads
    // "UI/Leagues/Icons/gold"; event tiers pass theirs unchanged.
    Common::TaskExtensions::WrapErrors(BeginLoadRewardicon(LeagueIconPath + tier->IconPrefab));
    if (RewardLabel) RewardLabel->SetText(N0(tier->Rewards.front().grant_amount()));
  }
  SetActive(QuantityContainer, !tier->HideQuantity);
}

Engine::Task<void> EventLeaderboardCell::BeginRenderProfilePic() {
  const Engine::Ref<EventLeaderboardCell> self(*this);
  // Remembers the member before suspending. If the row drew 7 and was reused for 9 during the
  // load, 7 differs from 9 and the icon is destroyed. The check tests self first, so currPid_ is
  // not read once the row is gone.
  const std::int64_t drawn = currPid_;
  if (!currData_ || !currData_->LoadedProfile || !ProfilePicContainer) co_return;
  Engine::Node* icon =
      co_await Common::UIUtils::LoadPlayerProfileIcon(*currData_->LoadedProfile, ProfilePicContainer.Get());
  // A recycled row draws another member by now: the late picture is not its own.
  if (icon != nullptr && (!self || currPid_ != drawn)) Engine::Object::Destroy(icon);
}

Engine::Task<void> EventLeaderboardCell::BeginRenderTeamPic(std::string emblem) {
  // Removes the previous emblem before the early returns, so a redraw never stacks two and a
  // failed load leaves none.
  if (_renderedTeamEmblem) {
    Engine::Object::Destroy(_renderedTeamEmblem.Get());
    _renderedTeamEmblem = {};
  }
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (assets == nullptr || !ProfilePicContainer) co_return;
  Engine::Node* created = assets->CreateAsset(TeamEmblemPath + emblem, "", true);
  if (created == nullptr) co_return;
  _renderedTeamEmblem = created;
  Common::UIUtils::SetParent(*created, *ProfilePicContainer);
}

// Swaps the sprite if the row has a RewardImage, otherwise instantiates a prefab under
// RewardContainer. The name is taken by value because callers may pass a temporary, which would
// die while the task is suspended.
Engine::Task<void> EventLeaderboardCell::BeginLoadRewardicon(std::string iconPrefab) {
  if (RewardImage) {
    co_await Common::UIUtils::SetSprite(RewardImage.Get(), std::move(iconPrefab));
    co_return;
  }
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (assets == nullptr || !RewardContainer) co_return;
  // Needed when the same member is drawn again, since OnNewDataReceived then leaves the icon in
  // place.
  if (RewardIcon) Engine::Object::Destroy(RewardIcon.Get());
  Engine::Node* created = assets->CreateAsset(iconPrefab, "", true);
  // Assigned even when creation fails, so the reference does not keep naming the destroyed icon.
  RewardIcon = created;
  if (created != nullptr) Common::UIUtils::SetParent(*created, *RewardContainer);
}

}  // namespace Vevidu::Game
