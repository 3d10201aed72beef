#include "common/UpdateManager.h"

#include <algorithm>

#include "common/Exceptions.h"
#include "engine/core/Clock.h"

namespace Vevidu::Common {
namespace {

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// Empties the due list however the step ends, so nothing is carried into the next frame.
class ClearOnExit {
 public:
  explicit ClearOnExit(std::vector<IUpdateable*>& list) : list_(list) {}
  ~ClearOnExit() { list_.clear(); }
  ClearOnExit(const ClearOnExit&) = delete;
  ClearOnExit& operator=(const ClearOnExit&) = delete;

 private:
  std::vector<IUpdateable*>& list_;
};

}  // namespace

std::unique_ptr<UpdateManager> UpdateManager::_instance;

UpdateManager& UpdateManager::Instance() {
  if (!_instance) _instance = std::make_unique<UpdateManager>();
  return *_instance;
}

void UpdateManager::DestroyInstance() { _instance.reset(); }

std::vector<UpdateManager::Entry>::iterator UpdateManager::Find(IUpdateable* item) {
  return std::find_if(_managedUpdateables.begin(), _managedUpdateables.end(),
                      [item](const Entry& entry) { return entry.first == item; });
}

void UpdateManager::Register(IUpdateable* toBeUpdated) {
  if (toBeUpdated == nullptr) throw ArgumentException("Value cannot be null.", "toBeUpdated");
  const auto found = Find(toBeUpdated);
  if (found != _managedUpdateables.end()) {
    found->second = Now();
  } else {
    _managedUpdateables.emplace_back(toBeUpdated, Now());
  }
}

void UpdateManager::Deregister(IUpdateable* toBeUpdated) {
  const auto found = Find(toBeUpdated);
  if (found != _managedUpdateables.end()) _managedUpdateables.erase(found);
  // An item removed during the step may already be gone: it leaves the due list too.
  std::replace(_toUpdate.begin(), _toUpdate.end(), toBeUpdated, static_cast<IUpdateable*>(nullptr));
}

void UpdateManager::Update() {
  for (const auto& [item, lastRun] : _managedUpdateables) {
    if (item->UpdateFrequencySeconds() < Now() - lastRun) _toUpdate.push_back(item);
  }
  if (_toUpdate.empty()) return;

  const ClearOnExit clear(_toUpdate);
  // Indexed: an item's Update may register items, which never grows the due list.
  for (std::size_t i = 0; i < _toUpdate.size(); ++i) {
    IUpdateable* item = _toUpdate[i];
    if (item == nullptr) continue;
    item->Update();
    const auto found = Find(item);
    if (found != _managedUpdateables.end()) found->second = Now();
  }
}

}  // namespace Vevidu::Common
