#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_requirements.pb.h"
#include "services/social/events/DuelJourneyConfiguration.h"
#include "services/social/events/EventRewardStructure.h"
#include "services/social/events/EventTypes.h"

namespace Vevidu::Services::Social {

class EventInstance;

// A game action that registers or scores, with the requirements its action values must pass.
struct EventAction {
  EventActionType ActionType = EventActionType::Auto;
  std::vector<game::Requirement> Requirements;
};

// Who may register, by which game actions. The ruleset arrives as JSON text, kept as received.
struct EventRegistrationConfiguration {
  std::string RulesetRaw;
  std::vector<EventAction> RegistrationActions;
  std::vector<game::Requirement> Requirements;
  // Carried; registration never looks at it.
  bool AllowEarlyRegistration = false;

  bool BaseParse(const Common::JsonValue& raw);
};

// Which game actions score, and the score the event ranks by.
struct EventScoringConfiguration {
  std::string RulesetRaw;
  std::vector<EventAction> ScoringActions;
  std::vector<game::Requirement> Requirements;
  std::string PrimaryScoreName;

  bool BaseParse(const Common::JsonValue& raw);
};

struct EventScopeJourneyConfiguration {
  DuelJourneyConfiguration djConfig;

  // The "Journey" object, whose "GenerationConfig" holds the generation rules as JSON text.
  bool Parse(const Common::JsonValue& raw);
  bool ParseJourneyConfig(const std::string& text);
};

// What kind of event it is. `IsGlobal` says a "Global" object was present, whatever the type.
struct EventScopeConfiguration {
  std::unique_ptr<EventScopeJourneyConfiguration> Journey;
  EventType Type = EventType::None;
  bool IsGlobal = false;

  // Later keys override earlier ones: "Solo", "League", "Global", "Journey", "RewardPass".
  bool BaseParse(const Common::JsonValue& raw);
  bool ParseJourney(const Common::JsonValue& journey);

  bool IsSolo() const { return Type == EventType::Solo; }
  bool IsLeague() const { return Type == EventType::League; }
  bool IsJourney() const { return Type == EventType::Journey; }
  bool IsRewardPass() const { return Type == EventType::RewardPass; }
  bool IsSeasonal() const { return Type == EventType::Seasonal; }
  bool IsHighScore() const { return Type == EventType::HighScore; }
  bool IsTotalScore() const { return Type == EventType::TotalScore; }
  bool IsDailyTotalScore() const { return Type == EventType::DailyTotalScore; }
  bool IsDailyHighScore() const { return Type == EventType::DailyHighScore; }
  bool IsDailyWins() const { return Type == EventType::DailyWins; }
  bool IsDailyBestTurn() const { return Type == EventType::DailyBestTurn; }
  bool IsLexoraGlobal() const { return Type == EventType::LexoraGlobalDaily; }
  bool IsTeamEvent() const { return Type == EventType::TeamEventBest || Type == EventType::TeamEventTotal; }
  bool IsRankingChallengeDaily() const { return Type == EventType::RankingChallengeDaily; }
  bool IsRankingChallengeWeekly() const { return Type == EventType::RankingChallengeWeekly; }
};

// Loc keys and asset paths of the event screens.
struct EventPresentationConfiguration {
  static constexpr std::string_view DefaultScoreIconPrefab = "UI/Events/ScoreIcons/WeeklyEventScoreIcon";
  static constexpr std::string_view DefaultScoreDooberPrefab = "UI/EventDoober";

  std::string FullNameKey;
  std::string ShortNameKey;
  std::string ShortRulesKey;
  std::string SplashPrefab;
  std::string HudIconPrefab;
  std::string ScoreIconPrefab{DefaultScoreIconPrefab};
  std::string ScoreDooberPrefab{DefaultScoreDooberPrefab};

  // Never fails.
  void BaseParse(const Common::JsonValue& raw);
};

struct EventTeamConfiguration {
  bool HasInterTeamLeaderboard = false;

  void BaseParse(const Common::JsonValue& raw);
};

// The rules of one server-scheduled event, read once from its "Configuration"
// object and then only read. A parse that fails leaves partly filled records,
// but the instance that owns them is dropped.
class EventConfiguration {
 public:
  // Not owned; set before anything is read.
  const EventInstance* ContainingInstance = nullptr;
  EventRegistrationConfiguration Registration;
  EventScopeConfiguration Scope;
  EventPresentationConfiguration Presentation;
  EventScoringConfiguration Scoring;
  EventRewardStructure Rewards;
  // Null when the event has no "TeamConfig".
  std::unique_ptr<EventTeamConfiguration> TeamConfiguration;

  // False, with one error line naming the event, when a required part is missing or does not parse.
  bool BaseParse(const Common::JsonValue& raw, const EventInstance* containingInstance);

 private:
  bool Fail(std::string_view suffix) const;
  std::string EventName() const;
};

}  // namespace Vevidu::Services::Social
