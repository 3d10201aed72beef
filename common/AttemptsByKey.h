#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/Task.h"

namespace Vevidu::Common {

// At most one attempt under way per key: a call while one runs joins it, so that a request kept to be sent again
// (under a token the service counts once) is never posted twice at once. A finished attempt is forgotten at the
// next call. Main thread only.
class AttemptsByKey {
 public:
  // The attempt under way for `key`, or the one `start()` begins.
  template <class Start>
  Engine::Task<bool> Join(const std::string& key, Start&& start) {
    std::erase_if(attempts_, [](const auto& entry) { return entry.second.IsCompleted(); });
    if (const auto running = attempts_.find(key); running != attempts_.end()) return running->second;
    Engine::Task<bool> attempt = std::forward<Start>(start)();
    if (!attempt.IsCompleted()) attempts_.emplace(key, attempt);
    return attempt;
  }

 private:
  std::map<std::string, Engine::Task<bool>> attempts_;
};

}  // namespace Vevidu::Common
