// The promotion-code dialog over the shop manager and a loopback promotion
// service: what the player sees for each answer, and what the caller hears.

#include "features/analytics/PromotionCodeEntryDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "common/testing/FakeLocalizer.h"
#include "engine/net/TestHttpServer.h"
#include "features/analytics/AnalyticsDialogTemplates.h"
#include "features/store/StoreCommands.h"
#include "features/store/shop/ShopManager.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "services/promocodes/PromoCodeManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
// Prefix of the path to a control in the dialog's panel; tests append a name such as SubmitButton
// or CloseButton.
constexpr const char* kPanel = "**/PromotionCodeEntryDialog/Panel/";

// A check answers `checkReply`; a claim succeeds.
void Serve(Engine::TestHttpServer& server, std::string checkReply) {
  // The reply is captured by value because the handler runs long after this call has returned.
  // Calling again replaces the answer, which the failed-code test uses to give its single dialog
  // three different replies.
  server.Respond([checkReply](const httplib::Request& request, httplib::Response& response) {
    // Check and claim reach the same handler and are told apart by this exact text in the body, so
    // a space after the colon would make a claim be answered as a check.
    const bool claim = request.body.find("\"Claim\":true") != std::string::npos;
    response.set_content(claim ? R"({"Successful":true,"ErrorCode":0})" : checkReply, "application/json");
  });
}

// The contents are pasted in unescaped, so callers pass text that is already valid inside a JSON
// string: "\\n" in a test travels as backslash and n and becomes a line break when the reply is
// parsed.
std::string Granting(const std::string& contents) {
  return R"({"Successful":true,"ErrorCode":0,"Contents":")" + contents + R"(","Payload":"p","PayloadSignature":"s"})";
}

// The UI first, so the player and its clock sit over its harness.
class PromotionCodeEntryDialogTest : public ::testing::Test {
 protected:
  // The service client is initialised before the shop manager that points to it. Of the error
  // codes only 5001 gets a phrase of its own here; any other falls back to the generic one with
  // its number filled in, so 5003 reads "Something went wrong (5003)."
  PromotionCodeEntryDialogTest() : player(Content::Pack()) {
    StoreCommands::Register(player.Registry);
    RegisterAnalyticsDialogTemplates();
    promos.Init(31, "game-token", "user-token", "2.0.1", "device-9");
    shop.Init();
    localizer.SetPhrase(game::General, "promo_code_error_5001", "That code does not exist.");
    localizer.SetPhrase(game::General, "promo_code_error_generic", "Something went wrong ({codeName}).");
    PromotionCodeEntryDialog::AfterClose = [this] { ++afterCloses; };
  }
  // The hook is static while its lambda holds this fixture, so it is emptied before the counter it
  // increments is gone.
  ~PromotionCodeEntryDialogTest() override { PromotionCodeEntryDialog::AfterClose = nullptr; }

  // One step of the game: the UI first, then the player manager, then a wait for its saves, so
  // that no save is still running when the next frame starts.
  void Frame() {
    ui.Harness.Frame();
    player.Manager().Update();
    player.Manager().WaitForSaves();
  }
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 600) {
    // The cap turns a task that never completes into a false answer instead of a hanging test. A
    // task that is already complete costs no frame.
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }
  // Looked up afresh on each call, because a successful code or the close button takes the dialog
  // out of the tree; null is how the tests see that it has closed.
  PromotionCodeEntryDialog* Dialog() const {
    const auto dialogs = ui.Bindings.UI.Root->GetComponentsInChildren<PromotionCodeEntryDialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  // Types the code into the live dialog's field; without a dialog the test fails here, not in a null read.
  void Type(const std::string& code) {
    PromotionCodeEntryDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "no dialog to type the code into";
    dialog->InputField->SetText(code);
  }
  // Types the code and taps submit, then runs until the check has been answered.
  void Submit(const std::string& code) {
    // A fatal assertion leaves only the function it stands in, so each caller of these helpers has
    // to wrap the call to stop as well.
    ASSERT_NO_FATAL_FAILURE(Type(code));
    // Taken before the tap, so that the wait below looks for a new request and not for one left
    // from an earlier try in the same test.
    const std::size_t asked = server.Count();
    ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "SubmitButton"));
    EXPECT_NE(LoadingScreen::Instance(), nullptr) << "the overlay covers the check";
    // Goes on until a request has arrived and the overlay is gone; either alone could be true too
    // early. A submit that never reaches the service uses up all 600 frames.
    for (int i = 0; i < 600 && (server.Count() == asked || LoadingScreen::Instance() != nullptr); ++i) Frame();
    // A few more frames for what follows the overlay's removal, such as the error text or the
    // close.
    for (int i = 0; i < 30; ++i) Frame();
  }
  // The live dialog's error text; without a dialog the test fails and reads "".
  std::string Error() const {
    const PromotionCodeEntryDialog* dialog = Dialog();
    if (dialog == nullptr) {
      // ADD_FAILURE is used because the fatal ASSERT macros compile only in functions returning
      // void.
      ADD_FAILURE() << "no dialog to read the error of";
      return {};
    }
    return dialog->ErrorLabel->Text();
  }
  int Sounds(const std::string& name) const {
    int count = 0;
    for (const auto& event : ui.Harness.Sounds()) count += event.name == name ? 1 : 0;
    return count;
  }
  std::int32_t Amount(std::int32_t etid) {
    return player.Player().GetResourceValue(etid, player.Time.GameTime(), true);
  }
  std::size_t FlyUps() const { return ui.Bindings.UI.Root->GetComponentsInChildren<FlyUpText>().size(); }

  // Declaration order matters: the client is built from the request manager and the server's
  // address, and the shop manager from the client, so each comes after what it uses and is
  // destroyed before it.
  UiTestBed ui;
  PlayerTestBed player;
  Common::FakeLocalizer localizer;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
  Services::PromoCodes::PromoCodeManager promos{requests, server.BaseUrl()};
  ShopManager shop{&promos};
  int afterCloses = 0;
};

TEST_F(PromotionCodeEntryDialogTest, ACodeWithTwoResourceGrantsAppliesBothAndFliesUpTheFirst) {
  // Two lines of template id and amount: 500 of the coins, then 20 of the gems.
  Serve(server, Granting("e_resource_130001,500\\ne_resource_130002,20"));
  const auto answered = PromotionCodeEntryDialog::Display();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Error(), "");
  ASSERT_NO_FATAL_FAILURE(Submit("lantern500"));

  ASSERT_TRUE(FrameUntil(answered));
  ASSERT_TRUE(answered.Result().has_value());
  // Typed in lower case, answered in upper case.
  EXPECT_EQ(answered.Result()->PromoCode, "LANTERN500");
  EXPECT_EQ(answered.Result()->ResourceGrants.size(), 2U);
  EXPECT_EQ(Amount(Content::Coins), 500);
  EXPECT_EQ(Amount(Content::Gems), 20);
  EXPECT_EQ(Sounds(PromotionCodeEntryDialog::SuccessSound), 1);
  EXPECT_EQ(FlyUps(), 1U) << "only the first grant flies up";
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(afterCloses, 1) << "the subscriber rewards are looked for once, at the close";
}

TEST_F(PromotionCodeEntryDialogTest, AFailedCodeShowsItsErrorAndTheDialogStaysForAnotherTry) {
  const auto answered = PromotionCodeEntryDialog::Display();
  struct Case {
    const char* reply;
    std::string error;
  };
  // The three kinds of failure: a code with its own phrase, a code without one, and a reply that
  // claims success but whose contents cannot be read as grants, which shows as 1000.
  const std::vector<Case> cases = {
      {R"({"Successful":false,"ErrorCode":5001})", "That code does not exist."},
      {R"({"Successful":false,"ErrorCode":5003})", "Something went wrong (5003)."},
      {R"({"Successful":true,"ErrorCode":0,"Contents":"no such line","Payload":"p","PayloadSignature":"s"})",
       "Something went wrong (1000)."},
  };
  // All cases run in one open dialog. Each expected text differs from the one before it, so a
  // label still showing the previous error fails the case.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.reply);
    Serve(server, test.reply);
    ASSERT_NO_FATAL_FAILURE(Submit("SPRING"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Error(), test.error);
    EXPECT_FALSE(answered.IsCompleted());
  }
  EXPECT_EQ(Sounds(PromotionCodeEntryDialog::SuccessSound), 0);

  EXPECT_EQ(afterCloses, 0) << "a failed try does not close";

  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "CloseButton"));
  ASSERT_TRUE(FrameUntil(answered));
  EXPECT_EQ(answered.Result(), std::nullopt) << "closed without a successful code";
  EXPECT_EQ(afterCloses, 1) << "the subscriber rewards are looked for at the close";
}

TEST_F(PromotionCodeEntryDialogTest, ACodeWithoutResourceGrantsClosesSilently) {
  Serve(server, Granting("\\n"));  // a line feed: contents without a line to grant
  const auto answered = PromotionCodeEntryDialog::Display();
  ASSERT_NO_FATAL_FAILURE(Submit("EMPTY"));
  ASSERT_TRUE(FrameUntil(answered));
  // Still a success: the caller gets an offer, only with no grants in it, and just the sound and
  // the fly-up are left out.
  ASSERT_TRUE(answered.Result().has_value());
  EXPECT_TRUE(answered.Result()->ResourceGrants.empty());
  EXPECT_EQ(Sounds(PromotionCodeEntryDialog::SuccessSound), 0);
  EXPECT_EQ(FlyUps(), 0U);
}

TEST_F(PromotionCodeEntryDialogTest, ACodeAppliedBeforeIsRefusedWithoutAskingTheService) {
  // Recorded in upper case and typed below in lower case, so the refusal has to hold whatever the
  // case of the typing.
  player.Record().add_applied_promotion_codes("LANTERN500");
  const auto answered = PromotionCodeEntryDialog::Display();
  // Typed and tapped by hand, because Submit would wait its full 600 frames for a request that
  // must not come.
  ASSERT_NO_FATAL_FAILURE(Type("lantern500"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "SubmitButton"));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(server.Count(), 0U);
  EXPECT_EQ(Error(), "Something went wrong (5005).");
  ui.UI.OnEscapePressed();  // the back key, as the game loop hands it over
  ASSERT_TRUE(FrameUntil(answered));
  EXPECT_EQ(answered.Result(), std::nullopt);
  EXPECT_EQ(afterCloses, 1);
}

TEST_F(PromotionCodeEntryDialogTest, AFaultWhileApplyingTakesTheOverlayDownAndReadsAsAFailedRequest) {
  // Initialised after the fixture's own shop manager, so that the dialog applies its code through
  // this one.
  ShopManager withoutService;  // no promotion-code client: applying faults
  withoutService.Init();
  const auto answered = PromotionCodeEntryDialog::Display();
  ASSERT_NO_FATAL_FAILURE(Submit("SPRING"));
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  EXPECT_EQ(server.Count(), 0U);
  // A fault shows as code 0, the same code the dialog shows when it gives up waiting.
  EXPECT_EQ(Error(), "Something went wrong (0).");
  EXPECT_FALSE(answered.IsCompleted());
}

// The service holds its answer to the check until released, then answers `checkReply`; a claim succeeds.
class HeldCheck {
 public:
  HeldCheck(Engine::TestHttpServer& server, std::string checkReply) {
    // The handler keeps its own copy of the shared future, so it does not depend on this object
    // when it waits.
    server.Respond([released = released_, checkReply](const httplib::Request& request, httplib::Response& response) {
      const bool claim = request.body.find("\"Claim\":true") != std::string::npos;
      // Only the check is held back; a claim is answered at once.
      if (!claim) released.wait();
      response.set_content(claim ? R"({"Successful":true,"ErrorCode":0})" : checkReply, "application/json");
    });
  }
  ~HeldCheck() { Release(); }
  void Release() {
    // The destructor calls this again after an explicit release, and setting a promise twice
    // throws, hence the flag.
    if (!done_) release_.set_value();
    done_ = true;
  }

 private:
  // Declared before the future, whose initialiser reads from it. The future can be taken from a
  // promise only once, so it is shared and copied from there.
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
  bool done_ = false;
};

// A check the service never answers must not keep the player behind the overlay: the dialog gives up within
// its bound, while the request's own time-outs and retries would run past a minute. What the service answers
// later still pays once: the code is recorded and a second try is refused as redeemed.
TEST_F(PromotionCodeEntryDialogTest, ACheckLeftUnansweredGivesUpWithinItsBoundAndALateGrantPaysOnce) {
  localizer.SetPhrase(game::General, "promo_code_error_0", "Could not reach the server.");
  localizer.SetPhrase(game::General, "promo_code_error_5005", "You have already redeemed that code.");
  HeldCheck held(server, Granting("e_resource_130001,500"));
  const auto answered = PromotionCodeEntryDialog::Display();
  ASSERT_NO_FATAL_FAILURE(Type("LATE"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "SubmitButton"));
  // One second in, well inside the dialog's limit of 20000 milliseconds, the overlay must still be
  // up.
  ui.Harness.Advance(1);
  ASSERT_NE(LoadingScreen::Instance(), nullptr);

  // Thirty more seconds carry the clock past the 20-second limit while the service still holds its
  // answer.
  ui.Harness.Advance(30);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay went within half a minute";
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Error(), "Could not reach the server.");
  EXPECT_FALSE(answered.IsCompleted());

  held.Release();
  // Two requests are expected: the check held until now and the claim that follows it.
  for (int i = 0; i < 600 && server.Count() < 2; ++i) Frame();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Amount(Content::Coins), 500) << "the late grant is paid";
  EXPECT_EQ(FlyUps(), 0U) << "no fly-up over a dialog that gave up";

  ASSERT_NO_FATAL_FAILURE(Type("late"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "SubmitButton"));
  for (int i = 0; i < 60; ++i) Frame();
  // Still the two from before, so the second try sent nothing.
  EXPECT_EQ(server.Count(), 2U) << "a recorded code is refused without asking the service";
  EXPECT_EQ(Error(), "You have already redeemed that code.");
  EXPECT_EQ(Amount(Content::Coins), 500) << "paid once";
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "CloseButton"));
  ASSERT_TRUE(FrameUntil(answered));
  EXPECT_EQ(answered.Result(), std::nullopt);
}

// The dialog with an error under its field: its field and buttons take a finger's tap and keep
// their taps, and its texts read and fit, at every phone size.
TEST_F(PromotionCodeEntryDialogTest, ItsControlsTakeAFingersTapAtEveryPhoneSize) {
  // Gives the title, prompt, placeholder and button real words, so that the text checks measure
  // what a player would read.
  localizer.SetPhrase(game::General, "promo_code_title", "Promo code");
  localizer.SetPhrase(game::General, "promo_code_prompt", "Type the code you were given");
  localizer.SetPhrase(game::General, "promo_code_placeholder", "Your code");
  localizer.SetPhrase(game::General, "promo_code_submit", "Redeem");
  Serve(server, R"({"Successful":false,"ErrorCode":5001})");
  (void)PromotionCodeEntryDialog::Display();
  // Submitted first so that every size is checked with the error line showing.
  ASSERT_NO_FATAL_FAILURE(Submit("NOPE"));
  ASSERT_EQ(Error(), "That code does not exist.");
  const auto folder = std::filesystem::current_path() / "screens" / "analytics";
  std::filesystem::create_directories(folder);
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    // Gives the layout half a second to settle in the new size before it is measured.
    ui.Harness.Advance(0.5);
    // The checks do not stop at the first finding, so one run reports every size and every kind of
    // problem.
    for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
                             Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Contrast})
      EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
    EXPECT_TRUE(ui.Harness.Screenshot(folder / ("PromotionCodeEntryDialog_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
