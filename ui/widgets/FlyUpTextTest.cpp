/*
 * Drives the fly-up notices through a real UI over a test player and checks when they appear, what
 * they say, where they move and that they are gone at the end. The fixture holds the player, the
 * canvases and the harness that steps time; each test starts a notice, advances the harness to a
 * chosen moment, looks at the canvas, then awaits the task so that no notice is left over for the
 * next step. Timing rests on a notice lasting one second: in place at about half a second, then
 * flying out. The last two tests hold the league points notice to its own rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/text/CultureInfo.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/LeaguePointsFlyup.h"

namespace Vevidu::Game {
namespace {

// A second resource beside the premium currency, so that a list can mix two templates.
constexpr std::int32_t kSecondResource = 900001;

// Both templates get the same wallet storage and the same icon path, which the fixture registers
// as a plain coloured image before a notice can ask for it.
TestContentPack Resources() {
  TestContentPack pack;
  for (const std::int32_t etid : {KnownETs::PremiumCurrency, kSecondResource}) {
    game::EntityTemplate& resource = pack.Add(etid, "e_" + std::to_string(etid), {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path("Tests/FlyUpIcon");
  }
  return pack;
}

game::Grant Grant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// The UI over a player with two resources, in an English culture.
class FlyUpTextTest : public ::testing::Test {
 protected:
  // The player is declared before the UI, so it is built first and destroyed last. The culture is
  // fixed because the expected texts group their digits with commas.
  FlyUpTextTest() : player_(Resources()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Engine::TemplateRegistry::Main().Register(
        "Tests/FlyUpIcon", [](Engine::NodeBuilder& root) { root.Image(Engine::Color(0.9F, 0.5F, 0.2F)); });
  }
  // The current culture outlives the fixture, so it is put back for whatever test runs next.
  ~FlyUpTextTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  // `system` picks the canvas just as the flag given to Play does, so a test can also show that
  // the other canvas stayed empty.
  template <class T>
  std::vector<T*> Notices(bool system = false) const {
    Engine::Node* canvas = system ? bed_.Bindings.UI.SystemCanvas : bed_.Bindings.UI.DialogCanvas;
    return canvas->GetComponentsInChildren<T>(true);
  }
  // Frame by frame until `task` ends: when each notice appeared, with its text.
  struct Shown {
    double at;
    std::string text;
  };
  // Samples the dialog canvas once before each frame of a sixtieth of a second, so a recorded time
  // can be about a frame late. A notice is recorded when its pointer differs from the last one
  // seen, and its text is read at that first sight.
  std::vector<Shown> Watch(const Engine::Task<void>& task) {
    std::vector<Shown> shown;
    const FlyUpText* last = nullptr;
    double now = 0;
    // Twenty seconds of simulated time is the limit: a task that never ends fails the check below
    // instead of hanging the run.
    while (!task.IsCompleted() && now < 20) {
      const std::vector<FlyUpText*> notices = Notices<FlyUpText>();
      EXPECT_LE(notices.size(), 1U) << "one notice at a time";
      if (!notices.empty() && notices[0] != last) {
        last = notices[0];
        shown.push_back({now, last->CurrencyAmount->Text()});
      }
      // Forgetting the old pointer on an empty canvas lets a later notice count as new even if it
      // is created at the same address.
      if (notices.empty()) last = nullptr;
      bed_.Harness.Frame();
      now += 1.0 / 60;
    }
    EXPECT_TRUE(task.IsCompleted());
    return shown;
  }

  PlayerTestBed player_;
  UiTestBed bed_;
};

TEST_F(FlyUpTextTest, AListOfGrantsPlaysOneAfterAnotherEachAfterItsDelay) {
  const std::vector<game::Grant> grants = {Grant(game::ResourceGrant, KnownETs::PremiumCurrency, 1500),
                                           Grant(game::ResourceGrant, kSecondResource, 0),
                                           Grant(game::ResourceGrant, KnownETs::PremiumCurrency, 1234567)};
  const std::vector<Shown> shown = Watch(FlyUpText::Play(&grants, 500, false));
  // The expected arrays hold three entries, so a wrong count must stop the test before the loop
  // indexes them.
  ASSERT_EQ(shown.size(), 3U);
  // Each notice lasts 1 s and the next one starts 500 ms after it ended.
  const double expected[] = {0.5, 2.0, 3.5};
  // The second grant is for an amount of 0 and still gets its notice, with the text "0".
  const char* texts[] = {"1,500", "0", "1,234,567"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i].at, expected[i], 0.1) << "notice " << i;
    EXPECT_EQ(shown[i].text, texts[i]);
  }
  EXPECT_TRUE(Notices<FlyUpText>().empty()) << "each notice destroys itself";
}

TEST_F(FlyUpTextTest, AnotherKindOfGrantLogsOneErrorAndIsSkipped) {
  // The sink has to exist before the list plays, to catch the error logged on the way.
  Engine::TestLogSink logs;
  const std::vector<game::Grant> grants = {Grant(game::ResourceGrant, KnownETs::PremiumCurrency, 10),
                                           Grant(game::CounterGrant, 77, 1),
                                           Grant(game::ResourceGrant, KnownETs::PremiumCurrency, 20)};
  // With no delay, the second notice can start as soon as the first has had its second, so a gap
  // of 1.0 s shows that the skipped grant added no wait.
  const std::vector<Shown> shown = Watch(FlyUpText::Play(&grants, 0, false));
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].text, "10");
  EXPECT_EQ(shown[1].text, "20");
  EXPECT_NEAR(shown[1].at - shown[0].at, 1.0, 0.05) << "the counter grant costs no time";
  // The whole list of errors is compared, so a repeated message would fail as well as a missing
  // one.
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Unhandled grant type: CounterGrant"});
}

TEST_F(FlyUpTextTest, ANullListCompletesAtOnce) {
  // The cast names the list overload. No frame is run before the check, so the 500 ms delay cannot
  // have been waited for.
  EXPECT_TRUE(FlyUpText::Play(static_cast<const std::vector<game::Grant>*>(nullptr), 500, false).IsCompleted());
}

TEST_F(FlyUpTextTest, ADelayOfZeroOrLessShowsTheNoticeAtOnce) {
  for (const int delay : {0, -250}) {
    SCOPED_TRACE(delay);
    auto played = FlyUpText::Play(KnownETs::PremiumCurrency, 5, delay, false);
    // No frame has run since Play, so the notice must have been created inside the call itself.
    // Awaiting it afterwards keeps the second round's count at one.
    EXPECT_EQ(Notices<FlyUpText>().size(), 1U);
    bed_.Harness.Await(played);
  }
}

TEST_F(FlyUpTextTest, TheNoticeRisesIntoPlaceAndFliesOutAtTheTop) {
  auto played = FlyUpText::Play(KnownETs::PremiumCurrency, 3, 0, true);
  ASSERT_TRUE(Notices<FlyUpText>(false).empty());
  ASSERT_EQ(Notices<FlyUpText>(true).size(), 1U) << "on the system canvas when asked";
  FlyUpText& notice = *Notices<FlyUpText>(true)[0];
  Engine::CanvasGroup& group = *notice.CurrencyDisplayGroup;
  // Reads the position afresh on each call. The group belongs to the notice, so this must not be
  // called once the task has ended and the notice is destroyed.
  auto y = [&group] { return group.GetNode().Rect().AnchoredPosition().y; };
  EXPECT_FLOAT_EQ(y(), -1000);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  bed_.Harness.Advance(0.25);
  EXPECT_GT(y(), -1000);
  EXPECT_LT(y(), 0);
  // Now at 0.49 s, just short of the end of the rise, hence the tolerance of 2 units around 0
  // below.
  bed_.Harness.Advance(0.24);
  EXPECT_NEAR(y(), 0, 2) << "in place at half a second";
  EXPECT_NEAR(group.alpha, 1, 0.02);
  // Now at 0.79 s, well into the flight out: above its place and partly faded.
  bed_.Harness.Advance(0.3);
  EXPECT_GT(y(), 0) << "flying on upwards";
  EXPECT_LT(group.alpha, 1);
  bed_.Harness.Await(played);
  EXPECT_TRUE(Notices<FlyUpText>(true).empty());
}

// A dialog the player opened meanwhile, with `middle` in the middle of its card, where a notice stands.
Engine::NodeBuilder OpenDialogUnderTheNotices(Engine::Node& dialogCanvas) {
  // Returns the builder of "Middle", not of the dialog, so that the caller can put a label or a
  // button exactly where the notice will stand.
  Engine::NodeBuilder dialog = Engine::NodeBuilder(dialogCanvas).Child("Dialog").Stretch();
  return dialog.Child("Panel")
      .Anchor(Engine::AnchorPreset::Center)
      .Size(960, 900)
      .Panel(Engine::Color(0.2F, 0.18F, 0.36F))
      .Child("Middle")
      .Anchor(Engine::AnchorPreset::Center)
      .Size(860, 300);
}

// Width, then height: three sizes at 9:16 and one taller screen at 9:20.
constexpr std::pair<int, int> kPhoneSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};

// Both kinds start without a delay on the dialog canvas, so the callers can use the same moments
// for either.
Engine::Task<void> PlayOneOf(bool generic) {
  return generic ? FlyUpText::PlayGeneric("Welcome to the team!", 0, false)
                 : FlyUpText::Play(KnownETs::PremiumCurrency, 500, 0, false);
}

// At the moment a notice stands still in its place over a dialog's text, it
// reads as a card of its own: what it covers does not show through it.
TEST_F(FlyUpTextTest, ANoticeInItsPlaceHidesTheDialogTextItCovers) {
  // The dialog is built once and stays; the loops below only resize the screen and play new
  // notices over it.
  OpenDialogUnderTheNotices(*bed_.Bindings.UI.DialogCanvas)
      .Label<TextLabel>("Play matches to make progress on your goals. When you reach one, claim its rewards.", 48);
  for (const bool generic : {false, true}) {
    for (const auto& [width, height] : kPhoneSizes) {
      SCOPED_TRACE((generic ? "text " : "resource ") + std::to_string(width) + "x" + std::to_string(height));
      bed_.Harness.SetScreenSize(width, height);
      auto played = PlayOneOf(generic);
      bed_.Harness.Advance(0.49);
      // That it lies over the dialog's text is its design, as the game's table of checks says: what is held
      // here is that nothing of the text shows through it.
      std::vector<std::string> covered = ScreenFindings(bed_.Harness, Engine::ScreenScan::Check::Covered);
      // The filter goes by the finding's wording: if the scan phrased it differently, the accepted
      // overlap would stay in the list and fail the test.
      std::erase_if(covered, [](const std::string& line) { return line.find(": drawn over") != std::string::npos; });
      EXPECT_THAT(covered, ::testing::IsEmpty());
      bed_.Harness.Await(played);
    }
  }
}

// A big grant's amount stands on the notice's one line, shrunk to fit, never broken between its digits.
TEST_F(FlyUpTextTest, AnAmountStaysOnOneLineInsideItsNotice) {
  // Three, five and seven digits, the longest shown with two separators.
  for (const std::int32_t amount : {500, 12'500, 1'250'000}) {
    SCOPED_TRACE(amount);
    auto played = FlyUpText::Play(KnownETs::PremiumCurrency, amount, 0, false);
    bed_.Harness.Advance(0.3);
    const Engine::NodeQuery label = bed_.Harness.Find("**/ResourceFlyup/Display/Amount");
    const Engine::TextLayout& layout = label.One().GetComponent<TextLabel>()->Layout();
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_TRUE(layout.fits);
    bed_.Harness.Await(played);
  }
}

// A long line of text (a team founded, in French) fits the notice's card at each phone size.
TEST_F(FlyUpTextTest, ALongTextFitsItsNoticeAtEachPhoneSize) {
  for (const auto& [width, height] : kPhoneSizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    bed_.Harness.SetScreenSize(width, height);
    // The no-break space before the exclamation mark, as French sets it, keeps the mark from
    // wrapping to a line of its own.
    auto played = FlyUpText::PlayGeneric("L'équipe DarkKnight99 est fondée\u00a0!", 0, false);
    bed_.Harness.Advance(0.49);
    EXPECT_THAT(ScreenFindings(bed_.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
    bed_.Harness.Await(played);
  }
}

// A notice is only a view: the dialog's button under it still takes the player's tap.
TEST_F(FlyUpTextTest, ANoticeTakesNoTapFromTheButtonUnderIt) {
  auto& ok = *OpenDialogUnderTheNotices(*bed_.Bindings.UI.DialogCanvas)
                  .Panel(Engine::Color(0.1F, 0.5F, 0.2F))
                  .Button()
                  .Get<Engine::Button>();
  int clicks = 0;
  auto subscription = ok.onClick.Subscribe([&clicks] { ++clicks; });
  for (const bool generic : {false, true}) {
    SCOPED_TRACE(generic ? "text" : "resource");
    auto played = PlayOneOf(generic);
    // The tap comes while the notice stands in its place, over the middle of the panel where the
    // button is.
    bed_.Harness.Advance(0.49);
    EXPECT_TRUE(bed_.Harness.Tap("UI/DialogCanvas/Dialog/Panel/Middle"));
    bed_.Harness.Await(played);
  }
  // One tap during each of the two kinds of notice.
  EXPECT_EQ(clicks, 2);
}

TEST_F(FlyUpTextTest, FailuresFaultTheTask) {
  Engine::TestLogSink logs;
  // The id is in neither of the player's templates. Play reports this through its task, already
  // faulted when it is returned, whether the id comes directly or inside a grant.
  EXPECT_TRUE(FlyUpText::Play(424242, 1, 0, false).IsFaulted()) << "no such template";
  EXPECT_TRUE(FlyUpText::Play(Grant(game::ResourceGrant, 424242, 1), 0, false).IsFaulted());
  // CreateNotice returns a node and not a task, so its failure reaches the caller as an exception.
  EXPECT_THROW(FlyUpText::CreateNotice("Tests/NoSuchFlyUp", false), std::runtime_error);
}

TEST_F(FlyUpTextTest, AGenericNoticeShowsItsText) {
  auto played = FlyUpText::PlayGeneric("Welcome to the team!", 0, true);
  ASSERT_EQ(Notices<FlyUpText>(true).size(), 1U);
  // A line of text uses the same label that an amount would.
  EXPECT_EQ(Notices<FlyUpText>(true)[0]->CurrencyAmount->Text(), "Welcome to the team!");
  bed_.Harness.Await(played);
  EXPECT_TRUE(Notices<FlyUpText>(true).empty());
}

TEST_F(FlyUpTextTest, LeaguePointsShowXAndTheAmountWithoutMoving) {
  // The "x" goes before the whole number, so a negative amount keeps its sign after it: -20 gives
  // "x-20".
  const struct {
    std::int32_t amount;
    const char* text;
  } cases[] = {{0, "x0"}, {1500, "x1,500"}, {-20, "x-20"}};
  for (const auto& sample : cases) {
    SCOPED_TRACE(sample.text);
    auto played = LeaguePointsFlyup::Play(sample.amount, 0, false);
    ASSERT_EQ(Notices<LeaguePointsFlyup>().size(), 1U);
    LeaguePointsFlyup& notice = *Notices<LeaguePointsFlyup>()[0];
    EXPECT_EQ(notice.AmountLabel->Text(), sample.text);
    // The starting place is taken before any time passes and compared at 0.55 s, when the notice
    // is fully visible. At 0.85 s it is fading.
    const Engine::Vec2 start = notice.CurrencyDisplayGroup->GetNode().Rect().AnchoredPosition();
    bed_.Harness.Advance(0.55);
    EXPECT_NEAR(notice.CurrencyDisplayGroup->alpha, 1, 0.01);
    EXPECT_FLOAT_EQ(notice.CurrencyDisplayGroup->GetNode().Rect().AnchoredPosition().y, start.y);
    bed_.Harness.Advance(0.3);
    EXPECT_LT(notice.CurrencyDisplayGroup->alpha, 1);
    bed_.Harness.Await(played);
    EXPECT_TRUE(Notices<LeaguePointsFlyup>().empty());
  }
}

TEST_F(FlyUpTextTest, LeaguePointsWaitTheirDelay) {
  auto played = LeaguePointsFlyup::Play(7, 500, false);
  // The delay is 0.5 s: nothing may show at 0.4 s, and the notice must be there at 0.55 s.
  bed_.Harness.Advance(0.4);
  EXPECT_TRUE(Notices<LeaguePointsFlyup>().empty());
  bed_.Harness.Advance(0.15);
  EXPECT_EQ(Notices<LeaguePointsFlyup>().size(), 1U);
  bed_.Harness.Await(played);
}

}  // namespace
}  // namespace Vevidu::Game
