/*
 * Sits between the game and the social match client: it finds, creates, starts, passes, completes
 * and concedes matches by sending commands to the service, and raises OnMatchUpdated and
 * OnMatchCreated for the game's listeners. Init must supply the service before a command is sent,
 * since RequireService throws without one. A match carries its state twice, as a message and as
 * serialized text, and StoreMatchData replaces both together. Service replies can replace records
 * in the match table, so code that resumes after an await looks the match up again or holds a
 * shared pointer to it. Update drives the bot and invitation helpers in the background.
 */
#include "match/play/GameMatchManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <google/protobuf/util/json_util.h>

#include "common/Json.h"
#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "game/player/player.pb.h"
#include "match/play/BotGameTicker.h"
#include "match/play/BotMatchScheduler.h"
#include "match/play/IGameStakesManager.h"
#include "match/play/MatchInvitations.h"
#include "match/play/MatchTimeOuts.h"
#include "match/play/PellmoraGameManager.h"
#include "match/rules/BotFrequencyTuning.h"
#include "match/rules/BotTurnGenerator.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/Match.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

// The fraction of a second is kept, so differences between two results are exact enough for ages;
// callers that need whole seconds cast the result.
double UnixSeconds(const Common::DateTime& time) {
  return static_cast<double>(time.ToUniversalTime().Ticks() - Common::DateTime::UnixEpochTicks) /
         static_cast<double>(Common::TimeSpan::TicksPerSecond);
}

// 0 stands for no loaded player.
std::int64_t CurrentPlayerId() {
  const game::Player* player = GameState::PlayerRecord();
  return player != nullptr ? player->id() : 0;
}

// Drops the value so that FinishedInTime can wait on a task of whatever result type. The caller
// keeps its own handle on the task and reads the value from there.
template <class T>
Engine::Task<void> AsVoid(Engine::Task<T> task) {
  co_await task;
}

// Completes `first` once `task` has finished, whatever its outcome.
Engine::Task<void> SignalWhenDone(Engine::Task<void> task, Engine::Promise<void> first) {
  try {
    co_await task;
  } catch (...) {
    // The outcome is read from the task itself.
  }
  // Reached twice for one promise, once by the timer and once by the request, so the later arrival
  // has to be tolerated.
  first.TrySetResult();
}

// Whether `task` finished strictly before the time limit: a request and a
// timer that end at the same pump count as a time-out. The request goes on
// either way.
Engine::Task<bool> FinishedInTime(Engine::Task<void> task, int milliseconds) {
  Engine::Promise<void> first;
  Engine::Task<void> timer = Engine::Delay(milliseconds);
  Common::TaskExtensions::WrapErrors(SignalWhenDone(timer, first));
  Common::TaskExtensions::WrapErrors(SignalWhenDone(task, first));
  // Wakes on whichever ends first. An error in the request does not surface here, because
  // SignalWhenDone swallows it; it stays in the caller's task.
  co_await first.GetTask();
  co_return !timer.IsCompleted() && task.IsCompleted();
}

}  // namespace

// An empty clock falls back to DateTime::UtcNow. This clock stamps and ages the cached game
// states, while NowUnixSeconds prefers the game time.
GameMatchManager::GameMatchManager(UtcClock utcNow)
    : log_(Engine::Logger::Get(LoggerName)),
      utcNow_(utcNow ? std::move(utcNow) : UtcClock(&Common::DateTime::UtcNow)),
      botScheduler_(std::make_unique<BotMatchScheduler>(*this)),
      botTicker_(std::make_unique<BotGameTicker>(*this)),
      invitations_(std::make_unique<MatchInvitations>(*this)),
      timeOuts_(std::make_unique<MatchTimeOuts>(*this)) {}

// The update manager was given a raw pointer to this object, so it has to be withdrawn before the
// object goes. Without a prior Init there is nothing to withdraw.
GameMatchManager::~GameMatchManager() {
  if (registered_) Common::UpdateManager::Instance().Deregister(this);
}

// May be called again with another service. Old subscriptions are dropped before the new one is
// made, and relaying_ is emptied because an id left in it would make HandleMatchUpdated mark the
// entry and return instead of starting a refresh. A null service is accepted: the manager then
// shows an empty match table and receives no match events.
void GameMatchManager::Init(Services::Social::MatchManager* service) {
  service_ = service;
  subscriptions_.clear();
  relaying_.clear();
  botScheduler_->ClearPanic();
  Common::UpdateManager::Instance().Register(this);
  registered_ = true;
  if (service_ == nullptr) return;
  subscriptions_.push_back(
      service_->OnMatchUpdated.Subscribe([this](const std::string& matchId) { HandleMatchUpdated(matchId); }));
}

// Without a service a shared empty map is returned, so callers may iterate, or compare find with
// end across two calls, without a null check.
const Services::Social::MatchManager::MatchMap& GameMatchManager::AllMatches() const {
  static const Services::Social::MatchManager::MatchMap none;
  return service_ != nullptr ? service_->AllMatches() : none;
}

// Gate for the commands: they fail with an exception when there is no service, whereas the queries
// in this class return empty or false results.
Services::Social::MatchManager& GameMatchManager::RequireService() const {
  if (service_ == nullptr) throw std::logic_error("The game's match manager has no social match client");
  return *service_;
}

// Takes the first clock at hand: the game's time manager, then the service's time provider, then
// the system's UTC time.
double GameMatchManager::NowUnixSeconds() const {
  const ITimeManager* time = ServiceLocator::Time();
  if (time == nullptr && service_ != nullptr) time = service_->TimeProvider();
  return time != nullptr ? UnixSeconds(time->GameTime()) : UnixSeconds(Common::DateTime::UtcNow());
}

std::int64_t GameMatchManager::LocalPlayerId() { return CurrentPlayerId(); }

// The three passes run unawaited and are guarded separately, so a slow bot move holds back neither
// scheduling nor invitations.
void GameMatchManager::Update() {
  if (!Enabled()) return;
  // No bot move or new match interrupts a scripted tutorial.
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  if (scripts != nullptr && scripts->IsScriptActive()) return;
  // Each pass starts only once its previous one has ended; a fault is logged.
  using Common::TaskExtensions;
  if (!botTicker_->IsTicking()) TaskExtensions::WrapErrors(botTicker_->AdvanceBotGames());
  if (!botScheduler_->IsScheduling()) TaskExtensions::WrapErrors(botScheduler_->ScheduleAndActivateBotGames());
  if (!invitations_->IsActivating()) TaskExtensions::WrapErrors(invitations_->ActivatePendingInvitations());
}

// Merges bursts of events for one match. While a refresh for that id is running, further events
// just set its flag, so three events during one refresh lead to one more refresh, not three.
void GameMatchManager::HandleMatchUpdated(const std::string& matchId) {
  if (const auto running = relaying_.find(matchId); running != relaying_.end()) {
    running->second = true;
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginRefreshMatches(matchId));
}

Engine::Task<void> GameMatchManager::BeginRefreshMatches(std::string matchIdInQuestion) {
  if (service_ == nullptr) co_return;
  // Has to be read before the refresh, which may add the match to the table; afterwards a new
  // match could not be told from a known one.
  const bool heldBefore = service_->FindMatch(matchIdInQuestion) != nullptr;
  // Either may go with a restart while the refresh is out.
  const std::weak_ptr<const int> alive = lifetime_;
  const std::weak_ptr<const int> serviceAlive = service_->Lifetime();
  // The entry marks this call as the one that relays events for the id. If another call already
  // holds it, emplace fails, and this call refreshes once without touching the other's flag. An
  // empty id asks for a refresh with no events raised.
  const bool relays = !matchIdInQuestion.empty() && relaying_.emplace(matchIdInQuestion, false).second;
  // A change that came while the refresh was out may be newer than its reply.
  for (bool again = true; again;) {
    try {
      co_await service_->RefreshMatches(false);
    } catch (const std::exception& error) {
      // Members may be used again after an await only once this check has passed, and that holds
      // on the error path too.
      if (alive.expired()) co_return;
      if (relays) relaying_.erase(matchIdInQuestion);
      log_.Error(std::string("Refreshing the matches failed: ") + error.what());
      co_return;
    }
    if (alive.expired()) co_return;
    // Reads the flag and resets it in one step. An event during the first refresh makes it true,
    // so the loop runs a second time; if nothing more arrives, the next read gives false and the
    // loop ends. The lifetime check comes first so that no further refresh is sent to a service
    // that is gone.
    again = relays && !serviceAlive.expired() && std::exchange(relaying_[matchIdInQuestion], false);
  }
  if (relays) relaying_.erase(matchIdInQuestion);
  if (serviceAlive.expired() || matchIdInQuestion.empty()) co_return;
  const auto found = service_->AllMatches().find(matchIdInQuestion);
  if (found == service_->AllMatches().end()) co_return;
  // A copy of the pointer, because a handler may cause the table to change while the match is
  // being raised.
  const MatchPtr match = found->second;
  OnMatchUpdated.Raise(*match);
  // Listeners hear of a new match first as updated, then as created.
  if (!heldBefore) OnMatchCreated.Raise(*match);
}

// Decides whether the search asks for a bot. A forced request skips all other tests, including the
// format's own settings. Otherwise a bot comes from the automatic rule, the held shift key or the
// format's default, and a format with bots disabled overrules all three.
bool GameMatchManager::ShouldRequestBot(std::int32_t stakes, const std::string& format, bool forceBotMatch) const {
  if (forceBotMatch) return true;
  int botMatches = 0;
  int waitingForMe = 0;
  const std::int64_t me = CurrentPlayerId();
  for (const auto& [id, match] : AllMatches()) {
    if (match->Status != Match::MatchStatus_InProgress) continue;
    if (match->IsBotMatch) ++botMatches;
    if (match->ActivePlayer == me) ++waitingForMe;
  }
  bool automatic = false;
  const game::Player* player = GameState::PlayerRecord();
  const ITimeManager* time = ServiceLocator::Time();
  // The automatic rule needs a player with no bot match in progress and no match waiting for their
  // move.
  if (botMatches == 0 && waitingForMe == 0 && player != nullptr && time != nullptr) {
    const double sinceLastBot = UnixSeconds(time->GameTime()) - player->last_bot_match_time();
    // With QuickplayBotHours at 2, the last bot match must lie more than 7200 seconds back. If
    // RequireHuman is set, a sequential count of 1 or more then rules the bot out; if it is not
    // set, the count does not matter.
    if (sinceLastBot > BotFrequencyTuning::QuickplayBotHours() * 3600.0) {
      automatic = player->sequential_bot_matches() < 1 || !BotFrequencyTuning::RequireHuman();
    }
  }
  bool bot = (automatic || Engine::Input::Main().KeyHeld(Engine::Key::LeftShift)) && stakes <= 0;
  if (service_ != nullptr) {
    if (const auto configuration = service_->FindFormat(format)) {
      // BotsDefaulted is applied after the stakes test, so it asks for a bot whatever the stakes
      // are.
      bot = configuration->BotsEnabled && (bot || configuration->BotsDefaulted);
    }
  }
  return bot;
}

// Players are queued by language. An empty locale and en-US share the plain queue, while fr-FR
// gets the plain name followed by _fr-FR.
std::string GameMatchManager::QueueName(const std::string& locale) {
  if (locale.empty() || locale == "en-US") return MainMatchmakingQueue;
  return std::string(MainMatchmakingQueue) + "_" + locale;
}

Engine::Task<std::shared_ptr<Services::Social::FindMatchResponse>> GameMatchManager::FindMatch(
    std::string locale, std::int32_t stakes, std::string format, bool forceBotMatch, bool botMoveFirst) {
  const bool bot = ShouldRequestBot(stakes, format, forceBotMatch);
  // The messages and the queue name are built before the call below, which moves format and locale
  // away.
  Notifications expiry = GenerateExpiryMessages(format, stakes);
  std::string queue = QueueName(locale);
  co_return co_await RequireService().FindMatch(DefaultMatchmakingScore, std::move(locale), std::move(queue), "",
                                                std::move(format), std::move(expiry), stakes, "", bot, true,
                                                botMoveFirst);
}

// A locale that is already set comes back unchanged, so StartMatch can resolve it again after
// BeginNewMatch has done so.
std::string GameMatchManager::PreferredLocale(std::string locale) const {
  if (!locale.empty()) return locale;
  const IPlayerPreferencesManager* preferences = ServiceLocator::Preferences();
  return preferences != nullptr ? preferences->Locale() : "en-US";
}

// Returns the record to go on with. After a successful buy-in that is the newer one from the
// deposit reply; without stakes, without a stakes manager or after a failed deposit it is the one
// passed in. Callers must use the result, not their old pointer.
Engine::Task<GameMatchManager::MatchPtr> GameMatchManager::RunStakesStep(MatchPtr match) {
  if (match->StakesAmount < 1 || stakes_ == nullptr) co_return match;
  co_await stakes_->InitializeHighStakesMatch(*match);
  const Services::Social::DepositStakesResult deposit = co_await stakes_->DoBuyIn(*match, match->StakesAmount);
  if (deposit.Successful && deposit.NewMatchState != nullptr) co_return deposit.NewMatchState;
  co_return match;
}

Engine::Task<GameMatchManager::MatchPtr> GameMatchManager::BeginNewMatch(std::string format, std::int32_t stakes,
                                                                         std::string locale, bool forceBotMatch,
                                                                         bool botTakeFirstMove) {
  locale = PreferredLocale(std::move(locale));
  const auto found = co_await FindMatch(locale, stakes, format, forceBotMatch, botTakeFirstMove);
  // Null is returned just for a search that brought no match. If the later start fails, the match
  // that was found is still returned.
  if (found == nullptr || found->NewMatch == nullptr) co_return nullptr;
  MatchPtr match = co_await RunStakesStep(found->NewMatch);
  // A match in the initial status with no state has to be set up by this client. In the other case
  // the search joined a match that already has a state or has moved on, and the local player is
  // added to that state.
  if (match->Status == Match::MatchStatus_Init && match->SerializedGameState.empty()) {
    const std::optional<StartMatchResult> started = co_await StartMatch(match, locale, false);
    if (started) match = started->MatchState;
  } else {
    AddPlayerToMatch(*match, CurrentPlayerId());
  }
  co_return match;
}

// Opponent, bot flag, format name and stakes are taken from the old match, and its id goes along
// with the request. Holding the match by shared pointer keeps it valid across the awaits.
Engine::Task<GameMatchManager::CreateMatchResult> GameMatchManager::BeginRematch(MatchPtr match, std::string locale) {
  Notifications expiry = GenerateExpiryMessages(*match);
  auto reply = co_await RequireService().CreateCustomMatch(match->OpponentId(), "rematch", match->IsBotMatch, "",
                                                           match->FormatName, std::move(expiry), match->StakesAmount,
                                                           "", match->UniqueId, "");
  co_return co_await FinishCreatedMatch(std::move(reply), std::move(locale));
}

Engine::Task<GameMatchManager::CreateMatchResult> GameMatchManager::CreateCustomMatch(
    std::int64_t playerId, std::string source, std::string locale, bool isBotMatch, std::string format,
    std::int32_t stakes, std::string invitationId) {
  Notifications expiry = GenerateExpiryMessages(format, stakes);
  auto reply =
      co_await RequireService().CreateCustomMatch(playerId, std::move(source), isBotMatch, "", std::move(format),
                                                  std::move(expiry), stakes, "", "", std::move(invitationId));
  co_return co_await FinishCreatedMatch(std::move(reply), std::move(locale));
}

// Common end of rematches and custom matches. The buy-in runs before the start because it may hand
// back a newer record, and that is the one StartMatch must fill and send.
Engine::Task<GameMatchManager::CreateMatchResult> GameMatchManager::FinishCreatedMatch(
    std::shared_ptr<Services::Social::CreateCustomMatchResponse> reply, std::string locale) {
  CreateMatchResult result;
  if (reply == nullptr || reply->NewMatch == nullptr) {
    log_.Error("Failed to create a new match");
    result.ErrorMessage = "UnknownError";
    // Code 0 means that no reply came at all.
    result.ErrorCode = reply != nullptr ? reply->ErrorCode : 0;
    co_return result;
  }
  const MatchPtr match = co_await RunStakesStep(reply->NewMatch);
  const std::optional<StartMatchResult> started = co_await StartMatch(match, std::move(locale), false);
  if (!started) {
    result.ErrorMessage = "UnknownError";
    co_return result;
  }
  result.MatchState = started->MatchState;
  result.GameState = started->GameState;
  OnMatchUpdated.Raise(*started->MatchState);
  co_return result;
}

// Builds the first game state if the match has none, then tells the service to start. A match that
// already has serialized text skips the building and sends that text as it is. An empty result
// means failure.
Engine::Task<std::optional<GameMatchManager::StartMatchResult>> GameMatchManager::StartMatch(
    MatchPtr match, std::string locale, bool /*isDeveloperMatch*/) {
  locale = PreferredLocale(std::move(locale));
  if (match->SerializedGameState.empty()) {
    PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
    std::optional<game::MatchGameState> state;
    if (pellmora != nullptr) state = co_await pellmora->CreateMatchGameState(*match);
    // A missing game manager and a level that could not be created end up here alike.
    if (!state) {
      log_.Error("Failed creating level");
      co_return std::nullopt;
    }
    if (!StoreMatchData(*match, *state)) {
      log_.Error("Failed to store match data");
      co_return std::nullopt;
    }
    // At turn count 1 a bot match lets the bot open. If there is no tuning or no turn can be
    // generated, the match starts without a bot move.
    if (match->IsBotMatch && match->TurnCount == 1) {
      const std::optional<game::MatchTuningComponent> tuning = match->GetMatchTuning();
      const auto botTurn = tuning ? BotTurnGenerator::Generate(*state, *tuning, false) : std::nullopt;
      if (botTurn) {
        game::SubmitMatchTurn(*state, botTurn->CreatePlayerTurn());
        // Stored a second time because the text written earlier predates the bot's turn, and the
        // request below sends that text.
        StoreMatchData(*match, *state);
      }
    }
  }
  const auto reply =
      co_await RequireService().StartMatch(match->UniqueId, "", true, match->SerializedGameState, "", locale, "");
  if (reply == nullptr) co_return std::nullopt;
  if (!reply->Successful || reply->NewMatch == nullptr) {
    log_.Error("StartMatch failed with error code " + std::to_string(reply->ErrorCode));
    co_return std::nullopt;
  }
  const MatchPtr started = reply->NewMatch;
  SubscribeToPresence(started->OpponentId());
  // Set before the event is raised, so that listeners see the match as in progress.
  started->Status = Match::MatchStatus_InProgress;
  OnMatchUpdated.Raise(*started);
  StartMatchResult result{.MatchState = started, .GameState = {}};
  if (started->DeserializedGameState() != nullptr) result.GameState = *started->DeserializedGameState();
  co_return result;
}

void GameMatchManager::SubscribeToPresence(std::int64_t playerId) const {
  Services::Social::SocialManager* social = service_ != nullptr ? service_->SocialClient() : nullptr;
  // Left running past the start; a failure is only logged.
  if (Services::Social::ChatManager* chat = social != nullptr ? social->Chat() : nullptr)
    Common::TaskExtensions::WrapErrors(chat->DoPresenceSubscribe(playerId));
}

void GameMatchManager::AddPlayerToMatch(Match& match, std::int64_t playerId) {
  game::MatchGameState* state = match.DeserializedGameState();
  if (state == nullptr) return;
  game::AddPlayer(*state, playerId);
}

// The message is written as JSON and that text is then wrapped as a JSON string, so the result is
// quoted and escaped: {"a":1} becomes "{\"a\":1}". Whoever reads it must unwrap the string before
// parsing the object.
std::string GameMatchManager::SerializeGameState(const game::MatchGameState& state) {
  std::string json;
  const auto status = google::protobuf::util::MessageToJsonString(state, &json);
  if (!status.ok()) throw std::runtime_error("Could not write the game state: " + std::string(status.message()));
  return Common::JsonValue(json).dump();
}

bool GameMatchManager::StoreMatchData(Match& match, const game::MatchGameState& state) const {
  // Keeps one match's state from being stored under another match.
  if (match.UniqueId != state.match_id()) {
    log_.Error("Tried to save a match and the unique IDs did not match. Match data " + match.UniqueId + " State data " +
               state.match_id());
    return false;
  }
  // Serialized before the match is touched: if this throws, both forms of the state remain as they
  // were instead of drifting apart.
  std::string serialized = SerializeGameState(state);
  match.SetDeserializedGameState(state);
  match.SerializedGameState = std::move(serialized);
  return true;
}

// The turn count is part of the key, so a state cached at turn 3 is no longer found once the match
// is at turn 4.
std::string GameMatchManager::CacheKey(const Match& match) { return match.UniqueId + std::to_string(match.TurnCount); }

// The state must not be null. Its match id is overwritten in the caller's own object, so that it
// passes the id checks made when a turn is passed or stored.
void GameMatchManager::CacheGameState(const Match& match, std::shared_ptr<game::MatchGameState> state) {
  state->set_match_id(match.UniqueId);
  cachedGameState_[CacheKey(match)] =
      GameStateCacheRecord{.MatchId = match.UniqueId, .GameState = std::move(state), .CachedOn = utcNow_()};
}

std::shared_ptr<game::MatchGameState> GameMatchManager::GetCachedGameState(const Match& match) const {
  const auto found = cachedGameState_.find(CacheKey(match));
  if (found == cachedGameState_.end()) return nullptr;
  const double age = UnixSeconds(utcNow_()) - UnixSeconds(found->second.CachedOn);
  // An entry that is too old is passed over but stays in the map. A hit returns the cached object
  // itself, so changes made through it show up in later hits.
  return age < GameStateCacheSeconds ? found->second.GameState : nullptr;
}

// Removes the entry for the match's present turn count. The result tells whether there was one,
// even one too old for GetCachedGameState to return.
bool GameMatchManager::InvalidateCachedState(const Match& match) { return cachedGameState_.erase(CacheKey(match)) > 0; }

// Brings the player ids in the state into line with those of the match. With match players 5 and 9
// and state players 5 and 0, 5 is paired off, 9 is missing, 0 is left over, and that player is
// renamed to 9. Errors are logged and not passed on.
void GameMatchManager::ReconcileMatchData(const Match& match, game::MatchGameState& state) const {
  try {
    if (match.IsLocalMatch() || match.Players.size() < 2 || match.Status == Match::MatchStatus_Init ||
        static_cast<int>(match.Players.size()) != state.players_size()) {
      return;
    }
    // The state's players by id, in state order; of two with one id the later stays.
    std::vector<std::pair<std::int64_t, game::MatchGamePlayer*>> index;
    for (game::MatchGamePlayer& player : *state.mutable_players()) {
      std::erase_if(index, [&](const auto& entry) { return entry.first == player.player_id(); });
      index.emplace_back(player.player_id(), &player);
    }
    int found = 0;
    std::vector<std::int64_t> missing;
    for (const std::int64_t id : match.Players) {
      const auto held = std::find_if(index.begin(), index.end(), [id](const auto& entry) { return entry.first == id; });
      if (held == index.end()) {
        missing.push_back(id);
        continue;
      }
      // Paired entries are taken out, so what remains in the index at the end are the state's
      // players unknown to the match.
      index.erase(held);
      ++found;
    }
    if (found == state.players_size()) return;
    if (found == 0) log_.Error("Couldn't find _any_ players - this should never happen basically");
    // The counts differ when the state holds one id twice. With state players 0 and 0 against 5
    // and 9, the index has one entry but two ids are missing, so nothing is renamed.
    if (index.size() != missing.size()) return;
    log_.Error("Reconciling players " + std::to_string(index.size()) + " - " + std::to_string(missing.size()));
    // Leftover players take the missing ids in order.
    for (std::size_t i = 0; i < index.size(); ++i) {
      log_.Error("Remapping " + std::to_string(index[i].first) + " to " + std::to_string(missing[i]));
      index[i].second->set_player_id(missing[i]);
    }
  } catch (const std::exception& error) {
    log_.Error(std::string("Caught exception reconciling match data ") + error.what());
  }
}

// Tells whether the warning point has been passed; a match already beyond its full expiry time
// counts too. Formats without expiry, matches without a last move and local matches never qualify.
bool GameMatchManager::ExpiresSoon(const Match& match) const {
  const auto& format = match.Format;
  if (format == nullptr || !format->EnableExpiry || match.LastMoveOn <= 0 || !match.CanBeExpired ||
      match.IsLocalMatch() || service_ == nullptr || service_->TimeProvider() == nullptr) {
    return false;
  }
  const auto now = static_cast<std::int64_t>(UnixSeconds(service_->TimeProvider()->GameTime()));
  if (match.LastMoveOn + format->ExpirySeconds < now) return true;
  const auto& reminders = format->ExpiryReminders;
  if (reminders.empty()) return false;
  std::int64_t warning = 0;
  if (reminders.size() == 1) {
    // The service-wide list stands in; without one there is no warning point.
    if (service_->ExpiryReminders().empty()) return false;
    warning = service_->ExpiryReminders().front();
  } else {
    // Takes the third reminder from the end, or the first if there are just two. With reminders at
    // 100, 200, 300 and 400 seconds the index is 1; a last move at 1000 then gives true from 1201
    // on.
    const auto at = reminders.size() >= 3 ? reminders.size() - 3 : 0;
    warning = reminders[at];
  }
  return match.LastMoveOn + warning < now;
}

GameMatchManager::Notifications GameMatchManager::GenerateExpiryMessages(const std::string& format,
                                                                         std::int32_t stakes) const {
  if (service_ == nullptr) return {};
  // An empty name means the default format. An unknown format gives no messages.
  const auto configuration = service_->FindFormat(format.empty() ? GameFormatDefault : format);
  if (configuration == nullptr) return {};
  return GenerateExpiryMessages(*configuration, stakes);
}

GameMatchManager::Notifications GameMatchManager::GenerateExpiryMessages(const Match& match) const {
  // The configuration attached to the match is preferred; the lookup by name is the fallback.
  if (match.Format != nullptr) return GenerateExpiryMessages(*match.Format, match.StakesAmount);
  return GenerateExpiryMessages(match.FormatName, match.StakesAmount);
}

GameMatchManager::Notifications GameMatchManager::GenerateExpiryMessages(
    const Services::Social::FormatConfiguration& configuration, std::int32_t stakes) {
  using Common::Loc;
  Notifications notifications;
  if (!configuration.EnableExpiry) return notifications;
  // Stakes come before speed in the key. A reminder at 3600 seconds in a fast match with stakes
  // uses expiry_3600_stakes_fast, or expiry_generic_stakes_fast if that text does not exist.
  const std::string suffixes =
      std::string(stakes >= 1 ? "_stakes" : "") + (configuration.FormatName == GameFormatFast ? "_fast" : "");
  // Signed on purpose of the subtraction below: with one reminder, count - 2 is -1 and the expiry
  // title is chosen, where an unsigned count would wrap to a huge number and choose the reminder
  // title.
  const auto count = static_cast<std::int64_t>(configuration.ExpiryReminders.size());
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int32_t delay = configuration.ExpiryReminders[static_cast<std::size_t>(i)];
    std::string body = "expiry_" + std::to_string(delay) + suffixes;
    if (!Loc::HasKey(Loc::GeneralSheet, body)) body = "expiry_generic" + suffixes;
    // The last two reminders get the expiry title, the earlier ones the reminder title.
    const char* title = i < count - 2 ? "expiry_title_match_reminder" : "expiry_title_match_expiry";
    notifications.push_back({.Delay = delay,
                             .Copy = Loc::alize(Loc::GeneralSheet, body),
                             .Final = false,
                             .Title = Loc::alize(Loc::GeneralSheet, title)});
  }
  // Added even if the format lists no reminders, and always last.
  notifications.push_back({.Delay = configuration.ExpirySeconds,
                           .Copy = Loc::alize(Loc::GeneralSheet, "expiry_over"),
                           .Final = true,
                           .Title = Loc::alize(Loc::GeneralSheet, "expiry_title_match_expired")});
  return notifications;
}

// Gives shared ownership if the table holds this very object, compared by address and not by id.
// For a copy or an already replaced record it returns null, and the caller has to keep the match
// alive until the command ends.
GameMatchManager::MatchPtr GameMatchManager::KeepAlive(const Match& match) const {
  const auto found = AllMatches().find(match.UniqueId);
  return found != AllMatches().end() && found->second.get() == &match ? found->second : nullptr;
}

void GameMatchManager::RaiseForCachedMatch(const std::string& matchId) {
  const auto found = AllMatches().find(matchId);
  if (found == AllMatches().end()) return;
  // Looked up after the reply, so listeners get the table's current record; the copied pointer
  // holds it while they run.
  const MatchPtr match = found->second;
  OnMatchUpdated.Raise(*match);
}

// Sends a turn and waits for a limited time. The state is taken by value because it must outlive
// the wait and is handed back in the result on success.
Engine::Task<GameMatchManager::PassTurnResult> GameMatchManager::PassTurn(
    const Match& match, game::MatchGameState state, std::string turnDescription, std::string turnMeta,
    std::string pnText, std::string pnTitle, std::string botTurn, std::int32_t botTurnDelay,
    std::string botNewMoveDescription, std::string botNextMovePNTitle, std::string botNextMovePNBody,
    bool botNextMoveCompleted, bool isBotTurn, std::string botMatchCompletedText, std::string botChatMessagePendingText,
    std::int32_t botChatPendingDelay, Notifications expiryNotifications) {
  PassTurnResult result;
  // Copied so that the match reference is not needed after the wait, when the record may have been
  // replaced.
  const std::string matchId = match.UniqueId;
  if (matchId != state.match_id()) {
    result.WasSuccessful = false;
    result.ErrorCode = WrongStateErrorCode;
    log_.Error("ATTEMPING TO PASS TURN WITH WRONG STATE " + matchId + " vs " + state.match_id());
    co_return result;
  }
  Engine::Task<Services::Social::SocialCommandResult> request = RequireService().PassTurn(
      matchId, SerializeGameState(state), std::move(turnDescription), std::move(turnMeta), std::move(pnText),
      std::move(pnTitle), std::move(botTurn), botTurnDelay, std::move(botNewMoveDescription),
      std::move(botNextMovePNTitle), std::move(botNextMovePNBody), botNextMoveCompleted, isBotTurn,
      std::move(botMatchCompletedText), std::move(botChatMessagePendingText), botChatPendingDelay,
      std::move(expiryNotifications));
  const bool inTime = co_await FinishedInTime(AsVoid(request), TurnTimeLimitMilliseconds);
  if (!inTime) {
    result.WasSuccessful = false;
    // A time-out does not cancel the request, which may still succeed later. The flag lets the
    // caller tell this from a refusal, which carries an error code.
    result.DidTimeOut = true;
    log_.Error("Pass turn timed out");
    co_return result;
  }
  const Services::Social::SocialCommandResult& reply = request.Result();
  if (!reply.Successful) {
    result.ErrorCode = reply.ErrorCode;
    result.WasSuccessful = false;
    co_return result;
  }
  RaiseForCachedMatch(matchId);
  result.ResultingState = std::move(state);
  co_return result;
}

// Follows the same steps as PassTurn, with the same time limit, but raises the event for the
// record passed in and not for the one then in the table.
Engine::Task<GameMatchManager::PassTurnResult> GameMatchManager::CompleteMatch(
    const Match& match, game::MatchGameState state, std::int64_t winningPlayerId, std::string completeDescription,
    std::string turnDescription, std::string turnMeta, std::string pnText, std::string pnTitle,
    std::string botChatMessage, std::int32_t botChatDelay) {
  PassTurnResult result;
  // The reply replaces the table's record; the one passed in is raised afterwards.
  const MatchPtr keep = KeepAlive(match);
  if (match.UniqueId != state.match_id()) {
    result.WasSuccessful = false;
    result.ErrorCode = WrongStateErrorCode;
    log_.Error("ATTEMPING TO COMPLETE MATCH WITH WRONG STATE " + match.UniqueId + " vs " + state.match_id());
    co_return result;
  }
  auto request =
      RequireService().CompleteMatch(match.UniqueId, SerializeGameState(state), winningPlayerId,
                                     std::move(completeDescription), std::move(turnDescription), std::move(turnMeta),
                                     std::move(pnText), std::move(pnTitle), std::move(botChatMessage), botChatDelay);
  const bool inTime = co_await FinishedInTime(AsVoid(request), TurnTimeLimitMilliseconds);
  if (!inTime) {
    result.WasSuccessful = false;
    result.DidTimeOut = true;
    log_.Error("Complete match timed out");
    co_return result;
  }
  const auto& reply = request.Result();
  if (reply == nullptr || !reply->Successful) {
    result.WasSuccessful = false;
    result.ErrorCode = reply != nullptr ? reply->ErrorCode : 0;
    co_return result;
  }
  result.ResultingState = std::move(state);
  OnMatchUpdated.Raise(match);
  co_return result;
}

// Sends the serialized text, not the message, so a changed state has to go through StoreMatchData
// first. A match without a state is compared as an empty id and refused. Unlike PassTurn, this
// waits without a time limit.
Engine::Task<GameMatchManager::MatchPtr> GameMatchManager::UpdateMatchState(const Match& match) {
  const game::MatchGameState* state = match.DeserializedGameState();
  const std::string stateId = state != nullptr ? state->match_id() : "";
  if (match.UniqueId != stateId) {
    log_.Error("ATTEMPING TO UPDATE MATCH WITH WRONG STATE " + match.UniqueId + " vs " + stateId);
    co_return nullptr;
  }
  const std::string matchId = match.UniqueId;
  const auto reply = co_await RequireService().UpdateMatchState(matchId, match.SerializedGameState);
  if (reply == nullptr || !reply->Successful) co_return nullptr;
  RaiseForCachedMatch(matchId);
  co_return reply->NewMatch;
}

Engine::Task<bool> GameMatchManager::ConcedeMatch(const Match& currRecord, bool isEarlyConcede) {
  // The reference is used again after the reply, which may have pushed this record out of the
  // table.
  const MatchPtr keep = KeepAlive(currRecord);
  const auto reply = co_await RequireService().ConcedeMatch(currRecord.UniqueId, "", "", "", "", isEarlyConcede);
  if (reply == nullptr || !reply->Successful) co_return false;
  OnMatchUpdated.Raise(currRecord);
  co_return true;
}

Engine::Task<std::shared_ptr<Services::Social::BaseMatchCommandResponse>> GameMatchManager::ExtendMatch(
    const Match& match, std::int32_t extendBy, std::string extendReason) {
  Notifications expiry = GenerateExpiryMessages(match);
  co_return co_await RequireService().ExtendMatch(match.UniqueId, extendBy, std::move(extendReason), std::move(expiry));
}

Engine::Task<std::shared_ptr<Services::Social::BaseMatchCommandResponse>> GameMatchManager::PostUserChatMessage(
    std::string matchId, std::string messageContents, std::string pnTitle, std::string pnBody, bool postAsBot,
    std::int64_t timeStamp) {
  co_return co_await RequireService().PostUserChatMessage(std::move(matchId), std::move(messageContents),
                                                          std::move(pnTitle), std::move(pnBody), postAsBot, timeStamp);
}

// Sends the deposit command alone, without the InitializeHighStakesMatch step that RunStakesStep
// runs before its buy-in.
Engine::Task<Services::Social::DepositStakesResult> GameMatchManager::DepositStakes(std::string matchId,
                                                                                    std::int32_t stakesAmount) {
  co_return co_await RequireService().DepositStakes(std::move(matchId), stakesAmount);
}

Engine::Task<std::shared_ptr<Services::Social::ClearRecentMatchesCommandResponse>>
GameMatchManager::ClearRecentMatches() {
  co_return co_await RequireService().ClearRecentMatches();
}

Engine::Task<std::shared_ptr<Services::Social::SetMatchLimitResponse>> GameMatchManager::SetMatchLimit(
    std::int32_t newMatchLimit) {
  co_return co_await RequireService().SetMatchLimit(newMatchLimit);
}

// Registers with the plain queue name, without the language suffix that QueueName adds for other
// locales.
Engine::Task<bool> GameMatchManager::RegisterForMatches() {
  co_return co_await RequireService().RegisterForMatches(MainMatchmakingQueue, DefaultMatchmakingScore);
}

Engine::Task<bool> GameMatchManager::BlockPlayer(std::int64_t playerId) {
  const auto reply = co_await RequireService().BlockPlayer(playerId);
  co_return reply != nullptr && reply->Successful;
}

Engine::Task<bool> GameMatchManager::UnblockPlayer(std::int64_t playerId) {
  const auto reply = co_await RequireService().UnblockPlayer(playerId);
  co_return reply != nullptr && reply->Successful;
}

// The reply is not looked at; true means that the command ended without an exception.
Engine::Task<bool> GameMatchManager::AdminSetELO(std::int32_t newEloAmount) {
  co_await RequireService().AdminSetELO(newEloAmount);
  co_return true;
}

}  // namespace Vevidu::Game
