/*
 * Expands seasonal templates into dated windows once, then answers questions about them by
 * combining three things: the windows, the player's recorded active season and the game clock.
 * Init has to run first, since it fills the window list and installs the manager that the dialogs
 * ask. Starting a season only enqueues a command; the queries then find the season through the
 * player record. The pop-up checks all begin from the ended window of that recorded season and
 * narrow it down by type, progress and flags.
 */
#include "features/achievements/SeasonalAchievementsManager.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementRecords.h"
#include "features/achievements/ActivateSeasonalAchievementCommand.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "schema/game/progression/AchievementComponent.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationKey.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SeasonalAchievementsManager"); }

bool SeasonalFeatureUnlocked() { return Feature::IsUnlocked(KnownETs::FeatureSeasonalAchievements); }

bool IsLeaderboard(const SeasonalAchievement& window) {
  return window.SeasonalComponent().event_type() == game::SeasonalAchievementEventType_Leaderboard;
}

// The end is exclusive, matching HasEnded: a window ending on 1 January at 00:00 has ended at
// exactly that moment, so a window never counts as both running and ended. EndTimeUtc includes a
// bought extension, and so do both checks.
bool Contains(const SeasonalAchievement& window, DateTime now) {
  return window.StartTimeUtc() <= now && now < window.EndTimeUtc();
}

bool HasEnded(const SeasonalAchievement& window, DateTime now) { return now >= window.EndTimeUtc(); }

bool IsComplete(const SeasonalAchievement& window) {
  return game::IsAchievementComplete(window.EntityTemplate().components().achievement(), window.AchievementState());
}

// With 3 tiers, an index of 2 still has a tier to play for and an index of 3 does not.
bool TierIndexBelowTierCount(const game::AchievementState& state, const SeasonalAchievement& window) {
  return state.tier_index() < window.EntityTemplate().components().achievement().tiers_size();
}

// A plain pointer that owns nothing: Init sets it and the destructor clears it.
SeasonalAchievementsManager*& InstalledManager() {
  static SeasonalAchievementsManager* installed = nullptr;
  return installed;
}

}  // namespace

SeasonalAchievementsManager::~SeasonalAchievementsManager() {
  // The comparison matters when another manager was installed later: destroying this one must not
  // remove that one.
  if (InstalledManager() == this) InstalledManager() = nullptr;
}

SeasonalAchievementsManager* SeasonalAchievementsManager::Installed() { return InstalledManager(); }

// An unknown country reads as an empty name: it is not the United States.
std::string SeasonalAchievementsManager::PlayerCountry() const { return sources_.country ? sources_.country() : ""; }

// Worked out on each call from the current record, so a window that had ended can count as running
// again once an extension is bought. The stored planned end is never overwritten.
DateTime SeasonalAchievement::EndTimeUtc() const {
  const game::AchievementState* state = AchievementState();
  if (state != nullptr && state->seasonal_did_extend()) {
    return game::GetSeasonalAchievementEnd(startTimeUtc_, 0, state);
  }
  return endTimeUtc_;
}

// Searched on each call instead of being kept, so a changed record is seen at once.
const game::AchievementState* SeasonalAchievement::AchievementState() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? FindAchievementState(*record, Etid()) : nullptr;
}

void SeasonalAchievementsManager::Init() {
  Player* player = GameState::Player();
  // Without a player this returns before isInit_ is set, so a later call can still do the work.
  // After a successful run, further calls do nothing.
  if (isInit_ || player == nullptr) return;
  isInit_ = true;
  InstalledManager() = this;
  seasonalAchievementEts_.clear();
  const DateTime now = GameTime::Now();
  for (const game::EntityTemplate* et : player->GetEntityTemplatesByTag(game::SeasonalAchievement, true)) {
    const auto& components = et->components();
    // The feature component is required because the queries ask whether the template's own id is
    // unlocked as a feature.
    if (!components.has_seasonal_achievement() || !components.has_feature()) continue;
    for (const auto& occurrence : game::GetSeasonalOccurrences(components.seasonal_achievement(), now)) {
      // The list is filled only here. The other methods hand out pointers to its elements, so
      // adding or removing windows later would leave those pointers dangling.
      seasonalAchievementEts_.emplace_back(*et, occurrence.start, occurrence.end);
    }
  }
  CheckAndStartSeasonalAchievement();
}

// Two different empty answers: no value means nothing may start (no record, a locked feature, or a
// season already running), while an empty list means no window qualifies. Each entry pairs a
// window with its event instance id, or -1 for a season that is not a leaderboard.
std::optional<std::vector<SeasonalAchievementsManager::Startable>>
SeasonalAchievementsManager::GetStartableSeasonalAchievements(bool ignoreFtueUnlocking) const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || (!ignoreFtueUnlocking && !SeasonalFeatureUnlocked())) return std::nullopt;
  const DateTime now = GameTime::Now();
  const game::ActiveSeasonalAchievementState* active = record->seasonal_achievement_state().has_active_state()
                                                           ? &record->seasonal_achievement_state().active_state()
                                                           : nullptr;
  const std::string country = PlayerCountry();
  std::vector<Startable> startable;
  for (const SeasonalAchievement& window : seasonalAchievementEts_) {
    const bool unlocked = Feature::IsUnlocked(window.Etid());
    // One running recorded season drops everything collected so far. The start year is part of the
    // match: a record of etid 7 for 2024 blocks while the 2024 window runs, but does not stop the
    // 2025 window of etid 7 from starting. Completion is not looked at, so a finished season
    // blocks until its window ends.
    if (active != nullptr && active->etid() == window.Etid() &&
        active->start_date_year() == window.StartTimeUtc().Year() && unlocked && Contains(window, now)) {
      return std::nullopt;
    }
    const auto& season = window.SeasonalComponent();
    if (!unlocked || !game::PassesSeasonalLocale(season, &country) || !Contains(window, now)) continue;
    if (!IsLeaderboard(window)) {
      startable.emplace_back(&window, -1);
      continue;
    }
    // A leaderboard season can start only with a matching event. A missing source, no events or no
    // match skips this window, and the loop goes on to the next.
    if (!sources_.seasonalEvents) continue;
    const auto events = sources_.seasonalEvents(season);
    if (!events.has_value() || events->empty()) continue;
    const game::SeasonalOccurrence occurrence{window.StartTimeUtc().Year(), window.StartTimeUtc(), window.EndTimeUtc()};
    if (const auto* event = game::FindSeasonalLeaderboardEvent(season, occurrence, *events)) {
      startable.emplace_back(&window, event->uniqueId);
    }
  }
  return startable;
}

void SeasonalAchievementsManager::CheckAndStartSeasonalAchievement() {
  const auto startable = GetStartableSeasonalAchievements(false);
  if (!startable.has_value() || startable->empty()) return;
  // Content order decides: when several windows are startable, the first one wins.
  const auto& [window, eventInstanceId] = startable->front();
  Log().Info("Starting seasonal achievement " + std::to_string(window->Etid()));
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      ActivateSeasonalAchievementCommand::Create(window->Etid(), eventInstanceId, window->StartTimeUtc().Year())));
}

// Returns the running window of the recorded template. The first flag skips the check of the
// general seasonal feature, but the template's own unlock is still required through
// UnlockedActiveState.
const SeasonalAchievement* SeasonalAchievementsManager::GetActiveSeasonalAchievement(bool ignoreFtueUnlocking,
                                                                                     bool ignoreCompleteCheck) const {
  const game::ActiveSeasonalAchievementState* active = UnlockedActiveState();
  if (active == nullptr || (!ignoreFtueUnlocking && !SeasonalFeatureUnlocked())) return nullptr;
  const DateTime now = GameTime::Now();
  for (const SeasonalAchievement& window : seasonalAchievementEts_) {
    if (window.Etid() != active->etid() || !Contains(window, now)) continue;
    // The whole "or" chain is the condition of the choice. A leaderboard season stays active
    // however far its track is, while any other season disappears once complete unless the caller
    // ignores completion.
    return IsLeaderboard(window) || ignoreCompleteCheck || !IsComplete(window) ? &window : nullptr;
  }
  return nullptr;
}

bool SeasonalAchievementsManager::IsVisible() const {
  if (!SeasonalFeatureUnlocked()) return false;
  // The feature was checked just above, so both calls pass true to skip checking it again. A
  // completed season gives null here, and as long as its window runs it also blocks the startable
  // list, so nothing is visible.
  if (GetActiveSeasonalAchievement(true, false) != nullptr) return true;
  const auto startable = GetStartableSeasonalAchievements(true);
  return startable.has_value() && !startable->empty();
}

bool SeasonalAchievementsManager::IsActive() const {
  // Asks the installed manager, so the answer is false until an Init has installed one.
  const SeasonalAchievementsManager* installed = Installed();
  const SeasonalAchievement* active =
      installed != nullptr ? installed->GetActiveSeasonalAchievement(false, false) : nullptr;
  return active != nullptr && active->EntityTemplate().components().has_seasonal_achievement();
}

std::string SeasonalAchievementsManager::GetIntroPopupFlag(const SeasonalAchievement& seasonal) {
  return std::to_string(seasonal.Etid()) + "_intro";
}
// Etid 12 gives "12_extend". ShouldShowExtendDialog makes its offer only while this flag is below
// 1.
std::string SeasonalAchievementsManager::GetLastChancePopupFlag(std::int32_t etid) {
  return std::to_string(etid) + "_extend";
}
std::string SeasonalAchievementsManager::GetEndedPopupFlag(std::int32_t etid) {
  return std::to_string(etid) + "_ended";
}

// The one gate to the recorded season: it gives null without a record, without an active state, or
// while the recorded template is locked.
const game::ActiveSeasonalAchievementState* SeasonalAchievementsManager::UnlockedActiveState() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || !record->has_seasonal_achievement_state() ||
      !record->seasonal_achievement_state().has_active_state()) {
    return nullptr;
  }
  const auto& active = record->seasonal_achievement_state().active_state();
  return Feature::IsUnlocked(active.etid()) ? &active : nullptr;
}

// The windows of a yearly template are listed by year, so the first ended
// one is the previous year's; `sameYearOnly` keeps to the recorded season.
const SeasonalAchievement* SeasonalAchievementsManager::FirstEndedWindowOfActive(bool sameYearOnly) const {
  const game::ActiveSeasonalAchievementState* active = UnlockedActiveState();
  if (active == nullptr) return nullptr;
  const DateTime now = GameTime::Now();
  for (const SeasonalAchievement& window : seasonalAchievementEts_) {
    if (window.Etid() != active->etid() || !HasEnded(window, now)) continue;
    // With 2024 recorded, the ended 2023 window of a yearly template is skipped and the 2024 one
    // is returned once it ends. Templates that do not repeat are not compared by year.
    if (sameYearOnly && window.SeasonalComponent().repeat_yearly() &&
        window.StartTimeUtc().Year() != active->start_date_year()) {
      continue;
    }
    return &window;
  }
  return nullptr;
}

const SeasonalAchievement* SeasonalAchievementsManager::ShouldShowExtendDialog() const {
  // A yearly template is judged on the recorded season's window.
  const SeasonalAchievement* window = FirstEndedWindowOfActive(true);
  if (window == nullptr || IsLeaderboard(*window)) return nullptr;
  const auto& season = window->SeasonalComponent();
  const DateTime now = GameTime::Now();
  const game::AchievementState* state = window->AchievementState();
  const Player* player = GameState::Player();
  // The null check on the state has to stay ahead of the reads that follow it. An end on 1 January
  // with 3 allowance days keeps the offer open up to and including the same time on 4 January. The
  // player must have made some progress, a score or a tier of at least 1, and still have tiers
  // left. A flag never set reads -1 and passes.
  const bool offered = now <= window->EndTimeUtc().AddDays(season.last_chance_allowance_days()) && state != nullptr &&
                       !state->seasonal_did_extend() && (state->score() >= 1 || state->tier_index() >= 1) &&
                       TierIndexBelowTierCount(*state, *window) && season.last_chance_coin_cost() > 0 &&
                       season.last_chance_seconds() > 0 && season.allow_last_chance() && player != nullptr &&
                       player->GetFlag(GetLastChancePopupFlag(window->Etid()), -1) < 1;
  return offered ? window : nullptr;
}

const SeasonalAchievement* SeasonalAchievementsManager::ShouldShowEndedDialog() const {
  const SeasonalAchievement* window = FirstEndedWindowOfActive(true);
  if (window == nullptr || IsLeaderboard(*window)) return nullptr;
  const game::AchievementState* state = window->AchievementState();
  // With an extension bought, the window's end is the extended one, so reaching this line means
  // the extra time is over as well.
  return state != nullptr && state->seasonal_did_extend() && TierIndexBelowTierCount(*state, *window) ? window
                                                                                                      : nullptr;
}

// Gives the window in two cases. A due prize returns it without writing anything, so it comes back
// on later calls until the record says it was rewarded. With no prize due, it is returned for the
// ended pop-up, and the flag enqueued here keeps that from repeating.
Engine::Task<const SeasonalAchievement*> SeasonalAchievementsManager::ShouldRewardLeaderboardEvent() {
  const SeasonalAchievement* window = FirstEndedWindowOfActive(true);
  const game::Player* record = GameState::PlayerRecord();
  if (window == nullptr || record == nullptr || !IsLeaderboard(*window) || !sources_.leaderboardRewardDue) {
    co_return nullptr;
  }
  const auto& leaderboards = record->seasonal_achievement_state().leaderboards();
  const auto entry = leaderboards.find(window->Etid());
  if (entry == leaderboards.end() || entry->second.is_rewarded()) co_return nullptr;
  const std::int32_t etid = window->Etid();
  // The record may change while this waits, so the map entry is not used after this point and the
  // player is fetched anew below.
  const std::optional<bool> due = co_await sources_.leaderboardRewardDue(entry->second.event_instance_id());
  // No value means the event or its board could not be had. Nothing is written, so a later call
  // can try again.
  if (!due.has_value()) co_return nullptr;
  if (*due) co_return window;
  Player* player = GameState::Player();
  if (player == nullptr || player->GetFlag(GetEndedPopupFlag(etid), -1) >= 1) co_return nullptr;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(GetEndedPopupFlag(etid), 1)));
  co_return window;
}

void SeasonalAchievementsManager::ScheduleLocalNotifs() const {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  Player* player = GameState::Player();
  if (notifications == nullptr || player == nullptr || !SeasonalFeatureUnlocked()) return;
  const DateTime now = GameTime::Now();
  for (const SeasonalAchievement& window : seasonalAchievementEts_) {
    if (!Feature::IsUnlocked(window.Etid())) continue;
    const auto& season = window.SeasonalComponent();
    const auto& et = window.EntityTemplate();
    // Notices about the end are for players with something left to gain: a leaderboard season
    // qualifies as it is, any other only while a current goal remains. Start notices do not depend
    // on this.
    const bool endingNotices =
        IsLeaderboard(window) ||
        game::GetCurrentGoal(et.components().achievement(),
                             MakeAchievementContext(*player, et, window.AchievementState(), now)) != nullptr;
    const game::SeasonalOccurrence occurrence{window.StartTimeUtc().Year(), window.StartTimeUtc(), window.EndTimeUtc()};
    for (const auto& notification : game::GetSeasonalNotifications(season, occurrence, now)) {
      // Recognised by address, not by text, so season has to remain a reference to the same
      // component that is passed to GetSeasonalNotifications; a copy would never match.
      const bool isStart = notification.text == &season.start_notif();
      if (!isStart && !endingNotices) continue;
      notifications->ScheduleLocalNotification(notification.utcTime, game::Localize(notification.text), "", "", "", "",
                                               "");
    }
  }
}

}  // namespace Vevidu::Game
