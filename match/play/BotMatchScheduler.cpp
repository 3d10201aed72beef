/*
 * Keeps a stock of bot matches scheduled with the social service and starts those that have come
 * due. A pass works out which delays to request, requests them until the match limit is reached,
 * then activates the due entries and asks for the profiles of the bots still scheduled. The first
 * and second bot matches can also be scheduled and activated on demand, outside the pass. Both
 * ways end in ActivateBotMatch, which turns a scheduled entry into a started match.
 */
#include "match/play/BotMatchScheduler.h"

#include <exception>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "match/commands/RecordBotMatchCreatedCommand.h"
#include "match/play/PassGuard.h"
#include "match/play/PellmoraGameManager.h"
#include "match/rules/BotQuipManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {

using Services::Social::Match;
using Services::Social::ScheduledBotMatch;

// Without a given random function the engine's is used; the cast picks its integer overload, which
// an overloaded name alone would leave ambiguous.
BotMatchScheduler::BotMatchScheduler(GameMatchManager& matches, RandomRange random)
    : matches_(matches),
      random_(random ? std::move(random)
                     : RandomRange(static_cast<std::int32_t (*)(std::int32_t, std::int32_t)>(&Engine::Random::Range))),
      log_(Engine::Logger::Get(GameMatchManager::LoggerName)) {}

const std::vector<ScheduledBotMatch>& BotMatchScheduler::Scheduled() const {
  static const std::vector<ScheduledBotMatch> none;
  const Services::Social::MatchManager* service = matches_.Service();
  return service != nullptr && service->Me() != nullptr ? service->Me()->ScheduledBotMatches : none;
}

// Scheduled matches count towards the limit like active ones: 4 active and 1 scheduled reach a
// limit of 5. Without a participant record the answer is true, so nothing is requested.
bool BotMatchScheduler::AtMatchLimit() const {
  const Services::Social::MatchManager* service = matches_.Service();
  if (service == nullptr || service->Me() == nullptr) return true;
  const auto& me = *service->Me();
  return static_cast<std::int64_t>(me.ActiveMatches.size() + me.ScheduledBotMatches.size()) >= me.MatchLimit;
}

std::vector<std::int64_t> BotMatchScheduler::Delays(const std::vector<ScheduledBotMatch>& scheduled, std::int64_t now) {
  int early = 0;
  int day = 0;
  int secondDay = 0;
  // The tests are independent, so one entry can fill both the early and the day window. Entries
  // already past their time have a negative distance and fill none.
  for (const ScheduledBotMatch& entry : scheduled) {
    const std::int64_t d = entry.FiresOn - now;
    if (d >= 0 && d < EarlyWindow) ++early;
    if (d >= 0 && d < DayWindow) ++day;
    if (d >= DayWindow && d < SecondDayWindow) ++secondDay;
  }
  Player* player = GameState::Player();
  std::vector<std::int64_t> delays;
  const std::int32_t earlyFlag = player != nullptr ? player->GetFlag(EarlyMatchScheduleFlag, -1) : -1;
  if (early == 0 && earlyFlag < 1) {
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(ServiceLocator::SimulationManager(), SetFlagCommand::Create(EarlyMatchScheduleFlag, 1)));
    delays.push_back(random_(3'600, 14'400));
  }
  // The bounds are seconds: 13 to 24 hours here, 25 to 48 hours for the second day, and 1 to 4
  // hours for the early match above.
  if (day == 0) delays.push_back(random_(46'800, 86'400));
  if (secondDay == 0) delays.push_back(random_(90'000, 172'800));

  int inProgress = 0;
  int botsInProgress = 0;
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (match->Status != Match::MatchStatus_InProgress) continue;
    ++inProgress;
    if (match->IsBotMatch) ++botsInProgress;
  }
  // Enough running matches cancel the window delays. The top-up below comes after this and is not
  // affected.
  if (inProgress >= 3 || botsInProgress >= 2) delays.clear();

  if (player != nullptr && player->GetCounterValue(MatchesStartedCounter) >= 2) {
    std::vector<Match*> waiting;
    if (const PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) pellmora->HasPlayerTurnMatch(waiting);
    const auto n = static_cast<std::int64_t>(waiting.size());
    // Tops up to three matches waiting for the player: with one waiting, 3 - 1 = 2 short delays
    // are added. They go to the front, so they are requested first if the match limit ends the
    // loop early.
    if (n < 3) delays.insert(delays.begin(), static_cast<std::size_t>(3 - n), TopUpDelay);
  }
  return delays;
}

Engine::Task<std::int32_t> BotMatchScheduler::ScheduleAndActivateBotGames() {
  // The start-up's step and the frame's pass both ask: a second caller waits for
  // the pass that runs, since two side by side would each ask for every window.
  if (isScheduling_ && pass_) return *pass_;
  pass_ = RunPass();
  return *pass_;
}

Engine::Task<std::int32_t> BotMatchScheduler::RunPass() {
  Services::Social::MatchManager* service = matches_.Service();
  // Counting, requesting and activating all need the participant record.
  if (service == nullptr || service->Me() == nullptr) co_return 0;
  if (service->Me()->ScheduledBotMatches.size() >= MaxScheduledBots) co_return 0;
  const PassGuard guard(isScheduling_, matches_.Lifetime());
  const auto now = static_cast<std::int64_t>(matches_.NowUnixSeconds());
  for (const std::int64_t delay : Delays(service->Me()->ScheduledBotMatches, now)) {
    // Asked again before each request, since the one before may have used up the last free place.
    if (AtMatchLimit()) break;
    co_await service->ScheduleBotMatch(static_cast<std::int32_t>(delay), false, -1);
  }

  // The clock is read again because the requests above may have taken a while. Due entries are
  // copied, so the loop that awaits does not walk the service's own list.
  const double later = matches_.NowUnixSeconds();
  std::vector<ScheduledBotMatch> due;
  for (const ScheduledBotMatch& entry : Scheduled()) {
    if (static_cast<double>(entry.FiresOn) < later) due.push_back(entry);
  }
  if (!isPanicked_) {
    for (ScheduledBotMatch& entry : due) {
      // One failure ends the pass and sets the flag. Later passes still request matches but skip
      // activation while it is set, so a failing entry is not tried again on each pass.
      if (!co_await ActivateBotMatch(std::move(entry))) {
        isPanicked_ = true;
        log_.Error("Failed to activate a bot match. Bailing");
        co_return 0;
      }
    }
  }

  // The bot-match notifications read the bots' names from the profile cache.
  std::vector<std::int64_t> bots;
  for (const ScheduledBotMatch& entry : Scheduled()) bots.push_back(entry.OpponentId);
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    Common::TaskExtensions::WrapErrors(profiles->LoadPlayerProfiles(std::move(bots)));
  }
  co_return 0;
}

// The entry is taken by value, so it stays valid across the awaits even if the service's list
// changes. An empty result stands for failure at any step up to the start of the match.
Engine::Task<std::optional<BotMatchScheduler::StartMatchResult>> BotMatchScheduler::ActivateBotMatch(
    ScheduledBotMatch match) {
  Services::Social::MatchManager* service = matches_.Service();
  if (service == nullptr) co_return std::nullopt;
  std::string greeting = BotQuipManager::GetInitialBotChat(match);
  const auto reply = co_await service->ActivateBotMatch(match.UniqueId, GameMatchManager::MainMatchmakingQueue,
                                                        std::move(greeting), "");
  if (reply == nullptr) co_return std::nullopt;
  if (!reply->Successful) {
    log_.Error("Failed to activate a bot match " + std::to_string(reply->ErrorCode));
    co_return std::nullopt;
  }
  if (reply->NewMatch == nullptr) {
    log_.Error("Failed to activate a bot match, match data was null");
    co_return std::nullopt;
  }
  std::optional<StartMatchResult> started = co_await matches_.StartMatch(reply->NewMatch, "", false);
  if (!started) {
    log_.Error("Failed to activate a bot match, start match result was null");
    co_return std::nullopt;
  }
  // The match has already started here, so a failure to record it is logged and the started match
  // is still returned.
  try {
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(ServiceLocator::SimulationManager(), RecordBotMatchCreatedCommand::Create()));
  } catch (const std::exception& error) {
    log_.Error(std::string("Caught exception attempting to record bot match created ") + error.what());
  }
  co_return started;
}

// Goes ahead only with an empty schedule. The far-off delay keeps the entry from falling due soon,
// leaving it to be started by ActivateFirstBotMatch.
Engine::Task<bool> BotMatchScheduler::ScheduleFirstBotMatchIfRequired() {
  if (!Scheduled().empty()) {
    log_.Error("Skipping scheduling of a first bot match as we already have one");
    co_return false;
  }
  co_await matches_.RequireService().ScheduleBotMatch(FarAwayDelay, true, -1);
  co_return true;
}

Engine::Task<bool> BotMatchScheduler::ScheduleSecondBotMatchIfRequired() {
  if (Scheduled().size() >= 2) {
    log_.Error("Skipping scheduling of a second bot match as we already have one");
    co_return false;
  }
  co_await matches_.RequireService().ScheduleBotMatch(FarAwayDelay, true, -1);
  co_return true;
}

// The index counts from 0 in the service's order, so the second match needs at least two entries;
// with one, 1 <= 1 ends here with an empty result.
Engine::Task<std::optional<BotMatchScheduler::StartMatchResult>> BotMatchScheduler::ActivateEntry(std::size_t index) {
  if (Scheduled().size() <= index) {
    log_.Error("Skipping scheduling of a activating bot match as we have none");
    co_return std::nullopt;
  }
  co_return co_await ActivateBotMatch(Scheduled()[index]);
}

Engine::Task<std::optional<BotMatchScheduler::StartMatchResult>> BotMatchScheduler::ActivateFirstBotMatch() {
  co_return co_await ActivateEntry(0);
}

Engine::Task<std::optional<BotMatchScheduler::StartMatchResult>> BotMatchScheduler::ActivateSecondBotMatch() {
  co_return co_await ActivateEntry(1);
}

}  // namespace Vevidu::Game
