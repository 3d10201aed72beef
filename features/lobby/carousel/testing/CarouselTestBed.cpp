/*
 * Builds carousel sources whose callbacks read a plain world struct and log the plays and queries
 * they receive. The constructor fixes culture, clock, texts and templates first; a test then sets
 * world fields, makes a carousel or a single page, and advances frames. Callbacks read the world
 * when called, so a change to a field shows up at the next query without building the sources
 * again.
 */
#include "features/lobby/carousel/testing/CarouselTestBed.h"

#include <algorithm>
#include <memory>

#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "features/lobby/carousel/LobbyCarouselView.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

DateTime At(std::int64_t unixSeconds) { return Common::DateTimeExtensions::FromUnixTime(unixSeconds); }

}  // namespace

TestContentPack CarouselTestBed::Pack() {
  TestContentPack pack;
  TestResources::Add(pack, 163400, 0, 1'000'000);
  return pack;
}

// The sources are made in the body, when the world and both event instances that the callbacks
// refer to already exist.
CarouselTestBed::CarouselTestBed(Engine::HarnessConfig config, const TestContentPack& pack) : UI(config), Player(pack) {
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  Player.Time.Set(At(Now));
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  RegisterCarouselTemplates();
  PageSources = Sources();
}

// The culture is set through a static call and would otherwise carry over into whatever runs after
// this bed.
CarouselTestBed::~CarouselTestBed() { Common::CultureInfo::ResetCurrentCulture(); }

// Every callback holds a reference to this bed's world, and the two event callbacks also hold the
// bed itself, so the returned sources must not be used after the bed is gone.
LobbyCarouselSources CarouselTestBed::Sources() {
  LobbyCarouselSources sources;
  World& w = world;
  sources.rankingChallengeActive = [&w] { return w.rankingChallenge; };
  sources.featureUnlocked = [&w](std::int32_t etid) {
    if (etid == KnownETs::FeaturePiggyBank) return w.piggyBank;
    if (etid == KnownETs::FeatureDailyTasks) return w.dailyTasks;
    return false;
  };
  sources.templeActive = [&w] { return w.temple; };
  sources.pickPrizeUnlocked = [&w] { return w.pickPrize; };
  // With ends at 600 the event started an hour before the fixed start time and ends ten minutes
  // after it; a negative value gives an event that is already over. Times count from that
  // constant, not from a clock a test has moved on. The pointer returned is to the bed's own
  // instance, which the next call fills again, so the two score events need one each.
  const auto event = [](const std::optional<std::int64_t>& ends,
                        Services::Social::EventInstance& instance) -> const Services::Social::EventInstance* {
    if (!ends) return nullptr;
    instance.StartsOn = At(Now - 3600);
    instance.EndsOn = At(Now + *ends);
    return &instance;
  };
  sources.highScoreEvent = [&w, event, this] { return event(w.highScoreEnds, high_); };
  sources.totalScoreEvent = [&w, event, this] { return event(w.totalScoreEnds, total_); };
  sources.experimentVariant = [&w](const std::string& experiment) {
    if (experiment == LobbyCarouselView::DuelJourneyExperiment) return w.djAdoption;
    if (experiment == LobbyCarouselView::CarouselExperiment) return w.carouselVariant;
    return 0;
  };
  sources.duelJourneyOpen = [&w] { return w.duelJourneyOpen; };
  sources.raceModeUnlocked = [&w] { return w.raceMode; };
  sources.seasonalAchievementActive = [&w] { return w.seasonal; };
  sources.suggestedMatches = [&w](std::int32_t numActiveGames) {
    w.activeGamesAsked.push_back(numActiveGames);
    std::vector<SuggestedMatch> list;
    // Five places and two active games give three suggestions: bots 9000 to 9002, statistics 0 to
    // 2, backgrounds 1 to 3. Statistics repeat after six entries and backgrounds after four. With
    // as many active games as places, or more, the list is empty.
    for (std::int32_t i = 0; i < w.suggestionPlaces - numActiveGames; ++i) {
      list.emplace_back(9000 + i, static_cast<game::SuggestedMatchStat>(i % 6), 1 + i % 4);
    }
    return list;
  };
  sources.scriptActive = [&w] { return w.scriptActive; };
  sources.pickPrizeState = [&w] { return w.pickPrizeState; };
  sources.pickPrizeBeginPlay = [&w](std::string source) -> Engine::Task<void> {
    w.pickPrizePlays.push_back(std::move(source));
    co_return;
  };
  sources.playSuggestedMatch = [&w](const SuggestedMatch& suggestion) { w.suggestedPlays.push_back(suggestion.BotId); };
  return sources;
}

LobbyCarouselView& CarouselTestBed::MakeCarousel() {
  auto templ = Engine::Assets::Main().LoadTemplate(LobbyCarouselView::Asset, false);
  if (templ == nullptr) throw std::logic_error("No carousel template");
  Engine::Node& node = Engine::Node::Clone(*templ, UI.Bindings.UI.SceneCanvas);
  auto& view = *node.GetComponent<LobbyCarouselView>();
  view.Sources = Sources();
  return view;
}

Engine::Node& CarouselTestBed::MakePage(const char* asset, CarouselItemType type,
                                        std::shared_ptr<const SuggestedMatch> suggestion) {
  auto templ = Engine::Assets::Main().LoadTemplate(asset, false);
  if (templ == nullptr) throw std::logic_error(std::string("No page template ") + asset);
  Engine::Node& node = Engine::Node::Clone(*templ, UI.Bindings.UI.SceneCanvas);
  auto record = std::make_shared<CarouselScrollerItemData>();
  record->type = static_cast<std::int32_t>(type);
  record->SuggestedMatch = std::move(suggestion);
  // The sources must be in place before the setup below, because the prize page reads its state
  // there. Pages point at the bed's member, so a callback replaced in it later reaches pages
  // already made.
  if (auto* page = node.GetComponent<PickPrizeCarouselView>()) page->Sources = &PageSources;
  if (auto* page = node.GetComponent<SuggestedMatchCarouselView>()) page->Sources = &PageSources;
  // The call is virtual, so the page's own override runs although the component is looked up by
  // its base type.
  node.GetComponent<CarouselScrollerItem>()->Setup(record);
  return node;
}

void CarouselTestBed::Run(double seconds) {
  // Steps are 0.05 seconds, plus one extra: one second gives 21 frames, and zero still runs one.
  // The extra frame makes up for the fraction the cast drops.
  const int frames = static_cast<int>(seconds / 0.05) + 1;
  for (int i = 0; i < frames; ++i) {
    UI.Harness.Advance(0.05);
    Player.Manager().Update();
  }
}

bool CarouselTestBed::Screenshot(const std::string& name) {
  // The path is relative to the working directory of the test process; folders that already exist
  // are left as they are.
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "carousel";
  std::filesystem::create_directories(directory);
  return UI.Harness.Screenshot(directory / (name + ".png"));
}

}  // namespace Vevidu::Game
