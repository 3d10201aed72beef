#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "match/play/IMatchFlowScreens.h"

namespace Vevidu::Game::Testing {

// The loading screen of the match-play flows' tests: notes "Loading 'title'"
// and "Hide" in the journal (none: notes nothing) and, when it goes shown and
// never hidden, "Taken down". Its display ends with `shown`.
class FakeLoadingHold final : public IMatchFlowScreens::LoadingHold {
 public:
  explicit FakeLoadingHold(std::vector<std::string>* journal = nullptr,
                           Engine::Task<void> shown = Engine::CompletedTask())
      : journal_(journal), shown_(std::move(shown)) {}
  FakeLoadingHold(const FakeLoadingHold&) = delete;
  FakeLoadingHold& operator=(const FakeLoadingHold&) = delete;
  ~FakeLoadingHold() override {
    if (up_) Note("Taken down");
  }

  Engine::Task<void> Display(std::string title) override {
    up_ = true;
    Note("Loading '" + title + "'");
    return shown_;
  }
  Engine::Task<void> Hide() override {
    up_ = false;
    Note("Hide");
    return Engine::CompletedTask();
  }

 private:
  void Note(std::string line) {
    if (journal_ != nullptr) journal_->push_back(std::move(line));
  }

  std::vector<std::string>* journal_;
  Engine::Task<void> shown_;
  bool up_ = false;
};

}  // namespace Vevidu::Game::Testing
