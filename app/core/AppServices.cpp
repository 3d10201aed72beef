/*
 * Creates the managers of one boot, publishes them in the service hubs and takes them down again.
 * Those in Installed are replaced at each Bootstrap; the crash reporter, attribution and analytics
 * live on until TearDown and are published anew for each boot. Without scene bindings no UI,
 * preferences, sound or haptics are made. Localization, fonts and local play start later through
 * their own calls, which answer false or null while nothing is booted.
 */
#include "app/core/AppServices.h"

#include <system_error>

#include "app/assets/AppIconManager.h"
#include "app/assets/AssetManager.h"
#include "app/assets/DummyS3Manager.h"
#include "app/core/GameConstants.h"
#include "app/environment/Environment.h"
#include "app/fonts/FontManager.h"
#include "app/lobby/LocalPlay.h"
#include "app/localization/BakedLocalization.h"
#include "app/localization/LocalizationManager.h"
#include "app/time/TimeManager.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/text/SystemLocale.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/audio/Audio.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "features/achievements/screens/AchievementsNotificationDialog.h"
#include "features/analytics/AdjustManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/BugSnagManager.h"
#include "features/devtools/AdminManager.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/store/AndroidIAPManager.h"
#include "features/store/EditorIAPManager.h"
#include "features/words/GameLeaderboardManager.h"
#include "match/features/SuggestedMatchManager.h"
#include "match/play/IRaceModeScore.h"
#include "match/screen/CardTemplates.h"
#include "platform/attribution/AdjustSdk.h"
#include "platform/crash/BugSnagManager.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/rules/Feature.h"
#include "player/rules/LevelManager.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/SceneBindings.h"
#include "ui/core/UIManager.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundConfiguration.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

// One boot's managers, in the order Bootstrap makes them.
struct AppServices::Installed {
  // Members are destroyed in reverse order, so the event bus, being first, outlives all the other
  // managers here.
  ViewEventBus viewEvents;
  DummyS3Manager s3Manager;
  AssetManager assets;
  TimeManager time;
  SuggestedMatchManager suggestedMatches;
  // The word modes' boards, over the social manager's leaderboards once there is one.
  GameLeaderboardManager gameLeaderboard;
  PickPrizeManager pickPrize;
  RaceModeManager raceMode;
  RankingChallengeManager rankingChallenge;
  // Null until EarlyInitLocalization, even after Bootstrap.
  std::unique_ptr<LocalizationManager> localization;
  FontManager fonts;
  // Running out of premium currency offers a package through it; it outlives the UI manager that holds it.
  GenericPackageOffer packageOffer;
  // The in-match achievements toast that the home scene opens; it outlives the UI manager too.
  AchievementsNotificationDialog::Opener achievementsNotification;
  // Made only over a boot scene's canvases.
  std::unique_ptr<UIManager> ui;
  // Declared ahead of sound and haptics, which are built on it, so that they are destroyed first.
  std::unique_ptr<PlayerPreferencesManager> preferences;
  std::unique_ptr<SoundManager> sound;
  std::unique_ptr<HapticsManager> haptics;
  // The store service and the store it sells through; none without its settings.
  std::unique_ptr<Platform::Store::StandInStore> store;
  // May be built on the store above, so it has to stay below it.
  std::unique_ptr<IIAPManager> storeManager;
  // Last, so it goes first.
  std::unique_ptr<LocalPlay> localPlay;
};

namespace {

// Stateless, so one serves the whole process, every boot included.
AdminManager& ProcessAdmin() {
  static AdminManager admin;
  return admin;
}

// The supported locales follow the localization feature and the global
// tuning's per-locale requirements of the current player.
LocalizationManager::PlayRules LocalizationPlayRules() {
  // Both rules look up the current state when asked, so they follow a change of player. With no
  // player each locale is allowed.
  return {.FeatureUnlocked = [] { return Feature::IsUnlocked(KnownETs::FeatureLocalization); },
          .LocaleAllowed =
              [](const std::string& locale) {
                auto* player = GameState::Player();
                if (player == nullptr) return true;
                // The first entry for the locale decides, and a locale without an entry is
                // allowed. If only "fr" is listed and its requirements fail, "fr" is refused and
                // "de" passes.
                for (const auto& tuning : player->Tuning().locale_tuning()) {
                  if (tuning.locale() == locale)
                    return RequirementChecks::CheckRequirements(tuning.requirements(), RequirementChecks::At::GameTime);
                }
                return true;
              }};
}

// "fr-CA" (or "zh-Hant-TW") as language, region and full id.
LocalizationManager::DeviceLocale DeviceLocale() {
  // In "zh-Hant-TW" the dashes are at 2 and 7, which gives "zh" and "TW"; the script appears only
  // in the full id. In plain "fr" neither dash is found, so the language is the whole id and the
  // region is empty.
  const std::string id = Common::SystemLocale::GetSystemLocale();
  const auto first = id.find('-');
  const auto last = id.rfind('-');
  return {.Language = id.substr(0, first),
          .Region = last == std::string::npos ? std::string() : id.substr(last + 1),
          .LanguageId = id};
}

std::string AssetPath() {
  const auto* environment = Shell::Environment::Current();
  return environment != nullptr ? environment->AssetPath() : std::string();
}

}  // namespace

AppServices::AppServices() = default;

// Harmless after an explicit TearDown, since each part there copes with being gone already.
AppServices::~AppServices() { TearDown(); }

// Doesn't need a Bootstrap, so crashes can be reported before the other managers exist. A second
// call replaces the reporter.
void AppServices::InstallCrashReporter() {
  // The slot never points at a reporter that is about to go.
  if (ServiceLocator::BugSnag() == crashReporter_.get()) ServiceLocator::SetBugSnag(nullptr);
  // The reporter is built on the SDK object, so it must go before the next line replaces that
  // object.
  crashReporter_.reset();
  crashSdk_ = std::make_unique<Platform::Crash::BugSnagManager>();
  crashReporter_ = std::make_unique<BugSnagManager>(
      *crashSdk_, BugSnagManager::Settings{.ApiToken = GameConstants::BugSnagApiToken(),
                                           .IsReleaseBuild = GameConstants::IsReleaseBuild(),
                                           .IsProduction = []() -> std::optional<bool> {
                                             // Asked when needed, because the environment may come
                                             // later than the reporter; until then the answer is
                                             // "unknown" and not false.
                                             const auto* environment = Shell::Environment::Current();
                                             if (environment == nullptr) return std::nullopt;
                                             return environment->IsProduction();
                                           }});
  ServiceLocator::SetBugSnag(crashReporter_.get());
  crashReporter_->Init();
}

// Fills the hubs in order, with a manager published once those it is built on exist. The defaults
// come first, so that the real managers replace them and not the other way round.
void AppServices::Bootstrap() {
  // A second boot replaces the first; what the first installed goes first.
  if (installed_ != nullptr) TearDownInstalled();
  ServiceLocator::SetUpDefaults();
  installed_ = std::make_unique<Installed>();
  auto& made = *installed_;
  ServiceLocator::SetViewEvents(&made.viewEvents);
  made.viewEvents.Init();
  ServiceLocator::SetS3Manager(&made.s3Manager);
  made.s3Manager.Init();
  // No bindings means no canvases, as in a run without a boot scene, and the UI slot is left as
  // the defaults set it.
  if (bindings_ != nullptr) {
    made.ui = std::make_unique<UIManager>();
    ServiceLocator::SetUI(made.ui.get());
    made.ui->Init(*bindings_);
    made.ui->SetPackageOffer(&made.packageOffer);
    made.ui->SetAchievementsNotification(&made.achievementsNotification);
    InstallTileCards(*made.ui);
  }
  ServiceLocator::SetAssets(&made.assets);
  made.assets.Init();
  if (bindings_ != nullptr) InstallDevice(made);
  ServiceLocator::SetTime(&made.time);
  ServiceLocator::SetSuggestedMatchManager(&made.suggestedMatches);
  ServiceLocator::SetGameLeaderboard(&made.gameLeaderboard);
  ServiceLocator::SetAdmin(&ProcessAdmin());
  ServiceLocator::SetPickPrize(&made.pickPrize);
  made.pickPrize.SetLandingDialog(PickPrizeLandingDialog::Hook());
  ServiceLocator::SetRaceMode(&made.raceMode);
  // The race mode is reached by two routes, the hub and this interface; TearDownInstalled clears
  // both.
  IRaceModeScore::Install(&made.raceMode);
  made.raceMode.Init();
  ServiceLocator::SetRankingChallenge(&made.rankingChallenge);
  InstallAttribution();
  InstallStore(made);
  InstallAnalytics();
  InstallTextEnvironment();
  // Removing the handler first keeps it from being registered twice.
  Unsubscribe();
  Subscribe();
}

// Ends everything, including what outlives a boot. TearDownInstalled puts the crash reporter back
// in its slot after emptying the hub, so the slot has to be cleared again here, before the
// reporter is destroyed.
void AppServices::TearDown() {
  TearDownInstalled();
  if (crashReporter_ != nullptr && ServiceLocator::BugSnag() == crashReporter_.get())
    ServiceLocator::SetBugSnag(nullptr);
  crashReporter_.reset();
  crashSdk_.reset();
  // The slot is emptied only if it still holds this manager; one that somebody else put there
  // stays.
  if (attribution_ != nullptr && ServiceLocator::Adjust() == attribution_.get()) ServiceLocator::SetAdjust(nullptr);
  // Analytics goes first: it reaches the attribution manager when told of an ad.
  analytics_.reset();
  attribution_.reset();
  attributionSdk_.reset();
}

// Made once and kept across boots. Only the publishing is repeated, since taking a boot down
// empties the slot.
void AppServices::InstallAttribution() {
  if (attribution_ == nullptr) {
    attributionSdk_ = std::make_unique<Platform::Attribution::AdjustSdk>();
    attribution_ = std::make_unique<AdjustManager>(
        *attributionSdk_, AdjustManager::Settings{.AppToken = GameConstants::AdjustAndroidKey(),
                                                  .SandboxMode = !GameConstants::IsReleaseBuild()});
    attribution_->Init();
  }
  ServiceLocator::SetAdjust(attribution_.get());
}

void AppServices::InstallStore(Installed& made) {
  const auto* environment = Shell::Environment::Current();
  if (environment == nullptr) return;
  const auto& settings = environment->GetSettings();
  if (settings.SimulatedStore) {
    made.storeManager = std::make_unique<EditorIAPManager>();
  } else if (!settings.StoreReceiptKey.empty()) {
    Platform::Store::StandInStoreSettings store;
    store.ledgerDirectory = Engine::Files::PersistentDataPath() / "store";
    store.signingKey = settings.StoreReceiptKey;
    store.catalogue = Platform::Store::StoreCatalogue::Sample(Engine::App::Identifier());
    // The last chance to change the settings, before they are moved into the store.
    if (AdjustStandInStore) AdjustStandInStore(store);
    made.store = std::make_unique<Platform::Store::StandInStore>(std::move(store));
    made.storeManager = std::make_unique<AndroidIAPManager>(*made.store);
  } else {
    return;
  }
  ServiceLocator::SetIapManager(made.storeManager.get());
  // Runs after the manager is in its slot, so code that looks it up through the hub already finds
  // it.
  made.storeManager->PreInit();
}

// Like attribution, made once for all boots, so the service address and framework version are
// those of the environment at the first one.
void AppServices::InstallAnalytics() {
  if (analytics_ == nullptr) {
    const auto* environment = Shell::Environment::Current();
    const std::string services = environment != nullptr ? environment->GetSettings().ServicesBaseUrl : std::string();
    // An empty base address stays empty instead of turning into a bare "/Analytics".
    analytics_ = std::make_unique<AnalyticsManager>(AnalyticsManager::Settings{
        .IsReleaseBuild = GameConstants::IsReleaseBuild(),
        .ProductAnalyticsApiKey = GameConstants::AmplitudeApiKey(),
        .Maker = {.ServiceUrl = services.empty() ? std::string() : services + "/Analytics",
                  .AppId = GameConstants::AppId,
                  .Now = {}},
        .AreAdsEnabled = GameConstants::AreAdsEnabled,
        .FrameworkVersion =
            environment != nullptr ? std::optional<std::string>(environment->TallowinVersion()) : std::nullopt});
    analytics_->Init();
  }
  // A counter already in its slot (a test's recorder) stays; a boot finds the slot empty.
  if (ServiceLocator::Stats() == nullptr) ServiceLocator::SetStats(analytics_.get());
  ServiceLocator::SetAnalytics(analytics_.get());
}

void AppServices::InstallTextEnvironment() {
  // Read through the hubs at each call: the game clock is the one the service discovery synchronises, which
  // replaces this boot's first clock, and neither outlives its boot.
  Common::StringUtils::SetEnvironment({.PlayerLocale =
                                           [] {
                                             // Before there are preferences, texts are formatted
                                             // for the default locale.
                                             const auto* preferences = ServiceLocator::Preferences();
                                             return preferences != nullptr
                                                        ? preferences->Locale()
                                                        : std::string(LocalizationManager::DefaultLocale);
                                           },
                                       .GameTimeNow = [] { return GameTime::Now(); },
                                       .AppDisplayName = [] { return std::string(GameConstants::AppDisplayName); }});
}

// Preferences come first, because sound and haptics both take a reference to them. Each manager is
// published before its Init runs.
void AppServices::InstallDevice(Installed& made) {
  made.preferences =
      std::make_unique<PlayerPreferencesManager>(Engine::Prefs::Device(), AppIconManager::UpdateAppIconBasedOnLocale);
  ServiceLocator::SetPreferences(made.preferences.get());
  // The sound manager reads the preferences.
  Engine::Audio::Main().Configure(SoundConfiguration::Game());
  const SceneBindings* bindings = bindings_;
  // Captures the bindings pointer itself and not this object, and reads the mute detector at each
  // call. The bindings must therefore outlive the sound manager.
  made.sound = std::make_unique<SoundManager>(*made.preferences, [bindings] { return bindings->Misc.MuteDetector; });
  ServiceLocator::SetSound(made.sound.get());
  made.sound->Init();
  made.haptics = std::make_unique<HapticsManager>(*made.preferences);
  ServiceLocator::SetHaptics(made.haptics.get());
  made.haptics->Init();
}

// Goes from users to what they use: local play, the subscription, sound and UI, then the hub slots
// and finally the managers. Does nothing when no boot is installed.
void AppServices::TearDownInstalled() {
  if (installed_ == nullptr) return;
  // The player's record is written before anything it reads goes.
  if (installed_->localPlay != nullptr) installed_->localPlay->Stop();
  // Needs the event bus, which is destroyed with the rest at the end.
  Unsubscribe();
  // Sound and UI shut down while the hub slots are still filled, so they can reach other services
  // as they stop.
  if (installed_->sound != nullptr) installed_->sound->TearDown();
  if (installed_->ui != nullptr) installed_->ui->OnDestroy();
  // Clears the localizer only if it is this boot's own, since that one is about to be destroyed.
  if (Common::Loc::Localizer() == installed_->localization.get()) Common::Loc::SetLocalizer(nullptr);
  Common::StringUtils::ResetEnvironment();
  // Empties every slot, tearing the level manager down, and puts the defaults back.
  ServiceLocator::Reset();
  // This pointer lies outside the service hub, so the reset above doesn't clear it.
  if (IRaceModeScore::Installed() == &installed_->raceMode) IRaceModeScore::Install(nullptr);
  // The reporter outlives the boot, so it goes back into the slot that the reset has just emptied,
  // and failures between two boots can still be reported.
  if (crashReporter_ != nullptr) ServiceLocator::SetBugSnag(crashReporter_.get());
  GameState::Clear();
  Common::UpdateManager::DestroyInstance();
  // Comes last, once the hubs no longer point at the managers it destroys.
  installed_.reset();
}

// Takes the locale by value, because a coroutine can outlive its caller's string.
Engine::Task<bool> AppServices::EarlyInitFonts(std::string locale) {
  if (installed_ == nullptr) co_return false;
  co_return co_await installed_->fonts.EarlyInit(std::move(locale));
}

FontManager* AppServices::Fonts() const { return installed_ != nullptr ? &installed_->fonts : nullptr; }

Engine::Task<bool> AppServices::EarlyInitLocalization(std::filesystem::path persistentDataPath) {
  std::error_code error;
  // The overload with an error code doesn't throw, and a directory that already exists is no
  // error. On failure the method answers false before any localizer is installed.
  std::filesystem::create_directories(persistentDataPath, error);
  if (error || installed_ == nullptr) co_return false;
  RegisterBakedLocalization();
  installed_->localization = std::make_unique<LocalizationManager>();
  auto& manager = *installed_->localization;
  manager.SetPlayRules(LocalizationPlayRules());
  manager.SetDeviceLocale(&DeviceLocale);
  manager.SetAssetPath(&AssetPath);
  // Installed before its early start, so texts asked for in the meantime already go to this
  // manager.
  Common::Loc::SetLocalizer(&manager);
  auto early = manager.EarlyInit(persistentDataPath.string());
  co_return co_await early;
}

LocalizationManager* AppServices::Localization() const {
  return installed_ != nullptr ? installed_->localization.get() : nullptr;
}

TimeManager* AppServices::Time() const { return installed_ != nullptr ? &installed_->time : nullptr; }

// Null without a boot. Otherwise the caller gets a plain pointer that is valid until the next
// start, EndLocalPlay or the end of the boot.
LocalPlay* AppServices::StartLocalPlay(const std::filesystem::path& dataDirectory) {
  if (installed_ == nullptr) return nullptr;
  // Destroys the previous play first; assignment alone would build the new one while the old still
  // existed, perhaps over the same directory.
  installed_->localPlay.reset();
  installed_->localPlay = std::make_unique<LocalPlay>(dataDirectory);
  return installed_->localPlay.get();
}

LocalPlay* AppServices::Local() const { return installed_ != nullptr ? installed_->localPlay.get() : nullptr; }

// Ends local play without ending the boot; does nothing when none is running.
void AppServices::EndLocalPlay() {
  if (installed_ == nullptr || installed_->localPlay == nullptr) return;
  LocalPlay& play = *installed_->localPlay;
  play.Stop();
  // GameState would otherwise keep a pointer to a player that goes with the simulation. A player
  // from elsewhere is left in place.
  if (GameState::Player() != nullptr && GameState::Player() == play.Simulation().ActivePlayer())
    GameState::SetPlayer(nullptr);
  installed_->localPlay.reset();
}

ViewEventBus* AppServices::ViewEvents() const { return installed_ != nullptr ? &installed_->viewEvents : nullptr; }

void AppServices::Subscribe() {
  if (installed_ == nullptr) return;
  installed_->viewEvents.Subscribe(ViewEventCase::kRemoteConfigUpdated,
                                   ViewEventCallback(this, &AppServices::OnRemoteConfigUpdated));
}

// The callback is built from the same object and method as in Subscribe, which is what identifies
// the entry to remove. Change the two together.
void AppServices::Unsubscribe() {
  if (installed_ == nullptr) return;
  installed_->viewEvents.Unsubscribe(ViewEventCase::kRemoteConfigUpdated,
                                     ViewEventCallback(this, &AppServices::OnRemoteConfigUpdated));
}

// The event's content isn't used; its arrival is enough to drop the level data. Before a level
// manager exists there is nothing to drop.
void AppServices::OnRemoteConfigUpdated(const game::ViewEvent& /*viewEvent*/) {
  // The ad manager is told first once it exists; the level data is read again on next use.
  if (auto* levels = ServiceLocator::LevelManager()) levels->TearDown();
}

}  // namespace Vevidu::Game
