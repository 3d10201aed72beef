// The cross-promotion dialog over a player and a picture loader: what the
// player sees and what is recorded and answered for a press, the back key
// and a splash that never arrives; and its pictures at phone sizes.

#include "features/xpromo/XPromoDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/xpromo/XPromo.h"
#include "features/xpromo/XPromoCommands.h"
#include "features/xpromo/XPromoManager.h"
#include "features/xpromo/XPromoTemplates.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The fixture puts the game clock here, in Unix seconds. SamplePromotion starts 100 seconds
// earlier and ends 86400 seconds later, so the promotion is live in these tests.
constexpr std::int64_t kNow = 1'780'000'000;
constexpr std::int32_t kHints = 130002;
constexpr const char* kLink = "https://example.invalid/lanterns";

constexpr const char* kCoinIcon = "Tests/XPromoCoinIcon";

// Coins with an icon drawn in code, and hints.
TestContentPack Content() {
  // The template names have to agree with SamplePromotion, whose rewards look up
  // "e_resource_105191" and "e_resource_130002". A reward whose template is missing makes the
  // parser drop the whole promotion.
  TestContentPack pack;
  game::EntityTemplate& coins = pack.Add(KnownETs::Coins, "e_resource_105191", {game::Resource});
  coins.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
  coins.mutable_components()->mutable_resource()->set_max_value(1'000'000);
  // The path resolves only because the fixture registers a template under the same kCoinIcon name.
  coins.mutable_components()->mutable_asset()->mutable_icon()->set_path(kCoinIcon);
  TestResources::Add(pack, kHints, 0, 1'000'000);
  return pack;
}

std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "xpromo";
  std::filesystem::create_directories(path);
  return path;
}

// Our own sample promotion: two resource grants, 12500 coins first.
std::string SamplePromotion() {
  const std::string payload = R"({"Prefab": "UI/Dialogs/XPromoDialog", "ActionUrl": ")" + std::string(kLink) +
                              R"(", "SplashImage": "https://example.invalid/splash.png",
      "TitleText": "Lantern Lane", "HeaderText1": "Light up the night market",
      "HeaderText2": "A new puzzle game from the makers of Pellmora", "RewardPrefix": "Get",
      "RewardSuffix": "free", "RewardCTA": "Install and open it to collect.", "ButtonText": "Play Lantern Lane",
      "Rewards": [{"grantSubjectId": "e_resource_105191", "grantAmount": 12500},
                  {"grantSubjectId": "e_resource_130002", "grantAmount": 20}]})";
  // JsonPayload is a string that itself holds JSON, not a nested object. Wrapping the text in a
  // JsonValue and dumping it adds the quotes and escapes that the outer object needs.
  const Common::JsonValue text = payload;
  return R"({"Id": 41, "ToAppId": 9001, "StartTime": )" + std::to_string(kNow - 100) + R"(, "EndTime": )" +
         std::to_string(kNow + 86'400) + R"(, "JsonPayload": )" + text.dump() + "}";
}

// The UI first, so the player and its clock sit over its harness.
class XPromoDialogTest : public ::testing::Test {
 protected:
  XPromoDialogTest() : ui_(Engine::HarnessConfig{}), bed_(Content()) {
    XPromoCommands::Register(bed_.Registry);
    RegisterXPromoTemplates();
    Engine::TemplateRegistry::Main().Register(
        kCoinIcon, [](Engine::NodeBuilder& root) { root.Stretch().Panel(Engine::Color::FromBytes(240, 190, 60), 35); });
    bed_.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNow));
    result_.EntityTemplateId = KnownETs::FeatureXPromo;
    // Parsing looks up the reward templates, so bed_ must already hold Content() by now; otherwise
    // result_.XPromo would be null.
    result_.XPromo = XPromo::Parse(Common::Json::Deserialize(SamplePromotion()));
    splash_ = Engine::Texture::Create(880, 480);
    splash_->Fill(Engine::Color::FromBytes(40, 60, 120));
  }

  // Each round draws a UI frame first, then lets the player's manager handle what that frame
  // caused and waits for its saves. Tests can therefore read the record straight after this
  // returns.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  // Until the splash has arrived and the dialog shows, or the dialog has answered.
  void Settle(const Engine::Task<bool>& answered) {
    // The limit of 600 rounds keeps a dialog that neither shows nor answers from hanging the run;
    // the caller's own assertions then fail. Two more frames follow in every case.
    for (int i = 0; i < 600 && !answered.IsCompleted() && !ui_.Harness.Find("**/XPromoDialog/Panel").Visible(); ++i)
      Frames(1);
    Frames(2);
  }
  // With false, the loader finishes at once with a null texture. "Never arrives" thus means a load
  // that failed, not a task left pending. The lambda holds its own reference to the texture.
  XPromoPictureLoader Loader(bool arrives) {
    auto texture = arrives ? splash_ : nullptr;
    return
        [texture](const std::string&) { return Engine::Task<std::shared_ptr<Engine::Texture>>::FromResult(texture); };
  }
  XPromoDialog* Dialog() const {
    const auto dialogs = ui_.Bindings.UI.Root->GetComponentsInChildren<XPromoDialog>(true);
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  // Keeps the actions from xpromo_viewed to xpromo_clicked in the order they were counted. This
  // leans on the enum's order: xpromo_dismissed must lie between those two for the dismissal tests
  // to see it.
  std::vector<StatsAction> Counted() const {
    std::vector<StatsAction> actions;
    for (const auto& count : bed_.Stats.Counts)
      if (count.Action >= StatsAction::xpromo_viewed && count.Action <= StatsAction::xpromo_clicked)
        actions.push_back(count.Action);
    return actions;
  }
  int Sounds(const std::string& name) const {
    const auto& sounds = ui_.Harness.Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.name == name; }));
  }
  std::size_t FlyUps() const { return ui_.Bindings.UI.Root->GetComponentsInChildren<FlyUpText>().size(); }

  UiTestBed ui_;
  PlayerTestBed bed_;
  InterstitialResult result_;
  std::shared_ptr<Engine::Texture> splash_;
};

TEST_F(XPromoDialogTest, APressClaimsOpensTheLinkAndAnswersTrueThenTheFlyUpsFollow) {
  ASSERT_NE(result_.XPromo, nullptr);
  // Only the difference is compared later, so the test does not depend on how many coins the
  // player starts with.
  const auto coinsBefore = bed_.Player().GetCoins();
  const Engine::Task<bool> answered = XPromoDialog::Display(result_, Loader(true));
  Settle(answered);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(ui_.Harness.Find("**/XPromoDialog/Panel").Visible());
  // Both labels show the first grant alone, 12500 with a thousands separator; the 20 hints appear
  // in neither.
  EXPECT_EQ(Dialog()->InlineRewardAmount->Text(), "12,500");
  EXPECT_EQ(Dialog()->BadgeRewardAmount->Text(), "12,500");
  EXPECT_EQ(Dialog()->TitleText->Text(), "Lantern Lane");
  EXPECT_EQ(bed_.Record().xpromo_cooldown().at(41), kNow) << "the impression is recorded on showing";

  ASSERT_TRUE(ui_.Harness.Click("**/XPromoDialog/Panel/OkButton"));
  // Checked before the test runs another frame, so the link has to open as part of the press and
  // not after the dialog has closed.
  EXPECT_EQ(ui_.Harness.OpenedUrls(), std::vector<std::string>{kLink});
  Frames(3);
  ASSERT_TRUE(answered.IsCompleted());
  EXPECT_TRUE(answered.Result());
  // The press also closes the dialog, yet no dismissal may be counted beside the click.
  EXPECT_EQ(Counted(), (std::vector<StatsAction>{StatsAction::xpromo_viewed, StatsAction::xpromo_clicked}));
  EXPECT_EQ(bed_.Player().GetCoins() - coinsBefore, 12500);
  EXPECT_EQ(bed_.Record().claimed_xpromos_size(), 1);
  // Both promotion counts must carry the sample's Id 41 and ToAppId 9001; counts of other actions
  // are skipped.
  for (const auto& count : bed_.Stats.Counts) {
    if (count.Action < StatsAction::xpromo_viewed || count.Action > StatsAction::xpromo_clicked) continue;
    EXPECT_EQ(std::get<std::int64_t>(count.Properties.at(StatsProp::id)), 41);
    EXPECT_EQ(std::get<std::int64_t>(count.Properties.at(StatsProp::for_app_id)), 9001);
  }

  // The advances add up to 0.9, 1.1, 1.2 and 1.7 seconds. With a delay of 1000 ms and a spacing of
  // 500 ms, the first fly-up falls between the first two sums and the second between the last two.
  ui_.Harness.Advance(0.9);
  EXPECT_EQ(Sounds(XPromoDialog::FlyupSound), 0) << "a second passes first";
  ui_.Harness.Advance(0.2);
  EXPECT_EQ(Sounds(XPromoDialog::FlyupSound), 1);
  ui_.Harness.Advance(0.1);
  EXPECT_EQ(FlyUps(), 1U);
  ui_.Harness.Advance(0.5);
  // FlyUps counts the labels present now, so 2 also means that the first one is still there when
  // the second appears.
  EXPECT_EQ(FlyUps(), 2U) << "the second grant flies up half a second later";
}

TEST_F(XPromoDialogTest, TheBackKeyAnswersFalseAndCountsADismissal) {
  const Engine::Task<bool> answered = XPromoDialog::Display(result_, Loader(true));
  Settle(answered);
  ui_.UI.OnEscapePressed();
  // The second press reaches a dialog that is already closing. It must not count another dismissal
  // or answer again.
  ui_.UI.OnEscapePressed();
  Frames(3);
  ASSERT_TRUE(answered.IsCompleted());
  EXPECT_FALSE(answered.Result());
  EXPECT_EQ(Counted(), (std::vector<StatsAction>{StatsAction::xpromo_viewed, StatsAction::xpromo_dismissed}));
  EXPECT_TRUE(ui_.Harness.OpenedUrls().empty());
  EXPECT_EQ(bed_.Record().claimed_xpromos_size(), 0);
  EXPECT_EQ(bed_.Record().xpromo_cooldown_size(), 1) << "the cool-down runs all the same";
}

TEST_F(XPromoDialogTest, ASplashThatNeverArrivesClosesUnseenButLeavesTheImpression) {
  Engine::TestLogSink log;
  const Engine::Task<bool> answered = XPromoDialog::Display(result_, Loader(false));
  bool everShown = false;
  for (int i = 0; i < 600 && !answered.IsCompleted(); ++i) {
    // Visibility is read before each frame, so a panel that flashed up while the load was failing
    // would be noticed.
    everShown = everShown || ui_.Harness.Find("**/XPromoDialog/Panel").Visible();
    Frames(1);
  }
  ASSERT_TRUE(answered.IsCompleted());
  EXPECT_FALSE(answered.Result());
  EXPECT_FALSE(everShown);
  // The unseen dialog still counts a view and a dismissal, and its stamp starts the cool-down just
  // as a shown one does.
  EXPECT_EQ(Counted(), (std::vector<StatsAction>{StatsAction::xpromo_viewed, StatsAction::xpromo_dismissed}));
  EXPECT_EQ(bed_.Record().xpromo_cooldown().at(41), kNow);
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_EQ(errors[0].message, "Failed to load splash image for xpromo, auto closing");
}

TEST_F(XPromoDialogTest, APromotionNamingATemplateTheGameLacksAnswersFalseAtOnce) {
  Engine::TestLogSink log;
  // The promotion is copied before its path is changed, so result_ keeps the valid one.
  auto promotion = std::make_shared<XPromo>(*result_.XPromo);
  promotion->DialogAssetPath = "UI/XPromo/NoSuchPromotionDialog";
  InterstitialResult result = result_;
  result.XPromo = promotion;
  const Engine::Task<bool> answered = XPromoDialog::Display(result, Loader(true));
  Frames(3);
  ASSERT_TRUE(answered.IsCompleted()) << "the caller, a submitted turn perhaps, is not left waiting";
  EXPECT_FALSE(answered.Result());
  // No dialog is ever built here, so the false answer has to come from the dialog's parameters,
  // through Abandon.
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(log.LinesAt(Engine::LogLevel::Error).empty());
}

TEST_F(XPromoDialogTest, TheManagerShowsThePlannersPromotionAndAnswersWithTheDialog) {
  XPromoManager manager;
  // Display hands this loader on to the dialog, so it has to be set before the call.
  manager.LoadPicture = Loader(true);
  const Engine::Task<bool> answered = manager.Display(result_);
  Settle(answered);
  ASSERT_TRUE(ui_.Harness.Click("**/XPromoDialog/Panel/CloseButton"));
  Frames(2);
  ASSERT_TRUE(answered.IsCompleted());
  EXPECT_FALSE(answered.Result());
}

// Its buttons show and take a finger's tap at every phone size.
TEST_F(XPromoDialogTest, TheDialogOpensHeadlessAtEachPhoneSize) {
  Engine::TestLogSink log;
  // The task is a temporary that ends with this statement. The dialog must stay open for the loop
  // below although nobody holds its answer.
  Settle(XPromoDialog::Display(result_, Loader(true)));
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize size : sizes) {
    SCOPED_TRACE(size.Name());
    ui_.Harness.SetScreenSize(size.width, size.height);
    // The layout is read only after two frames at the new size. The same open dialog is resized
    // each time, so it also has to adapt while showing.
    Frames(2);
    EXPECT_TRUE(ui_.Harness.Find("**/XPromoDialog/Panel/OkButton").Visible());
    EXPECT_THAT(ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
    EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / ("XPromoDialog_" + size.Name() + ".png")));
  }
  // The sink was created before the dialog, so this covers opening, each resize and each
  // screenshot.
  EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Vevidu::Game
