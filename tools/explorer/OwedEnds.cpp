#include "tools/explorer/OwedEnds.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/EntityTemplateManager.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "tools/explorer/RewardTiers.h"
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

// The tiers as the walk reads them, and the one the 0-based place takes; none for no place.
void Take(Earned& end, const RewardTiers& tiers, std::int64_t place) {
  for (const RewardTiers::Tier& tier : tiers.Tiers()) end.Tiers.push_back({tier.Name, tier.Goods});
  end.OwedTier = place >= 0 ? tiers.Covering(place + 1) : -1;
}

// The tiers the game pays the end from, and the one its final place takes among the game's own bots.
void TiersOf(Earned& end, const Place& place, const GamesBots& bots) {
  const bool board = end.What == Kind::DailyBoard || end.What == Kind::WeeklyBoard;
  if (board) {
    const bool weekly = end.What == Kind::WeeklyBoard;
    const std::int64_t gamesPlace =
        weekly ? place.Rank : bots.OnDailyBoard(end.EventId, end.BoardType, place.Rank, place.Score);
    Take(end, RewardTiers::OfBoards(weekly), gamesPlace);
    return;
  }
  if (place.ScopeType == "HighScore" || place.ScopeType == "TotalScore") {
    Take(end, RewardTiers::OfScoreEvent(place.ScopeType == "HighScore"), place.Rank);
    return;
  }
  const RewardTiers tiers = RewardTiers::FromServices(place.Tiers);
  if (end.What == Kind::RankingDay || end.What == Kind::RankingWeek) {
    const bool week = end.What == Kind::RankingWeek;
    Take(end, tiers,
         bots.InRankingChallenge(week ? end.EventId : end.WeekId, week ? -1 : end.DayIndex, place.Rank, place.Score));
    return;
  }
  // The services answer the end claim with the tier of their own place.
  Take(end, tiers, place.Rank);
}

Earned Of(const Place& place) {
  Earned end{.EventId = place.EventId,
             .Name = place.TemplateName,
             .Score = place.Score,
             .EndsOn = place.EndsOn,
             .ClaimableUntil = place.ListedUntil};
  if (OwedEnds::IsBoardScope(place.ScopeType)) {
    const bool weekly = place.EndsOn - place.StartsOn >= kWeekSeconds;
    end.What = weekly ? Kind::WeeklyBoard : Kind::DailyBoard;
    end.BoardType = place.ScopeType.substr(kBoardScopePrefix.size());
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

const OwedEnds::Tier* OwedEnds::Earned::Owed() const {
  if (OwedTier < 0 || OwedTier >= static_cast<int>(Tiers.size())) return nullptr;
  return &Tiers[static_cast<std::size_t>(OwedTier)];
}

bool OwedEnds::IsBoardScope(std::string_view scopeType) {
  return scopeType.starts_with(kBoardScopePrefix) && scopeType.size() > kBoardScopePrefix.size();
}

std::vector<Earned> OwedEnds::Read(LocalServices::ServiceHost& services, std::int64_t playerId, std::int64_t now,
                                   const GamesBots& bots) {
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
    TiersOf(end, place, bots);
    earned.push_back(std::move(end));
  }
  return earned;
}

OwedEnds::Cycles OwedEnds::ReadCycles() {
  const game::DailyLeaderboardComponent* tuning = BoardTuning();
  if (tuning == nullptr) return {};
  return {CycleNames(tuning->daily_cycle()), CycleNames(tuning->weekly_cycle())};
}

bool OwedEnds::HadAVisitToPay(const Earned& end) const {
  return std::ranges::any_of(rests_,
                             [&end](std::int64_t rest) { return end.EndsOn <= rest && rest < end.ClaimableUntil; });
}

OwedEnds::Held OwedEnds::Hold(const std::vector<Earned>& earned, const Cycles& cycles, const game::Player& record,
                              const Payments& payments, std::int64_t now, bool walksEnd) {
  Held held;
  for (const Earned& end : earned) {
    // Due: the game rested in the lobby, where its payers run, after the end, inside its window and before this
    // rest.
    const Tier* owed = end.Owed();
    if (end.Score <= 0 || !HadAVisitToPay(end)) continue;
    const std::string named = "the end of " + Named(end) + " (" + end.Name + ", ended " + Utc(end.EndsOn) + ")";
    if (owed == nullptr || owed->Goods.Empty()) {
      // A place below every tier with goods is owed nothing: a payer that credited goods there paid a place above.
      if (const std::string paid = PaidWhereNoneIsOwed(end, payments); !paid.empty())
        held.WrongTiers.push_back(named + ": the services owe no tier with goods, " + paid);
      continue;
    }
    const Verdict verdict = Judge(end, cycles, record, payments);
    if (!verdict.Owed) continue;
    ++held.Owed;
    if (!verdict.WrongTier.empty()) {
      held.WrongTiers.push_back(named + ": the services owe " + owed->Name + " (" + owed->Goods.Text() + "), " +
                                verdict.WrongTier);
      continue;
    }
    if (verdict.Why.empty()) {
      ++held.Paid;
      continue;
    }
    // An end the record still holds payable may be paid at a later visit (an offer took this one): a loss once
    // the walk is over, or once its window closed. One whose mark went unpaid is lost now.
    const bool windowClosed = now >= end.ClaimableUntil;
    if (verdict.StillPayable && !walksEnd && !windowClosed) continue;
    held.Losses.push_back(named + ": the services owe " + owed->Name + ", " + verdict.Why +
                          (windowClosed && verdict.StillPayable ? ", and its claim window closed" : ""));
  }
  rests_.push_back(now);
  // After the holding: a mark first seen now was not there to go.
  Note(record);
  return held;
}

OwedEnds::Held OwedEnds::Hold(LocalServices::ServiceHost& services, const game::Player& record,
                              const Payments& payments, bool walksEnd) {
  // An end is owed once the game's own clock has passed it too: the developer tools' time override sets that clock
  // back, and the game then pays an end only when its clock reaches it.
  const std::int64_t now =
      std::min(std::chrono::system_clock::to_time_t(services.Now()),
               static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(Game::GameTime::Now())));
  bots_.KnowTheServicesBots(services.Social().Bots());
  bots_.Note(record);
  return Hold(Read(services, record.id(), now, bots_), ReadCycles(), record, payments, now, walksEnd);
}

void OwedEnds::Starts(const game::PlayerCommand& command, const Game::Player& player) {
  if (command.has_daily_leaderboard_collect() || command.has_ranking_challenge_event_over())
    bots_.Note(player.Record());
}

OwedEnds::Verdict OwedEnds::Judge(const Earned& end, const Cycles& cycles, const game::Player& record,
                                  const Payments& payments) const {
  const auto payment = payments.find(end.EventId);
  if (payment != payments.end()) return ByPayment(end, payment->second);
  return ByTheRecord(end, cycles, record, payments);
}

OwedEnds::Verdict OwedEnds::ByPayment(const Earned& end, const ClaimPayments::EndPayment& payment) const {
  using How = ClaimPayments::EndPayment::How;
  switch (payment.Seen) {
    case How::RefusedForGood:
    case How::SettledBeforeFollowing: return {};
    case How::MarkedAlone:
      // After a kill, the process before may have paid what this one found marked.
      if (!sawEveryBoot_) return {};
      return {.Why = "marked settled in the record with no payer seen"};
    case How::Credited: break;
  }
  const Tier& owed = *end.Owed();
  if (owed.Goods.PaidBy(payment.Credited)) return {};
  if (!payment.CreditedAny) return {.Why = "settled by " + payment.By + ", which credited nothing"};
  const auto paid = std::ranges::find_if(end.Tiers, [&](const Tier& tier) {
    return &tier != &owed && !tier.Goods.Empty() && tier.Goods.PaidBy(payment.Credited);
  });
  if (paid != end.Tiers.end())
    return {.WrongTier = payment.By + " paid " + paid->Name + " (" + paid->Goods.Text() + ")"};
  return {.WrongTier = payment.By + " paid " + TierGoods::Text(payment.Credited) + ", the goods of no tier"};
}

std::string OwedEnds::PaidWhereNoneIsOwed(const Earned& end, const Payments& payments) {
  const auto payment = payments.find(end.EventId);
  if (payment == payments.end() || payment->second.Seen != ClaimPayments::EndPayment::How::Credited ||
      !payment->second.CreditedAny)
    return "";
  const ClaimPayments::EndPayment& paid = payment->second;
  const auto tier = std::ranges::find_if(
      end.Tiers, [&](const Tier& each) { return !each.Goods.Empty() && each.Goods.PaidBy(paid.Credited); });
  if (tier != end.Tiers.end()) return paid.By + " paid " + tier->Name + " (" + tier->Goods.Text() + ")";
  return paid.By + " paid " + TierGoods::Text(paid.Credited);
}

OwedEnds::Verdict OwedEnds::ByTheRecord(const Earned& end, const Cycles& cycles, const game::Player& record,
                                        const Payments& payments) const {
  const auto& weeks = record.ranking_challenge_states();
  switch (end.What) {
    case Kind::Event: {
      if (marksSeen_.contains(end.EventId) && !MarksTheEvent(record, end.EventId))
        return {.Why = "its mark left the record unpaid"};
      return {.StillPayable = true, .Why = "never paid in the record"};
    }
    case Kind::DailyBoard:
    case Kind::WeeklyBoard: return JudgeBoard(end, cycles, record, payments);
    case Kind::RankingDay: {
      const auto week = weeks.find(end.WeekId);
      if (week != weeks.end()) {
        const bool resolved = end.DayIndex >= 0 && end.DayIndex < week->second.daily_states_size() &&
                              week->second.daily_states(end.DayIndex).resolved();
        // Resolved where the game no longer lists the week's days, which name the day's event: its mark alone.
        if (resolved) return {};
        return {.StillPayable = true, .Why = "the day stands unresolved in its week"};
      }
      // Its week settled, and the days with it.
      if (payments.contains(end.WeekId) || weeksOpened_.contains(end.WeekId) || !sawEveryBoot_) return {};
      return {.Why = "its week never stood in the record"};
    }
    case Kind::RankingWeek:
      if (weeks.contains(end.EventId)) return {.StillPayable = true, .Why = "the week stands unsettled in the record"};
      // Settling a week takes it out of the record, and is seen as its command pays it.
      if (weeksOpened_.contains(end.EventId) && sawEveryBoot_)
        return {.Why = "the week left the record with no payer seen"};
      return {};
  }
  return {};
}

OwedEnds::Verdict OwedEnds::JudgeBoard(const Earned& end, const Cycles& cycles, const game::Player& record,
                                       const Payments& payments) const {
  const bool weekly = end.What == Kind::WeeklyBoard;
  const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
  const auto& entries = weekly ? state.weekly_leaderboard_event_states() : state.daily_leaderboard_event_states();
  if (entries.contains(end.EventId))
    return {.StillPayable = true, .Why = "never collected: its entry stands in the record"};
  if (boardsJoined_.contains(end.EventId) && !payments.contains(end.EventId))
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
