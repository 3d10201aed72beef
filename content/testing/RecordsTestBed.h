#pragma once

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "content/EntityTemplateManager.h"
#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace Vevidu::Game {

// Content of a test pack, loaded and installed as the current player's, with
// that player, a requirement manager and a game clock at a fixed time; its
// HubScope puts the hubs back when it goes. Use it for tests of content
// records below the player model that read the current player or requirements.
class RecordsTestBed {
 public:
  static Common::DateTime Now() { return Common::DateTime(2024, 5, 6, 7, 8, 9, Common::DateTimeKind::Utc); }

  // A pack of one template: a pack needs one to carry an index.
  static TestContentPack MinimalPack() {
    TestContentPack pack;
    pack.Add(1, "e_placeholder");
    return pack;
  }

  explicit RecordsTestBed(const TestContentPack& pack = MinimalPack()) : content_(pack) {
    ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
    ServiceLocator::SetRequirements(&requirements_);
    ServiceLocator::SetTime(&clock_);
    HubScope::StandInPlayer(&player_, &player_.Record());
  }

  EntityTemplateManager& Templates() { return content_.Manager(); }
  FakePlayer& Player() { return player_; }
  game::FakeRequirementManager& Requirements() { return requirements_; }
  Engine::TestLogSink& Log() { return log_; }

 private:
  TestContentManager content_;
  FakePlayer player_{content_.Manager()};
  game::FakeRequirementManager requirements_;
  FakeTimeManager clock_{Now()};
  HubScope hubs_;
  Engine::TestLogSink log_;
};

}  // namespace Vevidu::Game
