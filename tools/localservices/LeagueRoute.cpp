/*
 * Runs seasonal leagues: players share a division, collect points, and move between tiers when the
 * season ends. Each public call builds a short-lived Exchange for one player, whose constructor
 * first settles the divisions of ended seasons, so no timer is needed and the work that follows
 * sees the tiers after the move. Handlers reach the running division through Placed, which joins
 * one if necessary, while the profile and init blocks only look for an open one. The route itself
 * holds the seeds and the season clock; the changing state lives in the database.
 */
#include "tools/localservices/LeagueRoute.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "tools/localservices/JsonFields.h"
#include "tools/localservices/LeagueStore.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = LeagueRoute::Json;

// Checks run before the first write, so a refusal leaves nothing half-done.
struct Refusal {
  // Sent to the client as the ErrorCode of the reply.
  std::int32_t Code;
};

Json ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "leagues.json");
  if (!in) throw std::runtime_error("The seed leagues.json is missing");
  // Parsing without exceptions turns broken text into a discarded value, which is no object
  // either, so the one check below covers both cases.
  Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed leagues.json is not a JSON object");
  return seeds;
}

// One row of a ranking, for a player or a bot alike.
struct Standing {
  std::int64_t PlayerId = 0;
  std::int64_t Points = 0;
};

}  // namespace

// One league action's work for the player who asks.
class LeagueRoute::Exchange {
 public:
  // With a base time of 1000 and 100 seconds a season, 1000 to 1099 is season 1 and 1100 begins
  // season 2. The list of bots is held by reference and has to outlive this object.
  Exchange(const LeagueRoute& route, sqlite3* db, std::int64_t playerId, std::int64_t now,
           const std::vector<std::int64_t>& bots)
      : route_(route), tables_(db), me_(playerId), season_(route.SeasonAt(now)), bots_(bots) {
    Settle();
  }

  // Looks the action up by name and runs its handler. An unknown name gives no reply at all, which
  // leaves the answer to the caller, though the constructor has settled ended seasons by then.
  std::optional<Json> Run(const Caller& caller, const std::string& leagueAction, const Json& body) {
    using Handler = Json (Exchange::*)(const Json&);
    static constexpr struct {
      std::string_view Action;
      Handler Answer;
    } actions[] = {
        {"Register", &Exchange::Register},       {"IncrementScore", &Exchange::IncrementScore},
        {"Refresh", &Exchange::Refresh},         {"ClaimRewards", &Exchange::ClaimRewards},
        {"AdminAction", &Exchange::AdminAction},
    };
    for (const auto& known : actions) {
      if (known.Action != leagueAction) continue;
      Json reply;
      try {
        reply = (this->*known.Answer)(body);
      } catch (const Refusal& refusal) {
        reply = Refused(refusal.Code);
      }
      // Every reply, a refusal too, brings the player as the service now has them.
      reply["Player"] = caller.Profile();
      return reply;
    }
    return std::nullopt;
  }

  // Stores the player's choice about bots, which Placed reads when it next has to find them a
  // division. A player without an open division gets no LeagueLeaderboard key and is not joined to
  // one.
  void AddInitBlocks(bool allowsBots, Json& reply) {
    tables_.SetAllowsBots(me_, allowsBots);
    // A copy, since the timing fields are added for this reply and the route's configuration is
    // shared by all calls.
    Json configuration = route_.configuration_;
    configuration["RecurSeconds"] = route_.recurSeconds_;
    configuration["RecurBaseTime"] = route_.baseTime_;
    reply["League"] = std::move(configuration);
    if (const auto division = tables_.OpenDivisionOf(me_)) reply["LeagueLeaderboard"] = Board(*division);
  }

  void AddProfileFields(Json& profile) {
    const auto tier = tables_.Tier(me_);
    const auto division = tables_.OpenDivisionOf(me_);
    // An empty league tells the client that the player has not registered.
    profile["CurrentLeague"] = tier.value_or("");
    profile["LeagueSeason"] = division ? division->Season : season_;
    profile["LeaguePoints"] = division ? MyPoints(*division) : 0;
    auto rewards = Json::array();
    for (const auto& stored : tables_.Rewards(me_)) {
      Json reward{{"Claimed", stored.Claimed},
                  {"Season", stored.Season},
                  {"Position", stored.Position},
                  {"NewLeague", stored.NewLeague},
                  {"CompletedLeague", stored.CompletedLeague},
                  {"DidDemote", stored.DidDemote},
                  {"DidPromote", stored.DidPromote},
                  {"Note", "season " + std::to_string(stored.Season)},
                  {"FinalLeaderboard", Json::parse(stored.FinalBoard)}};
      // Finish leaves this text empty when no prize matched the position. Parsing empty text would
      // throw, so the key is left out.
      if (!stored.RewardTier.empty()) reward["RewardTier"] = Json::parse(stored.RewardTier);
      rewards.push_back(std::move(reward));
    }
    profile["LeagueRewards"] = std::move(rewards);
  }

 private:
  // --- Divisions ---

  const Tier& TierOf(const std::string& id) const {
    // A tier id that the seeds do not contain falls back to the starting tier. The index is valid
    // either way, because the constructor refuses seeds without tiers.
    return route_.tiers_[route_.IndexOf(id).value_or(route_.startingTier_)];
  }

  // The players with the bots that fill the division's free places, most points first.
  std::vector<Standing> Ranking(const StoredDivision& division) const {
    std::vector<Standing> ranking;
    for (const auto& member : tables_.Members(division.Id)) ranking.push_back({member.PlayerId, member.Points});
    if (division.Bots) {
      const auto size = static_cast<std::size_t>(TierOf(division.Tier).Size());
      // Each bot needs both an account and a score, paired by index. With 5 places, 3 players, 4
      // accounts and 6 scores, the first 2 bots are added. Bots are not stored as members here, so
      // they give way as players join.
      const std::size_t bots = std::min(bots_.size(), route_.botScores_.size());
      for (std::size_t i = 0; i < bots && ranking.size() < size; ++i) {
        ranking.push_back({bots_[i], route_.botScores_[i]});
      }
    }
    // Stable: a player ranks ahead of a bot with the same points.
    std::ranges::stable_sort(ranking, std::ranges::greater{}, &Standing::Points);
    return ranking;
  }

  Json Board(const StoredDivision& division) const {
    auto rows = Json::array();
    for (const auto& standing : Ranking(division)) {
      rows.push_back({{"PlayerId", standing.PlayerId}, {"Score", standing.Points}});
    }
    return Json{{"EventId", division.Id}, {"Scores", std::move(rows)}};
  }

  // Counts 0 for a player who is not a member of the division.
  std::int64_t MyPoints(const StoredDivision& division) const {
    for (const auto& member : tables_.Members(division.Id)) {
      if (member.PlayerId == me_) return member.Points;
    }
    return 0;
  }

  // The player's division of the season running now, joined when they have none.
  StoredDivision Placed() {
    const auto tier = tables_.Tier(me_);
    if (!tier) throw Refusal{NotRegistered};
    // An open division is kept even if the player's tier has changed since they joined; the new
    // tier counts when they are next placed.
    if (auto division = tables_.OpenDivisionOf(me_); division && division->Season == season_) return *division;
    const bool bots = tables_.AllowsBots(me_);
    auto division = tables_.DivisionWithRoom(season_, *tier, TierOf(*tier).Size());
    if (!division) division = StoredDivision{tables_.AddDivision(season_, *tier, bots), season_, *tier, bots, false};
    // One member who allows bots is enough to turn them on for the whole division, and later
    // members who do not allow them leave them on.
    if (bots && !division->Bots) {
      tables_.SetBots(division->Id);
      division->Bots = true;
    }
    tables_.AddMember(division->Id, me_);
    return *division;
  }

  // Ranks every division of an ended season and moves its players by their league's zones.
  void Settle() {
    // Covers the divisions of all players, not just the caller's, so whoever comes first after a
    // season ends settles it for everyone.
    for (const auto& division : tables_.UnfinishedBefore(season_)) Finish(division);
  }

  // Writes a reward and the next tier for each player of the division, then marks it finished. The
  // final board stored with each reward includes the bots, as they took up positions.
  void Finish(const StoredDivision& division) {
    const std::size_t index = route_.IndexOf(division.Tier).value_or(route_.startingTier_);
    const Tier& tier = route_.tiers_[index];
    const auto ranking = Ranking(division);
    const Json board = Board(division);
    for (std::size_t position = 0; position < ranking.size(); ++position) {
      const std::int64_t player = ranking[position].PlayerId;
      // Bots hold their position in the ranking but get no reward and no tier.
      if (std::ranges::find(bots_, player) != bots_.end()) continue;
      const auto place = static_cast<std::int64_t>(position);
      StoredLeagueReward reward{.Season = division.Season,
                                .Position = place,
                                .CompletedLeague = tier.Id,
                                .NewLeague = tier.Id,
                                .FinalBoard = board.dump()};
      // Positions are zero-based. With Promotion 2 and Stay 3, places 0 and 1 move up, 2 to 4
      // stay, and 5 onward move down. The tiers run from lowest to highest, so the last one has no
      // promotion and the first no demotion.
      if (place < tier.Promotion && index + 1 < route_.tiers_.size()) {
        reward.DidPromote = true;
        reward.NewLeague = route_.tiers_[index + 1].Id;
      } else if (place >= tier.Promotion + tier.Stay && index > 0) {
        reward.DidDemote = true;
        reward.NewLeague = route_.tiers_[index - 1].Id;
      }
      for (const auto& prize : tier.RewardTiers) {
        // Both thresholds are inclusive and the first matching prize wins. Without a
        // StartThreshold the range begins at the top; without an EndThreshold it matches no place.
        if (IntOf(prize, "StartThreshold").value_or(-1) <= place &&
            place <= IntOf(prize, "EndThreshold").value_or(-1)) {
          reward.RewardTier = prize.dump();
          break;
        }
      }
      tables_.AddReward(player, reward);
      tables_.SetTier(player, reward.NewLeague);
    }
    tables_.Finish(division.Id);
  }

  // --- Actions ---

  Json Register(const Json& /*body*/) {
    // A repeated registration keeps the tier already reached. The tier has to be set before
    // Placed, which refuses a player without one.
    if (!tables_.Tier(me_)) tables_.SetTier(me_, route_.tiers_[route_.startingTier_].Id);
    Placed();
    return Json{{"Successful", true}, {"ErrorCode", 0}};
  }

  Json IncrementScore(const Json& body) {
    const std::string token = TextOf(body, "AdToken");
    const auto amount = IntOf(body, "Amount");
    // An amount of 0 is accepted; the upper limit is 2147483647, the largest 32-bit signed value.
    if (token.empty() || !amount || *amount < 0 || *amount > std::numeric_limits<std::int32_t>::max()) {
      throw Refusal{RequestParseError};
    }
    // Comes before the token is taken, so the refusal of an unregistered player does not use the
    // token up.
    const StoredDivision division = Placed();
    // The same body sent again after a lost reply: counted already.
    if (tables_.TakeScoreToken(me_, token)) tables_.AddPoints(division.Id, me_, *amount);
    return Json{{"Successful", true}, {"ErrorCode", 0}};
  }

  // Not a pure read: at the start of a season this is enough to join a division.
  Json Refresh(const Json& /*body*/) {
    const StoredDivision division = Placed();
    return Json{{"Successful", true}, {"ErrorCode", 0}, {"Leaderboard", Board(division)}};
  }

  Json ClaimRewards(const Json& body) {
    const auto season = IntOf(body, "Season");
    if (!season) throw Refusal{RequestParseError};
    const auto rewards = tables_.Rewards(me_);
    // Tells a season that never gave this player a reward from one whose reward is already
    // claimed, since the two have different error codes.
    if (std::ranges::find(rewards, *season, &StoredLeagueReward::Season) == rewards.end()) {
      throw Refusal{UnknownReward};
    }
    if (!tables_.Claim(me_, *season)) throw Refusal{AlreadyClaimed};
    return Json{{"Successful", true}, {"ErrorCode", 0}};
  }

  // The developer tools' actions on the caller's own league and division.
  Json AdminAction(const Json& body) {
    // A missing or non-text type reads as empty and ends in the refusal of the last branch.
    const std::string action = TextOf(body, "AdminActionType");
    const auto tier = tables_.Tier(me_);
    if (!tier) throw Refusal{NotRegistered};
    const std::size_t index = route_.IndexOf(*tier).value_or(route_.startingTier_);
    if (action == "AddLeagueTier") {
      // Held at the top tier: with 5 tiers, index 4 stays at 4. The current division is left as it
      // is.
      tables_.SetTier(me_, route_.tiers_[std::min(index + 1, route_.tiers_.size() - 1)].Id);
    } else if (action == "SubLeagueTier") {
      tables_.SetTier(me_, route_.tiers_[index > 0 ? index - 1 : 0].Id);
    } else if (action == "FillLeagueWithBots") {
      // Turns bots on whatever the player's own choice about them is.
      tables_.SetBots(Placed().Id);
    } else if (action == "SimulateEnd") {
      // Ends the season for everyone in the caller's division, with rewards and tier moves as in a
      // real ending.
      Finish(Placed());
    } else {
      throw Refusal{RequestParseError};
    }
    return Json{{"Successful", true}, {"ErrorCode", 0}};
  }

  const LeagueRoute& route_;
  LeagueStore tables_;
  std::int64_t me_;
  std::int64_t season_;
  const std::vector<std::int64_t>& bots_;
};

LeagueRoute::LeagueRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::int64_t now)
    : LeagueRoute(store, ReadSeeds(seedsDirectory), now) {}

// Loads the seeds and throws on ones the leagues cannot run with, so a bad file stops the start
// instead of failing a request later. The migration goes first, as the base time is read through
// the league store.
LeagueRoute::LeagueRoute(ServiceStore& store, const Json& seeds, std::int64_t now) {
  store.MigrateSchema("league", LeagueStore::Migrations());
  store.Transact([&](sqlite3* db) { baseTime_ = LeagueStore(db).Anchor(now); });
  recurSeconds_ = IntOf(seeds, "recurSeconds").value_or(0);
  const auto configuration = seeds.find("configuration");
  // A missing recurSeconds reads as 0 and is refused here; SeasonAt divides by it.
  if (recurSeconds_ <= 0 || configuration == seeds.end() || !configuration->is_object()) {
    throw std::runtime_error("The seed leagues.json lacks its recurSeconds or configuration");
  }
  // Kept whole, because clients are sent the configuration as it stands, with keys that this code
  // does not read.
  configuration_ = *configuration;
  if (const auto tiers = configuration_.find("Tiers"); tiers != configuration_.end() && tiers->is_array()) {
    for (const auto& seed : *tiers) {
      Tier tier{.Id = TextOf(seed, "Id"),
                .Stay = IntOf(seed, "StayCount").value_or(0),
                .Promotion = IntOf(seed, "PromotionCount").value_or(0),
                .Demotion = IntOf(seed, "DemotionCount").value_or(0)};
      if (const auto rewards = seed.find("Rewards"); rewards != seed.end() && rewards->is_object()) {
        if (const auto prizes = rewards->find("Tiers"); prizes != rewards->end() && prizes->is_array()) {
          tier.RewardTiers = *prizes;
        }
      }
      if (tier.Id.empty() || tier.Size() < 1) throw std::runtime_error("A league tier seed lacks its id or places");
      tiers_.push_back(std::move(tier));
    }
  }
  if (tiers_.empty()) throw std::runtime_error("The seed leagues.json has no tiers");
  // Has to follow the loop, since IndexOf searches the tiers filled there. A missing or unknown
  // starting tier means the first one.
  startingTier_ = IndexOf(TextOf(seeds, "startingTier")).value_or(0);
  if (const auto scores = seeds.find("botScores"); scores != seeds.end() && scores->is_array()) {
    for (const auto& score : *scores) {
      // Entries that are not integers are skipped, so the scores after them move up to an earlier
      // bot.
      if (score.is_number_integer()) botScores_.push_back(score.get<std::int64_t>());
    }
  }
}

// The first match wins if an id occurs twice.
std::optional<std::size_t> LeagueRoute::IndexOf(const std::string& id) const {
  for (std::size_t i = 0; i < tiers_.size(); ++i) {
    if (tiers_[i].Id == id) return i;
  }
  return std::nullopt;
}

// The client's arithmetic: the division truncates toward zero.
std::int64_t LeagueRoute::SeasonAt(std::int64_t now) const { return (now - baseTime_) / recurSeconds_ + 1; }

std::optional<LeagueRoute::Json> LeagueRoute::Handle(const Caller& caller, const std::string& leagueAction,
                                                     const Json& body) const {
  // The Exchange lives until the end of this statement, so its references to the route and the
  // caller's bots stay valid throughout.
  return Exchange(*this, caller.Db, caller.PlayerId, caller.Now, caller.Bots).Run(caller, leagueAction, body);
}

void LeagueRoute::AddInitBlocks(const Caller& caller, bool allowsBots, Json& reply) const {
  Exchange(*this, caller.Db, caller.PlayerId, caller.Now, caller.Bots).AddInitBlocks(allowsBots, reply);
}

// Takes single values in place of a Caller, so a profile can be filled without one. Although
// const, it can write to the database, because building the Exchange settles ended seasons.
void LeagueRoute::AddProfileFields(sqlite3* db, std::int64_t playerId, std::int64_t now,
                                   const std::vector<std::int64_t>& bots, Json& profile) const {
  Exchange(*this, db, playerId, now, bots).AddProfileFields(profile);
}

}  // namespace Vevidu::Tools::LocalServices
