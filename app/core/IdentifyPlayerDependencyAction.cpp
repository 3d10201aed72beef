/*
 * Runs the start-up step that turns a device into a loaded player. Control passes from Execute
 * through Identify, OpenStorage and LoadPlayer, each going on only after the one before succeeded,
 * and ends in OnComplete or OnFailed, except while a deleted account's dialog holds it. What the
 * step makes belongs to the StartupContext, and the ServiceLocator gets raw pointers to much of
 * it, so these objects live on after the step. A restart can free the run during a wait, so a
 * lifetime watch is checked before context or step is touched again. The Start helpers have an
 * order, and reach what later steps make through lambdas that read the context when called.
 */
#include "app/core/IdentifyPlayerDependencyAction.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/DiskFullReport.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/GameCommands.h"
#include "app/core/GameConstants.h"
#include "app/core/MainGame.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/logging/LogSpooler.h"
#include "app/logging/SpooledDebugLogs.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/time/TimeManager.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"
#include "features/account/AccountDeletedDialog.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/decoration/DecorationTemplates.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/EventRewardScreens.h"
#include "features/motd/MOTDManager.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "features/store/lto/LTOManager.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "features/store/shop/ShopManager.h"
#include "features/teams/TeamEventManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "features/tutorials/UXScriptManager.h"
#include "features/xpromo/XPromoManager.h"
#include "game/templates/content_localization.pb.h"
#include "match/features/FeatureHardBotManager.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/ports/IStats.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "services/accounts/UserAccountErrorCodes.h"
#include "services/accounts/UserAccountManager.h"
#include "services/links/LinkManager.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/social/BotManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageManager.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {

namespace {

using Services::Accounts::IdentifyUserResultCode;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.IdentifyPlayerDependencyAction"); }

// A missing environment becomes a logic_error here, so the callers can use the reference without a
// null check of their own.
Shell::Environment& CurrentEnvironment() {
  auto* environment = Shell::Environment::Current();
  if (environment == nullptr) throw std::logic_error("Identifying the player needs the current environment");
  return *environment;
}

// Without a known version, a default-constructed one is formatted, so the clients still get a
// version text.
std::string AppVersionText() {
  return game::ToVersionString(CurrentEnvironment().GetAppVersion().value_or(game::ApplicationVersion()));
}

// A missing key and a value of another type both read as false. The type is tested before
// get<bool>, which throws on anything but a boolean and would end the parse before the other
// switch was read; so "yes" or 1 simply gives false.
bool ReadFlag(const nlohmann::json& overrides, const char* key) {
  const auto found = overrides.find(key);
  return found != overrides.end() && found->is_boolean() && found->get<bool>();
}

// The clients that need the loaded player's accounts; nothing reads them before the store and the invites do.
void StartPromoCodes(StartupContext& context) {
  auto& environment = CurrentEnvironment();
  context.PromoCodes = std::make_unique<Services::PromoCodes::PromoCodeManager>(
      context.Requests(), environment.GetSettings().ServicesBaseUrl);
  // Needs the accounts Identify filled in. A token that is not there is passed as an empty string.
  context.PromoCodes->Init(environment.AppId(), context.Accounts->GameSessionToken().value_or(""),
                           context.Accounts->UserSessionToken().value_or(""), AppVersionText(), environment.DeviceId);
}

void StartLinks(StartupContext& context) {
  auto& environment = CurrentEnvironment();
  context.Links = std::make_unique<Services::Links::LinkManager>(
      context.Requests(), environment.GetSettings().ServicesBaseUrl, environment.VediVaraSessionId);
  // Takes the same identity as the promotion client, and also the device language and a raw
  // pointer to the clock, which the context goes on owning.
  context.Links->Init(environment.AppId(), context.Accounts->GameSessionToken().value_or(""),
                      context.Accounts->UserSessionToken().value_or(""), AppVersionText(), environment.DeviceId,
                      environment.DeviceLanguageApproximate(), context.Time.get());
}

// Readiness asks the social client, which a later step makes, at each tick.
// Before anything of this run changes a resource: the resource setter tells it of every change.
void StartCollectionLevels(StartupContext& context, Player& player) {
  // Gives an empty list until both the social client and its bots exist, so the manager can be
  // initialised before the social step has run.
  context.CollectionLevels = std::make_unique<CollectionLevelManager>([&context] {
    auto* bots = context.Social != nullptr ? context.Social->Bots() : nullptr;
    return bots != nullptr ? bots->BotPlayerIds() : std::vector<std::int64_t>{};
  });
  // The slot is filled before Init, so a lookup through the hub during Init already finds this
  // manager.
  ServiceLocator::SetCollectionLevelManager(context.CollectionLevels.get());
  context.CollectionLevels->Init(player, GameTime::Now());
}

void StartRegeneratingResources(StartupContext& context) {
  // Must come after StartCollectionLevels, because a refill changes a resource and the collection
  // levels have to hear of it.
  context.RegeneratingResources = std::make_unique<RegeneratingResourceManager>();
  ServiceLocator::SetRegeneratingResourceManager(context.RegeneratingResources.get());
  context.RegeneratingResources->Init();
}

void StartAchievements(StartupContext& context) {
  AchievementsManager::Sources sources;
  // Stays false until the social client, its profiles and the player's own record are all there;
  // each is tested in turn because the social client is made after this lambda.
  sources.ownProfileLoaded = [&context] {
    const auto* profiles = context.Social != nullptr ? context.Social->Profiles() : nullptr;
    return profiles != nullptr && profiles->MeRecord() != nullptr;
  };
  // Answers index 0 for any tier while the leagues are not there yet.
  sources.leagueTierIndex = [&context](const std::string& leagueTierId) {
    const auto* leagues = context.Social != nullptr ? context.Social->Leagues() : nullptr;
    return leagues != nullptr ? static_cast<std::int32_t>(leagues->GetLeagueTierIndex(leagueTierId)) : 0;
  };
  context.Achievements = std::make_unique<AchievementsManager>(std::move(sources));
  ServiceLocator::SetAchievements(context.Achievements.get());
  context.Achievements->Init();
}

// Whether the player's rank on the event's board earns a prize tier; the
// board is fetched when it is not loaded yet.
Engine::Task<std::optional<bool>> SeasonalLeaderboardRewardDue(StartupContext& context, std::int64_t eventId) {
  // An empty answer means the question cannot be settled: no event, board, own entry or
  // configuration. False means the rank is known and earns nothing.
  Services::Social::EventInstance* event =
      context.GameEvents != nullptr ? context.GameEvents->GetEvent(eventId) : nullptr;
  if (event == nullptr) co_return std::nullopt;
  Services::Social::EventLeaderboard* board = event->Leaderboard();
  auto* events = context.Social != nullptr ? context.Social->Events() : nullptr;
  if (board == nullptr && events != nullptr) {
    // The context is watched across the fetch, and the event is found again by eventId, which the
    // coroutine holds by value; the pointer from before the wait may no longer be valid.
    const auto alive = context.Lifetime.Watch();
    board = co_await events->GetLeaderboardForEvent(*event);
    // A restart meanwhile freed the event with its board.
    if (!alive) co_return std::nullopt;
    // A refresh of the events meanwhile may have replaced this one.
    event = context.GameEvents != nullptr ? context.GameEvents->GetEvent(eventId) : nullptr;
    if (event == nullptr) co_return std::nullopt;
  }
  if (board == nullptr || !board->Me.has_value() || event->Configuration == nullptr) co_return std::nullopt;
  // A rank for which the rewards give no entry counts as not due.
  co_return event->Configuration->Rewards.GetRewardForPosition(board->Me->Rank) != nullptr;
}

// Both come after the achievements; the seasonal one reads the events, which
// the social step makes later, through the context.
void StartSeasonalAchievementsAndTasks(StartupContext& context) {
  SeasonalAchievementsManager::Sources sources;
  // No event manager, or no answer from it, is passed on as nullopt, which keeps "not known yet"
  // apart from an empty list of candidates.
  sources.seasonalEvents = [&context](const game::SeasonalAchievementComponent& component)
      -> std::optional<std::vector<game::SeasonalEventCandidate>> {
    if (context.GameEvents == nullptr) return std::nullopt;
    const auto events = context.GameEvents->GetActiveSeasonalEvent(component);
    if (!events.has_value()) return std::nullopt;
    std::vector<game::SeasonalEventCandidate> candidates;
    for (const auto* event : *events) {
      candidates.push_back({event->UniqueId, event->StartsOn, event->EndsOn, event->TemplateName});
    }
    return candidates;
  };
  sources.leaderboardRewardDue = [&context](std::int64_t eventId) {
    return SeasonalLeaderboardRewardDue(context, eventId);
  };
  const auto* geo = context.Discovery.GeoIpInformation;
  // The country is copied into the lambda now, so a later change of the discovery information does
  // not reach it. Without geo information it is the empty string.
  sources.country = [country = geo != nullptr ? geo->country() : std::string()] { return country; };
  context.SeasonalAchievements = std::make_unique<SeasonalAchievementsManager>(std::move(sources));
  context.SeasonalAchievements->Init();
  // The lambda returns whatever event manager the context holds at the moment of the call, null
  // before the social step.
  context.TeamEvents = std::make_unique<TeamEventManager>([&context] { return context.GameEvents.get(); });
  ServiceLocator::SetTeamEventManager(context.TeamEvents.get());
  context.TeamEvents->Init();
  context.Tasks = std::make_unique<TaskManager>();
  context.Tasks->Init();
  // The decoration worlds' placeholder art, under the names the content gives.
  if (Player* player = GameState::Player()) RegisterTaskWorldTemplates(*player);
}

// The score events and the daily boards reach the game event manager, which
// the social step makes later, through the context. Their reward
// presentations are the event reward screens; the score events start their
// matches through the local play the lobby installs.
void StartEventsAndLeaderboards(StartupContext& context) {
  // Each manager below gets this lambda instead of a pointer, as there is no event manager yet. It
  // refers to the context, which therefore has to outlive the managers.
  auto events = [&context] { return context.GameEvents.get(); };
  // Made before the three managers, because each is handed its raw pointer as it is built.
  context.EventRewards = std::make_unique<EventRewardScreens>();
  context.HighScoreEvents =
      std::make_unique<HighScoreEventManager>(HighScoreEventManager::Sources{events, context.EventRewards.get()});
  ServiceLocator::SetHighScoreEventManager(context.HighScoreEvents.get());
  context.HighScoreEvents->Init();
  context.TotalScoreEvents =
      std::make_unique<TotalScoreEventManager>(TotalScoreEventManager::Sources{events, context.EventRewards.get()});
  ServiceLocator::SetTotalScoreEventManager(context.TotalScoreEvents.get());
  context.TotalScoreEvents->Init();
  DailyLeaderboardManager::Sources sources;
  sources.events = events;
  sources.presenter = context.EventRewards.get();
  // Answers with the address of the bots' own list, or null while there are no bots, so the caller
  // must allow for null.
  sources.botIds = [&context]() -> const std::vector<std::int64_t>* {
    const auto* bots = context.Social != nullptr ? context.Social->Bots() : nullptr;
    return bots != nullptr ? &bots->BotPlayerIds() : nullptr;
  };
  context.DailyLeaderboards = std::make_unique<DailyLeaderboardManager>(std::move(sources));
  ServiceLocator::SetDailyLeaderboardManager(context.DailyLeaderboards.get());
  context.DailyLeaderboards->Init();
}

// The duel journey reads the events the social step makes later, through the context.
void MakeDuelJourney(StartupContext& context) {
  // One that is already in the context is kept, so calling this again neither replaces it nor
  // leaves the hub pointing at a freed one.
  if (context.DuelJourney != nullptr) return;
  using Events = std::vector<const Services::Social::EventInstance*>;
  DuelJourneyManager::Sources sources;
  // Before the social step the three event lists are simply empty, so the duel journey can be
  // asked at any time after it is made.
  sources.activeEvents = [&context] {
    return context.GameEvents != nullptr ? context.GameEvents->GetActiveEvents() : Events{};
  };
  sources.endedEvents = [&context] {
    return context.GameEvents != nullptr ? context.GameEvents->GetEndedEvents() : Events{};
  };
  sources.upcomingEvents = [&context] {
    return context.GameEvents != nullptr ? context.GameEvents->GetUpcomingEvents() : Events{};
  };
  // Reads the profiles through the hub instead of the context, so it captures nothing; while the
  // slot is empty there are no images.
  sources.profileImages = [] {
    const Common::IProfileManager* profiles = ServiceLocator::Profiles();
    return profiles != nullptr ? profiles->AvailableProfileImages() : std::vector<std::string>{};
  };
  context.DuelJourney = std::make_unique<DuelJourneyManager>(std::move(sources));
  ServiceLocator::SetDuelJourney(context.DuelJourney.get());
}

// The offers load the player's content and tick on the update scheduler; the
// shop's promotion codes go through the client StartPromoCodes made.
void StartStore(StartupContext& context) {
  context.Offers = std::make_unique<LTOManager>();
  context.Offers->Init();
  // The piggy bank is initialised before its slot is filled, the other way round from the managers
  // above: a hub lookup during its Init does not find it yet.
  context.PiggyBank = std::make_unique<PiggyBankManager>();
  context.PiggyBank->Init();
  ServiceLocator::SetPiggyBank(context.PiggyBank.get());
  context.ProgressiveOffer = std::make_unique<ProgressiveIapManager>();
  ServiceLocator::SetProgressiveIap(context.ProgressiveOffer.get());
  // StartPromoCodes must have run by now. The shop gets the pointer as it stands, so a client made
  // later would not reach it.
  context.Shop = std::make_unique<ShopManager>(context.PromoCodes.get());
  context.Shop->Init();
}

}  // namespace

IdentifyPlayerDependencyAction::IdentifyPlayerDependencyAction(StartupContext& context, AccountDeletedPrompt prompt,
                                                               RestartAction restart)
    : context_(context), prompt_(std::move(prompt)), restart_(std::move(restart)) {
  // Both callbacks are given defaults here, so ShowAccountDeleted can use them without testing for
  // an empty function.
  if (!prompt_) prompt_ = AccountDeletedDialog::Display;
  if (!restart_) {
    // The game is looked up when the restart runs, not when the step is built; with no game
    // running the call does nothing.
    restart_ = [] {
      if (auto* game = MainGame::Instance()) game->Restart();
    };
  }
}

std::vector<StepClass> IdentifyPlayerDependencyAction::GetDependencies() const {
  // Execute and BindPlayer read the remote configuration, BindPlayer also the global templates,
  // and the seasonal achievements the discovery information, so these have to be in place first.
  return {StepClassOf<EngineInitDependencyAction>(),         StepClassOf<BootstrapDependencyAction>(),
          StepClassOf<FirebaseInitDependencyAction>(),       StepClassOf<RemoteConfigurationInitDependencyAction>(),
          StepClassOf<EntityTemplateInitDependencyAction>(), StepClassOf<ServiceDiscoveryDependencyAction>()};
}

std::string IdentifyPlayerDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_identify_player");
}

void IdentifyPlayerDependencyAction::LoadPlayerOverrides(const std::string& overrides) {
  auto& environment = CurrentEnvironment();
  // Stored before the parse, so the raw text is kept even when it turns out to be unreadable.
  environment.RawOverrides = overrides;
  try {
    const auto parsed = nlohmann::json::parse(overrides);
    // Valid JSON that is no object, such as [true], leaves the two switches as they were.
    if (!parsed.is_object()) return;
    // For an object both switches are assigned, not merged: {} turns off a switch that was on.
    environment.UnsampleLogs = ReadFlag(parsed, "UnsampleLogs");
    environment.LogToTraceService = ReadFlag(parsed, "LogsToTrace");
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught an exception parsing overrides ") + error.what());
  }
}

Engine::Task<void> IdentifyPlayerDependencyAction::Execute() {
  Log().Info("Beginning identify player action");
  auto& environment = CurrentEnvironment();
  // A fresh account client for each run, put in the hub before Identify awaits it.
  context_.Accounts = std::make_unique<Services::Accounts::UserAccountManager>(
      context_.Requests(), environment.GetSettings().ServicesBaseUrl);
  ServiceLocator::SetUserAccountManager(context_.Accounts.get());
  // Without a remote configuration the account client is told of no experiments, an empty text.
  const std::string experiments =
      context_.RemoteConfiguration != nullptr ? context_.RemoteConfiguration->ConfigurationState() : std::string();
  // The app id the environment's settings give, which every client sends: the
  // connects find and make the game account of this app with it.
  context_.Accounts->Init(experiments, AppVersionText(), environment.AppId());
  co_await Identify();
}

Engine::Task<void> IdentifyPlayerDependencyAction::Identify() {
  auto& environment = CurrentEnvironment();
  Services::Accounts::IdentifyUserResult result;
  // The exception is carried out of the handler so that the lifetime check comes first; reporting
  // it uses the step, which a restart may have freed.
  std::exception_ptr failure;
  const auto alive = context_.Lifetime.Watch();
  try {
    result = co_await context_.Accounts->Identify(environment.AppId(), true);
  } catch (...) {
    failure = std::current_exception();
  }
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (failure) {
    // Whether this fails the step or throws, nothing after it runs, since the result was never
    // filled.
    DiskFullReport::FailOrRethrow(*this, failure);
    co_return;
  }
  // Tested before the general error check, which would otherwise turn a deleted account into an
  // error panic instead of the dialog.
  if (result.ErrorCode == Services::Accounts::UserAccountErrorCodes::AccountDeleted) {
    co_await ShowAccountDeleted();
    co_return;
  }
  // The code is appended to the text: 1001 gives a message ending in "Error code 1001".
  if (result.ErrorCode != 0) {
    OnFailed(AccountErrorText + std::to_string(result.ErrorCode), PanicSolution::Restart);
    co_return;
  }
  // Applied before the result code is judged, so the log switches already hold when one of the
  // failures below is reported. A result with an error code never gets this far.
  if (!result.PlayerOverrides.empty()) LoadPlayerOverrides(result.PlayerOverrides);
  if (result.ResultCode == IdentifyUserResultCode::ErrorOccurred) {
    OnFailed(IdentifyFailedText + std::to_string(result.ErrorCode), PanicSolution::Restart);
    co_return;
  }
  // Only a new install or an active account may go on; any other outcome ends the step here
  // instead of opening storage without a known player.
  if (result.ResultCode != IdentifyUserResultCode::NewInstall &&
      result.ResultCode != IdentifyUserResultCode::ActiveAccount) {
    OnFailed(LoginFlowFailedText, PanicSolution::Restart);
    co_return;
  }
  const auto& gameAccount = context_.Accounts->ActiveGameAccount();
  const auto& userAccount = context_.Accounts->ActiveAccount();
  // Guards the dereferences below and the one in LoadPlayer, which reads the active game account
  // without testing it again.
  if (!gameAccount || !userAccount) throw std::logic_error("An identified player without accounts");
  // Set before the storage opens, so the account id is known even if a later stage of this step
  // fails.
  GameState::SetGameAccount(GameAccount{gameAccount->GameAccountId});
  const bool newInstall = result.ResultCode == IdentifyUserResultCode::NewInstall;
  if (newInstall) {
    // Counted before storage and player are loaded, so an install whose boot fails later is still
    // counted.
    if (auto* stats = ServiceLocator::Stats()) stats->Count(StatsAction::install, {});
  }
  if (auto* analytics = AnalyticsManager::Installed()) {
    // User id and tokens go in before LogInstall, so they are in place when the install is logged.
    analytics->SetUserId(gameAccount->GameAccountId);
    analytics->SetTokens(context_.Accounts->UserSessionToken().value_or(""),
                         context_.Accounts->GameSessionToken().value_or(""));
    if (newInstall) analytics->LogInstall();
  }
  Services::Trace::Trace::Log("Identified User");
  Log().Info("User Account: " + std::to_string(userAccount->UserAccountId) +
             ", Game Account: " + std::to_string(gameAccount->GameAccountId) + ", Email: " + userAccount->Email());
  const bool opened = co_await OpenStorage();
  // A false answer means OpenStorage has already reported its failure or the run is gone, so there
  // is nothing left to report here.
  if (!opened || !alive) co_return;
  co_await LoadPlayer();
}

Engine::Task<void> IdentifyPlayerDependencyAction::ShowAccountDeleted() {
  // Neither completes nor fails: the dialog holds the start-up until the player starts over.
  Log().Warn("The player's account was deleted");
  const Engine::Task<bool> answer = prompt_();
  const auto alive = context_.Lifetime.Watch();
  const bool startOver = co_await answer;
  // An answer of false leaves the identity untouched and the start-up held.
  if (!alive || !startOver) co_return;
  // The identity goes before the restart is queued; otherwise the next boot would find the deleted
  // account again.
  context_.Accounts->DangerFlushLocalIdentity();
  // The restart tears down this step and the dialog whose answer resumed it: it waits for the next frame.
  Engine::Dispatcher::Main().RunNextFrame(restart_);
}

Engine::Task<bool> IdentifyPlayerDependencyAction::OpenStorage() {
  auto& environment = CurrentEnvironment();
  context_.Storage = std::make_unique<Services::Storage::StorageManager>(context_.Requests(),
                                                                         environment.GetSettings().ServicesBaseUrl);
  if (auto* game = MainGame::Instance()) {
    // Subscribed before Init, so an invalidation raised while the session opens is heard too. The
    // context keeps the subscription, and the handler captures the game and not this step, so it
    // may fire after the step is gone.
    context_.StorageSessionInvalidated =
        context_.Storage->OnStorageSessionInvalidated.Subscribe([game] { game->OnStorageSessionInvalidated(); });
  }
  const auto alive = context_.Lifetime.Watch();
  const bool opened = co_await context_.Storage->Init(
      environment.AppId(), context_.Accounts->GameSessionToken().value_or(""),
      context_.Accounts->UserSessionToken().value_or(""), AppVersionText(), environment.DeviceId, true);
  // A restart meanwhile: the storage client answered false, and nothing here is ours any more.
  if (!alive) co_return false;
  if (!opened) {
    Log().Error(StorageFailedText);
    OnFailed(StorageFailedText, PanicSolution::Restart);
    co_return false;
  }
  const ITimeManager* time = ServiceLocator::Time();
  // Checked here because the save-state manager takes the clock by reference.
  if (time == nullptr) throw std::logic_error("Identifying the player needs the game clock");
  const bool ready =
      co_await context_.Storage->InitializeSaveStateManager(*time, Shell::Environment::SaveStateBlobNames());
  // The second wait needs its own check: after a restart neither the failure report below nor the
  // context may be touched.
  if (!alive) co_return false;
  if (!ready) {
    Log().Error(SaveStateFailedText);
    OnFailed(SaveStateFailedText, PanicSolution::Restart);
    co_return false;
  }
  co_return true;
}

Engine::Task<void> IdentifyPlayerDependencyAction::LoadPlayer() {
  MakeDuelJourney(context_);
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  // A simulation manager that is already in the hub is used as it is; only without one does the
  // step make its own, owned by the context.
  if (simulation == nullptr) {
    context_.Commands = std::make_unique<PlayerCommandRegistry>();
    // The commands are registered before the simulation is built on the registry, so no command
    // can reach it while the registry is still empty.
    GameCommands::Register(*context_.Commands);
    context_.Simulation =
        std::make_unique<LocalSimulationManager>(*context_.Commands, Engine::Files::PersistentDataPath());
    simulation = context_.Simulation.get();
    ServiceLocator::SetSimulationManager(simulation);
  }
  const std::int64_t gameAccountId = context_.Accounts->ActiveGameAccount()->GameAccountId;
  const auto alive = context_.Lifetime.Watch();
  const auto result = co_await simulation->Init(gameAccountId, AppVersionText(), context_.Storage->SaveStateManager());
  if (!alive) co_return;
  // Success without a player state is not enough, since everything below dereferences it.
  if (result.Successful && result.PlayerState != nullptr) {
    // Started and not awaited, so the boot goes on without the link for the log file.
    Common::TaskExtensions::WrapErrors(LogSpooler::LoadStorageLink(*context_.Storage, ""));
    context_.DebugLogs = std::make_unique<SpooledDebugLogs>(*context_.Storage, context_.Requests());
    IDebugLogs::Install(context_.DebugLogs.get());
    // The player is bound before the managers start, because some of them reach it through
    // GameState.
    BindPlayer(*result.PlayerState);
    StartCollectionLevels(context_, *result.PlayerState);
    StartRegeneratingResources(context_);
    context_.UXScripts =
        std::make_unique<UXScriptManager>(GameConstants::IsSimulatorBuild, !GameConstants::IsReleaseBuild());
    ServiceLocator::SetUXScripts(context_.UXScripts.get());
    context_.UXScripts->Init();
    context_.FtueUnlockingFeatures = std::make_unique<FtueUnlockingFeaturesManager>();
    ServiceLocator::SetFtueUnlockingFeatures(context_.FtueUnlockingFeatures.get());
    auto& environment = CurrentEnvironment();
    StartPromoCodes(context_);
    StartAchievements(context_);
    StartSeasonalAchievementsAndTasks(context_);
    StartEventsAndLeaderboards(context_);
    context_.HardBots = std::make_unique<FeatureHardBotManager>();
    ServiceLocator::SetFeatureHardBotManager(context_.HardBots.get());
    context_.HardBots->Init();
    StartStore(context_);
    Services::Trace::Trace::Configure(environment.AppId(), gameAccountId, AppVersionText(), GameState::TraceMode(), "");
    if (!GameConstants::IsReleaseBuild())
      Log().Error("Non-release build, player identified and has AdvertisingId: " + environment.AdvertisingId());
    StartLinks(context_);
    // Comes last, so the steps that wait for this one find the managers above made and in the hub.
    OnComplete();
  } else if (result.UpgradeRequired) {
    // An outdated client is sent to the update instead of a restart.
    OnFailed(NewVersionHeader, NewVersionText, NewVersionText, PanicSolution::Update);
  } else {
    // The detailed reason goes to the log only; the player sees the fixed text.
    Log().Error(std::string(SimulationFailedText) + ": " + result.ErrorMessage);
    OnFailed(SimulationFailedText, PanicSolution::Restart);
  }
}

void IdentifyPlayerDependencyAction::BindPlayer(Player& player) {
  // Published first, so whatever the calls below reach can already find the player through
  // GameState.
  GameState::SetPlayer(&player);
  player.SetCurrentEnvironment(&CurrentEnvironment());
  // Asking for the mutable message creates an empty one, so the record has a subscriptions message
  // by the time InitSubscriptionState runs.
  if (!player.Record().has_subscriptions()) player.Record().mutable_subscriptions();
  player.InitializeExperiments();
  player.InitSubscriptionState();
  player.SetTemplates(ServiceLocator::GlobalEntityTemplateManager());
  DailyBonusManager::Of(player);
  player.BeginSession();
  if (context_.RemoteConfiguration != nullptr) {
    // The experiments are loaded into the player before the configuration is told that the player
    // is there.
    context_.RemoteConfiguration->LoadKestrowExperiments(player);
    context_.RemoteConfiguration->OnPlayerLoaded();
  }
  player.AssertAllResourceInitialValues();
  // These two are told last, when the player has its templates, session and experiments; either
  // may be absent in a run.
  if (context_.MOTDs != nullptr) context_.MOTDs->OnPlayerLoaded();
  if (context_.XPromos != nullptr) context_.XPromos->OnPlayerLoaded();
}

}  // namespace Vevidu::Game
