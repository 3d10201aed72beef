/*
 * Drives the chest overlay through whole openings inside a real turn-based screen and checks what
 * the player would see at each stage. The fixture builds a content pack with one two-tile set,
 * opens the screen, and swaps in doubles that journal dialogs and scores. A typical test calls
 * Display to start the sequence, taps the chest, advances time until the collect control shows,
 * collects, and then expects the returned task to complete. Those calls have to come in that
 * order, because the sequence waits at each stage for its control. Player state such as owned
 * parts and experiment variants is set before Display.
 */
#include "match/screen/TurnProgressChestOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/play/IAchievementsManager.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/ITileCollection.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/testing/GameScreenHost.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;

// Taken from the known entity ids, unlike the ids below, which Pack() adds to the content under
// test.
constexpr std::int32_t kGems = KnownETs::PremiumCurrency;
constexpr std::int32_t kStars = 900001;
constexpr std::int32_t kKeys = 900002;
constexpr std::int32_t kBolts = 900003;
constexpr std::int32_t kSetCurrency = 900010;
constexpr std::int32_t kTileSet = 900020;
constexpr std::int32_t kTileA = 900031;
constexpr std::int32_t kTileB = 900032;
// The denominator of the parts bars: a tile with 1 part owned is drawn at 1/3, and one with 3 is
// complete.
constexpr std::int32_t kPartsPerTile = 3;
// Reported once per completed tile, so the tests that complete one tile expect an increase of 2 in
// the journal.
constexpr std::int32_t kLevelsPerTile = 2;

// Extends the host's default content instead of replacing it, so the screen still finds what it
// needs to open. Adds five plain resources, then one tile set and its two tiles.
TestContentPack Pack() {
  TestContentPack pack = GameScreenHost::DefaultPack();
  for (const std::int32_t id : {kStars, kKeys, kBolts, kSetCurrency, KnownETs::ResourceTileSetDefault})
    TestResources::Add(pack, id, 0, 100000);
  game::TileSetComponent& set =
      *pack.Add(kTileSet, "e_TestTileSet", {game::TileSet}).mutable_components()->mutable_tile_set();
  // Ties the currency to the set on the content side; FakeTiles answers the same pairing on the
  // collection side, so the two have to agree.
  set.set_tile_set_currency_etid(kSetCurrency);
  for (const std::int32_t tile : {kTileA, kTileB}) {
    // The link runs both ways: the set lists the tile here, and the tile's style names the set
    // below. A tile added to one side alone would leave the content inconsistent.
    set.add_tile_style_etids(tile);
    game::TileStyleComponent& style = *pack.Add(tile, "e_TestTile" + std::to_string(tile), {game::TileStyle})
                                           .mutable_components()
                                           ->mutable_tile_style();
    style.set_tile_set_etid(kTileSet);
    style.set_num_tile_parts(kPartsPerTile);
  }
  return pack;
}

// Makes a grant whose subject is the tile itself, not a resource. This is what separates it from
// the resource grants, which are shown in reward items.
game::Grant TileParts(std::int32_t tile, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::TilePartGrant);
  grant.set_grant_subject_id(tile);
  grant.set_grant_amount(amount);
  return grant;
}

// The tiles double: the test set's currency, and the default set's, buy its two tiles (20 each);
// the dialogs record that they opened and close at once.
class FakeTiles : public ITileCollection {
 public:
  // Both currencies get the same offer, so a test that runs once with each sees differences that
  // come from the currency alone. For a resource that buys no tiles the answer is empty, and a
  // chest with just gems ends without a panel.
  std::optional<TileSetOffer> IsTileSetCurrency(const Player& /*player*/, std::int32_t resourceEtid) override {
    if (resourceEtid != kSetCurrency && resourceEtid != KnownETs::ResourceTileSetDefault) return std::nullopt;
    // The price of 20 is what the panel's progress label shows as its right-hand number, as in
    // "0/20".
    return TileSetOffer{ET::Get(kTileSet), {kTileA, kTileB}, 20, false};
  }
  std::int32_t CollectionLevelIncreasePerTile() const override { return kLevelsPerTile; }
  Engine::Task<void> DisplayTileEquipDialog(std::int32_t tileEtid, const game::EntityTemplate& /*set*/) override {
    Journal.push_back("equip " + std::to_string(tileEtid));
    co_return;
  }
  Engine::Task<void> DisplayCollectionLevelDialog(const std::string& source, std::int32_t increase) override {
    Journal.push_back("collection " + source + " " + std::to_string(increase));
    co_return;
  }
  // Journaled under its own word, so a test that compares the whole journal with one "equip" entry
  // also fails if the overlay puts the tile on by itself.
  Engine::Task<void> EquipTile(std::int32_t tileEtid) override {
    Journal.push_back("wear " + std::to_string(tileEtid));
    co_return;
  }
  std::vector<std::string> Journal;
};

class RecordingAchievements : public IAchievementsManager {
 public:
  // Keeps the action and drops the values and the increment. Repeats are kept too, so comparing
  // the list also catches an action scored twice.
  Engine::Task<void> TryScore(game::AchievementScoreActionType action, std::optional<game::AchievementScoreValues>,
                              std::int32_t /*scoreInc*/) override {
    Scored.push_back(action);
    co_return;
  }
  // A report's step scores as any attempt does; the step's mark is the real manager's.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values,
                                        std::int32_t increment) override {
    co_await TryScore(type, std::move(values), increment);
    co_return true;
  }
  std::vector<game::AchievementScoreActionType> Scored;
};

// The overlay of the turn-based screen's template over a local match, with
// the tiles double, recorded achievements and experiment variants set by the test.
class TurnProgressChestOverlayTest : public ::testing::Test {
 protected:
  // The size parameter lets the screenshot tests run the same setup on other screens; plain tests
  // use the default. The content pack has to be ready at this point, since the host takes it on
  // construction.
  explicit TurnProgressChestOverlayTest(const ScreenSize& size = {1080, 1920})
      : host(Engine::HarnessConfig{.width = size.width, .height = size.height}, Pack()) {
    // The tests change `variants` after this line and expect the overlay to follow, so the
    // experiments have to read the fixture's map and not a snapshot of it.
    host.Match.ActivePlayer().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
    ServiceLocator::SetAchievements(&achievements);
    // Reduces the amount text to the bare number, which lets tests compare reward items with
    // strings such as "1" and "2".
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "reward_amount", "{amount}");
    host.AddMatch(GameScreenHost::MatchId, true);
    // A constructor cannot use the fatal ASSERT macros, so a failed opening throws. Going on would
    // make overlay() dereference a screen that is not there.
    if (!host.Open()) throw std::logic_error("The turn-based screen did not open");
    // Has to follow Open(), because the overlay belongs to the opened screen.
    overlay().tiles = &tiles;
  }
  // The locator outlives the fixture, so its pointer is cleared here, while `achievements` still
  // exists. Members are destroyed after this body has run.
  ~TurnProgressChestOverlayTest() override { ServiceLocator::SetAchievements(nullptr); }

  TurnProgressChestOverlay& overlay() { return *host.TurnBased()->turnProgressChestOverlay; }
  // Starts a sequence and runs one frame so that its first steps take effect. The caller keeps the
  // task, since its completion is how a test learns that the overlay has finished.
  Engine::Task<void> Display(std::vector<game::Grant> grants, const std::string& type = "silver") {
    Engine::Task<void> shown = overlay().DisplayCollectionReward(type, std::move(grants));
    host.Harness().Frame();
    return shown;
  }
  // Looks at the parents as well: a button that is switched on inside a hidden container counts as
  // not shown. An unset ref gives false.
  bool Active(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }
  bool CollectShown() { return Active(overlay().ChestContinueButton); }
  std::string AnimatorState() { return overlay().ChestAnimator->CurrentState().state; }
  bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
    return host.Harness().AdvanceUntil(done, seconds);
  }
  // Sets the count after the chest, because the overlay presents grants that are already applied.
  // The amount has to include the parts passed to Display: 1 owned with a grant of 1 means the
  // tile had 0 before and ends at 1/3.
  void Owned(std::int32_t tile, std::int32_t parts) {
    (*host.Match.Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[tile] = parts;
  }
  // Opens the chest and collects; the sequence ends unless a tile-set panel waits.
  void OpenAndCollect(const Engine::Task<void>& shown) {
    // A failed ASSERT in here leaves just this helper, not the calling test. The limits are
    // simulated seconds, so a sequence that hangs fails instead of blocking the run.
    overlay().OnTapToOpen();
    ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 3));
    overlay().OnCollectClicked();
    ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 3));
  }
  std::vector<std::string> ShownRewardAmounts() {
    std::vector<std::string> shown;
    // Reads the items in layout order and skips the ones switched off, whose texts may be left
    // from an earlier showing.
    for (const auto& item : overlay().RewardItems) {
      if (item->GetNode().ActiveSelf()) shown.push_back(item->amountText->Text());
    }
    return shown;
  }

  // Declared before `host`, so it is constructed earlier and destroyed later than the host whose
  // player was given it.
  std::map<std::string, std::int32_t> variants;
  GameScreenHost host;
  FakeTiles tiles;
  RecordingAchievements achievements;
};

TEST_F(TurnProgressChestOverlayTest, TheChestWaitsForATapUnlessItOpensByItself) {
  struct Case {
    float autoOpen;
    bool openedAfterTwoSeconds;
  };
  // Both cases use the same overlay, so the second round also shows that a finished sequence can
  // be followed by a new one that starts from the intro.
  for (const Case c : {Case{-1, false}, Case{1, true}}) {
    SCOPED_TRACE(c.autoOpen);
    overlay().AutoOpenAfterSeconds = c.autoOpen;
    const Engine::Task<void> shown = Display({TestResources::ResourceGrant(kGems, 5)});
    EXPECT_TRUE(overlay().GetNode().ActiveSelf());
    // Two seconds lie past the 1 second of the automatic case, while for -1 no time is enough;
    // that case waits 10 more seconds before the tap.
    host.Harness().Advance(2);
    EXPECT_EQ(AnimatorState(), c.openedAfterTwoSeconds ? "Opened" : "Intro");
    if (!c.openedAfterTwoSeconds) {
      host.Harness().Advance(10);
      EXPECT_EQ(AnimatorState(), "Intro") << "-1 waits for a tap for good";
      overlay().OnTapToOpen();
    }
    ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 3));
    EXPECT_FALSE(shown.IsCompleted()) << "the rewards wait for the collect control";
    overlay().OnCollectClicked();
    ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
    EXPECT_FALSE(overlay().GetNode().ActiveSelf());
  }
}

TEST_F(TurnProgressChestOverlayTest, TilePartsAloneOpenTheCardsAndGoOnAtOnce) {
  // The granted part is the tile's first: 0 before the chest, 1 of 3 after it.
  Owned(kTileA, 1);
  const Engine::Task<void> shown = Display({TileParts(kTileA, 1)});
  overlay().OnTapToOpen();
  // The trigger set by the tap is taken up when the animator next updates, so the state is read
  // one frame later.
  host.Harness().Frame();
  EXPECT_EQ(AnimatorState(), "OpenedCards");
  ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 2)) << "no continue tap is needed before the parts";
  EXPECT_TRUE(Active(overlay().TilePartLayoutContainer));
  EXPECT_FLOAT_EQ(overlay().TilePartResultViews[0]->PartsBar->FillAmount(), 1.0F / kPartsPerTile);
  overlay().OnCollectClicked();
  ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
  // At 1 of 3 parts no tile was completed, so neither the collection dialog nor an achievement may
  // follow.
  EXPECT_TRUE(tiles.Journal.empty()) << "the tile is not complete";
  EXPECT_TRUE(achievements.Scored.empty());
}

TEST_F(TurnProgressChestOverlayTest, PartsOfOneTileShowAsOneViewWithTheirSum) {
  // The three single parts are split up by a gem grant on purpose: summing has to work by tile id,
  // not by neighbouring grants. They give 1 + 1 + 1 = "x3" in the first view and leave the other
  // two views unused.
  const Engine::Task<void> shown = Display(
      {TileParts(kTileA, 1), TestResources::ResourceGrant(kGems, 5), TileParts(kTileA, 1), TileParts(kTileA, 1)});
  const auto& views = overlay().TilePartViews;
  ASSERT_EQ(views.size(), 3U);
  EXPECT_TRUE(views[0].Container->ActiveSelf());
  EXPECT_EQ(views[0].AmountText->Text(), "x3");
  EXPECT_FALSE(views[1].Container->ActiveSelf());
  EXPECT_FALSE(overlay().TilePartResultViews[1]->GetNode().ActiveSelf());
  EXPECT_EQ(ShownRewardAmounts().size(), 1U) << "the parts use no reward item";
  OpenAndCollect(shown);
}

TEST_F(TurnProgressChestOverlayTest, APartThatCompletesItsTileReportsTheCollectionLevelAfterCollect) {
  // Owning 3 after a grant of 1 means the tile went from 2 to 3, which completes it. The second
  // tile has no owned count set and stays incomplete, so one tile counts and the reported increase
  // is 1 × 2 = 2.
  Owned(kTileA, kPartsPerTile);
  const Engine::Task<void> shown = Display({TileParts(kTileA, 1), TileParts(kTileB, 1)});
  overlay().OnTapToOpen();
  ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 2));
  // Gives the score one more frame to arrive. It is expected before the collect tap, whereas the
  // dialog has to wait for that tap.
  host.Harness().Frame();
  EXPECT_EQ(achievements.Scored, std::vector<game::AchievementScoreActionType>{game::BuyTile});
  EXPECT_TRUE(tiles.Journal.empty()) << "the dialog waits for the collect control";
  overlay().OnCollectClicked();
  ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
  EXPECT_EQ(tiles.Journal, std::vector<std::string>{"collection collection_increase 2"});
}

TEST_F(TurnProgressChestOverlayTest, WithoutItsOwnCollectionTheOverlayUsesTheInstalledOne) {
  overlay().tiles = nullptr;
  ITileCollection::Install(&tiles);
  // The installed collection is global. A destructor removes it even when an ASSERT returns early,
  // so no later test finds a pointer to this fixture's `tiles`.
  struct Uninstall {
    ~Uninstall() { ITileCollection::Install(nullptr); }
  } uninstall;
  Owned(kTileA, kPartsPerTile);
  const Engine::Task<void> shown = Display({TileParts(kTileA, 1)});
  overlay().OnTapToOpen();
  ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 2));
  overlay().OnCollectClicked();
  ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
  EXPECT_EQ(tiles.Journal, std::vector<std::string>{"collection collection_increase 2"});
}

TEST_F(TurnProgressChestOverlayTest, TheTileSetPanelFollowsItsExperiment) {
  for (const std::int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    // Set before Display in each round, together with clearing the journal, so that what one
    // variant did cannot satisfy the other's expectations.
    variants["tile_meta_chest_02"] = variant;
    tiles.Journal.clear();
    const Engine::Task<void> shown = Display({TestResources::ResourceGrant(kSetCurrency, 15)});
    overlay().OnTapToOpen();
    ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 3));
    EXPECT_FALSE(overlay().HeaderLabel->Text().empty()) << "the header names the credits";
    overlay().OnCollectClicked();
    // A fixed step is used instead of waiting for a condition, because the two variants end
    // differently: after the same 0.3 seconds one has completed and the other is standing on its
    // panel.
    host.Harness().Advance(0.3);
    EXPECT_EQ(Active(overlay().TileContainer), variant == 1);
    EXPECT_EQ(shown.IsCompleted(), variant == 0);
    if (variant == 0) continue;
    // The set has two tiles and the panel has three views, so the third has to be switched off.
    EXPECT_TRUE(overlay().TileViews[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(overlay().TileViews[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(overlay().TileViews[2]->GetNode().ActiveSelf());
    // The left number is the player's balance, which stays at 0: the grant of 15 was passed for
    // display and nothing was credited to the record.
    EXPECT_EQ(overlay().TileCurrencyProgressLabel->Text(), "0/20");
    EXPECT_EQ(overlay().TileHeaderLabel->Text(),
              "Collect more 1:e_resource_" + std::to_string(kSetCurrency) + "_plural for a new tile.");
    // Picking a tile ends the panel as the continue control does, but opens the equip dialog for
    // that tile. The second view is tapped to show that the view's own tile id is used.
    overlay().TileViews[1]->OnClicked();
    ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
    EXPECT_EQ(tiles.Journal, std::vector<std::string>{"equip " + std::to_string(kTileB)});
  }
}

TEST_F(TurnProgressChestOverlayTest, OnlyTheDefaultSetsCurrencyStartsTheFirstTileTutorialOverItsPanel) {
  FakeUXScriptManager scripts;
  ServiceLocator::SetUXScripts(&scripts);
  // The fixture's destructor clears just the achievements, so this test takes its script manager
  // out of the locator itself, also after a failed ASSERT.
  struct Uninstall {
    ~Uninstall() { ServiceLocator::SetUXScripts(nullptr); }
  } uninstall;
  variants["tile_meta_chest_02"] = 1;
  for (const std::int32_t currency : {kSetCurrency, KnownETs::ResourceTileSetDefault}) {
    SCOPED_TRACE(currency);
    // One recorder serves both rounds; without this the second would also see what the first had
    // asked.
    scripts.asked.clear();
    const Engine::Task<void> shown = Display({TestResources::ResourceGrant(currency, 15)});
    overlay().OnTapToOpen();
    ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 3));
    EXPECT_TRUE(scripts.asked.empty()) << "nothing is asked before the panel";
    overlay().OnCollectClicked();
    host.Harness().Advance(0.3);
    ASSERT_TRUE(Active(overlay().TileContainer));
    const std::vector<game::UxScriptContext> expected = currency == KnownETs::ResourceTileSetDefault
                                                            ? std::vector{game::DefaultYellowTileFtueContext}
                                                            : std::vector<game::UxScriptContext>{};
    EXPECT_EQ(scripts.asked, expected);
    // Leaves the panel without picking a tile, the other way to complete the sequence.
    overlay().OnTileContinueClicked();
    ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
  }
}

TEST_F(TurnProgressChestOverlayTest, MoreGrantsThanRewardItemsShowTheFirstOnes) {
  // Five grants meet three reward items. The tile part takes none of them, so stars, keys and
  // bolts fill the row and the gems, with amount 4, are left out.
  const Engine::Task<void> shown =
      Display({TestResources::ResourceGrant(kStars, 1), TileParts(kTileA, 1), TestResources::ResourceGrant(kKeys, 2),
               TestResources::ResourceGrant(kBolts, 3), TestResources::ResourceGrant(kGems, 4)});
  EXPECT_EQ(ShownRewardAmounts(), (std::vector<std::string>{"1", "2", "3"}));
  OpenAndCollect(shown);
}

TEST_F(TurnProgressChestOverlayTest, AGrantNoItemDrawsTakesNoTile) {
  // The counter grant sits between two drawable ones. The keys have to move up into the second
  // item, with no empty item or gap where the counter was.
  const Engine::Task<void> shown =
      Display({TestResources::ResourceGrant(kStars, 1), TestResources::CounterGrant("chests_opened", 1),
               TestResources::ResourceGrant(kKeys, 2)});
  EXPECT_EQ(ShownRewardAmounts(), (std::vector<std::string>{"1", "2"}));
  OpenAndCollect(shown);
}

class TurnProgressChestOverlayScreenshotTest : public TurnProgressChestOverlayTest,
                                               public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
  // used for the host's size.
  TurnProgressChestOverlayScreenshotTest() : TurnProgressChestOverlayTest(GetParam()) {}
};

TEST_P(TurnProgressChestOverlayScreenshotTest, TheStagesOfAnOpening) {
  const std::string size = GetParam().Name();
  host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_credits_got", "{credits} for your tiles!");
  host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "chest_overlay_tile_cant_afford", "Collect more {credits}");
  variants["tile_meta_chest_02"] = 1;
  // With the grants below both tiles start from 0 and end at 2/3 and 1/3. Neither is completed, so
  // no collection dialog comes between the collect tap and the tile-set panel.
  Owned(kTileA, 2);
  Owned(kTileB, 1);
  const Engine::Task<void> shown =
      Display({TestResources::ResourceGrant(kGems, 25), TestResources::ResourceGrant(kSetCurrency, 15),
               TileParts(kTileA, 2), TileParts(kTileB, 1)},
              "gold");
  // Past the 0.4 seconds of the intro clip, so the picture shows the chest at its resting size.
  host.Harness().Advance(0.6);
  host.Screenshot("turn_chest_overlay_intro_" + size);
  overlay().OnTapToOpen();
  ASSERT_TRUE(AdvanceUntil([&] { return CollectShown(); }, 3));
  // The collect control can show while things are still moving; the extra time lets the opened
  // screen settle before it is scanned and captured.
  host.Harness().Advance(1.5);
  host.Harness().Frame();
  EXPECT_THAT(ScreenFindings(host.Harness(), Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
  host.Screenshot("turn_chest_overlay_opened_" + size);
  overlay().OnCollectClicked();
  ASSERT_TRUE(AdvanceUntil([&] { return Active(overlay().TileContainer); }, 3));
  host.Harness().Advance(0.5);
  host.Screenshot("turn_chest_overlay_tile_set_" + size);
  overlay().OnTileContinueClicked();
  ASSERT_TRUE(AdvanceUntil([&] { return shown.IsCompleted(); }, 2));
}

// The size's name becomes the test's suffix as well as part of the screenshot names. GoogleTest
// needs these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phones, TurnProgressChestOverlayScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
