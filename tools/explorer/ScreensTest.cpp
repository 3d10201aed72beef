#include "tools/explorer/Screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/screens/AchievementsNotificationDialog.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/events/EventScreenTemplates.h"
#include "features/shop/OfferTemplates.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/teams/TeamChatView.h"
#include "services/social/chat/ChatRoom.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Tools::Explorer {
namespace {

// A dialog whose only graphic, its card, stands under a group that lets every hit through, as a toast's does.
void BuildCardThatLetsTapsThrough(Engine::NodeBuilder& root) {
  root.Stretch();
  root.Add<Game::BaseDialog>();
  Engine::NodeBuilder card = root.Child("Card").Size(600, 200).Panel(Engine::Color::White(), 20);
  card.Add<Engine::CanvasGroup>().blocksRaycasts = false;
}

// A dialog with a card and a button on it that takes the player's taps.
void BuildPanelWithAButton(Engine::NodeBuilder& root) {
  root.Stretch();
  root.Add<Game::BaseDialog>();
  root.Child("Card").Size(600, 600).Panel(Engine::Color::White(), 20);
  root.Child("Close").Size(160, 160).Panel(Engine::Color::Black(), 20).Button();
}

// Two templates whose roots share a name: the dialog on top is the one its
// parameters asked for, not the first of that name.
TEST(ScreensTest, ADialogIsNamedByTheTemplateItWasShownFrom) {
  Game::UiTestBed bed;
  for (const char* path : {"UI/Dialogs/Announcements/Journey", "UI/Dialogs/Journeys/Journey"}) {
    Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
    });
  }
  const Screens screens;
  auto parameters = std::make_shared<Game::BaseDialogParams>();
  parameters->AssetName = "UI/Dialogs/Journeys/Journey";
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame(10);

  ASSERT_TRUE(screens.DialogOnTop());
  EXPECT_EQ(screens.Top(), "UI/Dialogs/Journeys/Journey");
}

// The achievements toast, whose card lets every tap through by design, is read through, as the player reads
// what it slides over: the check is of the dialog or the scene beneath, and reads the toast with it.
TEST(ScreensTest, AToastThatTakesNoTapsIsReadWithWhatItCovers) {
  Game::UiTestBed bed;
  const std::string toast = Game::AchievementsNotificationDialog::AssetPath;
  Engine::TemplateRegistry::Main().Register(toast, BuildCardThatLetsTapsThrough);
  Engine::TemplateRegistry::Main().Register("UI/Dialogs/Tests/Panel", BuildPanelWithAButton);
  const Screens screens;
  ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
  const auto show = [&](const std::string& path, bool system) {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = path;
    parameters->IsSystemDialog = system;
    bed.UI.ShowDialog(parameters);
    bed.Harness.Frame(10);
  };
  show(toast, true);
  const std::string scene = screens.Shown().back();
  ASSERT_EQ(screens.Top(), toast);
  EXPECT_EQ(screens.TopTakingTaps(), scene) << "the scene beneath the toast";
  EXPECT_EQ(screens.ReadWith(scene), std::vector<std::string>{toast});
  EXPECT_EQ(screens.DialogWithNothingToTap(), "") << "a toast takes no taps by design";

  // Over a dialog that takes taps, shown first.
  for (const int layer : bed.UI.DialogSortOrder()) {
    if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) dialog->Close();
  }
  bed.Harness.Frame(10);
  show("UI/Dialogs/Tests/Panel", false);
  show(toast, true);
  ASSERT_EQ(screens.Top(), toast);
  EXPECT_EQ(screens.TopTakingTaps(), "UI/Dialogs/Tests/Panel");
  EXPECT_EQ(screens.ReadWith("UI/Dialogs/Tests/Panel"), std::vector<std::string>{toast})
      << "the scene under a dialog that takes taps is not read with it";
  EXPECT_EQ(screens.DialogWithNothingToTap(), "");
}

// Any other dialog with nothing to tap is one the player can neither answer nor close by a tap: every graphic
// behind a group that lets the hits through (built like the toast), a bare panel whose pictures take the taps
// and answer none, a button that is disabled or under a group that takes no input. On top, it is not read
// through as a toast, and is named as such. One that waits beneath a dialog that takes taps (a tutorial that
// closes once the celebration it opened over it is done) needs none: the player taps the one on top.
TEST(ScreensTest, ADialogWithNothingToTapIsNoToastUnlessOneOnTopTakesTheTaps) {
  constexpr const char* kUntappable = "UI/Dialogs/Tests/Untappable";
  constexpr const char* kBarePanel = "UI/Dialogs/Tests/BarePanel";
  constexpr const char* kDisabledButton = "UI/Dialogs/Tests/DisabledButton";
  constexpr const char* kLockedGroup = "UI/Dialogs/Tests/LockedGroup";
  constexpr const char* kPanel = "UI/Dialogs/Tests/Panel";
  struct Case {
    const char* name;
    std::vector<const char*> shown;  // in order, the last one a system dialog over the first
    const char* nothingToTap;
  };
  const Case cases[] = {
      {"nothing to tap on top", {kPanel, kUntappable}, kUntappable},
      {"nothing to tap beneath a panel", {kUntappable, kPanel}, ""},
      {"a bare panel on top", {kPanel, kBarePanel}, kBarePanel},
      {"a disabled button on top", {kPanel, kDisabledButton}, kDisabledButton},
      {"a button in a group that takes no input on top", {kPanel, kLockedGroup}, kLockedGroup},
      {"a working button on top", {kBarePanel, kPanel}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    auto& registry = Engine::TemplateRegistry::Main();
    registry.Register(kUntappable, BuildCardThatLetsTapsThrough);
    registry.Register(kPanel, BuildPanelWithAButton);
    registry.Register(kBarePanel, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
      root.Child("Card")
          .Size(600, 600)
          .Panel(Engine::Color::White(), 20)
          .Child("Art")
          .Size(300, 300)
          .Image(Engine::Color::Black());
    });
    registry.Register(kDisabledButton, [](Engine::NodeBuilder& root) {
      BuildPanelWithAButton(root);
      root.GetNode().Find("Close")->GetComponent<Engine::Button>()->SetInteractable(false);
    });
    registry.Register(kLockedGroup, [](Engine::NodeBuilder& root) {
      BuildPanelWithAButton(root);
      root.Add<Engine::CanvasGroup>().interactable = false;
    });
    const Screens screens;
    ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
    for (const char* path : c.shown) {
      auto parameters = std::make_shared<Game::BaseDialogParams>();
      parameters->AssetName = path;
      parameters->IsSystemDialog = path == c.shown.back();
      bed.UI.ShowDialog(parameters);
      bed.Harness.Frame(10);
    }
    ASSERT_EQ(screens.Top(), c.shown.back());
    if (c.shown.back() == std::string(kUntappable)) {
      EXPECT_EQ(screens.TopTakingTaps(), kUntappable);
      EXPECT_THAT(screens.ReadWith(kPanel), ::testing::IsEmpty());
    }
    EXPECT_EQ(screens.DialogWithNothingToTap(), c.nothingToTap);
  }
}

// The subscription's celebration has nothing to tap while it holds and closes by itself: it is stuck only when
// it outlasts the seconds it shows for.
TEST(ScreensTest, ASplashThatClosesByItselfIsStuckOnlyWhenItOutlastsItsTime) {
  constexpr const char* kSplash = Game::SubscriptionCelebrationParams::Asset;
  constexpr int kAMinuteMs = 60000;
  struct Case {
    const char* name;
    bool holdsForAMinute;
    const char* stuck;
  };
  const Case cases[] = {{"the splash as the game builds it", false, ""},
                        {"a splash that outlasts its time", true, kSplash}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Game::RegisterOfferTemplates();
    if (c.holdsForAMinute) {
      Engine::TemplateRegistry::Main().Register(kSplash, [](Engine::NodeBuilder& root) {
        root.Stretch();
        root.Add<Game::SubscriptionCelebrationSplash>().HoldDelayMS = kAMinuteMs;
        root.Child("Underlay").Stretch().Image(Engine::Color::Black());
      });
    }
    const Screens screens;
    ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
    (void)Game::SubscriptionCelebrationSplash::Display();
    bed.Harness.Advance(Game::SubscriptionCelebrationSplash::FadeSeconds + 0.1);
    ASSERT_EQ(screens.Top(), kSplash);
    ASSERT_EQ(screens.DialogWithNothingToTap(), kSplash) << "nothing on it takes a tap";
    // Its hold runs on for the minute it began with while it tells the usual time it shows for.
    if (c.holdsForAMinute)
      Screens::TopDialog()->GetComponent<Game::SubscriptionCelebrationSplash>()->HoldDelayMS = 1600;
    EXPECT_EQ(screens.StuckDialog([&bed](const std::function<bool()>& done, double seconds) {
      return bed.Harness.AdvanceUntil(done, seconds);
    }),
              c.stuck);
    EXPECT_EQ(screens.Top() == kSplash, c.holdsForAMinute);
  }
}

// A toast shown over a dialog and the scene: each node is filed under what
// shows it, the toast's under the toast, the dialog's under the dialog, and
// one no dialog holds under the scene beneath them.
TEST(ScreensTest, ANodeIsFiledUnderTheDialogOrTheSceneThatShowsIt) {
  Game::UiTestBed bed;
  for (const char* path : {"UI/Dialogs/Tests/Panel", "UI/Dialogs/Tests/Toast"}) {
    Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
      root.Child("Title").Size(100, 100);
    });
  }
  const Screens screens;
  ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
  for (const char* path : {"UI/Dialogs/Tests/Panel", "UI/Dialogs/Tests/Toast"}) {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = path;
    parameters->IsSystemDialog = std::string(path).ends_with("Toast");
    bed.UI.ShowDialog(parameters);
  }
  bed.Harness.Frame(10);
  const auto shown = screens.Shown();
  ASSERT_EQ(shown.size(), 3U) << "the toast, the dialog and the scene";
  ASSERT_EQ(shown[0], "UI/Dialogs/Tests/Toast");
  const auto pathOf = [&bed](const char* name) {
    for (Game::BaseDialog* dialog : bed.Bindings.UI.Root->GetComponentsInChildren<Game::BaseDialog>()) {
      if (dialog->GetNode().Name() == name) return dialog->GetNode().Find("Title")->Path();
    }
    return std::string();
  };
  struct Case {
    std::string node;
    std::string owner;
  };
  for (const Case& c : {Case{pathOf("Toast"), "UI/Dialogs/Tests/Toast"},
                        Case{pathOf("Panel"), "UI/Dialogs/Tests/Panel"}, Case{"StandInBanner/Bar/Label", shown[2]}}) {
    SCOPED_TRACE(c.node);
    ASSERT_FALSE(c.node.empty());
    EXPECT_EQ(screens.OwnerOf(c.node), c.owner);
  }
}

// The system confirm is one template for every caller's question. The simulated ads of a test build name their
// placement and its caps on its body, which the table excuses there; the same findings on another caller's
// question (a sum no icon explains, an identifier) are found.
TEST(ScreensTest, TheSimulatedAdsReadoutIsExcusedOnTheirConfirmOnly) {
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  struct Case {
    const char* header;
    bool excused;
  };
  for (const Case& c : {Case{"Simulated Reward Video", true}, Case{"Simulated Interstitial", true},
                        Case{"Are You Sure?", false}, Case{"Purchase Failed", false}}) {
    SCOPED_TRACE(c.header);
    Game::UiTestBed bed;
    Game::ConfirmDialog::Display(Game::ConfirmDisposition::Neutral, c.header, "Default_LowEngagement - 4 or 600s", {},
                                 "", "", true);
    bed.Harness.Frame(10);
    const auto* dialog = bed.Top<Game::ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    const std::string body = dialog->BodyText->GetNode().Path();
    const Screens screens;
    for (const char* rule : {"internal-name", "lone-amount"}) {
      Engine::ScreenScan::Finding finding;
      finding.check = Engine::ScreenScan::Check::ClippedText;
      finding.rule = rule;
      finding.node = body;
      EXPECT_EQ(table.Excuses(screens.OwnerOf(body), finding), c.excused) << rule << " on " << body;
    }
  }
}

// The walk tells the screen checks which labels write places. Each rank label the events' own templates build
// (a reward tier's on a score screen's rewards, the chest's placing) is among them: showing a French tier's
// ranks ("4 - 10") they count places, where the same labels left out of the list each show a lone amount.
TEST(ScreensTest, EveryRankLabelOfTheEventsWritesPlaces) {
  for (const char* path :
       {Game::EventScreenTemplates::HighScoreScreen, Game::EventChestOverlayDialogParameters::Asset}) {
    SCOPED_TRACE(path);
    Game::UiTestBed bed;
    Game::EventScreenTemplates::Register();
    Engine::Node& shown = Game::Testing::Instantiate(path, *bed.Bindings.UI.SystemCanvas);
    // A score screen before the player has a score lists the rewards.
    if (auto* states = shown.GetComponent<Game::StateSwitch>())
      states->SetState(Game::BaseEventScreenView::RewardState);
    // The chest's header, with the placing, shows as the dialog opens.
    if (auto* chest = shown.GetComponent<Game::EventChestOverlayDialog>()) chest->EventHeader->SetActive(true);
    std::vector<std::string> ranks;
    for (Game::TextLabel* label : shown.GetComponentsInChildren<Game::TextLabel>()) {
      if (label->GetNode().Name() != "Rank" || !label->GetNode().ActiveInHierarchy()) continue;
      label->SetText("4 - 10");
      ranks.push_back(label->GetNode().Path());
    }
    ASSERT_FALSE(ranks.empty());
    bed.Harness.Frame(2);
    const auto loneAmounts = [&bed](const std::vector<std::string>& places) {
      Engine::ScreenScan::Rules rules;
      rules.places = places;
      std::vector<std::string> found;
      for (const auto& finding : Engine::ScreenScan::Run(bed.Harness.Shown(), bed.Harness.Pixels(), rules)) {
        if (finding.rule == "lone-amount") found.push_back(finding.node);
      }
      std::ranges::sort(found);
      return found;
    };
    std::ranges::sort(ranks);
    EXPECT_EQ(loneAmounts({}), ranks) << "each rank label left out shows a lone amount";
    EXPECT_THAT(loneAmounts(Screens::PlaceLabels()), ::testing::IsEmpty());
  }
}

// The walk holds each text to the language the game writes in, the player's locale preference: a score screen
// set to French whose tiers read in English ordinals ("4th - 10th") writes them in another language, where the
// same places read in English, or bare in French ("4 - 10"), are sound. A game without its preferences yet is
// held to no language.
TEST(ScreensTest, TheTiersPlacesAreReadInTheGamesLanguage) {
  struct Case {
    const char* locale;  // the player's preference, none without a preferences manager
    const char* places;
    bool foreign;
  };
  for (const Case& c : {Case{"fr", "4th - 10th", true}, Case{"fr", "4 - 10", false}, Case{"en-US", "4th - 10th", false},
                        Case{nullptr, "4th - 10th", false}}) {
    SCOPED_TRACE(std::string(c.locale != nullptr ? c.locale : "no preferences") + ": " + c.places);
    Game::UiTestBed bed;
    Game::EventScreenTemplates::Register();
    Game::PlayerPreferencesManager preferences(bed.Harness.GetPrefs());
    if (c.locale != nullptr) {
      preferences.SetLocale(c.locale);
      Game::ServiceLocator::SetPreferences(&preferences);
    }
    Engine::Node& shown =
        Game::Testing::Instantiate(Game::EventScreenTemplates::HighScoreScreen, *bed.Bindings.UI.SystemCanvas);
    shown.GetComponent<Game::StateSwitch>()->SetState(Game::BaseEventScreenView::RewardState);
    std::vector<std::string> ranks;
    for (Game::TextLabel* label : shown.GetComponentsInChildren<Game::TextLabel>()) {
      if (label->GetNode().Name() != "Rank" || !label->GetNode().ActiveInHierarchy()) continue;
      label->SetText(c.places);
      ranks.push_back(label->GetNode().Path());
    }
    ASSERT_FALSE(ranks.empty());
    bed.Harness.Frame(2);
    Engine::ScreenScan::Rules rules;
    rules.places = Screens::PlaceLabels();
    rules.language = Screens::Language();
    std::vector<std::string> foreign;
    for (const auto& finding : Engine::ScreenScan::Run(bed.Harness.Shown(), bed.Harness.Pixels(), rules)) {
      if (finding.rule == "foreign-ordinal") foreign.push_back(finding.node);
    }
    std::ranges::sort(foreign);
    std::ranges::sort(ranks);
    EXPECT_EQ(foreign, c.foreign ? ranks : std::vector<std::string>{});
    Game::ServiceLocator::SetPreferences(nullptr);
  }
}

// A busy overlay over the whole game stops it; one confined to a panel (a
// team chat reloading its messages) covers that panel, not the game, and is
// named, so that the walk can tell one that goes from one that stays.
TEST(ScreensTest, ABusyOverlayInsideAPanelDoesNotCoverTheGame) {
  struct Case {
    const char* name;
    bool inAPanel;
    bool active;
    bool overTheGame;
    std::string overAPanel;
  };
  for (const Case& c : {Case{"over the game", false, true, true, ""},
                        Case{"in a panel", true, true, false, "UI/SystemCanvas/Panel/Overlay"},
                        Case{"hidden", false, false, false, ""}, Case{"hidden in a panel", true, false, false, ""}}) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Engine::NodeBuilder canvas(*bed.Bindings.UI.SystemCanvas);
    Engine::NodeBuilder holder = c.inAPanel ? canvas.Child("Panel").Anchor(Engine::AnchorPreset::Center).Size(600, 900)
                                            : canvas.Child("Whole").Stretch();
    holder.Child("Overlay").Stretch().Active(c.active).Add<Game::LoadingScreen>();
    bed.Harness.Frame();
    EXPECT_EQ(Screens::BusyOverlayOverTheGame(), c.overTheGame);
    EXPECT_EQ(Screens::BusyOverlayOverAPanel(), c.overAPanel);
  }
}

// A team chat shown without its room is named, so that the walk can tell a room that comes from one that
// never does; one with its room, or one not shown, is no such chat.
TEST(ScreensTest, ATeamChatShownWithoutItsRoomIsNamed) {
  Services::Social::ChatRoomJoinResultMessage joined;
  joined.Successful = true;
  joined.RoomId = "team-7";
  joined.RoomType = Services::Social::ChatRoomType::Team;
  const auto room = Services::Social::ChatRoom::ParseFromJoinResult(joined, nullptr, nullptr);
  struct Case {
    const char* name;
    bool shown;
    bool withRoom;
    std::string named;
  };
  for (const Case& c : {Case{"waiting for its room", true, false, "UI/SystemCanvas/Chat"},
                        Case{"with its room", true, true, ""}, Case{"not shown", false, false, ""}}) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Engine::NodeBuilder canvas(*bed.Bindings.UI.SystemCanvas);
    Engine::NodeBuilder chat = canvas.Child("Chat").Stretch();
    auto& view = chat.Add<Game::TeamChatView>();
    if (c.withRoom) view.TeamRoom = room;
    chat.Active(c.shown);
    bed.Harness.Frame();
    EXPECT_EQ(Screens::TeamChatWithoutItsRoom(), c.named);
  }
}

// What is on top is busy while a busy overlay covers the game or a panel of its own (or of the scene a screen
// stands on); a panel's shade beneath a dialog (a team chat reloading under the shop opened over it) holds that
// panel only, and the dialog on top is read as it is.
TEST(ScreensTest, OnlyABusyOverlayOverTheGameOrWithinWhatIsOnTopKeepsItBusy) {
  constexpr const char* kTeam = "UI/Dialogs/Tests/Team";
  constexpr const char* kShop = "UI/Dialogs/Tests/Shop";
  struct Case {
    const char* name;
    std::vector<const char*> dialogs;  // shown in turn, each over the one before
    const char* shadeIn;               // the dialog whose panel shows a shade, "" for the scene, null for the game
    bool busy;
  };
  const Case cases[] = {
      {"a panel's shade in the dialog on top", {kTeam}, kTeam, true},
      {"a panel's shade in a dialog beneath the one on top", {kTeam, kShop}, kTeam, false},
      {"a panel's shade in the scene, no dialog over it", {}, "", true},
      {"a panel's shade in the scene, under a dialog", {kShop}, "", false},
      {"a shade over the game, under a dialog", {kShop}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    for (const char* path : {kTeam, kShop}) {
      Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
        root.Stretch();
        root.Add<Game::BaseDialog>();
        root.Child("Panel").Anchor(Engine::AnchorPreset::Center).Size(600, 900).Panel(Engine::Color::White(), 20);
      });
    }
    const Screens screens;
    ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
    for (const char* path : c.dialogs) {
      auto parameters = std::make_shared<Game::BaseDialogParams>();
      parameters->AssetName = path;
      parameters->IsSystemDialog = path == std::string(kShop);
      bed.UI.ShowDialog(parameters);
      bed.Harness.Frame(10);
    }
    Engine::Node* holder = nullptr;
    if (c.shadeIn == nullptr) {
      holder = bed.Bindings.UI.SystemCanvas;
    } else if (*c.shadeIn == '\0') {
      holder = &bed.UI.ActiveScene()->GetNode();
    } else {
      for (Game::BaseDialog* dialog : bed.Bindings.UI.Root->GetComponentsInChildren<Game::BaseDialog>()) {
        const std::string path = c.shadeIn;
        if (dialog->GetNode().Name() == path.substr(path.rfind('/') + 1)) holder = dialog->GetNode().Find("Panel");
      }
    }
    ASSERT_NE(holder, nullptr);
    Engine::NodeBuilder shade(*holder);
    if (c.shadeIn == nullptr) {
      shade.Child("Overlay").Stretch().Add<Game::LoadingScreen>();
    } else {
      shade.Child("Chat")
          .Anchor(Engine::AnchorPreset::Center)
          .Size(500, 500)
          .Child("Reloading")
          .Stretch()
          .Add<Game::LoadingScreen>();
    }
    bed.Harness.Frame();
    ASSERT_EQ(screens.Top(), c.dialogs.empty() ? screens.Shown().back() : c.dialogs.back());
    EXPECT_EQ(screens.BusyOverlayOverTheTop(), c.busy);
  }
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
