/*
 * Renders a match row and runs its buttons. Render copies the match's game state into
 * matchGameState_, which the descriptions and UpdateTime read, so the copy has to come first.
 * GetDescription picks a helper by status, and the helpers collect their substitutions in the
 * shared subs_. OnUpdate repeats just the time left. Play and rematch pass the match's id to the
 * Pellmora manager, while concede asks in a dialog first and may reload the list afterwards.
 */
#include "features/lobby/LobbyMatchCellView.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/lobby/LobbyScrollerView.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchTimeOuts.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Status = LobbyMatchCellData::Status;
using Services::Social::Match;

constexpr const char* kSource = "lobby_row";

using Common::N0;

// 0 when there is no player record.
std::int64_t MyId() {
  const game::Player* player = GameState::PlayerRecord();
  return player != nullptr ? player->id() : 0;
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// An opponent without an entry counts as 0, the same as one never beaten.
std::int32_t Lookup(const google::protobuf::Map<std::int64_t, std::int32_t>& map, std::int64_t key) {
  const auto found = map.find(key);
  return found != map.end() ? found->second : 0;
}

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(game::General, key, subs);
}

}  // namespace

// Accepted means that the player's record has an entry for this match; what the entry holds does
// not matter. A true result also proves data and match non-null, which IsEarlyConcede relies on.
bool LobbyMatchCellView::HasAcceptedMatch() const {
  const game::Player* player = GameState::PlayerRecord();
  return data != nullptr && data->match != nullptr && player != nullptr &&
         player->player_turn_states().contains(data->match->UniqueId);
}

bool LobbyMatchCellView::IsMatchCancellable() const {
  return data != nullptr && data->match != nullptr && data->match->TurnCount < 2;
}

bool LobbyMatchCellView::IsEarlyConcede() const {
  // Comes before the match is touched: without data or match HasAcceptedMatch is false, so the
  // method returns here. An unopened match is early at any turn count.
  if (!HasAcceptedMatch()) return true;
  return data->match->IsBotMatch && data->match->TurnCount < 2;
}

void LobbyMatchCellView::Render() {
  if (data == nullptr || data->match == nullptr) return;
  const Match& match = *data->match;
  // A row is reused for other matches, and without the reset one that has no state would be
  // described by the state of the match before it.
  matchGameState_.reset();
  if (const game::MatchGameState* state = match.DeserializedGameState()) matchGameState_ = *state;
  if (playerProfile) {
    if (match.IsLocalMatch()) {
      playerProfile->SetupAsPracticeBot();
    } else {
      playerProfile->Setup(match.OpponentId());
    }
  }
  bool accepted = HasAcceptedMatch();
  if (mainStateSwitch) {
    switch (data->status) {
      case Status::PlayerCanPlay: mainStateSwitch->SetState("player_turn"); break;
      case Status::WaitingForOpponent: mainStateSwitch->SetState("opponent_turn"); break;
      case Status::Completed: mainStateSwitch->SetState("completed"); break;
    }
  }
  // A finished match takes the else branch below, which shows the head-to-head record even at 0 to
  // 0.
  if (data->status == Status::Completed) accepted = false;
  SetText(descriptionLabel, GetDescription());
  // The same bound as in BeginConcede, so the caption and the dialog agree: at one turn both say
  // cancel, at two both say concede.
  SetText(concedeButtonText, Common::Loc::alize(game::Embedded, match.TurnCount < 2 ? "cancel" : "concede"));
  SetText(playButtonText, Common::Loc::alize(game::Embedded, "play_ex"));

  const game::Player* player = GameState::PlayerRecord();
  std::int32_t myWins = 0;
  std::int32_t theirWins = 0;
  if (player != nullptr && player->has_player_stats()) {
    myWins = Lookup(player->player_stats().opponent_wins(), match.OpponentId());
    theirWins = Lookup(player->player_stats().opponent_losses(), match.OpponentId());
  }
  SetText(myWinsText, N0(myWins));
  SetText(theirWinsText, N0(theirWins));
  if (accepted) {
    SetShown(challengedContainer, false);
    // An opened match hides a record of 0 to 0.
    SetShown(winsContainer, myWins >= 1 || theirWins >= 1);
  } else {
    // A bot's match is marked as a challenge whoever created it; against a person it must have
    // been created by somebody else.
    SetShown(challengedContainer,
             data->status == Status::PlayerCanPlay && (match.IsBotMatch || match.CreatedBy != MyId()));
    SetShown(winsContainer, data->status == Status::Completed);
  }
  GameMatchManager* games = ServiceLocator::GameMatches();
  SetShown(onlineState, games != nullptr && games->TimeOuts().IsMatchPlayerOnline(match, match.OpponentId()));
  UpdateTime();
}

std::string LobbyMatchCellView::GetDescription() {
  // The helpers only append, so values from the last call would otherwise pile up.
  subs_.clear();
  if (data == nullptr || data->match == nullptr) return {};
  // A conceded match that still waits for the player is described by its end, so this test has to
  // come before the player's turn.
  if (data->status == Status::Completed || (data->status == Status::PlayerCanPlay && data->match->Conceded))
    return FinishedDescription();
  if (data->status == Status::PlayerCanPlay) return PlayerTurnDescription();
  return OpponentTurnDescription();
}

std::string LobbyMatchCellView::FinishedDescription() {
  const Match& match = *data->match;
  // ConcededBy names the losing side for a timeout as well as for a concession.
  const bool byMe = match.ConcededBy == MyId();
  if (match.TimedOut || match.Conceded) {
    // With both flags set, the timeout's text wins.
    const char* mine = match.TimedOut ? "match_desc_player_timed_out" : "match_desc_player_conceded";
    const char* theirs = match.TimedOut ? "match_desc_opponent_timed_out" : "match_desc_opponent_conceded";
    if (byMe) return General(mine);
    subs_.emplace_back("name", match.OpponentDisplayName());
    return General(theirs, subs_);
  }
  const game::MatchGamePlayer* me = matchGameState_ ? game::MyPlayer(*matchGameState_) : nullptr;
  const game::MatchGamePlayer* them = matchGameState_ ? game::OpponentPlayer(*matchGameState_) : nullptr;
  // A missing game state or player counts as 0 points.
  const std::int32_t mine = me != nullptr ? me->score() : 0;
  const std::int32_t theirs = them != nullptr ? them->score() : 0;
  if (mine == theirs) return General("match_desc_draw");
  // At 10 to 20 the substitutions are the opponent's name, 10 and 20, for the lost text; at 20 to
  // 10 the name is left out. The player's own score is passed as player_score in both cases.
  if (mine < theirs) subs_.emplace_back("name", match.OpponentDisplayName());
  subs_.emplace_back("player_score", N0(mine));
  subs_.emplace_back("opponent_score", N0(theirs));
  return General(mine > theirs ? "match_desc_player_won" : "match_desc_opponent_won", subs_);
}

std::string LobbyMatchCellView::PlayerTurnDescription() {
  // An unopened match has no description.
  if (!HasAcceptedMatch()) return {};
  const Match& match = *data->match;
  // The opponent's score is given only once the player has a turn too. If the opponent has scored
  // 1,234 and the player has not played, the text is the plain match_desc_play.
  if (matchGameState_ && game::GetNumTurnsForPlayer(*matchGameState_, MyId()) > 0) {
    if (const game::MatchGameStateTurn* last = game::GetPlayersLastTurn(*matchGameState_, match.OpponentId())) {
      subs_.emplace_back("score", N0(last->score()));
      return General("match_desc_player_turn_score_only", subs_);
    }
  }
  return General("match_desc_play");
}

std::string LobbyMatchCellView::OpponentTurnDescription() {
  const Match& match = *data->match;
  if (matchGameState_) {
    if (const game::MatchGameStateTurn* last = game::GetPlayersLastTurn(*matchGameState_, MyId())) {
      Common::IProfileManager* profiles = ServiceLocator::Profiles();
      subs_.emplace_back("score", N0(last->score()));
      // The name here is the player's own, going with the player's last score; the fallback below,
      // without a turn of the player's, uses the opponent's.
      subs_.emplace_back("name", profiles != nullptr ? profiles->Me().ScreenNameWithoutSuffix() : std::string());
      return General("match_desc_opponent_turn", subs_);
    }
  }
  subs_.emplace_back("name", match.OpponentDisplayName());
  return General("match_desc_opponent_turn_first", subs_);
}

// The service's last move plus the format's expiry; none when that is past
// the calendar (a time sent in milliseconds), so the row shows no time left.
namespace {

std::optional<Common::DateTime> ExpiryOf(const Match& match) {
  std::int64_t seconds = 0;
  // A last move at the top of the 64-bit range plus 3,600 seconds would overflow, which is
  // undefined for signed integers; the builtin reports it instead.
  if (__builtin_add_overflow(match.LastMoveOn, static_cast<std::int64_t>(match.MatchExpiresSeconds()), &seconds)) {
    return std::nullopt;
  }
  try {
    // Throws when the sum fits 64 bits but lies outside the dates DateTime can hold.
    return Common::DateTimeExtensions::FromUnixTime(seconds);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void LobbyMatchCellView::UpdateTime() {
  if (data == nullptr || data->match == nullptr) return;
  const Match& match = *data->match;
  // No time left is worked out for a match that cannot expire, has no game state, has no turn yet,
  // has fewer than two players or is complete.
  if (!match.CanBeExpired || !matchGameState_ || match.TurnCount < 1 || match.Players.size() < 2 ||
      match.Status == Match::MatchStatus_Complete) {
    if (timeRemainingState) timeRemainingState->SetState("none");
    return;
  }
  const std::optional<Common::DateTime> expiresOn = ExpiryOf(match);
  if (!expiresOn) {
    if (timeRemainingState) timeRemainingState->SetState("none");
    for (const Engine::Ref<TextLabel>& label : timeRemainingText) SetText(label, "");
    return;
  }
  const Common::DateTime expiry = *expiresOn;
  ITimeManager* time = ServiceLocator::Time();
  // Falls back to the system's clock without a time service, and is brought to UTC before it is
  // compared with the expiry.
  const Common::DateTime now = (time != nullptr ? time->GameTime() : Common::DateTime::UtcNow()).ToUniversalTime();
  GameMatchManager* matches = ServiceLocator::GameMatches();
  const bool soon = matches != nullptr && matches->ExpiresSoon(match);
  // Past the expiry the warning goes off, even if the manager still counts the match as expiring
  // soon.
  if (timeRemainingState) timeRemainingState->SetState(soon && now <= expiry ? "soon" : "none");
  // Rewritten after the expiry too, as the time left has gone below zero.
  const std::string text = General("match_time_left", {{"time", Common::StringUtils::FormatTime(expiry - now, 2)}});
  for (const Engine::Ref<TextLabel>& label : timeRemainingText) SetText(label, text);
}

void LobbyMatchCellView::OnUpdate() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // Render has already written the time, so a tick comes only after more than a second of real
  // time.
  if (now - lastTick_ <= tickRate || data == nullptr || data->match == nullptr) return;
  UpdateTime();
  lastTick_ = now;
}

void LobbyMatchCellView::OnPlayClicked() {
  if (data == nullptr || data->match == nullptr || data->status == Status::Completed) return;
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginPlayMatch(data->match->UniqueId, kSource));
}

void LobbyMatchCellView::OnRematch() {
  if (data == nullptr || data->match == nullptr) return;
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginRematch(data->match->UniqueId, kSource));
}

void LobbyMatchCellView::OnConcedeClicked() { Common::TaskExtensions::WrapErrors(BeginConcede()); }

Engine::Task<void> LobbyMatchCellView::BeginConcede() {
  if (data == nullptr || data->match == nullptr) co_return;
  // The row may be recycled while the dialog is open: keep what it showed.
  const std::shared_ptr<LobbyMatchCellData> row = data;
  // Both answers are taken before the dialog opens, so a turn that arrives while it is up cannot
  // make ConcedeMatch differ from what the player confirmed.
  const bool cancel = row->match->TurnCount < 2;
  const bool early = IsEarlyConcede();
  std::string header = Common::Loc::alize(game::General, cancel ? "cancel_confirm_header" : "concede_confirm_header");
  std::string body = Common::Loc::alize(game::General, cancel ? "cancel_confirm_body" : "concede_confirm_body");
  std::string button = Common::Loc::alize(game::General, cancel ? "cancel_confirm_btn" : "concede_confirm_btn");
  // Only a cancel looks up a caption for the dialog's second button.
  std::string cancelText = cancel ? Common::Loc::alize(game::Embedded, "no") : std::string();
  const bool confirmed = co_await ConfirmDialog::DisplayAsync(
      ConfirmDisposition::Warning, std::move(header), std::move(body), std::move(button), std::move(cancelText), false);
  if (!confirmed) co_return;
  // Looked up after the wait, so no pointer is held while the dialog is open.
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) co_return;
  const auto summary = co_await pellmora->ConcedeMatch(*row->match, early, cancel);
  static_cast<void>(summary);
  // Only an early concede or cancel reloads the list from here. The list comes from the kept row
  // data, not from the view's present data.
  if (early && row->List != nullptr) {
    auto reload = row->List->ReloadData(row->List->MatchesDirty());
    Common::TaskExtensions::WrapErrors(std::move(reload));
  }
}

}  // namespace Vevidu::Game
