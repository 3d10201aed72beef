#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/content_match_tuning.pb.h"
#include "game/player/player.pb.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/MatchEndReporter.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/rules/ScoreMap.h"
#include "match/rules/ScoringRules.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Common {
struct PlayerProfile;
}

namespace Vevidu::Services::Social {
class Match;
class MatchManager;
}  // namespace Vevidu::Services::Social

namespace Engine {
class Logger;
class Prefs;
}  // namespace Engine

namespace Vevidu::Game {

class GameMatchManager;

// The match-play service, one for the process: the deck and the card points,
// the scoring of hands and scorecards, the lookups of a match and of the
// player's turn state in it, and the game state of a new match. It keeps no
// state of its own but the match-end report runs under way: everything lives in the current player record (the game
// state's), in the social client's match table and in local preferences.
// It also runs the flows that bring the player into a match and out of it.
// Main thread only.
class PellmoraGameManager : public IMatchPlayFlows {
 public:
  using Match = Services::Social::Match;
  using Cards = ScoringRules::Cards;
  using Scores = ScoringRules::Scores;
  // ExperimentManager.GetVariant of the current player: name, default, whether player overrides count.
  using ExperimentVariant = std::function<std::int32_t(const std::string&, std::int32_t, bool)>;
  // PlayerPreferencesManager.Locale: the player's chosen locale; without one
  // the manager reads the preference "Locale" itself, "en-US" when none was stored.
  using PreferredLocale = std::function<std::string()>;

  // Its flows (the Begin flows, the match creation) end with it: a restart
  // that tears it down mid-request never resumes them into it.
  Engine::FlowScope& Flows() { return flows_; }
  // The runs of the match ends' reports the record keeps, one at a time per match.
  MatchEndReporter& Reports() { return reports_; }

  static constexpr std::int32_t NumJokers = 2;
  static constexpr std::int32_t BonusScoreThreshold = ScoringRules::BonusScoreThreshold;
  static constexpr std::int32_t BonusScorePoints = ScoringRules::BonusScorePoints;
  // The premium currency pays for draws beyond the free ones.
  static constexpr std::int32_t DrawResourceEtid = KnownETs::PremiumCurrency;
  // Factor of the classic model's time bonus.
  static constexpr float ScoreTimeMultiplier = 2.0f;

  // `matches` is the social client's match table, null without a social
  // manager; without an experiment lookup every variant reads 0; the local
  // preferences are the device's unless others are given.
  explicit PellmoraGameManager(Services::Social::MatchManager* matches = nullptr,
                               ExperimentVariant experimentVariant = {}, PreferredLocale preferredLocale = {},
                               Engine::Prefs* preferences = nullptr);

  Services::Social::MatchManager* SocialMatches() const { return matches_; }
  // The social client's match table once the social service has started; not owned.
  void SetSocialMatches(Services::Social::MatchManager* matches) { matches_ = matches; }
  // The screens the play flows open, registered by the UI; without them no
  // match can be opened.
  void SetScreens(IMatchFlowScreens* screens) { screens_ = screens; }

  // Cards and deck.
  static std::int32_t GetPointsForCard(game::CardValue cardValue) { return ScoringRules::GetPointsForCard(cardValue); }
  static Cards CreateStandardDeck();
  // A shuffled standard deck appended to the pile, set up for the first slot.
  void CreateNewMatchDeck(const std::string& matchId, game::PlayerTurnState& turnState) const;
  // The whole deck back into the pile, shuffled, with the match tuning's
  // curated deck `turnCount` on top; an unknown match gets no curation.
  void SetupDeck(const std::string& matchId, game::PlayerTurnState& turnState, std::int32_t turnCount) const;
  // The current player has watched today's cap of rewarded videos for gems
  // and the cap has not expired on the game clock.
  bool IsGemRvCapped() const;

  // Scoring. The static members are the scoring rules' own, kept here for
  // the screens that reach them through this service; match code calls
  // ScoringRules directly.
  static ScoreMap GetPossibleScores(const Cards& hand, bool addBonusRoyalFlush, bool addBonusFiveOfAKind) {
    return ScoringRules::GetPossibleScores(hand, addBonusRoyalFlush, addBonusFiveOfAKind);
  }
  // The local player's hand in the match, with the repeat bonuses of the slots
  // the player has already scored (points or not).
  ScoreMap GetPossibleScores(const std::string& matchId) const;
  // Turn-based: the player's slots from all of the player's submitted turns;
  // classic (or an unknown match): a copy of the local player's turn-state
  // scores, whatever the id.
  Scores GetSubmittedScores(std::int64_t playerId, const std::string& matchId) const;
  ScoreMap GetSubmittedScoresDic(std::int64_t playerId, const std::string& matchId) const;
  // The types of those slots, in the same order, without a copy of their records.
  ScoreMap::Types GetSubmittedTypes(std::int64_t playerId, const std::string& matchId) const;
  // The first scored slot of that type, with true; none with false.
  bool TryGetScoreFor(std::int64_t playerId, const std::string& matchId, game::ScoreType scoreType,
                      std::optional<game::PlayerTurnScore>& score) const;
  static bool IsTopScore(game::ScoreType type) { return ScoringRules::IsTopScore(type); }
  static std::int32_t CalculateScore(const Scores& scores, std::int32_t& faceScoreTotal, std::int32_t& bonusPoints,
                                     bool includeBonus) {
    return ScoringRules::CalculateScore(scores, faceScoreTotal, bonusPoints, includeBonus);
  }
  // The points of a newly scored slot of a turn-based match after the
  // player's earlier slots there; the upper bonus apart, in `bonusPoints`.
  std::int32_t CalculateTurnScore(const std::string& matchId, std::int64_t playerId, const game::PlayerTurnScore& score,
                                  std::int32_t& bonusPoints) const;
  static std::string GetScoreDescription(const game::PlayerTurnScore& score, const std::string& name) {
    return ScoringRules::GetScoreDescription(score, name);
  }

  // Lookups.
  // A new view of the current player's local match of that id, else the
  // social client's cached match; none (logged) when neither holds it.
  MaybeOwned<Match> GetMatch(const std::string& matchId) const;
  // The current player's local match of that id in the record, without a
  // view of it; null when the record holds none (nothing logged).
  game::LocalMatch* FindLocalMatch(const std::string& matchId) const;
  // The turn state stored under the id in `player`'s record (the current
  // player's when null). A missing one is made fresh, and stored only when a
  // player was given.
  MaybeOwned<game::PlayerTurnState> GetPlayerTurnState(const std::string& matchId, game::Player* player) const;
  // Server matches in progress whose move is the local player's, in table order.
  bool HasPlayerTurnMatch(std::vector<Match*>& matches) const;
  // A view of the first practice match of the current player, in id order.
  bool HasPracticeMatch(MaybeOwned<Match>& match) const;

  // The game state of a new match, turn-based when the experiment says so
  // (never for "ftue" and "ranking_challenge"; "_tb" is then appended to the
  // mode); an empty locale means the player's. Completes at once.
  Engine::Task<game::MatchGameState> CreateMatchGameState(const std::string& matchId, const std::string& local,
                                                          std::string mode) const;
  // A classic-mode state for a server match, with the match's players seated in order.
  Engine::Task<game::MatchGameState> CreateMatchGameState(const Match& match) const;

  // Creating matches: the new match's id, or none (logged) when it could not
  // be created. The social service's matches go through the game's match
  // manager; without it bound to the service they are never created.
  Engine::Task<std::optional<std::string>> CreateMatch(bool forceBotMatch);
  Engine::Task<std::optional<std::string>> CreateRematch(const Match& match);
  // A match against the bot on the player record: an empty id makes a new
  // GUID; a bot difficulty of 0 keeps the tuning's, another one is swapped
  // for its "_tb" sibling in a turn-based match when that template exists.
  Engine::Task<std::optional<std::string>> CreateLocalMatch(game::LocalMatchType type, std::string matchId,
                                                            std::int32_t botDifficultyEtid, std::string opponentIcon,
                                                            std::string opponentName, std::int64_t eventId,
                                                            std::string mode);

  // Opens the match on the match screen, accepting it first when the player
  // never opened it; true when the screen was opened. An id in neither
  // store faults the task. `source` names the caller and is not read.
  Engine::Task<bool> PlayMatch(std::string matchId, std::string source);
  Engine::Task<bool> PlayNewMatch(std::string source);
  // The first server match in which it is the player's move.
  Engine::Task<bool> PlayNextMatch(std::string source);
  // A new match against the same kind of opponent: a local match of the old
  // one's type, or a rematch on the social service. Both read `match` only
  // as they start, so it need not outlive the flow.
  Engine::Task<bool> PlayRematch(const Match& match, std::string source);
  // The first-time player's practice match.
  Engine::Task<bool> PlayFtueMatch();
  // The score event's local match, ready to open: the event's unresolved
  // match is reused as it is; otherwise a new one replaces the stored record
  // and the event's begin command counts (and charges) the try. `isRv`: the
  // try was paid with a rewarded video.
  Engine::Task<bool> PlayHighScoreEventMatch(std::int64_t eventId, bool isRv);
  Engine::Task<bool> PlayTotalScoreEventMatch(std::int64_t eventId, bool isRv);

  // The flows that screens call: each covers its Play... flow with the
  // loading screen and shows its alert when the flow fails.
  Engine::Task<bool> BeginPlayNewMatch(std::string source) override;
  Engine::Task<bool> BeginPlayFtueMatch();
  Engine::Task<bool> BeginRematch(const Match& match, std::string source);
  // The same, for a match known by its id (an unknown id shows the alert).
  Engine::Task<bool> BeginRematch(std::string matchId, std::string source) override;
  Engine::Task<bool> BeginPlayNextMatch(std::string source) override;
  Engine::Task<bool> BeginPlayAnyMatch(std::string source) override;
  Engine::Task<void> BeginPlayMatch(std::string matchId, std::string source);
  // A new match against that player (a suggested bot, a found player), made
  // on the social service and opened. `opponent` is read only as the flow starts.
  Engine::Task<bool> BeginPlayMatchWithPlayer(const Common::PlayerProfile& opponent, std::string source);
  // The score event's match, made ready and opened; `source` is not read. A skip-it that stood in for the try's
  // video (`skipItSource`) goes with the try's begin, and only with it.
  Engine::Task<void> BeginPlayHighScoreEventMatch(std::string source, std::int64_t eventId, bool isRv,
                                                  std::optional<std::string> skipItSource = std::nullopt);
  Engine::Task<void> BeginPlayTotalScoreEventMatch(std::string source, std::int64_t eventId, bool isRv,
                                                   std::optional<std::string> skipItSource = std::nullopt);

  // Ends the match by the player's concession and, unless `cancelled`, runs
  // its match end and gives the summary. A local match ignores
  // `isEarlyConcede`; a server match needs the social match client and is
  // left as it is (none, logged). `match` is read only as the flow starts.
  Engine::Task<std::optional<MatchEndSummary>> ConcedeMatch(const Match& match, bool isEarlyConcede, bool cancelled);

  // Debug settings in local preferences (1 on, anything else off). The last
  // two are always off in a release build.
  bool SpeedUpScoringAnimations() const;
  void SetSpeedUpScoringAnimations(bool value);
  bool DebugLetterCheat() const;
  void SetDebugLetterCheat(bool value);
  // While on, the match screens neither check the turn for time-out nor refresh the timer.
  bool DebugPauseTimer() const;
  void SetDebugPauseTimer(bool value);

 private:
  // The match's tuning: a local match's read in place in the content, with no
  // view of the match made; a server match's, or a local match's built-in
  // tuning, copied into `copy`. Null for an unknown match (logged by GetMatch).
  const game::MatchTuningComponent* TuningOf(const std::string& matchId,
                                             std::optional<game::MatchTuningComponent>& copy) const;
  std::string PlayerLocale() const;
  // The game's match manager when it is bound to the social service; null otherwise.
  static GameMatchManager* ServerMatches();
  // The social client's own record of that id, kept alive across a flow's awaits.
  std::shared_ptr<Match> CachedServerMatch(const std::string& matchId) const;
  // The loading screen of the Begin... flows, held by the flow that shows it
  // so that it goes with that flow (null without screens), and their alert of
  // localized keys, which nobody awaits.
  std::unique_ptr<IMatchFlowScreens::LoadingHold> HoldLoadingScreen();
  Engine::Task<void> DisplayLoadingScreen(IMatchFlowScreens::LoadingHold* loading, std::string titleKey = {});
  static Engine::Task<void> HideLoadingScreen(IMatchFlowScreens::LoadingHold* loading);
  void ShowAlert(const char* headerKey, const char* bodyKey);
  // What a Play... flow answers; false, logged, when it faults.
  Engine::Task<bool> PlayedOrFaulted(Engine::Task<bool> play);
  // The rematch flows on what they need of the old match.
  Engine::Task<std::optional<std::string>> CreateRematchOf(std::string oldMatchId);
  Engine::Task<bool> PlayRematchOf(std::string oldMatchId, std::optional<game::LocalMatchType> localType,
                                   std::string source);
  // Both score events' flows, by their match type, fixed match id and begin command.
  Engine::Task<bool> PlayScoreEventMatch(game::LocalMatchType type, std::string matchId, game::PlayerCommand begin,
                                         std::optional<std::string> skipItSource = std::nullopt);
  Engine::Task<void> BeginPlayScoreEventMatch(game::LocalMatchType type, std::string matchId, game::PlayerCommand begin,
                                              std::optional<std::string> skipItSource);
  Engine::Task<bool> BeginRematchOf(std::string oldMatchId, std::optional<game::LocalMatchType> localType,
                                    std::string source);

  Engine::Logger& log_;
  MatchEndReporter reports_;
  Services::Social::MatchManager* matches_;
  ExperimentVariant experimentVariant_;
  PreferredLocale preferredLocale_;
  Engine::Prefs& preferences_;
  IMatchFlowScreens* screens_ = nullptr;
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
