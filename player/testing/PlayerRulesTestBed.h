#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/DateTime.h"
#include "content/testing/FakeCollectionLevelManager.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLoop.h"
#include "game/events/events_model.pb.h"
#include "player/Environment.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/FakeStats.h"

namespace Vevidu::Game {

class Player;

// One player bound to a small content pack, with the service locator's
// default managers and stand-ins for its neighbours (game clock, analytics,
// stats, collection levels, build environment 1.10.0 on "android"), made the
// current player; its HubScope puts the hubs back when it goes. Use it for a
// rule the test calls on the player directly; anything that goes through
// commands uses PlayerTestBed. It is apart because no pipeline runs: the
// record is made by hand (fixed id, install day and seed, so seeded grants
// repeat) and no start-up touches it, so a test sees only the rule's effects
// and the events it queued, and the clock may start at any time.
class PlayerRulesTestBed {
 public:
  static constexpr std::int64_t PlayerId = 4242;

  explicit PlayerRulesTestBed(const TestContentPack& pack,
                              Common::DateTime now = Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc));
  ~PlayerRulesTestBed();
  PlayerRulesTestBed(const PlayerRulesTestBed&) = delete;
  PlayerRulesTestBed& operator=(const PlayerRulesTestBed&) = delete;

  Vevidu::Game::Player& Player() { return *player_; }
  game::Player& Record();
  Common::DateTime Now() const { return Time.GameTime(); }
  EntityTemplateManager& Templates() { return content_.Manager(); }

  // A second player on the same content, with its own record; not current.
  std::unique_ptr<Vevidu::Game::Player> NewPlayer(game::Player record);

  // The events queued on the player so far, then forgets them.
  std::vector<game::ModelEvent> TakeEvents();

  Engine::TestLoop Loop;
  FakeTimeManager Time;
  FakeStats Stats;
  FakeAnalytics Analytics;
  FakeCollectionLevelManager CollectionLevels;
  Vevidu::Game::Environment Environment;

 private:
  HubScope hubs_;
  TestContentManager content_;
  std::unique_ptr<Vevidu::Game::Player> player_;
};

}  // namespace Vevidu::Game
