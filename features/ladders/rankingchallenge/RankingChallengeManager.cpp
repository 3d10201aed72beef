/*
 * Runs the challenge on top of the event services: it tells which week and day are on, reports
 * scores, starts the day's match, merges bots into the boards and settles ended results. Events,
 * boards and registrations are reached through a set of replaceable functions, so the logic does
 * not depend on where they come from. What the player did in a week is stored in the player's
 * record under the weekly event's id. Results are settled by commands that the result dialog or
 * the dropping methods send, and the record is read again after them.
 */
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "features/events/GameEventManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/RankingChallengeState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventFacade.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventRewardStructure.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventActionType;
using Services::Social::EventType;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RankingChallengeManager"); }

// A missing service and one of another type both give null, which the functions below answer with
// an empty list, zero, Unknown or the like.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

// By the game clock, which the developer's offset and the tests move.
bool HasEnded(const Services::Social::EventInstance& event) { return event.EndsOn <= GameTime::Now(); }

EventType ScopeOf(const Services::Social::EventInstance& event) {
  // None matches neither challenge type, so FilterEvents drops an event that has no configuration.
  return event.Configuration != nullptr ? event.Configuration->Scope.Type : EventType::None;
}

RankingChallengeManager::Sources LocatorSources() {
  using Events = std::vector<const Services::Social::EventInstance*>;
  // The services are looked up inside the functions, at the time of each call, so the sources may
  // be put together before the services are installed.
  RankingChallengeManager::Sources sources;
  // The alias above hides the function of the same name, which is why the calls are qualified with
  // Game::.
  sources.activeEvents = [] { return Game::Events() != nullptr ? Game::Events()->GetActiveEvents() : Events{}; };
  sources.endedEvents = [] { return Game::Events() != nullptr ? Game::Events()->GetEndedEvents() : Events{}; };
  // A registration still owed counts: the event's points wait for it in the record and are sent when it holds.
  sources.isRegistered = [](const Services::Social::EventInstance& event) {
    return event.IsRegistered() || (Game::Events() != nullptr && Game::Events()->IsRegistrationOwed(event.UniqueId));
  };
  sources.eventScore = [](const Services::Social::EventInstance& event) {
    return Game::Events() != nullptr ? Game::Events()->PrimaryScore(event) : 0;
  };
  sources.logAction = [](EventActionType type, std::int32_t amount) {
    return Services::Social::EventFacade::LogAction(type, nullptr, amount);
  };
  sources.registerAgain = [](std::int64_t eventId, std::int32_t owed) {
    return Game::Events() != nullptr ? Game::Events()->RegisterAgain(eventId, owed)
                                     : Engine::Task<bool>::FromResult(false);
  };
  sources.listing = [](std::int64_t eventId) {
    using Listing = RankingChallengeManager::Listing;
    const GameEventManager* events = Game::Events();
    // Only an enabled, unlocked service that has its catalogue can tell that an event is gone.
    // Until then a missing event is Unknown, which keeps results from being dropped merely because
    // nothing has loaded yet.
    if (events == nullptr || !events->Enabled() || !events->IsUnlocked() || events->Service().Catalog() == nullptr)
      return Listing::Unknown;
    return events->GetEvent(eventId) != nullptr ? Listing::Listed : Listing::NotListed;
  };
  sources.refreshLeaderboard =
      [](const Services::Social::EventInstance& event) -> Engine::Task<Services::Social::EventLeaderboard*> {
    GameEventManager* events = Game::Events();
    if (events == nullptr) co_return nullptr;
    co_return co_await events->Service().GetLeaderboardForEvent(event);
  };
  sources.cachedLeaderboard = [](const Services::Social::EventInstance& event) { return event.Leaderboard(); };
  sources.bots = [] {
    auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
    const auto* bots = social != nullptr ? social->Bots() : nullptr;
    return bots != nullptr ? bots->BotPlayerIds() : std::vector<std::int64_t>{};
  };
  sources.loadProfiles = [](std::vector<std::int64_t> ids) -> Engine::Task<void> {
    Common::IProfileManager* profiles = ServiceLocator::Profiles();
    if (profiles == nullptr) co_return;
    co_await profiles->LoadPlayerProfiles(std::move(ids));
  };
  sources.showResult = RankingChallengeManager::ShowResultDialog;
  return sources;
}

std::int64_t CurrentPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

RankingChallengeManager::RankingChallengeManager() : RankingChallengeManager(LocatorSources()) {}

RankingChallengeManager::RankingChallengeManager(Sources sources) : sources_(std::move(sources)) {}

Engine::Task<void> RankingChallengeManager::ShowResultDialog(const EventInstance& weekly, const EventInstance* daily) {
  const EventInstance* week = &weekly;
  co_await RankingChallengeLeaderboardDialog::Display(week, daily);
}

RankingChallengeManager* RankingChallengeManager::Installed() {
  // Null also when the installed service is of another type, so callers have to test it.
  return dynamic_cast<RankingChallengeManager*>(ServiceLocator::RankingChallenge());
}

bool RankingChallengeManager::IsDebugMode() const {
  Player* player = GameState::Player();
  // Without a player or experiments debug mode is off, and the week's days are counted in real
  // days.
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  return experiments != nullptr && experiments->GetVariant(Experiment, 0, true) == DebugVariant;
}

bool RankingChallengeManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureRankingChallenge); }

bool RankingChallengeManager::IsActive() const {
  // IsTodayComplete and ScheduleLocalNotifications dereference both events on the strength of this
  // test.
  return IsUnlocked() && GetWeeklyEvent() != nullptr && GetCurrentDailyEvent() != nullptr;
}

bool RankingChallengeManager::IsTodayComplete() const {
  if (!IsActive()) return false;
  // Registration alone makes the day complete, and with the default sources one that is still owed
  // does too; the score is not looked at.
  return IsRegistered(*GetCurrentDailyEvent());
}

const game::RankingChallengeComponent& RankingChallengeManager::GetConfig() const {
  // Without the template or its component the reference goes to the message's default instance, so
  // callers need no null test but may read default values.
  const game::EntityTemplate* et = ET::Get(KnownETs::FeatureRankingChallenge);
  if (et == nullptr || !et->components().has_ranking_challenge())
    return game::RankingChallengeComponent::default_instance();
  return et->components().ranking_challenge();
}

// When several events of one type are active, the order in which the source lists them decides.
const RankingChallengeManager::EventInstance* RankingChallengeManager::FirstActive(EventType type) const {
  if (!sources_.activeEvents) return nullptr;
  std::vector<const EventInstance*> events = sources_.activeEvents();
  FilterEvents(events, type);
  return events.empty() ? nullptr : events.front();
}

// Finds an event again by its id after a wait, so that no pointer from before the wait has to be
// used. Null means that it is no longer active.
const RankingChallengeManager::EventInstance* RankingChallengeManager::ActiveById(EventType type,
                                                                                  std::int64_t eventId) const {
  if (!sources_.activeEvents) return nullptr;
  std::vector<const EventInstance*> events = sources_.activeEvents();
  FilterEvents(events, type);
  const auto found = std::ranges::find(events, eventId, &EventInstance::UniqueId);
  return found != events.end() ? *found : nullptr;
}

RankingChallengeManager::Listing RankingChallengeManager::ListingOf(std::int64_t eventId) const {
  // Without a source nothing is known about an event, and so nothing is dropped.
  return sources_.listing ? sources_.listing(eventId) : Listing::Unknown;
}

const RankingChallengeManager::EventInstance* RankingChallengeManager::GetWeeklyEvent() const {
  return FirstActive(EventType::RankingChallengeWeekly);
}

const RankingChallengeManager::EventInstance* RankingChallengeManager::GetCurrentDailyEvent() const {
  return FirstActive(EventType::RankingChallengeDaily);
}

void RankingChallengeManager::FilterEvents(std::vector<const EventInstance*>& events, EventType type) {
  // Null entries go too, so callers can dereference whatever remains.
  std::erase_if(events, [type](const EventInstance* event) { return event == nullptr || ScopeOf(*event) != type; });
}

std::int32_t RankingChallengeManager::GetDayIndex(const EventInstance& weekly, const EventInstance& daily) const {
  // Day 0 starts with the week: if the week starts on Monday at midnight, the day that starts on
  // Wednesday at midnight is 2 days later and has index 2. In debug mode hours take the place of
  // days, so a start two hours into the week gives 2. A day that starts before the week can give a
  // negative index, which callers have to test.
  const Common::TimeSpan offset = daily.StartsOn - weekly.StartsOn;
  return IsDebugMode() ? offset.Hours() : offset.Days();
}

std::int32_t RankingChallengeManager::GetDayIndex(const EventInstance* daily) const {
  const EventInstance* weekly = GetWeeklyEvent();
  // A missing event gives 0 as well, so 0 does not prove that a first day is running.
  return weekly != nullptr && daily != nullptr ? GetDayIndex(*weekly, *daily) : 0;
}

std::int32_t RankingChallengeManager::GetCurrentDayIndex() { return CurrentDayIndex(); }

std::int32_t RankingChallengeManager::CurrentDayIndex() const { return GetDayIndex(GetCurrentDailyEvent()); }

std::vector<const RankingChallengeManager::EventInstance*> RankingChallengeManager::GetDailyEvents(
    const EventInstance* weekly) const {
  // One slot for each day of the week, null where no event is known; callers test each entry.
  std::vector<const EventInstance*> days(DaysInWeek, nullptr);
  if (weekly == nullptr) return days;
  const auto place = [&](const EventInstance* daily) {
    const std::int32_t index = GetDayIndex(*weekly, *daily);
    // An index outside the week is left out, as it would write beyond the vector.
    if (index >= 0 && index < DaysInWeek) days[static_cast<std::size_t>(index)] = daily;
  };
  std::vector<const EventInstance*> ended = sources_.endedEvents ? sources_.endedEvents() : decltype(ended){};
  FilterEvents(ended, EventType::RankingChallengeDaily);
  for (const EventInstance* daily : ended) {
    // The ended events may include days of other weeks. A day that starts at the very moment this
    // week ends belongs to the next one.
    if (daily->StartsOn >= weekly->StartsOn && daily->StartsOn < weekly->EndsOn) place(daily);
  }
  // Placed last, so the running day takes the slot should an ended one share its index.
  if (const EventInstance* current = GetCurrentDailyEvent()) place(current);
  return days;
}

// Attaches: a missing state is created in the given player's record, and the pointer reaches into
// that record, so changes made through it stay. The overload by id only hands out a copy.
game::RankingChallengeState* RankingChallengeManager::GetState(game::Player& player) {
  const EventInstance* weekly = GetWeeklyEvent();
  if (weekly == nullptr) return nullptr;
  return AttachState(weekly->UniqueId, player);
}

game::RankingChallengeState RankingChallengeManager::GetState(std::int64_t weeklyEventId) const {
  if (const game::Player* record = GameState::PlayerRecord()) {
    const auto found = record->ranking_challenge_states().find(weeklyEventId);
    if (found != record->ranking_challenge_states().end()) return found->second;
  }
  // A week without a stored state gets a fresh one that is not saved, so asking changes nothing in
  // the record.
  return game::NewRankingChallengeState(weeklyEventId, sources_.bots ? sources_.bots() : std::vector<std::int64_t>{});
}

game::RankingChallengeState* RankingChallengeManager::AttachState(std::int64_t weeklyEventId,
                                                                  game::Player& player) const {
  // No week has the id 0, so no state is made for it.
  if (weeklyEventId == 0) return nullptr;
  auto& states = *player.mutable_ranking_challenge_states();
  const auto found = states.find(weeklyEventId);
  if (found != states.end()) return &found->second;
  // The bots' ids go in as the state is made, and GetLeaderboard takes them from the state
  // afterwards.
  return &(states[weeklyEventId] = game::NewRankingChallengeState(
               weeklyEventId, sources_.bots ? sources_.bots() : std::vector<std::int64_t>{}));
}

std::int32_t RankingChallengeManager::GetCurrentDayPlayCount() const {
  const EventInstance* weekly = GetWeeklyEvent();
  const EventInstance* daily = GetCurrentDailyEvent();
  const bool both = weekly != nullptr && daily != nullptr;
  const std::int32_t index = both ? GetDayIndex(*weekly, *daily) : 0;
  const game::RankingChallengeState state = GetState(both ? weekly->UniqueId : 0);
  // A day outside the stored ones, such as one with a negative index, counts as not played.
  if (index < 0 || index >= state.daily_states_size()) return 0;
  return state.daily_states(index).play_count();
}

std::int32_t RankingChallengeManager::GetEventScore(const EventInstance* event) const {
  return event != nullptr && sources_.eventScore ? sources_.eventScore(*event) : 0;
}

bool RankingChallengeManager::IsRegistered(const EventInstance& event) const {
  return sources_.isRegistered && sources_.isRegistered(event);
}

Services::Social::EventLeaderboard* RankingChallengeManager::Cached(const EventInstance& event) const {
  return sources_.cachedLeaderboard ? sources_.cachedLeaderboard(event) : nullptr;
}

Engine::Task<void> RankingChallengeManager::SetTodaysScore(std::int32_t score) {
  const EventInstance* weekly = GetWeeklyEvent();
  const EventInstance* daily = GetCurrentDailyEvent();
  if (weekly == nullptr || daily == nullptr) {
    Log().Error("Could not set todays score, no weekly or daily event found");
    co_return;
  }
  // Only the ids are carried over the waits below; the events are looked up again afterwards.
  const std::int64_t weeklyId = weekly->UniqueId;
  const std::int64_t dailyId = daily->UniqueId;
  // What is reported is a gain, not a total: a score of 140 over a day's 120 reports 20, and one
  // of 110 reports nothing.
  const std::int32_t diff = std::max(0, score - GetEventScore(daily));
  if (diff > 0) co_await Report(EventType::RankingChallengeDaily, dailyId, diff);
  // Normally the day's gain; more when the week missed an earlier one.
  const EventInstance* week = ActiveById(EventType::RankingChallengeWeekly, weeklyId);
  // The shortfall is read after the day's report, so it can already contain the day's gain; hence
  // the larger of the two and not their sum. With days at 100 and 140 and the week at 190 it is
  // 50, although the day may have gained only 20.
  const std::int32_t owed = std::max(diff, week != nullptr ? WeekShortfall(*week) : 0);
  if (owed > 0) co_await Report(EventType::RankingChallengeWeekly, weeklyId, owed);
  // A score that improves nothing may still have made up the week's missing points above, but it
  // rolls no bots.
  if (diff == 0) co_return;
  // The day's bots are rolled once, at its first improving score.
  const std::int32_t day = CurrentDayIndex();
  const game::RankingChallengeState state = GetState(weeklyId);
  // The index is tested against the stored days before it is used, and scores already present mean
  // that the day has been rolled.
  if (day < 0 || day >= state.daily_states_size() || !state.daily_states(day).bot_scores().empty()) co_return;
  game::PlayerCommand roll = RankingChallengeSetBotScoresCommand::Create(weeklyId, day);
  co_await game::Enqueue(std::move(roll));
}

Engine::Task<void> RankingChallengeManager::Report(EventType type, std::int64_t eventId, std::int32_t amount) {
  if (!sources_.logAction) co_return;
  const EventActionType action = type == EventType::RankingChallengeDaily ? EventActionType::RankingChallengeDaily
                                                                          : EventActionType::RankingChallengeWeekly;
  co_await sources_.logAction(action, amount);
  // Looked at only after the action has gone out and by id, since the event may have ended during
  // the wait; then it is not found and is left alone. If it is active and still unregistered, the
  // same amount goes along with the new registration.
  const EventInstance* event = ActiveById(type, eventId);
  if (event == nullptr || IsRegistered(*event) || !sources_.registerAgain) co_return;
  Log().Warn("The registration for ranking challenge event " + std::to_string(eventId) +
             " did not come through; registering again");
  co_await sources_.registerAgain(eventId, amount);
}

std::int32_t RankingChallengeManager::WeekShortfall(const EventInstance& weekly) const {
  std::int64_t days = 0;
  // Only registered days count. The sum is kept in 64 bits, so that adding up large scores cannot
  // overflow before the clamp.
  for (const EventInstance* daily : GetDailyEvents(&weekly)) {
    if (daily != nullptr && IsRegistered(*daily)) days += GetEventScore(daily);
  }
  // An unregistered week counts as 0, so all of its days' points are missing from it. A week that
  // is ahead, such as 320 against 300 for the days, gives 0 and not -20.
  const std::int64_t week = IsRegistered(weekly) ? GetEventScore(&weekly) : 0;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(days - week, 0, INT32_MAX));
}

bool RankingChallengeManager::ActiveMatchExists() const {
  const EventInstance* daily = GetCurrentDailyEvent();
  const game::Player* record = GameState::PlayerRecord();
  if (daily == nullptr || record == nullptr) return false;
  const auto& resolved = record->resolved_matches();
  // Each day's match has the same id, so finding one is not enough: it must not be resolved, and
  // it must carry today's event id. One left over from an earlier day fails the second test.
  if (std::find(resolved.begin(), resolved.end(), RankingChallengeMatchId) != resolved.end()) return false;
  const auto found = record->local_matches().find(RankingChallengeMatchId);
  return found != record->local_matches().end() && found->second.event_id() == daily->UniqueId;
}

Engine::Task<bool> RankingChallengeManager::BeginRankingChallengeMatch(std::int32_t price,
                                                                       std::optional<std::string> skipItSource) {
  const EventInstance* daily = GetCurrentDailyEvent();
  if (daily == nullptr) co_return false;
  const std::int64_t dailyId = daily->UniqueId;
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) co_return false;
  // A match of today that is not yet resolved is taken up again instead of being made anew.
  if (!ActiveMatchExists()) {
    const std::optional<std::string> id = co_await pellmora->CreateLocalMatch(
        game::RankingChallenge, RankingChallengeMatchId, 0, "", "", dailyId, RankingChallengeMatchId);
    if (!id || id->empty()) co_return false;
  }
  const game::Player* record = GameState::PlayerRecord();
  // The record is fetched after the wait above, and the match must really be in it before anything
  // is paid.
  if (record == nullptr || !record->local_matches().contains(RankingChallengeMatchId)) co_return false;
  // The skip-it may have gone while the match was made: then the match does not begin.
  Player* player = GameState::Player();
  if (player == nullptr) co_return false;
  if (const std::optional<std::string> refusal =
          SkipItExchangeCommand::WhyExchangeIsRefused(*player, skipItSource, GameTime::Now())) {
    Log().Warn(*refusal + "; the match does not begin");
    co_return false;
  }
  // The begin command, with its price, is wrapped in the exchange, so both go out as one command
  // with one result to test.
  game::PlayerCommand begin = SkipItExchangeCommand::Create(RankingChallengeBeginCommand::Create(price), skipItSource);
  const game::PlayerCommandResult begun = co_await game::Enqueue(std::move(begin));
  // A begin refused for want of coins leaves the last match resolved, so none is active.
  if (!begun.successful() || !ActiveMatchExists()) co_return false;
  // Not awaited: the caller learns that play has been started, not that the match is over.
  Common::TaskExtensions::WrapErrors(pellmora->PlayMatch(RankingChallengeMatchId, RankingChallengeMatchId));
  co_return true;
}

// Builds the board in a fixed order: the server's rows, the bots slotted in by score, the player's
// row, and last the cut to MaxLeaderboardRows. As the cut comes last, a player found further down
// keeps the right place even when the row itself is cut off. An empty result means a missing
// event, an unregistered target or an ended event without its final board. While an event runs, a
// failed refresh falls back on whatever board is cached, or on the bots alone.
Engine::Task<std::optional<RankingChallengeManager::Leaderboard>> RankingChallengeManager::GetLeaderboard(
    const EventInstance* weekly, const EventInstance* daily) const {
  const EventInstance* target = daily != nullptr ? daily : weekly;
  if (target == nullptr || weekly == nullptr || !IsRegistered(*target)) co_return std::nullopt;
  Leaderboard board;
  const std::int64_t weeklyId = weekly->UniqueId;
  // An ended event ranks the player only from a board loaded after its end; without one there is no place yet.
  if (!co_await LoadCurrentBoard(*target) && HasEnded(*target)) co_return std::nullopt;
  const Services::Social::EventLeaderboard* cached = Cached(*target);
  if (cached != nullptr) {
    // Copied, because the bots below shift the ranks, and the cached board must keep its own.
    for (const Member& member : cached->Members) board.members.push_back(member.Clone());
  }
  const game::RankingChallengeState state = GetState(weeklyId);
  // With -1 all days are taken in, so the week's board adds up each bot's daily scores; otherwise
  // only the target's own day counts.
  const std::int32_t dayIndex =
      ScopeOf(*target) == EventType::RankingChallengeDaily ? GetDayIndex(*weekly, *target) : -1;
  for (const std::int64_t botId : state.bot_ids()) {
    bool scored = false;
    std::int64_t total = 0;
    for (int day = 0; day < state.daily_states_size(); ++day) {
      if (dayIndex != -1 && day != dayIndex) continue;
      const auto& scores = state.daily_states(day).bot_scores();
      const auto found = scores.find(botId);
      if (found == scores.end()) continue;
      scored = true;
      total += found->second;
    }
    // A bot without an entry for the chosen days gets no row, whereas one that scored 0 does.
    if (!scored) continue;
    Member bot;
    bot.PlayerId = botId;
    bot.Score = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, INT32_MAX));
    // Below every row of an equal score: server rows first, then earlier bots.
    auto at = std::find_if(board.members.begin(), board.members.end(),
                           [&](const Member& row) { return row.Score < bot.Score; });
    // The search needs the rows in descending order of score. With 90, 70 and 50 at ranks 0, 1 and
    // 2, a bot with 70 goes in front of the 50 and takes rank 2, and the 50 moves to 3.
    bot.Rank = static_cast<std::int32_t>(at - board.members.begin());
    // The later ranks are shifted before the insertion, which may invalidate the iterators.
    for (auto later = at; later != board.members.end(); ++later) ++later->Rank;
    board.members.insert(at, bot);
  }
  const std::int64_t me = CurrentPlayerId();
  const auto mine =
      std::find_if(board.members.begin(), board.members.end(), [me](const Member& row) { return row.PlayerId == me; });
  if (mine != board.members.end()) {
    // Taken after the bots are in, so the rank counts those placed above the player.
    board.playerMember = *mine;
  } else if (cached != nullptr) {
    // The loaded rows need not include the player. The row is then made from the event's score and
    // the cached board's own position; with no cached board playerMember stays empty.
    Member row;
    row.PlayerId = me;
    row.Score = GetEventScore(target);
    row.Rank = cached->GetMyPosition();
    board.playerMember = row;
  }
  if (board.members.size() > MaxLeaderboardRows) board.members.resize(MaxLeaderboardRows);
  // Comes after the cut, so only the rows handed out have their profiles loaded, and the caller
  // gets the board once that load is over.
  if (sources_.loadProfiles) {
    std::vector<std::int64_t> ids;
    ids.reserve(board.members.size());
    for (const Member& row : board.members) ids.push_back(row.PlayerId);
    co_await sources_.loadProfiles(std::move(ids));
  }
  co_return board;
}

const Services::Social::EventRewardTier* RankingChallengeManager::GetRewardTier(std::int32_t place,
                                                                                const EventInstance* event) {
  if (event == nullptr || event->Configuration == nullptr) return nullptr;
  for (const Services::Social::EventRewardTier& tier : event->Configuration->Rewards.PrizeTiers) {
    // Both thresholds are inclusive and count from 0, so a tier from 3 to 9 covers the fourth to
    // the tenth place. The first match wins. The pointer leads into the event's configuration and
    // is of use only as long as that exists.
    if (tier.StartThreshold <= place && place <= tier.EndThreshold) return &tier;
  }
  return nullptr;
}

bool RankingChallengeManager::IsCurrent(const Services::Social::EventLeaderboard* board, const EventInstance& event) {
  if (board == nullptr) return false;
  // While the event runs, a board will do until it is marked dirty. After the end that mark is not
  // enough, since an unmarked board may still date from before the last scores; it has to be
  // loaded since the end.
  return HasEnded(event) ? board->LoadedSince(event.EndsOn) : !board->IsDirty;
}

Engine::Task<bool> RankingChallengeManager::LoadCurrentBoard(const EventInstance& event) const {
  if (IsCurrent(Cached(event), event)) co_return true;
  if (!sources_.refreshLeaderboard) co_return false;
  // The returned board is not used. Success is read from the cache instead, so an old board left
  // behind by a failed refresh still counts as not current.
  co_await sources_.refreshLeaderboard(event);
  co_return IsCurrent(Cached(event), event);
}

Engine::Task<bool> RankingChallengeManager::CheckEventRewards() {
  // One check at a time: a second (the lobby shown again, the challenge's screen opened meanwhile) would find the
  // result the first is showing still unresolved and show it once more. It waits for the first instead.
  if (!checking_ || checking_->IsCompleted()) checking_.emplace(CheckAllEventRewards());
  // The local copy holds this task through the wait, since a later check may replace the one in
  // checking_.
  const Engine::Task<bool> running = *checking_;
  co_return co_await running;
}

Engine::Task<bool> RankingChallengeManager::CheckAllEventRewards() {
  if (!IsUnlocked()) co_return false;
  // Done first, so that weeks which can no longer be claimed are out of the record before the
  // results are gone through.
  co_await DropWeeksNoLongerListed();
  bool shown = false;
  std::vector<const EventInstance*> ended = sources_.endedEvents ? sources_.endedEvents() : decltype(ended){};
  FilterEvents(ended, EventType::RankingChallengeWeekly);
  for (const EventInstance* weekly : ended) {
    // Awaited on its own before the two are joined: written behind "shown ||", the call would be
    // skipped for all weeks after the first one shown.
    const bool any = co_await CheckEventRewards(weekly);
    shown = shown || any;
  }
  // Looked up after the ended weeks, whose dialogs may have taken a while. The running week is
  // checked as well, because its past days may have results.
  const EventInstance* current = GetWeeklyEvent();
  const bool any = co_await CheckEventRewards(current);
  co_return shown || any;
}

// Goes through the week's ended days in order and then the week itself, showing one result at a
// time and waiting for each. True means that at least one was shown, whether or not it was
// settled.
Engine::Task<bool> RankingChallengeManager::CheckEventRewards(const EventInstance* weekly) {
  if (weekly == nullptr || !sources_.showResult) co_return false;
  const std::int64_t weeklyId = weekly->UniqueId;
  // Reads the record anew at each call and creates nothing, unlike GetState, so null really means
  // that the week has no stored state.
  const auto stored = [weeklyId]() -> const game::RankingChallengeState* {
    const game::Player* record = GameState::PlayerRecord();
    if (record == nullptr) return nullptr;
    const auto found = record->ranking_challenge_states().find(weeklyId);
    return found != record->ranking_challenge_states().end() ? &found->second : nullptr;
  };
  // A week for which nothing is stored has nothing to settle.
  if (stored() == nullptr) co_return false;
  bool shown = false;
  bool unresolved = false;
  // A day is the player's whether or not the week's registration came through.
  for (const EventInstance* daily : GetDailyEvents(weekly)) {
    if (daily == nullptr || !IsRegistered(*daily) || !HasEnded(*daily)) continue;
    const std::int32_t day = GetDayIndex(*weekly, *daily);
    // Looked up again each day: closing a dialog may have removed the week.
    const game::RankingChallengeState* state = stored();
    // Days without a stored state are passed over, and so are resolved ones, which keeps a settled
    // result from being shown twice.
    if (state == nullptr || day < 0 || day >= state->daily_states_size() || state->daily_states(day).resolved())
      continue;
    // Shown once the day's final standings are in; till then it stays owed, and so does the week.
    if (!co_await LoadCurrentBoard(*daily)) {
      unresolved = true;
      continue;
    }
    co_await sources_.showResult(*weekly, daily);
    shown = true;
    // The dialog can close without settling the day, so the state is read once more. A day still
    // open then holds the week back; if the whole week is gone, nothing is left to hold back.
    const game::RankingChallengeState* after = stored();
    if (after != nullptr && day < after->daily_states_size() && !after->daily_states(day).resolved()) unresolved = true;
  }
  // A running week stops here with its past days dealt with, and so does one the player is not
  // registered for.
  if (!HasEnded(*weekly) || !IsRegistered(*weekly)) co_return shown;
  // Has to run while the week's state still exists, since the days are marked in it; the null test
  // below covers a state that has gone by then.
  co_await DropDaysNoLongerListed(*weekly);
  // The week's claim removes the week, days and all: it waits while a day's result could not be settled.
  if (unresolved || stored() == nullptr || !co_await LoadCurrentBoard(*weekly)) co_return shown;
  // Null for the day makes the dialog show and claim the week's own result.
  co_await sources_.showResult(*weekly, nullptr);
  co_return true;
}

Engine::Task<void> RankingChallengeManager::DropWeeksNoLongerListed() {
  // The ids are gathered first and the commands sent afterwards: each one removes a week from the
  // map, which must not happen while the loop is walking it.
  std::vector<std::int64_t> dropped;
  if (const game::Player* record = GameState::PlayerRecord()) {
    for (const auto& [weeklyId, state] : record->ranking_challenge_states()) {
      if (ListingOf(weeklyId) == Listing::NotListed) dropped.push_back(weeklyId);
    }
  }
  for (const std::int64_t weeklyId : dropped) {
    Log().Warn("Dropping ranking challenge week " + std::to_string(weeklyId) +
               ": the services no longer list it, so its results can no longer be claimed");
    co_await game::Enqueue(
        RankingChallengeEventOverCommand::Create(weeklyId, RankingChallengeEventOverCommand::WeekIndex, nullptr));
  }
}

Engine::Task<void> RankingChallengeManager::DropDaysNoLongerListed(const EventInstance& weekly) {
  const std::int64_t weeklyId = weekly.UniqueId;
  // Only a catalogue that lists the week tells that it no longer lists the week's day.
  if (ListingOf(weeklyId) != Listing::Listed) co_return;
  const std::vector<const EventInstance*> days = GetDailyEvents(&weekly);
  // A copy, so the commands sent below do not alter what this loop reads.
  const game::RankingChallengeState state = GetState(weeklyId);
  std::vector<std::int32_t> dropped;
  // Bounded by the stored days as well as by the week's slots, since both are indexed with the
  // same number.
  for (std::int32_t day = 0; day < state.daily_states_size() && day < DaysInWeek; ++day) {
    const game::RankingChallengeState::DailyState& daily = state.daily_states(day);
    // A day goes only if it has no event, was played and is unresolved. Days never played have no
    // result to lose and are left as they are.
    if (days[static_cast<std::size_t>(day)] == nullptr && daily.play_count() > 0 && !daily.resolved())
      dropped.push_back(day);
  }
  for (const std::int32_t day : dropped) {
    Log().Warn("Dropping day " + std::to_string(day) + " of ranking challenge week " + std::to_string(weeklyId) +
               ": the services no longer list it, so its result can no longer be claimed");
    // Resolves the one day without rewards, which leaves the other days and the week to be claimed
    // as usual.
    co_await game::Enqueue(RankingChallengeEventOverCommand::Create(weeklyId, day, nullptr));
  }
}

void RankingChallengeManager::ScheduleLocalNotifications() const {
  if (!IsActive()) return;
  ILocalNotifManager* notifs = ServiceLocator::LocalNotifs();
  if (notifs == nullptr) return;
  // IsActive has just found both events, and there is no wait in between, so they can be
  // dereferenced.
  const EventInstance& weekly = *GetWeeklyEvent();
  const EventInstance& daily = *GetCurrentDailyEvent();
  const auto text = [](const char* key) { return Common::Loc::alize(game::Notifications, key); };
  // The end of the week is announced only to a player who has taken part in it.
  if (IsRegistered(weekly)) {
    notifs->ScheduleLocalNotification(weekly.EndsOn, text("ranking_challenge_weekly_end_body"),
                                      text("ranking_challenge_weekly_end_title"), "", "", "", "");
  }
  // On the week's last day both end together and no new day follows, so only the weekly notice can
  // apply.
  if (daily.EndsOn != weekly.EndsOn) {
    notifs->ScheduleLocalNotification(daily.EndsOn, text("ranking_challenge_new_day_body"),
                                      text("ranking_challenge_new_day_title"), "", "", "", "");
  }
}

}  // namespace Vevidu::Game
