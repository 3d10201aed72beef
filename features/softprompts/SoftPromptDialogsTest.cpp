// The three soft prompts over the English sheet and recorded shell hooks:
// only OK makes the real request, each close answers once, the rating
// buttons count and answer as the player chose, the portraits come one after
// another; and every prompt's pictures at phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/ui/CanvasGroup.h"
#include "features/softprompts/FacebookConnectPromptDialog.h"
#include "features/softprompts/PushNotificationPromptDialog.h"
#include "features/softprompts/RateAppSoftPromptDialog.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "features/softprompts/SoftPromptTemplates.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Glob prefixes down to each dialog's panel. The tests append a child path, so these must match
// the node names in the templates: kRating plus "RateGroup/Stars/Star5" finds the fifth star.
constexpr const char* kPush = "**/PushNotificationPromptDialog/Panel/";
constexpr const char* kConnect = "**/FacebookConnectPromptDialog/Panel/";
constexpr const char* kRating = "**/RateAppSoftPromptDialog/Panel/";

std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "softprompts";
  std::filesystem::create_directories(path);
  return path;
}

// The prompts over a harness with the English General sheet; the hooks
// record each request and answer as the test says.
class SoftPromptDialogsTest : public ::testing::Test {
 protected:
  // The templates are registered before a test calls Display, because a dialog is built from the
  // asset name in its parameters. The hooks capture this and read pushGranted_ and connect_ when
  // called, so a test may change the answer up to the moment it presses OK.
  SoftPromptDialogsTest() : ui_(Engine::HarnessConfig{}) {
    RegisterSoftPromptTemplates();
    Testing::LoadBakedSheet(localizer_, game::General, VEVIDU_SHEETS_DIR);
    SoftPromptHooks& hooks = SoftPromptHooks::Installed();
    hooks.AppDisplayName = "Pellmora";
    hooks.PromptForPushPermissions = [this] {
      requests_.emplace_back("push");
      return Engine::Task<bool>::FromResult(pushGranted_);
    };
    hooks.ConnectFacebook = [this] {
      requests_.emplace_back("connect");
      return Engine::Task<SoftPromptHooks::ConnectResult>::FromResult(connect_);
    };
    hooks.SupportMail = [this](const std::string& subject) { requests_.push_back("mail " + subject); };
  }
  // The hooks are process-wide and their lambdas point at this fixture, so they are put back to
  // empty before it goes; otherwise a later call would reach a destroyed object.
  ~SoftPromptDialogsTest() override { SoftPromptHooks::Installed() = SoftPromptHooks(); }

  // Filters by enum range, which relies on the soft review actions standing together between the
  // two bounds, the displayed one included. The order of counting is kept, so callers can compare
  // whole sequences.
  std::vector<StatsAction> Counted() const {
    std::vector<StatsAction> actions;
    // Only the prompt's own events, not the dialog framework's.
    for (const auto& count : ui_.Stats.Counts)
      if (count.Action >= StatsAction::app_soft_review_clicked &&
          count.Action <= StatsAction::app_soft_review_feedback_dismissed)
        actions.push_back(count.Action);
    return actions;
  }
  // A node without a TextLabel gives an empty string, so a wrong node fails the comparison instead
  // of dereferencing null.
  std::string Text(const std::string& glob) {
    const auto* label = ui_.Harness.Find(glob).One().GetComponent<TextLabel>();
    return label != nullptr ? label->Text() : std::string();
  }

  UiTestBed ui_;
  Common::FakeLocalizer localizer_;
  std::vector<std::string> requests_;
  bool pushGranted_ = true;
  SoftPromptHooks::ConnectResult connect_;
};

TEST_F(SoftPromptDialogsTest, ClosingThePushOrConnectPromptWithoutOkAnswersFalseAndRequestsNothing) {
  // The Display functions share one signature, so both prompts run through the same steps; with
  // two ways of closing each, the test opens four dialogs.
  const std::vector<std::pair<std::function<Engine::Task<bool>()>, std::string>> prompts = {
      {PushNotificationPromptDialog::Display, kPush}, {FacebookConnectPromptDialog::Display, kConnect}};
  for (const auto& [display, panel] : prompts) {
    SCOPED_TRACE(panel);
    for (const bool backKey : {false, true}) {
      const Engine::Task<bool> answered = display();
      ui_.Harness.Frame(2);
      if (backKey) {
        ui_.UI.OnEscapePressed();
      } else {
        ASSERT_TRUE(ui_.Harness.Click(panel + "CloseButton"));
      }
      ui_.Harness.Frame(2);
      ASSERT_TRUE(answered.IsCompleted());
      EXPECT_FALSE(answered.Result());
      EXPECT_EQ(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
    }
  }
  // Checked once after all four closes, so a single request from any of them fails the test.
  EXPECT_EQ(requests_, std::vector<std::string>{});
}

TEST_F(SoftPromptDialogsTest, OkOnThePushPromptAsksOnceAndAnswersWhatThePermissionGave) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    requests_.clear();
    pushGranted_ = granted;
    const Engine::Task<bool> answered = PushNotificationPromptDialog::Display();
    ui_.Harness.Frame(2);
    EXPECT_EQ(Text(std::string(kPush) + "HeaderText"), "Never miss your turn");
    auto* dialog = ui_.Bindings.UI.Root->GetComponentsInChildren<PushNotificationPromptDialog>().front();
    // Called directly rather than by a click, with no frame between, to act as a double tap; the
    // second call must not make another request, hence one "push" and not two.
    dialog->OnOkClicked();
    dialog->OnOkClicked();
    ui_.Harness.Frame(2);
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result(), granted);
    EXPECT_EQ(requests_, std::vector<std::string>{"push"});
  }
}

TEST_F(SoftPromptDialogsTest, TheConnectPromptAnswersTheConnectionAndShowsTheErrorOnlyAfterApproval) {
  struct Case {
    const char* name;
    SoftPromptHooks::ConnectResult result;
    bool answer;
    bool alert;
  };
  // Successful decides the answer, while the alert needs approval together with failure: backing
  // out fails too but shows nothing.
  const std::vector<Case> cases = {
      {"connected", {.Successful = true, .PlayerApproved = true}, true, false},
      {"approved, then the connection failed", {.Successful = false, .PlayerApproved = true}, false, true},
      {"backed out", {.Successful = false, .PlayerApproved = false}, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Set before the click, because the hook copies connect_ when OK calls it.
    connect_ = test.result;
    const Engine::Task<bool> answered = FacebookConnectPromptDialog::Display();
    ui_.Harness.Frame(2);
    ASSERT_TRUE(ui_.Harness.Click(std::string(kConnect) + "OkButton"));
    ui_.Harness.Frame(2);
    const auto alerts = ui_.Bindings.UI.Root->GetComponentsInChildren<AlertDialog>();
    EXPECT_EQ(!alerts.empty(), test.alert);
    if (test.alert) {
      EXPECT_FALSE(answered.IsCompleted()) << "the prompt waits for the alert";
      EXPECT_NE(ui_.Harness.Find("**/AlertDialog/**").Text().find("Could not connect"), std::string::npos);
      alerts.front()->Close();
      ui_.Harness.Frame(2);
    }
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result(), test.answer);
  }
  // The list is not cleared between cases, so three entries mean one request per case, the failed
  // and abandoned ones included.
  EXPECT_EQ(requests_, (std::vector<std::string>{"connect", "connect", "connect"}));
}

TEST_F(SoftPromptDialogsTest, TheConnectPortraitsFadeInAQuarterSecondApart) {
  FacebookConnectPromptDialog::Display();
  ui_.Harness.Frame();
  auto* dialog = ui_.Bindings.UI.Root->GetComponentsInChildren<FacebookConnectPromptDialog>().front();
  ASSERT_EQ(dialog->ProfilePictures.size(), 3U);
  std::vector<std::optional<double>> firstSeen(3);
  std::vector<std::optional<double>> opaque(3);
  constexpr double step = 1.0 / 60;  // one frame
  // Ninety frames make 1.5 seconds. The last portrait should start at 0.5 and be opaque at 1.0, so
  // every fade has time to end within the loop.
  for (int tick = 0; tick <= 90; ++tick) {
    for (std::size_t i = 0; i < 3; ++i) {
      const float alpha = dialog->ProfilePictures[i]->alpha;
      if (!firstSeen[i] && alpha > 0) firstSeen[i] = tick * step;
      if (!opaque[i] && alpha >= 1) opaque[i] = tick * step;
    }
    ui_.Harness.Advance(step);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(firstSeen[i].has_value());
    ASSERT_TRUE(opaque[i].has_value());
    // The tolerance of 0.035 is just over two frames of 1/60 second, as samples fall on whole
    // frames. For portrait 2 the expected start is 0.5 and the expected end 1.0.
    EXPECT_NEAR(*firstSeen[i], 0.25 * static_cast<double>(i), 0.035);
    EXPECT_NEAR(*opaque[i] - 0.25 * static_cast<double>(i), 0.5, 0.035);
  }
}

TEST_F(SoftPromptDialogsTest, EachRatingButtonCountsAndAnswersAsThePlayerChose) {
  // What the player does after a low rating; Nothing also stands for the cases that never reach
  // the feedback page.
  enum class Then { Nothing, Dismiss, Feedback, BackKey };
  struct Case {
    const char* name;
    std::string button;  // empty: the back key on the rating page
    Then then;
    bool answer;
    std::vector<StatsAction> counted;
    std::optional<std::int64_t> stars;
    std::vector<std::string> requests;
  };
  using A = StatsAction;
  // The four stars case expects no dismissal, since the back key goes to Close and passes by the
  // handlers that count one. The cancel button does count one, and only the feedback case leaves a
  // mail.
  const std::vector<Case> cases = {
      {"five stars",
       "RateGroup/Stars/Star5",
       Then::Nothing,
       true,
       {A::app_soft_review_displayed, A::app_soft_review_clicked},
       5,
       {}},
      {"three stars, then dismiss",
       "RateGroup/Stars/Star3",
       Then::Dismiss,
       false,
       {A::app_soft_review_displayed, A::app_soft_review_clicked, A::app_soft_review_feedback_dismissed},
       3,
       {}},
      {"one star, then feedback",
       "RateGroup/Stars/Star1",
       Then::Feedback,
       false,
       {A::app_soft_review_displayed, A::app_soft_review_clicked, A::app_soft_review_feedback_displayed},
       1,
       {"mail Pellmora Feedback"}},
      {"four stars, then the back key",
       "RateGroup/Stars/Star4",
       Then::BackKey,
       false,
       {A::app_soft_review_displayed, A::app_soft_review_clicked},
       4,
       {}},
      {"close",
       "RateGroup/CancelButton",
       Then::Nothing,
       false,
       {A::app_soft_review_displayed, A::app_soft_review_dismissed},
       std::nullopt,
       {}},
      {"the back key on the rating page", "", Then::Nothing, false, {A::app_soft_review_displayed}, std::nullopt, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ui_.Stats.Counts.clear();
    requests_.clear();
    const Engine::Task<bool> answered = RateAppSoftPromptDialog::Display();
    ui_.Harness.Frame(2);
    auto* dialog = ui_.Bindings.UI.Root->GetComponentsInChildren<RateAppSoftPromptDialog>().front();
    // The sheet text takes its name from AppDisplayName, so this also covers the substitution.
    EXPECT_EQ(Text(std::string(kRating) + "HeaderText"), "Enjoying Pellmora?");
    EXPECT_FALSE(ui_.Harness.Find(std::string(kRating) + "FeedbackGroup").Visible());
    if (test.button.empty()) {
      ui_.UI.OnEscapePressed();
    } else {
      ASSERT_TRUE(ui_.Harness.Click(kRating + test.button));
    }
    // No frame is advanced between the click and this check, so the answer must come inside the
    // click itself.
    if (test.answer) {
      EXPECT_TRUE(answered.IsCompleted()) << "five stars answer at once";
      EXPECT_FALSE(dialog->IsOnFeedbackPage());
    }
    if (test.then != Then::Nothing) {
      EXPECT_TRUE(dialog->IsOnFeedbackPage());
      // Longer than PageFadeSeconds, which is 0.5, so both fades have ended before the page is
      // checked.
      ui_.Harness.Advance(0.6);
      EXPECT_TRUE(ui_.Harness.Find(std::string(kRating) + "FeedbackGroup").Visible());
      EXPECT_FALSE(answered.IsCompleted());
      // The click's own result is left unchecked, as it may hit nothing. What counts is that
      // Star5, which answers true on the rating page, leaves the task pending here.
      ui_.Harness.Click(std::string(kRating) + "RateGroup/Stars/Star5");
      EXPECT_FALSE(answered.IsCompleted()) << "the faded stars take no more taps";
    }
    if (test.then == Then::Dismiss) {
      ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "FeedbackGroup/DismissButton"));
    } else if (test.then == Then::Feedback) {
      ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "FeedbackGroup/FeedbackButton"));
    } else if (test.then == Then::BackKey) {
      ui_.UI.OnEscapePressed();
    }
    ui_.Harness.Frame(2);
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result(), test.answer);
    EXPECT_EQ(Counted(), test.counted);
    // Cases without stars skip this lookup's checks; the sequence compared above already shows
    // that they counted no click.
    const auto clicked = std::find_if(ui_.Stats.Counts.begin(), ui_.Stats.Counts.end(),
                                      [](const auto& count) { return count.Action == A::app_soft_review_clicked; });
    if (test.stars) {
      ASSERT_NE(clicked, ui_.Stats.Counts.end());
      // std::get throws unless the property is held as exactly int32, so the stored type is
      // checked along with the value.
      EXPECT_EQ(std::get<std::int32_t>(clicked->Properties.at(StatsProp::stars)), *test.stars);
    }
    EXPECT_EQ(requests_, test.requests);
    EXPECT_EQ(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  }
}

TEST_F(SoftPromptDialogsTest, EveryPromptOpensHeadlessAtEachPhoneSize) {
  struct Picture {
    std::string name;
    std::function<void()> open;
    std::string mustShow;
  };
  // The last field names a button of the wanted page, so the feedback picture fails if the page
  // never turned.
  const std::vector<Picture> pictures = {
      {"PushNotificationPromptDialog", [] { PushNotificationPromptDialog::Display(); },
       std::string(kPush) + "OkButton"},
      {"FacebookConnectPromptDialog", [] { FacebookConnectPromptDialog::Display(); },
       std::string(kConnect) + "OkButton"},
      {"RateAppSoftPromptDialog", [] { RateAppSoftPromptDialog::Display(); },
       std::string(kRating) + "RateGroup/CancelButton"},
      {"RateAppSoftPromptDialog_Feedback",
       [this] {
         RateAppSoftPromptDialog::Display();
         ui_.Harness.Frame();
         ui_.Bindings.UI.Root->GetComponentsInChildren<RateAppSoftPromptDialog>().front()->OnTwoStarClicked();
       },
       std::string(kRating) + "FeedbackGroup/FeedbackButton"},
  };
  Engine::TestLogSink log;
  for (const Picture& picture : pictures) {
    picture.open();
    // One second covers the longest opening animation: the third portrait starts at 0.5 and needs
    // 0.5 more.
    ui_.Harness.Advance(1.0);
    // The same open dialog is resized for each phone, so this checks the layout adapting in place.
    // The two frames after the resize come before the scans and the picture, which would otherwise
    // see the previous size.
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(picture.name + " at " + size.Name());
      ui_.Harness.SetScreenSize(size.width, size.height);
      ui_.Harness.Frame(2);
      EXPECT_TRUE(ui_.Harness.Find(picture.mustShow).Visible());
      EXPECT_THAT(ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
      EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / (picture.name + "_" + size.Name() + ".png")));
    }
    if (BaseDialog* open = ui_.UI.CurrentlyDisplayedDialog(0)) open->Close();
    ui_.Harness.Frame(2);
  }
  // The sink exists before the first dialog opens, so an error line logged by any opening, resize
  // or close fails here.
  EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Vevidu::Game
