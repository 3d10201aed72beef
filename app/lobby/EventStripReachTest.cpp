// From the lobby of the booted game, by taps: the total-score event and the feature bar's event strip. A running
// total-score event's row on the events tab opens its screen, whose free try is played to its end and enters the
// events that count its points, and a second try, after a video, counts at the services on top of the first; an event
// the player has entered opens its details from the strip, and the player comes back to the lobby.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/events/EventDetailsDialog.h"
#include "features/events/EventHUDButton.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/lobby/EventsTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/TabButton.h"
#include "match/screen/IRewardedVideoAds.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "tools/localservices/EventStore.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

// Past every feature of the events tab.
constexpr int kEventLevels = 20;
// The services' total-score event and the solo event that its tries enter as well; the seed starts the first a day
// after the services start.
constexpr std::int64_t kSeededTotalScoreEvent = 4102;
constexpr std::int64_t kTotalScoreEventStart = 86400 + 600;
constexpr std::int64_t kSeededSoloEvent = 4104;

class EventStripReachTest : public Testing::MatchOnLocalServices {
 protected:
  static GameEventManager& Events() { return *dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

  // The card of the events tab's row of that event, scrolled into sight once the tab lists it; null for none.
  Engine::Node* EventRow(std::int64_t eventId) {
    return ScoreEventRow(eventId, [eventId] { ScrollTheEventsTabTo(eventId); });
  }
  // The tab shows few rows under the top HUD and the feature bar, as on a phone.
  static void ScrollTheEventsTabTo(std::int64_t eventId) {
    auto* tab = dynamic_cast<EventsTabContent*>(Lobby()->EventsTabButton->Contents.Get());
    if (tab == nullptr || !tab->Scroller) return;
    const auto& rows = tab->CellData();
    for (std::size_t index = 0; index < rows.size(); ++index) {
      if (rows[index]->EventInstanceId == eventId) tab->Scroller->JumpToDataIndex(static_cast<int>(index));
    }
  }
  void OpenTheEventsTab() {
    ASSERT_TRUE(harness.Tap("**/TabBar/EventsTab"));
    ASSERT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120));
    CloseWhatTheVisitShows();
  }
  static bool OnTheTotalScoreScreen() { return dynamic_cast<TotalScoreEventScreenView*>(ActiveScreen()) != nullptr; }

  // The player's score on the event's board as the service last sent it.
  std::int32_t EventScore(std::int64_t eventId) const {
    const Services::Social::EventManager& events = context->GameEvents->Service();
    const Services::Social::EventParticipant* me = events.Me();
    const Services::Social::EventInstance* event = events.GetEventInstanceById(eventId);
    if (me == nullptr || event == nullptr || event->Configuration == nullptr) return 0;
    const auto* state = me->GetEventState(eventId);
    if (state == nullptr) return 0;
    const auto found = state->Scores.find(event->Configuration->Scoring.PrimaryScoreName);
    return found != state->Scores.end() ? found->second : 0;
  }
  // The player's score in the event as the services hold it, under the event's primary score.
  std::int64_t ScoreAtTheServices(std::int64_t eventId) {
    const Services::Social::EventInstance* event = context->GameEvents->Service().GetEventInstanceById(eventId);
    if (event == nullptr || event->Configuration == nullptr) return 0;
    const std::string& name = event->Configuration->Scoring.PrimaryScoreName;
    std::int64_t score = 0;
    bed.Host().Store().Transact([&](sqlite3* db) {
      const auto state = Tools::LocalServices::EventStore(db).State(GameState::GameAccount()->GameAccountId, eventId);
      if (!state) return;
      const auto found = state->Scores.find(name);
      if (found != state->Scores.end()) score = found->second;
    });
    return score;
  }
  static bool Registered(std::int64_t eventId) {
    const Services::Social::EventInstance* event = Events().GetEvent(eventId);
    return event != nullptr && event->IsRegistered();
  }

  // The strip's button of the event it shows, once a touch reaches it; the event, null for none.
  const Services::Social::EventInstance* StripEvent(std::optional<Engine::Vec2>& at) {
    const Services::Social::EventInstance* shown = nullptr;
    FramesUntil(
        [&] {
          for (Engine::Node* button : harness.Find("**/FeatureBarCanvas/**/EventHud/EventLayoutGroup/*").All()) {
            auto* hud = button->GetComponent<EventHUDButton>();
            at = ScriptedMatchPlayer::TouchPoint(*button);
            if (hud != nullptr && at) shown = hud->Instance();
          }
          return shown != nullptr;
        },
        1200);
    return shown;
  }
};

TEST_F(EventStripReachTest, ATotalScoreTryFromItsScreenIsPlayedToItsEndAndItsPointsReachItsBoardAndTheSoloEvent) {
  BootToTheLobbyAt(kEventLevels);
  // The day after the boot, when the seeded total-score event starts.
  MoveTheClocks(kTotalScoreEventStart);
  ShowTheLobby();
  CloseWhatTheVisitShows();
  OpenTheEventsTab();
  Engine::Node* row = EventRow(kSeededTotalScoreEvent);
  ASSERT_NE(row, nullptr) << "the running total-score event has its row";
  ASSERT_TRUE(TapShown(*row));
  ASSERT_TRUE(FramesUntil([&] { return OnTheTotalScoreScreen(); }, 3000)) << "the row opens the event's screen";
  CloseWhatTheVisitShows();
  Shoot("total-score-event-screen");
  ASSERT_FALSE(Registered(kSeededTotalScoreEvent)) << "a try enters the event, not its screen";
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(ActiveScreen()->GetNode().Path() + "/Play/free"); }, 600))
      << "the first try is free";
  ASSERT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "the try's match opens";
  const std::string matchId = MatchScreen()->MatchId();
  ASSERT_EQ(GameState::Player()->Record().event_total_score_states().at(kSeededTotalScoreEvent).num_tries(), 1)
      << "the try is the event's";

  Seen seen;
  const std::optional<Move> close = MatchOnLocalServices::PlayToTheEnd(matchId, seen, {}, [this](bool) {
    Engine::Node* submit = ScriptedMatchPlayer::FindShown("SubmitButton");
    return submit != nullptr && Tap(*submit);
  });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  const std::int32_t shown =
      game::MyPlayer(GameState::Player()->Record().local_matches().at(matchId).game_state())->score();
  ASSERT_GT(shown, 0);
  ASSERT_TRUE(FramesUntil([&] { return EventScore(kSeededTotalScoreEvent) == shown; }, 3000))
      << "the match's score reaches the event's board: " << EventScore(kSeededTotalScoreEvent) << " of " << shown;
  EXPECT_TRUE(Registered(kSeededTotalScoreEvent));
  EXPECT_TRUE(Registered(kSeededSoloEvent)) << "the try enters the solo event that counts its points";
  EXPECT_EQ(EventScore(kSeededSoloEvent), shown);
  Shoot("total-score-event-match-end");

  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
  CloseWhatTheVisitShows();
  OpenTheEventsTab();
  Engine::Node* again = EventRow(kSeededTotalScoreEvent);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(TapShown(*again));
  ASSERT_TRUE(FramesUntil([&] { return OnTheTotalScoreScreen(); }, 3000));
  CloseWhatTheVisitShows();
  FramesUntil([] { return false; }, 120);
  EXPECT_EQ(EventScore(kSeededTotalScoreEvent), shown) << "counted once";
  EXPECT_TRUE(Showing(ActiveScreen()->GetNode().Path() + "/Play/free").empty()) << "the free try is spent";
  Shoot("total-score-event-after-its-match");
  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Back"));
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000)) << "and from there to the lobby";
}

// The event's match keeps one id for every try: each try's score counts at the services all the same, and the game's
// figure, taken from the services again at the next boot, is their sum.
TEST_F(EventStripReachTest, TwoTotalScoreTriesBothCountAtTheServicesAndInTheGamesFigureAfterABoot) {
  BootToTheLobbyAt(kEventLevels);
  MoveTheClocks(kTotalScoreEventStart);
  ShowTheLobby();
  CloseWhatTheVisitShows();
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  ASSERT_NE(ads, nullptr);

  // The first try is free, the second the video's; the stand-in's video asks whether to claim its reward.
  std::vector<std::int32_t> tries;
  for (const char* play : {"free", "rv"}) {
    SCOPED_TRACE(play);
    OpenTheEventsTab();
    Engine::Node* row = EventRow(kSeededTotalScoreEvent);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(TapShown(*row));
    ASSERT_TRUE(FramesUntil([&] { return OnTheTotalScoreScreen(); }, 3000));
    CloseWhatTheVisitShows();
    ASSERT_TRUE(FramesUntil([&] { return ads->IsRewardedVideoAvailable(); }, 6000)) << "the ads load their units";
    const std::string button = ActiveScreen()->GetNode().Path() + "/Play/" + play;
    ASSERT_TRUE(FramesUntil([&] { return TapShowing(button); }, 600)) << "the try is offered";
    ASSERT_TRUE(FramesUntil(
        [&] {
          if (auto* video = dynamic_cast<ConfirmDialog*>(TopDialog()))
            TapShowing(video->GetNode().Path() + "/**/GreenButton");
          return MatchScreen() != nullptr;
        },
        10000))
        << "the try's match opens";
    const std::string matchId = MatchScreen()->MatchId();
    Seen seen;
    const std::optional<Move> close = MatchOnLocalServices::PlayToTheEnd(matchId, seen, {}, [this](bool) {
      Engine::Node* submit = ScriptedMatchPlayer::FindShown("SubmitButton");
      return submit != nullptr && Tap(*submit);
    });
    ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
    tries.push_back(game::MyPlayer(GameState::Player()->Record().local_matches().at(matchId).game_state())->score());
    ASSERT_GT(tries.back(), 0);
    TapAt(close->at);
    ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
    CloseWhatTheVisitShows();
  }
  ASSERT_EQ(GameState::Player()->Record().event_total_score_states().at(kSeededTotalScoreEvent).num_tries(), 2);
  const std::int64_t both = tries[0] + tries[1];
  ASSERT_TRUE(FramesUntil([] { return GameState::Player()->Record().owed_service_requests().empty(); }, 6000))
      << "the tries' scores are delivered";
  EXPECT_EQ(ScoreAtTheServices(kSeededTotalScoreEvent), both) << "the tries scored " << tries[0] << " and " << tries[1];

  BootHome();
  ASSERT_TRUE(FramesUntil([this] { return context->GameEvents->Service().Me() != nullptr; }, 6000))
      << "the boot loads the player's events";
  EXPECT_EQ(EventScore(kSeededTotalScoreEvent), both) << "the game's figure is the services'";
}

TEST_F(EventStripReachTest, TheStripsEventThePlayerHasEnteredOpensItsDetailsAndThePlayerComesBack) {
  BootToTheLobbyAt(kEventLevels);
  std::optional<Engine::Vec2> at;
  const Services::Social::EventInstance* event = StripEvent(at);
  ASSERT_NE(event, nullptr) << "the strip shows a running event";
  ASSERT_FALSE(event->Configuration->Scope.IsSolo()) << "the first running event of our seed is on a shared board";
  // As if the player had entered it with an earlier match.
  bool entered = false;
  Common::TaskExtensions::WrapErrors([](Engine::Task<bool> registering, bool& done) -> Engine::Task<void> {
    done = co_await registering;
  }(Events().BeginRegister(*Events().GetEvent(event->UniqueId)), entered));
  ASSERT_TRUE(FramesUntil([&] { return entered; }, 3000)) << "the services enter the player";

  TapAt(*at);
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<EventDetailsDialog*>(TopDialog()) != nullptr; }, 3000))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 300);
  Shoot("event-strip-details");
  BaseDialog* dialog = TopDialog();
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(dialog->GetNode().Path() + "/**/Close*"); }, 600))
      << "a way out shows";
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  EXPECT_NE(Lobby(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
