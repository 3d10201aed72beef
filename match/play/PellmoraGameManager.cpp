/*
 * Looks up matches for the current player, creates them, opens them and concedes them. A lookup
 * tries the local matches in the player's record first and then the cache of server matches, and
 * scores are read from whichever game state that gives. Opening runs in layers: a Begin flow holds
 * the loading screen and turns a failure into false, a Play flow creates or picks a match, and
 * PlayMatch does the first-open bookkeeping before it shows the match. Local matches are changed
 * through commands put on the simulation queue, server matches through the match service. The
 * flows are coroutines, so they take ids by value and read the player's record again after a wait.
 */
#include "match/play/PellmoraGameManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/PlayerProfile.h"
#include "content/EntityTemplateManager.h"
#include "content/MatchTuningComponent.h"
#include "engine/core/Logger.h"
#include "engine/device/Prefs.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/commands/MatchLocalConcedeCommand.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/play/GameMatchManager.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/play/LocalMatch.h"
#include "match/play/PellmoraMatchHandler.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/IStats.h"
#include "player/rules/BuildConstants.h"
#include "schema/game/match/CardDeck.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/match/PlayerTurnState.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

const char* const kTurnBasedExperiment = "turn_based";
// Appended both to a mode and to the name of a bot difficulty template, so the two kinds of
// content name follow the same pattern.
const char* const kTurnBasedModeSuffix = "_tb";
const char* const kClassicMode = "classic";
const char* const kDefaultLocale = "en-US";
const char* const kLocalePreference = "Locale";
const char* const kSpeedUpScoringAnimations = "SpeedUpScoringAnimations";
const char* const kDebugLetterCheat = "DebugLetterCheat";
const char* const kDebugPauseTimer = "DebugPauseTimer";
const char* const kMatchesStartedCounter = "matches_started";
const char* const kFtueMode = "ftue";
const char* const kFtueSource = "ftue";
const char* const kCreateMatchErrorHeader = "create_match_error_header";
const char* const kCreateMatchErrorBody = "create_match_error_body";
const char* const kPlayMatchErrorHeader = "play_match_error_header";
const char* const kPlayMatchErrorBody = "play_match_error_body";
const char* const kCreateMatchGenericErrorHeader = "create_match_error_generic_header";
const char* const kCreateMatchGenericErrorBody = "create_match_error_generic_body";
const char* const kCreatingMatchTitle = "creating_match_loading_screen";
// Fixed ids instead of new ones: the record holds at most one match of each score event kind, and
// PlayScoreEventMatch finds the one still open by this key.
const char* const kHighScoreEventMatchId = "high_score_event";
const char* const kTotalScoreEventMatchId = "total_score_event";
// The score events' bot has no name of its own: without one the match would show an unknown player.
const char* const kScoreEventBotName = "score_event_bot_name";

// A key that was never written reads as 0 and so counts as off; a stored number other than 1 is
// off as well.
bool IsOn(const Engine::Prefs& preferences, const char* key) { return preferences.GetInt(key, 0) == 1; }

// The current player's record; null while no player is loaded.
game::Player* CurrentRecord() {
  Player* player = GameState::Player();
  return player != nullptr ? &player->Record() : nullptr;
}

// The global tuning of the current player's content; null without a player or without the template.
const game::GlobalTuningComponent* GlobalTuning() {
  Player* player = GameState::Player();
  if (player == nullptr) return nullptr;
  const game::EntityTemplate* tuning = player->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  return tuning != nullptr && tuning->components().has_global_tuning() ? &tuning->components().global_tuning()
                                                                       : nullptr;
}

// Gives 0 when no player is loaded, so callers compare ids against 0 in that case instead of
// failing.
std::int64_t LocalPlayerId() {
  const game::Player* record = CurrentRecord();
  return record == nullptr ? 0 : record->id();
}

// The id of the turn-based sibling of a bot difficulty template, or the id itself when it has none.
std::int32_t TurnBasedBotDifficulty(std::int32_t botDifficultyEtid) {
  // Without the template manager the difficulty passes through unchanged, just as when no sibling
  // exists.
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) return botDifficultyEtid;
  // The sibling is found by name: a template called "easy" leads to a search for "easy_tb". The
  // search is costly, so keep it out of code that runs often; here it runs once per local match
  // that is turn-based and names its own difficulty.
  const game::EntityTemplate* sibling = templates->GetEntityTemplateByNameThisIsExpensive(
      templates->GetEntityTemplateName(botDifficultyEtid) + kTurnBasedModeSuffix);
  return sibling != nullptr ? sibling->entity_template_id() : botDifficultyEtid;
}

// The type of a local match; none for a server match.
std::optional<game::LocalMatchType> LocalTypeOf(const Services::Social::Match& match) {
  if (!match.IsLocalMatch()) return std::nullopt;
  return match.LocalMatch->local_match_type();
}

// The match's game state, or null; a local match's is read in the record
// rather than through a new match record. `match` holds the record of a match
// that is not local while the state is read.
const game::MatchGameState* GameStateOf(const PellmoraGameManager& pellmora, const std::string& matchId,
                                        MaybeOwned<PellmoraGameManager::Match>& match) {
  // This pointer leads into the player's record and leaves `match` untouched, so it is good only
  // while the local match stays in the record.
  if (const game::LocalMatch* local = pellmora.FindLocalMatch(matchId)) return &local->game_state();
  // The result is kept in the caller's holder, because the returned state belongs to that record;
  // a holder local to this function could leave the pointer dangling.
  match = pellmora.GetMatch(matchId);
  return match ? match->DeserializedGameState() : nullptr;
}

// Calls `visit` with each score that GetSubmittedScores gives, in its order,
// without copying one. A caller that holds the current player's turn state
// already hands it over for the classic case rather than have it looked up again.
template <class Visit>
void VisitSubmittedScores(const PellmoraGameManager& pellmora, std::int64_t playerId, const std::string& matchId,
                          Visit visit, const game::PlayerTurnState* currentTurnState = nullptr) {
  // Has to live until the function returns, since `state` may point into the record it holds.
  MaybeOwned<PellmoraGameManager::Match> match;
  const game::MatchGameState* state = GameStateOf(pellmora, matchId, match);
  // A turn-based match keeps the turns of its players together in the game state, so they are
  // filtered by player id. A match that is not found has no state and takes the classic path
  // below.
  if (state != nullptr && state->enable_turn_based()) {
    for (const game::MatchGameStateTurn& turn : state->submitted_turns()) {
      if (turn.player_id() != playerId) continue;
      for (const game::PlayerTurnScore& score : turn.scores()) visit(score);
    }
    return;
  }
  // In the classic case the scores come from a turn state, which is the current player's own;
  // `playerId` plays no part from here on.
  if (currentTurnState != nullptr) {
    for (const game::PlayerTurnScore& score : currentTurnState->scores()) visit(score);
    return;
  }
  // Asked with a null player, the lookup answers with a stored or a fresh state and never with an
  // empty one, so it is used without a check.
  const MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(matchId, nullptr);
  for (const game::PlayerTurnScore& score : turnState->scores()) visit(score);
}

}  // namespace

// The two callbacks may be empty and are tested at each use. The preferences are kept by
// reference, so an object passed in must outlive this manager; null selects the device's own.
PellmoraGameManager::PellmoraGameManager(Services::Social::MatchManager* matches, ExperimentVariant experimentVariant,
                                         PreferredLocale preferredLocale, Engine::Prefs* preferences)
    : log_(Engine::Logger::Get("Vevidu.Game.PellmoraGameManager")),
      matches_(matches),
      experimentVariant_(std::move(experimentVariant)),
      preferredLocale_(std::move(preferredLocale)),
      preferences_(preferences != nullptr ? *preferences : Engine::Prefs::Device()) {}

PellmoraGameManager::Cards PellmoraGameManager::CreateStandardDeck() { return game::CreateStandardDeck(); }

// The result points either into the content or into `copy`, so the caller must keep `copy` alive
// as long as it uses the pointer. Null means that no tuning was found.
const game::MatchTuningComponent* PellmoraGameManager::TuningOf(const std::string& matchId,
                                                                std::optional<game::MatchTuningComponent>& copy) const {
  // A local match needs only its mode to find the tuning, which spares building a whole match
  // record. If the mode has no template, the general path below is tried.
  if (const game::LocalMatch* local = FindLocalMatch(matchId)) {
    const game::MatchTuningComponent* tuning =
        game::FindMatchTuning(game::LocalMatchFormat, local->game_state().mode());
    if (tuning != nullptr) return tuning;
  }
  // The match may be a temporary that ends with this function, which is why its tuning is moved
  // out into `copy` rather than pointed at.
  const MaybeOwned<Match> match = GetMatch(matchId);
  copy = match ? match->GetMatchTuning() : std::nullopt;
  return copy ? &*copy : nullptr;
}

void PellmoraGameManager::CreateNewMatchDeck(const std::string& matchId, game::PlayerTurnState& turnState) const {
  std::optional<game::MatchTuningComponent> copy;
  // The tuning may be null here and is passed on as it is; `copy` lives through the call, so the
  // pointer stays good.
  game::CreateNewMatchDeck(turnState, TuningOf(matchId, copy));
}

void PellmoraGameManager::SetupDeck(const std::string& matchId, game::PlayerTurnState& turnState,
                                    std::int32_t turnCount) const {
  std::optional<game::MatchTuningComponent> copy;
  game::SetupDeck(turnState, TuningOf(matchId, copy), turnCount);
}

// Capped takes three things together: the count has reached the cap, an expiry is set, and that
// expiry still lies ahead. With no player or no tuning the answer is false.
bool PellmoraGameManager::IsGemRvCapped() const {
  const game::Player* record = CurrentRecord();
  if (record == nullptr) return false;
  const game::GlobalTuningComponent* tuning = GlobalTuning();
  if (tuning == nullptr) {
    log_.Error("The content has no global tuning to read the daily cap of rewarded videos from");
    return false;
  }
  // With a cap of 5, a count of 4 ends here as not capped, while a count of 5 goes on to the
  // expiry check.
  if (record->rv_gem_times() < tuning->rv_gem_daily_cap()) return false;
  // Once the expiry has passed the player is no longer capped, even though the count still stands
  // at the cap; nothing here resets it.
  return record->has_rv_gem_cap_expiry() &&
         game::ToDateTime(record->rv_gem_cap_expiry()) > Vevidu::Game::GameTime::Now();
}

ScoreMap PellmoraGameManager::GetPossibleScores(const std::string& matchId) const {
  bool royalFlush = false;
  bool fiveOfAKind = false;
  // Held for the whole method: the hand is read from it at the end, and in a classic match the
  // submitted scores come from the same state, so both agree and the lookup is done once.
  const MaybeOwned<game::PlayerTurnState> turnState = GetPlayerTurnState(matchId, nullptr);
  VisitSubmittedScores(
      *this, LocalPlayerId(), matchId,
      [&](const game::PlayerTurnScore& score) {
        // Each flag stays set once a score of its type is seen, whatever scores follow.
        royalFlush = royalFlush || score.type() == game::RoyalFlush;
        fiveOfAKind = fiveOfAKind || score.type() == game::FiveOfAKind;
      },
      turnState.get());
  return ScoringRules::GetPossibleScores(turnState->cards_hand(), royalFlush, fiveOfAKind);
}

PellmoraGameManager::Scores PellmoraGameManager::GetSubmittedScores(std::int64_t playerId,
                                                                    const std::string& matchId) const {
  Scores scores;
  // Each score is copied, so the result stays good after the match or the record changes.
  VisitSubmittedScores(*this, playerId, matchId, [&](const game::PlayerTurnScore& score) { *scores.Add() = score; });
  return scores;
}

ScoreMap PellmoraGameManager::GetSubmittedScoresDic(std::int64_t playerId, const std::string& matchId) const {
  ScoreMap scores;
  VisitSubmittedScores(*this, playerId, matchId, [&](const game::PlayerTurnScore& score) { scores.Add(score); });
  return scores;
}

ScoreMap::Types PellmoraGameManager::GetSubmittedTypes(std::int64_t playerId, const std::string& matchId) const {
  ScoreMap::Types types;
  // The types keep the order of submission, and repeats are not removed.
  VisitSubmittedScores(*this, playerId, matchId,
                       [&](const game::PlayerTurnScore& score) { types.push_back(score.type()); });
  return types;
}

bool PellmoraGameManager::TryGetScoreFor(std::int64_t playerId, const std::string& matchId, game::ScoreType scoreType,
                                         std::optional<game::PlayerTurnScore>& score) const {
  // Cleared first, so a value left over from an earlier call cannot pass for a find.
  score.reset();
  VisitSubmittedScores(*this, playerId, matchId, [&](const game::PlayerTurnScore& submitted) {
    // The visit cannot be stopped early, so the check on `score` makes the first submission of the
    // type win over later ones.
    if (!score && submitted.type() == scoreType) score = submitted;
  });
  return score.has_value();
}

// Works out what `score` is worth given the player's earlier scores: those are tallied from the
// match's game state and the rules then compare the new one against the tally. `bonusPoints` is
// handed through to the rules.
std::int32_t PellmoraGameManager::CalculateTurnScore(const std::string& matchId, std::int64_t playerId,
                                                     const game::PlayerTurnScore& score,
                                                     std::int32_t& bonusPoints) const {
  // Declared outside the `if` so that the record behind `state` lasts through the tally.
  MaybeOwned<Match> match;
  ScoringRules::Tally earlier;
  // Without a game state the tally stays empty and the score is calculated as if nothing came
  // before it.
  if (const game::MatchGameState* state = GameStateOf(*this, matchId, match)) {
    game::VisitPlayerTurnScores(*state, playerId, [&earlier](const game::PlayerTurnScore& slot) { earlier.Add(slot); });
  }
  return ScoringRules::CalculateTurnScore(earlier, score, bonusPoints);
}

// The pointer leads into the current player's own record: a change made through it changes the
// record, and it is good only while the entry stays there. A miss is silent, unlike in GetMatch,
// so this is the one to use for asking whether a match is local.
game::LocalMatch* PellmoraGameManager::FindLocalMatch(const std::string& matchId) const {
  game::Player* record = CurrentRecord();
  if (record == nullptr) return nullptr;
  const auto local = record->mutable_local_matches()->find(matchId);
  return local != record->mutable_local_matches()->end() ? &local->second : nullptr;
}

// The local matches are searched first, so a local match hides a server match of the same id. The
// answer can be empty, and callers have to test it.
MaybeOwned<PellmoraGameManager::Match> PellmoraGameManager::GetMatch(const std::string& matchId) const {
  if (game::LocalMatch* local = FindLocalMatch(matchId)) {
    // Each call builds a new object, so two lookups of one local match give two separate views,
    // and a pointer taken from one ends with that answer.
    return MaybeOwned<Match>::Owned(std::make_unique<Match>(game::ToMatch(*local)));
  }
  if (matches_ != nullptr) {
    // This one belongs to the cache. Code that must keep the match across a wait takes the shared
    // pointer from CachedServerMatch instead.
    if (Match* cached = matches_->FindMatch(matchId)) return MaybeOwned<Match>::Borrowed(cached);
  }
  log_.Error("Could not find match with id " + matchId);
  return {};
}

// Never answers empty. A null `player` means the current one, but it also decides what happens on
// a miss: a state made for a player passed in is stored, while one made for null is not.
MaybeOwned<game::PlayerTurnState> PellmoraGameManager::GetPlayerTurnState(const std::string& matchId,
                                                                          game::Player* player) const {
  game::Player* record = player != nullptr ? player : CurrentRecord();
  if (record != nullptr) {
    auto& states = *record->mutable_player_turn_states();
    const auto found = states.find(matchId);
    // The stored state itself, so edits through the answer land in the player's record.
    if (found != states.end()) return MaybeOwned<game::PlayerTurnState>::Borrowed(&found->second);
  }
  if (player != nullptr) {
    // Stored before it is handed out, so the next lookup of the same id finds this very state,
    // edits included.
    game::PlayerTurnState& stored = (*player->mutable_player_turn_states())[matchId] = game::NewPlayerTurnState();
    return MaybeOwned<game::PlayerTurnState>::Borrowed(&stored);
  }
  // This state belongs to the answer and goes with it; edits are lost, even when a player is
  // loaded.
  return MaybeOwned<game::PlayerTurnState>::Owned(std::make_unique<game::PlayerTurnState>(game::NewPlayerTurnState()));
}

// Fills `matches` with pointers into the cache, in the cache's order. They do not keep the matches
// alive, so read what is needed before a wait.
bool PellmoraGameManager::HasPlayerTurnMatch(std::vector<Match*>& matches) const {
  matches.clear();
  if (matches_ == nullptr) return false;
  const std::int64_t me = LocalPlayerId();
  for (const auto& [id, match] : matches_->AllMatches()) {
    // Three conditions: a server match, in progress, and the turn being the current player's. A
    // match waiting on the opponent is left out.
    if (!match->IsLocalMatch() && match->Status == Match::MatchStatus_InProgress && match->ActivePlayer == me) {
      matches.push_back(match.get());
    }
  }
  return !matches.empty();
}

bool PellmoraGameManager::HasPracticeMatch(MaybeOwned<Match>& match) const {
  // Emptied first, so that false always comes with an empty answer.
  match = {};
  game::Player* record = CurrentRecord();
  if (record == nullptr) return false;
  // The record's map keeps no order of its own; id order makes the pick repeatable.
  std::map<std::string, game::LocalMatch*> byId;
  // The map holds pointers to the record's matches rather than copies; only the one picked is
  // turned into a match view.
  for (auto& [id, localMatch] : *record->mutable_local_matches()) byId.emplace(id, &localMatch);
  for (const auto& [id, localMatch] : byId) {
    // The lowest id of the Practice type wins. With "a" a score event match and "b" and "c" both
    // practice, the answer is "b".
    if (localMatch->local_match_type() == game::Practice) {
      match = MaybeOwned<Match>::Owned(std::make_unique<Match>(game::ToMatch(*localMatch)));
      return true;
    }
  }
  return false;
}

Engine::Task<game::MatchGameState> PellmoraGameManager::CreateMatchGameState(const std::string& matchId,
                                                                             const std::string& local,
                                                                             std::string mode) const {
  const std::string locale = !local.empty() ? local : PlayerLocale();
  bool turnBased = false;
  // These two modes stay out of the turn-based experiment: they keep their name and the experiment
  // is not even asked.
  if (mode != "ranking_challenge" && mode != "ftue") {
    // Without the callback the variant is 0, which leaves the match classic.
    const std::int32_t variant = experimentVariant_ ? experimentVariant_(kTurnBasedExperiment, 0, true) : 0;
    // The mode and the flag change together: "classic" with variant 1 becomes "classic_tb" with
    // turn-based enabled, and with variant 0 it stays "classic" with the flag off.
    if (variant >= 1) {
      mode += kTurnBasedModeSuffix;
      turnBased = true;
    }
  }
  // Looked up after the suffix is added, so a turn-based match gets the tuning, and with it the
  // bot difficulty, of its own mode.
  const game::MatchTuningComponent tuning = game::GetMatchTuning(game::LocalMatchFormat, mode);
  game::MatchGameState state;
  state.set_match_id(matchId);
  state.set_local(locale);
  state.set_mode(mode);
  state.set_bot_difficulty_etid(tuning.bot_difficulty_etid());
  state.set_enable_turn_based(turnBased);
  return Engine::Task<game::MatchGameState>::FromResult(std::move(state));
}

Engine::Task<game::MatchGameState> PellmoraGameManager::CreateMatchGameState(const Match& match) const {
  // The state of an id completes at once, so its result is there to take.
  game::MatchGameState state = CreateMatchGameState(match.UniqueId, "", kClassicMode).Result();
  // The players are added here because the overload that takes an id knows none and leaves the
  // state without them.
  for (const std::int64_t playerId : match.Players) game::AddPlayer(state, playerId);
  return Engine::Task<game::MatchGameState>::FromResult(std::move(state));
}

// The callback comes first and its answer is taken even if empty; the stored preference and then
// the default are used only when there is no callback.
std::string PellmoraGameManager::PlayerLocale() const {
  return preferredLocale_ ? preferredLocale_() : preferences_.GetString(kLocalePreference, kDefaultLocale);
}

// Null covers both a missing manager and a manager without its service, so callers need a single
// test before they use it.
GameMatchManager* PellmoraGameManager::ServerMatches() {
  GameMatchManager* games = ServiceLocator::GameMatches();
  return games != nullptr && games->Service() != nullptr ? games : nullptr;
}

// Returns a shared pointer so that a flow can keep the match alive across its waits even if the
// cache drops it. Local matches are not looked at, and a miss is not logged.
std::shared_ptr<PellmoraGameManager::Match> PellmoraGameManager::CachedServerMatch(const std::string& matchId) const {
  if (matches_ == nullptr) return nullptr;
  const auto found = matches_->AllMatches().find(matchId);
  return found != matches_->AllMatches().end() ? found->second : nullptr;
}

Engine::Task<std::optional<std::string>> PellmoraGameManager::CreateMatch(bool forceBotMatch) {
  std::shared_ptr<Match> match;
  if (GameMatchManager* games = ServerMatches()) {
    match = co_await games->BeginNewMatch(GameMatchManager::GameFormatDefault, 0, PlayerLocale(), forceBotMatch, false);
  }
  // Both a missing match service and a creation that gave no match end here.
  if (match == nullptr) {
    log_.Error("Failed creating match");
    co_return std::nullopt;
  }
  co_return match->UniqueId;
}

// Only the id is taken from `match`, before the coroutine starts, so the caller's match may go
// while the rematch is made.
Engine::Task<std::optional<std::string>> PellmoraGameManager::CreateRematch(const Match& match) {
  return CreateRematchOf(match.UniqueId);
}

Engine::Task<std::optional<std::string>> PellmoraGameManager::CreateRematchOf(std::string oldMatchId) {
  GameMatchManager* games = ServerMatches();
  // Kept for the length of the coroutine, so the old match lasts through the request below.
  const std::shared_ptr<Match> old = CachedServerMatch(oldMatchId);
  GameMatchManager::CreateMatchResult result;
  if (games != nullptr && old != nullptr) {
    // The rematch stays in the old match's language; the player's own is used only when the old
    // match has none.
    std::string locale = old->Locale.empty() ? PlayerLocale() : old->Locale;
    result = co_await games->BeginRematch(old, std::move(locale));
  }
  // Also reached when the request was skipped because the service or the old match was missing:
  // this relies on a fresh result carrying no match.
  if (result.MatchState == nullptr) {
    log_.Error("Failed creating rematch for match " + oldMatchId);
    co_return std::nullopt;
  }
  co_return result.MatchState->UniqueId;
}

Engine::Task<std::optional<std::string>> PellmoraGameManager::CreateLocalMatch(
    game::LocalMatchType type, std::string matchId, std::int32_t botDifficultyEtid, std::string opponentIcon,
    std::string opponentName, std::int64_t eventId, std::string mode) {
  // An empty id asks for a new one, while the score events pass their fixed id. From here on the
  // id is what the caller gets back.
  if (matchId.empty()) matchId = Common::Guid::NewGuid();
  // Made before the difficulty is set, since only the finished state tells whether the match
  // became turn-based.
  game::MatchGameState state = co_await CreateMatchGameState(matchId, "", std::move(mode));
  // 0 keeps the difficulty from the mode's tuning. Another value replaces it, swapped for its
  // turn-based sibling if the match is turn-based.
  if (botDifficultyEtid != 0) {
    state.set_bot_difficulty_etid(state.enable_turn_based() ? TurnBasedBotDifficulty(botDifficultyEtid)
                                                            : botDifficultyEtid);
  }
  // The match is created by this command and not by direct writing to the record, so the id is
  // handed out only after the command has succeeded.
  const game::PlayerCommandResult result = co_await game::Enqueue(
      ServiceLocator::SimulationManager(),
      CreateLocalMatchCommand::Create(matchId, type, std::move(state), opponentIcon, opponentName, eventId));
  if (!result.successful()) co_return std::nullopt;
  co_return matchId;
}

// Opens a match that already exists. False means that it could not be opened now; a missing player
// or an unknown id is thrown instead, and the Begin flows turn that into false through
// PlayedOrFaulted.
Engine::Task<bool> PellmoraGameManager::PlayMatch(std::string matchId, std::string /*source*/) {
  game::Player* record = CurrentRecord();
  if (record == nullptr) throw std::logic_error("A match can only be opened for the current player");
  const auto local = record->mutable_local_matches()->find(matchId);
  std::shared_ptr<Match> server;
  // From here on `server` tells the two kinds apart: null for a local match, set for a server
  // match.
  if (local == record->mutable_local_matches()->end()) {
    server = CachedServerMatch(matchId);
    if (server == nullptr) throw std::out_of_range("Could not find match with id " + matchId);
  }
  // Checked before the server match is started or the first-open steps run, so a match that cannot
  // be shown is not counted as started.
  if (screens_ == nullptr) {
    log_.Error("No match screen is registered to open the match " + matchId);
    co_return false;
  }
  if (server != nullptr) {
    // A match still in its initial status or without a game state has to be started on the server
    // before it can be shown; one already under way skips this.
    if (server->Status == Match::MatchStatus_Init || server->SerializedGameState.empty()) {
      GameMatchManager* games = ServerMatches();
      if (games == nullptr) co_return false;
      const auto started = co_await games->StartMatch(server, "", false);
      if (!started) co_return false;
    }
    // The wait above may have outlasted the record that was read at the start, so it is read again
    // here, and once more after the profiles have loaded.
    record = CurrentRecord();
    GameMatchManager::AddPlayerToMatch(*server, record->id());
    co_await server->LoadProfiles();
    record = CurrentRecord();
  }

  const auto& resolved = record->resolved_matches();
  // A stored turn state or an entry among the resolved matches shows that the match was opened
  // before. This keeps the statistic, the counter and the achievement below from being repeated
  // when a match is reopened.
  const bool wasOpened = record->player_turn_states().contains(matchId) ||
                         std::find(resolved.begin(), resolved.end(), matchId) != resolved.end();
  if (!wasOpened) {
    // A local match has no Match object of its own, so a view is built for the reads below. It
    // lives in this block, which outlasts the waits in it.
    const Match localView = server == nullptr ? game::ToMatch(record->mutable_local_matches()->at(matchId)) : Match();
    const Match& match = server != nullptr ? *server : localView;
    if (IStats* stats = ServiceLocator::Stats()) {
      IAnalyticsManager* analytics = ServiceLocator::Analytics();
      stats->Count(StatsAction::game_started,
                   analytics != nullptr ? analytics->GetMatchProperties(match) : StatsProperties{});
    }
    // Read now, so the achievement step does not depend on the match after the two commands have
    // been waited for.
    const bool classic = match.IsClassicMatch();
    co_await game::Enqueue(ServiceLocator::SimulationManager(), MatchPlayerTurnAcceptCommand::Create(matchId));
    co_await game::Enqueue(ServiceLocator::SimulationManager(),
                           SetCounterCommand::Increment(kMatchesStartedCounter, 1));
    if (classic) {
      if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
        co_await achievements->TryScore(game::StartMatch, std::nullopt, 1);
      }
    }
  }
  // Reached on a first opening and on a reopening alike; only the steps above differ.
  screens_->ShowMatch(matchId);
  co_return true;
}

Engine::Task<bool> PellmoraGameManager::PlayNewMatch(std::string source) {
  // Passes true for `forceBotMatch`, so a new match from this path asks for a bot opponent.
  const std::optional<std::string> matchId = co_await CreateMatch(true);
  if (!matchId) co_return false;
  co_return co_await PlayMatch(*matchId, std::move(source));
}

Engine::Task<bool> PellmoraGameManager::PlayNextMatch(std::string source) {
  std::vector<Match*> waiting;
  if (!HasPlayerTurnMatch(waiting)) co_return false;
  // The id is copied out before the first wait, since the cache may change while PlayMatch runs.
  // The first match in the cache's order is taken, with no ranking among those waiting.
  co_return co_await PlayMatch(waiting.front()->UniqueId, std::move(source));
}

Engine::Task<bool> PellmoraGameManager::PlayRematch(const Match& match, std::string source) {
  // The id and the type are taken out of `match` at once; the coroutine holds no reference to it.
  return PlayRematchOf(match.UniqueId, LocalTypeOf(match), std::move(source));
}

Engine::Task<bool> PellmoraGameManager::PlayRematchOf(std::string oldMatchId,
                                                      std::optional<game::LocalMatchType> localType,
                                                      std::string source) {
  std::optional<std::string> matchId;
  if (localType) {
    // A local rematch takes over only the type. The empty id gives it a new one, 0 leaves the
    // difficulty to the tuning, and the opponent's name and icon are not carried over.
    matchId = co_await CreateLocalMatch(*localType, "", 0, "", "", 0, kClassicMode);
  } else {
    matchId = co_await CreateRematchOf(std::move(oldMatchId));
  }
  if (!matchId) co_return false;
  co_return co_await PlayMatch(*matchId, std::move(source));
}

Engine::Task<bool> PellmoraGameManager::PlayFtueMatch() {
  // The mode is one of the two kept out of the turn-based experiment, so this match is classic
  // whatever the variant.
  const std::optional<std::string> matchId = co_await CreateLocalMatch(game::Practice, "", 0, "", "", 0, kFtueMode);
  if (!matchId) co_return false;
  co_return co_await PlayMatch(*matchId, kFtueSource);
}

// Despite its name this does not open the match: true means that the event's match is in the
// record and ready for PlayMatch. BeginPlayHighScoreEventMatch does both steps.
Engine::Task<bool> PellmoraGameManager::PlayHighScoreEventMatch(std::int64_t eventId, bool isRv) {
  game::PlayerCommand begin;
  begin.mutable_event_high_score_begin()->set_event_id(eventId);
  begin.mutable_event_high_score_begin()->set_is_rv(isRv);
  return PlayScoreEventMatch(game::HighScoreEvent, kHighScoreEventMatchId, std::move(begin));
}

Engine::Task<bool> PellmoraGameManager::PlayTotalScoreEventMatch(std::int64_t eventId, bool isRv) {
  game::PlayerCommand begin;
  begin.mutable_event_total_score_begin()->set_event_id(eventId);
  begin.mutable_event_total_score_begin()->set_is_rv(isRv);
  return PlayScoreEventMatch(game::TotalScoreEvent, kTotalScoreEventMatchId, std::move(begin));
}

// Makes sure the event's match exists and then begins the try, in that order: if the match cannot
// be created, the begin command is never sent. `begin` must hold the message that fits `type`,
// since the event id is read from it.
Engine::Task<bool> PellmoraGameManager::PlayScoreEventMatch(game::LocalMatchType type, std::string matchId,
                                                            game::PlayerCommand begin,
                                                            std::optional<std::string> skipItSource) {
  // Read before `begin` is moved into the exchange command further down.
  const std::int64_t eventId = type == game::HighScoreEvent ? begin.event_high_score_begin().event_id()
                                                            : begin.event_total_score_begin().event_id();
  const game::Player* record = CurrentRecord();
  if (record == nullptr) co_return false;
  const auto& resolved = record->resolved_matches();
  // The match id is shared by successive events of a kind, so finding it stored is not enough: it
  // must also be unresolved and carry this event's id. With a match of event 7 stored and event 8
  // asked for, a new one is made.
  const bool unresolved = std::find(resolved.begin(), resolved.end(), matchId) == resolved.end();
  const auto stored = record->local_matches().find(matchId);
  // The event's match still open: it is played on, without a new try.
  if (unresolved && stored != record->local_matches().end() && stored->second.event_id() == eventId) co_return true;
  const std::optional<std::string> created = co_await CreateLocalMatch(
      type, matchId, KnownETs::BotDifficultyDefault, "",
      Common::Loc::alize(Common::Loc::GeneralSheet, kScoreEventBotName), eventId, kClassicMode);
  // The record is read again after the wait, and the match is looked for in it as well, so the try
  // begins only for a match that is really there.
  record = CurrentRecord();
  if (!created || record == nullptr || !record->local_matches().contains(matchId)) co_return false;
  // The skip-it may have gone while the match was made: then the try does not begin.
  Player* player = GameState::Player();
  const std::optional<std::string> refusal =
      player != nullptr ? SkipItExchangeCommand::WhyExchangeIsRefused(*player, skipItSource, GameTime::Now())
                        : std::nullopt;
  if (refusal) {
    log_.Warn(*refusal + "; the event's try does not begin");
    co_return false;
  }
  // `begin` travels inside the exchange command, so the skip-it and the start of the try are sent
  // as one command, and its success is the flow's result.
  const game::PlayerCommandResult begun = co_await game::Enqueue(
      ServiceLocator::SimulationManager(), SkipItExchangeCommand::Create(std::move(begin), skipItSource));
  co_return begun.successful();
}

// Null when no screens are registered. The two helpers below accept null, so the flows run the
// same way without a loading screen.
std::unique_ptr<IMatchFlowScreens::LoadingHold> PellmoraGameManager::HoldLoadingScreen() {
  return screens_ != nullptr ? screens_->HoldLoadingScreen() : nullptr;
}

Engine::Task<void> PellmoraGameManager::DisplayLoadingScreen(IMatchFlowScreens::LoadingHold* loading,
                                                             std::string titleKey) {
  // An empty hold ends the task at once, so callers can await it without a check of their own.
  if (loading == nullptr) co_return;
  // A local, not a conditional temporary of the await: g++ 12 mishandles those.
  std::string title;
  if (!titleKey.empty()) title = Common::Loc::alize(Common::Loc::GeneralSheet, titleKey);
  co_await loading->Display(std::move(title));
}

Engine::Task<void> PellmoraGameManager::HideLoadingScreen(IMatchFlowScreens::LoadingHold* loading) {
  if (loading != nullptr) co_await loading->Hide();
}

// Takes text keys, not finished text. It returns without waiting for the alert, so a Begin flow
// can go on to take its loading screen down.
void PellmoraGameManager::ShowAlert(const char* headerKey, const char* bodyKey) {
  if (screens_ == nullptr) {
    log_.Error(std::string("No screens to show the alert ") + headerKey);
    return;
  }
  // Nobody waits for the player to close it.
  Common::TaskExtensions::WrapErrors(screens_->DisplayAlert(Common::Loc::alize(Common::Loc::GeneralSheet, headerKey),
                                                            Common::Loc::alize(Common::Loc::GeneralSheet, bodyKey)));
}

// Gives one answer for both ways a play can fail: a false result and a thrown standard exception,
// such as the ones PlayMatch throws for an unknown id. Other exception types pass through.
Engine::Task<bool> PellmoraGameManager::PlayedOrFaulted(Engine::Task<bool> play) {
  try {
    co_return co_await play;
  } catch (const std::exception& fault) {
    // A Begin flow runs unawaited from a tap: its loading screen must come down and its alert show.
    log_.Error(std::string("The match could not be opened: ") + fault.what());
  }
  co_return false;
}

// The pattern the Begin flows share: hold and show the loading screen, run the play with its
// faults caught, alert on failure, hide the screen. The hold is owned by the coroutine and so
// lasts through every wait in it.
Engine::Task<bool> PellmoraGameManager::BeginPlayNewMatch(std::string source) {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  const bool played = co_await PlayedOrFaulted(PlayNewMatch(std::move(source)));
  if (!played) ShowAlert(kCreateMatchErrorHeader, kCreateMatchErrorBody);
  co_await HideLoadingScreen(loading.get());
  co_return played;
}

// The one Begin flow that returns its failure without an alert, so the caller has to act on false.
Engine::Task<bool> PellmoraGameManager::BeginPlayFtueMatch() {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  const bool played = co_await PlayedOrFaulted(PlayFtueMatch());
  co_await HideLoadingScreen(loading.get());
  co_return played;
}

Engine::Task<bool> PellmoraGameManager::BeginRematch(const Match& match, std::string source) {
  return BeginRematchOf(match.UniqueId, LocalTypeOf(match), std::move(source));
}

Engine::Task<bool> PellmoraGameManager::BeginRematch(std::string matchId, std::string source) {
  // May be a view that ends with this function; the id and the type are passed on by value, so the
  // flow does not need it.
  const MaybeOwned<Match> match = GetMatch(matchId);
  if (!match) {
    // The loading screen has not been asked for yet, so there is nothing to hide on this path.
    ShowAlert(kCreateMatchErrorHeader, kCreateMatchErrorBody);
    return Engine::Task<bool>::FromResult(false);
  }
  return BeginRematchOf(match->UniqueId, LocalTypeOf(*match), std::move(source));
}

Engine::Task<bool> PellmoraGameManager::BeginRematchOf(std::string oldMatchId,
                                                       std::optional<game::LocalMatchType> localType,
                                                       std::string source) {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  const bool played = co_await PlayedOrFaulted(PlayRematchOf(std::move(oldMatchId), localType, std::move(source)));
  if (!played) ShowAlert(kCreateMatchErrorHeader, kCreateMatchErrorBody);
  co_await HideLoadingScreen(loading.get());
  co_return played;
}

Engine::Task<bool> PellmoraGameManager::BeginPlayNextMatch(std::string source) {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  const bool played = co_await PlayedOrFaulted(PlayNextMatch(std::move(source)));
  // Having no match that waits for the player counts as a failure too, so it brings up the same
  // alert.
  if (!played) ShowAlert(kPlayMatchErrorHeader, kPlayMatchErrorBody);
  co_await HideLoadingScreen(loading.get());
  co_return played;
}

Engine::Task<bool> PellmoraGameManager::BeginPlayAnyMatch(std::string source) {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  // `source` is copied here because the second attempt still needs it.
  bool played = co_await PlayedOrFaulted(PlayNextMatch(source));
  // A fault while opening the waiting match leads here just as having none does; the alert shows
  // only when both attempts have failed.
  if (!played) played = co_await PlayedOrFaulted(PlayNewMatch(std::move(source)));
  if (!played) ShowAlert(kPlayMatchErrorHeader, kPlayMatchErrorBody);
  co_await HideLoadingScreen(loading.get());
  co_return played;
}

Engine::Task<void> PellmoraGameManager::BeginPlayMatch(std::string matchId, std::string source) {
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get());
  const bool played = co_await PlayedOrFaulted(PlayMatch(std::move(matchId), std::move(source)));
  if (!played) ShowAlert(kPlayMatchErrorHeader, kPlayMatchErrorBody);
  co_await HideLoadingScreen(loading.get());
}

Engine::Task<bool> PellmoraGameManager::BeginPlayMatchWithPlayer(const Common::PlayerProfile& opponent,
                                                                 std::string source) {
  // Both values are copied before the first wait, since `opponent` is a reference that the caller
  // may let go while the flow runs.
  const std::int64_t opponentId = opponent.PlayerId;
  const bool isBot = opponent.IsBot;
  const auto loading = HoldLoadingScreen();
  co_await DisplayLoadingScreen(loading.get(), kCreatingMatchTitle);
  bool played = false;
  GameMatchManager* games = ServerMatches();
  if (games != nullptr) {
    std::string locale = PlayerLocale();
    // `source` is used up by the creation, so the opening below is given an empty one.
    const GameMatchManager::CreateMatchResult created = co_await games->CreateCustomMatch(
        opponentId, std::move(source), std::move(locale), isBot, GameMatchManager::GameFormatDefault, 0, "");
    if (created.MatchState != nullptr) {
      std::string matchId = created.MatchState->UniqueId;
      played = co_await PlayedOrFaulted(PlayMatch(std::move(matchId), ""));
    }
  }
  // The loading screen comes down before the alert here, the reverse of the flows above.
  co_await HideLoadingScreen(loading.get());
  if (!played) ShowAlert(kCreateMatchErrorHeader, kCreateMatchErrorBody);
  co_return played;
}

// Builds the begin command for the event and leaves the rest to the shared flow; `source` is not
// used.
Engine::Task<void> PellmoraGameManager::BeginPlayHighScoreEventMatch(std::string /*source*/, std::int64_t eventId,
                                                                     bool isRv,
                                                                     std::optional<std::string> skipItSource) {
  game::PlayerCommand begin;
  begin.mutable_event_high_score_begin()->set_event_id(eventId);
  begin.mutable_event_high_score_begin()->set_is_rv(isRv);
  return BeginPlayScoreEventMatch(game::HighScoreEvent, kHighScoreEventMatchId, std::move(begin),
                                  std::move(skipItSource));
}

Engine::Task<void> PellmoraGameManager::BeginPlayTotalScoreEventMatch(std::string /*source*/, std::int64_t eventId,
                                                                      bool isRv,
                                                                      std::optional<std::string> skipItSource) {
  game::PlayerCommand begin;
  begin.mutable_event_total_score_begin()->set_event_id(eventId);
  begin.mutable_event_total_score_begin()->set_is_rv(isRv);
  return BeginPlayScoreEventMatch(game::TotalScoreEvent, kTotalScoreEventMatchId, std::move(begin),
                                  std::move(skipItSource));
}

Engine::Task<void> PellmoraGameManager::BeginPlayScoreEventMatch(game::LocalMatchType type, std::string matchId,
                                                                 game::PlayerCommand begin,
                                                                 std::optional<std::string> skipItSource) {
  const auto loading = HoldLoadingScreen();
  // The try begins as the loading screen starts to come up, in the frame the play was asked.
  Engine::Task<void> shown = DisplayLoadingScreen(loading.get(), kCreatingMatchTitle);
  // The id is copied, not moved, because PlayMatch needs it once the try has begun. `loading`
  // stays owned by this frame, so the display task still running can use its raw pointer.
  bool played = co_await PlayedOrFaulted(PlayScoreEventMatch(type, matchId, std::move(begin), std::move(skipItSource)));
  // Waited for before the match opens, and also when the try failed, so the screen is fully up
  // before it is hidden.
  co_await shown;
  // Opened only after the try has begun; a refused or failed try goes straight to the alert.
  if (played) played = co_await PlayedOrFaulted(PlayMatch(matchId, ""));
  if (!played) ShowAlert(kCreateMatchGenericErrorHeader, kCreateMatchGenericErrorBody);
  co_await HideLoadingScreen(loading.get());
}

Engine::Task<std::optional<MatchEndSummary>> PellmoraGameManager::ConcedeMatch(const Match& match, bool isEarlyConcede,
                                                                               bool cancelled) {
  // The caller's match may go while the flow waits.
  const std::string matchId = match.UniqueId;
  // A local match is conceded by a command on the simulation queue and a server match through the
  // service; both then go through the same end-of-match step.
  if (match.IsLocalMatch()) {
    co_await game::Enqueue(ServiceLocator::SimulationManager(), MatchLocalConcedeCommand::Create(matchId));
  } else {
    GameMatchManager* games = ServerMatches();
    if (games == nullptr) {
      log_.Error("The match " + matchId + " cannot be conceded without the match service");
      co_return std::nullopt;
    }
    // The shared pointer keeps the cached match alive during the request. Only when the cache no
    // longer has it is the caller's object used, which then has to last through the wait.
    const std::shared_ptr<Match> kept = CachedServerMatch(matchId);
    co_await games->ConcedeMatch(kept != nullptr ? *kept : match, isEarlyConcede);
  }
  // Only the end-of-match step is skipped; the concession itself has already been sent by this
  // point.
  if (cancelled) co_return std::nullopt;
  // A handler made for this one match, working from the id alone; it lives in the coroutine's
  // frame until its summary is ready.
  PellmoraMatchHandler handler;
  handler.Init(matchId);
  co_return co_await handler.ProcessMatchEnd();
}

bool PellmoraGameManager::SpeedUpScoringAnimations() const { return IsOn(preferences_, kSpeedUpScoringAnimations); }

void PellmoraGameManager::SetSpeedUpScoringAnimations(bool value) {
  preferences_.SetInt(kSpeedUpScoringAnimations, value ? 1 : 0);
}

// A build that acts as a release reads false whatever is stored, so a value left on the device by
// another build has no effect.
bool PellmoraGameManager::DebugLetterCheat() const {
  return !BuildConstants::ActsAsReleaseBuild() && IsOn(preferences_, kDebugLetterCheat);
}

// Stores the value in any kind of build; the getter is the one that decides whether it counts.
void PellmoraGameManager::SetDebugLetterCheat(bool value) { preferences_.SetInt(kDebugLetterCheat, value ? 1 : 0); }

// Follows the same rule as the letter cheat: the stored value counts only in a build that does not
// act as a release.
bool PellmoraGameManager::DebugPauseTimer() const {
  return !BuildConstants::ActsAsReleaseBuild() && IsOn(preferences_, kDebugPauseTimer);
}

void PellmoraGameManager::SetDebugPauseTimer(bool value) { preferences_.SetInt(kDebugPauseTimer, value ? 1 : 0); }

}  // namespace Vevidu::Game
