// The tile equip dialog, the collection level ladder and the tile-set reveal
// headless: what each draws for the player's state, the purchase played on
// the virtual clock, the claims, and a picture of each at every phone size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/tiles/CollectionLevelCellView.h"
#include "features/tiles/CollectionLevelDialog.h"
#include "features/tiles/TileCollection.h"
#include "features/tiles/TileEquipDialog.h"
#include "features/tiles/TileOutOfResourceDialog.h"
#include "features/tiles/TileTemplates.h"
#include "features/tiles/TilesTabContent.h"
#include "features/tiles/TilesTabSectionCellView.h"
#include "features/tiles/UnlockTileSetDialog.h"
#include "features/tiles/testing/TilesTestBed.h"
#include "features/tiles/testing/TilesTestContent.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/GameCard.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "player/Player.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using T = Testing::TilesTestContent;

// A banner that stays up, for the dialog standing on the ad bar.
class ShowingBanner final : public IAdBanner {
 public:
  bool IsVisible() const override { return true; }
  bool Suppress() const override { return false; }
  // The request is dropped, so a dialog asking for the banner to go cannot take it off the screen
  // during the check.
  void SetSuppress(bool /*suppress*/) override {}
};

// One headless screen with a player, a running tile manager and a set of phrases. A test opens a
// dialog through its own static Display, moves the clock with Advance, finds the dialog with Open
// and then reads its public fields. The culture and the template registry used here are shared by
// the whole process, while the player's state and the phrases belong to the bed.
struct DialogBed {
  // The order in the body matters: templates and icons are registered first, then arrange changes
  // the player, and only then does the manager start, so it starts on the state the test wants. An
  // empty arrange is skipped and leaves the bed's default player.
  explicit DialogBed(Engine::HarnessConfig config = {}, const std::function<void(Testing::TilesTestBed&)>& arrange = {})
      : UI(config) {
    // Fixes the number and text formatting whatever the machine's own locale is. The culture is
    // process-wide, which is why the destructor resets it.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    RegisterCardTemplates();
    InstallTileCards(UI.UI);
    RegisterTileTemplates();
    // Gives these ids a plain coloured panel as their icon. The red part is 0.3 plus a tenth of
    // the id's remainder by five: remainder 0 gives 0.3 and remainder 4 gives 0.7, so ids five
    // apart share a colour.
    for (const std::int32_t etid :
         {T::SetA, T::SetB, T::Override, T::PremiumCurrency, T::SetAEt, T::SetBEt, T::PremiumSetEt, KnownETs::Coins,
          KnownETs::ResourceTileUpgrade, KnownETs::ResourceCollectionLevel}) {
      // The id is captured by value because the builder runs later, when the template is built,
      // and the loop variable is gone by then.
      Engine::TemplateRegistry::Main().Register(T::IconPath(etid), [etid](Engine::NodeBuilder& root) {
        root.Stretch().Panel(Engine::Color(0.3F + 0.1F * static_cast<float>(etid % 5), 0.6F, 0.9F), 40);
      });
    }
    // These names fill the {name} part of the tile_level_name phrase set below: level 3 reads
    // "Level 3: Tier 3", which is the text the tests compare with.
    for (int level = 1; level <= 5; ++level) {
      Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_level_" + std::to_string(level),
                          "Tier " + std::to_string(level));
    }
    for (const std::int32_t etid : {T::SetA, T::SetB, T::Override}) {
      Localizer.SetPhrase(game::Resources, "e_resource_" + std::to_string(etid) + "_plural",
                          "set " + std::to_string(etid) + " gems");
    }
    for (const auto& [etid, name] : std::vector<std::pair<std::int32_t, std::string>>{
             {T::Plain, "Plain"}, {T::OverrideStyle, "Golden"}, {T::Berry, "Berry"}, {T::Exclusive, "Star"}}) {
      Localizer.SetPhrase(game::General, "tile_name_" + std::to_string(etid), name);
    }
    for (const auto& [etid, name] : std::vector<std::pair<std::int32_t, std::string>>{
             {T::SetAEt, "Classics"}, {T::SetBEt, "Orchard"}, {T::PremiumSetEt, "Royal"}}) {
      Localizer.SetPhrase(game::General, "tile_set_name_" + std::to_string(etid), name);
    }
    // Must stay ahead of StartManager. Tests that change the state after the bed is built rely on
    // it being read again when a dialog or tab is shown.
    if (arrange) arrange(Tiles);
    Tiles.StartManager();
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_default", "Classic");
    // With three parts of five held the dialog fills in the two still needed and reads "2 parts to
    // go"; the singular form below is for a single part.
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_parts_hint", "{parts} parts to go");
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_parts_hint_singular", "{parts} part to go");
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_level_name", "Level {level}: {name}");
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_equip_hint", "Win matches to earn {credits}");
  }
  // Puts the shared culture back for the next test, including after a test that switched the bed
  // to French.
  ~DialogBed() { Common::CultureInfo::ResetCurrentCulture(); }

  // Searches the whole tree under the UI root and gives the first dialog of the type that is
  // active, or null when none is. Inactive nodes can still be in the tree, so being found is not
  // enough. With two ladders open it gives only one of them. The pointer is borrowed from the
  // scene.
  template <class Dialog>
  Dialog* Open() {
    for (Dialog* dialog : UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>()) {
      if (dialog->GetNode().ActiveInHierarchy()) return dialog;
    }
    return nullptr;
  }
  // Small steps, so that the half-second counts can be seen one by one.
  void Advance(double seconds) {
    // Counts in steps of 0.05 s and rounds a duration up: 0.1 makes two steps, 0.07 also makes
    // two. The small tolerance keeps the rounding error of the repeated additions from causing one
    // step too many. Zero or less makes no step.
    for (double done = 0; done < seconds - 1e-9; done += 0.05) {
      UI.Harness.Advance(0.05);
      // Follows each frame, so the frame and the bed's own work take turns in a fixed order. Tests
      // that call Harness.Frame() directly move the screen without this.
      Tiles.Pump();
    }
  }
  // The id must be that of a tile set in the test content, since the template found is used at
  // once without a null check. A style's or a currency's id does not belong here.
  const game::TileSetComponent& Set(std::int32_t etid) {
    return Tiles.Player().GetEntityTemplateById(etid)->components().tile_set();
  }

  // Members are built in this order and destroyed in reverse, so the phrases go first, then the
  // player and manager, and the scene last.
  UiTestBed UI;
  Testing::TilesTestBed Tiles;
  Common::FakeLocalizer Localizer;
};

// Asks about the whole chain of parents, so a panel inside a hidden container counts as not shown.
// A null reference counts as not shown too.
bool Shown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }
// A missing label gives a text no case expects, so the comparison fails with a readable message
// and the test does not crash.
std::string Text(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<gone>"; }

// What the lower panels of the equip dialog show for one state of a style.
struct PanelCase {
  std::string name;
  std::int32_t tileEtid;
  std::int32_t setEt;
  std::function<void(Testing::TilesTestBed&)> arrange;
  // The cases fill these by position, so their order here is the order in every row. The first
  // five are compared with the visibility of a container, while affordable is compared with
  // CanAffordAction() and says nothing about which panel is up.
  bool get, boost, equip, parts, hint, affordable;
  // Which label this is compared with follows from the flags: the cost label for get, the count
  // for parts, the tile's name for the plain face and the level line otherwise.
  std::string detail;  // the price, the parts count or the level line
};

// Opens the dialog once per state and compares the five panels together, so a panel left on by
// mistake fails as surely as a missing one. An owned style that can still be upgraded shows boost
// and equip side by side; the get and the parts panel each stand without them.
TEST(TileDialogsTest, TheEquipDialogShowsTheOneActionThatFitsTheStyle) {
  // The style id -1 means the plain face, which has no level and no price. The amounts 100 and 99
  // stand on either side of the price of 100, so the pair pins down that holding exactly the price
  // is enough.
  const std::vector<PanelCase> cases = {
      {"PlainFaceWhileAStyleIsEquipped", -1, T::SetAEt,
       [](auto& t) {
         t.Own(T::Plain, 1);
         // Another style is worn, so the plain face has something to replace and its equip button
         // shows. In the next case the plain face is already worn and the button is gone.
         t.Record().mutable_cosmetics_state()->set_equipped_tile_etid(T::Plain);
       },
       false, false, true, false, false, false, "Classic"},
      {"PlainFaceAlreadyWorn", -1, T::SetAEt,
       [](auto& t) { t.Record().mutable_cosmetics_state()->set_equipped_tile_etid(-1); }, false, false, false, false,
       false, false, "Classic"},
      {"NotOwnedAndAffordable", T::Plain, T::SetAEt, [](auto& t) { t.SetAmount(T::SetA, 100); }, true, false, false,
       false, true, true, "100"},
      {"NotOwnedAndShort", T::Plain, T::SetAEt, [](auto& t) { t.SetAmount(T::SetA, 99); }, true, false, false, false,
       true, false, "100"},
      // Priced in its override currency, which the set's currency cannot pay.
      {"OverrideCurrency", T::OverrideStyle, T::SetAEt, [](auto& t) { t.SetAmount(T::SetA, 1000); }, true, false, false,
       false, true, false, "150"},
      {"OwnedUpgradable", T::Plain, T::SetAEt,
       [](auto& t) {
         t.Own(T::Plain, 1);
         t.SetAmount(KnownETs::ResourceTileUpgrade, 10);
         // With 10 of the upgrade currency and 19 of the set's the upgrade cannot be paid, yet the
         // boost panel is still expected: being short changes CanAffordAction(), not which panel
         // shows.
         t.SetAmount(T::SetA, 19);
       },
       false, true, true, false, true, false, "Level 1: Tier 1"},
      {"OwnedFullyUpgraded", T::Plain, T::SetAEt, [](auto& t) { t.Own(T::Plain, 4); }, false, false, true, false, false,
       false, "Level 4: Tier 4"},
      {"ExclusiveNeverBoosts", T::Exclusive, T::SetAEt, [](auto& t) { t.Own(T::Exclusive, 1); }, false, false, true,
       false, false, false, "Level 1: Tier 1"},
      {"PartsLayout", T::Berry, T::SetBEt,
       [](auto& t) {
         // Both the variant and the parts are needed for this layout. Three parts of five give the
         // count "3/5", the hint "2 parts to go" and a bar filled to 0.6.
         t.Variants["cosmetics_v2"] = 1;
         (*t.Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[T::Berry] = 3;
       },
       false, false, false, true, false, false, "3/5"},
      // A style that takes no parts is got for its price in the parts layout too, never shown as "0/0".
      {"PartsLayoutStyleWithoutParts", T::Plain, T::SetAEt,
       [](auto& t) {
         t.Variants["cosmetics_v2"] = 1;
         t.SetAmount(T::SetA, 100);
       },
       true, false, false, false, true, true, "100"},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so neither the player's currencies nor an open dialog carries over
    // to the next.
    DialogBed bed({}, c.arrange);
    // Made after the bed, so only errors logged from the opening of the dialog onwards are
    // counted.
    const Engine::TestLogSink logs;
    (void)TileEquipDialog::Display(c.tileEtid, bed.Set(c.setEt));
    // Two steps, enough for the dialog to stand in the tree with its texts set before it is read.
    bed.Advance(0.1);
    TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog->GetContainer), c.get);
    EXPECT_EQ(Shown(dialog->BoostContainer), c.boost);
    EXPECT_EQ(Shown(dialog->EquipContainer), c.equip);
    EXPECT_EQ(Shown(dialog->PartsContainer), c.parts);
    EXPECT_EQ(Shown(dialog->HintTextContainer), c.hint);
    if (c.hint) {
      // The hint's words wrap before its shop button instead of running under it.
      const Engine::Node* shop = dialog->HintTextContainer->Find("Shop");
      ASSERT_NE(shop, nullptr);
      // Compares the rectangles on the screen, not the layout settings, so it also notices words
      // that grow past their box towards the button.
      EXPECT_FALSE(Overlap(bed.UI.Harness.Find(dialog->HintTextLabel->GetNode().Path()).ScreenRect(),
                           bed.UI.Harness.Find(shop->Path()).ScreenRect()));
      // Standing on the ad bar's banner, the dialog keeps its Close button clear of the hint's words.
      ShowingBanner banner;
      // The UI is given a plain pointer to a banner that lives only in this block. The step after
      // it lets the dialog lay itself out again above the bar.
      bed.UI.UI.SetMainAdBanner(&banner);
      bed.Advance(0.1);
      EXPECT_FALSE(Overlap(bed.UI.Harness.Find(dialog->HintTextLabel->GetNode().Path()).ScreenRect(),
                           bed.UI.Harness.Find(dialog->GetNode().Path() + "/**/Close").ScreenRect()));
      // Must come before the block ends, or the UI would be left holding a pointer to a destroyed
      // banner while the case goes on.
      bed.UI.UI.SetMainAdBanner(nullptr);
    }
    EXPECT_EQ(dialog->CanAffordAction(), c.affordable);
    // The order of the branches matters. The plain face has neither price nor parts, so it falls
    // through to the test on -1; what remains is an owned style, whose level line is checked.
    if (c.get) {
      EXPECT_EQ(Text(dialog->GetCostLabel.front()), c.detail);
    } else if (c.parts) {
      EXPECT_EQ(Text(dialog->PartsText), c.detail);
      // The hint and the bar are written for three parts of five, the one parts case in the table.
      // Another case with other counts needs its own values for these two lines.
      EXPECT_EQ(Text(dialog->PartsHintText), "2 parts to go");
      EXPECT_FLOAT_EQ(dialog->PartsSlider->FillAmount(), 0.6F);
    } else if (c.tileEtid == -1) {
      EXPECT_EQ(Text(dialog->TileName), c.detail);
      EXPECT_FALSE(Shown(dialog->TileLevelContainer));
    } else {
      EXPECT_EQ(Text(dialog->TileLevel), c.detail);
    }
    EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
  }
}

// Level 2 to 3 costs 20 of the upgrade currency, and exactly 20 are held. The player holds none of
// the set's currency; its label has to be switched off, not show a zero, and the missing currency
// must not make the upgrade unaffordable.
TEST(TileDialogsTest, AnUpgradeWhoseSetCurrencyRequirementFailsPricesOnlyTheUpgradeCurrency) {
  DialogBed bed({}, [](auto& t) {
    t.Own(T::Plain, 2);
    t.SetAmount(KnownETs::ResourceTileUpgrade, 20);
  });
  (void)TileEquipDialog::Display(T::Plain, bed.Set(T::SetAEt));
  bed.Advance(0.1);
  TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->BoostCostLabelUpgrade.front()), "20");
  EXPECT_FALSE(dialog->BoostCostLabelSet.front()->GetNode().ActiveSelf());
  EXPECT_EQ(Text(dialog->BoostCollectionLevelAmount), "+3");
  EXPECT_TRUE(dialog->CanAffordAction()) << "no set currency is held, and none is asked";
}

// Follows one upgrade through both dialogs: the tap charges and celebrates, the confirmation opens
// the ladder, the ladder counts from 17 to 20, and closing it brings the equip dialog back with
// its new level.
TEST(TileDialogsTest, AnUpgradeCelebratesThenTheLadderCountsTheGainUpInHalfSeconds) {
  DialogBed bed({}, [](auto& t) {
    t.Own(T::Plain, 2);
    t.Record().mutable_cosmetics_state()->set_equipped_tile_etid(T::Plain);
    t.SetAmount(KnownETs::ResourceTileUpgrade, 25);
    t.SetAmount(T::SetA, 500);
    t.SetAmount(KnownETs::ResourceCollectionLevel, 17);
  });
  // The task is kept so that the end of the test can tell a dialog still open from one that closed
  // somewhere along the way.
  const Engine::Task<bool> closed = TileEquipDialog::Display(T::Plain, bed.Set(T::SetAEt));
  bed.Advance(0.1);
  TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->OnBoostTapped();
  dialog->OnBoostTapped();  // a second tap while the command runs is ignored
  bed.Advance(0.6);
  // One upgrade from level 2 costs 20, so 25 leaves 5. The level below must likewise have gone up
  // by one, to 3.
  EXPECT_EQ(bed.Tiles.Amount(KnownETs::ResourceTileUpgrade), 5) << "charged once";
  EXPECT_EQ(bed.Tiles.Amount(T::SetA), 500) << "the set currency's requirement fails";
  EXPECT_EQ(bed.Tiles.Record().cosmetics_state().tile_states().at(T::Plain).level(), 3);
  // The action panel makes way while the celebration's text stands, so there is no button left to
  // start another upgrade.
  EXPECT_FALSE(Shown(dialog->BoostContainer));
  EXPECT_TRUE(dialog->TileUpgradedTextCg->GetNode().ActiveInHierarchy());
  bed.Advance(2.5);
  // The clock is now about 3.1 s past the tap. The confirm button comes up by itself, but the
  // ladder opens only once it is tapped.
  ASSERT_TRUE(dialog->TileUpgradedCtaCg->GetNode().ActiveSelf());
  EXPECT_EQ(bed.Open<CollectionLevelDialog>(), nullptr) << "the ladder waits for the confirmation";
  dialog->OnUpgradedConfirmTapped();
  // A single step, so that the ladder is read before its first count. A longer wait could miss the
  // starting value of 17.
  bed.Advance(0.05);

  CollectionLevelDialog* ladder = bed.Open<CollectionLevelDialog>();
  ASSERT_NE(ladder, nullptr);
  // The gain of 3 has been granted already, but the ladder opens on the level before it, shows
  // "+3" beside it and then counts up.
  EXPECT_EQ(Text(ladder->CollectionLevelResource), "17");
  EXPECT_EQ(Text(ladder->AnimatingCollectionLevelIncreaseLabel), "+3");
  std::vector<std::string> counts;
  // Eighty steps of 0.05 s make 4 s, room for three half-second counts and the start. Each number
  // stands for about ten steps, and only a change is written down, so a skipped number or a step
  // back would show up in the list.
  for (int step = 0; step < 80; ++step) {
    bed.Advance(0.05);
    const std::string now = Text(ladder->CollectionLevelResource);
    if (counts.empty() || counts.back() != now) counts.push_back(now);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"17", "18", "19", "20"}));
  const auto& cells = ladder->CellData();
  // Looks the rung up by its threshold and not by its place, since the place depends on how many
  // rungs the content has. Level 20 meets the threshold of 20 exactly, which is enough to unlock
  // it.
  const auto twenty = std::find_if(cells.begin(), cells.end(),
                                   [](const auto& d) { return d->Unlock.collection_level_threshold() == 20; });
  ASSERT_NE(twenty, cells.end());
  EXPECT_FALSE((*twenty)->Locked) << "the gain reached it";
  EXPECT_TRUE(ladder->AnimatingCollectionContinueButton->GetNode().ActiveSelf());

  // The equip dialog was waiting behind the ladder. When the ladder closes it leaves the
  // celebration and draws its panels again for level 3, which still offers an upgrade.
  ladder->Close();
  bed.Advance(0.1);
  EXPECT_TRUE(Shown(dialog->BoostContainer)) << "level 3 still upgrades";
  EXPECT_EQ(Text(dialog->TileLevel), "Level 3: Tier 3");
  // The equip dialog stays open after an upgrade; only its own closing completes the task.
  EXPECT_FALSE(closed.IsCompleted());
}

// The player holds 40 of the 100 the style costs, so the tap opens the prompt and takes nothing.
// Choosing to play has to close the prompt and the equip dialog under it, which is seen from the
// completed task.
TEST(TileDialogsTest, GetWithoutEnoughCurrencyOpensThePromptWhosePlayClosesBoth) {
  DialogBed bed({}, [](auto& t) { t.SetAmount(T::SetA, 40); });
  const Engine::Task<bool> closed = TileEquipDialog::Display(T::Plain, bed.Set(T::SetAEt));
  bed.Advance(0.1);
  bed.Open<TileEquipDialog>()->OnGetTapped();
  bed.Advance(0.1);
  EXPECT_EQ(bed.Tiles.Amount(T::SetA), 40);
  TileOutOfResourceDialog* prompt = bed.Open<TileOutOfResourceDialog>();
  ASSERT_NE(prompt, nullptr);
  prompt->OnPlayClicked();
  bed.Advance(0.1);
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_EQ(bed.Open<TileEquipDialog>(), nullptr);
}

TEST(TileDialogsTest, GetAsksAtTheTapWhetherThePlayerCanPayNotWhenTheDialogOpened) {
  DialogBed bed({}, [](auto& t) { t.SetAmount(T::SetA, 100); });
  (void)TileEquipDialog::Display(T::Plain, bed.Set(T::SetAEt));
  bed.Advance(0.1);
  TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
  ASSERT_NE(dialog, nullptr);
  // Changes the amount behind the open dialog without telling it. A check remembered from the
  // opening, when the player had 100, would let the purchase through with 40.
  bed.Tiles.SetAmount(T::SetA, 40);  // spent elsewhere while the dialog stood
  dialog->OnGetTapped();
  bed.Advance(0.1);
  EXPECT_EQ(bed.Tiles.Amount(T::SetA), 40);
  // No entry for the style means the purchase did not happen at all, not just that no currency was
  // taken.
  EXPECT_FALSE(bed.Tiles.Record().cosmetics_state().tile_states().contains(T::Plain));
  EXPECT_NE(bed.Open<TileOutOfResourceDialog>(), nullptr) << "the player is offered the way to earn more";
  EXPECT_TRUE(bed.Tiles.Bed.Game.Panics.empty());
}

// Exactly the price is held. The style is worn without a tap on equip, and the collection level
// goes up by 6, the same gain per tile that TileCollection reports in the next test.
TEST(TileDialogsTest, APurchaseEquipsTheStyleAtOnceAndTheLadderOpensOnItsGain) {
  DialogBed bed({}, [](auto& t) { t.SetAmount(T::SetA, 100); });
  (void)TileEquipDialog::Display(T::Plain, bed.Set(T::SetAEt));
  bed.Advance(0.1);
  TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
  dialog->OnGetTapped();
  // Past the celebration of about three seconds, so the confirm button can be tapped.
  bed.Advance(3.2);
  EXPECT_EQ(bed.Tiles.Record().cosmetics_state().equipped_tile_etid(), T::Plain);
  EXPECT_EQ(bed.Tiles.Amount(KnownETs::ResourceCollectionLevel), 6);
  dialog->OnUpgradedConfirmTapped();
  bed.Advance(0.1);
  EXPECT_NE(bed.Open<CollectionLevelDialog>(), nullptr) << "a gain of 6 opens the ladder";
}

TEST(TileDialogsTest, TheChestOverlaysTilesAreTheManagersAndOpenTheTileDialogs) {
  DialogBed bed;
  TileCollection tiles(bed.Tiles.Manager());
  // A set's currency leads back to its set and to the price of the cheapest style in that
  // currency. The style at 150 does not enter into it, as it is priced in another currency. Coins
  // belong to no set and give no value.
  const auto offer = tiles.IsTileSetCurrency(bed.Tiles.Player(), T::SetA);
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->tileSet->entity_template_id(), T::SetAEt);
  EXPECT_EQ(offer->cheapestTileCost, 100);
  EXPECT_FALSE(tiles.IsTileSetCurrency(bed.Tiles.Player(), KnownETs::Coins).has_value());
  EXPECT_EQ(tiles.CollectionLevelIncreasePerTile(), 6);

  // The task ends when the dialog does, which is how the caller knows that it can go on.
  const Engine::Task<void> equip =
      tiles.DisplayTileEquipDialog(T::Plain, *bed.Tiles.Player().GetEntityTemplateById(T::SetAEt));
  bed.Advance(0.1);
  TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->TileName), "Plain");
  dialog->Close();
  bed.Advance(0.1);
  EXPECT_TRUE(equip.IsCompleted());
}

// The scroller reuses a cell for other data: the tutorials' key must follow the data.
TEST(TileDialogsTest, ARecycledRungLeavesTheFirstRungsKey) {
  DialogBed bed({}, [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 7); });
  (void)CollectionLevelDialog::Display("lobby", -1);
  bed.Advance(0.3);
  CollectionLevelDialog* ladder = bed.Open<CollectionLevelDialog>();
  ASSERT_NE(ladder, nullptr);
  // The key is filed once while the ladder shows its first rung. This is the starting point:
  // without it the empty result further down would prove nothing.
  ASSERT_EQ(bed.UI.UI.GetHighlightableElements("collection_level_reward_1", false).size(), 1U);
  const auto& cells = ladder->CellData();
  ASSERT_GE(cells.size(), 2U);
  CollectionLevelCellView* first = nullptr;
  // Looks for the view by the data it shows now. A reused view may be inactive or have no data
  // yet, so both are tested before the threshold is read.
  for (CollectionLevelCellView* view : ladder->GetNode().GetComponentsInChildren<CollectionLevelCellView>()) {
    if (view->GetNode().ActiveInHierarchy() && view->data && view->data->Unlock.collection_level_threshold() == 1)
      first = view;
  }
  ASSERT_NE(first, nullptr);
  // The cells run from the highest rung to the lowest, so the last one is rung 1 and the one
  // before it is the next rung up. Calling Setup directly does what the scroller does when it
  // hands the view to another rung.
  first->Setup(cells[cells.size() - 2]);
  bed.Advance(0.3);
  EXPECT_TRUE(bed.UI.UI.GetHighlightableElements("collection_level_reward_1", false).empty());
  // Given its first data back, the view has to take the key again, and exactly once, not a second
  // time beside an old entry.
  first->Setup(cells.back());
  bed.Advance(0.3);
  EXPECT_EQ(bed.UI.UI.GetHighlightableElements("collection_level_reward_1", false).size(), 1U);
}

// An increase of -1 means that there is no gain to show. Low levels start at 1.0 whatever the top
// is; only a level well up the ladder, such as 100 of 500, starts further along.
TEST(TileDialogsTest, TheLadderStartsWhereTheGainWillShow) {
  struct Case {
    std::int32_t shown, increase, top;
    float expected;
  };
  for (const Case c : {Case{8, 3, 500, 1.0F}, Case{0, -1, 100, 1.0F}, Case{100, 1, 500, 0.80192F}}) {
    // The expected 0.80192 is written to five places, so the comparison allows a difference of one
    // ten-thousandth.
    EXPECT_NEAR(CollectionLevelDialog::StartPosition(c.shown, c.increase, c.top), c.expected, 1e-4F) << c.shown;
  }
}

// Opens two ladders at once with level 7 and rung 5 ready to claim, then checks the rungs' sizes,
// a double tap on the claim, and that both ladders go together.
TEST(TileDialogsTest, RungsMeasureTheirSpanAndClaimOnceThenCloseTogether) {
  DialogBed bed({}, [](auto& t) {
    t.SetAmount(KnownETs::ResourceCollectionLevel, 7);
    // Marks rung 5 as reached but not yet collected. The level of 7 alone unlocks the rung; this
    // entry is what the claim removes.
    t.Record().mutable_collection_level_thresholds_uncollected()->insert({5, true});
  });
  (void)CollectionLevelDialog::Display("lobby", -1);
  const Engine::Task<bool> second = CollectionLevelDialog::Display("tile_dialog", -1);
  bed.Advance(0.3);
  CollectionLevelDialog* ladder = bed.Open<CollectionLevelDialog>();
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(Text(ladder->CollectionLevelResource), "7");
  EXPECT_EQ(bed.UI.UI.GetHighlightableElements("collection_level_reward_1", false).size(), 2U)
      << "tutorials point at the first rung of each open ladder";
  // Of the two unlocked rungs only the first carries a key, so rung 5 has none even with its claim
  // waiting.
  EXPECT_TRUE(bed.UI.UI.GetHighlightableElements("collection_level_reward_5", false).empty());
  const auto& cells = ladder->CellData();
  ASSERT_GE(cells.size(), 3U);
  const auto& first = *cells.back();
  EXPECT_EQ(first.Unlock.collection_level_threshold(), 1);
  // The first rung spans a single level, from 0 to 1, so its size is one level's height plus the
  // fixed minimum.
  EXPECT_FLOAT_EQ(first.Size, ladder->HeightPerCollectionLevel + ladder->MinProgressHeight);
  const auto& five = *cells[cells.size() - 2];
  EXPECT_EQ(five.Unlock.collection_level_threshold(), 5);
  // Rung 5 follows rung 1, and the levels strictly between them are 2, 3 and 4, hence three stubs.
  EXPECT_EQ(five.NumStubs, 3);
  EXPECT_FALSE(five.Locked);
  EXPECT_TRUE(cells[cells.size() - 3]->Locked) << "10 is not reached";

  CollectionLevelCellView* fiveView = nullptr;
  for (CollectionLevelCellView* view : ladder->GetNode().GetComponentsInChildren<CollectionLevelCellView>()) {
    if (view->GetNode().ActiveInHierarchy() && view->data && view->data->Unlock.collection_level_threshold() == 5)
      fiveView = view;
  }
  ASSERT_NE(fiveView, nullptr);
  // The stubs are read in the view's own order, which runs downwards like the ladder. Inactive
  // ones are left out because a view can hold more stubs than this rung's span needs.
  std::vector<std::string> stubs;
  for (const auto& stub : fiveView->CollectionLevelStubs) {
    if (stub.Container->ActiveSelf()) stubs.push_back(stub.Label->Text());
  }
  EXPECT_EQ(stubs, (std::vector<std::string>{"4", "3", "2"}));
  fiveView->OnClaimClicked();
  // The second tap comes before the first claim has had a frame to finish. It must not claim
  // again, which would open a second reveal.
  fiveView->OnClaimClicked();
  bed.Advance(1.5);
  EXPECT_FALSE(bed.Tiles.Record().collection_level_thresholds_uncollected().contains(5));
  UnlockTileSetDialog* reveal = bed.Open<UnlockTileSetDialog>();
  ASSERT_NE(reveal, nullptr) << "the rung unlocked set B";
  // Counts the reveals in the tree, since Open would find one and say nothing about another behind
  // it.
  EXPECT_EQ(bed.UI.Bindings.UI.Root->GetComponentsInChildren<UnlockTileSetDialog>().size(), 1U) << "claimed once";
  EXPECT_FALSE(fiveView->ClaimContainers.front()->ActiveSelf());
  // A rung has a check mark for either side and shows the one on the side where it stands, so one
  // of the two is enough.
  EXPECT_TRUE(fiveView->CheckMarks.front()->ActiveSelf() || fiveView->CheckMarks.back()->ActiveSelf());

  ladder->Close();
  bed.Advance(0.1);
  EXPECT_TRUE(second.IsCompleted()) << "closing one ladder closes the other";
  // Open finds a ladder in either place, so null means that both are gone, whichever of them was
  // closed by hand.
  EXPECT_EQ(bed.Open<CollectionLevelDialog>(), nullptr);
}

TEST(TileDialogsTest, TheRevealIgnoresCloseTapsUntilItHasFinished) {
  DialogBed bed;
  const Engine::Task<bool> closed = UnlockTileSetDialog::Display(*bed.Tiles.Player().GetEntityTemplateById(T::SetBEt));
  bed.Advance(0.05);
  UnlockTileSetDialog* dialog = bed.Open<UnlockTileSetDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->TileSetName), "Orchard");
  // The clip runs 1.2 s, the name fades in over the next 0.5 s, then taps count.
  bed.Advance(1.0);
  // About 1.05 s in, the clip is still running and the name has not begun to fade in, so the tap
  // that follows must be ignored.
  EXPECT_FLOAT_EQ(dialog->TileSetNameCG->alpha, 0);
  dialog->OnCloseClicked();
  // Now about 1.55 s in, between the end of the clip at 1.2 s and the end of the fade at 1.7 s:
  // the name is partly visible, but a tap still does nothing.
  bed.Advance(0.5);
  EXPECT_GT(dialog->TileSetNameCG->alpha, 0);
  EXPECT_FALSE(dialog->DoneDisplaying());
  dialog->OnCloseClicked();
  bed.Advance(0.1);
  EXPECT_FALSE(closed.IsCompleted());
  // Brings the time to about 1.95 s, past the 1.7 s that clip and fade take together, so the next
  // tap closes the dialog.
  bed.Advance(0.3);
  ASSERT_TRUE(dialog->DoneDisplaying());
  dialog->OnCloseClicked();
  bed.Advance(0.1);
  EXPECT_TRUE(closed.IsCompleted());
}

// The tiles tab under the UI root, shown, with its tiles equipping through the manager.
struct TabBed {
  // Dialogs is built first because Tiles takes its manager; the order of the members below has to
  // stay that way. The arrange function is passed on and runs before that manager starts.
  explicit TabBed(Engine::HarnessConfig config = {}, const std::function<void(Testing::TilesTestBed&)>& arrange = {})
      : Dialogs(config, arrange), Tiles(Dialogs.Tiles.Manager()) {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(TilesTabContent::Asset),
                                             Dialogs.UI.Bindings.UI.Root);
    Tab = node.GetComponent<TilesTabContent>();
    // Has to be set before Display. The tab is given the address of a member, so the bed must stay
    // where it was built.
    Tab->tiles = &Tiles;
    Tab->Display();
    // Four steps for the scroller to create its cells, which Section and Views read.
    Dialogs.Advance(0.2);
  }
  // Gives null when the scroller has no cell for the index or the cell is of another type. The
  // pointer goes stale in meaning once the cell is reused for another set.
  TilesTabSectionCellView* Section(int index) const {
    return dynamic_cast<TilesTabSectionCellView*>(Tab->Scroller->GetCellViewAtDataIndex(index));
  }
  // The shown tile views of a section, fillers left out.
  std::vector<TilesTabSectionTileView*> Views(int index) const {
    std::vector<TilesTabSectionTileView*> views;
    for (const auto& view : Section(index)->TileViews) {
      // A filler keeps its place in the row with an active node but a hidden container, so the
      // node alone does not tell it from a real style. Views that are null or switched off are
      // left out as well.
      if (view && view->GetNode().ActiveSelf() && view->Container->ActiveSelf()) views.push_back(view.Get());
    }
    return views;
  }

  DialogBed Dialogs;
  TileCollection Tiles;
  TilesTabContent* Tab = nullptr;
};

// The state names used here are "default", "current" and "disabled". A switch with no state set
// gives an empty text, which matches none of them.
std::string Background(const TilesTabSectionTileView* view) { return view->BackgroundSwitch->State().value_or(""); }

// The scroller reuses a section cell for another set: it is filed under that set's key only.
TEST(TileDialogsTest, ARecycledSectionIsFiledUnderItsNewSetOnly) {
  TabBed bed({}, [](auto& t) { t.Own(T::Plain, 1); });
  TilesTabSectionCellView* first = bed.Section(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(bed.Section(1), nullptr);
  UXHighlightableElement* element = first->HighlightableElement.Get();
  ASSERT_NE(element, nullptr);
  // A copy, taken before Setup gives the element its new key.
  const std::string oldKey = element->HighlightKey;
  const auto other = bed.Section(1)->data;
  first->Setup(other);
  const std::string newKey = "TileSection_" + std::to_string(other->TileSetComponent.sort_priority());
  // The two sets must differ in priority, as the key is built from it. With equal keys the counts
  // below could not tell the old filing from the new.
  ASSERT_NE(newKey, oldKey);
  // Counts this one element, not the size of the result: the second section's own cell is filed
  // under the same new key, so two elements there would be normal.
  const auto filed = [&](const std::string& key) {
    const auto elements = bed.Dialogs.UI.UI.GetHighlightableElements(key, false);
    return std::count(elements.begin(), elements.end(), element);
  };
  EXPECT_EQ(filed(oldKey), 0);
  EXPECT_EQ(filed(newKey), 1);
}

TEST(TileDialogsTest, TheTabShowsASectionPerSetWithItsShownStylesAndFillers) {
  TabBed bed({}, [](auto& t) { t.Own(T::Plain, 1); });
  ASSERT_EQ(bed.Tab->Sections().size(), 3U);
  ASSERT_NE(bed.Section(0), nullptr);
  // Set A is open and has the lowest priority number, so it heads the list.
  EXPECT_EQ(bed.Section(0)->data->EntityTemplate->entity_template_id(), T::SetAEt);
  // Set A hides its exclusive style until it is owned: two styles, then fillers to the row's end.
  std::vector<std::int32_t> shown;
  for (const TilesTabSectionTileView* view : bed.Views(0)) shown.push_back(view->TileEtid());
  EXPECT_EQ(shown, (std::vector<std::int32_t>{T::Plain, T::OverrideStyle}));
  EXPECT_EQ(bed.Section(0)->TileViews.size(), 4U) << "two fillers complete the first row of four";
  // One row of tiles makes the section 460 high. Another row would add to this, so the fillers
  // above must not start one.
  EXPECT_FLOAT_EQ(bed.Section(0)->GetSize(), 300 + 130 + 30);
  EXPECT_EQ(bed.Dialogs.UI.UI.GetHighlightableElements("TileSection_1", false).size(), 1U);
  EXPECT_EQ(bed.Dialogs.UI.UI.GetHighlightableElements("TileSection_2", false).size(), 1U);

  // Set B waits for the first set unlock, which the ladder gives at level 5; locked, it comes last.
  EXPECT_EQ(bed.Section(2)->data->EntityTemplate->entity_template_id(), T::SetBEt);
  EXPECT_EQ(Text(bed.Section(2)->LockedLabel), "5");
  // Locked styles are greyed, half transparent and marked with a lock, and they are still tapped
  // here so that the check after the loop covers a refusal by the view itself.
  for (TilesTabSectionTileView* view : bed.Views(2)) {
    EXPECT_EQ(Background(view), "disabled");
    EXPECT_FLOAT_EQ(view->TileCanvasGroup->alpha, 0.5F);
    EXPECT_TRUE(view->LockIconContainer->ActiveSelf());
    view->OnTapTile();
  }
  bed.Dialogs.Advance(0.1);
  EXPECT_EQ(bed.Dialogs.Open<TileEquipDialog>(), nullptr) << "taps on a locked set's styles do nothing";

  const std::vector<TilesTabSectionTileView*> setA = bed.Views(0);
  // Owning a style is not wearing it: the mark "current" is only for the equipped one, so this one
  // offers its equip button.
  EXPECT_EQ(Background(setA[0]), "default") << "owned, but nothing is equipped yet";
  EXPECT_TRUE(setA[0]->EquipButtonContainer->ActiveSelf());
  EXPECT_TRUE(setA[1]->CostContainer->ActiveSelf());
  EXPECT_EQ(Text(setA[1]->CostLabel.front()), "150");
  // The price of 150 stays visible while the buy button is held back. Tapping the tile still opens
  // the dialog, where the player can see how to earn the currency.
  EXPECT_FALSE(setA[1]->BuyButton->ActiveSelf()) << "no override currency held";
  setA[1]->OnTapTile();
  bed.Dialogs.Advance(0.1);
  ASSERT_NE(bed.Dialogs.Open<TileEquipDialog>(), nullptr);
}

TEST(TileDialogsTest, ATapOnAStylesCardOpensItsDialog) {
  TabBed bed;
  const std::vector<TilesTabSectionTileView*> setA = bed.Views(0);
  ASSERT_FALSE(setA.empty());
  ASSERT_TRUE(setA[0]->DefaultTile);
  // Takes the point from the card's own node and goes through the pointer, not through OnTapTile,
  // so a card that swallowed the tap would be noticed.
  const Engine::Vec2 card = ScriptedMatchPlayer::ScreenCentre(setA[0]->DefaultTile->GetNode());
  bed.Dialogs.UI.Harness.PointerDown(card);
  bed.Dialogs.UI.Harness.PointerUp(card);
  bed.Dialogs.Advance(0.1);
  EXPECT_NE(bed.Dialogs.Open<TileEquipDialog>(), nullptr) << "the card is the tile a player taps";
}

TEST(TileDialogsTest, EquippingFromATileMovesTheCurrentMarkToItInEveryView) {
  TabBed bed({}, [](auto& t) {
    t.Own(T::Plain, 1);
    t.Own(T::OverrideStyle, 1);
    t.Record().mutable_cosmetics_state()->set_equipped_tile_etid(T::Plain);
  });
  // The same two pointers are read before and after the change, which shows that the views are
  // updated in place and the tab is not rebuilt for it.
  const std::vector<TilesTabSectionTileView*> views = bed.Views(0);
  ASSERT_EQ(views.size(), 2U);
  EXPECT_EQ(Background(views[0]), "current");
  EXPECT_EQ(Background(views[1]), "default");
  views[1]->OnEquipTile();
  // Gives the equip command time to finish and the views time to follow the new state.
  bed.Dialogs.Advance(0.2);
  EXPECT_EQ(bed.Dialogs.Tiles.Record().cosmetics_state().equipped_tile_etid(), T::OverrideStyle);
  EXPECT_EQ(Background(views[0]), "default");
  EXPECT_EQ(Background(views[1]), "current");
  EXPECT_TRUE(views[0]->EquipButtonContainer->ActiveSelf());
  EXPECT_FALSE(views[1]->EquipButtonContainer->ActiveSelf());
}

TEST(TileDialogsTest, ASetUnlockedOnTheLadderRebuildsTheTabsSections) {
  TabBed bed;
  // The locked set stands last here. This is checked first so that its later move to the second
  // place means something.
  ASSERT_EQ(bed.Tab->Sections()[2]->EntityTemplate->entity_template_id(), T::SetBEt);
  ASSERT_FALSE(bed.Tab->Sections()[2]->IsUnlocked);
  (*bed.Dialogs.Tiles.Record().mutable_counters())[CollectionLevelManager::kCollectionSetUnlockCounter] = 1;
  // The new counter value changes nothing on the screen by itself; this event is what makes the
  // shown tab build its sections again.
  TilesTabContent::RaiseOnTileSetGranted();
  bed.Dialogs.Advance(0.1);
  ASSERT_EQ(bed.Tab->Sections()[1]->EntityTemplate->entity_template_id(), T::SetBEt) << "open, by its priority";
  EXPECT_TRUE(bed.Tab->Sections()[1]->IsUnlocked);
  // The views are fetched again after the rebuild, because the cells may now show other sets than
  // before. Their state must have left "disabled".
  for (TilesTabSectionTileView* view : bed.Views(1)) EXPECT_EQ(Background(view), "default") << view->TileEtid();
}

TEST(TileDialogsTest, AStyleCompletedByItsPartsShowsAsOwnedOnceThePartsHaveGrown) {
  TabBed bed({}, [](auto& t) {
    t.Variants["cosmetics_v2"] = 1;
    (*t.Record().mutable_counters())[CollectionLevelManager::kCollectionSetUnlockCounter] = 1;
    (*t.Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[T::Berry] = 3;
  });
  TilesTabSectionTileView* berry = nullptr;
  // The set unlock counter was set before the bed was built, so set B is open and stands second.
  for (TilesTabSectionTileView* view : bed.Views(1)) {
    if (view->TileEtid() == T::Berry) berry = view;
  }
  ASSERT_NE(berry, nullptr);
  ASSERT_TRUE(Shown(berry->PartsContainer)) << "three of its five parts";
  // The last two parts complete it, and the style is the player's.
  (*bed.Dialogs.Tiles.Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[T::Berry] = 5;
  bed.Dialogs.Tiles.Own(T::Berry, 1);
  // Shows the count as it was before the last two parts: the record already holds 5, and 5 less 2
  // gives the "3/5" from which the bar starts.
  berry->SetupForTilePartAnim(2, T::Berry, bed.Dialogs.Tiles.Player().GetEntityTemplateById(T::SetBEt));
  ASSERT_EQ(berry->PartsText->Text(), "3/5");
  constexpr double kGrowSeconds = 0.25;
  // Read before the animation begins, so the progress below is worked out from the time that
  // really passed and not from the step asked for.
  const double start = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  const Engine::Task<void> grown = berry->AnimateTilePartsIncrease(static_cast<float>(kGrowSeconds));
  EXPECT_EQ(berry->PartsText->Text(), "5/5") << "the new count shows from the start";
  // The bar eases in with a sine from three fifths to full: at two fifths of the time it has gone a fifth of
  // the way (a straight line would have gone two fifths). A frame's slack either way is allowed.
  bed.Dialogs.Advance(0.1);
  const double elapsed = (Engine::Clock::Main().RealtimeSinceStartupPrecise() - start) / kGrowSeconds;
  // After 0.1 of 0.25 s the progress is 0.4, and 1 - cos(0.4 * pi / 2) is about 0.19, so the bar
  // stands near 0.676. A straight line would be at 0.76, well outside the 0.03 allowed.
  EXPECT_NEAR(berry->PartsBar->FillAmount(), 0.6 + 0.4 * (1 - std::cos(elapsed * std::numbers::pi / 2)), 0.03);
  // Well past the quarter second, so the bar is full and the view has been drawn again as an owned
  // style.
  bed.Dialogs.Advance(0.5);
  ASSERT_TRUE(grown.IsCompleted());
  EXPECT_FLOAT_EQ(berry->PartsBar->FillAmount(), 1.0F);
  EXPECT_FALSE(Shown(berry->PartsContainer)) << "owned: no parts to go";
  EXPECT_TRUE(Shown(berry->EquipButtonContainer)) << "owned: it can be equipped";
  EXPECT_EQ(Background(berry), "default");
}

TEST(TileDialogsTest, ASetUnlockedWhileTheTabIsHiddenWaitsForTheNextDisplay) {
  TabBed bed;
  bed.Tab->Hide();
  (*bed.Dialogs.Tiles.Record().mutable_counters())[CollectionLevelManager::kCollectionSetUnlockCounter] = 1;
  // The event reaches a tab that is hidden. The list keeps its old order and the set stays locked
  // in it until Display reads the state again.
  TilesTabContent::RaiseOnTileSetGranted();
  bed.Dialogs.Advance(0.1);
  ASSERT_EQ(bed.Tab->Sections()[2]->EntityTemplate->entity_template_id(), T::SetBEt);
  EXPECT_FALSE(bed.Tab->Sections()[2]->IsUnlocked) << "no rebuild while hidden";
  bed.Tab->Display();
  bed.Dialogs.Advance(0.1);
  ASSERT_EQ(bed.Tab->Sections()[1]->EntityTemplate->entity_template_id(), T::SetBEt);
  EXPECT_TRUE(bed.Tab->Sections()[1]->IsUnlocked);
}

TEST(TileDialogsTest, FromVariantOneTheAlternativeRequirementsDecideWhichSetsAreOpenAndShown) {
  struct Row {
    // Unlocked and visible are independent: a set can be open yet hidden, or shown while still
    // locked. The tab's list holds the hidden sets too, so each case has rows for all three.
    std::int32_t set;
    bool unlocked;
    bool visible;
  };
  struct Case {
    const char* name;
    std::int32_t variant;  // -1: the experiment is not set
    bool premiumOpened;
    std::vector<Row> rows;  // in the tab's order
  };
  // The order of the rows is part of the check. Open sets come first, so a set that is locked by
  // the variant also moves to the end. In the second case the premium counter is set but has no
  // effect, because variant 0 keeps the usual lists.
  const std::vector<Case> cases = {
      {"without the experiment",
       -1,
       false,
       {{T::SetAEt, true, true}, {T::PremiumSetEt, true, false}, {T::SetBEt, false, true}}},
      {"variant 0 keeps the usual lists",
       0,
       true,
       {{T::SetAEt, true, true}, {T::PremiumSetEt, true, false}, {T::SetBEt, false, true}}},
      {"variant 1 switches both lists",
       1,
       false,
       {{T::SetAEt, true, true}, {T::SetBEt, false, false}, {T::PremiumSetEt, false, true}}},
      {"and so does any variant above",
       2,
       false,
       {{T::SetAEt, true, true}, {T::SetBEt, false, false}, {T::PremiumSetEt, false, true}}},
      {"the alternative unlock opens the premium set",
       1,
       true,
       {{T::SetAEt, true, true}, {T::PremiumSetEt, true, true}, {T::SetBEt, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing the case by reference is enough, as arrange runs inside the bed's constructor.
    TabBed bed({}, [&c](Testing::TilesTestBed& t) {
      // For -1 no entry is made at all, which keeps an absent experiment apart from a variant of
      // 0.
      if (c.variant >= 0) t.Variants[std::string(ExperimentNames::TileMetaFtueV2)] = c.variant;
      if (c.premiumOpened) (*t.Record().mutable_counters())[T::PremiumOpenedCounter] = 1;
    });
    // Tuples compare and print as they are, which the local Row does not, so a failure shows both
    // lists in full.
    std::vector<std::tuple<std::int32_t, bool, bool>> rows;
    for (const auto& section : bed.Tab->Sections())
      rows.emplace_back(section->EntityTemplate->entity_template_id(), section->IsUnlocked, section->IsVisible);
    std::vector<std::tuple<std::int32_t, bool, bool>> expected;
    for (const Row& row : c.rows) expected.emplace_back(row.set, row.unlocked, row.visible);
    EXPECT_EQ(rows, expected);
  }
}

TEST(TileDialogsTest, UnlockedSetsComeFirstThenTheLowerPriority) {
  struct Row {
    int priority;
    bool unlocked;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<int> order;
  };
  // No case repeats a priority: std::sort does not keep the order of equal elements, so the result
  // for them would not be fixed.
  const std::vector<Case> cases = {
      {"open sets by priority, the locked one last", {{5, true}, {1, false}, {2, true}}, {2, 5, 1}},
      {"all locked by priority", {{3, false}, {1, false}}, {1, 3}},
      {"all open by priority", {{9, true}, {4, true}, {6, true}}, {4, 6, 9}},
  };
  for (const Case& c : cases) {
    std::vector<TilesTabSectionCellData> sections;
    for (const Row& row : c.rows) {
      TilesTabSectionCellData& section = sections.emplace_back();
      section.TileSetComponent.set_sort_priority(row.priority);
      section.IsUnlocked = row.unlocked;
    }
    // The tab's own comparison is passed in, which checks the rule without a scene. For 5 open, 1
    // locked and 2 open the lock outweighs the lowest number, giving 2, 5, 1.
    std::sort(sections.begin(), sections.end(), TilesTabContent::SortTileSets);
    std::vector<int> order;
    for (const auto& section : sections) order.push_back(section.TileSetComponent.sort_priority());
    EXPECT_EQ(order, c.order) << c.name;
  }
}

// The tab with an owned style to equip and one to buy, through the screen checks.
TEST(TileDialogsTest, TheTabOpensHeadlessAtEachPhoneSize) {
  // The pictures go under the working directory of the test run.
  const auto directory = std::filesystem::current_path() / "screens" / "tiles";
  std::filesystem::create_directories(directory);
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize size : sizes) {
    SCOPED_TRACE(size.Name());
    // Made before the bed, so errors logged while the tab is built and first shown count as well.
    const Engine::TestLogSink logs;
    TabBed bed({.width = size.width, .height = size.height}, [](auto& t) {
      t.Own(T::Plain, 1);
      t.SetAmount(KnownETs::ResourceTileUpgrade, 50);
      t.SetAmount(T::SetA, 500);
    });
    bed.Dialogs.Advance(0.5);
    EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(bed.Dialogs.UI.Harness.Screenshot(directory / ("TilesTab_" + size.Name() + ".png")));
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ValueRange})
      EXPECT_THAT(ScreenFindings(bed.Dialogs.UI.Harness, check), ::testing::IsEmpty());
  }
}

TEST(TileDialogsTest, EveryTileDialogOpensHeadlessAtEachPhoneSize) {
  // Each sample changes the state of a bed whose manager has already started and then opens its
  // dialog. The variant for the parts layout is set this late too, so the dialog has to read it
  // when it opens.
  const std::vector<std::pair<std::string, std::function<void(DialogBed&)>>> samples = {
      {"TileEquipDialog_Get", [](DialogBed& b) { (void)TileEquipDialog::Display(T::Plain, b.Set(T::SetAEt)); }},
      {"TileEquipDialog_Parts",
       [](DialogBed& b) {
         b.Tiles.Variants["cosmetics_v2"] = 1;
         (void)TileEquipDialog::Display(T::Berry, b.Set(T::SetBEt));
       }},
      {"TileEquipDialog_Boost",
       [](DialogBed& b) {
         b.Tiles.Own(T::Plain, 1);
         b.Tiles.SetAmount(KnownETs::ResourceTileUpgrade, 40);
         (void)TileEquipDialog::Display(T::Plain, b.Set(T::SetAEt));
       }},
      {"TileOutOfResourceDialog", [](DialogBed&) { (void)TileOutOfResourceDialog::Display(nullptr); }},
      {"CollectionLevelDialog",
       [](DialogBed& b) {
         b.Tiles.SetAmount(KnownETs::ResourceCollectionLevel, 12);
         (void)CollectionLevelDialog::Display("lobby", -1);
       }},
      {"UnlockTileSetDialog",
       [](DialogBed& b) { (void)UnlockTileSetDialog::Display(*b.Tiles.Player().GetEntityTemplateById(T::SetBEt)); }},
  };
  const auto directory = std::filesystem::current_path() / "screens" / "tiles";
  std::filesystem::create_directories(directory);
  for (const auto& [name, open] : samples) {
    std::vector<ScreenSize> sizes{{540, 960}};
    sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
    for (const ScreenSize size : sizes) {
      SCOPED_TRACE(name + " at " + size.Name());
      // A new bed for each dialog and size, since the window's size is fixed when the harness is
      // made and the open function changes the player.
      DialogBed bed({.width = size.width, .height = size.height});
      const Engine::TestLogSink logs;
      open(bed);
      bed.Advance(2);  // past the reveal, so the picture shows the set's name
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        // The tree also holds buttons of panels that are switched off for this state; their places
        // on the screen do not matter.
        if (!button->GetNode().ActiveInHierarchy()) continue;
        EXPECT_TRUE(Inside(bed.UI.Harness.Find(button->GetNode().Path()).ScreenRect(), size))
            << button->GetNode().Path();
      }
      EXPECT_TRUE(bed.UI.Harness.Screenshot(directory / (name + "_" + size.Name() + ".png")));
      // The ladder is checked for these things in tests of its own below, with more states, so
      // only the equip dialog and the prompt are scanned here.
      if (name.starts_with("TileEquipDialog") || name == "TileOutOfResourceDialog") {
        // Its controls take a finger's tap, its texts read, and each amount shows what it counts.
        for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Contrast,
                                 Engine::ScreenScan::Check::ValueRange, Engine::ScreenScan::Check::Covered})
          EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
      }
    }
  }
}

// The equip dialog with the game's own drawn badges and hint: the set currency's
// badge sits on the green and blue buttons, the hint wraps to two lines above
// the Close button, and the upgrade's exclaim lies over the cream panel.
TEST(TileDialogsTest, TheEquipDialogReadsWithTheGamesOwnBadgesAndHintAtEachPhoneSize) {
  struct Look {
    std::string name;
    std::int32_t tileEtid;
    std::function<void(Testing::TilesTestBed&)> arrange;
    double afterBoost;  // seconds from a tap on boost to the check, or none if negative
  };
  // Enough of both currencies for the upgrade at level 1, so the tap on boost in the later looks
  // really starts the celebration.
  const auto boostable = [](Testing::TilesTestBed& t) {
    t.Own(T::Plain, 1);
    t.SetAmount(KnownETs::ResourceTileUpgrade, 40);
    t.SetAmount(T::SetA, 500);
  };
  // The first two looks stand still with the hint showing. The other two stop the celebration at
  // different moments: 1.2 s with its text up, and 3 s, when the confirm button's turn has come.
  const std::vector<Look> looks = {{"get", T::Plain, {}, -1},
                                   {"boost", T::Plain, boostable, -1},
                                   {"exclaim", T::Plain, boostable, 1.2},  // the shine has come up, the exclaim stands
                                   {"confirm", T::Plain, boostable, 3}};
  const auto directory = std::filesystem::current_path() / "screens" / "tiles";
  std::filesystem::create_directories(directory);
  for (const Look& look : looks) {
    std::vector<ScreenSize> sizes{{540, 960}};
    sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
    for (const ScreenSize size : sizes) {
      SCOPED_TRACE(look.name + " at " + size.Name());
      DialogBed bed({.width = size.width, .height = size.height}, look.arrange);
      GameIconTemplates::Register();
      // Registers the path again, in place of the plain panel from the bed's constructor. It has
      // to come after the bed is built and before the dialog is displayed.
      Engine::TemplateRegistry::Main().Register(T::IconPath(T::SetA), [](Engine::NodeBuilder& root) {
        root.Stretch();
        Engine::Node& badge = Engine::Node::Clone(
            *Engine::TemplateRegistry::Main().Build("UI/Icons/Resource/TileSetCurrency"), &root.GetNode());
        Engine::NodeBuilder(badge).Stretch();
      });
      // Loads the game's texts over the short phrases the bed has set, so that the hint is
      // measured at its real length.
      Testing::LoadBakedSheet(bed.Localizer, game::General, VEVIDU_SHEETS_DIR);
      (void)TileEquipDialog::Display(look.tileEtid, bed.Set(T::SetAEt));
      bed.Advance(2);
      TileEquipDialog* dialog = bed.Open<TileEquipDialog>();
      ASSERT_NE(dialog, nullptr);
      // Zero counts as a tap with an immediate check; only a negative value means no tap.
      if (look.afterBoost >= 0) {
        dialog->OnBoostTapped();
        bed.Advance(look.afterBoost);
        ASSERT_TRUE(dialog->TileUpgradedTextCg->GetNode().ActiveInHierarchy());
      } else {
        ASSERT_TRUE(Shown(dialog->HintTextContainer));
      }
      EXPECT_TRUE(
          bed.UI.Harness.Screenshot(directory / ("TileEquipDialog_badges_" + look.name + "_" + size.Name() + ".png")));
      EXPECT_THAT(EveryScreenFinding(bed.UI.Harness), ::testing::IsEmpty());
    }
  }
}

// A rung shows one kind of reward on the side it stands: the kinds the
// template holds for it (a chest, a resource, a tile set) never stack.
TEST(TileDialogsTest, EachRungShowsOneKindOfRewardOnEitherSide) {
  DialogBed bed({}, [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 12); });
  (void)CollectionLevelDialog::Display("lobby", -1);
  bed.Advance(2);
  int rungs = 0;
  for (CollectionLevelCellView* view : bed.UI.Bindings.UI.Root->GetComponentsInChildren<CollectionLevelCellView>()) {
    // Cells kept for reuse are inactive or without data and have no reward to judge.
    if (!view->GetNode().ActiveInHierarchy() || view->data == nullptr) continue;
    for (const char* side : {"Rung/Reward_left", "Rung/Reward_right"}) {
      const Engine::Node* reward = view->GetNode().Find(side);
      ASSERT_NE(reward, nullptr);
      // A rung stands on one side at a time, so the hidden side is passed over. Its children may
      // still be switched on and would be counted wrongly.
      if (!reward->ActiveInHierarchy()) continue;
      ++rungs;
      int kinds = 0;
      for (const char* kind : {"Chest", "Resource", "TileSet"}) kinds += reward->Find(kind)->ActiveSelf() ? 1 : 0;
      EXPECT_EQ(kinds, 1) << view->GetNode().Path() << " " << side;
    }
  }
  // Guards against a pass in which the loop met no rung and so compared nothing.
  EXPECT_GT(rungs, 1);
}

// After a gain the ladder climbs and then shows its way on, a finger's tap at every size.
TEST(TileDialogsTest, TheLaddersContinueAfterAGainTakesAFingerAtEachPhoneSize) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    DialogBed bed({.width = size.width, .height = size.height},
                  [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 12); });
    (void)CollectionLevelDialog::Display("lobby", 3);
    // Long enough for the climb to end; the continue button appears only after it.
    bed.Advance(8);
    CollectionLevelDialog* ladder = bed.Open<CollectionLevelDialog>();
    ASSERT_NE(ladder, nullptr);
    ASSERT_TRUE(ladder->AnimatingCollectionContinueButton->GetNode().ActiveInHierarchy());
    EXPECT_THAT(ScreenFindings(bed.UI.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
  }
}

// The ladder as a player meets it, its claims ready and its markers over the
// filled bar (each rung's level plate between the markers one level above and
// below it), in English and French at the small window's size and the three
// phone sizes; the tall phone has a camera's cut-out of 32 dp at the top.
TEST(TileDialogsTest, TheLadderPassesTheScreenChecksAtEachPhoneSize) {
  for (const std::string language : {"en-US", "fr"}) {
    for (const ScreenSize size : kWalkSizes) {
      DialogBed bed({.width = size.width, .height = size.height},
                    [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 12); });
      // The culture and the French sheet are put in after the bed's English ones and before the
      // ladder opens, so its texts are made in French from the start.
      if (language == "fr") {
        Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("fr"));
        Testing::LoadBakedSheet(bed.Localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
      }
      // Only the tall phone gets the cut-out: 96 pixels at three per dp are the 32 dp. The
      // rectangle starts at the bottom, so taking them off the height leaves the top 96 free.
      if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
      (void)CollectionLevelDialog::Display("lobby", -1);
      bed.Advance(2);
      for (const Engine::ScreenScan::Check check : kEveryScreenCheck) {
        EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty())
            << language << ", " << size.Name() << ", " << Engine::ScreenScan::Name(check);
      }
      EXPECT_TRUE(bed.UI.Harness.Screenshot(std::filesystem::current_path() / "screens" / "tiles" /
                                            ("LadderChecks_" + language + "_" + size.Name() + ".png")));
      // The safe area is shared by the whole process and the bed does not reset it, so without
      // this line the next size would be laid out with the tall phone's cut-out.
      Engine::Screen::SetSafeArea(std::nullopt);
    }
  }
}

// However far the rungs are scrolled, a tap anywhere in the help button's
// finger-sized area opens the help rather than reaching a rung passing under it.
TEST(TileDialogsTest, TheHelpButtonKeepsItsTapsOverTheRungsScrollingBeneathIt) {
  for (const ScreenSize size : kWalkSizes) {
    DialogBed bed({.width = size.width, .height = size.height},
                  [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 12); });
    (void)CollectionLevelDialog::Display("lobby", -1);
    bed.Advance(2);
    CollectionLevelDialog* ladder = bed.Open<CollectionLevelDialog>();
    ASSERT_NE(ladder, nullptr);
    // The offsets are added to this fixed start and not to the last position, so the thirty places
    // from -300 to -10 stay exact.
    const float start = ladder->Scroller->ScrollPosition();
    // One rung's cell is 300 high: every place a rung can stand under the list's top edge.
    for (float by = -300; by < 0; by += 10) {
      ladder->Scroller->SetScrollPosition(start + by);
      // One frame moves the cells to the new position before the scan looks at what covers what.
      bed.UI.Harness.Frame();
      for (const std::string& finding : ScreenFindings(bed.UI.Harness, Engine::ScreenScan::Check::Covered)) {
        // The colon ends the path, so only a finding about the help button itself counts, not one
        // about a node inside it.
        EXPECT_EQ(finding.find("/Top/Help:"), std::string::npos)
            << size.Name() << ", scrolled " << by << ": " << finding;
      }
    }
  }
}

// The "+N" badge grows and flies to the level's counter beside the help
// button: it is a picture passing by, so the help takes its taps all the way,
// and it lands on the counter without hiding any of the help or of the rungs.
TEST(TileDialogsTest, TheLevelsIncreaseBadgeFliesOverTheHelpButtonWithoutTakingItsTaps) {
  for (const ScreenSize size : kWalkSizes) {
    DialogBed bed({.width = size.width, .height = size.height},
                  [](auto& t) { t.SetAmount(KnownETs::ResourceCollectionLevel, 12); });
    (void)CollectionLevelDialog::Display("lobby", 3);
    bed.Advance(0.2);
    ASSERT_NE(bed.Open<CollectionLevelDialog>(), nullptr);
    // Single frames and not the 0.05 s steps of Advance, so the badge is also looked at in the
    // places it passes between two such steps.
    for (int frame = 0; frame < 90; ++frame) {
      bed.UI.Harness.Frame();
      for (const std::string& finding : ScreenFindings(bed.UI.Harness, Engine::ScreenScan::Check::Covered)) {
        // Comes before the exception for the counter, so that exception cannot excuse a finding
        // that names the help. Without the colon it covers the nodes inside the button too.
        EXPECT_EQ(finding.find("/Top/Help"), std::string::npos)
            << size.Name() << ", frame " << frame << ": " << finding;
        // Its flight ends in the counter it raises; on the way it passes over nothing else, the rungs' markers
        // least of all.
        if (finding.find("(UI/DialogCanvas/0/LadderView/Top/Level/Text)") != std::string::npos) continue;
        EXPECT_EQ(finding.find("IncreaseBadge"), std::string::npos)
            << size.Name() << ", frame " << frame << ": " << finding;
      }
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
