#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/hub/testing/HubScope.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "content/testing/TestContentServices.h"

namespace Vevidu::Game::Testing {

// A match tuning template of that format and mode, to be filled by the caller
// before the next template is added.
game::MatchTuningComponent& AddMatchTuning(TestContentPack& pack, std::int32_t id, const std::string& format,
                                           const std::string& mode);
// The global tuning template.
game::GlobalTuningComponent& AddGlobalTuning(TestContentPack& pack);
// The premium currency: a wallet resource from 0 up to far more than a test spends.
game::ResourceComponent& AddPremiumCurrency(TestContentPack& pack);

// Everything the match rules read of the process, for one test: content loaded
// from the test's pack (with the requirement and grant doubles), a current
// player (id PlayerId) that is also the game state's, and a game clock that
// starts at a fixed UTC time and moves with the engine clock's real time, so a
// TestLoop drives it. Installed for its lifetime.
class MatchTestWorld : public ITimeManager {
 public:
  static constexpr std::int64_t PlayerId = 42;

  // The global tuning and a "Default" "classic" match tuning, nothing curated.
  static TestContentPack BasicPack();

  explicit MatchTestWorld(const TestContentPack& pack = BasicPack());
  ~MatchTestWorld() override;
  MatchTestWorld(const MatchTestWorld&) = delete;
  MatchTestWorld& operator=(const MatchTestWorld&) = delete;

  FakePlayer& Player() { return player_; }
  game::Player& Record() { return player_.Record(); }
  TestContentServices& Services() { return services_; }
  EntityTemplateManager& Templates() { return content_.Manager(); }

  // The game clock at real time 0.
  void SetStart(Common::DateTime start) { start_ = start; }

  void Update() override {}
  Common::DateTime GameTime() const override;

 private:
  HubScope hubs_;
  TestContentManager content_;
  TestContentServices services_;
  mutable FakePlayer player_;
  Common::DateTime start_;
};

}  // namespace Vevidu::Game::Testing
