/*
 * Checks the alert, confirm and confirm-spend dialogs and the choice of a premium package, through
 * the nodes they show and the answers they give. A test opens a dialog by its static display
 * method, finds it under a numbered layer or the system canvas, leaves it by a button, the back
 * key or a direct Close, and then reads the task or callback. Tables of dialog cases build a fresh
 * bed for each case, so no dialog carries over. The premium tests fill a catalogue and stand in
 * for the shop's offer to record what is opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/FakePlayer.h"
#include "engine/scene/Node.h"
#include "game/templates/content.pb.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/ConfirmSpendDialog.h"
#include "ui/dialogs/IPackageOffer.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The 0 is the dialog layer that CurrentlyDisplayedDialog(0) reads; dialogs opened as system
// dialogs hang under UI/SystemCanvas instead.
constexpr const char* kAlert = "UI/DialogCanvas/0/AlertDialog";
constexpr const char* kConfirm = "UI/DialogCanvas/0/ConfirmDialog";

// What an awaiter of a dialog's answer sees at the moment it is resumed.
struct SeenAtAnswer {
  std::optional<bool> answer;
  bool layerReleased = false;
  bool destroyRequested = false;
};

// The task and the dialog reference are taken by value and so live in the coroutine's own frame;
// ui and seen are plain references and must outlive the wait. The fields are filled on the
// resumption itself, so they show how far the closing had got when the caller heard.
Engine::Task<void> Observe(Engine::Task<bool> answer, UIManager& ui, Engine::Ref<Engine::Node> dialog,
                           SeenAtAnswer& seen) {
  seen.answer = co_await answer;
  seen.layerReleased = ui.CurrentlyDisplayedDialog(0) == nullptr;
  // An emptied reference, a node marked for destruction and one already destroyed all count, since
  // destruction may be carried out later than it is asked for.
  seen.destroyRequested = !dialog || dialog->IsPendingDestroy() || dialog->IsDestroyed();
}

class StandardDialogsTest : public ::testing::Test {
 protected:
  UiTestBed bed;
};

TEST_F(StandardDialogsTest, AnAlertAnswersTrueOnOkOnlyAfterItHasClosed) {
  // The empty caption falls back to the default one, shown here as its text key; the final false
  // puts the alert on a dialog layer, where true puts it on the system canvas.
  Engine::Task<bool> answer = AlertDialog::Display("Header", "Body", "", false);
  ASSERT_TRUE(bed.Harness.Find(kAlert).Exists());
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Header").Text(), "Header");
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Body").Text(), "Body");
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/OkButton/Text").Text(), "buttontext_ok");
  SeenAtAnswer seen;
  // The observer waits before the tap, so that it is resumed by the close and not after it.
  Engine::Task<void> observing =
      Observe(answer, bed.UI, Engine::Ref<Engine::Node>(bed.Harness.Find(kAlert).One()), seen);

  EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
  // The answer has to be there as soon as the tap returns, and is asserted before it is
  // dereferenced.
  ASSERT_TRUE(seen.answer.has_value());
  EXPECT_TRUE(*seen.answer);
  EXPECT_TRUE(seen.layerReleased);
  EXPECT_TRUE(seen.destroyRequested);
  EXPECT_FALSE(bed.Harness.Find(kAlert).Exists());
  EXPECT_EQ(bed.Stats.Counts.size(), 2U);  // opened and closed
}

TEST_F(StandardDialogsTest, AnAlertClosedByTheBackKeyAnswersFalse) {
  Engine::Task<bool> answer = AlertDialog::Display("Header", "Body", "Sure", true);
  ASSERT_TRUE(bed.Harness.Find("UI/SystemCanvas/AlertDialog").Exists());
  EXPECT_EQ(bed.Harness.Find("UI/SystemCanvas/AlertDialog/Panel/OkButton/Text").Text(), "Sure");
  // The back key counts as a refusal here, unlike in the keyboard dialog, where it submits.
  bed.UI.OnEscapePressed();
  EXPECT_FALSE(bed.Harness.Await(answer));
}

TEST_F(StandardDialogsTest, ComingSoonNamesTheFeature) {
  AlertDialog::ComingSoon("Leagues");
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Header").Text(), "Coming Soon");
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Body").Text(), "[Leagues] hasn't been implemented yet");
}

TEST(ConfirmDialogTest, EveryWayOutCallsTheCallbackExactlyOnce) {
  struct Case {
    const char* name;
    ConfirmDisposition disposition;
    const char* tapped;  // a button, or "back" / "close" for the back key and a plain close
    bool expected;
  };
  const Case cases[] = {
      {"green confirm", ConfirmDisposition::Positive, "GreenButton", true},
      {"red confirm", ConfirmDisposition::Warning, "RedButton", true},
      {"cancel", ConfirmDisposition::Neutral, "CancelButton", false},
      {"back key", ConfirmDisposition::Positive, "back", false},
      {"closed by code", ConfirmDisposition::Warning, "close", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestBed bed;
    std::vector<bool> answers;
    ConfirmDialog::Display(
        c.disposition, "Header", "Body", [&answers](bool yes) { answers.push_back(yes); }, "", "", false);
    const std::string tapped = c.tapped;
    if (tapped == "back") {
      bed.UI.OnEscapePressed();
    } else if (tapped == "close") {
      bed.UI.CurrentlyDisplayedDialog(0)->Close();
    } else {
      EXPECT_TRUE(bed.Harness.Tap(std::string(kConfirm) + "/Panel/" + tapped));
    }
    // The list is compared only after two more frames, so a second call made late by the closing
    // dialog would show as an extra entry.
    bed.Harness.Frame(2);
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    EXPECT_FALSE(bed.Harness.Find(kConfirm).Exists());
  }
}

TEST(ConfirmDialogTest, TheDispositionChoosesTheGreenOrTheRedButton) {
  struct Case {
    ConfirmDisposition disposition;
    bool green;
  };
  for (const Case& c : {Case{ConfirmDisposition::Unknown, true}, Case{ConfirmDisposition::Neutral, true},
                        Case{ConfirmDisposition::Positive, true}, Case{ConfirmDisposition::Warning, false}}) {
    SCOPED_TRACE(static_cast<int>(c.disposition));
    UiTestBed bed;
    ConfirmDialog::Display(
        c.disposition, "H", "B", [](bool) {}, "Buy", "", false);
    bed.Harness.Frame();
    const std::string panel = std::string(kConfirm) + "/Panel/";
    EXPECT_EQ(bed.Harness.Find(panel + "GreenButton").Visible(), c.green);
    EXPECT_EQ(bed.Harness.Find(panel + "RedButton").Visible(), !c.green);
    // The caller's caption must be on the button that shows, while the empty cancel caption takes
    // its default.
    EXPECT_EQ(bed.Harness.Find(panel + (c.green ? "GreenButton" : "RedButton") + "/Text").Text(), "Buy");
    EXPECT_EQ(bed.Harness.Find(panel + "CancelButton/Text").Text(), "buttontext_cancel");
  }
}

// The standard buttons' fills (green, red, grey) carry their white captions
// clearly at every phone size, as the phone's scanner reads them.
TEST(ConfirmDialogTest, ItsCaptionsReadClearlyOnEachButtonFill) {
  // These two dispositions bring up the green and the red button; the grey cancel button is there
  // both times.
  for (const ConfirmDisposition disposition : {ConfirmDisposition::Positive, ConfirmDisposition::Warning}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(disposition)) + " at " + std::to_string(width));
      UiTestBed bed;
      bed.Harness.SetScreenSize(width, height);
      ConfirmDialog::Display(
          disposition, "Header", "Body", [](bool) {}, "Buy", "Keep", false);
      bed.Harness.Frame(2);
      EXPECT_THAT(ScreenFindings(bed.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    }
  }
}

// A header longer than the panel is wide shrinks to fit it rather than run past its edges.
TEST(ConfirmDialogTest, ALongHeaderFitsThePanelAtEachPhoneSize) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(width);
    UiTestBed bed;
    bed.Harness.SetScreenSize(width, height);
    ConfirmDialog::Display(
        ConfirmDisposition::Neutral, "Votre tour n'a pas \xc3\xa9t\xc3\xa9 envoy\xc3\xa9", "Body", [](bool) {}, "OK",
        "Cancel", false);
    bed.Harness.Frame(2);
    EXPECT_THAT(ScreenFindings(bed.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
  }
}

// A turn the service refused shows its error code in the body as the General sheet words it: the code
// reads as a code, not as an amount of something.
TEST(ConfirmDialogTest, TheRefusedTurnsErrorCodeReadsAsACodeAtEachPhoneSize) {
  Common::FakeLocalizer localizer;
  Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
  const std::string body = Common::Loc::alize(game::General, "match_submit_failed_body", {{"error", "1003"}});
  // A missing key or parameter would leave a body without the number, and the scan below would
  // then pass on the wrong text.
  ASSERT_NE(body.find("1003"), std::string::npos);
  for (const auto& [width, height] :
       {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1080, 2400}}) {
    // Two sizes share the width 1080, so the height is worked in: 1080 by 1920 reads 10801920 and
    // 1080 by 2400 reads 10802400.
    SCOPED_TRACE(width * 10000 + height);
    UiTestBed bed;
    bed.Harness.SetScreenSize(width, height);
    ConfirmDialog::Display(
        ConfirmDisposition::Neutral, "Header", body, [](bool) {}, "Retry", "Cancel", false);
    bed.Harness.Frame(2);
    EXPECT_THAT(EveryScreenFinding(bed.Harness), ::testing::IsEmpty());
  }
}

TEST_F(StandardDialogsTest, ConfirmAsyncAnswersThroughItsTask) {
  // The same dialog as with the callback, but the answer comes through a task; the final true
  // moves it to the system canvas.
  Engine::Task<bool> answer = ConfirmDialog::DisplayAsync(ConfirmDisposition::Positive, "H", "B", "", "", true);
  ASSERT_TRUE(bed.Harness.Find("UI/SystemCanvas/ConfirmDialog").Exists());
  EXPECT_TRUE(bed.Harness.Tap("UI/SystemCanvas/ConfirmDialog/Panel/GreenButton"));
  EXPECT_TRUE(bed.Harness.Await(answer));
}

class ConfirmSpendDialogTest : public ::testing::Test {
 protected:
  // Fixes how numbers are grouped, so that 1234 reads 1,234 whatever the machine's own culture is.
  ConfirmSpendDialogTest() { Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US")); }
  // The culture is set by a static call and would otherwise stay for later tests.
  ~ConfirmSpendDialogTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  static constexpr const char* kSpend = "UI/DialogCanvas/0/ConfirmSpendDialog/Panel/";
  UiTestBed bed;
};

TEST_F(ConfirmSpendDialogTest, AnUnaffordableCostShowsInTheInvalidColourAndCanStillBeConfirmed) {
  // The caller says whether the player can afford the cost; the dialog colours the price by it but
  // does not block the button.
  Engine::Task<ConfirmSpendResult> answer = ConfirmSpendDialog::Display("Unlock", "Unlock the tile?", 1234, false, "");
  Engine::Node& ok = bed.Harness.Find(std::string(kSpend) + "OkButton/Text").One();
  EXPECT_EQ(ok.GetComponent<TextLabel>()->Text(), "1,234");
  EXPECT_EQ(ok.GetComponent<TextLabel>()->GetColor(), UI::Colors::SpendTextButtonColorInvalid);
  EXPECT_EQ(bed.Harness.Find(std::string(kSpend) + "CancelButton/Text").Text(), "");  // no default
  EXPECT_TRUE(bed.Harness.Tap(std::string(kSpend) + "OkButton"));
  ASSERT_TRUE(answer.IsCompleted());
  // The cost and the affordability come back with the answer, so a caller must look at CanAfford
  // too: UserConfirmed is true here for a cost that cannot be paid.
  const ConfirmSpendResult result = answer.Result();
  EXPECT_EQ(result.Cost, 1234);
  EXPECT_FALSE(result.CanAfford);
  EXPECT_TRUE(result.UserConfirmed);
}

TEST(ConfirmSpendDialogTableTest, CancelTheBackKeyAndACloseAnswerNotConfirmed) {
  for (const char* way : {"CancelButton", "back", "close"}) {
    SCOPED_TRACE(way);
    UiTestBed bed;
    Engine::Task<ConfirmSpendResult> answer = ConfirmSpendDialog::Display("H", "B", 50, true, "Not now");
    const std::string panel = "UI/DialogCanvas/0/ConfirmSpendDialog/Panel/";
    EXPECT_EQ(bed.Harness.Find(panel + "OkButton/Text").One().GetComponent<TextLabel>()->GetColor(),
              UI::Colors::SpendTextButtonColor);
    EXPECT_EQ(bed.Harness.Find(panel + "CancelButton/Text").Text(), "Not now");
    if (std::string(way) == "back") {
      bed.UI.OnEscapePressed();
    } else if (std::string(way) == "close") {
      bed.UI.CurrentlyDisplayedDialog(0)->Close();
    } else {
      EXPECT_TRUE(bed.Harness.Tap(panel + way));
    }
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result().UserConfirmed);
    EXPECT_TRUE(answer.Result().CanAfford);
    bed.Harness.Frame();
    EXPECT_FALSE(bed.Harness.Find("**/ConfirmSpendDialog").Exists());
  }
}

// A premium catalogue over hand-made templates, and the package offer that records what it opened.
class PremiumPackagesTest : public ::testing::Test, public IPackageOffer {
 protected:
  PremiumPackagesTest() {
    HubScope::StandInPlayer(&player, &player.Record());
    // The fixture itself is the offer, and it outlives its member bed, through which the manager
    // is reached.
    bed.UI.SetPackageOffer(this);
  }
  void DisplayPackage(std::int32_t iapEntityTemplateId) override { offered.push_back(iapEntityTemplateId); }

  // Adds the catalogue template on each call, so a test calls this once and keeps the reference.
  game::ShopCatalog& Catalog() { return *templates.Add(KnownETs::PremiumCurrencyCatalog).mutable_shop_catalog(); }
  // A purchase template at that price granting each amount of premium currency (and one other resource).
  void AddPackage(game::ShopCatalog& catalog, std::int32_t etid, std::int32_t pennies,
                  std::vector<std::int32_t> premiumAmounts) {
    game::IAPComponent& iap = *templates.Add(etid).mutable_iap();
    iap.set_msrp_pennies(pennies);
    // The large amount is there to mislead: were grants of another resource counted, the package
    // of 50 would cover a shortfall of 301 as well.
    game::Grant& other = *iap.add_grants();
    other.set_grant_type(game::ResourceGrant);
    other.set_grant_subject_id(KnownETs::PremiumCurrency + 1);
    other.set_grant_amount(100000);
    for (const std::int32_t amount : premiumAmounts) {
      game::Grant& grant = *iap.add_grants();
      grant.set_grant_type(game::ResourceGrant);
      grant.set_grant_subject_id(KnownETs::PremiumCurrency);
      grant.set_grant_amount(amount);
    }
    // Packages enter the catalogue in call order, which settles ties in price.
    catalog.add_contents()->set_iap_entity_template_id(etid);
  }

  UiTestBed bed;
  game::FakeEntityTemplateProvider templates;
  FakePlayer player{templates};
  std::vector<std::int32_t> offered;
};

TEST_F(PremiumPackagesTest, TheCheapestPackageThatCoversTheShortfallWins) {
  game::ShopCatalog& catalog = Catalog();
  AddPackage(catalog, 9001, 499, {50});
  AddPackage(catalog, 9002, 999, {120});
  AddPackage(catalog, 9003, 999, {150});  // as cheap as 9002, listed later
  // The two grants are not added up: 20 and 300 make 320, yet a shortfall of 301 finds no package,
  // so one single grant has to cover it.
  AddPackage(catalog, 9004, 1999, {20, 300});
  catalog.add_contents()->set_iap_entity_template_id(9999);  // no such template: skipped
  templates.Add(9005);                                       // no purchase component: skipped
  catalog.add_contents()->set_iap_entity_template_id(9005);
  struct Case {
    std::int32_t shortfall;
    std::int32_t expected;
  };
  // A negative shortfall gets no package and zero gets the cheapest. The limit is inclusive: 50
  // still fits 9001 and 51 moves on to 9002. At the shared price of 999, 9002 wins while its 120
  // is enough; 130 needs the 150 of 9003.
  for (const Case& c :
       {Case{-1, -1}, Case{0, 9001}, Case{50, 9001}, Case{51, 9002}, Case{130, 9003}, Case{300, 9004}, Case{301, -1}}) {
    SCOPED_TRACE(c.shortfall);
    EXPECT_EQ(AlertDialog::GetSufficientPremiumPackage(c.shortfall), c.expected);
  }
}

TEST_F(PremiumPackagesTest, NoCatalogueOffersNothing) {
  EXPECT_EQ(AlertDialog::GetSufficientPremiumPackage(10), -1);  // no template
  // A template without a shop catalogue is a case of its own: it is found but has nothing to
  // search.
  templates.Add(KnownETs::PremiumCurrencyCatalog);
  EXPECT_EQ(AlertDialog::GetSufficientPremiumPackage(10), -1);  // no shop catalogue
}

TEST_F(PremiumPackagesTest, OutOfPremiumOffersAPackageOrFallsBackToTheAlert) {
  AddPackage(Catalog(), 9001, 499, {50});
  Engine::Task<bool> offeredAnswer = AlertDialog::DisplayOutOfPremium(40);
  // With 40 wanted and a package of 50, the offer opens in place of a dialog, so the task is
  // complete on return and answers false.
  ASSERT_TRUE(offeredAnswer.IsCompleted());
  EXPECT_FALSE(offeredAnswer.Result());
  EXPECT_EQ(offered, std::vector<std::int32_t>{9001});
  EXPECT_FALSE(bed.UI.IsDialogOpen());

  // 60 is more than the one package of 50 gives, so the alert opens and its button answers true.
  Engine::Task<bool> alert = AlertDialog::DisplayOutOfPremium(60);
  ASSERT_TRUE(bed.Harness.Find("UI/SystemCanvas/AlertDialog").Exists());
  EXPECT_EQ(bed.Harness.Find("UI/SystemCanvas/AlertDialog/Panel/Header").Text(), "oor_header");
  EXPECT_EQ(bed.Harness.Find("UI/SystemCanvas/AlertDialog/Panel/OkButton/Text").Text(), "oor_button");
  EXPECT_TRUE(bed.Harness.Tap("UI/SystemCanvas/AlertDialog/Panel/OkButton"));
  EXPECT_TRUE(bed.Harness.Await(alert));
  EXPECT_EQ(offered.size(), 1U);
}

TEST_F(PremiumPackagesTest, FailedRequirementsWithoutPremiumCurrencyLeadToTheAlert) {
  AddPackage(Catalog(), 9001, 499, {50});
  // A package of 50 would cover the 10 asked for, but the failed requirement names another
  // resource, so no package may be offered for it.
  game::Requirement other;
  other.set_requirement_type(game::ResourceRequirement);
  other.set_check_subject_id(KnownETs::PremiumCurrency + 1);
  other.set_check_amount(10);
  AlertDialog::DisplayOutOfPremium(std::vector<game::Requirement>{other});
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(bed.Harness.Find("UI/SystemCanvas/AlertDialog").Exists());
}

}  // namespace
}  // namespace Vevidu::Game
