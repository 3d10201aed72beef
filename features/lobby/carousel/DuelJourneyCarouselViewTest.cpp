// The carousel's duel-journey page over a real journey: its three states,
// the switch to "ended" soon after the event ends, the claim, and pictures.

#include "features/lobby/carousel/DuelJourneyCarouselView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "features/lobby/carousel/CarouselItemType.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/CarouselScrollerItemData.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;
using Testing::DuelJourneyTestBed;

// Stands in for the chest overlay: the chest is collected as soon as it shows.
class InstantChest : public BaseDialog {
  ENGINE_COMPONENT(InstantChest)
 public:
  // Resolving the promise with true lets the code that awaits the chest carry on without a tap,
  // and closing right away leaves no dialog over the page.
  void Show() override {
    auto parameters = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(BaseParameters());
    if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(true);
    Close();
  }
};

class DuelJourneyCarouselViewTest : public ::testing::Test {
 protected:
  // The two phrases set here carry the {name} placeholder that the page fills with the boss's
  // name. The text of a running journey is not set, so the first test expects the wording the
  // localizer already holds.
  explicit DuelJourneyCarouselViewTest(Engine::HarnessConfig config = {}) : bed(config) {
    RegisterCarouselTemplates();
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_completed", "You beat {name}!");
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_ended", "{name} has left.");
  }

  // Builds the page from its registered template under the scene canvas and sets it up as the
  // carousel would, with a record of the duel-journey type. The game clock and the events must be
  // in place before the call, because Setup renders at once.
  DuelJourneyCarouselView& Show() {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(DuelJourneyCarouselView::Asset),
                                             bed.UI.Bindings.UI.SceneCanvas);
    auto record = std::make_shared<CarouselScrollerItemData>();
    record->type = static_cast<std::int32_t>(CarouselItemType::DuelJourneyEvent);
    page = node.GetComponent<DuelJourneyCarouselView>();
    page->Setup(record);
    bed.Harness().Advance(0.1);
    return *page;
  }
  // A switch without a state reads as "?", which fails the comparison with a clear value instead
  // of throwing.
  std::string State() const { return page->StateSwitch->State().value_or("?"); }
  // Fetched from the manager on each call; the reference must not be kept across ReloadEvents,
  // which makes the instances anew.
  const Services::Social::EventInstance& Event() const { return *bed.world.manager.GetEventInstance(); }
  std::string Boss() { return bed.world.manager.GetBossCharacter().name(); }
  // Sets the game clock, which decides whether an event has ended. The page's one-second throttle
  // follows real time, so a test moves this clock first and then advances the harness to let the
  // page notice.
  void At(Common::DateTime now) { bed.world.bed.Time.Set(now); }

  Bed bed;
  DuelJourneyCarouselView* page = nullptr;
};

TEST_F(DuelJourneyCarouselViewTest, ARunningJourneyShowsItsBossAndTimeLeftAndEndsWithinASecond) {
  At(Event().EndsOn.AddHours(-3));
  Show();
  EXPECT_EQ(State(), "active");
  EXPECT_EQ(page->bodyText->Text(), Boss() + " is waiting at the top of your ladder. Keep climbing!");
  EXPECT_EQ(page->curTimeLabel->Text(), "3h");
  // The baseline for the same count after the second render below.
  EXPECT_EQ(page->bossContainer->GetComponentsInChildren<DuelJourneyBoss>().size(), 1U);

  At(Event().EndsOn.AddSeconds(1));
  // 1.2 seconds exceed TimerPeriod of 1.0, so at least one check of the clock falls within the
  // advance.
  bed.Harness().Advance(1.2);
  EXPECT_EQ(State(), "ended");
  EXPECT_EQ(page->bodyText->Text(), Boss() + " has left.");
  EXPECT_EQ(page->bossContainer->GetComponentsInChildren<DuelJourneyBoss>().size(), 1U) << "replaced, not stacked";
}

// A reload or a restart frees the event instances the page was rendered from.
TEST_F(DuelJourneyCarouselViewTest, ThePageKeepsItsTimesWhenTheEventsAreMadeAnew) {
  // Copied by value before the reload, since the instance it comes from does not survive it.
  const Common::DateTime ends = Event().EndsOn;
  At(ends.AddHours(-3));
  Show();
  bed.world.ReloadEvents();
  At(ends.AddHours(-2));
  bed.Harness().Advance(1.2);
  // The label moving from three hours to two shows that the countdown still runs on the stored
  // time after the reload.
  EXPECT_EQ(page->curTimeLabel->Text(), "2h");
  At(ends.AddSeconds(1));
  bed.Harness().Advance(1.2);
  EXPECT_EQ(State(), "ended");
}

TEST_F(DuelJourneyCarouselViewTest, TheNextJourneysStartRendersThePageAgain) {
  const Common::DateTime start = Event().EndsOn.AddDays(1);
  // With the fixture's own event ended, the page has no running journey and turns to the upcoming
  // one.
  bed.world.Move(Bed::Event, DuelJourneyTestBed::List::Ended);
  auto& next = bed.world.AddEvent(Bed::Event + 1, DuelJourneyTestBed::List::Upcoming);
  next.StartsOn = start;
  next.EndsOn = start.AddDays(7);
  // 90 seconds before the start, which the label shows as "1m 30s".
  At(start.AddSeconds(-90));
  Show();
  EXPECT_EQ(State(), "ended");
  EXPECT_EQ(page->nextTimeLabel->Text(), "1m 30s");
  // The event changes lists before the clock passes its start, so the render set off by
  // nextStartsOn_ finds it as the current journey.
  bed.world.Move(Bed::Event + 1, DuelJourneyTestBed::List::Active);
  At(start.AddSeconds(1));
  bed.Harness().Advance(1.2);
  EXPECT_EQ(State(), "active");
}

TEST_F(DuelJourneyCarouselViewTest, AFinishedLadderClaimsItsRewardAndRendersAgain) {
  // Registered under the chest overlay's own asset name, so the claim opens InstantChest in its
  // place.
  Engine::TemplateRegistry::Main().Register(ChestOverlayDialogParameters::Asset,
                                            [](Engine::NodeBuilder& root) { root.Stretch().Add<InstantChest>(); });
  At(Event().EndsOn.AddHours(-3));
  // Beaten before, so no first-win dialogs follow the chest.
  (*bed.world.bed.Record().mutable_duel_journey_boss_counts())[bed.world.manager.GetBossCharacter().id()] = 3;
  Show();
  bed.world.Stored().set_event_id(Bed::Event);
  // Progress equal to the number of levels means the ladder is finished.
  bed.world.Stored().set_progress(static_cast<std::int32_t>(bed.world.manager.GetLevels().size()));
  // Called by hand: a change of progress moves neither stored time, so the per-second check would
  // not render the page before the event's end.
  page->Render();
  ASSERT_EQ(State(), "claim");
  EXPECT_EQ(page->bodyText->Text(), "You beat " + Boss() + "!");
  // Read before the click, so the test measures what the claim adds and not the starting balance.
  const std::int32_t coins = bed.world.Coins();
  page->OnClaimClicked();
  // BeginClaim renders after ClaimRewards has returned, so leaving "claim" marks the end of the
  // whole chain. The 30 is the limit for that wait.
  EXPECT_TRUE(bed.Harness().AdvanceUntil([this] { return State() != "claim"; }, 30));
  EXPECT_EQ(bed.world.Coins(), coins + Testing::DuelJourneyTestContent::RewardCoins);
  // Three hours of the event remain, yet the completed journey skips the active branch. The state
  // is "ended" while the text is still the victory one.
  EXPECT_EQ(State(), "ended");
  EXPECT_EQ(page->bodyText->Text(), "You beat " + Boss() + "!") << "the journey is complete";
}

TEST(DuelJourneyCarouselPictureTest, ThePageAtEachPhoneSize) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    // The screen size goes in through the bed's constructor, so a new bed is made for each size
    // and the templates are registered again.
    Bed bed({.width = size.width, .height = size.height});
    RegisterCarouselTemplates();
    // 30 hours before the end, so the picture shows a running journey with more than a day left.
    bed.world.bed.Time.Set(bed.world.manager.GetEventInstance()->EndsOn.AddHours(-30));
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(DuelJourneyCarouselView::Asset),
                                             bed.UI.Bindings.UI.SceneCanvas);
    auto record = std::make_shared<CarouselScrollerItemData>();
    record->type = static_cast<std::int32_t>(CarouselItemType::DuelJourneyEvent);
    node.GetComponent<DuelJourneyCarouselView>()->Setup(record);
    bed.Harness().Advance(0.5);
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "carousel";
    std::filesystem::create_directories(directory);
    // Checks that the picture was written, not what it looks like; the files land under the
    // working directory, one for each size name.
    EXPECT_TRUE(bed.Harness().Screenshot(directory / ("DuelJourneyCarouselView_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
