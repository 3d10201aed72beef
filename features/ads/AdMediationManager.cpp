#include "features/ads/AdMediationManager.h"

#include <memory>
#include <utility>

#include "engine/core/Logger.h"
#include "platform/ads/IAdMediation.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

}  // namespace

AdMediationManager::AdMediationManager(Platform::Ads::IAdMediation& sdk, std::string key, std::string userId)
    : sdk_(sdk), key_(std::move(key)), userId_(std::move(userId)) {}

AdMediationManager::~AdMediationManager() { TearDown(); }

Engine::Task<bool> AdMediationManager::Init() {
  if (key_.empty()) {
    Log().Error("There is no ad mediation key in the settings");
    co_return false;
  }
  if (sdk_.IsInitialized()) co_return true;
  Engine::Promise<bool> done;
  initialized_ =
      sdk_.Initialized().Subscribe([done](const Platform::Ads::SdkConfiguration&) mutable { done.TrySetResult(true); });
  sdk_.Initialize(key_, userId_, false);
  const bool initialized = co_await done.GetTask();
  Log().Info("Ad mediation initialised");
  co_return initialized;
}

bool AdMediationManager::IsInitialized() const { return sdk_.IsInitialized(); }

void AdMediationManager::TearDown() {
  initialized_.Reset();
  initDone_.reset();
}

}  // namespace Vevidu::Game
