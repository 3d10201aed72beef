// The renewal offer, the subscription information and the subscriber reward
// screens over a store stand-in and the player pipeline, headless.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/RenewSubscriptionDialog.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/shop/SubscriptionInformationDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/SubscriptionTestDoubles.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/testing/StoreTestContent.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Store = StoreTestContent;

std::string Text(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }

// Counts matches that do not overlap, as each search resumes behind the last match. `part` must
// not be empty: an empty match would never move the search on and the loop would not end.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Puts a store and an ad bar that the test controls in place of the usual ones for its lifetime.
// The destructor takes both out again before the members die, so neither the locator nor the UI
// manager keeps a pointer to a destroyed object.
struct SubscriptionBed {
  SubscriptionBed() : store(*bed.shop.store.Manager) {
    ServiceLocator::SetIapManager(&store);
    UIManager::Installed()->SetMainAdBanner(&banner);
  }
  ~SubscriptionBed() {
    UIManager::Installed()->SetMainAdBanner(nullptr);
    ServiceLocator::SetIapManager(bed.shop.store.Manager.get());
  }
  const game::EntityTemplate* Plan(std::int32_t etid) { return bed.Bed().Player().GetEntityTemplateById(etid); }
  // Keeps the offer's task in `answer` and runs three frames so the dialog can come up. The result
  // is null when no renewal dialog is live by then, which is why the tests assert on it first.
  RenewSubscriptionDialog* OpenRenewal(std::int32_t etid) {
    answer = RenewSubscriptionDialog::Begin(Plan(etid));
    bed.shop.Frames(3);
    return bed.Live<RenewSubscriptionDialog>();
  }
  // ActiveInHierarchy also takes the parents into account, so a loading screen under a hidden
  // parent does not count as busy.
  bool Busy(RenewSubscriptionDialog& dialog) const {
    return dialog.LoadingScreen && dialog.LoadingScreen->GetNode().ActiveInHierarchy();
  }
  // Runs the activation through the player's pipeline, with a date `days` ahead of the game clock.
  void Subscribe(std::int32_t etid, double days) {
    const Common::DateTime now = GameTime::Now();
    bed.Bed().Run(ActivateSubscriptionCommand::Create(etid, now.AddDays(days), "", "sub-1", "GPA.1"));
  }

  // Has to stay the first member: the store below is constructed from the manager inside it, and
  // members are destroyed in reverse order, so the bed also outlives the store.
  OfferDialogTestBed bed;
  SubscriptionStore store;
  RecordingBanner banner;
  Engine::Task<bool> answer;
};

TEST(RenewSubscriptionDialogTest, ThePriceLineAndTermsDependOnTheFreePeriodAndReadInThePlayersLanguage) {
  struct Case {
    const char* locale;
    std::int32_t plan;
    const char* price;
    const char* disclaimerStart;
  };
  // The weekly plan has a free period of 3 days and joins price and label with a slash; the
  // monthly plan has none and uses the sheet's "per" wording. Each is read in two languages, so
  // both the label and the sentence around it are checked.
  for (const Case& c : std::vector<Case>{
           {"en-US", Store::Weekly, "$2.99/week", "3 days free, then $2.99 per week."},
           {"en-US", Store::Monthly, "$7.99 per month", "$7.99 per month."},
           {"fr", Store::Weekly, "$2.99/semaine", "3 jours gratuits, puis $2.99 par semaine."},
           {"fr", Store::Monthly, "$7.99 par mois", "$7.99 par mois."},
       }) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.plan));
    SubscriptionBed sub;
    // The sheets are switched before the offer opens, so its texts are looked up in the right
    // language from the start.
    sub.bed.shop.ReadSheetsOf(c.locale);
    RenewSubscriptionDialog* dialog = sub.OpenRenewal(c.plan);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sub.bed.Live<SubscriptionSignupSlimDialog>(), nullptr) << "the renewal owns its copy of the layout";
    EXPECT_EQ(Text(dialog->PromotionDurationTextLabel), c.price);
    // rfind with position 0 tests for a prefix only, since the disclaimer goes on with more text
    // after this first sentence.
    EXPECT_EQ(Text(dialog->DisclaimerTextLabel).rfind(c.disclaimerStart, 0), 0U) << Text(dialog->DisclaimerTextLabel);
    EXPECT_FALSE(sub.Busy(*dialog));
    EXPECT_FALSE(sub.banner.visible) << "the bar hides while the offer shows";
    // Gives the delay before the links take taps time to run out; the offer must still be
    // unanswered afterwards.
    sub.bed.shop.Frames(30);
    EXPECT_TRUE(dialog->DisclaimerTextLabel->RaycastTarget()) << "its links take taps";
    EXPECT_FALSE(sub.answer.IsCompleted());
  }
}

TEST(RenewSubscriptionDialogTest, APurchaseAnswersTrueAndAFailureLeavesItOpen) {
  struct Case {
    const char* name;
    bool bought;
    bool fault;
  };
  // The three outcomes of a purchase: only "bought" may answer and close the offer, while a
  // refusal and an exception must both leave it open and no longer busy.
  for (const Case& c :
       std::vector<Case>{{"bought", true, false}, {"declined", false, false}, {"faulted", false, true}}) {
    SCOPED_TRACE(c.name);
    SubscriptionBed sub;
    RenewSubscriptionDialog* dialog = sub.OpenRenewal(Store::Monthly);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(sub.bed.shop.ui.Harness.Tap("**/SubscribeButton"));
    sub.bed.shop.Frames(2);
    ASSERT_TRUE(sub.Busy(*dialog));
    EXPECT_EQ(Text(dialog->LoadingScreenTitleText), "Activating Subscription!");
    // The store notes each purchase as the plan's id, a space and the location, so this checks
    // both and that a single tap bought once.
    EXPECT_EQ(sub.store.purchases,
              std::vector<std::string>{std::to_string(Store::Monthly) + " " + RenewSubscriptionDialog::Location});
    // Called while the purchase is still pending: the dialog has to ignore it, or the caller would
    // hear an answer before the store has given one.
    dialog->Close();
    EXPECT_FALSE(sub.answer.IsCompleted()) << "no close while the store works";
    c.fault ? sub.store.Fault() : sub.store.Finish(c.bought);
    sub.bed.shop.Frames(40);
    if (c.bought) {
      ASSERT_TRUE(sub.answer.IsCompleted());
      EXPECT_TRUE(sub.answer.Result());
      EXPECT_EQ(sub.bed.Live<RenewSubscriptionDialog>(), nullptr);
      // The dialog is gone in this case, so the checks below, which use its pointer, must not run.
      continue;
    }
    EXPECT_FALSE(sub.answer.IsCompleted()) << "a failed purchase leaves the offer open";
    ASSERT_EQ(sub.bed.Live<RenewSubscriptionDialog>(), dialog);
    EXPECT_FALSE(sub.Busy(*dialog));
  }
}

TEST(RenewSubscriptionDialogTest, CloseAnswersFalseAndCleanUpTrue) {
  struct Case {
    const char* name;
    void (RenewSubscriptionDialog::*leave)();
    bool answer;
    bool barBack;
  };
  // Member pointers let one body test both ways out. Close answers false and brings the bar back;
  // CleanUp answers true and leaves the bar hidden.
  for (const Case& c : std::vector<Case>{{"close", &RenewSubscriptionDialog::Close, false, true},
                                         {"clean up", &RenewSubscriptionDialog::CleanUp, true, false}}) {
    SCOPED_TRACE(c.name);
    SubscriptionBed sub;
    RenewSubscriptionDialog* dialog = sub.OpenRenewal(Store::Weekly);
    ASSERT_NE(dialog, nullptr);
    (dialog->*c.leave)();
    sub.bed.shop.Frames(2);
    ASSERT_TRUE(sub.answer.IsCompleted());
    EXPECT_EQ(sub.answer.Result(), c.answer);
    EXPECT_EQ(sub.bed.Live<RenewSubscriptionDialog>(), nullptr);
    EXPECT_EQ(sub.banner.visible, c.barBack);
    EXPECT_EQ(sub.store.purchases, std::vector<std::string>{});
  }
}

// Taps the button in the layout instead of calling Close, so the wiring between the two is tested
// as well.
TEST(RenewSubscriptionDialogTest, TheCloseButtonOfTheLayoutClosesTheOffer) {
  SubscriptionBed sub;
  ASSERT_NE(sub.OpenRenewal(Store::Weekly), nullptr);
  ASSERT_TRUE(sub.bed.shop.ui.Harness.Tap("**/CloseButton"));
  sub.bed.shop.Frames(2);
  ASSERT_TRUE(sub.answer.IsCompleted());
  EXPECT_FALSE(sub.answer.Result());
}

TEST(SubscriptionInformationDialogTest, NamesThePlanThreeTimesAndLinksTheSettingsPages) {
  // Set before the dialog opens, because its text copies the addresses when it is built.
  SubscriptionDialogUtils::SetLegalLinks("https://example.test/privacy", "https://example.test/terms",
                                         "https://example.test/cancel");
  SubscriptionBed sub;
  SubscriptionInformationDialog::Display();
  sub.bed.shop.Frames(3);
  SubscriptionInformationDialog* dialog = sub.bed.Live<SubscriptionInformationDialog>();
  ASSERT_NE(dialog, nullptr);
  const std::string text = Text(dialog->MainTextLabel);
  // The addresses are shared by the whole process, so they are cleared for later tests. `text` is
  // a copy and keeps the links checked below.
  SubscriptionDialogUtils::SetLegalLinks("", "", "");
  EXPECT_EQ(Occurrences(text, "Pellmora Premium"), 3U);
  EXPECT_EQ(text.rfind("Pellmora Premium: \n\nWith Pellmora Premium you can subscribe", 0), 0U);
  for (const char* url :
       {"https://example.test/cancel", "https://example.test/terms", "https://example.test/privacy"}) {
    // The address stands twice within one link, as target and as words, so the whole tag is
    // counted rather than the bare address.
    const std::string link = std::string("<link=\"") + url + "\"><color=#0000FF>" + url + "</color></link>";
    EXPECT_EQ(Occurrences(text, link), 1U) << url;
  }
  EXPECT_NE(text.find("Terms of use: <link=\"https://example.test/terms\">"), std::string::npos);
  // Comparing positions checks the order: the terms come before the privacy policy.
  EXPECT_LT(text.find("/terms"), text.find("\nPrivacy policy: <link=\"https://example.test/privacy\">"));
  EXPECT_FALSE(sub.banner.visible);
  sub.bed.shop.Frames(30);
  EXPECT_TRUE(dialog->MainTextLabel->RaycastTarget());
  dialog->Close();
  sub.bed.shop.Frames(2);
  EXPECT_TRUE(sub.banner.visible);
}

// Records the commands on their way to the real pipeline.
class ForwardingRecorder final : public RecordingSimulation {
 public:
  // Keeps only a reference, so the real manager must outlive the recorder.
  explicit ForwardingRecorder(ISimulationManager& real) : real_(real) {}
  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override {
    // The copy is stored before the command is moved on; the other way round would record a
    // moved-from command.
    Commands.push_back(command);
    return real_.EnqueueCommand(std::move(command));
  }

 private:
  ISimulationManager& real_;
};

// Adds a recorder in front of the simulation manager, so tests can see which claims were sent
// while the commands still take effect. The recorder is given the manager found at construction,
// before it is installed itself; otherwise it would forward to itself.
struct RewardsBed : SubscriptionBed {
  RewardsBed() : recorder(*ServiceLocator::SimulationManager()) {
    real = ServiceLocator::SimulationManager();
    ServiceLocator::SetSimulationManager(&recorder);
  }
  ~RewardsBed() {
    // An open chest is finished while the recorder is still installed; only then does the real
    // manager return.
    FinishChest();
    ServiceLocator::SetSimulationManager(real);
  }
  SubscriberChestOverlayDialog* Overlay() const { return bed.Live<SubscriberChestOverlayDialog>(); }
  // Taps the chest open and collects; true once the overlay has gone.
  bool FinishChest() {
    SubscriberChestOverlayDialog* overlay = Overlay();
    // No overlay, or one without a chest, counts as finished, so the destructor can call this
    // after a test has already done so.
    if (overlay == nullptr || !overlay->ChestOverlay) return true;
    overlay->ChestOverlay->OnTapToOpen();
    // Lets the opening play out before the collect click is sent.
    bed.shop.Frames(200);
    overlay->ChestOverlay->OnCollectClicked();
    return bed.shop.FrameUntil([&] { return Overlay() == nullptr; }, 300);
  }
  // One entry for each claim in the order sent, other commands left out. An empty list therefore
  // proves that nothing was claimed, and a single entry that it was claimed once.
  std::vector<std::int32_t> ClaimedCycles() const {
    std::vector<std::int32_t> cycles;
    for (const auto& command : recorder.Commands) {
      if (command.has_claim_subscriber_rewards()) cycles.push_back(command.claim_subscriber_rewards().cycle_count());
    }
    return cycles;
  }
  std::int64_t Gems() { return bed.Bed().Player().GetResourceValue(Store::Gems, GameTime::Now(), true); }

  ISimulationManager* real = nullptr;
  ForwardingRecorder recorder;
};

TEST(SubscriberRewardsTest, NothingDueAnswersFalseAndShowsNothing) {
  RewardsBed rewards;
  Engine::Task<bool> answer = SubscriberRewardsDialog::DisplayIfRelevant();
  // Checked before any frame has run: with nothing due the answer must be ready on return.
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  rewards.bed.shop.Frames(3);
  EXPECT_EQ(rewards.Overlay(), nullptr);
  EXPECT_EQ(rewards.ClaimedCycles(), std::vector<std::int32_t>{});
}

TEST(SubscriberRewardsTest, TheOverlayClaimsEveryDuePeriodAndOpensAGoldChest) {
  struct Case {
    const char* name;
    double daysLater;
    std::int32_t cycles;
  };
  // The days decide how many periods fall due: 0 days and 60 seconds give one, while 1 day and 60
  // seconds, 86,460 seconds in all, give two. The claim must carry that count.
  for (const Case& c : std::vector<Case>{{"one period", 0, 1}, {"two periods", 1, 2}}) {
    SCOPED_TRACE(c.name);
    RewardsBed rewards;
    rewards.Subscribe(Store::Monthly, 30);
    rewards.bed.Advance(c.daysLater * 86400 + 60);
    ASSERT_TRUE(rewards.bed.Bed().Player().CheckForSubscriberGrants(GameTime::Now()).has_value());
    // Read before the overlay opens, because the claim goes out as soon as it shows.
    const std::int64_t before = rewards.Gems();
    Engine::Task<bool> answer = SubscriberRewardsDialog::DisplayIfRelevant();
    rewards.bed.shop.Frames(5);
    ASSERT_NE(rewards.Overlay(), nullptr);
    EXPECT_EQ(rewards.ClaimedCycles(), std::vector<std::int32_t>{c.cycles});
    EXPECT_EQ(rewards.Overlay()->ChestOverlay->ChestSwitch->State(), std::optional<std::string>("gold"));
    // The gain is 5 gems in both cases, so the number of periods does not multiply the reward.
    EXPECT_EQ(rewards.Gems(), before + 5) << "one reward, however many periods fell due";
    EXPECT_TRUE(rewards.banner.suppressed);
    // The claim is already made here, yet the caller must wait until the chest has been opened and
    // collected.
    EXPECT_FALSE(answer.IsCompleted());
    ASSERT_TRUE(rewards.FinishChest());
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    // The claim has to settle all due periods, or the same rewards would be offered again.
    EXPECT_FALSE(rewards.bed.Bed().Player().CheckForSubscriberGrants(GameTime::Now()).has_value());
  }
}

TEST(SubscriberRewardsTest, TheBarsSuppressionIsRestored) {
  // Starting from both states shows that the overlay puts back what it found; simply lifting the
  // suppression at the end would fail the second case.
  for (const bool suppressedBefore : {false, true}) {
    SCOPED_TRACE(suppressedBefore);
    RewardsBed rewards;
    rewards.banner.suppressed = suppressedBefore;
    rewards.Subscribe(Store::Monthly, 30);
    rewards.bed.Advance(60);
    Engine::Task<bool> answer = SubscriberChestOverlayDialog::Display();
    rewards.bed.shop.Frames(5);
    EXPECT_TRUE(rewards.banner.suppressed);
    ASSERT_TRUE(rewards.FinishChest());
    EXPECT_EQ(rewards.banner.suppressed, suppressedBefore);
    EXPECT_TRUE(answer.IsCompleted());
  }
}

TEST(SubscriberRewardsTest, AnOverlayWithNothingDueClosesAtOnceWithTrue) {
  RewardsBed rewards;
  // Display opens the overlay without asking whether anything is due, so the overlay has to find
  // that out itself. Unlike DisplayIfRelevant, the answer is then true, with no claim sent and the
  // bar left alone.
  Engine::Task<bool> answer = SubscriberChestOverlayDialog::Display();
  ASSERT_TRUE(rewards.bed.shop.FrameUntil(answer, 20));
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(rewards.ClaimedCycles(), std::vector<std::int32_t>{});
  EXPECT_FALSE(rewards.banner.suppressed);
}

// The back key closes the overlay while its chest waits for a tap: the
// caller hears true, and the overlay with its waiting sequence is freed.
TEST(SubscriberRewardsTest, ClosingMidChestFreesTheOverlay) {
  RewardsBed rewards;
  rewards.Subscribe(Store::Monthly, 30);
  rewards.bed.Advance(60);
  Engine::Task<bool> answer = SubscriberChestOverlayDialog::Display();
  rewards.bed.shop.Frames(5);
  ASSERT_NE(rewards.Overlay(), nullptr);
  // Weak pointers watch both objects without keeping them alive, so they expire only once nothing
  // else holds them, a waiting coroutine included.
  const std::weak_ptr<Engine::Object> overlay = rewards.Overlay()->weak_from_this();
  const std::weak_ptr<Engine::Object> chest = rewards.Overlay()->ChestOverlay->weak_from_this();
  rewards.Overlay()->OnEscapePressed();
  rewards.bed.shop.Frames(3);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_FALSE(rewards.banner.suppressed);
  EXPECT_TRUE(overlay.expired());
  // Its appear sound, a short delay, holds the chest a moment longer.
  EXPECT_TRUE(rewards.bed.shop.FrameUntil([&] { return chest.expired(); }));
}

// The list-style dialog, laid out from a pending grant the test chooses.
TEST(SubscriberRewardsTest, TheListShowsAmountsWithCoinsMarkedAndNoMoreRowsThanItHas) {
  RewardsBed rewards;
  rewards.Subscribe(Store::Monthly, 30);
  rewards.bed.Advance(60);
  // The parameters are shown directly because both static entry points lead to the chest overlay,
  // not to this list.
  auto parameters = std::make_shared<SubscriberRewardsDialogParams>(Engine::Promise<bool>());
  UIManager::Installed()->ShowDialog(parameters);
  rewards.bed.shop.Frames(3);
  SubscriberRewardsDialog* dialog = rewards.bed.Live<SubscriberRewardsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->HeaderText), "Your VIP rewards");
  EXPECT_EQ(rewards.ClaimedCycles(), std::vector<std::int32_t>{1});
  std::vector<std::string> shown;
  for (const auto& row : dialog->Rewards) {
    // Inactive rows are skipped, so the one text expected below also proves that the spare rows
    // are hidden.
    if (row && row->GetNode().ActiveSelf()) shown.push_back(Text(row->Quantity));
  }
  EXPECT_EQ(shown, std::vector<std::string>{"5"}) << "gems carry no x";
  dialog->Close();
  rewards.bed.shop.Frames(3);
  EXPECT_NE(rewards.bed.Live<IAPCelebrationDialog>(), nullptr) << "closing celebrates the claim";
  rewards.bed.CloseCelebration();
}

TEST(SubscriberRewardsTest, QuantityTexts) {
  struct Case {
    std::int32_t subject;
    std::int32_t amount;
    const char* text;
  };
  // Coins get the "x" and gems do not, with thousands separated in both: 1500 coins read "x1,500",
  // 1500 gems "1,500". The last case needs two separators.
  for (const Case& c : std::vector<Case>{{KnownETs::Coins, 1500, "x1,500"},
                                         {KnownETs::Coins, 5, "x5"},
                                         {Store::Gems, 1500, "1,500"},
                                         {Store::Gems, 1234567, "1,234,567"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SubscriberRewardsDialog::QuantityText(TestResources::ResourceGrant(c.subject, c.amount)), c.text);
  }
}

TEST(SubscriberRewardsTest, MoreRewardsThanRowsFillEveryRowAndStop) {
  OfferDialogTestBed bed;
  // The layout is created without going through ShowDialog, so the rows can be filled with grants
  // made up here.
  Engine::Node* created = bed.Instantiate(SubscriberRewardsDialogParams::Asset);
  ASSERT_NE(created, nullptr);
  SubscriberRewardsDialog* dialog = created->GetComponent<SubscriberRewardsDialog>();
  ASSERT_EQ(dialog->Rewards.size(), 3U);
  struct Case {
    int grants;
    std::vector<std::string> shown;
  };
  // The same dialog is filled three times, from many grants to none. With 5 grants the 3 rows show
  // the first three; filling with 1 must then switch off the two rows left on, and 0 the last one.
  for (const Case& c : std::vector<Case>{{5, {"1", "2", "3"}}, {1, {"1"}}, {0, {}}}) {
    SCOPED_TRACE(c.grants);
    std::vector<game::Grant> grants;
    // The amounts count up from 1, so the texts reveal which grants were taken and in what order.
    for (int i = 1; i <= c.grants; ++i) grants.push_back(TestResources::ResourceGrant(Store::Gems, i));
    SubscriberRewardsDialog::FillRows(dialog->Rewards, grants);
    std::vector<std::string> shown;
    for (const auto& row : dialog->Rewards) {
      if (row->GetNode().ActiveSelf()) shown.push_back(Text(row->Quantity));
    }
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace Vevidu::Game
