/*
 * Fills one row of the player search and starts a match from it. New data sets the online mark and
 * shows either the start button or the player's own marker, then ShowPlayerProfile fills in the
 * name and the card. The button and a tap on the row both run BeginStartMatch, which marks the
 * parent dialog and closes it only if the match started.
 */
#include "features/profile/PlayerSearchResultsRow.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/profile/ProfileServices.h"
#include "game/player/player.pb.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// With no player record loaded, no row counts as the player's own.
bool IsCurrentPlayer(std::int64_t playerId) {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->id() == playerId;
}

}  // namespace

void PlayerSearchResultsRow::OnNewDataReceived() {
  currRecord_ = std::dynamic_pointer_cast<PlayerSearchResultsData>(Data);
  if (currRecord_ == nullptr || currRecord_->LoadedProfile == nullptr) return;
  const Services::Social::PlayerProfile& profile = *currRecord_->LoadedProfile;
  currPlayerId_ = profile.PlayerId;
  if (OnlineState) OnlineState->SetActive(ProfileServices::Hooks().Online(profile));
  const bool mine = IsCurrentPlayer(currPlayerId_);
  if (StartButtonGO) StartButtonGO->SetActive(!mine);
  if (YouState) YouState->SetActive(mine);
  ShowPlayerProfile();
}

void PlayerSearchResultsRow::ShowPlayerProfile() {
  if (currRecord_ == nullptr || currRecord_->LoadedProfile == nullptr) return;
  const Services::Social::PlayerProfile& profile = *currRecord_->LoadedProfile;
  if (PlayerSuffixLabel) PlayerSuffixLabel->SetText(profile.ScreenNameSuffix());
  if (PlayerProfileWidget* widget = PlayerProfile.Get()) {
    if (IsCurrentPlayer(profile.PlayerId))
      widget->SetupAsMe();
    else
      widget->Setup(&profile);
  }
  if (OpponentNameLabel) OpponentNameLabel->SetText(profile.ScreenNameWithoutSuffix());
}

void PlayerSearchResultsRow::OnStartTapped() { Common::TaskExtensions::WrapErrors(BeginStartMatch()); }

void PlayerSearchResultsRow::OnClickCatchTapped() {
  // The button's visibility doubles as the permission: it is hidden on the player's own row, so a
  // tap there starts nothing.
  if (StartButtonGO && StartButtonGO->ActiveSelf()) Common::TaskExtensions::WrapErrors(BeginStartMatch());
}

Engine::Task<bool> PlayerSearchResultsRow::BeginStartMatch() {
  // Held locally because the row may receive other data while the match is starting.
  const std::shared_ptr<PlayerSearchResultsData> record = currRecord_;
  if (record == nullptr || record->LoadedProfile == nullptr) co_return false;
  // The data holds a raw pointer; this reference lets the code check after the co_await whether
  // the dialog still exists.
  const Engine::Ref<FindPlayerDialog> parent(record->ParentDialog);
  const bool started = co_await ProfileServices::Hooks().PlayWith(record->LoadedProfile, MatchSource);
  if (!started) co_return false;
  if (FindPlayerDialog* dialog = parent.Get()) {
    // Must come before Close, which passes the flag on as the dialog's result.
    dialog->SetMatchStarted();
    dialog->Close();
  }
  co_return true;
}

}  // namespace Vevidu::Game
