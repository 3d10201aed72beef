// From the lobby of the booted game, by taps, in each sample language: the high-score event's screen as a player
// reads it before a score (its tiers' places and rewards) and after (the board with each top place's banner under
// its row), at the window's size and the phones'.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RgbaImage.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/test/ScreenScan.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventResultCells.h"
#include "features/events/ScoreEventCommands.h"
#include "features/events/ScoreEventKind.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Past every feature of the events tab.
constexpr int kEventLevels = 20;
// Non-text graphics read against what they stand on at 3:1.
constexpr double kGraphicContrast = 3.0;

struct Language {
  friend void PrintTo(const Language& language, std::ostream* out) { *out << language.locale; }
  const char* name;
  const char* locale;
  // The places of our content's tiers, in list order, as the reward state writes them.
  std::vector<std::string> places;
};

class ScoreEventScreensReachTest : public Testing::LobbyOnLocalServices,
                                   public ::testing::WithParamInterface<Language> {
 protected:
  ScoreEventScreensReachTest() {
    harness.GetPrefs().SetString(std::string(PlayerPreferencesManager::LocaleKey), GetParam().locale);
  }

  static HighScoreEventScreenView* Screen() { return dynamic_cast<HighScoreEventScreenView*>(ActiveScreen()); }

  void OpenTheEventsScreen() {
    ASSERT_TRUE(harness.Tap("**/TabBar/EventsTab"));
    ASSERT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120));
    CloseWhatTheVisitShows();
    Engine::Node* row = HighScoreRow();
    ASSERT_NE(row, nullptr) << "the running event has its row";
    ASSERT_TRUE(TapShown(*row));
    ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr; }, 3000));
    CloseWhatTheVisitShows();
  }
  void BackToTheLobby() {
    ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Back"));
    ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
    CloseWhatTheVisitShows();
  }

  // The colour most of the pixels of `where` have: a banner's fill.
  static Engine::Color FillOf(const Engine::RgbaImage& pixels, const Engine::Rect& where) {
    std::map<std::tuple<int, int, int>, int> counts;
    std::tuple<int, int, int> most{};
    for (int y = static_cast<int>(where.y); y < static_cast<int>(where.YMax()); ++y) {
      for (int x = static_cast<int>(where.x); x < static_cast<int>(where.XMax()); ++x) {
        const Engine::Color c = pixels.PixelAt(x, y);
        const std::tuple<int, int, int> key{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                                            static_cast<int>(c.b * 255)};
        if (++counts[key] > counts[most]) most = key;
      }
    }
    return {static_cast<float>(std::get<0>(most)) / 255, static_cast<float>(std::get<1>(most)) / 255,
            static_cast<float>(std::get<2>(most)) / 255};
  }
  // The strongest contrast a pixel of `where` makes against `fill`.
  static double MostContrast(const Engine::RgbaImage& pixels, const Engine::Rect& where, Engine::Color fill) {
    double most = 1;
    for (int y = static_cast<int>(where.y); y < static_cast<int>(where.YMax()); ++y) {
      for (int x = static_cast<int>(where.x); x < static_cast<int>(where.XMax()); ++x)
        most = std::max(most, Engine::ScreenScan::ContrastRatio(pixels.PixelAt(x, y), fill));
    }
    return most;
  }

  // The amount a tier grants of a resource, "" for none, as the banner writes it.
  static std::string Granted(const game::BaseEventReward& tier, std::int32_t resource) {
    std::string amount;
    for (const game::Grant& grant : tier.grants()) {
      if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == resource)
        amount = std::to_string(grant.grant_amount());
    }
    return amount;
  }
  static std::string Shown(const Engine::Ref<Engine::Node>& container, const Engine::Ref<TextLabel>& amount) {
    return container && container->ActiveInHierarchy() && amount ? amount->Text() : std::string();
  }

  // Each top place's banner under its row shows the tier's chest, which reads on the banner's fill, and the
  // tickets and premium currency the tier grants.
  void ExpectEachTopPlacesBannerShowsItsReward() {
    const Engine::RgbaImage pixels = harness.Pixels();
    int banners = 0;
    for (auto* row : Screen()->GetNode().GetComponentsInChildren<EventHighScoreResultLeaderboardCellView>()) {
      if (!row->GetNode().ActiveInHierarchy() || !row->RewardTier || !row->RewardTier->GetNode().ActiveInHierarchy())
        continue;
      const auto& data = row->data;
      ASSERT_NE(data, nullptr);
      ASSERT_TRUE(data->Reward.has_value()) << row->GetNode().Path();
      const game::BaseEventReward& tier = *data->Reward;
      BaseEventRewardTier& banner = *row->RewardTier;
      const std::string where = row->GetNode().Path() + " at rank " + std::to_string(tier.max_rank());
      ++banners;
      const Engine::Rect bannerRect = harness.Find(banner.GetNode().Path()).ScreenRect();
      const Engine::Color fill = FillOf(pixels, bannerRect);
      Engine::Node* chest = banner.ChestSwtich->GetNode().Find(tier.chest_type());
      ASSERT_NE(chest, nullptr) << where;
      EXPECT_TRUE(harness.Find(chest->Path()).Visible()) << where;
      EXPECT_GE(MostContrast(pixels, harness.Find(chest->Path()).ScreenRect(), fill), kGraphicContrast)
          << "the " << tier.chest_type() << " chest shows on its banner, " << where;
      EXPECT_EQ(Shown(banner.TicketContainer, banner.TicketAmount), Granted(tier, KnownETs::ResourceEventTicket))
          << where;
      EXPECT_EQ(Shown(banner.GemContainer, banner.GemAmount), Granted(tier, KnownETs::PremiumCurrency)) << where;
    }
    EXPECT_EQ(banners, 3) << "the player leads two of the services' players: the podium's three banners";
  }

  // What each listed row shows as its reward, against the tier its rank takes in the content, which names the
  // bands and the banners and pays the claim: "" when the row agrees, else what it shows and what it owes.
  static std::vector<std::string> RowsShowingAnotherTier(const HighScoreEventScreenView& screen) {
    const std::vector<game::BaseEventReward> tiers = screen.GetEventRewards();
    std::vector<std::string> wrong;
    for (auto* row : screen.GetNode().GetComponentsInChildren<EventHighScoreResultLeaderboardCellView>()) {
      if (!row->GetNode().ActiveInHierarchy() || !row->data || !row->data->LeaderboardCellData) continue;
      const std::int32_t rank = row->data->LeaderboardCellData->Record.Rank + 1;
      const auto tier = std::ranges::find_if(
          tiers, [&](const game::BaseEventReward& t) { return t.min_rank() <= rank && rank <= t.max_rank(); });
      if (tier == tiers.end() || tier->grants().empty()) continue;
      std::string owed = tier->chest_type();
      owed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(owed[0])));
      owed += " " + std::to_string(tier->grants(0).grant_amount());
      const EventLeaderboardCell& cell = *row->LeaderboardCell;
      std::string shown = "nothing";
      if (cell.RewardState && cell.RewardState->ActiveInHierarchy() && cell.RewardContainer && cell.RewardLabel) {
        shown = cell.RewardContainer->ChildCount() > 0 ? cell.RewardContainer->Children().back()->Name() : "no icon";
        shown += " " + cell.RewardLabel->Text();
      }
      if (shown != owed) wrong.push_back("rank " + std::to_string(rank) + " shows " + shown + ", owes " + owed);
    }
    return wrong;
  }
};

TEST_P(ScoreEventScreensReachTest, TheTiersWriteTheirPlacesInThePlayersLanguageAndEachTopPlacesBannerItsReward) {
  BootToTheLobbyAt(kEventLevels);
  // The visit at this level opens the ranking challenge's screen by itself; the player comes back.
  if (Lobby() == nullptr) {
    ShowTheLobby();
    CloseWhatTheVisitShows();
  }
  OpenTheEventsScreen();
  HighScoreEventScreenView* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return screen->StateSwitch->State() == BaseEventScreenView::RewardState; }, 600));
  std::vector<std::string> places;
  for (const Engine::Ref<BaseEventRewardTier>& slot : screen->RewardBandScrollItem) {
    if (slot && slot->GetNode().ActiveInHierarchy()) places.push_back(slot->RankLabel->Text());
  }
  EXPECT_EQ(places, GetParam().places);
  ShootAtEachSize(std::string("high-score-event-tiers-") + GetParam().name);
  BackToTheLobby();

  // A try's score puts the player first on the board, over the services' players.
  const auto begun =
      Await(game::Enqueue(ScoreEventBeginCommand<HighScoreEventKind>::Create(kSeededHighScoreEvent, false)));
  ASSERT_TRUE(begun.successful()) << begun.error_message();
  Await(context->HighScoreEvents->SubmitLeaderboardScore(5000));
  OpenTheEventsScreen();
  screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return screen->StateSwitch->State() == BaseEventScreenView::ResultsState; }, 600));
  FramesUntil([] { return false; }, 60);
  std::vector<std::string> bands;
  for (auto* header : screen->GetNode().GetComponentsInChildren<EventHighScoreResultHeaderCellView>()) {
    if (header->GetNode().ActiveInHierarchy() && header->RewardTier &&
        header->RewardTier->GetNode().ActiveInHierarchy())
      bands.push_back(header->RewardTier->RankLabel->Text());
  }
  EXPECT_THAT(bands, ::testing::Contains(GetParam().places[3])) << "the band under the podium";
  // Each row's icon names the tier its band and its banner name: the services' tiers and the content's agree.
  FramesUntil([&] { return RowsShowingAnotherTier(*screen).empty(); }, 600);
  EXPECT_THAT(RowsShowingAnotherTier(*screen), ::testing::IsEmpty());
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(2);
    ExpectEachTopPlacesBannerShowsItsReward();
  }
  ShootAtEachSize(std::string("high-score-event-board-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScoreEventScreensReachTest,
                         ::testing::Values(Language{"en", "en-US", {"1st", "2nd", "3rd", "4th - 10th", "11th - 50th"}},
                                           // The game's ordinals are bare outside English.
                                           Language{"fr", "fr", {"1", "2", "3", "4 - 10", "11 - 50"}}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vevidu::Game
