#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class LeagueStore;
class ServiceStore;
struct StoredDivision;

// The social service's "League" actions and the "League" and
// "LeagueLeaderboard" blocks of its initial reply. The ladder comes from the
// seed "leagues.json"; season 1 begins at the host's first start with its
// data, and season n runs from (n - 1) seasons of the seed's length after it.
// A registered player is placed in an open division of their league and the
// season running now, one with room for them; a division of a player who
// allows bots is filled up to its size with the seed's bots. Points add up,
// each "AdToken" counted once. The first request after a season's end ranks
// its divisions and moves each player up, down or nowhere by the zones of
// their league, with a reward of the final position and board added to
// their profile; a claim marks a reward claimed once.
class LeagueRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t NotRegistered = 18001;
  static constexpr std::int32_t UnknownReward = 18002;
  static constexpr std::int32_t AlreadyClaimed = 18003;

  // The player who asks, inside the social service's transaction.
  struct Caller {
    sqlite3* Db = nullptr;
    std::int64_t PlayerId = 0;
    // Unix seconds of the service clock.
    std::int64_t Now = 0;
    // The social service's bots, in seed order.
    std::vector<std::int64_t> Bots;
    // The caller's own profile as the replies carry it, league fields included.
    std::function<Json()> Profile;
  };

  // `now`: the service clock, which fixes season 1 at the first start.
  LeagueRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::int64_t now);

  // The reply of one "LeagueAction"; none for an action the service does not know.
  std::optional<Json> Handle(const Caller& caller, const std::string& leagueAction, const Json& body) const;
  // Adds "League" and, for a placed player, "LeagueLeaderboard"; keeps whether the player allows bots.
  void AddInitBlocks(const Caller& caller, bool allowsBots, Json& reply) const;
  // The league fields of the player's own profile, after any season that ended was settled.
  void AddProfileFields(sqlite3* db, std::int64_t playerId, std::int64_t now, const std::vector<std::int64_t>& bots,
                        Json& profile) const;

 private:
  class Exchange;

  struct Tier {
    std::string Id;
    std::int64_t Stay = 0;
    std::int64_t Promotion = 0;
    std::int64_t Demotion = 0;
    Json RewardTiers = Json::array();
    std::int64_t Size() const { return Stay + Promotion + Demotion; }
  };

  LeagueRoute(ServiceStore& store, const Json& seeds, std::int64_t now);
  // The index of the tier with the id; none for an id the ladder lacks.
  std::optional<std::size_t> IndexOf(const std::string& id) const;
  std::int64_t SeasonAt(std::int64_t now) const;

  Json configuration_;
  std::vector<Tier> tiers_;
  std::size_t startingTier_ = 0;
  std::vector<std::int64_t> botScores_;
  std::int64_t recurSeconds_ = 0;
  std::int64_t baseTime_ = 0;
};

}  // namespace Vevidu::Tools::LocalServices
