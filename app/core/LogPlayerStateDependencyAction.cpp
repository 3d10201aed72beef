/*
 * Startup step that records a player's new day and starts the per-session services. It compares
 * the game clock's day with the one stored on the player, tells the achievements the result, and
 * sends the daily statistics only when they differ. It then goes through leagues, session, bot
 * tiles, invite links and deep links in turn, suspending at the league registration and the deep
 * link activation. The services come from the shared startup context or the service locator, and a
 * missing one is skipped.
 */
#include "app/core/LogPlayerStateDependencyAction.h"

#include <cstdint>
#include <memory>

#include "app/core/GameConstants.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/sessions/SessionManager.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementsManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "features/teams/PersonalInviteLinkManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/LogDAUCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IGameLeagueManager.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LogPlayerStateDependencyAction"); }

// The daily-active count and the day it is for, once per UTC day of the game clock.
// Only when the social client's Facebook binding exists and reports itself connected.
bool IsFacebookConnected(const Services::Social::SocialManager* social) {
  // A null social manager yields null networks, so every missing link in the chain ends as false
  // and IsConnected is reached only with a Facebook binding present.
  const auto* networks = social != nullptr ? social->SocialNetworks() : nullptr;
  return networks != nullptr && networks->Facebook() != nullptr &&
         networks->IsConnected(Services::Social::SocialNetwork::Facebook);
}

void LogNewDay(Player& player, std::int32_t dayIndex, bool facebookConnected) {
  const game::Player& record = player.Record();
  // The level goes out as text formatted for the current culture, so 1234 may read "1,234", while
  // the other two values are plain booleans.
  StatsProperties properties = {{StatsProp::level, Common::CultureInfo::CurrentCulture().FormatN0(
                                                       std::int64_t{record.highest_level_completed()})},
                                {StatsProp::is_subscriber, player.IsSubscriptionActive()},
                                {StatsProp::is_facebook_connected, facebookConnected}};
  auto* analytics = AnalyticsManager::Installed();
  if (analytics != nullptr) analytics->LogInventory();
  properties[StatsProp::team_type] = Stats::GetTeamType();
  Stats::Count(StatsAction::dau, properties);
  // The command is queued and not awaited here. It carries the same day index that was compared
  // with the stored one, so both refer to one reading of the clock.
  Common::TaskExtensions::WrapErrors(game::Enqueue(LogDAUCommand::Create(dayIndex)));
  if (analytics != nullptr) analytics->LogDAU();
}

}  // namespace

Engine::Task<void> LogPlayerStateDependencyAction::Execute() {
  Player* player = GameState::Player();
  const ITimeManager* time = ServiceLocator::Time();
  // This branch logs and carries on instead of returning, so loading can still complete; the day
  // check is skipped and the achievements are not told about a new day.
  if (player == nullptr || time == nullptr) {
    Log().Error("There is no player or clock to log the state of");
  } else {
    const std::int32_t dayIndex = Common::DateTimeExtensions::DayIndex(time->GameTime());
    // Any difference counts, not just a later day: with 100 stored, 101 and 99 both give true, and
    // 100 gives false.
    const bool newDay = dayIndex != player->Record().dau_date();
    // The achievements wait for this to become ready.
    if (context_.Achievements != nullptr) context_.Achievements->SetNewDay(newDay);
    if (newDay) LogNewDay(*player, dayIndex, IsFacebookConnected(context_.Social.get()));
  }
  if (context_.RemoteConfiguration != nullptr) context_.RemoteConfiguration->OnPlayerLoaded();
  // Taken before the first suspension and kept as a local, so it can be tested after a resume
  // without touching this object or its context.
  const auto alive = context_.Lifetime.Watch();
  if (IGameLeagueManager* leagues = ServiceLocator::Leagues()) {
    co_await leagues->RegisterIfRequired();
    // A restart tore the run down meanwhile: this step and its executor may be gone.
    if (!alive) co_return;
    leagues->OnSessionStart();
  }
  if (context_.Sessions != nullptr) context_.Sessions->StartSession();
  // Player and clock are tested again because the error branch above falls through to here.
  if (context_.CollectionLevels != nullptr && player != nullptr && time != nullptr)
    context_.CollectionLevels->RefreshBotTiles(*player, time->GameTime());
  context_.PersonalInviteLinks = std::make_unique<PersonalInviteLinkManager>(
      context_.Links.get(),
      PersonalInviteLinkManager::Settings{.HostName = GameConstants::InviteShareHost, .AppId = GameConstants::AppId});
  // Not awaited, so link generation does not hold up the loading step.
  Common::TaskExtensions::WrapErrors(context_.PersonalInviteLinks->GenerateInviteLinkIfRequired());
  if (DeepLinkManager* deepLinks = ServiceLocator::DeepLinks()) co_await deepLinks->Activate();
  // The activation may have suspended, so the run is checked again before the member call that
  // reports completion.
  if (!alive) co_return;
  OnComplete();
}

std::vector<StepClass> LogPlayerStateDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<SocialInitDependencyAction>()};
}

std::string LogPlayerStateDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_log_player_state");
}

}  // namespace Vevidu::Game
