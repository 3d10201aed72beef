#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vevidu::Services::Social {
class LeagueReward;
}

namespace Vevidu::Game {

class AdjustManager;
class Player;

// The attribution events of a season's end: the promotion into a tier (once
// per player), a top-five finish in the tier just completed (every time) and
// a first place among the Champions. Reaching Champion from Genius3 and
// staying there look alike in the result, so the player's
// "previous_league_champion" flag tells them apart.
class LeagueSeasonEndEvents {
 public:
  static constexpr const char* PreviousChampionFlag = "previous_league_champion";
  // The league tier ids, lowest first.
  static constexpr std::array<const char*, 13> Ladder = {"Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2",
                                                         "Rookie3",   "Pro1",      "Pro2",      "Pro3",    "Genius",
                                                         "Genius2",   "Genius3",   "Champion"};

  // The tokens the attribution service issued for these events, six lowercase
  // letters or digits each: the promotions into Beginner2 to Champion, the
  // top-five finishes in Beginner1 to Champion, and the Champion first place.
  static constexpr std::array<const char*, 12> PromotionTokens = {"lgpr02", "lgpr03", "lgpr04", "lgpr05",
                                                                  "lgpr06", "lgpr07", "lgpr08", "lgpr09",
                                                                  "lgpr10", "lgpr11", "lgpr12", "lgpr13"};
  static constexpr std::array<const char*, 13> TopFiveTokens = {"lgtf01", "lgtf02", "lgtf03", "lgtf04", "lgtf05",
                                                                "lgtf06", "lgtf07", "lgtf08", "lgtf09", "lgtf10",
                                                                "lgtf11", "lgtf12", "lgtf13"};
  static constexpr const char* ChampionFirstPlaceToken = "lgfp13";

  struct Event {
    std::string Token;
    // Sent only the first time for the player.
    bool Once = false;
    bool operator==(const Event&) const = default;
  };
  struct Plan {
    std::vector<Event> Events;
    // The value "previous_league_champion" takes afterwards; none: left alone.
    std::optional<std::int32_t> PreviousChampion;
  };

  // What a season ending in `newLeague` at the 0-based `position` sends, with
  // the flag as it reads now (0 when missing).
  static Plan PlanFor(const std::string& newLeague, std::int32_t position, std::int32_t previousChampion);
  // Sends the plan of the result through `adjust` (may be null) and writes
  // the flag with an unawaited command. Nothing without a result or league.
  static void Fire(const Services::Social::LeagueReward* reward, const Player* player, AdjustManager* adjust);
};

}  // namespace Vevidu::Game
