#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vevidu::Services::Social {

// The game actions that can register a player for an event or score in one.
enum class EventActionType : std::int32_t {
  Auto = 0,
  PlayWord = 1,
  CompleteLevel = 2,
  PlayBonusWord = 3,
  HighScoreEvent = 4,
  TotalScoreEvent = 5,
  JourneyCompleted = 6,
  DailyBestTurn = 7,
  DailyHighScore = 8,
  DailyTotalScore = 9,
  DailyWins = 10,
  LexoraPointsEarned = 11,
  TeamEventBest = 12,
  TeamEventTotal = 13,
  RankingChallengeDaily = 14,
  RankingChallengeWeekly = 15,
};

// The kind of an event, told by its scope.
enum class EventType : std::int32_t {
  None = 0,
  Solo = 1,
  League = 2,
  Global = 3,
  Journey = 4,
  RewardPass = 5,
  Seasonal = 6,
  HighScore = 7,
  TotalScore = 8,
  DailyTotalScore = 9,
  DailyHighScore = 10,
  DailyWins = 11,
  DailyBestTurn = 12,
  LexoraGlobalDaily = 13,
  SurvivorMode = 14,
  WackyMode = 15,
  Draft = 16,
  TeamEventBest = 17,
  TeamEventTotal = 18,
  RankingChallengeDaily = 19,
  RankingChallengeWeekly = 20,
};

// The value with exactly that (case-sensitive) name; none for any other text.
std::optional<EventActionType> ParseEventActionType(std::string_view name);
std::optional<EventType> ParseEventType(std::string_view name);
std::string_view EventActionTypeName(EventActionType type);

// Names an action value: the word length a requirement may check.
inline constexpr std::string_view EVENT_REQUIREMENT_WORD_LENGTH = "length";

}  // namespace Vevidu::Services::Social
