/*
 * Runs the dialog against a test player, a real message manager and an image cache fed by a local
 * HTTP server. Each test adds messages as JSON, opens the dialog, steps frames and then checks the
 * nodes, the player's record and the counted stats. The fixture puts its manager in the global
 * service slot and takes it out again at the end, since the dialog finds it there.
 */
#include "features/motd/MOTDDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/motd/MOTDCommands.h"
#include "features/motd/MOTDManager.h"
#include "features/motd/MOTDTemplates.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/images/ImageCache.h"
#include "ui/UiTemplates.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {
namespace {

// The test clock in Unix seconds; live dates and the install date are set relative to it.
constexpr std::int64_t kNow = 1'780'000'000;
constexpr const char* kCoinIcon = "Icons/MOTDTestCoin";

// Gives the coins a wallet, a cap far above the 100 granted here, and the icon path the rewards
// section looks up.
TestContentPack Content() {
  TestContentPack pack;
  game::ComponentSet& coins = *pack.Add(KnownETs::Coins, "e_resource_105191", {game::Resource}).mutable_components();
  coins.mutable_resource()->set_storage(game::WalletStorageLocation);
  coins.mutable_resource()->set_max_value(1'000'000);
  coins.mutable_asset()->mutable_icon()->set_path(kCoinIcon);
  return pack;
}

// Relative to the working directory, so the screenshots land beside wherever the tests are run.
std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "motd";
  std::filesystem::create_directories(path);
  return path;
}

// The dialog over a player, a messages manager and a picture host on the loopback interface.
class MOTDDialogTest : public ::testing::Test {
 protected:
  MOTDDialogTest() : ui_(Engine::HarnessConfig{}), bed_(Content()), cache_(pictures_.Path(), http_) {
    MOTDCommands::Register(bed_.Registry);
    RegisterUiTemplates();
    RegisterMOTDTemplates();
    // A plain 40 by 40 white node stands for the coin icon, so SetIcon has something to build.
    Engine::TemplateRegistry::Main().Register(
        kCoinIcon, [](Engine::NodeBuilder& root) { root.Size(40, 40).Image(Engine::Color::White()); });
    // The install lies 5000 seconds back. The oldest message used here, id 7, went live 700
    // seconds back, so none is hidden as older than the player.
    bed_.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNow));
    *bed_.Record().mutable_install_date() = game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(kNow - 5000));
    ServiceLocator::SetMOTDs(&motds_);
    auto picture = Engine::Texture::Create(64, 40);
    picture->Fill(Engine::Color::FromBytes(60, 140, 200));
    const std::vector<std::uint8_t> png = picture->EncodeToPng();
    // Answers any path with the same PNG; the tests care that a picture arrives, not which one.
    server_.Respond([png](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
  }
  // Both are globals that would otherwise outlast the test: the slot points at motds_, and the
  // mail hook may hold a reference to a test's local.
  ~MOTDDialogTest() override {
    ServiceLocator::SetMOTDs(nullptr);
    MOTDLayoutTemplate::SupportMail = nullptr;
  }

  // Messages go in through AddMOTD, which does not sort, so the pages follow the order of the Add
  // calls.
  void Add(const std::string& json) {
    const auto motd = MOTD::Parse(Common::Json::Deserialize(json));
    ASSERT_TRUE(motd.has_value()) << json;
    motds_.AddMOTD(*motd);
  }
  // Each UI frame is followed by an update of the player manager and a wait for its saves, so the
  // record can be checked once this returns.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  // Until the picture has arrived; the network answers in real time, so this waits on it, not on a clock.
  void WaitForPicture(const std::string& glob) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ui_.Harness.Find(glob).Visible()) {
      // Turns a picture that never comes into a failure after 20 seconds instead of an endless
      // loop.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no picture";
      Frames(1);
      std::this_thread::yield();
    }
  }
  MOTDPictureLoader Loader() {
    return [this](std::string url) { return cache_.LoadImage(std::move(url)); };
  }
  long Counted(StatsAction action) const {
    return std::count_if(bed_.Stats.Counts.begin(), bed_.Stats.Counts.end(),
                         [action](const auto& count) { return count.Action == action; });
  }

  // The order matters: cache_ is built from pictures_ and http_, so it is declared after them and
  // destroyed before them.
  UiTestBed ui_;
  PlayerTestBed bed_;
  MOTDManager motds_;
  Engine::TestHttpServer server_;
  Engine::HttpClient http_;
  Common::TempDirectory pictures_;
  Services::Social::ImageCache cache_;
};

// Each id went live 100 seconds before the one below it: id 1 at 1,779,999,900 and id 3 at
// 1,779,999,700. The payload is spliced in as bare members, without braces of its own.
std::string Message(int id, const std::string& payload) {
  return R"({"Id": )" + std::to_string(id) + R"(, "LiveDate": )" + std::to_string(kNow - std::int64_t{100} * id) +
         ", " + payload + "}";
}

TEST_F(MOTDDialogTest, EveryPageLayoutShowsItsMessageWithThePictureFromTheHost) {
  // The same grant serves both rewarded pages; what differs is how it is claimed.
  const std::string coins = R"("Grants": [{"entity_template_id": "e_resource_105191", "amount": 100}])";
  Add(Message(1, R"("Template": "Body", "Header": "Welcome", "Body": "Play a match every day.")"));
  Add(Message(2, R"("Template": "Image", "Header": "New tiles", "Body": "Fruit tiles are here.", "ActionType": "URL",
                    "ActionUrl": "https://example.invalid/news", "ImageUrl": ")" +
                     server_.Url("/motd/tiles.png") + "\""));
  Add(Message(3,
              R"("Template": "RewardedBody", "Header": "A gift", "Body": "Collect your coins.", "ActionType": "Claim",
                    "RewardsLabel": "Coins", )" +
                  coins));
  // Rewards on opening and hides its post date, the two exceptions that the checks below look for.
  Add(Message(4, R"("Template": "ImageRewardedBody", "Header": "Hints", "RewardOnOpen": true, "RewardsLabel": "Hints",
                    "ShowPostedOn": false, "ImageUrl": ")" +
                     server_.Url("/motd/hints.png") + "\", " + coins));
  motds_.HasUnseenMOTD = true;

  MOTDDialog::Display(Loader());
  Frames(3);
  auto* dialog = dynamic_cast<MOTDDialog*>(ui_.UI.CurrentlyDisplayedDialog(0));
  ASSERT_NE(dialog, nullptr);
  // The flag was raised by hand above, so this shows that opening lowers it.
  EXPECT_FALSE(motds_.HasUnseenMOTD);
  ASSERT_EQ(dialog->PageCount(), 4U);
  // All four are seen although the first page alone has been in view, because seen is recorded
  // when a page is laid out.
  EXPECT_EQ(bed_.Record().seen_motds_size(), 4);
  // Message 4 is the one that rewards on opening; message 3 waits for its button.
  EXPECT_EQ(bed_.Record().rewarded_motds_size(), 1) << "the reward on opening";

  const char* names[] = {"Body", "Image", "RewardedBody", "ImageRewardedBody"};
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(names[page]);
    // Page 0 is in view from the start. The 30 frames give the carousel time to move to the next
    // one.
    if (page > 0) {
      dialog->Pages->OnForwardClicked();
      Frames(30);
    }
    const std::string path = "**/CarouselBody/Page" + std::to_string(page);
    // These two pages carry a picture address; the others have nothing to wait for.
    if (page == 1 || page == 3) WaitForPicture(path + "/Picture/Image");
    // The post date is a single label shared by the pages, switched each time the page in view
    // changes.
    EXPECT_EQ(ui_.Harness.Find("**/Panel/PostedOn").Visible(), page != 3);
    for (const ScreenSize size : kPhoneSizes) {
      ui_.Harness.SetScreenSize(size.width, size.height);
      Frames(2);
      EXPECT_TRUE(
          ui_.Harness.Screenshot(Screens() / (std::string("MOTDDialog_") + names[page] + "_" + size.Name() + ".png")));
    }
  }
  // One for the first page and one for each of the three turns; the changes of screen size add
  // none.
  EXPECT_EQ(Counted(StatsAction::motd_view), 4);
}

TEST_F(MOTDDialogTest, AClaimGrantsOnceAndTheCheckMarkTakesTheButtonsPlace) {
  Add(Message(3, R"("Template": "RewardedBody", "Body": "Collect.", "ActionType": "Claim",
                    "Grants": [{"entity_template_id": "e_resource_105191", "amount": 100}])"));
  MOTDDialog::Display(Loader());
  Frames(3);
  EXPECT_TRUE(ui_.Harness.Find("**/Page0/ActionButton").Visible());
  EXPECT_FALSE(ui_.Harness.Find("**/CarouselNavigation").Visible()) << "one page";
  // Compared as a difference, so the player's starting coins do not matter.
  const std::int32_t before = bed_.Player().GetCoins();
  auto* layout = ui_.Harness.Find("**/Page0").One().GetComponent<MOTDLayoutTemplate>();
  // Calls the handler directly, because after the first claim the button is hidden and could not
  // be pressed.
  layout->OnActionButtonClicked();
  Frames(3);
  // The message is in the rewarded list by now, so this click grants nothing but is still counted,
  // hence the 2 below.
  layout->OnActionButtonClicked();
  Frames(3);
  EXPECT_EQ(bed_.Player().GetCoins() - before, 100);
  EXPECT_TRUE(ui_.Harness.Find("**/Page0/RewardCheckMark").Visible());
  EXPECT_FALSE(ui_.Harness.Find("**/Page0/ActionButton").Visible());
  EXPECT_EQ(Counted(StatsAction::motd_click), 2);
}

TEST_F(MOTDDialogTest, TheRewardsSectionShowsTheFirstRewardsIcon) {
  Add(Message(3, R"("Template": "RewardedBody", "Body": "Collect.", "ActionType": "Claim", "RewardsLabel": "Coins",
                    "Grants": [{"entity_template_id": "e_resource_105191", "amount": 100}])"));
  MOTDDialog::Display(Loader());
  Frames(3);
  // The icon node goes by the last part of its path, placed under the container.
  EXPECT_TRUE(ui_.Harness.Find("**/Page0/RewardsSection/IconContainer/MOTDTestCoin").Visible());
  EXPECT_EQ(ui_.Harness.Find("**/Page0/RewardsSection/Amount").Text(), "100");
}

TEST_F(MOTDDialogTest, OnlyASupportPagesButtonOpensTheSupportMail) {
  int mails = 0;
  // Captures a local by reference; the fixture's destructor empties the hook before the next test.
  MOTDLayoutTemplate::SupportMail = [&mails] { ++mails; };
  Add(Message(1, R"("Template": "Body", "Body": "Write to us.", "ActionType": "Support")"));
  // Has no action type, so its handler counts the click and does nothing more.
  Add(Message(2, R"("Template": "Body", "Body": "Read the news.")"));
  MOTDDialog::Display(Loader());
  Frames(3);
  struct Case {
    const char* page;
    int mailsAfter;
  };
  // The expected number is a running total: the first page raises it to 1 and the second must
  // leave it there.
  for (const Case& c : {Case{"**/Page0", 1}, Case{"**/Page1", 1}}) {
    SCOPED_TRACE(c.page);
    ui_.Harness.Find(c.page).One().GetComponent<MOTDLayoutTemplate>()->OnActionButtonClicked();
    Frames(2);
    EXPECT_EQ(mails, c.mailsAfter);
  }
  EXPECT_EQ(Counted(StatsAction::motd_click), 2);
}

TEST_F(MOTDDialogTest, SevenMessagesShowSixPagesAndSixDots) {
  // One more than the limit. Pages are named from Page0, so the sixth is Page5 and Page6 must not
  // exist.
  for (int id = 1; id <= 7; ++id) Add(Message(id, R"("Template": "Body", "Header": "Note")"));
  MOTDDialog::Display(Loader());
  Frames(3);
  auto* dialog = dynamic_cast<MOTDDialog*>(ui_.UI.CurrentlyDisplayedDialog(0));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->PageCount(), 6U);
  EXPECT_EQ(dialog->Pages->Dots.size(), 6U);
  EXPECT_FALSE(ui_.Harness.Find("**/CarouselBody/Page6").Exists());
  EXPECT_EQ(bed_.Record().seen_motds_size(), 6) << "the seventh was never laid out";
}

TEST_F(MOTDDialogTest, WithNothingToShowTheDialogClosesAtOnce) {
  // Raised with no message at all, to show that the flag drops even when the dialog closes without
  // a page.
  motds_.HasUnseenMOTD = true;
  MOTDDialog::Display(Loader());
  Frames(3);
  EXPECT_EQ(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  EXPECT_FALSE(motds_.HasUnseenMOTD);
}

TEST_F(MOTDDialogTest, APictureThatArrivesAfterTheDialogClosedIsDropped) {
  Add(Message(2, R"("Template": "Image", "Header": "New tiles", "Body": "Fruit tiles are here.",
                    "ImageUrl": "https://example.invalid/late.png")"));
  Engine::Promise<std::shared_ptr<Engine::Texture>> late;
  // The loader ignores the address and hands out the task of a promise the test holds, so the test
  // decides when the picture arrives.
  MOTDDialog::Display([late](std::string) { return late.GetTask(); });
  Frames(3);
  auto* dialog = dynamic_cast<MOTDDialog*>(ui_.UI.CurrentlyDisplayedDialog(0));
  ASSERT_NE(dialog, nullptr);
  dialog->Close();
  // Lets the closing finish, so that the page is gone before the picture is delivered.
  Frames(3);
  ASSERT_EQ(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  late.TrySetResult(Engine::Texture::Create(8, 8));  // resumes the page's load, whose page is gone
  // Nothing is left to compare: the test passes if resuming the load for a vanished page does no
  // harm.
  Frames(2);
}

}  // namespace
}  // namespace Vevidu::Game
