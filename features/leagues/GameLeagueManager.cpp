/*
 * Prices league points and delivers them to the league service. An award is worked out from the
 * scoring table, the live-ops multipliers and the booster, counted in the stats, written into the
 * player record as an owed request, then posted under that request's token. The entry leaves the
 * record once the service accepts or finally refuses it, or its season has ended; until then the
 * ticks of a registered player post it again. The write has to come before the post, and sends of
 * one token are joined, so awards, ticks and session starts may overlap.
 */
#include "features/leagues/GameLeagueManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "common/Guid.h"
#include "common/RoundHalfEven.h"
#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeProvider.h"
#include "engine/core/Logger.h"
#include "features/leagues/ActivateLeagueBoosterCommand.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/IAchievementsManager.h"
#include "player/Player.h"
#include "player/commands/AddOwedServiceRequestsCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SettleOwedServiceRequestsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/ports/ISimulationManager.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/OwedServiceRequest.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"
#include "services/social/liveops/LiveOpsInstance.h"
#include "services/social/liveops/LiveOpsManager.h"

namespace Vevidu::Game {
namespace {

using Common::RoundHalfEven;
using Services::Social::LeagueManager;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GameLeagueManager"); }

constexpr const char* kPointsUpdatedFlag = "league_points_updated";
constexpr const char* kWildcardAction = "*";
// 129,600 seconds. This picks the calendar day of the reminder; the hour of that day comes from
// the next constant, in the player's local time.
constexpr std::int64_t kReminderLeadSeconds = std::int64_t{36} * 3600;
constexpr int kReminderHour = 17;

// The expiration is compared strictly, so a booster that ends at this very moment no longer
// counts, and one of 0 % is treated as none at all. BoostedPoints relies on this check having
// passed.
bool IsBoosterActive(const game::Player* record) {
  if (record == nullptr || !record->has_league_booster()) return false;
  const auto& booster = record->league_booster();
  return booster.multiplier_percent() >= 1 && game::ToDateTime(booster.expiration()) > GameTime::Now();
}

// The sum, quotient and product each in single precision, as the service's own tables were computed.
std::int32_t BoostedPoints(const game::Player& record, std::int32_t points) {
  // A 50 % booster gives (50 + 100) / 100 = 1.5, so 15 points become 22.5 and round to the even
  // 22, while 13 points become 19.5 and round to 20.
  const float factor = (static_cast<float>(record.league_booster().multiplier_percent()) + 100.0F) / 100.0F;
  return RoundHalfEven(factor * static_cast<float>(points));
}

// Reads the booster of the current player record. OweGrantedPoints does not go through here,
// because it has to judge the record that its command is writing.
std::int32_t WithBooster(std::int32_t points) {
  const game::Player* record = GameState::PlayerRecord();
  return IsBoosterActive(record) ? BoostedPoints(*record, points) : points;
}

Engine::Task<void> SetPointsUpdatedFlag() {
  Engine::Task<game::PlayerCommandResult> set = game::Enqueue(SetFlagCommand::Create(kPointsUpdatedFlag, 1));
  // Enqueue can hand back a null task, which must not be awaited. The command's result is dropped:
  // the flag is a side effect, and the award does not depend on it.
  if (!set.IsNull()) (void)co_await set;
}

// The base and the booster's share are reported apart. With 15 base points and 22 after the
// booster the quantity is 15 and the booster quantity 7, so the two add up to what is sent.
void CountPoints(std::int32_t base, std::int32_t amount, const std::string& source) {
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  stats->Count(
      StatsAction::leagues_add_points,
      {{StatsProp::quantity, base}, {StatsProp::source, source}, {StatsProp::leagues_booster_quantity, amount - base}});
}

// The league points the record owes, oldest first; a copy, since sending them changes the record.
std::vector<game::OwedServiceRequest> OwedLeagueScores() {
  std::vector<game::OwedServiceRequest> owed;
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return owed;
  for (const game::OwedServiceRequest& request : record->owed_service_requests()) {
    if (request.has_league_score()) owed.push_back(request);
  }
  return owed;
}

}  // namespace

GameLeagueManager::GameLeagueManager(LeagueManager& leagues, const Services::Social::LiveOpsManager* liveOps)
    : leagues_(leagues), liveOps_(liveOps) {}

// The update list was given a bare pointer to this object, so it has to be taken out before the
// object goes, or the next tick would call into freed memory.
GameLeagueManager::~GameLeagueManager() { Common::UpdateManager::Instance().Deregister(this); }

Engine::Task<bool> GameLeagueManager::Init() { return Engine::Task<bool>::FromResult(true); }

void GameLeagueManager::OnSessionStart() {
  if (!IsEnabled()) return;
  Common::UpdateManager::Instance().Register(this);
  // Picks up what an earlier run left in the record. Without it the leftovers would wait for the
  // first tick.
  SendOwedScores();
}

bool GameLeagueManager::IsEnabled() const { return leagues_.IsEnabled(); }

bool GameLeagueManager::IsRegistered() const { return leagues_.IsRegistered(); }

const GameLeagueManager::LeagueTier* GameLeagueManager::CurrentTier() const {
  const auto& me = leagues_.CurrentPlayer();
  // The profile is missing until the league client has one, hence the null check before its league
  // id is looked up.
  return me == nullptr ? nullptr : leagues_.GetLeagueTier(me->CurrentLeague);
}

std::int64_t GameLeagueManager::SeasonEndSeconds() const {
  const auto& configuration = leagues_.Configuration();
  // Without a configuration the end is 0, which lies before any present time.
  // ScheduleLocalNotifications therefore stops at its own check and needs no separate one for the
  // configuration.
  if (!configuration) return 0;
  // Seasons count from 1, so season 1 ends one season length after the base time and season 4 ends
  // four lengths after it. The season is widened first so that the product is formed in 64 bits.
  return configuration->RecurBaseTime + std::int64_t{leagues_.CurrentSeason()} * configuration->RecurSeconds;
}

namespace {

// Whole Unix seconds of the game clock the league client reads, without the developer offset.
std::int64_t NowSeconds(const LeagueManager& leagues) {
  const Common::ITimeProvider* clock = leagues.TimeProvider();
  const Common::DateTime now = clock != nullptr ? clock->GetGameTime() : Common::DateTime::UtcNow();
  // Rounded down, not to the nearest second, so the result never runs ahead of the clock.
  return static_cast<std::int64_t>(std::floor(Common::DateTimeExtensions::ToUnixTime(now.ToUniversalTime())));
}

}  // namespace

Common::TimeSpan GameLeagueManager::TimeTillNextLeague() const {
  // The difference of two whole-second values, both on the clock without the offset. It turns
  // negative if the clock has passed the computed end.
  return Common::TimeSpan::FromSeconds(static_cast<double>(SeasonEndSeconds() - NowSeconds(leagues_)));
}

std::int32_t GameLeagueManager::Position() const {
  if (!IsEnabled() || !IsRegistered() || leagues_.LeagueLeaderboard() == nullptr) return -1;
  // The board counts places from 0. Its place 1 is shown as 2, and an answer of -1 for an unknown
  // place comes out as 0, which keeps it apart from the -1 returned above.
  return leagues_.LeagueLeaderboard()->GetMyPosition() + 1;
}

// Goes through the rewards in the order the profile lists them and returns a pointer into that
// list, so the result is good only as long as the profile keeps the reward.
const GameLeagueManager::LeagueReward* GameLeagueManager::GetFirstUnclaimedReward() const {
  const auto& me = leagues_.CurrentPlayer();
  if (me == nullptr) return nullptr;
  const game::Player* record = GameState::PlayerRecord();
  for (const auto& reward : me->LeagueRewards) {
    if (reward == nullptr || reward->Claimed) continue;
    // The record learns of a claim before the service does. Skipping its seasons here keeps a
    // reward from being offered a second time while the service still lists it as unclaimed.
    if (record != nullptr && record->league_rewards().contains(reward->Season)) continue;
    return reward.get();
  }
  return nullptr;
}

const GameLeagueManager::LeagueTier* GameLeagueManager::GetPreviousLeague(const std::string& id) const {
  const auto& configuration = leagues_.Configuration();
  if (!configuration) return nullptr;
  const auto& tiers = configuration->Tiers;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    // The tiers are listed from the lowest up, so the previous one is the next lower. The first
    // tier has none; checking for index 0 also keeps the unsigned subtraction from wrapping round.
    // An unknown id falls out of the loop and gives null.
    if (tiers[i].Id == id) return i == 0 ? nullptr : &tiers[i - 1];
  }
  return nullptr;
}

const GameLeagueManager::LeagueTier* GameLeagueManager::GetNextLeague(const std::string& id) const {
  const auto& configuration = leagues_.Configuration();
  if (!configuration) return nullptr;
  const auto& tiers = configuration->Tiers;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i].Id == id) return i + 1 < tiers.size() ? &tiers[i + 1] : nullptr;
  }
  return nullptr;
}

std::string GameLeagueManager::GetMaxBotLeague() const {
  // The names must match tier ids in the configuration, since GetBotLeague compares them with
  // those. The default covers the seasons before 12 as well as those after 15.
  switch (leagues_.CurrentSeason()) {
    case 12: return "Rookie3";
    case 13: return "Pro1";
    case 14:
    case 15: return "Pro2";
    default: return "Genius";
  }
}

// Shows a bot up to two tiers around the player's own league, chosen by its id alone, so one bot
// keeps the same distance each time. Ids ending in 0 or 5 give -2, in 2 or 7 give 0, in 4 or 9
// give +2. An id of -1 has the remainder -1 and goes down three.
std::string GameLeagueManager::GetBotLeague(const Common::PlayerProfile& botProfile) const {
  const auto& me = leagues_.CurrentPlayer();
  if (me == nullptr || me->CurrentLeague.empty()) return {};
  std::string own = me->CurrentLeague;
  try {
    const std::string cap = GetMaxBotLeague();
    // On the signed id: a negative id leaves a negative remainder and so only steps down.
    const std::int64_t offset = (botProfile.PlayerId % 5) - 2;
    const LeagueTier* tier = leagues_.GetLeagueTier(own);
    // A league that is not a configured tier has no neighbours to step to, so the player's own id
    // is shown as it stands.
    if (tier == nullptr) return own;
    // At most one of the two loops runs, since a positive offset makes the second bound negative.
    // A step that finds no neighbour leaves the tier where it is, so the ends of the ladder hold.
    // The cap bars entry into that one tier only: a player already above it still sees bots climb
    // further.
    for (std::int64_t step = 0; step < offset; ++step) {
      const LeagueTier* next = GetNextLeague(tier->Id);
      // Bots never step up into the cap tier.
      if (next != nullptr && next->Id != cap) tier = next;
    }
    for (std::int64_t step = 0; step < -offset; ++step) {
      if (const LeagueTier* previous = GetPreviousLeague(tier->Id)) tier = previous;
    }
    return tier->Id;
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception assigning bot league ") + error.what());
    return own;
  }
}

// Adds up the effects open now instead of multiplying them: 1.5 and 2.0 give 1 + 0.5 + 1.0 = 2.5,
// not 3.0. An effect below 1 takes away in the same way. Two effects can cancel out to exactly
// 1.0, so a caller that wants to know whether one applies has to look at EndsOn and not at the
// multiplier.
GameLeagueManager::ActionBonus GameLeagueManager::GetBonusForAction(const std::string& action) const {
  ActionBonus bonus;
  if (liveOps_ == nullptr || !liveOps_->IsEnabled()) return bonus;
  Player* player = GameState::Player();
  for (const Services::Social::LiveOpsInstance* instance : liveOps_->GetCurrentActiveEvents()) {
    for (const auto& effect : instance->Effects()) {
      if (effect->EffectType() != Services::Social::LiveOpsEffectType::LeaguePointsModifier) continue;
      if (effect->Requirements()) {
        // Requirements need a player to judge them against.
        if (player == nullptr) continue;
        // The requirements are judged at the game clock's present time, so an effect can start or
        // stop counting between two calls.
        const auto check = game::RequirementCheck::For(*player, GameTime::Now());
        if (!check.PassesVisibleAndUnlocked(&*effect->Requirements())) continue;
      }
      const auto* points = dynamic_cast<const Services::Social::LeaguePointsModifierLiveOpsEffect*>(effect.get());
      if (points == nullptr) {
        Log().Error("League point modifier failed to cast");
        continue;
      }
      for (const auto& named : points->Actions()) {
        if (named == action || named == kWildcardAction) {
          bonus.Multiplier += static_cast<double>(points->Multiplier() - 1.0F);
          bonus.EndsOn = instance->EndsOn();
          // One match is enough. Without the break an effect that lists both the action and the
          // wildcard would add its excess twice.
          break;
        }
      }
    }
  }
  return bonus;
}

std::int32_t GameLeagueManager::ScalePoints(float modifier, std::int32_t points) {
  return RoundHalfEven(modifier * static_cast<float>(points));
}

std::int32_t GameLeagueManager::GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                                         bool includeBoost) const {
  // Stays -1 when the table has no entry for the action, which makes the product negative for a
  // positive quantity and leads to the -1 below. Callers read a negative result as "this action
  // scores nothing".
  std::int64_t amount = -1;
  if (const auto& configuration = leagues_.Configuration()) {
    // The last entry of a name counts.
    for (const auto& scoring : configuration->ScoringActions) {
      if (scoring.ScoringName == action) amount = scoring.ScoringAmount;
    }
  }
  const std::int64_t product = amount * quantity;
  // A product of 0 is also answered with -1, so a configured action worth 0 points is treated like
  // one that is not configured.
  if (product < 1) return -1;
  // The product is formed in 64 bits and cut to the 32-bit maximum before the narrowing, which
  // would otherwise wrap a large one round to a wrong number.
  auto points = static_cast<std::int32_t>(std::min<std::int64_t>(product, std::numeric_limits<std::int32_t>::max()));
  const auto modifier = static_cast<float>(GetModifierForAction(action));
  // Near 1 two different floats lie much further apart than this bound, so the branch is skipped
  // only when the modifier is exactly 1. That spares the trip through single precision, which
  // cannot hold every integer above 16,777,216.
  if (std::fabs(modifier - 1.0F) > std::numeric_limits<float>::denorm_min()) {
    const std::int32_t scaled = RoundHalfEven(modifier * static_cast<float>(points));
    Log().Info("Scaled league points from " + std::to_string(points) + " to " + std::to_string(scaled) +
               " for action " + action + "(" + std::to_string(modifier) + ")");
    points = scaled;
  }
  // The booster comes last and works on points already rounded: 10 points at 1.25 become 12, and a
  // 50 % booster makes 18 of them, where 12.5 times 1.5 would have rounded to 19.
  return includeBoost ? WithBooster(points) : points;
}

std::int32_t GameLeagueManager::GetLeaguePointsForWinChallenges(const std::string& difficulty,
                                                                std::int32_t stakeAmount) const {
  // Builds the table's key from its parts: difficulty "Hard" and stake 50 ask for
  // "WinHardStakesMatch50". The booster is left out.
  return GetLeaguePointsForAction("Win" + difficulty + "StakesMatch" + std::to_string(stakeAmount), 1, false);
}

Engine::Task<bool> GameLeagueManager::RegisterIfRequired() {
  // False also stands for "nothing to do", such as a player who is registered already, so it must
  // not be read as a failed registration.
  if (!IsEnabled() || IsRegistered() || !Feature::IsUnlocked(KnownETs::FeatureLeagues)) co_return false;
  co_return co_await leagues_.RegisterForLeagues();
}

Engine::Task<bool> GameLeagueManager::RefreshLeaderboard() { return leagues_.RefreshLeaderboard(); }

void GameLeagueManager::DirtyLeaderboard() {
  if (IsEnabled() && IsRegistered() && leagues_.LeagueLeaderboard() != nullptr) {
    leagues_.LeagueLeaderboard()->MarkDirty();
  }
}

// Points won while the registration is lost are kept: they wait for it in the record.
// A request key is the token itself: a rerun of the keyed step whose points the record holds only sends them.
Engine::Task<bool> GameLeagueManager::LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                                      const std::string& requestKey) {
  std::string token = requestKey.empty() ? Common::Guid::NewGuid() : requestKey;
  if (!IsEnabled() || baseMultiplier < 1) co_return false;
  // Priced for one action and multiplied afterwards, so the rounding happens before the
  // multiplier: 10 points at 1.25 give 12, and a multiplier of 2 makes 24 of them, not 25.
  const std::int32_t base = GetLeaguePointsForAction(action, 1, false);
  if (base < 0) co_return false;
  const game::Player* record = GameState::PlayerRecord();
  // A repeat under the same key must not reach Award, which would count the stats again and add a
  // second entry under the token.
  if (record != nullptr && game::FindOwedRequest(*record, token) != nullptr) co_return co_await SendOwed(token);
  const std::int32_t points = base * baseMultiplier;
  co_return co_await Award(points, WithBooster(points), action, std::move(token));
}

Engine::Task<bool> GameLeagueManager::GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                                 const std::string& logAction) {
  // Unlike a priced action, 0 points are let through here: they are posted and scored like any
  // award. The live-ops modifiers do not touch given points, but the booster does.
  if (!IsEnabled() || baseMultiplier < 1 || points < 0) co_return false;
  const std::int32_t p = points * baseMultiplier;
  co_return co_await Award(p, WithBooster(p), logAction, Common::Guid::NewGuid());
}

// The token is the step's, the same at every run of it; once the step is listed done its points are owed or sent.
Engine::Task<bool> GameLeagueManager::LogReportedLeagueAction(const std::string& action,
                                                              game::MatchEndReportStep step) {
  if (!IsEnabled()) co_return false;
  const std::int32_t base = GetLeaguePointsForAction(action, 1, false);
  if (base < 0) co_return false;
  const game::Player* record = GameState::PlayerRecord();
  const game::MatchEndReport* report =
      record != nullptr ? game::FindMatchEndReportByKey(*record, game::ReportKeyOf(step)) : nullptr;
  // Nothing is left to do for a report that is gone or has the step listed, so the caller may go
  // on as if it had just been made.
  if (report == nullptr || game::IsReportStepDone(*report, step.step())) co_return true;
  // Taken before the step is moved into Award on the next statement.
  std::string token = game::ReportStepToken(step);
  // Made once owed, whatever the service answered: the owed points are sent again until it acknowledges them.
  (void)co_await Award(base, WithBooster(base), action, std::move(token), std::move(step));
  co_return true;
}

// Inside the granting command: the owed points are in its own write, so a kill after it loses none.
void GameLeagueManager::OweGrantedPoints(game::Player& record, const game::Grant& grant) {
  if (!IsEnabled()) return;
  const std::string& action = grant.grant_subject();
  // With a subject, the grant is priced as one such action and its own amount is not read. Without
  // one, the amount is taken as it is, with no live-ops modifier.
  const std::int32_t points = action.empty() ? grant.grant_amount() : GetLeaguePointsForAction(action, 1, false);
  if (points < 0) return;
  const std::int32_t amount = IsBoosterActive(&record) ? BoostedPoints(record, points) : points;
  game::OwedServiceRequest& request = *record.add_owed_service_requests();
  request.set_token(Common::Guid::NewGuid());
  request.mutable_league_score()->set_amount(amount);
  // A season below 0 is kept as 0, which TrySendOwed reads as "no season noted" and sends whatever
  // season is running.
  request.mutable_league_score()->set_season(std::max(leagues_.CurrentSeason(), 0));
  CountPoints(points, amount, action);
  // Not awaited, since the granting command has to finish first. Deliver takes the token by value
  // and so does not depend on the entry in the record staying in place.
  Common::TaskExtensions::WrapErrors(Deliver(amount, request.token()));
}

Engine::Task<bool> GameLeagueManager::Award(std::int32_t base, std::int32_t amount, const std::string& source,
                                            std::string token, game::MatchEndReportStep step) {
  // Counted here and not at the send, so the ticks that send the points again add nothing to the
  // stats.
  CountPoints(base, amount, source);
  co_return co_await Owe(amount, std::move(token), std::move(step));
}

Engine::Task<bool> GameLeagueManager::UpdateScore(std::int32_t amount, std::string token) {
  return Owe(amount, std::move(token), {});
}

Engine::Task<bool> GameLeagueManager::Owe(std::int32_t amount, std::string token, game::MatchEndReportStep step) {
  game::OwedServiceRequest request;
  request.set_token(std::move(token));
  request.mutable_league_score()->set_amount(amount);
  request.mutable_league_score()->set_season(std::max(leagues_.CurrentSeason(), 0));
  // Keeps HasAwardsOut true during the write. Deliver then raises the counter on its own for the
  // send, so each part pairs its own increment with its own decrement.
  ++awardsOut_;
  // On disk before it is sent: a kill between the two loses nothing, and the service counts the token once.
  co_await game::Enqueue(AddOwedServiceRequestsCommand::Create({request}, step));
  --awardsOut_;
  co_return co_await Deliver(amount, request.token());
}

Engine::Task<bool> GameLeagueManager::Deliver(std::int32_t amount, std::string token) {
  ++awardsOut_;
  const bool sent = co_await SendOwed(token);
  --awardsOut_;
  // Left to run by itself so that the caller's answer does not wait for it. Points of 0 and
  // deductions leave the flag alone.
  if (amount > 0) Common::TaskExtensions::WrapErrors(SetPointsUpdatedFlag());
  // Scored and dirtied whatever the service answered, negative changes included.
  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    game::AchievementScoreValues values(1);
    values[0].type = game::LeaguePointsAchievementScoreRequirement;
    values[0].value = amount;
    // Scored once for each award: the later tries go through SendOwed and do not come past here.
    co_await achievements->TryScore(game::LeagueAchievementScoreAction, std::move(values), 1);
  }
  DirtyLeaderboard();
  co_return sent;
}

Engine::Task<bool> GameLeagueManager::MarkLeagueRewardSeen(const LeagueReward* reward, std::int32_t score) {
  // The reward is read again after the save has been awaited, so whoever passes it must keep it
  // alive until the task ends.
  if (reward == nullptr) co_return false;
  const char* result = reward->DidPromote ? "promoted" : reward->DidDemote ? "relegated" : "maintained";
  if (IStats* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::leagues_view_end_week_sequence, {{StatsProp::season_id, reward->Season},
                                                               {StatsProp::position, reward->Position},
                                                               {StatsProp::points, score},
                                                               {StatsProp::result, std::string(result)},
                                                               {StatsProp::next_league, reward->NewLeague}});
  }
  // The season's payment is on the disk before the service counts the claim:
  // the service never offers a counted season again, so a kill between the two
  // would lose it.
  if (ISimulationManager* simulation = ServiceLocator::SimulationManager()) {
    // When the save fails, the claim is not sent. The service still lists the season as open, so
    // it can be claimed at a later try.
    if (!co_await simulation->SaveToDevice()) co_return false;
  }
  co_return co_await leagues_.ClaimLeagueReward(*reward);
}

void GameLeagueManager::ScheduleLocalNotifications() {
  if (!IsEnabled() || !IsRegistered()) return;
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr) return;
  const std::int64_t now = NowSeconds(leagues_);
  const std::int64_t end = SeasonEndSeconds();
  if (end < now) return;
  const Common::DateTime endUtc = Common::DateTimeExtensions::FromUnixTime(end);
  notifications->ScheduleLocalNotification(endUtc, Common::Loc::alize(game::Notifications, "league_ended"), "", "",
                                           "leagues", "ended", "");
  const Common::DateTime lead = endUtc.AddSeconds(static_cast<double>(-kReminderLeadSeconds)).ToLocalTime();
  // The date is cut out in local time and 17:00 set on it. For a season that ends on Sunday at
  // 12:00 local time, 36 hours earlier is Saturday 00:00, so the reminder comes on Saturday at
  // 17:00, 19 hours before the end. A later lead time on the same day moves it up to about 43
  // hours before.
  const Common::DateTime reminder = lead.Date().Add(Common::TimeSpan(kReminderHour, 0, 0)).ToUniversalTime();
  // Late in a season that moment has passed, and only the notice of the end is scheduled.
  if (reminder > Common::DateTimeExtensions::FromUnixTime(now)) {
    notifications->ScheduleLocalNotification(reminder, Common::Loc::alize(game::Notifications, "league_ending_soon"),
                                             "", "", "leagues", "ending", "");
  }
}

game::PlayerCommandResult GameLeagueManager::ApplyBooster(Player& player, bool didW2E, bool forceFree,
                                                          Common::DateTime time, std::int32_t overrideDuration,
                                                          std::int32_t overrideTier) {
  return ActivateLeagueBoosterCommand::ApplyBooster(player, didW2E, forceFree, time, overrideDuration, overrideTier);
}

// The name is kept as a bare pointer across the wait, so it must outlive the call; the callers
// below pass literals. The board is dirtied whether or not the action worked, so the next tick
// loads it again.
Engine::Task<bool> GameLeagueManager::Admin(const char* action) {
  const bool ok = co_await leagues_.AdminAction(action);
  DirtyLeaderboard();
  co_return ok;
}

Engine::Task<bool> GameLeagueManager::AdminFillLeagueWithBots() { return Admin("FillLeagueWithBots"); }
Engine::Task<bool> GameLeagueManager::AdminFinishLeague() { return Admin("SimulateEnd"); }
Engine::Task<bool> GameLeagueManager::AdminIncreaseLeague() { return Admin("AddLeagueTier"); }
Engine::Task<bool> GameLeagueManager::AdminDecreaseLeague() { return Admin("SubLeagueTier"); }

void GameLeagueManager::SendOwedScores() {
  for (const game::OwedServiceRequest& request : OwedLeagueScores())
    Common::TaskExtensions::WrapErrors(SendOwed(request.token()));
}

Engine::Task<bool> GameLeagueManager::SendOwed(const std::string& token) {
  // The lambda refers to the caller's string, but TrySendOwed takes its own copy, which it needs
  // after its waits.
  return sending_.Join(token, [&] { return TrySendOwed(token); });
}

Engine::Task<bool> GameLeagueManager::TrySendOwed(std::string token) {
  const game::Player* record = GameState::PlayerRecord();
  const game::OwedServiceRequest* found = record != nullptr ? game::FindOwedRequest(*record, token) : nullptr;
  // No entry means that an earlier send has settled this token, so there is nothing left to post
  // and the caller hears success.
  if (found == nullptr) co_return true;
  // Amount and season are copied out before the first wait, because the commands that run
  // meanwhile may change the record that the entry lives in.
  const std::int32_t amount = found->league_score().amount();
  // Points of a season that has ended are that season's: sent now, the service would count them into the running
  // one. A record kept before seasons were noted names none.
  const std::int32_t season = found->league_score().season();
  // Only a later running season drops the points: those of season 3 go while season 3 runs and are
  // let go in season 4. The entry is settled all the same, or each tick would find it again.
  if (season > 0 && leagues_.CurrentSeason() > season) {
    Log().Warn("The league score " + std::to_string(amount) + " of season " + std::to_string(season) +
               " is let go: its season has ended");
    co_await game::Enqueue(SettleOwedServiceRequestsCommand::Create({token}));
    co_return false;
  }
  // While the leagues are off or the registration is lost, the points wait; the tick registers.
  if (!IsEnabled() || !IsRegistered()) co_return false;
  const Services::Social::SocialCommandResult result = co_await leagues_.PostScore(token, amount);
  const bool refused = result.ErrorCode == Services::Social::SocialErrorCodes::RequestParseError;
  // A refusal for good is settled too, since posting the same request again would not end
  // differently. The caller still hears false. Any other error leaves the entry in the record for
  // the next tick.
  if (result.Successful || refused) {
    if (refused) Log().Error("The league score " + std::to_string(amount) + " was refused for good");
    // Settled after the answer and not before it. A kill between the two leaves the entry behind,
    // and it goes out again under the same token.
    co_await game::Enqueue(SettleOwedServiceRequestsCommand::Create({token}));
    co_return result.Successful;
  }
  Log().Warn("Failed to submit the league score " + std::to_string(amount) + " (" + std::to_string(result.ErrorCode) +
             "); it is kept and sent again");
  co_return false;
}

void GameLeagueManager::Update() {
  if (!IsEnabled()) return;
  if (!IsRegistered()) {
    Common::TaskExtensions::WrapErrors(RegisterIfRequired());
    // Nothing is sent in a tick that finds the player unregistered. Once the registration has gone
    // through, a later tick sends what has piled up.
    return;
  }
  SendOwedScores();
  const auto& board = leagues_.LeagueLeaderboard();
  if (board != nullptr && (board->IsDirty || board->IsStale()))
    Common::TaskExtensions::WrapErrors(RefreshLeaderboard());
}

}  // namespace Vevidu::Game
