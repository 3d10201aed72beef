/*
 * Draws one row of a team's member list, with separate details for the player's own row and for
 * everyone else's. New row data arrives in OnNewDataReceived, which compares the row's id with the
 * local player's, shows the matching details and hides the others. RenderDetails then fills the
 * labels and keeps a copy of the row, which OnClick later passes to the dialog.
 */
#include "features/teams/TeamMemberCell.h"

#include <memory>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "features/teams/TeamDialog.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::N0;

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::int64_t MyPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

void TeamMemberCellDetails::RenderDetails(const TeamMemberCellData& data) {
  currRecord = data;
  currPid = data.PlayerId;
  SetText(RankLabel, N0(data.Rank));
  const bool mine = data.PlayerId == MyPlayerId();
  // The player's own score is read live from their resources rather than from the row.
  if (mine) {
    Player* player = GameState::Player();
    SetText(ScoreLabel,
            N0(player != nullptr ? player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now(), true) : 0));
  }
  if (!data.Profile.has_value()) {
    SetText(ScreenName, "Unknown");
    return;
  }
  // The player's own level comes from the local record and is blank until a level has been
  // attempted. Other members show the level in their profile.
  if (mine) {
    const game::Player* record = GameState::PlayerRecord();
    if (record == nullptr || record->last_level_attempted() < 1) {
      SetText(LevelLabel, "");
    } else {
      SetText(LevelLabel, Common::Loc::alize(Common::Loc::GeneralSheet, "level_label",
                                             {{"levelNum", N0(record->player_history().total_levels_completed())}}));
    }
  } else {
    SetText(LevelLabel, N0(data.Profile->XpLevel));
  }
  SetText(ScreenName, data.Profile->ScreenNameWithoutSuffix());
}

void TeamMemberCellDetails::OnClick() {
  // The dialog receives a pointer to this cell's copy, which the next render overwrites.
  if (currRecord.ContainingDialog != nullptr) currRecord.ContainingDialog->OnTeamMemberClicked(&currRecord);
}

void TeamMemberCell::OnNewDataReceived() {
  const auto row = std::dynamic_pointer_cast<TeamMemberCellData>(Data);
  if (row == nullptr) return;
  const bool mine = row->PlayerId == MyPlayerId();
  if (MyDetails) MyDetails->GetNode().SetActive(mine);
  if (OtherDetails) OtherDetails->GetNode().SetActive(!mine);
  const Engine::Ref<TeamMemberCellDetails>& details = mine ? MyDetails : OtherDetails;
  if (details) details->RenderDetails(*row);
}

}  // namespace Vevidu::Game
