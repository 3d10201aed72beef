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
  // The manager holds the only completer: when it goes before the SDK answers, the waiting
  // flows are dropped with it instead of waiting on a promise of their own for ever.
  initDone_.emplace();
  const Engine::Task<bool> done = initDone_->GetTask();
  initialized_ = sdk_.Initialized().Subscribe([this](const Platform::Ads::SdkConfiguration&) {
    if (initDone_) initDone_->TrySetResult(true);
  });
  sdk_.Initialize(key_, userId_, false);
  const bool initialized = co_await done;
  Log().Info("Ad mediation initialised");
  co_return initialized;
}

bool AdMediationManager::IsInitialized() const { return sdk_.IsInitialized(); }

void AdMediationManager::TearDown() {
  initialized_.Reset();
  initDone_.reset();
}

}  // namespace Vevidu::Game
