/*
 * Turns one of the service's match objects into a client record and answers questions about that
 * record: whose move it is, who the opponent is, when it expires, what a win earns. Parsing runs
 * in stages that depend on each other, because the keyed fields are read first and the game state
 * and the bot's planned turn then take their match id and timing from them. Most queries compare
 * stored ids with the current player's id, looked up afresh on each call, so answers can change
 * when another player is loaded. Profiles, leagues and clocks are reached through the containing
 * manager or the service locator, and a missing one leads to a fallback value. Queries about the
 * game state go through one raw pointer, which refers either to a state the record owns or to one
 * it shares.
 */
#include "services/social/matches/Match.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <google/protobuf/util/json_util.h>

#include "common/DictionaryExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "content/MatchTuningComponent.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IGameLeagueManager.h"
#include "schema/game/match/DrawCost.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/PlayerIdText.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.Match"); }

// The protobuf JSON form of a match game state; throws with the reader's message.
game::MatchGameState ReadStateJson(const std::string& json) {
  // Unknown fields are ignored, so a state carrying fields this client's schema lacks still
  // parses. Text that does not convert becomes an exception, which both parsing paths catch, log
  // and turn into a failure.
  game::MatchGameState state;
  google::protobuf::util::JsonParseOptions options;
  options.ignore_unknown_fields = true;
  const auto status = google::protobuf::util::JsonStringToMessage(json, &state, options);
  if (!status.ok()) throw std::runtime_error(std::string(status.message()));
  return state;
}

// "SerializedGameState" is the state's JSON text once more as a JSON string literal.
game::MatchGameState DecodeSerializedState(const std::string& serialized) {
  // Two decodes are needed: the first strips the outer quotes and escapes, the second reads the
  // object inside. The text "{\"mode\":\"x\"}" with its outer quotes first becomes {"mode":"x"},
  // and only that is protobuf JSON. An unquoted object stops at the string check.
  const Common::JsonValue outer = Common::Json::Deserialize(serialized);
  if (!outer.is_string()) throw std::runtime_error("serialized game state is not a JSON string");
  return ReadStateJson(outer.get<std::string>());
}

// Converts to UTC before subtracting the epoch, since the service's times are Unix seconds. The
// integer division drops the fraction, so 1.9 seconds after the epoch gives 1.
std::int64_t UnixSeconds(const Common::DateTime& time) {
  return (time.ToUniversalTime().Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond;
}

// Deposits are optional and read entry by entry: a bad key or a non-integer amount is logged and
// skipped without failing the match. Zero and negative amounts are dropped silently, so {"12": 50,
// "13": 0} stores only player 12. Being in the map therefore means having deposited something.
void ReadDeposits(const Common::JsonValue& rawState, std::map<std::int64_t, std::int64_t>& deposits) {
  const Common::JsonValue* stored = DictionaryExtensions::SafeGetDict(rawState, "DepositedStakes");
  if (stored == nullptr) return;
  for (const auto& [key, value] : stored->items()) {
    const auto player = ParsePlayerIdText(key);
    if (!player) {
      Log().Error("Failed parsing what should have been a pid in deposited stakes " + key);
      continue;
    }
    if (!value.is_number_integer()) {
      Log().Error(std::string("Caught error parsing deposits, unsupported stake value ") + value.type_name());
      continue;
    }
    const std::int64_t amount = value.get<std::int64_t>();
    if (amount > 0) deposits[*player] = amount;
  }
}

const game::Player* LocalPlayer() { return Vevidu::Game::GameState::PlayerRecord(); }

// The id of the current player; 0, which no match player has, while none is loaded.
std::int64_t LocalPlayerId() {
  const game::Player* player = LocalPlayer();
  return player == nullptr ? 0 : player->id();
}

// The result points into the current player's record, so use it at once and do not keep it across
// anything that may change or replace that record. Null covers both no loaded player and no entry
// for this match.
const game::PlayerTurnState* LocalTurnState(const std::string& matchId) {
  const game::Player* player = LocalPlayer();
  if (player == nullptr) return nullptr;
  const auto found = player->player_turn_states().find(matchId);
  return found == player->player_turn_states().end() ? nullptr : &found->second;
}

// "null" marks a turn that has not been filed, which keeps it apart from a filed turn that scored
// 0.
std::string TurnScoreText(const game::MatchGameState* state, const game::MatchGamePlayer* seat) {
  if (state == nullptr || seat == nullptr) return "null";
  const auto turn = state->turns().find(seat->player_id());
  return turn == state->turns().end() ? "null" : std::to_string(turn->second.score());
}

// Logs and returns false, so that each required-key check in the parse can be a single return
// statement.
bool Fail(const std::string& message) {
  Log().Error(message);
  return false;
}

}  // namespace

// The stages must keep this order. `BaseParse` supplies `UniqueId`, `SerializedGameState`,
// `BotMoveRaw` and `BotActsOn`, which the later steps read. An empty serialized state is accepted
// and leaves the record without a game state, while one that is present but unreadable fails the
// parse.
bool Match::Parse(const Common::JsonValue& rawState, MatchManager* matchManager) {
  if (!BaseParse(rawState, matchManager)) return false;
  if (!SerializedGameState.empty()) {
    try {
      game::MatchGameState state = DecodeSerializedState(SerializedGameState);
      // A differing id is only logged, because the record's own id wins either way. An empty id
      // inside the state is normal and passes without a line.
      if (!state.match_id().empty() && state.match_id() != UniqueId) {
        Log().Error("Parsing Match - deseriailized game state had a match Id that was set: " + state.match_id() +
                    ", but differs from this match id: " + UniqueId +
                    " overwriting deserialized ID, this shouldn't happen");
      }
      state.set_match_id(UniqueId);
      SetDeserializedGameState(std::move(state));
    } catch (const std::exception& error) {
      Log().Error(std::string("Caught exception deserializing inline match state ") + error.what());
      Log().Error(SerializedGameState);
      return false;
    }
  }
  // Both an empty string and "0" mean that no bot turn is planned. Without the "0" test that text
  // would go to the JSON reader as a state, and a failed read there fails the whole match.
  if (!BotMoveRaw.empty() && BotMoveRaw != "0") {
    PendingTurn = ParsePendingBotTurn();
    if (!PendingTurn) return Fail("Failed to parse pending turn");
  }
  const std::int64_t me = LocalPlayerId();
  // In a running bot match where it is not the local player's move and no bot move is scheduled,
  // nobody would ever act. With local player 7, `ActivePlayer` 12 and `BotActsOn` 0, the turn goes
  // back to 7; with a positive `BotActsOn` the bot is still due and nothing changes. This repairs
  // only the client's record.
  if (IsBotMatch && Status == MatchStatus_InProgress && ActivePlayer != me && BotActsOn <= 0) {
    Log().Error("Bot failed to pass turn back for some reason, patching up by forcing the turn back to us");
    ActivePlayer = me;
  }
  return true;
}

// Required, in the order checked: `UniqueId`, one of `ActivePlayer` or `CreatedBy`, a non-empty
// `Players` list, `Status`, both storage URLs, the chat room settings and a usable format. Other
// keys may be absent. Fields read before a failure stay filled, and the lists are appended to and
// not cleared, so a second parse into the same record would duplicate players and chat messages.
bool Match::BaseParse(const Common::JsonValue& rawState, MatchManager* matchManager) {
  ContainingManager = matchManager;
  UniqueId = DictionaryExtensions::SafeGetString(rawState, "UniqueId");
  if (UniqueId.empty()) return Fail("Failed to parse match, missing unique id");
  ActivePlayer = DictionaryExtensions::SafeGetLong(rawState, "ActivePlayer");
  CreatedBy = DictionaryExtensions::SafeGetLong(rawState, "CreatedBy");
  // Either id can stand in for the other. Here a missing creator is taken from the active player,
  // and after this block `CreatedBy` is above 0, which the later `ActivePlayer` fallback relies
  // on.
  if (CreatedBy <= 0) {
    if (ActivePlayer <= 0) return Fail("Neither active player nor created by was set for match " + UniqueId);
    CreatedBy = ActivePlayer;
  }
  SerializedGameState = DictionaryExtensions::SafeGetString(rawState, "SerializedGameState");
  ReadDeposits(rawState, DepositedStakes);
  Locale = DictionaryExtensions::SafeGetString(rawState, "Locale");
  IsRematch = DictionaryExtensions::SafeGetBool(rawState, "IsRematch");
  CanBeExpired = DictionaryExtensions::SafeGetBool(rawState, "CanBeExpired");
  ConcededBy = DictionaryExtensions::SafeGetLong(rawState, "ConcededBy");
  IsActiveMatch = DictionaryExtensions::SafeGetBool(rawState, "IsActiveMatch");
  HasQueuedForPartner = DictionaryExtensions::SafeGetBool(rawState, "HasQueuedForPartner");
  QueueName = DictionaryExtensions::SafeGetString(rawState, "QueueName");
  WasSilentInvite = DictionaryExtensions::SafeGetBool(rawState, "WasSilentInvite");
  InvitationId = DictionaryExtensions::SafeGetString(rawState, "InvitationId");
  if (const Common::JsonValue* stakes = DictionaryExtensions::SafeGetDict(rawState, "MatchStakes")) {
    auto parsed = std::make_unique<MatchStakes>();
    // The stakes parser is handed this record half filled: `Players`, `Status`, `StakesAmount` and
    // the format are read further down and still hold their defaults here. Move those reads up
    // before making stakes parsing depend on them.
    if (parsed->BaseParse(*stakes, *this)) {
      Stakes = std::move(parsed);
    } else {
      // Broken stakes do not fail the match. `StakesAmount` comes from a separate key, so a match
      // can count as a stakes match while `Stakes` is null; check the pointer before using it.
      Log().Error("Failed to parse stakes");
    }
  }
  StakesAmount = DictionaryExtensions::SafeGetInt(rawState, "Stakes");
  LastBotMoveOn = DictionaryExtensions::SafeGetLong(rawState, "LastBotMoveOn");
  IsBotMatch = DictionaryExtensions::SafeGetBool(rawState, "IsBotMatch");
  BotMoveRaw = DictionaryExtensions::SafeGetString(rawState, "BotNextMoveRaw");
  BotNewMoveDescription = DictionaryExtensions::SafeGetString(rawState, "BotNewMoveDescription");
  BotNextMovePNTitle = DictionaryExtensions::SafeGetString(rawState, "BotNextMovePNTitle");
  BotNextMovePNBody = DictionaryExtensions::SafeGetString(rawState, "BotNextMovePNBody");
  BotNextMoveCompleted = DictionaryExtensions::SafeGetBool(rawState, "BotNextMoveCompleted");
  BotMatchCompletedText = DictionaryExtensions::SafeGetString(rawState, "BotMatchCompletedText");
  BotMatchChatText = DictionaryExtensions::SafeGetString(rawState, "BotMatchChatText");
  BotMatchChatSendTime = DictionaryExtensions::SafeGetLong(rawState, "BotMatchChatSendTime");
  Source = DictionaryExtensions::SafeGetString(rawState, "Source");
  Conceded = DictionaryExtensions::SafeGetBool(rawState, "Conceded");
  TimedOut = DictionaryExtensions::SafeGetBool(rawState, "TimedOut");

  const Common::JsonValue* players = DictionaryExtensions::SafeGetList(rawState, "Players");
  if (players == nullptr) return Fail("Failed to parse match, no players were present");
  if (players->empty()) return Fail("Failed to parse match, fewer than 1 players were present");
  for (const Common::JsonValue& player : *players) {
    // Ids are integers only; anything else makes the player list unusable.
    if (!player.is_number_integer()) return Fail("Failed to parse match, a player id was not an integer " + UniqueId);
    Players.push_back(player.get<std::int64_t>());
  }
  // Applies only once there are two players: with players 7 and 9, `CreatedBy` 7 and no active
  // player, the move goes to 7. With a single player `ActivePlayer` may stay 0.
  if (Players.size() >= 2 && ActivePlayer <= 0) ActivePlayer = CreatedBy;

  Status = DictionaryExtensions::SafeGetString(rawState, "Status");
  if (Status.empty()) return Fail("Failed to parse match, no status was set");
  LastMoveShortDescription = DictionaryExtensions::SafeGetString(rawState, "LastMoveShortDescription");
  LastMoveMeta = DictionaryExtensions::SafeGetString(rawState, "LastMoveMeta");
  GameMeta = DictionaryExtensions::SafeGetString(rawState, "GameMeta");
  Difficulty = DictionaryExtensions::SafeGetString(rawState, "Difficulty");
  CreatedOn = DictionaryExtensions::SafeGetLong(rawState, "CreatedOn");
  FinishedOn = DictionaryExtensions::SafeGetLong(rawState, "FinishedOn");
  LastMoveOn = DictionaryExtensions::SafeGetLong(rawState, "LastMoveOn");
  GameEndDescription = DictionaryExtensions::SafeGetString(rawState, "GameEndDescription");
  Level = DictionaryExtensions::SafeGetString(rawState, "Level");
  PlayerForfeitsOn = DictionaryExtensions::SafeGetLong(rawState, "PlayerForfeitsOn");
  BotActsOn = DictionaryExtensions::SafeGetLong(rawState, "BotActsOn");
  MessageCount = DictionaryExtensions::SafeGetInt(rawState, "MessageCount");
  TurnCount = DictionaryExtensions::SafeGetInt(rawState, "TurnCount");
  // Elements that are no integers are skipped.
  WinningPlayers =
      DictionaryExtensions::SafeGetPidList(rawState, "WinningPlayers").value_or(std::vector<std::int64_t>{});
  if (const Common::JsonValue* messages = DictionaryExtensions::SafeGetList(rawState, "ChatMessages")) {
    for (const Common::JsonValue& message : *messages) {
      // Elements that are not objects are skipped, so a malformed message costs only itself.
      if (message.is_object()) ChatMessages.push_back(MatchUserMessage::Parse(message));
    }
  }

  const Common::JsonValue* readUrl = DictionaryExtensions::SafeGetDict(rawState, "ReadStorageURL");
  if (readUrl == nullptr) return Fail("Failed to parse match, no read url was provided");
  auto read = Common::StorageUrl::Parse(*readUrl, false);
  if (!read) return Fail("Failed to parse read storage url");
  ReadStorageURL = std::move(*read);
  const Common::JsonValue* writeUrl = DictionaryExtensions::SafeGetDict(rawState, "WriteStorageURL");
  if (writeUrl == nullptr) return Fail("Failed to parse match, no write url was provided");
  auto write = Common::StorageUrl::Parse(*writeUrl, false);
  if (!write) return Fail("Failed to parse write storage url");
  WriteStorageURL = std::move(*write);

  const Common::JsonValue* chat = DictionaryExtensions::SafeGetDict(rawState, "ChatRoomConfiguration");
  if (chat == nullptr) return Fail("Failed to parse match - no chat settings provided");
  // Parsed into a local and moved into `ChatRoom` only after the format is resolved, so a match
  // rejected for its format keeps a default chat room.
  ChatRoomMembership room;
  if (!room.Parse(*chat)) return Fail("Failed to parse match - chat settings did not parse correctly");

  FormatName = DictionaryExtensions::SafeGetString(rawState, "FormatName");
  if (FormatName.empty()) FormatName = "Default";
  // The match's own rules take precedence and need no manager. Otherwise the format is looked up
  // by name, and a null manager or an unknown name fails the parse. This leaves `Format` non-null
  // on every record that parsed successfully.
  if (const Common::JsonValue* rules = DictionaryExtensions::SafeGetDict(rawState, "FormatRules")) {
    auto own = std::make_shared<FormatConfiguration>();
    own->BaseParse(*rules);
    Format = std::move(own);
  } else {
    const auto shared = matchManager != nullptr ? matchManager->FindFormat(FormatName) : nullptr;
    if (!shared) return Fail("Failed to parse format configuration " + FormatName + " for match " + UniqueId);
    shared->Describe();
    // This is the manager's own object, shared with the other matches of the format, hence the
    // pointer to const.
    Format = shared;
  }
  ChatRoom = std::move(room);
  return true;
}

std::unique_ptr<MatchPendingBotTurn> Match::ParsePendingBotTurn() const {
  auto turn = std::make_unique<MatchPendingBotTurn>();
  try {
    // `BotMoveRaw` is plain protobuf JSON, unlike `SerializedGameState`, so it takes one decode
    // and not two.
    turn->NewGameState = ReadStateJson(BotMoveRaw);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception parsing pending bot move ") + error.what());
    return nullptr;
  }
  // The planned state gets this match's id whatever the service wrote in it.
  // `SerializedNewGameState` below keeps the text as received, so an id inside that text can
  // differ from this one.
  turn->NewGameState.set_match_id(UniqueId);
  turn->HappensOn = BotActsOn;
  turn->SerializedNewGameState = BotMoveRaw;
  turn->BotNextMoveCompleted = BotNextMoveCompleted;
  turn->BotNewMoveDescription = BotNewMoveDescription;
  turn->BotNextMovePNBody = BotNextMovePNBody;
  turn->BotNextMovePNTitle = BotNextMovePNTitle;
  turn->BotMatchCompletedText = BotMatchCompletedText;
  turn->BotMatchChatSendTime = BotMatchChatSendTime;
  turn->BotChatMessagePendingText = BotMatchChatText;
  return turn;
}

namespace {

// Null when any link of the chain is missing. A local match has no containing manager, so it
// always ends here without profiles.
ProfileManager* ProfilesOf(const MatchManager* manager) {
  SocialManager* social = manager != nullptr ? manager->SocialClient() : nullptr;
  return social != nullptr ? social->Profiles() : nullptr;
}

}  // namespace

// Only looks in the cache and starts no load; await `LoadProfiles` first when the profile is
// needed. Without an opponent the lookup is made with id -1.
std::shared_ptr<PlayerProfile> Match::OpponentProfile() const {
  ProfileManager* profiles = ProfilesOf(ContainingManager);
  return profiles != nullptr ? profiles->GetCachedRecord(OpponentId()) : nullptr;
}

std::string Match::OpponentDisplayName() const {
  if (IsLocalMatch()) {
    if (!LocalMatch->opponent_name().empty()) return LocalMatch->opponent_name();
    return Common::Loc::alize(game::General, "practice_bot_name");
  }
  const std::shared_ptr<PlayerProfile> profile = OpponentProfile();
  return PlayerProfile::GetDisplayName(profile.get(), false);
}

// Asks only for profiles that are not cached yet, and makes no request when there are none. Ids of
// -1 stand for no player and are left out. The record must stay alive until the ids are collected;
// nothing of it is touched after the await.
Engine::Task<void> Match::LoadProfiles() const {
  ProfileManager* profiles = ProfilesOf(ContainingManager);
  if (profiles == nullptr) co_return;
  std::vector<std::int64_t> missing;
  for (const std::int64_t id : Players) {
    if (id != -1 && !profiles->HasPlayerProfileCached(id)) missing.push_back(id);
  }
  if (!missing.empty()) (void)co_await profiles->LoadPlayerProfiles(std::move(missing));
}

std::int32_t Match::GetLeaguePointsForWin() const {
  const Game::IGameLeagueManager* leagues = Game::ServiceLocator::Leagues();
  return leagues != nullptr ? leagues->GetLeaguePointsForAction(GetLeagueActionKey(), 1, false) : -1;
}

// Not a coroutine itself: the key is built right here, before the returned task exists, so the
// match may be dropped while the report is still running.
Engine::Task<bool> Match::LogLeaguePoints() const { return LogLeaguePoints(GetLeagueActionKey()); }

// The parameters are taken by value so that the coroutine holds its own copies across the awaits.
// False without any report when there is no league manager or the action is worth less than 1
// point. An empty step name selects the plain report, any other the one tied to that step.
Engine::Task<bool> Match::LogLeaguePoints(std::string leagueActionKey, game::MatchEndReportStep reportStep) {
  Game::IGameLeagueManager* leagues = Game::ServiceLocator::Leagues();
  if (leagues == nullptr || leagues->GetLeaguePointsForAction(leagueActionKey, 1, false) < 1) co_return false;
  if (reportStep.step().empty()) co_return co_await leagues->LogLeagueAction(leagueActionKey, 1);
  co_return co_await leagues->LogReportedLeagueAction(leagueActionKey, std::move(reportStep));
}

std::int32_t Match::MatchExpiresSeconds() const { return Format == nullptr ? 0 : Format->ExpirySeconds; }

// Counts from the last move. With `LastMoveOn` 1000 and an expiry of 600 seconds, 500 are left at
// 1100 and -100 at 1700. The sum is done in 64 bits and clamped, so an extreme or unset
// `LastMoveOn` cannot wrap around and flip the sign. The upper clamp equals `NeverExpires`, so a
// longer remainder reads as no expiry.
std::int32_t Match::SecondsTillExpires() const {
  if (!CanBeExpired || TurnCount < 1 || Players.size() < 2 || Status == MatchStatus_Complete) return NeverExpires;
  const Game::ITimeManager* clock = ContainingManager != nullptr ? ContainingManager->TimeProvider() : nullptr;
  // The manager's clock is preferred, with the global game time as the fallback; both are game
  // time, not the device's own clock.
  const std::int64_t now = UnixSeconds(clock != nullptr ? clock->GameTime() : Game::GameTime::Now());
  const std::int64_t left = LastMoveOn + MatchExpiresSeconds() - now;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

// Without stakes the answer is false even if deposits are recorded. The end check has to stay
// ahead of the read of `mine->second`.
bool Match::HasCurrentPlayerDepositedStakes() const {
  const auto mine = DepositedStakes.find(LocalPlayerId());
  return StakesAmount >= 1 && mine != DepositedStakes.end() && mine->second > 0;
}

// Any depositor other than the local player counts. While no player is loaded the local id is 0,
// so every recorded deposit is then taken as the opponent's.
bool Match::HasOpponentDepositedStakes() const {
  const std::int64_t me = LocalPlayerId();
  return StakesAmount > 0 && std::any_of(DepositedStakes.begin(), DepositedStakes.end(),
                                         [me](const auto& entry) { return entry.first != me && entry.second > 0; });
}

// The winner list is only checked for being non-empty, and `winningPlayer` need not be in it, so a
// caller can ask what either side's win would have brought. The test is on `Status` alone: a match
// whose game state is over but whose status is not yet "Complete" has no outcome. The result
// belongs to `Stakes` and lives no longer than it.
const MatchOutcome* Match::GetOutcome(std::int64_t winningPlayer) const {
  if (Status != MatchStatus_Complete) {
    Log().Error("Watch was not complete");
    return nullptr;
  }
  if (IsLocalMatch()) return nullptr;
  if (Stakes == nullptr) {
    Log().Error("Stakes did not exist");
    return nullptr;
  }
  if (WinningPlayers.empty()) {
    Log().Error("No winning players");
    return nullptr;
  }
  const auto found = Stakes->Outcomes.find(winningPlayer);
  if (found == Stakes->Outcomes.end()) {
    Log().Error("Stakes had no outcome for winning player");
    return nullptr;
  }
  return found->second.get();
}

// The order of the parts is the key's format, and the league manager looks points up by the whole
// string, so a reordered part names a different action. Difficulty "Hard" with 600 at stake gives
// "WinHardStakesMatch600"; adding the format "Fast" gives "WinHardStakesMatchFast600"; "Easy"
// without stakes gives "WinEasyMatch". The journey part comes from the local match's type and the
// "Duel" suffix from the format name, so the two are independent.
std::string Match::GetLeagueActionKey() const {
  std::string key = "Win";
  if (IsDuelJourneyMatch()) key += "DuelJourney";
  key += Difficulty;
  if (StakesAmount > 0) key += "Stakes";
  key += "Match";
  if (IsFastMatch()) key += "Fast";
  if (IsDuelMatch()) key += "Duel";
  if (StakesAmount > 0) key += std::to_string(StakesAmount);
  return key;
}

void Match::FullDescribe() const {
  Log().Error("Describing " + UniqueId);
  Log().Error("Created by " + std::to_string(CreatedBy));
  Log().Error(std::string("Is bot match ? ") + Common::BoolText(IsBotMatch));
  Log().Error("Active player " + std::to_string(ActivePlayer));
  Log().Error("Bot moves on " + std::to_string(BotActsOn));
}

// Replaces any earlier owned state, so pointers obtained from `DeserializedGameState` before this
// call dangle afterwards. The state lives on the heap and keeps its address when the record is
// moved, which the defaulted move operations need because they copy `gameState_` as a plain
// pointer.
void Match::SetDeserializedGameState(game::MatchGameState state) {
  ownedGameState_ = std::make_unique<game::MatchGameState>(std::move(state));
  gameState_ = ownedGameState_.get();
}

// Frees the owned state before pointing elsewhere, so never pass the record's own state. The
// shared state's owner must outlive this record's use of it.
void Match::ShareGameState(game::MatchGameState* state) {
  ownedGameState_.reset();
  gameState_ = state;
}

// Winners [0] mean a draw, [7] a win for player 7, and an empty list that no result is known,
// which is not a draw.
bool Match::WasDraw() const {
  return !WinningPlayers.empty() && std::find(WinningPlayers.begin(), WinningPlayers.end(), 0) != WinningPlayers.end();
}

std::string Match::Mode() const { return gameState_ == nullptr ? "unknown" : gameState_->mode(); }

// With players 5 and 9 and local player 5 this gives 9; with 5 alone it gives -1. While no player
// is loaded nobody matches the local id, and the first player in the list is returned.
std::int64_t Match::OpponentId() const {
  const std::int64_t me = LocalPlayerId();
  for (const std::int64_t id : Players) {
    if (id != me) return id;
  }
  return -1;
}

std::string Match::GetMatchLocale() const { return Locale.empty() ? "en-US" : Locale; }

// Stops early without a game state, since `Mode` would then give "unknown" and the lookup would
// run with a mode that does not exist.
std::optional<game::MatchTuningComponent> Match::GetMatchTuning() const {
  if (gameState_ == nullptr) return std::nullopt;
  return game::GetMatchTuning(FormatName, Mode());
}

std::int32_t Match::DrawCost() const {
  const std::optional<game::MatchTuningComponent> tuning = GetMatchTuning();
  // The pointer refers to the local optional and is valid only for this call; null tells the cost
  // lookup that there is no tuning.
  return game::GetDrawCost(tuning ? &*tuning : nullptr,
                           Game::RequirementChecks::ForCurrentPlayer(Game::RequirementChecks::At::GameTime));
}

// Either source is enough, so a match counts as over as soon as the local game state says so, even
// if `Status` still says otherwise.
bool Match::CheckComplete() const {
  return Status == MatchStatus_Complete || (gameState_ != nullptr && game::CheckComplete(*gameState_));
}

// `ActivePlayer` matters only when a saved turn exists. With the move at the opponent and nothing
// saved the player may still play ahead, but with a saved turn the answer is false until the move
// comes back. An entry in the state's turns means the round is already filed and rules it out in
// both cases.
bool Match::CanPlayerPlayNextRound() const {
  if (Status == MatchStatus_Complete) return false;
  if (gameState_ == nullptr || game::CheckComplete(*gameState_)) return false;
  const std::int64_t me = LocalPlayerId();
  if (gameState_->turns().count(me) > 0) return false;
  const game::PlayerTurnState* turnState = LocalTurnState(UniqueId);
  if (turnState == nullptr || !turnState->has_saved_turn()) return true;
  return ActivePlayer == me;
}

std::string Match::PrintInfo() const {
  const std::int64_t me = LocalPlayerId();
  std::string info = UniqueId + "\n";
  // Any id other than the local one prints as "Opponent", including 0 when no active player is
  // set.
  info += std::string("ActivePlayer: ") + (ActivePlayer == me ? "Player" : "Opponent") + "\n";
  info += std::string("Complete: ") + Common::BoolText(CheckComplete()) + "\n";
  info += std::string("Can Play Next: ") + Common::BoolText(CanPlayerPlayNextRound()) + "\n";
  info += "--- Players ---\n";
  // Without a game state the player list is left empty, and the turn line below prints "null" for
  // both sides.
  if (gameState_ != nullptr) {
    for (const game::MatchGamePlayer& seat : gameState_->players()) {
      info += std::string("\t ") + (seat.player_id() == me ? "Player" : "Opponent") + ": " +
              std::to_string(seat.score()) + "\n";
    }
  }
  info += "--- Turns ---\n";
  const game::MatchGamePlayer* mine = gameState_ == nullptr ? nullptr : game::GetPlayer(*gameState_, me, false);
  const game::MatchGamePlayer* theirs = gameState_ == nullptr ? nullptr : game::GetPlayer(*gameState_, me, true);
  info += "\t Player: " + TurnScoreText(gameState_, mine) + " - Opponent: " + TurnScoreText(gameState_, theirs) + "\n";
  const game::PlayerTurnState* turnState = LocalTurnState(UniqueId);
  info += "Saved Turn: " +
          (turnState != nullptr && turnState->has_saved_turn() ? std::to_string(turnState->saved_turn().score())
                                                               : std::string("null")) +
          "\n";
  return info;
}

}  // namespace Vevidu::Services::Social
