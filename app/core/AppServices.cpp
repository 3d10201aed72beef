#include "app/core/AppServices.h"

#include <system_error>

#include "app/assets/AssetManager.h"
#include "app/assets/DummyS3Manager.h"
#include "app/environment/Environment.h"
#include "app/localization/BakedLocalization.h"
#include "app/localization/LocalizationManager.h"
#include "app/time/TimeManager.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/SystemLocale.h"
#include "content/requirements/RequirementChecks.h"
#include "platform/crash/BugSnagManager.h"
#include "player/Player.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/rules/Feature.h"
#include "player/rules/LevelManager.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

// One boot's managers, in the order Bootstrap makes them.
struct AppServices::Installed {
  ViewEventBus viewEvents;
  DummyS3Manager s3Manager;
  AssetManager assets;
  TimeManager time;
  std::unique_ptr<LocalizationManager> localization;
};

namespace {

// The supported locales follow the localization feature and the global
// tuning's per-locale requirements of the current player.
LocalizationManager::PlayRules LocalizationPlayRules() {
  return {.FeatureUnlocked = [] { return Feature::IsUnlocked(KnownETs::FeatureLocalization); },
          .LocaleAllowed =
              [](const std::string& locale) {
                auto* player = GameState::Player();
                if (player == nullptr) return true;
                for (const auto& tuning : player->Tuning().locale_tuning()) {
                  if (tuning.locale() == locale)
                    return RequirementChecks::CheckRequirements(tuning.requirements(), RequirementChecks::At::GameTime);
                }
                return true;
              }};
}

// "fr-CA" (or "zh-Hant-TW") as language, region and full id.
LocalizationManager::DeviceLocale DeviceLocale() {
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

AppServices::~AppServices() { TearDown(); }

void AppServices::InstallCrashReporter() {
  crashReporter_ = std::make_unique<Platform::Crash::BugSnagManager>();
  ServiceLocator::SetBugSnag(crashReporter_.get());
  crashReporter_->Init();
}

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
  ServiceLocator::SetAssets(&made.assets);
  made.assets.Init();
  ServiceLocator::SetTime(&made.time);
  Unsubscribe();
  Subscribe();
}

void AppServices::TearDown() {
  TearDownInstalled();
  if (crashReporter_ != nullptr && ServiceLocator::BugSnag() == crashReporter_.get())
    ServiceLocator::SetBugSnag(nullptr);
  crashReporter_.reset();
}

void AppServices::TearDownInstalled() {
  if (installed_ == nullptr) return;
  Unsubscribe();
  if (Common::Loc::Localizer() == installed_->localization.get()) Common::Loc::SetLocalizer(nullptr);
  // Empties every slot, tearing the level manager down, and puts the defaults back.
  ServiceLocator::Reset();
  if (crashReporter_ != nullptr) ServiceLocator::SetBugSnag(crashReporter_.get());
  GameState::Clear();
  Common::UpdateManager::DestroyInstance();
  installed_.reset();
}

Engine::Task<bool> AppServices::EarlyInitLocalization(std::filesystem::path persistentDataPath) {
  std::error_code error;
  std::filesystem::create_directories(persistentDataPath, error);
  if (error || installed_ == nullptr) co_return false;
  RegisterBakedLocalization();
  installed_->localization = std::make_unique<LocalizationManager>();
  auto& manager = *installed_->localization;
  manager.SetPlayRules(LocalizationPlayRules());
  manager.SetDeviceLocale(&DeviceLocale);
  manager.SetAssetPath(&AssetPath);
  Common::Loc::SetLocalizer(&manager);
  auto early = manager.EarlyInit(persistentDataPath.string());
  co_return co_await early;
}

LocalizationManager* AppServices::Localization() const {
  return installed_ != nullptr ? installed_->localization.get() : nullptr;
}

TimeManager* AppServices::Time() const { return installed_ != nullptr ? &installed_->time : nullptr; }

ViewEventBus* AppServices::ViewEvents() const { return installed_ != nullptr ? &installed_->viewEvents : nullptr; }

void AppServices::Subscribe() {
  if (installed_ == nullptr) return;
  installed_->viewEvents.Subscribe(ViewEventCase::kRemoteConfigUpdated,
                                   ViewEventCallback(this, &AppServices::OnRemoteConfigUpdated));
}

void AppServices::Unsubscribe() {
  if (installed_ == nullptr) return;
  installed_->viewEvents.Unsubscribe(ViewEventCase::kRemoteConfigUpdated,
                                     ViewEventCallback(this, &AppServices::OnRemoteConfigUpdated));
}

void AppServices::OnRemoteConfigUpdated(const game::ViewEvent& /*viewEvent*/) {
  // The ad manager is told first once it exists; the level data is read again on next use.
  if (auto* levels = ServiceLocator::LevelManager()) levels->TearDown();
}

}  // namespace Vevidu::Game
