#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/time/DateTime.h"
#include "content/testing/TestContentPack.h"
#include "engine/test/Harness.h"
#include "features/lobby/carousel/CarouselItemType.h"
#include "features/lobby/carousel/LobbyCarouselSources.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/events/EventInstance.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

class LobbyCarouselView;

// A lobby carousel headless over a world a test sets up field by field: the
// UI over a harness, a player at a fixed game time, the English General sheet
// as it ships, the carousel and page templates, and carousel sources that
// answer from `World`. Use it for the
// strip and the pages that need no feature manager.
class CarouselTestBed {
 public:
  static constexpr std::int64_t Now = 1767571200;  // the game clock at the start

  // What the sources answer; every feature is off until a test turns it on.
  struct World {
    bool rankingChallenge = false;
    bool piggyBank = false;
    bool dailyTasks = false;
    bool temple = false;
    bool pickPrize = false;
    // Seconds after now at which the score event ends; none: no event.
    std::optional<std::int64_t> highScoreEnds;
    std::optional<std::int64_t> totalScoreEnds;
    std::int32_t djAdoption = 0;
    bool duelJourneyOpen = false;
    bool raceMode = false;
    bool seasonal = false;
    // The suggestion service's places: the pages before the suggestions take them first.
    std::int32_t suggestionPlaces = 0;
    std::int32_t carouselVariant = 1;
    bool scriptActive = false;
    PickPrizeCarouselState pickPrizeState;
    // What the sources saw.
    std::vector<std::int32_t> activeGamesAsked;
    std::vector<std::string> pickPrizePlays;
    std::vector<std::int64_t> suggestedPlays;
  };

  // A pack with one coin resource: a pack needs a template to have an index.
  static TestContentPack Pack();

  explicit CarouselTestBed(Engine::HarnessConfig config = {}, const TestContentPack& pack = Pack());
  ~CarouselTestBed();
  CarouselTestBed(const CarouselTestBed&) = delete;
  CarouselTestBed& operator=(const CarouselTestBed&) = delete;

  LobbyCarouselSources Sources();
  // A carousel row in the middle of the screen, sources from `world`, not set up yet.
  LobbyCarouselView& MakeCarousel();
  // A page of that template under the screen, set up with a record of that
  // type (and suggestion); pages that play through the sources get `PageSources`.
  Engine::Node& MakePage(const char* asset, CarouselItemType type,
                         std::shared_ptr<const SuggestedMatch> suggestion = nullptr);
  void Run(double seconds);
  bool Screenshot(const std::string& name);

  UiTestBed UI;
  PlayerTestBed Player;
  Common::FakeLocalizer Localizer;
  World world;
  LobbyCarouselSources PageSources;

 private:
  Services::Social::EventInstance high_;
  Services::Social::EventInstance total_;
};

}  // namespace Vevidu::Game
