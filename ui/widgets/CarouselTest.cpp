/*
 * Drives the paged carousel by button clicks, swipes and automatic steps, and checks the active
 * page, the dots and the callbacks to its owner. One fixture instantiates the template, records
 * the callbacks and runs Init; a second one builds on it with automatic steps and instant
 * switching. Slides take harness time, so a test advances past a slide before it asks for the next
 * step, unless it means to interrupt one.
 */
#include "ui/widgets/Carousel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/test/Harness.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// The template's three pages, with what the carousel told its owner.
struct PagedFixture {
  Engine::Harness harness;
  Carousel* carousel = nullptr;
  Node* root = nullptr;
  // Every index reported, in order, beginning with the 0 that Init itself reports.
  std::vector<int> changes;
  int allViewed = 0;
  int finalClicks = 0;

  // manualSpeed is the length of a slide in seconds; 0 switches pages without a slide.
  explicit PagedFixture(bool loop, float manualSpeed = 0.3f) {
    Node& screen = Testing::MakeScreen();
    root = &Testing::Instantiate("UI/Widgets/Carousel", screen);
    carousel = root->GetComponent<Carousel>();
    carousel->ShouldLoop = loop;
    carousel->ManualAnimationSpeed = manualSpeed;
    // The callbacks are set before Init, or its report of page 0 would be lost. They capture this,
    // so the fixture must stay where it was built.
    carousel->OnActiveIndexChanged = [this](int index) { changes.push_back(index); };
    carousel->OnAllContentViewed = [this] { ++allViewed; };
    carousel->OnFinalSlideClicked = [this] { ++finalClicks; };
    carousel->Init();
    harness.Frame();
  }
  Node& Page(int i) const { return *carousel->Contents[static_cast<std::size_t>(i)]; }
  std::vector<bool> ActivePages() const {
    std::vector<bool> active;
    for (const auto& page : carousel->Contents) active.push_back(page->ActiveSelf());
    return active;
  }
  // Forward through its button, then the slide to its end.
  void Forward() {
    // A failed ASSERT leaves only this helper, which has to return void for it; the test itself
    // goes on.
    ASSERT_TRUE(harness.Click("**/ForwardButton"));
    // Longer than the default slide of 0.3 seconds, so the next step is not dropped.
    harness.Advance(0.5);
  }
  void Back() {
    ASSERT_TRUE(harness.Click("**/BackButton"));
    harness.Advance(0.5);
  }
  void ExpectDotsOn(int index) const {
    // All three dots are checked, so one left lit from an earlier page is found as well.
    for (int i = 0; i < 3; ++i) {
      const CarouselDot& dot = *carousel->Dots[static_cast<std::size_t>(i)];
      EXPECT_EQ(dot.ActiveState->ActiveSelf(), i == index) << i;
      EXPECT_EQ(dot.InactiveState->ActiveSelf(), i != index) << i;
    }
  }
};

TEST(CarouselTest, InitShowsThePageZeroAndItsDot) {
  PagedFixture paged(false);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
  EXPECT_EQ(paged.ActivePages(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(paged.changes, (std::vector<int>{0}));
  paged.ExpectDotsOn(0);
  // Without looping there is nothing before page 0, so its back button is hidden.
  EXPECT_FALSE(paged.carousel->BackButton->ActiveSelf());
  EXPECT_TRUE(paged.carousel->ForwardButton->ActiveSelf());
}

TEST(CarouselTest, WithoutLoopingForwardOnTheLastPageReportsAndStays) {
  // The flag decides only whether the forward button stays visible on the last page; the stepping
  // is the same either way.
  for (bool leaveForward : {false, true}) {
    PagedFixture paged(false);
    paged.carousel->LeaveForwardButton = leaveForward;
    paged.Forward();
    paged.Forward();
    EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
    paged.ExpectDotsOn(2);
    EXPECT_TRUE(paged.carousel->BackButton->ActiveSelf());
    EXPECT_EQ(paged.carousel->ForwardButton->ActiveSelf(), leaveForward);
    // Arriving at the last page is not reported; a forward step asked from it is.
    EXPECT_EQ(paged.finalClicks, 0);
    // Called directly, because in the first round the button is hidden and cannot be clicked.
    paged.carousel->OnForwardClicked();
    paged.harness.Advance(0.5);
    EXPECT_EQ(paged.finalClicks, 1);
    EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
    EXPECT_FALSE(paged.carousel->IsAnimatingTransition());
    // The refused step adds no entry: the active index never changed.
    EXPECT_EQ(paged.changes, (std::vector<int>{0, 1, 2}));
    // Back at page 0 nothing goes further back.
    paged.Back();
    paged.Back();
    paged.carousel->OnBackClicked();  // its button is hidden now
    paged.harness.Advance(0.5);
    EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
    EXPECT_FALSE(paged.carousel->BackButton->ActiveSelf());
  }
}

// Three steps over three pages go 0, 1, 2, 0; the third is reported as the final click and still
// wraps.
TEST(CarouselTest, WithLoopingForwardOnTheLastPageReportsAndWrapsToTheFirst) {
  PagedFixture paged(true);
  paged.Forward();
  paged.Forward();
  paged.Forward();
  EXPECT_EQ(paged.finalClicks, 1);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
  paged.ExpectDotsOn(0);
  EXPECT_NEAR(paged.Page(0).Rect().AnchoredPosition().x, paged.carousel->AnchorPositionCenter.x, 0.5f);
  // A forward step sends the old page out to the left, the wrapping one included.
  EXPECT_NEAR(paged.Page(2).Rect().AnchoredPosition().x, paged.carousel->OffScreenAnchorPositionLeft.x, 0.5f);
  // Backwards from page 0 it wraps to the last, from the left.
  paged.Back();
  EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
  EXPECT_NEAR(paged.Page(0).Rect().AnchoredPosition().x, paged.carousel->OffScreenAnchorPositionRight.x, 0.5f);
  EXPECT_EQ(paged.finalClicks, 1);
}

// The first block visits 2, 1 and 2 again, yet only the last step goes forward, so page 1 does not
// count as viewed.
TEST(CarouselTest, AllContentIsViewedOnlyByStepsForward) {
  {
    PagedFixture paged(true);
    paged.Back();  // page 2, backwards
    paged.Back();  // page 1
    EXPECT_EQ(paged.allViewed, 0);
    paged.Forward();  // page 2 forwards: page 1 still unseen
    EXPECT_EQ(paged.allViewed, 0);
  }
  {
    PagedFixture paged(true);
    paged.Forward();
    EXPECT_EQ(paged.allViewed, 0);
    paged.Forward();
    // Two steps are enough for three pages: page 0 counts without a step onto it.
    EXPECT_EQ(paged.allViewed, 1);
    paged.Forward();  // every further forward step tells it again
    EXPECT_EQ(paged.allViewed, 2);
    paged.Back();
    EXPECT_EQ(paged.allViewed, 2);
  }
}

TEST(CarouselTest, OneSwipeATouch) {
  PagedFixture paged(false);
  const float threshold = paged.carousel->SwipeThreshold;
  const Engine::Vec2 start{700, 960};
  paged.harness.PointerDown(start);
  // One unit past the threshold. The page changes during the move, before the finger is lifted.
  paged.harness.PointerMove({start.x - threshold - 1, start.y});
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  // Without this wait the moves below would prove nothing, since a step asked during a slide is
  // dropped anyway.
  paged.harness.Advance(0.5);  // the slide ends; the touch goes on
  paged.harness.PointerMove({start.x - threshold - 200, start.y});
  paged.harness.PointerMove({start.x - threshold - 400, start.y});
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  paged.harness.PointerUp({start.x - threshold - 400, start.y});
  // A new touch swipes again; to the right goes back.
  paged.harness.PointerDown(start);
  paged.harness.PointerMove({start.x + threshold + 1, start.y});
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
  paged.harness.PointerUp({start.x + threshold + 1, start.y});
  // Exactly the threshold is not a swipe.
  paged.harness.Advance(0.5);
  paged.harness.PointerDown(start);
  // Leftwards, since without looping a swipe to the right would leave page 0 in place at any
  // distance.
  paged.harness.PointerMove({start.x - threshold, start.y});
  paged.harness.PointerUp({start.x - threshold, start.y});
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
}

TEST(CarouselTest, AStepAskedDuringASlideIsDropped) {
  PagedFixture paged(true);
  paged.carousel->OnForwardClicked();
  // A third of the way into the 0.3-second slide, so each request below meets a running one.
  paged.harness.Advance(0.1);
  EXPECT_TRUE(paged.carousel->IsAnimatingTransition());
  paged.carousel->OnForwardClicked();
  paged.carousel->OnBackClicked();
  paged.carousel->HandleSwipeRight();
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  EXPECT_EQ(paged.changes, (std::vector<int>{0, 1}));
  // 0.4 seconds in all, past the end of the slide.
  paged.harness.Advance(0.3);
  EXPECT_FALSE(paged.carousel->IsAnimatingTransition());
  // The old page rests off screen, still active.
  EXPECT_TRUE(paged.Page(0).ActiveSelf());
  paged.carousel->OnForwardClicked();
  // The dropped forward, back and swipe would together have gone one page back, so reaching 2
  // shows that none was kept for later.
  EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
}

TEST(CarouselTest, ASlideOfZeroSecondsSwitchesAtOnce) {
  PagedFixture paged(false, 0);
  paged.carousel->OnForwardClicked();
  EXPECT_FALSE(paged.carousel->IsAnimatingTransition());
  // Here the old page is deactivated at once, unlike after a slide, where it stays active off
  // screen.
  EXPECT_EQ(paged.ActivePages(), (std::vector<bool>{false, true, false}));
  paged.carousel->OnBackClicked();
  EXPECT_EQ(paged.ActivePages(), (std::vector<bool>{true, false, false}));
}

// Automatic steps, switching at once, on real time: the game's time scale is 0.
struct AutoFixture : PagedFixture {
  AutoFixture() : PagedFixture(true, 0) {
    // The base constructor has already run Init, so these values are for the steps that start with
    // the display.
    carousel->DoAutoRotation = true;
    carousel->AutoAnimationSpeed = 0;
    carousel->AutoRotationInitialDelay = 2;
    carousel->AutoRotationSpeed = 3;
    carousel->AutoRotationDelay = 1;
    Engine::Clock::Main().SetTimeScale(0);
  }
};

TEST(CarouselTest, AutomaticStepsWaitForTheDisplayAndItsInitialDelay) {
  AutoFixture paged;
  paged.harness.Advance(5);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);  // Init waits for BeginDisplay
  // Steps fall due about 2 seconds from here and 3 seconds after that, at 5. The checks at 1.9,
  // 2.1, 4.9 and 5.2 seconds lie just around them.
  paged.carousel->BeginDisplay();
  paged.harness.Advance(1.9);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 0);
  paged.harness.Advance(0.2);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  paged.harness.Advance(2.8);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  paged.harness.Advance(0.3);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
}

TEST(CarouselTest, AutomaticStepsPauseWhileTouchedAndResumeAfterTheQuietTime) {
  AutoFixture paged;
  paged.carousel->Reset();  // displayed now
  paged.harness.Advance(2.1);
  // The rest has no meaning unless the first step came, so a failure ends the test here.
  ASSERT_EQ(paged.carousel->ActiveIndex(), 1);
  paged.harness.PointerDown({540, 960});
  // Longer than the 3 seconds between steps, so one would have come without the touch.
  paged.harness.Advance(5);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);  // held down
  paged.harness.PointerUp({540, 960});
  paged.harness.Advance(0.9);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 1);
  // 1.1 seconds after the release the quiet second is over, and the step comes without a further 3
  // seconds of waiting.
  paged.harness.Advance(0.2);
  EXPECT_EQ(paged.carousel->ActiveIndex(), 2);
}

}  // namespace
}  // namespace Vevidu::Game
