#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/time/DateTime.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "content/testing/TestContentServices.h"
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
// current player. Everything is withdrawn again when the bed goes.
class PlayerModelTestBed {
 public:
  static constexpr std::int64_t PlayerId = 4242;

  explicit PlayerModelTestBed(const TestContentPack& pack,
                              Common::DateTime now = Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc));
  ~PlayerModelTestBed();
  PlayerModelTestBed(const PlayerModelTestBed&) = delete;
  PlayerModelTestBed& operator=(const PlayerModelTestBed&) = delete;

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
  TestCollectionLevelManager CollectionLevels;
  Vevidu::Game::Environment Environment;

 private:
  TestContentManager content_;
  std::unique_ptr<Vevidu::Game::Player> player_;
};

}  // namespace Vevidu::Game
