/*
 * Turns page types into names and back through one shared table, so the two directions cannot
 * disagree.
 */
#include "features/lobby/carousel/CarouselItemType.h"

#include <array>
#include <utility>

namespace Vevidu::Game {
namespace {

// The size is written out by hand. A fourteenth row does not compile until it is raised; a size
// above the row count adds entries that read as Lexora with an empty name.
constexpr std::array<std::pair<CarouselItemType, std::string_view>, 13> kNames{{
    {CarouselItemType::Lexora, "Lexora"},
    {CarouselItemType::DailyChallenge, "DailyChallenge"},
    {CarouselItemType::HighScoreEvent, "HighScoreEvent"},
    {CarouselItemType::TotalScoreEvent, "TotalScoreEvent"},
    {CarouselItemType::SuggestedMatch, "SuggestedMatch"},
    {CarouselItemType::DuelJourneyEvent, "DuelJourneyEvent"},
    {CarouselItemType::SeasonalAchievement, "SeasonalAchievement"},
    {CarouselItemType::PickPrize, "PickPrize"},
    {CarouselItemType::Temple, "Temple"},
    {CarouselItemType::DailyTasks, "DailyTasks"},
    {CarouselItemType::PiggyBank, "PiggyBank"},
    {CarouselItemType::RankingChallenge, "RankingChallenge"},
    {CarouselItemType::RaceMode, "RaceMode"},
}};

}  // namespace

std::string_view CarouselItemTypeName(CarouselItemType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  // A number cast from outside the enum, such as 13, ends here; this text does not parse back.
  return "Unknown";
}

std::optional<CarouselItemType> ParseCarouselItemType(std::string_view name) {
  for (const auto& [value, known] : kNames) {
    if (known == name) return value;
  }
  return std::nullopt;
}

}  // namespace Vevidu::Game
