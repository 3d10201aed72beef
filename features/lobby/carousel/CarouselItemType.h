#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vevidu::Game {

// The kinds of lobby-carousel page; the values are stored in page records and stay fixed.
enum class CarouselItemType : std::int32_t {
  Lexora = 0,
  DailyChallenge = 1,
  HighScoreEvent = 2,
  TotalScoreEvent = 3,
  SuggestedMatch = 4,
  DuelJourneyEvent = 5,
  SeasonalAchievement = 6,
  PickPrize = 7,
  Temple = 8,
  DailyTasks = 9,
  PiggyBank = 10,
  RankingChallenge = 11,
  RaceMode = 12,
};

std::string_view CarouselItemTypeName(CarouselItemType type);
// The type of that exact name (as tutorial scripts spell it); none for any other text.
std::optional<CarouselItemType> ParseCarouselItemType(std::string_view name);

}  // namespace Vevidu::Game
