// The account screens in the whole game against the local services: a
// sign-in by e-mail that moves the device to another account, a deleted
// account that starts over as a new installation, and the first screen of a
// new player clear of the ad bar's banner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/lobby/GameBoot.h"
#include "common/Json.h"
#include "common/hub/GameState.h"
#include "common/net/HttpRequestManager.h"
#include "engine/scene/Node.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountDeletedDialog.h"
#include "features/account/CreateAccountScreenView.h"
#include "features/account/DeleteAccountDialog.h"
#include "features/settings/SettingsDialog.h"
#include "platform/ads/BannerBar.h"
#include "services/accounts/UserAccountManager.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/GameButton.h"

namespace Vevidu::Game {
namespace {

// Used both to create the account over HTTP and to fill in the sign-in form, so the two always
// match.
constexpr const char* kSecondEmail = "bea@example.org";
constexpr const char* kSecondPassword = "tulips-in-may";

// Adds to the local-services boot the account screen, the dialogs, the two account ids and a
// second account to sign in to. The templates are registered in the constructor, before a test
// boots.
class AccountBootTest : public Testing::BootOnLocalServices {
 protected:
  AccountBootTest() { GameBoot::RegisterTemplates(); }

  // Null while there is no UI, no active scene or another screen on show, so it can be polled at
  // any frame, a restart included.
  static CreateAccountScreenView* AccountScreen() {
    auto* ui = UIManager::Installed();
    BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
    return scene != nullptr ? dynamic_cast<CreateAccountScreenView*>(scene->GetActiveScreenView()) : nullptr;
  }
  // Looks the node up by name at any depth; null when it isn't there, so it too can be polled.
  template <class T>
  T* Dialog(const std::string& name) const {
    const auto found = harness.Find("**/" + name);
    return found.Exists() ? found.One().GetComponent<T>() : nullptr;
  }
  // Needs a booted context; the id helpers below also need an active account and an active
  // player's game account.
  const Services::Accounts::UserAccountManager& Accounts() const { return *context->Accounts; }
  std::int64_t UserAccountId() const { return Accounts().ActiveAccount()->UserAccountId; }
  std::int64_t GameAccountId() const { return GameState::GameAccount()->GameAccountId; }

  // A user with an e-mail credential on the identity stand-in, made by another device; its user account id.
  std::int64_t CreateEmailAccount() {
    // A request manager of its own keeps this call apart from the running game, as if it came from
    // another device.
    Common::HttpRequestManager requests;
    const Common::JsonValue body = {
        {"appId", environment->AppId()},
        {"confirmEmailTemplateId", 1},
        {"credentials",
         {{{"credentialType", 2}, {"credentialKey", kSecondEmail}, {"credentialValue", kSecondPassword}},
          {{"credentialType", 1}, {"credentialKey", "another-device"}}}}};
    const auto reply = Await(
        requests.Post(bed.Host().BaseUrl() + "/Identity", body.dump(), {{"Action", "CreateAccount"}}, true, {}, false));
    // A reply without text is read as an empty object, so "Successful" falls back to false and the
    // check below reports it.
    const auto parsed = Common::Json::Deserialize(reply.RawText.value_or("{}"));
    // The function returns a value, and gtest's ASSERT macros work only in void functions.
    EXPECT_TRUE(parsed.value("Successful", false)) << reply.RawText.value_or("");
    return parsed["Account"]["AccountId"].get<std::int64_t>();
  }

  // Leaves the harness at the last phone size; a test that needs another must set it again.
  void SaveScreens(const std::string& name) {
    std::filesystem::create_directories("test-out");
    for (const ScreenSize& size : kPhoneSizes) {
      harness.SetScreenSize(size.width, size.height);
      harness.Frame(3);
      EXPECT_TRUE(harness.Screenshot("test-out/" + name + "-" + size.Name() + ".png"));
    }
  }
};

TEST_F(AccountBootTest, SigningInByEmailToAnotherAccountRestartsUnderIt) {
  BootHome();
  const std::int64_t first = UserAccountId();
  const std::int64_t second = CreateEmailAccount();
  // With equal ids the later check for the second account would pass without any switch.
  ASSERT_NE(first, second);
  ASSERT_TRUE(FramesUntil([] { return AccountScreen() != nullptr; }, 3000));
  for (int frame = 0; frame < 120; ++frame) harness.Frame();

  // Not used after the submit, because the restart may take this scene with it.
  CreateAccountScreenView& screen = *AccountScreen();
  screen.OnSignInClicked();
  // The leading spaces must be dropped on the way: the account's e-mail is later compared with the
  // plain address.
  screen.signInEmailInputField->SetText(std::string("  ") + kSecondEmail);
  screen.signInPasswordInputField->SetText(kSecondPassword);
  harness.Frame(30);
  SaveScreens("account-sign-in");
  // Taken before the submit, so that growth of the count shows the restart.
  const int before = graphs;
  screen.OnSignInSubmitClicked();
  // Waits for the new run first; the old one could still count as being at home and end the second
  // wait too early.
  ASSERT_TRUE(FramesUntil([&] { return graphs > before; }));
  // A panic also ends the wait, so that a failed start shows its message and not just a timeout.
  ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
  ASSERT_FALSE(Panicked()) << PanicMessage();
  EXPECT_EQ(Requests("/Identity", "Login", 200), 1U);
  EXPECT_EQ(UserAccountId(), second) << "the new run is the signed-in account's";
  EXPECT_EQ(Accounts().ActiveAccount()->Email(), kSecondEmail);

  // And it stays so on the next start.
  BootHome();
  EXPECT_EQ(UserAccountId(), second);
}

TEST_F(AccountBootTest, ADeletedAccountRestartsIntoTheDeletedDialogAndStartsOverAsANewInstall) {
  BootHome();
  const std::int64_t first = GameAccountId();
  for (int frame = 0; frame < 120; ++frame) harness.Frame();

  (void)SettingsDialog::Display();
  harness.Frame(10);
  ASSERT_TRUE(harness.Click("**/SettingsDialog/Panel/DeleteAccountButton"));
  harness.Frame(10);
  auto* asking = Dialog<ConfirmDialog>("ConfirmDialog");
  ASSERT_NE(asking, nullptr);
  // Deletion takes two dialogs: this confirmation opens the one where the word is typed.
  asking->OnConfirmClicked();
  harness.Frame(10);
  auto* deleting = Dialog<DeleteAccountDialog>("DeleteAccountDialog");
  ASSERT_NE(deleting, nullptr);
  // The word is entered before the delete button is clicked.
  deleting->InputText->SetText("Delete");
  harness.Frame(3);
  SaveScreens("account-delete");
  const int before = graphs;
  ASSERT_TRUE(harness.Click("**/DeleteAccountDialog/Panel/DeleteButton"));

  // The dialog must belong to the new run, so the count of graphs has to grow as well.
  ASSERT_TRUE(FramesUntil([&] { return graphs > before && Dialog<AccountDeletedDialog>("AccountDeletedDialog"); }));
  EXPECT_EQ(Requests("/Identity", "DeleteAccount", 200), 1U);
  // Expected to run out: for 200 frames the start-up should reach neither home nor a panic, as the
  // next lines check.
  FramesUntil([] { return AtHome() || Panicked(); }, 200);
  EXPECT_FALSE(AtHome()) << "the start-up waits for the player";
  EXPECT_FALSE(Panicked());
  SaveScreens("account-deleted");

  ASSERT_TRUE(harness.Click("**/AccountDeletedDialog/Panel/StartOverButton"));
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  // The first boot created one account and starting over creates the second.
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 2U) << "the next start is a new installation";
  EXPECT_NE(GameAccountId(), first);
}

// A new player on the account screen once the ad bar's pacing lets it show: the banner along the bottom covers
// none of the screen's controls, the language row standing on it, at the window's size and at the phones'.
TEST_F(AccountBootTest, TheAccountScreenKeepsClearOfTheBannerWhileOneShows) {
  // Set before BootHome, so that the settings are in place when the start-up reads them.
  prepare = [](StartupContext& startup) {
    // Where no consent is asked the ads load from the start.
    startup.ConsentSettings.inRegulatedRegion = false;
    startup.AdsSettings.fillRate = 1.0F;
  };
  BootHome();
  ASSERT_TRUE(FramesUntil([] { return AccountScreen() != nullptr; }, 3000));
  // The bar's pacing lets it show a minute after the start; writing the suppression evaluates it again.
  harness.Advance(65);
  IAdBanner* bar = UIManager::Installed()->MainAdBanner();
  ASSERT_NE(bar, nullptr);
  bar->SetSuppress(bar->Suppress());
  ASSERT_TRUE(FramesUntil([&] { return bar->IsVisible(); }, 600));
  const std::string banner = std::string("**/") + Platform::Ads::BannerBar::RootName + "/Bar";
  // The bar can be visible before it has a banner, so the banner's own node is awaited separately.
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(banner).Visible(); }, 600)) << "a banner fills the bar";
  ASSERT_TRUE(harness.Find("**/CreateAccount/Language").Visible()) << "the language row shows";

  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  const std::string screen = MainScene::ScreenAssetPath(CreateAccountScreenView::Id);
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  std::filesystem::create_directories("test-out");
  for (const ScreenSize& size : sizes) {
    SCOPED_TRACE(size.Name());
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(3);
    EXPECT_TRUE(harness.Screenshot("test-out/account-banner-" + size.Name() + ".png"));
    std::vector<std::string> covered;
    for (const auto& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), table.RulesFor(screen))) {
      // Only covered controls count here, less those the table excuses for this screen; other
      // findings are passed over.
      if (finding.check == Engine::ScreenScan::Check::Covered && !table.Excuses(screen, finding))
        covered.push_back(finding.node + ": " + finding.text);
    }
    EXPECT_THAT(covered, ::testing::IsEmpty());
    const Engine::Rect row = harness.Find("**/CreateAccount/Language").ScreenRect();
    // The y axis points up, so the row's lower edge is held against the banner's upper edge. Half
    // a pixel is allowed for rounding: over a banner ending at 150 the row may start at 149.5.
    EXPECT_GE(row.YMin(), harness.Find(banner).ScreenRect().YMax() - 0.5F) << "the language row stands on the banner";
  }
  harness.SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace Vevidu::Game
