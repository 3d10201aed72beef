#pragma once

// Test support: the events' screens over a real event client, the UI first so
// that the player and the client run over its harness.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "features/events/EventCommands.h"
#include "features/events/EventScreenTemplates.h"
#include "features/events/EventsTestBed.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/shop/ShopTemplates.h"
#include "match/testing/LocalMatchDriver.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game::Testing {

constexpr std::int64_t kHigh = 71;

inline TestContentPack Pack() {
  TestContentPack pack = LocalMatchDriver::Pack();
  EventsTestContent::AddTo(pack);
  return pack;
}

// The UI first, so the player and the event client run over its harness.
class EventScreensWorld {
 public:
  explicit EventScreensWorld(Engine::HarnessConfig config = {}) : ui(config), events(Pack()) {
    EventScreenTemplates::Register();
    RegisterShopTemplates();
    EventCommands::Register(events.bed.Registry);
    events.SetFlag(EventsTestContent::ScoreEventsFlag, 1);
    // The templates' own texts as they ship; the phrases below stand in for the content's.
    LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    LoadBakedSheet(localizer, game::Events, VEVIDU_SHEETS_DIR);
    localizer.SetPhrase(game::General, "event_ended", "Event Ended");
    localizer.SetPhrase(game::Embedded, "unknown", "Player");
    for (const auto& [unit, sub] : std::vector<std::pair<std::string, std::string>>{
             {"days", "numDays"}, {"hours", "numHours"}, {"minutes", "numMinutes"}, {"seconds", "numSeconds"}})
      localizer.SetPhrase(game::General, "timer_unit_" + unit + "_short", "{" + sub + "}" + unit.substr(0, 1));
  }
  ~EventScreensWorld() {
    ServiceLocator::SetHighScoreEventManager(nullptr);
    ServiceLocator::SetEvents(nullptr);
    Common::StringUtils::ResetEnvironment();
  }

  // The player's locale preference set to `locale` ("fr"), whose shipped texts the screens then read: the
  // preference is what the game's ordinals follow, so texts of one language never meet places of another.
  void Speak(const std::string& locale) {
    Common::StringUtils::SetEnvironment({.PlayerLocale = [locale] { return locale; }});
    const auto sheets = std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / locale;
    for (const game::LocalizationSheet sheet : {game::General, game::Events, game::Embedded})
      LoadBakedSheet(localizer, sheet, sheets);
  }

  // The high-score event, the player's board row (none for a score of 0) and others above it; with
  // `boardLoaded` false no board is cached, as when every load so far failed.
  void Start(int others, std::int32_t myScore, std::int64_t endsOn = kNoon + kDay, bool boardLoaded = true) {
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    events.Start({{.id = kHigh, .endsOn = endsOn, .scope = "HighScore", .action = "HighScoreEvent"}});
    ServiceLocator::SetEvents(events.manager.get());
    high.Init();
    ServiceLocator::SetHighScoreEventManager(&high);
    if (!boardLoaded) return;
    ASSERT_TRUE(events.client->AddLoadedLeaderboard(Board(others, myScore), false));
  }
  // The high-score event's board as the service sends it: `others` above the player's row (none for a score of 0).
  static JsonValue Board(int others, std::int32_t myScore) {
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < others; ++i) rows.push_back({{"PlayerId", 100 + i}, {"Score", 5000 - i * 10}});
    if (myScore > 0) rows.push_back({{"PlayerId", kMe}, {"Score", myScore}});
    return {{"EventId", kHigh}, {"Scores", rows}};
  }
  void State(std::int32_t tries, std::int32_t rv) {
    auto& state = (*events.bed.Record().mutable_event_high_score_states())[kHigh];
    state.set_event_id(kHigh);
    state.set_num_tries(tries);
    state.set_num_rv(rv);
  }
  HighScoreEventScreenView& Open() {
    Engine::Node& node = Engine::Node::Clone(
        *Engine::TemplateRegistry::Main().Build(EventScreenTemplates::HighScoreScreen), ui.Bindings.UI.SceneCanvas);
    auto* screen = node.GetComponent<HighScoreEventScreenView>();
    (void)screen->Setup(BaseEventScreenView::Args{events.client->Catalog() != nullptr ? Event() : nullptr});
    screen->OnShowing(false);
    Frames(120);
    return *screen;
  }
  const Services::Social::EventInstance* Event(std::int64_t id = kHigh) const { return events.manager->GetEvent(id); }
  // Each frame first waits for the replies in flight (at most `replyWait` of
  // real time), as a phone's frames would have them by then: a count of
  // frames is then a count of exchanges, however busy the machine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Engine::HttpClient::Main().AwaitReplies(replyWait);
      ui.Harness.Frame();
      events.bed.Manager().Update();
    }
  }
  // Frames until the condition holds. The bound is real time, since replies
  // come from the server's thread: a count of frames runs out first in a fast build.
  void FramesUntil(const std::function<bool()>& condition) {
    Engine::PumpUntil(events.social.loop, [&] {
      if (condition()) return true;
      Frames(1);
      return false;
    });
  }
  std::string Button(const HighScoreEventScreenView& screen) const {
    return screen.PlayButtonSwitch->State().value_or("?");
  }

  std::int32_t& Wallet(std::int32_t resource) { return (*events.bed.Record().mutable_wallet())[resource]; }
  int PlayCounts() const {
    int count = 0;
    for (const auto& call : events.bed.Stats.Counts) count += call.Action == StatsAction::high_score_event_play ? 1 : 0;
    return count;
  }

  // A test whose service holds a reply on purpose waits none.
  std::chrono::milliseconds replyWait{20'000};
  UiTestBed ui;
  EventsTestBed events;
  Common::FakeLocalizer localizer;
  HighScoreEventManager high{{[this] { return events.manager.get(); }}};
};

}  // namespace Vevidu::Game::Testing
