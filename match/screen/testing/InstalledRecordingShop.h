#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "match/screen/IMatchShop.h"

namespace Vevidu::Game {

// The installed shop while it lives: notes where each opening came from and
// closes at once, having sold nothing. For a test of what sends a player to
// the shop, without the shop's own dialog.
class InstalledRecordingShop : public IMatchShop {
 public:
  struct Opening {
    ShoppingContext context;
    std::string source;
  };

  InstalledRecordingShop() { IMatchShop::Install(this); }
  ~InstalledRecordingShop() override { IMatchShop::Install(nullptr); }
  InstalledRecordingShop(const InstalledRecordingShop&) = delete;
  InstalledRecordingShop& operator=(const InstalledRecordingShop&) = delete;

  Engine::Task<void> Display(ShoppingContext context, std::string source) override {
    Opened.push_back({context, source});
    Sources.push_back(std::move(source));
    co_return;
  }

  std::vector<Opening> Opened;
  std::vector<std::string> Sources;
};

}  // namespace Vevidu::Game
