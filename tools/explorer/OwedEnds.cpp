#include "tools/explorer/OwedEnds.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/player/player.pb.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/templates/KnownETs.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/ServiceHost.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Earned = OwedEnds::Earned;
using Kind = OwedEnds::Kind;
using Place = LocalServices::EventRoute::Place;

constexpr std::int64_t kDaySeconds = std::int64_t{24} * 3600;
constexpr std::int64_t kWeekSeconds = 7 * kDaySeconds;
constexpr std::string_view kBoardScopePrefix = "Daily";
constexpr std::string_view kCycleTypePrefix = "DailyLeaderboardType_";

const game::DailyLeaderboardComponent* BoardTuning() {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et =
      templates != nullptr ? templates->GetEntityTemplateById(Game::KnownETs::FeatureDailyLeaderboards) : nullptr;
  return et != nullptr && et->components().has_daily_leaderboard() ? &et->components().daily_leaderboard() : nullptr;
}

// A board's scope names its type after "Daily" ("DailyWins"), whether its cycle is daily or weekly.
bool IsBoard(const Place& place) {
  return place.ScopeType.starts_with(kBoardScopePrefix) && place.ScopeType.size() > kBoardScopePrefix.size();
}

// The seed's tier at the place's rank, 1-based as the game shows it; "" for none or one without goods.
std::string ServiceTier(const Place& place) {
  if (!place.PrizeTier) return "";
  const auto rewards = place.PrizeTier->find("Rewards");
  if (rewards == place.PrizeTier->end() || !rewards->is_object()) return "";
  const auto grants = rewards->find("Grants");
  if (grants == rewards->end() || !grants->is_array() || grants->empty()) return "";
  const std::int64_t first = LocalServices::IntOf(*place.PrizeTier, "StartThreshold").value_or(0) + 1;
  const std::int64_t last = LocalServices::IntOf(*place.PrizeTier, "EndThreshold").value_or(0) + 1;
  if (first == last) return "the tier of rank " + std::to_string(first);
  return "the tier of ranks " + std::to_string(first) + " to " + std::to_string(last);
}

// The content's tier of a board at the place's rank, as the board's collect pays it.
std::string BoardTier(const Place& place, bool weekly) {
  const game::DailyLeaderboardComponent* tuning = BoardTuning();
  if (tuning == nullptr) return "";
  const std::optional<std::int32_t> position =
      place.Rank >= 0 ? std::optional<std::int32_t>(static_cast<std::int32_t>(place.Rank)) : std::nullopt;
  const game::BaseEventReward* tier =
      game::FindLeaderboardReward(weekly ? tuning->weekly_rewards() : tuning->daily_rewards(), position);
  if (tier == nullptr) return "";
  if (tier->max_rank() == -1) return "the tier of ranks " + std::to_string(tier->min_rank()) + " and below";
  if (tier->max_rank() == tier->min_rank()) return "the tier of rank " + std::to_string(tier->min_rank());
  return "the tier of ranks " + std::to_string(tier->min_rank()) + " to " + std::to_string(tier->max_rank());
}

Earned Of(const Place& place) {
  Earned end{.EventId = place.EventId,
             .Name = place.TemplateName,
             .Score = place.Score,
             .EndsOn = place.EndsOn,
             .ClaimableUntil = place.ListedUntil,
             .Tier = ServiceTier(place)};
  if (IsBoard(place)) {
    const bool weekly = place.EndsOn - place.StartsOn >= kWeekSeconds;
    end.What = weekly ? Kind::WeeklyBoard : Kind::DailyBoard;
    end.BoardType = place.ScopeType.substr(kBoardScopePrefix.size());
    end.Tier = BoardTier(place, weekly);
  } else if (place.ScopeType == "RankingChallengeDaily" || place.ScopeType == "RankingChallengeWeekly") {
    end.What = place.ScopeType == "RankingChallengeDaily" ? Kind::RankingDay : Kind::RankingWeek;
  }
  return end;
}

std::vector<std::string> CycleNames(const google::protobuf::RepeatedField<int>& cycle) {
  std::vector<std::string> names;
  for (const int type : cycle) {
    std::string name = game::DailyLeaderboardType_Name(static_cast<game::DailyLeaderboardType>(type));
    if (name.starts_with(kCycleTypePrefix)) name.erase(0, kCycleTypePrefix.size());
    names.push_back(std::move(name));
  }
  return names;
}

std::string Utc(std::int64_t seconds) {
  const std::time_t at = seconds;
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

std::string Named(const Earned& end) {
  std::string id = std::to_string(end.EventId);
  switch (end.What) {
    case Kind::Event: return "event " + id;
    case Kind::DailyBoard: return "the daily board " + id;
    case Kind::WeeklyBoard: return "the weekly board " + id;
    case Kind::RankingDay:
      return "ranking challenge day " + std::to_string(end.DayIndex) + " (event " + id + ") of week " +
             std::to_string(end.WeekId);
    case Kind::RankingWeek: return "ranking challenge week " + id;
  }
  return id;
}

}  // namespace

std::vector<Earned> OwedEnds::Read(LocalServices::ServiceHost& services, std::int64_t playerId, std::int64_t now) {
  std::vector<Place> places;
  services.Store().Transact([&](sqlite3* db) {
    places = services.Events().PlacesOf({db, playerId, now, services.Social().Bots()});
  });
  std::vector<Earned> earned;
  for (const Place& place : places) {
    if (place.EndsOn > now || place.ScopeType == "Solo") continue;  // a threshold event's tiers are its claims
    Earned end = Of(place);
    if (end.What == Kind::RankingDay) {
      const auto week = std::ranges::find_if(places, [&](const Place& other) {
        return other.ScopeType == "RankingChallengeWeekly" && other.StartsOn <= place.StartsOn &&
               place.StartsOn < other.EndsOn;
      });
      if (week != places.end()) {
        end.WeekId = week->EventId;
        end.DayIndex = static_cast<int>((place.StartsOn - week->StartsOn) / kDaySeconds);
      }
    }
    earned.push_back(std::move(end));
  }
  return earned;
}

OwedEnds::Cycles OwedEnds::ReadCycles() {
  const game::DailyLeaderboardComponent* tuning = BoardTuning();
  if (tuning == nullptr) return {};
  return {CycleNames(tuning->daily_cycle()), CycleNames(tuning->weekly_cycle())};
}

OwedEnds::Held OwedEnds::Hold(const std::vector<Earned>& earned, const Cycles& cycles, const game::Player& record,
                              const std::set<std::int64_t>& paidByCommands, std::int64_t now, bool walksEnd) {
  // Due: the game rested in the lobby, where its payers run, after the end and before this rest.
  const std::int64_t dueBy = lastRest_;
  lastRest_ = std::max(lastRest_, now);
  Held held;
  for (const Earned& end : earned) {
    if (end.Score <= 0 || end.Tier.empty() || end.EndsOn > dueBy || now >= end.ClaimableUntil) continue;
    const Verdict verdict = Judge(end, cycles, record, paidByCommands);
    if (!verdict.Owed) continue;
    ++held.Owed;
    if (verdict.Why.empty()) {
      ++held.Paid;
      continue;
    }
    // An end the record still holds payable may be paid at a later visit (an offer took this one): a loss once
    // the walk is over. One whose mark went unpaid is lost now.
    if (verdict.StillPayable && !walksEnd) continue;
    held.Losses.push_back("the end of " + Named(end) + " (" + end.Name + ", ended " + Utc(end.EndsOn) +
                          "): the services owe " + end.Tier + ", " + verdict.Why);
  }
  // After the holding: a mark first seen now was not there to go.
  Note(record);
  return held;
}

OwedEnds::Held OwedEnds::Hold(LocalServices::ServiceHost& services, const game::Player& record,
                              const std::set<std::int64_t>& paidByCommands, bool walksEnd) {
  const std::int64_t now = std::chrono::system_clock::to_time_t(services.Now());
  return Hold(Read(services, record.id(), now), ReadCycles(), record, paidByCommands, now, walksEnd);
}

OwedEnds::Verdict OwedEnds::Judge(const Earned& end, const Cycles& cycles, const game::Player& record,
                                  const std::set<std::int64_t>& paidByCommands) const {
  if (paidByCommands.contains(end.EventId)) return {};
  const auto& weeks = record.ranking_challenge_states();
  switch (end.What) {
    case Kind::Event: {
      const auto& claimed = record.claimed_event_rewards();
      if (std::ranges::find(claimed, end.EventId) != claimed.end()) return {};
      if (marksSeen_.contains(end.EventId) && !MarksTheEvent(record, end.EventId))
        return {.Why = "its mark left the record unpaid"};
      return {.StillPayable = true, .Why = "never paid in the record"};
    }
    case Kind::DailyBoard:
    case Kind::WeeklyBoard: return JudgeBoard(end, cycles, record, paidByCommands);
    case Kind::RankingDay: {
      const auto week = weeks.find(end.WeekId);
      if (week != weeks.end()) {
        const bool resolved = end.DayIndex >= 0 && end.DayIndex < week->second.daily_states_size() &&
                              week->second.daily_states(end.DayIndex).resolved();
        if (resolved) return {};
        return {.StillPayable = true, .Why = "the day stands unresolved in its week"};
      }
      // Its week settled, and the days with it.
      if (paidByCommands.contains(end.WeekId) || weeksOpened_.contains(end.WeekId) || !sawEveryBoot_) return {};
      return {.Why = "its week never stood in the record"};
    }
    case Kind::RankingWeek:
      // Settling a week takes it out of the record.
      if (!weeks.contains(end.EventId)) return {};
      return {.StillPayable = true, .Why = "the week stands unsettled in the record"};
  }
  return {};
}

OwedEnds::Verdict OwedEnds::JudgeBoard(const Earned& end, const Cycles& cycles, const game::Player& record,
                                       const std::set<std::int64_t>& paidByCommands) const {
  const bool weekly = end.What == Kind::WeeklyBoard;
  const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
  const auto& entries = weekly ? state.weekly_leaderboard_event_states() : state.daily_leaderboard_event_states();
  if (entries.contains(end.EventId))
    return {.StillPayable = true, .Why = "never collected: its entry stands in the record"};
  if (boardsJoined_.contains(end.EventId) && !paidByCommands.contains(end.EventId))
    return {.Why = "its entry left the record uncollected"};
  // The cycle takes up the board of its next type as soon as one runs: one that ran after the cycle's last
  // board ended, of that type, was the cycle's to take up, and an ended board is taken up no more.
  const std::vector<std::string>& cycle = weekly ? cycles.Weekly : cycles.Daily;
  const bool started = weekly ? state.has_weekly_leaderboard_end_time() : state.has_daily_leaderboard_end_time();
  const std::int64_t index = weekly ? state.weekly_leaderboard_cycle_index() : state.daily_leaderboard_cycle_index();
  const std::int64_t next = started ? index + 1 : 0;
  const std::int64_t lastEnd = !started ? 0
                               : weekly ? state.weekly_leaderboard_end_time().seconds()
                                        : state.daily_leaderboard_end_time().seconds();
  const bool cyclesTurn = !cycle.empty() && next >= 0 &&
                          cycle[static_cast<std::size_t>(next) % cycle.size()] == end.BoardType && end.EndsOn > lastEnd;
  if (cyclesTurn)
    return {.Why = "its cycle never took it up (the record's " + std::string(weekly ? "weekly" : "daily") +
                   " cycle stands at index " + std::to_string(index) + (started ? ", ended " + Utc(lastEnd) : "") +
                   ")"};
  // A board of another type than the cycle's next: the game pays only the boards its cycle takes up.
  return {.Owed = false};
}

bool OwedEnds::MarksTheEvent(const game::Player& record, std::int64_t eventId) {
  return record.team_event_states().contains(eventId) || record.event_high_score_states().contains(eventId) ||
         record.event_total_score_states().contains(eventId);
}

void OwedEnds::Note(const game::Player& record) {
  const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
  for (const auto& [id, entry] : state.daily_leaderboard_event_states()) boardsJoined_.insert(id);
  for (const auto& [id, entry] : state.weekly_leaderboard_event_states()) boardsJoined_.insert(id);
  for (const auto& [id, week] : record.ranking_challenge_states()) weeksOpened_.insert(id);
  for (const auto& [id, mark] : record.team_event_states()) marksSeen_.insert(id);
  for (const auto& [id, mark] : record.event_high_score_states()) marksSeen_.insert(id);
  for (const auto& [id, mark] : record.event_total_score_states()) marksSeen_.insert(id);
}

}  // namespace Vevidu::Tools::Explorer
