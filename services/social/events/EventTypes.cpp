/*
 * Converts event action and event type names to enum values, and action values back to names,
 * through two constant tables in which a name's index is its enum value. Both parsers share one
 * exact search and differ only in table and result type. The tables must therefore keep the order
 * of the enums in the header: a name out of place would silently map to another value.
 */
#include "services/social/events/EventTypes.h"

#include <array>
#include <cstddef>

namespace Vevidu::Services::Social {
namespace {

// Indexed by value: both enums run from 0 without gaps.
constexpr std::array<std::string_view, 16> ActionNames = {"Auto",
                                                          "PlayWord",
                                                          "CompleteLevel",
                                                          "PlayBonusWord",
                                                          "HighScoreEvent",
                                                          "TotalScoreEvent",
                                                          "JourneyCompleted",
                                                          "DailyBestTurn",
                                                          "DailyHighScore",
                                                          "DailyTotalScore",
                                                          "DailyWins",
                                                          "LexoraPointsEarned",
                                                          "TeamEventBest",
                                                          "TeamEventTotal",
                                                          "RankingChallengeDaily",
                                                          "RankingChallengeWeekly"};

// Some names stand in both tables at different indexes: "DailyWins" is 11 here but 10 among the
// actions, so a number from one enum must not be used for the other. A new value needs its name at
// the matching index and a larger array size; with too few names the array would end in empty
// entries, which an empty search text would match.
constexpr std::array<std::string_view, 21> TypeNames = {"None",
                                                        "Solo",
                                                        "League",
                                                        "Global",
                                                        "Journey",
                                                        "RewardPass",
                                                        "Seasonal",
                                                        "HighScore",
                                                        "TotalScore",
                                                        "DailyTotalScore",
                                                        "DailyHighScore",
                                                        "DailyWins",
                                                        "DailyBestTurn",
                                                        "LexoraGlobalDaily",
                                                        "SurvivorMode",
                                                        "WackyMode",
                                                        "Draft",
                                                        "TeamEventBest",
                                                        "TeamEventTotal",
                                                        "RankingChallengeDaily",
                                                        "RankingChallengeWeekly"};

// Scans from the front and casts the index of the first equal name, so "League", found at index 2
// of the type names, becomes EventType::League. The enum has to be given by the caller, as it
// appears only in the result; the array size is deduced.
template <class Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<EventActionType> ParseEventActionType(std::string_view name) {
  return Find<EventActionType>(ActionNames, name);
}

// The text "None" is a name like the others and gives EventType::None, which is not the same as
// the empty optional returned for unknown text.
std::optional<EventType> ParseEventType(std::string_view name) { return Find<EventType>(TypeNames, name); }

// Gives an empty view for a value outside the table, such as 16. Otherwise the view refers to a
// string literal, so it stays valid for the whole run.
std::string_view EventActionTypeName(EventActionType type) {
  // The unsigned cast turns a negative value into a very large index, so the one upper bound check
  // below covers both ends.
  const auto index = static_cast<std::size_t>(type);
  return index < ActionNames.size() ? ActionNames[index] : std::string_view();
}

}  // namespace Vevidu::Services::Social
