/*
 * Builds the catalogue from the initial reply and sorts its windows by state on request. No state
 * is stored on a window: every list is worked out afresh by asking each window about the game
 * clock. The clock is stored before the catalogue is parsed, since parsing reads the time back
 * through this manager.
 */
#include "services/social/liveops/LiveOpsManager.h"

#include "common/DictionaryExtensions.h"
#include "services/social/InitSocialCommand.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> LiveOpsManager::Init(SocialManager& socialManager, const InitSocialResult& result,
                                        const Common::ITimeProvider* timeProvider) {
  using Common::DictionaryExtensions;
  timeProvider_ = timeProvider;
  socialManager_ = &socialManager;
  isInitialized_ = true;
  const auto block = result.RawResponse.find("LiveOpsInit");
  if (block == result.RawResponse.end()) {
    isEnabled_ = false;
    co_return false;
  }
  if (block->is_object()) {
    if (const Common::JsonValue* raw = DictionaryExtensions::SafeGetDict(*block, "Catalog")) {
      auto catalog = std::make_unique<LiveOpsCatalog>();
      catalog->Parse(*raw, *this);
      // Moving the pointer leaves the catalogue at its address, so the references its windows keep
      // to it stay good.
      catalog_ = std::move(catalog);
    }
  }
  if (catalog_) isEnabled_ = true;
  co_return isEnabled_;
}

void LiveOpsManager::InitDisabled() {
  isEnabled_ = false;
  isInitialized_ = true;
}

const LiveOpsInstance* LiveOpsManager::GetLiveOpsInstanceById(std::int64_t eventId) const {
  return catalog_ ? catalog_->Find(eventId) : nullptr;
}

template <class Keep>
std::vector<const LiveOpsInstance*> LiveOpsManager::Select(Keep keep) const {
  std::vector<const LiveOpsInstance*> selected;
  if (!isEnabled_ || !catalog_) return selected;
  for (const auto& instance : catalog_->AllEvents()) {
    // The pointers are borrowed: the catalogue keeps ownership.
    if (keep(*instance)) selected.push_back(instance.get());
  }
  return selected;
}

std::vector<const LiveOpsInstance*> LiveOpsManager::GetCurrentActiveEvents() const {
  // The start counts as active and the end does not: a window from 100 to 200 is active at 100 and
  // at 199, ended at 200.
  return Select([](const LiveOpsInstance& instance) { return instance.HasStarted() && !instance.HasEnded(); });
}

std::vector<const LiveOpsInstance*> LiveOpsManager::GetEndedEvents() const {
  return Select([](const LiveOpsInstance& instance) { return instance.HasEnded(); });
}

std::vector<const LiveOpsInstance*> LiveOpsManager::GetUpcomingEvents() const {
  return Select([](const LiveOpsInstance& instance) { return !instance.HasStarted(); });
}

}  // namespace Vevidu::Services::Social
