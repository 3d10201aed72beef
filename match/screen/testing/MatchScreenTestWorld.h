#pragma once

#include <string>
#include <string_view>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "match/play/GameMatchManager.h"
#include "match/screen/MatchScreenTemplates.h"
#include "match/testing/MatchTestBed.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game::Testing {

// The world of the match-screen tests: a harness, the match test bed (a
// current player, the match-play service, the match commands), the game's
// match manager in the service locator, a localizer with the General sheet
// as it ships, and a screen canvas with the match-screen templates registered.
class MatchScreenTestWorld {
 public:
  static constexpr std::int64_t Me = MatchTestBed::PlayerId;

  explicit MatchScreenTestWorld(Engine::HarnessConfig config = {},
                                const TestContentPack& pack = MatchTestBed::BasicPack())
      : Bed(pack), Harness(config) {
    LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    ServiceLocator::SetGameMatches(&Matches);
    RegisterMatchScreenTemplates();
    screen_ = &MakeScreen();
  }
  ~MatchScreenTestWorld() { ServiceLocator::SetGameMatches(nullptr); }
  MatchScreenTestWorld(const MatchScreenTestWorld&) = delete;
  MatchScreenTestWorld& operator=(const MatchScreenTestWorld&) = delete;

  Engine::Node& Screen() { return *screen_; }
  // A live copy of the template on the screen, named `name`; its component of type T.
  template <class T>
  T& Add(std::string_view asset, std::string name) {
    Engine::Node& node = Instantiate(asset, *screen_);
    node.SetName(std::move(name));
    return *node.GetComponent<T>();
  }

  Common::FakeLocalizer Localizer;
  // Before the harness: the match world's loop must exist first.
  MatchTestBed Bed;
  Engine::Harness Harness;
  GameMatchManager Matches;

 private:
  Engine::Node* screen_ = nullptr;
};

}  // namespace Vevidu::Game::Testing
