// The offer dialogs and the home-screen offer widgets headless at phone
// sizes: each is registered, opens without errors, shows no raw
// localization key and keeps its buttons on the screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/EngineAssetManager.h"
#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/shop/HardBotOfferDialog.h"
#include "features/shop/LTOHUD.h"
#include "features/shop/LTOPromptDialog.h"
#include "features/shop/LowGemsDialog.h"
#include "features/shop/NoAdsBundlePromptDialog.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/shop/PiggyBankFollowUpDialogs.h"
#include "features/shop/PiggyBankHUDButton.h"
#include "features/shop/ProgressiveIAPDialog.h"
#include "features/shop/RenewSubscriptionDialog.h"
#include "features/shop/ShopChestsView.h"
#include "features/shop/SkipItsInterruptDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/shop/SkipItsShopDialog.h"
#include "features/shop/StarterBundlePromptDialog.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/shop/SubscriptionInformationDialog.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "features/shop/SubscriptionUpsellShopItem.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/testing/StoreTestContent.h"
#include "match/features/FeatureHardBotManager.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/LTOHUDWidget.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;

// The folder lies under the working directory. Calling this for each picture is fine, since
// create_directories leaves an existing folder alone.
std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "shop_offers";
  std::filesystem::create_directories(directory);
  return directory;
}

// The home screen's offer widgets side by side, as the home tab will host them.
constexpr const char* WidgetsDialog = "UI/Dialogs/OfferWidgetsTestDialog";

// This only stores a builder under the dialog's name. The widgets are made when the dialog is
// built, so the offers and the piggy bank must be prepared before it is shown.
void RegisterWidgetsDialog() {
  Engine::TemplateRegistry::Main().Register(WidgetsDialog, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<BaseDialog>();
    root.Child("Underlay").Stretch().Panel(Engine::Color::FromBytes(200, 225, 240), 0);
    const std::vector<std::pair<const char*, float>> widgets = {{"UI/LTO/LTOHUD", -160},
                                                                {"UI/LTO/ProgressiveHUDButton", -440},
                                                                {"UI/PiggyBank/PiggyBankHUDButton", -620},
                                                                {"UI/PiggyBank/PiggyBankStateSwitch", -820},
                                                                {"UI/PiggyBank/PiggyBankCarouselItem", -1080}};
    for (const auto& [path, y] : widgets) {
      Common::EngineAssetManager assets;
      Engine::Node* created = assets.CreateAsset(path, "", false);
      // A path that yields no node leaves a gap here and no failure. EveryOfferAssetIsRegistered
      // checks the same five paths by name.
      if (created == nullptr) continue;
      created->SetParent(&root.GetNode(), false);
      Engine::NodeBuilder(*created).Anchor(Engine::AnchorPreset::Top, {0, y});
    }
  });
}

// The shop's subscription upsell and chests views in shop cells, as the shop's list hosts them.
constexpr const char* ItemViewsDialog = "UI/Dialogs/ShopItemViewsTestDialog";

// As with the widgets dialog, the lambda runs when the dialog is built. It captures nothing, so it
// can be kept for as long as the registry lives.
void RegisterItemViewsDialog() {
  Engine::TemplateRegistry::Main().Register(ItemViewsDialog, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<BaseDialog>();
    root.Child("Underlay").Stretch().Panel(Engine::Color::FromBytes(228, 222, 210), 0);
    const std::vector<std::pair<const char*, float>> views = {{SubscriptionUpsellShopItem::Asset, -200},
                                                              {ShopChestsView::Asset, -460}};
    for (const auto& [path, y] : views) {
      // The cell's name comes from its offset, which keeps the two apart: -200 gives "Cell200" and
      // -460 gives "Cell460".
      Engine::NodeBuilder cell = root.Child(std::string("Cell") + std::to_string(static_cast<int>(-y)));
      // The offsets lie 260 apart and a cell is 240 high, so 20 stays free between the two and
      // neither view covers the other.
      cell.Anchor(Engine::AnchorPreset::Top, {0, y}).Size(1000, 240);
      Common::EngineAssetManager assets;
      Engine::Node* created = assets.CreateAsset(path, "", false);
      if (created != nullptr) created->SetParent(&cell.GetNode(), false);
    }
  });
}

// The visible buttons whose rectangle leaves the screen.
std::vector<std::string> ButtonsOffScreen(OfferDialogTestBed& bed, ScreenSize size) {
  // Paths are gathered instead of a flag, so a failed comparison with the empty list prints which
  // buttons left the screen.
  std::vector<std::string> outside;
  for (Engine::Button* button : bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    Engine::NodeQuery query({&node}, &bed.shop.ui.Harness.Shown());
    // Hidden buttons are passed over: a dialog may keep some that the player can't see, and where
    // those lie doesn't matter.
    if (!query.Visible()) continue;
    if (!Inside(query.ScreenRect(), size)) outside.push_back(node.Path());
  }
  return outside;
}

// A month's subscription whose first reward is due.
void DueSubscriberReward(OfferDialogTestBed& bed) {
  // The subscription's end is counted from game time, 30 days on. The command runs before the
  // clock is advanced, so the time that passes falls within an active subscription.
  const Common::DateTime now = GameTime::Now();
  bed.Bed().Run(ActivateSubscriptionCommand::Create(StoreTestContent::Monthly, now.AddDays(30), "", "sub-1", "GPA.1"));
  bed.Advance(60);
}

// One row of the screen table. The name is more than a label: it becomes the test case's name and
// the picture's file name, and several tests pick their screens by it, so renaming a row can
// change which checks it gets. A test calls open on a fresh bed, runs the frames, checks, and then
// calls finish if there is one.
struct Screen {
  const char* name;
  std::function<void(OfferDialogTestBed&)> open;
  int frames = 120;  // past the close controls' fade
  // Ends what the screen still waits for, so nothing outlives the test.
  std::function<void(OfferDialogTestBed&)> finish;
};

// Presses collect on each chest overlay still under the root, then runs 200 frames so that what
// the press started can play out while the bed is alive. With no overlay left the loop does
// nothing.
void CollectSubscriberChest(OfferDialogTestBed& bed) {
  for (auto* overlay : bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<SubscriberChestOverlayDialog>()) {
    overlay->ChestOverlay->OnCollectClicked();
  }
  bed.shop.Frames(200);
}

// The table is built on the first call and kept until the program ends, so references to its rows
// stay valid and an index means the same screen throughout. The lambdas capture nothing and get
// the bed as an argument, which lets one row serve many beds.
const std::vector<Screen>& AllScreens() {
  static const std::vector<Screen> screens = {
      {"LTOPromptDialog",
       [](OfferDialogTestBed& bed) {
         // The offer is started before its dialog is asked for. Display's result is dropped on
         // purpose: the test looks at the open dialog and doesn't wait for a player's answer.
         bed.StartOffer(Content::SingleOffer);
         (void)LTOPromptDialog::Display(Content::SingleOffer);
       }},
      {"HolidayLTODialog",
       [](OfferDialogTestBed& bed) {
         bed.StartOffer(Content::HolidayOffer);
         (void)LTOPromptDialog::Display(Content::HolidayOffer);
       }},
      {"MultiOfferLTODialog",
       [](OfferDialogTestBed& bed) {
         bed.StartOffer(Content::MultiOffer);
         (void)LTOPromptDialog::Display(Content::MultiOffer);
       }},
      {"ProgressiveIAPDialog",
       [](OfferDialogTestBed& bed) {
         bed.ClimbLadder();
         (void)ProgressiveIAPDialog::Display(false);
       }},
      {"StarterBundlePromptDialog",
       [](OfferDialogTestBed&) { (void)StarterBundlePromptDialog::Display(Content::Starter); }},
      {"StarterBundle099PromptDialog",
       [](OfferDialogTestBed&) { (void)StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle099); }},
      {"LowGemsDialog", [](OfferDialogTestBed&) { (void)LowGemsDialog::Display(Content::LowGems); }},
      {"NoAdsDialog", [](OfferDialogTestBed&) { (void)NoAdsBundlePromptDialog::Display(Content::NoAds); }},
      {"GenericPackageDialog", [](OfferDialogTestBed&) { (void)GenericPackageDialog::Display(Content::Package); }},
      {"SkipItsInterruptDialog", [](OfferDialogTestBed&) { (void)SkipItsInterruptDialog::Display(); }},
      {"SkipItsShopDialog", [](OfferDialogTestBed&) { (void)SkipItsShopDialog::Display(); }},
      {"SkipItsOfferDialog", [](OfferDialogTestBed&) { (void)SkipItsOfferDialog::Display(); }},
      {"HardBotOfferDialog",
       [](OfferDialogTestBed&) {
         // Without a video source the premium-currency offer applies.
         static FeatureHardBotManager hardBots;
         // The manager is static because the service locator is handed its address, which must
         // stay valid after this lambda returns. Init runs again at each opening, so once for each
         // screen size.
         hardBots.Init();
         ServiceLocator::SetFeatureHardBotManager(&hardBots);
         (void)HardBotOfferDialog::Display(true, "match-1");
       }},
      {"SubscriptionSignupMultiDialog",
       [](OfferDialogTestBed& bed) {
         // The three plans are looked up in the bed's own player, so the templates belong to the
         // content this bed loaded and must not be kept for the next one.
         Player& player = bed.Bed().Player();
         (void)SubscriptionSignupMultiDialog::Display(player.GetEntityTemplateById(StoreTestContent::Weekly),
                                                      player.GetEntityTemplateById(StoreTestContent::Monthly),
                                                      player.GetEntityTemplateById(StoreTestContent::Annual),
                                                      "Play without ads");
       }},
      {"SubscriptionSignupSlimDialog",
       [](OfferDialogTestBed& bed) {
         (void)SubscriptionSignupSlimDialog::Display(
             bed.Bed().Player().GetEntityTemplateById(StoreTestContent::Weekly));
       }},
      {"RenewSubscriptionDialog",
       [](OfferDialogTestBed& bed) {
         (void)RenewSubscriptionDialog::Begin(bed.Bed().Player().GetEntityTemplateById(StoreTestContent::Weekly));
       }},
      {"SubscriptionInformationDialog",
       [](OfferDialogTestBed&) {
         // The links are set before the dialog opens. They are static state of
         // SubscriptionDialogUtils and not of the bed, which is why this row has a finish that
         // sets them back to empty strings for the screens that follow.
         SubscriptionDialogUtils::SetLegalLinks("https://example.test/privacy", "https://example.test/terms",
                                                "https://example.test/cancel");
         SubscriptionInformationDialog::Display();
       },
       120, [](OfferDialogTestBed&) { SubscriptionDialogUtils::SetLegalLinks("", "", ""); }},
      // Opened on the chest, its rewards claimed.
      {"SubscriberChestOverlayDialog",
       [](OfferDialogTestBed& bed) {
         // The reward must be due before the overlay opens, as the screen is meant to show a chest
         // that can be claimed.
         DueSubscriberReward(bed);
         (void)SubscriberChestOverlayDialog::Display();
         // The overlay is looked up in the tree right after this, so it gets five frames to appear
         // first. The tap then opens the chest, and the row's 240 frames, twice the default, leave
         // time for the opening.
         bed.shop.Frames(5);
         for (auto* overlay : bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<SubscriberChestOverlayDialog>())
           overlay->ChestOverlay->OnTapToOpen();
       },
       240, CollectSubscriberChest},
      {"SubscriberRewardsDialog",
       [](OfferDialogTestBed& bed) {
         DueSubscriberReward(bed);
         // This dialog is shown straight through the UI manager. Its parameters need a promise for
         // the answer, so a fresh one is passed that nothing here reads.
         UIManager::Installed()->ShowDialog(std::make_shared<SubscriberRewardsDialogParams>(Engine::Promise<bool>()));
       }},
      // Shown at its height: it closes by itself.
      {"SubscriptionCelebrationSplash", [](OfferDialogTestBed&) { (void)SubscriptionCelebrationSplash::Display(); },
       30},
      {"PiggyBankDialog",
       [](OfferDialogTestBed& bed) {
         (void)bed.piggyBank.Fill(700);
         // Fill's result is dropped, so two frames pass before the dialog opens to let the filling
         // take effect.
         bed.shop.Frames(2);
         PiggyBankDialog::Display("hud_pill");
       }},
      {"PiggyBankPurchasedDialog", [](OfferDialogTestBed&) { PiggyBankPurchasedDialog::Display(); }},
      {"PiggyBankTutorialDialog", [](OfferDialogTestBed&) { PiggyBankTutorialDialog::Display(); }},
      {"PiggyBankPurchaseDialog", [](OfferDialogTestBed&) { PiggyBankPurchaseDialog::Display(); }},
      {"ShopItemViews",
       [](OfferDialogTestBed& bed) {
         // The template has to be registered before ShowDialog, which is given only the asset
         // name. This happens anew at each size, since the lambda runs once for each bed.
         RegisterItemViewsDialog();
         auto parameters = std::make_shared<BaseDialogParams>();
         parameters->AssetName = ItemViewsDialog;
         UIManager::Installed()->ShowDialog(parameters);
         // The views are searched for below, so the dialog gets two frames to be built first.
         bed.shop.Frames(2);
         // A video chest claimed ten minutes ago: its cooldown runs.
         *bed.Bed().Player().Record().mutable_cosmetics_state()->mutable_last_shop_chest_rv() =
             game::ToTimestamp(GameTime::Now().AddSeconds(-600));
         // No shop list feeds the views in this dialog, so each is rendered by hand with a blank
         // item. It comes after the claim time is written, so that the chests view draws with 600
         // seconds already gone.
         for (auto* view : bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<ShopItemViewBase>())
           view->Render(std::make_shared<ShopViewItem>());
       }},
      {"OfferWidgets",
       [](OfferDialogTestBed& bed) {
         // All the state the widgets show is set up before the dialog is built: two offers running
         // at once, a part-filled piggy bank and the offers made ready.
         bed.StartOffer(Content::SingleOffer);
         bed.StartOffer(Content::HolidayOffer);
         (void)bed.piggyBank.Fill(400);
         bed.MakeOffersReady();
         RegisterWidgetsDialog();
         auto parameters = std::make_shared<BaseDialogParams>();
         parameters->AssetName = WidgetsDialog;
         UIManager::Installed()->ShowDialog(parameters);
         bed.shop.Frames(2);
         // The piggy bank buttons are rendered once more by hand, after the two frames in which
         // the dialog and its widgets come up.
         for (auto* button : bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<PiggyBankHUDButton>())
           button->Render();
       }},
  };
  return screens;
}

// Only asks the registry whether each path is known. Nothing is built here; opening and laying out
// the screens is left to the tests below.
TEST(OfferScreensTest, EveryOfferAssetIsRegistered) {
  OfferDialogTestBed bed;
  for (const char* path : {"UI/Dialogs/LTOPromptDialog",
                           "UI/Dialogs/HolidayLTODialog",
                           "UI/Dialogs/MultiOfferLTODialog",
                           "UI/Dialogs/StarterBundlePromptDialog",
                           "UI/Dialogs/StarterBundle099PromptDialog",
                           "UI/Dialogs/LowGemsDialog",
                           "UI/Dialogs/NoAdsDialog",
                           "UI/Dialogs/GenericPackageDialog",
                           "UI/Dialogs/SkipItsInterruptDialog",
                           "UI/Dialogs/SkipItsShopDialog",
                           "UI/Dialogs/SkipItsOfferDialog",
                           "UI/Dialogs/HardBotOfferDialog",
                           "UI/Dialogs/SubscriptionSignupMultiDialog",
                           "UI/Dialogs/SubscriptionSignupSlimDialog",
                           "UI/Dialogs/SubscriptionCelebrationSplash",
                           "UI/Dialogs/SubscriptionInformationDialog",
                           "UI/Dialogs/SubscriberChestOverlayDialog",
                           "UI/Dialogs/SubscriberRewardsDialog",
                           "UI/Dialogs/PiggyBankDialog",
                           "UI/Dialogs/PiggyBankPurchasedDialog",
                           "UI/Dialogs/PiggyBankTutorialDialog",
                           "UI/Dialogs/PiggyBankPurchaseDialog",
                           "UI/Dialogs/ProgressiveIAPDialog",
                           SubscriptionUpsellShopItem::Asset,
                           ShopChestsView::Asset,
                           "UI/LTO/LTOHUD",
                           "UI/LTO/LTOHUDButton",
                           "UI/LTO/ProgressiveHUDButton",
                           "UI/PiggyBank/PiggyBankHUDButton",
                           "UI/PiggyBank/PiggyBankCarouselItem",
                           "UI/PiggyBank/PiggyBankStateSwitch",
                           "UI/PiggyBank/PiggyBankCelebrationAnimation"}) {
    // EXPECT keeps the loop going, so one run names every path that is absent.
    EXPECT_TRUE(Engine::TemplateRegistry::Main().Has(path)) << path;
  }
}

// A case a screen, so that the program's shards share the screens.
class OfferScreenTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OfferScreenTest, AtEachPhoneSize) {
  // The parameter is an index into the table and not the row itself, which keeps it printable and
  // cheap to copy.
  const Screen& screen = AllScreens()[GetParam()];
  // The window's size, the smallest a player plays at, and the phone sizes.
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    // Each size gets its own bed, so purchases, started offers and open dialogs from one size
    // can't reach the next.
    OfferDialogTestBed bed;
    // The size is set before the screen opens, so the dialog is laid out for it from its first
    // frame.
    bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
    screen.open(bed);
    bed.shop.Frames(screen.frames);
    // Comparing with an empty list instead of asking for its size makes a failure print the raw
    // keys themselves.
    EXPECT_EQ(bed.shop.RawKeysShown(), std::vector<std::string>{});
    EXPECT_EQ(ButtonsOffScreen(bed, size), std::vector<std::string>{});
    EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
    // The subscription dialogs' terms read and fit once they have faded in.
    if (std::string_view(screen.name).starts_with("Subscription")) {
      // The prefix takes in the two signup dialogs, the information dialog and the celebration
      // splash. RenewSubscriptionDialog and the two screens that begin with "Subscriber" don't
      // match it, so they skip these two checks.
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    }
    // The picture is taken after the checks but before finish, which may change the screen, as
    // when it collects the chest. Name and size together keep the files of different sizes from
    // overwriting one another.
    EXPECT_TRUE(bed.shop.ui.Harness.Screenshot(Screens() / (std::string(screen.name) + "_" + size.Name() + ".png")));
    // An empty std::function tests false, so rows without a finish are skipped; calling an empty
    // one would throw.
    if (screen.finish) screen.finish(bed);
  }
}

// The reward dialogs among the offers as a player sees them, at the window's size and each phone's: they pass
// every screen check.
TEST(OfferRewardScreensTest, PassEveryScreenCheckAtEachSize) {
  for (const Screen& screen : AllScreens()) {
    const std::string name = screen.name;
    // The names must match the table letter for letter. A row under any other name is passed over
    // without a failure, so renaming one of these three in AllScreens means changing it here too.
    if (name != "ProgressiveIAPDialog" && name != "PiggyBankDialog" && name != "SubscriberChestOverlayDialog") continue;
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(name + " at " + size.Name());
      OfferDialogTestBed bed;
      bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
      screen.open(bed);
      // The row's own frame count is used, so the chest overlay gets 240 frames and the other two
      // screens 120 before they are judged.
      bed.shop.Frames(screen.frames);
      // The bed's rewards have no icon pictures, so the amounts' icons are not checked here.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText})
        EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, check), ::testing::IsEmpty());
      // Needed for the chest overlay, whose finish collects the rewards while the bed still
      // exists.
      if (screen.finish) screen.finish(bed);
    }
  }
}

// A bought product's slot stays on show under its shade: what it still says reads, in either language, at the
// window's size and each phone's.
TEST(MultiOfferLTODialogScreenTest, ASoldOutSlotReadsAtEachSize) {
  for (const char* locale : {"en-US", "fr"}) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(std::string(locale) + " at " + size.Name());
      OfferDialogTestBed bed;
      // The language's sheets are read before the dialog opens, so its texts are made in that
      // language from the start.
      bed.shop.ReadSheetsOf(locale);
      bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
      // These two are asserts because the rest makes no sense without them: with no running offer,
      // or no bought item, there would be no sold-out slot to look at.
      ASSERT_TRUE(bed.StartOffer(Content::MultiOffer));
      // The item is marked bought before the dialog is displayed, so the slot is already sold out
      // when it first appears.
      ASSERT_TRUE(bed.Bed().Run(MarkLTOEtidPurchasedCommand::Create(Content::MultiOffer, Content::ItemA)).successful());
      (void)LTOPromptDialog::Display(Content::MultiOffer);
      // Three frames let the dialog build its rows, so that the icon node can be found by its
      // path.
      bed.shop.Frames(3);
      // The bed's coins have no picture: the game's badge, its mark a letter, stands in the sold-out row.
      const std::vector<Engine::Node*> icons = bed.shop.ui.Harness.Find("**/Slot0/Items/Row0/Icon").All();
      // Exactly one match is required because the badge goes under icons.front(). An empty list
      // would make that call undefined, and two matches would leave one icon without a picture.
      ASSERT_EQ(icons.size(), 1U);
      // The icon templates must be registered before the coins template is built from the registry
      // just below.
      GameIconTemplates::Register();
      Engine::NodeBuilder(
          Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build("UI/Icons/Resource/Coins"), icons.front()))
          .Stretch();
      // The long wait comes after the badge is in place, so the contrast and cover checks see the
      // finished slot, past its fades.
      bed.shop.Frames(120);
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
      // Of all the language and size pairs only the French one at width 540 is kept as a picture;
      // the checks above run for each pair.
      if (std::string_view(locale) == "fr" && size.width == 540)
        EXPECT_TRUE(bed.shop.ui.Harness.Screenshot(Screens() / "MultiOfferLTODialog_sold_out_fr_540x960.png"));
    }
  }
}

// A phone set to a culture while a test lives: its store writes prices in it and the game its numbers.
class DeviceCulture {
 public:
  // The old culture is copied in the initializer list, before the body replaces it. The device's
  // locales and the game's current culture are set together, so store prices and game numbers
  // agree.
  explicit DeviceCulture(const std::string& name) : before_(Common::CultureInfo::CurrentCulture()) {
    Engine::App::SetPreferredLocales(std::vector<std::string>{name});
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(name));
  }
  // The culture returns to what it was before. The preferred locales are cleared instead, so a
  // list set before this object was made does not come back.
  ~DeviceCulture() {
    Common::CultureInfo::SetCurrentCulture(before_);
    Engine::App::SetPreferredLocales(std::nullopt);
  }
  // A copy would restore the culture a second time, when it ended, and perhaps while the first
  // object was still in use.
  DeviceCulture(const DeviceCulture&) = delete;
  DeviceCulture& operator=(const DeviceCulture&) = delete;

 private:
  Common::CultureInfo before_;
};

// A plan's price as the store writes it on a phone of the player's language reads whole in each subscription
// dialog, at the window's size and each phone's. A French phone's "2,99 $US" holds a space that never breaks,
// so the price and its period are one word to the layout.
TEST(SubscriptionPriceScreenTest, APlanPriceReadsWholeOnAPhoneOfEitherLanguage) {
  // Language chooses the text sheets and device the phone's culture. They are separate because the
  // two names can differ, as "fr" and "fr-FR" do.
  struct Case {
    const char* language;
    const char* device;
    const char* weekly;  // the weekly plan's price text
  };
  const Case cases[] = {{"en-US", "en-US", "$2.99/week"}, {"fr", "fr-FR", "2,99\u00A0$US/semaine"}};
  for (const Case& c : cases) {
    for (const Screen& screen : AllScreens()) {
      const std::string name = screen.name;
      // Selects the two signup dialogs by prefix and the renewal dialog by its full name, since
      // that one doesn't begin with "Subscription".
      if (!name.starts_with("SubscriptionSignup") && name != "RenewSubscriptionDialog") continue;
      for (const ScreenSize size : kWalkSizes) {
        SCOPED_TRACE(name + " in " + c.language + " at " + size.Name());
        OfferDialogTestBed bed(false, false);
        // Declared after the bed, so it is destroyed before it: the old culture is back by the
        // time the bed is torn down.
        const DeviceCulture device(c.device);
        bed.shop.ReadSheetsOf(c.language);
        // Loading comes after the culture and the sheets are set, so what it loads is read under
        // both.
        bed.shop.Load();
        bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
        screen.open(bed);
        bed.shop.Frames(screen.frames);
        EXPECT_EQ(
            SubscriptionDialogUtils::PriceText(bed.Bed().Player().GetEntityTemplateById(StoreTestContent::Weekly)),
            c.weekly);
        EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
        // The device name is a character pointer, so it is wrapped in a std::string to compare the
        // letters and not the addresses.
        if (c.device == std::string("fr-FR") && size.width == 540)
          EXPECT_TRUE(bed.shop.ui.Harness.Screenshot(Screens() / (name + "_fr-FR_540x960.png")));
        if (screen.finish) screen.finish(bed);
      }
    }
  }
}

// The range leaves out its end, so the indexes run from 0 to the last row, and a row added to the
// table gets its own case without a change here.
INSTANTIATE_TEST_SUITE_P(EveryOfferScreen, OfferScreenTest, ::testing::Range<std::size_t>(0, AllScreens().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and wants each one once, so the table's names must keep to that.
                           return std::string(AllScreens()[info.param].name);
                         });

}  // namespace
}  // namespace Vevidu::Game
