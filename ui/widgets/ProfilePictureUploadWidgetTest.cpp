/*
 * Runs the upload flow end to end against a scripted photo picker and cropper, a fake social
 * service and a fake overlay. The two fakes write into one event list, so a test can compare the
 * order of display, upload and hide as a whole. Tests that stop at an alert start the flow, keep
 * its task, look at the screen, tap OK and only then await the answer. Counts of live textures,
 * taken before and after a run, show whether the flow released what it decoded and cropped.
 */
#include "ui/widgets/ProfilePictureUploadWidget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "platform/photos/ImageCropper.h"
#include "platform/photos/PhotoPicker.h"
#include "player/ports/ISocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/IBusyOverlay.h"

namespace Vevidu::Game {
namespace {

using Platform::Photos::ImageCropper;
using Platform::Photos::Permission;
using Platform::Photos::PhotoPicker;

// The alert's root node; the tests append "/Panel/..." to reach its header, body and button.
constexpr const char* kAlert = "UI/DialogCanvas/0/AlertDialog";

// The social service's picture storage: keeps what it was sent, answers as told.
class FakeSocial : public ISocialManager {
 public:
  ILeagueManager* Leagues() override { return nullptr; }
  // Notes the picture and the event before it answers, so a fault, a refusal and a held reply all
  // leave a trace. A fault takes precedence over a held reply, and a held reply over accepts.
  Engine::Task<bool> UploadCustomProfilePicture(std::shared_ptr<Engine::Texture> picture) override {
    uploaded.push_back(std::move(picture));
    // Tells the two overlays apart: FakeOverlay brings up no loading screen, so the longer text
    // appears only when the widget fell back on the real one.
    if (events) events->push_back(LoadingScreen::Instance() != nullptr ? "upload behind the loading screen" : "upload");
    if (faults)
      return Engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("connection lost")));
    if (held != nullptr) return held->GetTask();
    return Engine::Task<bool>::FromResult(accepts);
  }
  bool accepts = true;
  bool faults = false;
  // The service's answer while the test holds it back.
  Engine::Promise<bool>* held = nullptr;
  // Shared pointers keep the picture objects readable after the flow has ended, even one that the
  // flow has destroyed.
  std::vector<std::shared_ptr<Engine::Texture>> uploaded;
  std::vector<std::string>* events = nullptr;
};

// One upload's overlay: notes its display, its hide and, when it goes up and never hidden, its take-down.
class FakeOverlay : public IBusyOverlay {
 public:
  explicit FakeOverlay(std::vector<std::string>& events) : events_(events) {}
  // A copy made while the overlay is up would note its own take-down and add a second event.
  FakeOverlay(const FakeOverlay&) = delete;
  FakeOverlay& operator=(const FakeOverlay&) = delete;
  ~FakeOverlay() override {
    if (up_) events_.push_back("taken down");
  }
  Engine::Task<void> Display(std::string title, float /*minWaitTime*/, float /*showDelay*/,
                             std::string assetPath) override {
    // Display and Hide finish at once, so a flow behind this overlay waits only for the service,
    // the alerts, the picker and the cropper.
    up_ = true;
    events_.push_back("display " + title + " " + assetPath);
    return Engine::CompletedTask();
  }
  Engine::Task<void> Hide() override {
    up_ = false;
    events_.push_back("hide");
    return Engine::CompletedTask();
  }

 private:
  std::vector<std::string>& events_;
  bool up_ = false;
};

// Gives each test a widget on its own node, a folder for its picture files, and fakes wired to the
// shared event list.
class ProfilePictureUploadWidgetTest : public ::testing::Test {
 public:
  ProfilePictureUploadWidgetTest() {
    // Picker and cropper are reached through Main() and outlive the test, so a script such as
    // Confirms = false would otherwise carry over into the next one.
    PhotoPicker::Main().Reset();
    ImageCropper::Main().Reset();
    social_.events = &events_;
    ServiceLocator::SetSocial(&social_);
    // The test's name and the process id keep tests that run at the same time out of each other's
    // files.
    folder_ = std::filesystem::temp_directory_path() /
              ("picture-upload-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    widget_ = &Engine::Node::Create("Profile").AddComponent<ProfilePictureUploadWidget>();
    widget_->BusyOverlay = [this] { return std::make_unique<FakeOverlay>(events_); };
    widget_->OnProfilePictureSet = [this] { ++picturesSet_; };
  }
  ~ProfilePictureUploadWidgetTest() override {
    PhotoPicker::Main().Reset();
    ImageCropper::Main().Reset();
    std::filesystem::remove_all(folder_);
  }

  // A 400 × 300 photo, green in its middle square and red at the sides.
  std::string Photo() const {
    auto texture = Engine::Texture::Create(400, 300);
    for (int y = 0; y < 300; ++y) {
      // Columns 50 to 349 are green: 300 of them, as many as the photo has rows, so the largest
      // centred square holds no red.
      for (int x = 0; x < 400; ++x)
        texture->SetPixel(x, y, x < 50 || x >= 350 ? Engine::Color(1, 0, 0) : Engine::Color(0, 1, 0));
    }
    const std::filesystem::path file = folder_ / "photo.png";
    EXPECT_TRUE(texture->SavePng(file));
    // Released before the path is returned, so a live count taken after this call does not include
    // the helper's own texture.
    texture->Destroy();
    return file.string();
  }
  // The stream is a temporary, closed at the end of its statement, so the bytes are on file before
  // the path is handed out.
  std::string File(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return (folder_ / name).string();
  }
  // Looks for the node first, so no text is read from an alert that is not there. The header is
  // compared with the localization key itself, which is what the alert shows in this test bed.
  bool AlertShows(const std::string& header) const {
    return bed.Harness.Find(kAlert).Exists() &&
           bed.Harness.Find(std::string(kAlert) + "/Panel/Header").Text() == header;
  }

  UiTestBed bed;
  std::vector<std::string> events_;
  FakeSocial social_;
  std::filesystem::path folder_;
  // Not owned here: the component belongs to the "Profile" node.
  ProfilePictureUploadWidget* widget_ = nullptr;
  int picturesSet_ = 0;
};

TEST_F(ProfilePictureUploadWidgetTest, APickedPhotoIsCutToTheMiddleAndUploadedAt256Square) {
  PhotoPicker::Main().ScriptedPath = Photo();
  // Taken after Photo() has run, so the difference below comes from the flow alone.
  const std::size_t live = Engine::Texture::LiveCount();
  Engine::TestLogSink logs;
  EXPECT_TRUE(bed.Harness.Await(widget_->PickAndUploadImage()));
  ASSERT_EQ(social_.uploaded.size(), 1U);
  const Engine::Texture& picture = *social_.uploaded[0];
  EXPECT_EQ(picture.Width(), 256);
  EXPECT_EQ(picture.Height(), 256);
  EXPECT_FALSE(picture.IsDestroyed());
  // Opposite corners would be the first to turn red if the cut reached into the side strips.
  EXPECT_EQ(picture.GetPixel(0, 0), Engine::Color(0, 1, 0));
  EXPECT_EQ(picture.GetPixel(255, 255), Engine::Color(0, 1, 0));
  EXPECT_EQ(Engine::Texture::LiveCount(), live + 1);  // the decoded photo is gone, the upload kept
  EXPECT_EQ(events_, (std::vector<std::string>{"display Setting Profile Picture SceneElements/LoadingScreen", "upload",
                                               "hide"}));
  EXPECT_FALSE(bed.Harness.Find(kAlert).Exists());
  EXPECT_EQ(picturesSet_, 1);
  const Platform::Photos::CropSettings& settings = ImageCropper::Main().LastSettings;
  EXPECT_TRUE(settings.OvalSelection);
  EXPECT_EQ(settings.SelectionMinAspectRatio, 1);
  EXPECT_EQ(settings.SelectionMaxAspectRatio, 1);
  EXPECT_EQ(settings.ImageBackground, Engine::Color(1, 1, 1, 1));
}

TEST_F(ProfilePictureUploadWidgetTest, AFailureAfterThePickShowsTheAlertAnswersFalseAndReleasesItsTextures) {
  // One way to fail: arrange sets up the fakes and returns the path to pick, error is the exact
  // log message expected, and events stays empty for failures that come before the overlay is
  // shown.
  struct Case {
    const char* name;
    std::function<std::string(ProfilePictureUploadWidgetTest&)> arrange;
    const char* error;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"a file without bytes", [](auto& t) { return t.File("empty.png", ""); }, "bytes null", {}},
      {"bytes that are no picture",
       [](auto& t) { return t.File("text.png", "not a picture"); },
       "LoadImage failed",
       {}},
      {"a cancelled crop",
       [](auto& t) {
         // The cropper then reports an unconfirmed crop, which CropImage answers with null.
         ImageCropper::Main().Confirms = false;
         return t.Photo();
       },
       "Crop failed",
       {}},
      {"a refused upload",
       [](auto& t) {
         t.social_.accepts = false;
         return t.Photo();
       },
       "Upload failed",
       {"display Setting Profile Picture SceneElements/LoadingScreen", "upload", "hide"}},
      {"an upload that faults",
       [](auto& t) {
         t.social_.faults = true;
         return t.Photo();
       },
       "Upload faulted: connection lost",
       {"display Setting Profile Picture SceneElements/LoadingScreen", "upload", "hide"}},
  };
  // The alert's texts draw through textures cached for later alerts: fill that cache first.
  Engine::Task<bool> warmUp =
      AlertDialog::Display("alert_generic_error_header", "alert_profile_picture_failed", "", false);
  // Display has already put the alert up by now, though its task is not awaited until after the
  // tap.
  EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
  bed.Harness.Await(warmUp);
  bed.Harness.Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case's script. Left in place, the cancelled crop would stop the two
    // upload cases before they reach the service.
    ImageCropper::Main().Reset();
    social_.accepts = true;
    social_.faults = false;
    social_.uploaded.clear();
    events_.clear();
    picturesSet_ = 0;
    // Comes before the live count, since arranging a case may create and destroy a texture of its
    // own.
    PhotoPicker::Main().ScriptedPath = c.arrange(*this);
    const std::size_t live = Engine::Texture::LiveCount();
    Engine::TestLogSink logs;
    // Kept rather than awaited: the flow stays suspended on its alert until OK is tapped further
    // down.
    Engine::Task<bool> answer = widget_->PickAndUploadImage();
    bed.Harness.Frame();
    ASSERT_TRUE(AlertShows("alert_generic_error_header"));
    EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Body").Text(), "alert_profile_picture_failed");
    EXPECT_EQ(events_, c.events);  // the overlay is gone before the alert shows
    bool logged = false;
    // Searches the lines instead of counting them, because one run logs several errors: the
    // faulting upload logs the picked path, then "Upload faulted: connection lost", then "Upload
    // failed".
    for (const auto& line : logs.LinesAt(Engine::LogLevel::Error)) logged = logged || line.message == c.error;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(picturesSet_, 0);
    EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
    EXPECT_FALSE(bed.Harness.Await(answer));
    EXPECT_EQ(picturesSet_, 0) << "nothing was set";
    bed.Harness.Frame();
    // In the refused and the faulting case the fake still holds a pointer to the picture, so the
    // count returns to its start only because UploadImage destroys the texture explicitly.
    EXPECT_EQ(Engine::Texture::LiveCount(), live);  // the alert's own are gone with it
  }
}

TEST_F(ProfilePictureUploadWidgetTest, WithoutAnOverlayOfItsOwnTheUploadWaitsBehindTheLoadingScreen) {
  // An empty function makes UploadImage create its LoadingScreenOverlay.
  widget_->BusyOverlay = {};
  // A refusal ends in the alert, which gives the test a fixed point at which the loading screen
  // must already be gone.
  social_.accepts = false;
  PhotoPicker::Main().ScriptedPath = Photo();
  Engine::Task<bool> answer = widget_->PickAndUploadImage();
  // The real loading screen may need time to come and go, so the harness advances until the alert
  // shows instead of drawing a single frame.
  ASSERT_TRUE(bed.Harness.AdvanceUntil([this] { return AlertShows("alert_generic_error_header"); }, 5));
  // No display or hide is noted, as only FakeOverlay writes those.
  EXPECT_EQ(events_, std::vector<std::string>{"upload behind the loading screen"});
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);  // hidden before the alert shows
  EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
  EXPECT_FALSE(bed.Harness.Await(answer));
}

TEST_F(ProfilePictureUploadWidgetTest, AWidgetTornDownMidUploadTakesItsOverlayDownAndNeverResumes) {
  // The profile screen closes, or a restart tears it down, while the upload
  // waits behind the modal overlay: nothing else would ever hide it.
  struct Case {
    const char* name;
    bool ownOverlay;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"behind the loading screen", false, {"upload behind the loading screen"}},
      {"behind an overlay of its own",
       true,
       {"display Setting Profile Picture SceneElements/LoadingScreen", "upload", "taken down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    social_.uploaded.clear();
    // Each case destroys its widget, so it makes one of its own and leaves the fixture's alone.
    auto* widget = &Engine::Node::Create("Closing").AddComponent<ProfilePictureUploadWidget>();
    if (c.ownOverlay) widget->BusyOverlay = [this] { return std::make_unique<FakeOverlay>(events_); };
    widget->OnProfilePictureSet = [this] { ++picturesSet_; };
    Engine::Promise<bool> reply;
    // Keeps the flow suspended inside the upload, with the overlay up, until the test replies.
    social_.held = &reply;
    PhotoPicker::Main().ScriptedPath = Photo();
    Engine::Task<bool> answer = widget->PickAndUploadImage();
    // Once the fake has the picture, the flow is waiting for the reply, which is the moment to
    // close the screen.
    ASSERT_TRUE(bed.Harness.AdvanceUntil([this] { return !social_.uploaded.empty(); }, 5));

    // Takes the suspended flow down with the widget. FakeOverlay is then destroyed while still up,
    // which is why its case ends in "taken down" and not in "hide".
    Engine::Object::DestroyImmediate(&widget->GetNode());
    bed.Harness.Advance(0.3);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    // A late refusal would raise the alert if anything of the flow were left to resume, so the
    // check for no alert below has something to catch.
    reply.SetResult(false);
    bed.Harness.Advance(0.3);
    EXPECT_EQ(events_, c.events);
    EXPECT_FALSE(bed.Harness.Find(kAlert).Exists()) << "the flow never resumed";
    EXPECT_EQ(picturesSet_, 0);
    // The promise is local to this pass of the loop, so the fake must not keep its address.
    social_.held = nullptr;
    LoadingScreen::HideImmediate();
  }
}

TEST_F(ProfilePictureUploadWidgetTest, NothingPickedAnswersFalseWithoutAnAlert) {
  // The first three answers script the picker's check, request and pick in the order the flow
  // would reach them; scripted is the path it hands over.
  struct Case {
    const char* name;
    Permission check;
    Permission request;
    Permission pick;
    const char* scripted;
    const char* error;  // logged at error level; "" for none
  };
  // The denied case scripts Granted for the request and the pick, so a flow that went on after the
  // denial would get as far as reading "x.png" and fault. The cancelled case expects a log line
  // because PickImage logs whatever path comes back.
  const Case cases[] = {
      {"permission denied", Permission::Denied, Permission::Granted, Permission::Granted, "x.png", ""},
      {"the picker refuses", Permission::Granted, Permission::Granted, Permission::Denied, "x.png",
       "Picking a picture failed: Denied"},
      {"the player cancels", Permission::Granted, Permission::Granted, Permission::Granted, "", "Picked: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoPicker& picker = PhotoPicker::Main();
    picker.Reset();
    picker.CheckAnswer = c.check;
    picker.RequestAnswer = c.request;
    picker.PickAnswer = c.pick;
    picker.ScriptedPath = c.scripted;
    Engine::TestLogSink logs;
    EXPECT_FALSE(bed.Harness.Await(widget_->PickAndUploadImage()));
    EXPECT_FALSE(bed.Harness.Find(kAlert).Exists());
    EXPECT_EQ(picturesSet_, 0);
    // Holds for the denied case too: a denial is taken as final and not asked about again.
    EXPECT_EQ(picker.Requests, 0);
    EXPECT_TRUE(social_.uploaded.empty());
    const auto errors = logs.LinesAt(Engine::LogLevel::Error);
    if (*c.error == '\0') {
      EXPECT_TRUE(errors.empty());
    } else {
      // Asserted rather than expected, since the next line reads the first element.
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_EQ(errors[0].message, c.error);
    }
  }
}

// Runs both answers to the system's request and checks the request count on each side of the tap:
// none while the explanation is up, one after it is dismissed.
TEST_F(ProfilePictureUploadWidgetTest, ShouldAskExplainsBeforeItRequests) {
  for (const Permission request : {Permission::Granted, Permission::Denied}) {
    SCOPED_TRACE(request == Permission::Granted ? "granted" : "refused");
    PhotoPicker& picker = PhotoPicker::Main();
    // Also sets the request count back to zero, without which the second pass would end at two.
    picker.Reset();
    picker.CheckAnswer = Permission::ShouldAsk;
    picker.RequestAnswer = request;
    picker.ScriptedPath = Photo();
    social_.uploaded.clear();
    Engine::Task<bool> answer = widget_->PickAndUploadImage();
    bed.Harness.Frame();
    ASSERT_TRUE(AlertShows("permission_needed_header"));
    EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Body").Text(), "permission_needed_body_profile_picture");
    EXPECT_EQ(picker.Requests, 0);
    EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
    // The answer follows the request: granted goes on to upload the photo, refused ends in false
    // with nothing sent.
    EXPECT_EQ(bed.Harness.Await(answer), request == Permission::Granted);
    EXPECT_EQ(picker.Requests, 1);
    EXPECT_EQ(social_.uploaded.size(), request == Permission::Granted ? 1U : 0U);
  }
}

TEST_F(ProfilePictureUploadWidgetTest, AFileThatCannotBeReadFaultsTheFlowWithoutAnAlert) {
  // No such file is written, so LoadImage throws on opening it instead of answering null as it
  // does for an empty file. Nothing in the flow catches that, and it comes out at the Await below.
  PhotoPicker::Main().ScriptedPath = (folder_ / "missing.png").string();
  Engine::Task<bool> answer = widget_->PickAndUploadImage();
  EXPECT_ANY_THROW(bed.Harness.Await(answer));
  EXPECT_FALSE(bed.Harness.Find(kAlert).Exists());
  EXPECT_EQ(picturesSet_, 0);
}

TEST_F(ProfilePictureUploadWidgetTest, TheDevelopmentVariantUploadsACroppedRandomPicture) {
  // Called directly, so the picker needs no script; the cropper confirms by default after its
  // reset.
  EXPECT_TRUE(bed.Harness.Await(widget_->ProcessAndUploadEditor()));
  ASSERT_EQ(social_.uploaded.size(), 1U);
  EXPECT_EQ(social_.uploaded[0]->Width(), 256);
  EXPECT_EQ(social_.uploaded[0]->Height(), 256);
  // The colours are random, so only the size and the full opacity can be checked.
  EXPECT_EQ(social_.uploaded[0]->GetPixel(10, 10).a, 1.0F);
}

}  // namespace
}  // namespace Vevidu::Game
