/*
 * Fills one leaderboard row from its cell data: a record with a loaded profile shows the player,
 * anything else the invite state.
 */
#include "features/leaderboards/LeaderboardCell.h"

#include <memory>
#include <string>

#include "common/hub/GameState.h"
#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "features/leaderboards/LeaderboardDialog.h"
#include "player/Player.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

std::int64_t LocalPlayerId() {
  const Player* player = GameState::Player();
  // Without a player the result is -1, which matches no real player id.
  return player != nullptr ? player->Record().id() : -1;
}

}  // namespace

void LeaderboardCell::OnNewDataReceived() {
  const auto* data = dynamic_cast<const LeaderboardCellData*>(Data.get());
  if (data != nullptr && data->Record && data->Record->LoadedProfile) {
    SetActive(InviteState, false);
    SetActive(ProfileState, true);
    currRecord = data->Record;
    currPid = data->Record->PlayerId;
    const bool isMe = currPid == LocalPlayerId();
    // Both backgrounds are set each time, so a cell given new data loses the previous row's
    // marking.
    SetActive(MeBackground, isMe);
    SetActive(NormalBackground, !isMe);
    // Positions count from 0, so 0 prints as "#1". The value is widened to 64 bits before the
    // addition, which therefore cannot overflow.
    if (Ranklabel)
      Ranklabel->SetText("#" +
                         Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{data->Record->Position} + 1));
    if (ProfileWidget) ProfileWidget->Setup(data->Record->LoadedProfile.get());
    return;
  }
  if (!InviteState) return;
  InviteState->SetActive(true);
  SetActive(ProfileState, false);
}

void LeaderboardCell::OnInviteClicked() {
  if (auto* dialog = GetNode().GetComponentInParent<LeaderboardDialog>()) dialog->OnInviteClicked();
}

}  // namespace Vevidu::Game
