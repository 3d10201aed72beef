#pragma once

// Test support: the booted game with every template of the game program and
// local play, brought to its lobby against the local services. For a test
// that taps through the lobby as the player does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/core/testing/BootOnLocalServices.h"
#include "app/lobby/GameBoot.h"
#include "app/localization/LocalizationManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/TimeSpan.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "features/ads/SpawnRewardedVideo.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/TabButton.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/matches/Match.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/testing/ExperimentArm.h"
#include "tools/localservices/testing/TestAccounts.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game::Testing {

class LobbyOnLocalServices : public BootOnLocalServices {
 protected:
  // The cross-promotion of the discovery seed.
  static constexpr std::int64_t SeededXPromo = 170001;
  // The high-score event of the services' seed, running from an hour before the boot.
  static constexpr std::int64_t kSeededHighScoreEvent = 4101;

  // The seed draws each player's arm of the seasonal achievements' experiment; the booted tests play its
  // control arm unless they pin another before the boot.
  LobbyOnLocalServices() {
    GameBoot::RegisterTemplates();
    withLocalPlay = true;
    EnrolInTheSeasonalArm(0);
  }

  // `variant` is the arm's "seasonal_achievements" value: 0 the plain seasons, 3 their gem rewards, 4 their
  // reminder. Before the boot.
  void EnrolInTheSeasonalArm(int variant) {
    Tools::LocalServices::EnrolInTheExperimentArm(bed.SeedsDirectory(), SeasonalAchievementUI::Experiment, variant);
  }

  // A store that sells: the stand-in sells only with a receipt key, which the game's settings give, and the
  // player answers its purchase sheet. Before the boot.
  void OpenTheStore() {
    Shell::Environment::Settings settings = environment->GetSettings();
    settings.StoreReceiptKey = "test-store-receipt-key";
    Shell::Environment::SetCurrent(nullptr);
    environment.emplace(Shell::Environment::Load("version=0.1.0\n", settings));
    Shell::Environment::SetCurrent(&*environment);
    adjustStore = [](Platform::Store::StandInStoreSettings& store) {
      store.defaultPurchase = Platform::Store::PurchaseScript::Sheet();
    };
  }

  // Whatever a test taps through, no text it meets lacks its words: the player would see the raw key.
  void TearDown() override {
    EXPECT_THAT(KeysWithoutText(), ::testing::IsEmpty());
    EXPECT_THAT(KeysShown(), ::testing::IsEmpty());
  }

  // The labels showing a key instead of words at the end of a test: set before their sheet had loaded.
  static std::set<std::string> KeysShown() {
    std::set<std::string> shown;
    for (Engine::Node* root : Engine::World::Main().Roots()) {
      for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>()) {
        if (label->GetNode().ActiveInHierarchy() && LocalizationManager::IsKeyWithoutText(label->Text()))
          shown.insert(label->Text());
      }
    }
    return shown;
  }

  // "Sheet:key" of each text looked up without words in our sheets and no fallback.
  std::set<std::string> KeysWithoutText() const {
    static constexpr std::string_view kMiss = "Failed to localize in locSet ";
    std::set<std::string> keys;
    for (const Engine::TestLogSink::Line& line : localizerLog_.Matching(std::string(kMiss))) {
      // A probe for a key (Loc::HasKey) logs its miss below the error level.
      if (line.level < Engine::LogLevel::Error) continue;
      // A sheet missing from the set for a moment of the boot says "returning sheet:key"; a key missing
      // from a sheet that is there says this.
      if (line.message.find("see LocalizeFromStrings failure also") == std::string::npos) continue;
      const auto from = line.message.find(kMiss) + kMiss.size();
      const std::string key = line.message.substr(from, line.message.find(' ', from) - from);
      // "Sheet:" asks for no key at all: a text the content leaves out, not words our sheets lack.
      if (key.ends_with(':')) continue;
      keys.insert(key);
    }
    return keys;
  }

  static ScreenView* ActiveScreen() {
    auto* ui = UIManager::Installed();
    BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
    return scene != nullptr ? scene->GetActiveScreenView() : nullptr;
  }
  static LobbyScreenView* Lobby() { return dynamic_cast<LobbyScreenView*>(ActiveScreen()); }

  void ShowTheLobby() {
    UIManager::Installed()->ActiveScene()->ShowScreen(MainScene::LobbyScreenViewId, {}, true);
    ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
  }
  void BootToTheLobby() {
    BootHome();
    ShowTheLobby();
  }

  LobbyScrollerView& List() {
    return *dynamic_cast<HomeTabContent&>(*Lobby()->HomeTabButton->Contents).LobbyScrollerView;
  }
  // The row that shows that match once the list has settled, scrolled into
  // view, or null. The list reloads from the local services, which answer in
  // real time: a loaded machine takes several thousand frames.
  LobbyMatchCellView* RowOf(const std::string& matchId) {
    LobbyMatchCellView* found = nullptr;
    FramesUntil(
        [&] {
          if (Lobby() == nullptr || List().IsReloading()) return false;
          ScrollTo(matchId);
          for (LobbyMatchCellView* view : Lobby()->GetNode().GetComponentsInChildren<LobbyMatchCellView>()) {
            if (view->GetNode().ActiveInHierarchy() && view->data != nullptr && view->data->match != nullptr &&
                view->data->match->UniqueId == matchId)
              found = view;
          }
          return found != nullptr;
        },
        10000);
    return found;
  }
  // The list shows few rows under the top HUD and the feature bar, as on a phone.
  void ScrollTo(const std::string& matchId) {
    const auto& rows = List().CellDatas();
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const auto* matchRow = dynamic_cast<const LobbyMatchCellData*>(rows[index].get());
      if (matchRow != nullptr && matchRow->match != nullptr && matchRow->match->UniqueId == matchId && List().scroller)
        List().scroller->JumpToDataIndex(static_cast<int>(index));
    }
  }
  // The matches of the list's match rows once it has settled.
  std::set<std::string> ListedMatches() {
    FramesUntil([&] { return Lobby() != nullptr && !List().IsReloading(); }, 3000);
    std::set<std::string> listed;
    for (const auto& row : List().CellDatas()) {
      const auto* matchRow = dynamic_cast<const LobbyMatchCellData*>(row.get());
      if (matchRow != nullptr && matchRow->match != nullptr) listed.insert(matchRow->match->UniqueId);
    }
    return listed;
  }

  // Another player's score in an event, counted by the services as a score the player's client never sees.
  void AnotherPlayerScores(const Services::Social::EventInstance& event, std::int64_t score,
                           std::int64_t player = Tools::LocalServices::OtherPlayerId) {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(bed.Host().Now().time_since_epoch()).count();
    const std::string scoreName = event.Configuration->Scoring.PrimaryScoreName;
    const std::int64_t eventId = event.UniqueId;
    bed.Host().Store().Transact([&](sqlite3* db) {
      Tools::LocalServices::EventStore events(db);
      events.AddState(player, eventId, now);
      events.AddScore(player, eventId, scoreName, score, now);
    });
  }
  static std::int64_t Balance(std::int32_t etid) {
    return GameState::Player()->GetResourceValue(etid, GameTime::Now(), true);
  }

  // The service clock and the game clock together.
  void MoveTheClocks(std::int64_t seconds) {
    bed.Host().SetClockOffset(std::chrono::seconds(seconds));
    auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time());
    ASSERT_NE(clock, nullptr);
    clock->SetTimeOffset(Common::TimeSpan::FromSeconds(static_cast<double>(seconds)));
  }

  // What a player sees now, at each phone size, saved under test-out/ as `name`-<size>.png.
  void Shoot(const std::string& name) {
    std::filesystem::create_directories("test-out");
    for (const ScreenSize& size : kPhoneSizes) {
      harness.SetScreenSize(size.width, size.height);
      harness.Frame(2);
      EXPECT_TRUE(harness.Screenshot("test-out/" + name + "-" + size.Name() + ".png")) << name;
    }
    harness.SetScreenSize(1080, 1920);
    harness.Frame(2);
  }

  // As Shoot, and first at the size of the game's desktop window.
  void ShootAtEachSize(const std::string& name) {
    constexpr ScreenSize kWindow{540, 960};
    std::filesystem::create_directories("test-out");
    harness.SetScreenSize(kWindow.width, kWindow.height);
    harness.Frame(2);
    EXPECT_TRUE(harness.Screenshot("test-out/" + name + "-" + kWindow.Name() + ".png")) << name;
    Shoot(name);
  }

  // The dialog shown on the first layer, "" for none.
  static std::string ShownDialog() {
    const BaseDialog* dialog = UIManager::Installed()->CurrentlyDisplayedDialog(0);
    return dialog != nullptr ? std::string(dialog->TypeName()) : std::string();
  }
  // The dialog on the highest layer, null for none; a tab's own dialogs open above the first layer.
  static BaseDialog* TopDialog() {
    constexpr int kLayers = 8;
    BaseDialog* top = nullptr;
    for (int layer = 0; layer < kLayers; ++layer) {
      if (BaseDialog* dialog = UIManager::Installed()->CurrentlyDisplayedDialog(layer)) top = dialog;
    }
    return top;
  }
  // Closes each dialog the visit shows until none shows for a while; their types in order.
  std::vector<std::string> CloseWhatTheVisitShows() {
    std::vector<std::string> shown;
    while (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
      BaseDialog* dialog = TopDialog();
      shown.emplace_back(dialog->TypeName());
      dialog->Close();
      if (!FramesUntil([&] { return TopDialog() != dialog; }, 600)) break;
    }
    return shown;
  }
  // The lobby again, on its home tab, with the visit's prompts closed, as after a match.
  void ShowTheHomeTab() {
    ShowTheLobby();
    CloseWhatTheVisitShows();
    ASSERT_NE(Lobby(), nullptr);
    if (!Lobby()->HomeTabButton->IsActive()) {
      ASSERT_TRUE(harness.Tap("**/TabBar/HomeTab"));
      ASSERT_TRUE(FramesUntil([&] { return Lobby()->HomeTabButton->IsActive(); }, 120));
      CloseWhatTheVisitShows();
    }
  }
  // A seasonal achievement track of the content runs from a day before `at` to a day after it.
  static bool AnAchievementSeasonRunsAround(const Common::DateTime& at) {
    const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
    if (seasons == nullptr) return false;
    for (const SeasonalAchievement& window : seasons->Windows()) {
      if (window.SeasonalComponent().event_type() == game::SeasonalAchievementEventType_Achievement &&
          window.StartTimeUtc() <= at.AddDays(-1) && at.AddDays(1) < window.EndTimeUtc())
        return true;
    }
    return false;
  }

  // A player past the tutorials, whose lobby starts no script.
  // Also past the league tutorial, the skip-its intro and offer, the seeded cross-promotion and the running
  // season's announcement, which the sample content opens at the levels and dates these visits play at.
  static void PastTheTutorials() {
    for (const game::EntityTemplate* script :
         ServiceLocator::GlobalEntityTemplateManager()->GetEntityTemplatesByTag(game::UXScript, false))
      GameState::Player()->MarkUXScriptComplete(*script);
    game::Player& record = GameState::Player()->Record();
    (*record.mutable_flags())[LeagueTutorialDialog::CompletedFlag] = 1;
    (*record.mutable_flags())[SkipItIntroDialog::SeenFlag] = 1;
    (*record.mutable_counters())[SkipItsOfferDialog::CounterKey] = SkipItsOfferDialog::BoughtCounter;
    record.add_claimed_xpromos(SeededXPromo);
    const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
    if (const SeasonalAchievement* season =
            seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, false) : nullptr)
      (*record.mutable_flags())[SeasonalAchievementStartingDialog::YearFlag(*season)] = season->StartTimeUtc().Year();
    // Outside the seeded arm that offers a skip-it before each video: a video plays unless a test asks for it.
    (*record.mutable_experiment_overrides())[SpawnRewardedVideo::SkipItsExperiment] = 0;
  }

  // Booted past the tutorials at `levels`, on the lobby with the visit's prompts closed.
  void BootToTheLobbyAt(int levels) {
    BootHome();
    PastTheTutorials();
    ReachLevel(levels);
    ShowTheLobby();
    CloseWhatTheVisitShows();
  }

  // Booted at `levels`, a level that opens the leagues, until the player has joined one.
  void BootToTheLobbyInALeagueAt(int levels) {
    BootToTheLobbyAt(levels);
    IGameLeagueManager* leagues = ServiceLocator::Leagues();
    ASSERT_NE(leagues, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return leagues->IsEnabled() && leagues->IsRegistered(); }, 3000))
        << "the player joins a league";
  }

  // The first node of `glob` that shows, "" for none.
  std::string Showing(const std::string& glob) const {
    for (Engine::Node* node : harness.Find(glob).All())
      if (harness.Find(node->Path()).Visible()) return node->Path();
    return {};
  }
  bool TapShowing(const std::string& glob) {
    const std::string path = Showing(glob);
    return !path.empty() && harness.Tap(path);
  }

  // The carousel's page of that kind once it turns into full sight; "" for none. The carousel turns by itself.
  template <class Page>
  std::string CarouselPage() {
    std::string found;
    FramesUntil(
        [&] {
          for (Page* page : Lobby()->GetNode().GetComponentsInChildren<Page>()) {
            const Engine::NodeQuery query = harness.Find(page->GetNode().Path());
            if (query.Visible() && query.ScreenRect().x >= 0 &&
                query.ScreenRect().XMax() <= static_cast<float>(Engine::Screen::Width()))
              found = page->GetNode().Path();
          }
          return !found.empty();
        },
        6000);
    return found;
  }

  // The card of the events tab's row of that event, once the tab shows it, `eachFrame` run before each look;
  // null for none. A list's rows of one kind share their name, so the row is told by its node, not by a path.
  Engine::Node* ScoreEventRow(std::int64_t eventId, const std::function<void()>& eachFrame = {}) {
    Engine::Node* found = nullptr;
    FramesUntil(
        [&] {
          if (eachFrame) eachFrame();
          for (ScoreEventTabItem* row : Lobby()->GetNode().GetComponentsInChildren<ScoreEventTabItem>()) {
            if (row->data == nullptr || row->data->EventInstanceId != eventId) continue;
            Engine::Node* card = row->GetNode().Find("Card");
            if (card != nullptr && Engine::NodeQuery({card}, &harness.Shown()).Visible()) found = card;
          }
          return found != nullptr;
        },
        3000);
    return found;
  }
  Engine::Node* HighScoreRow() { return ScoreEventRow(kSeededHighScoreEvent); }
  // Taps the middle of the node where it takes the tap; false when something else takes it.
  bool TapShown(Engine::Node& node) {
    const Engine::Vec2 centre = Engine::NodeQuery({&node}, &harness.Shown()).ScreenRect().Center();
    Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
    if (hit == nullptr || (hit != &node && !hit->IsChildOf(node))) return false;
    harness.PointerDown(centre);
    harness.PointerUp(centre);
    return true;
  }

 private:
  Engine::TestLogSink localizerLog_;
};

}  // namespace Vevidu::Game::Testing
