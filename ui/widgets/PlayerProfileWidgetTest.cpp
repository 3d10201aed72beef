/*
 * Checks what the player card shows after each way of setting it up, by reading back its labels,
 * switches and nodes. The fixture puts a test content pack, a player record, fixed experiments and
 * a fake profile manager behind one card on the HUD. A test changes those sources or the card's
 * public flags, calls a set-up method and then compares. Texts are read straight after the call,
 * while pictures, layout and animations need the harness to step frames or advance the clock
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/view/IProfileManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Common::PlayerProfile;
using Engine::Node;

// Given to both the player record and the fake manager's own profile, so the two sources agree on
// who the local player is. The table in WhoIsShownHow expects it as the picture id "4242".
constexpr std::int64_t MyId = PlayerTestBed::PlayerId;
// A ladder with the single threshold 0: there is no next level, so the card has no need to show
// and its fill is 0.
constexpr std::int32_t FlatLadder = 900200;

// Numbers the levels from 1 in list order, so {0, 2000, 3000} gives level 1 at 0, level 2 at 2000
// and level 3 at 3000. The need shown at a level is the threshold of the entry after it: 2,000 at
// level 1.
void AddLadder(TestContentPack& pack, std::int32_t id, std::vector<std::int32_t> thresholds) {
  auto& components = *pack.Add(id, "e_ladder_" + std::to_string(id), {game::LevelConfig}).mutable_components();
  // Calling the mutable accessor is enough to make the empty message present; its fields keep
  // their defaults.
  components.mutable_feature();
  auto& ladder = *components.mutable_level_config();
  ladder.set_xp_currency_id(KnownETs::Xp);
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    auto& level = *ladder.add_levels();
    level.set_threshold(thresholds[i]);
    level.set_level(static_cast<std::int32_t>(i + 1));
  }
}

// A max of 0 means no upper end: a streak of 12 is expected to fall under the cost from 10 to 0.
game::KeepStreakCost Cost(std::int32_t min, std::int32_t max, const char* state) {
  game::KeepStreakCost cost;
  cost.set_min_streak(min);
  cost.set_max_streak(max);
  cost.set_streak_state_switch(state);
  return cost;
}

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Xp, 0, 1'000'000);
  AddLadder(pack, KnownETs::FeaturePlayerLevel, {0, 2000, 3000});
  AddLadder(pack, FlatLadder, {0});
  pack.Add(KnownETs::FeatureKeepStreak, "e_feature_keep_streak").mutable_components()->mutable_feature();
  pack.Add(KnownETs::FeatureLeagues, "e_feature_leagues").mutable_components()->mutable_feature();
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // The tiers by the names the shipped content gives them; the ranges overlap, so the last cost that
  // holds a streak names its look.
  auto& keep = *tuning.add_keep_streak_tuning();
  *keep.add_costs() = Cost(1, 2, "streak_small");
  *keep.add_costs() = Cost(2, 0, "streak_medium");
  *keep.add_costs() = Cost(10, 0, "streak_large");
  return pack;
}

// Answers from a map that is read at each call, so a test can change a variant between two set-ups
// of the same card. A name without an entry yields the caller's default.
class FixedExperiments : public IExperimentManager {
 public:
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultValue, bool /*allowOverrides*/) override {
    const auto found = variants.find(name);
    return found == variants.end() ? defaultValue : found->second;
  }
  std::map<std::string, std::int32_t> variants;
};

// A social profile manager with the local player and a few cached profiles.
class CachedProfiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  // Finished at once and without a URL, so no test waits on a custom picture, and AvatarUrl is the
  // only picture source this fake supplies.
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  }
  // An id without an entry gives nullopt, which the "not cached" case relies on with 999. The
  // local player is held in me and is not looked up here.
  std::optional<PlayerProfile> GetCachedProfile(std::int64_t playerId) const override {
    const auto found = cached.find(playerId);
    if (found == cached.end()) return std::nullopt;
    return found->second;
  }
  // Hands out the address of the member, so raising updated in a test reaches the card that
  // follows it, and its SubscriberCount tells whether one does.
  Engine::Signal<const PlayerProfile&>* MyProfileUpdated() override { return &updated; }

  // Editing this does not by itself tell the card anything: a test then raises updated or sets the
  // card up again.
  PlayerProfile me;
  std::map<std::int64_t, PlayerProfile> cached;
  Engine::Signal<const PlayerProfile&> updated;
};

// PlayerStatistics keeps its default, and the table expects a streak of "0" for such a profile
// rather than a hidden one. The Fox avatar is the one whose template the fixture registers.
PlayerProfile Profile(std::int64_t id, std::string name, bool bot = false) {
  PlayerProfile profile;
  profile.PlayerId = id;
  profile.ScreenName = std::move(name);
  profile.IsBot = bot;
  profile.AvatarUrl = "Avatar:Fox";
  return profile;
}

// The card of the sample template on the HUD, over a gratis player at level
// one with 1,500 of 2,000 XP and a streak of 3.
class PlayerProfileWidgetTest : public ::testing::Test {
 protected:
  // Fills the sources before the card exists: culture, avatar template, experiments, record,
  // profiles and phrases come first, the widget template last. That way no set-up runs against a
  // half-filled world.
  PlayerProfileWidgetTest() : player_(Pack()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Engine::TemplateRegistry::Main().Register("AvatarIcons/Avatar_Fox", [](Engine::NodeBuilder& root) {
      root.Stretch().Image(Engine::Color(0.9F, 0.5F, 0.2F));
    });
    // The player takes ownership of the experiments; the raw pointer kept beside it lets tests
    // change variants later and stays valid while the player holds them.
    auto experiments = std::make_unique<FixedExperiments>();
    experiments_ = experiments.get();
    player_.Player().SetExperiments(std::move(experiments));
    game::Player& record = player_.Record();
    record.set_id(MyId);
    record.set_gratis_account(true);
    record.mutable_player_stats()->set_current_win_streak(3);
    (*record.mutable_level_state())[KnownETs::FeaturePlayerLevel].set_xp_in_level(1500);
    // The part from '#' on is the suffix the card drops unless includeNameSuffix is set, hence
    // "Ada" in the expectations.
    profiles_.me = Profile(MyId, "Ada#1234");
    profiles_.me.CurrentLeague = "Gold";
    PlayerProfile other = Profile(77, "Bo#77");
    other.CurrentLeague = "Silver";
    // A VIP whose crown still depends on the experiment: it is expected with the subscriptions
    // variant at 1 and gone at 0, whereas the local player has his at 0 too.
    other.PlayerStatistics = PlayerProfile::Statistics{.IsVip = true, .CurrentWinStreak = 6};
    profiles_.cached[77] = other;
    // The two bots differ only in id and name, yet with subscriptions on 14 is expected to wear
    // the crown and 15 is not.
    profiles_.cached[14] = Profile(14, "Botty#14", true);
    profiles_.cached[15] = Profile(15, "Botsy#15", true);
    ServiceLocator::SetProfiles(&profiles_);
    localizer_.SetPhrase(game::General, "practice_bot_name", "Practice Pal");
    localizer_.SetPhrase(game::General, "unknown_player_name", "Unknown");
    localizer_.SetPhrase(game::Embedded, "you", "You");
    Node* node = &Testing::Instantiate("UI/Widgets/PlayerProfileWidget", *bed_.Bindings.UI.HUDCanvas);
    widget_ = node->GetComponent<PlayerProfileWidget>();
    // Off by default; without it the Silver frame expected for player 77 would not be shown.
    widget_->ShowOpponentLeagueFrame = true;
    bed_.Harness.Frame();
  }
  // The culture is process-wide, so it is put back for the tests that run afterwards.
  ~PlayerProfileWidgetTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  // An unset reference counts as not shown, so callers need no null check of their own.
  static bool Shown(const Engine::Ref<Node>& node) { return node && node->ActiveSelf(); }
  // Keeps a hidden counter apart from one that shows "0"; the table expects both.
  std::string Streak() const {
    return Shown(widget_->WinStreakContainer) ? widget_->WinStreakLabel[0]->Text() : "hidden";
  }
  // A frame that is on while its switch has no state reads as "", which differs from "hidden".
  std::string League() const {
    return Shown(widget_->LeagueFrameContainer) ? widget_->LeagueFrameSwitch->State().value_or("") : "hidden";
  }

  // Declared first, so it is built before the UI bed and destroyed after it: the player exists for
  // as long as the widgets' scene does.
  PlayerTestBed player_;
  UiTestBed bed_;
  Common::FakeLocalizer localizer_;
  CachedProfiles profiles_;
  FixedExperiments* experiments_ = nullptr;
  // Borrowed from its node. Once a test destroys that node and steps a frame, this must not be
  // used again.
  PlayerProfileWidget* widget_ = nullptr;
};

// Runs all cases on one card in sequence, so each also proves that nothing of the person before is
// left. Going from the local player to player 77, for example, the progress bar must disappear,
// and after the practice bot the stats button must become usable again. Keep this in mind when
// reordering the cases.
TEST_F(PlayerProfileWidgetTest, WhoIsShownHow) {
  struct Case {
    const char* who;
    std::function<void(PlayerProfileWidget&)> setup;
    int subscriptions;
    std::string name;
    std::string picture;
    std::string streak;
    bool crown;
    std::string league;
    bool stats;
    // The level and the experience bar.
    bool progress = false;
  };
  // Bots set up locally are expected in the local player's own league, Gold, while the cached bots
  // show no frame. An id without a profile leaves the name empty.
  const Case cases[] = {
      {"the local player", [](auto& w) { w.SetupAsMe(); }, 0, "Ada", "4242", "3", true, "Gold", true, true},
      {"another player", [](auto& w) { w.Setup(std::int64_t{77}); }, 1, "Bo", "77", "6", true, "Silver", true},
      {"another player, no subscriptions", [](auto& w) { w.Setup(std::int64_t{77}); }, 0, "Bo", "77", "6", false,
       "Silver", true},
      {"bot 14", [](auto& w) { w.Setup(std::int64_t{14}); }, 1, "Botty", "14", "0", true, "hidden", true},
      {"bot 14, no subscriptions", [](auto& w) { w.Setup(std::int64_t{14}); }, 0, "Botty", "14", "0", false, "hidden",
       true},
      {"bot 15", [](auto& w) { w.Setup(std::int64_t{15}); }, 1, "Botsy", "15", "0", false, "hidden", true},
      {"bot 15, no subscriptions", [](auto& w) { w.Setup(std::int64_t{15}); }, 0, "Botsy", "15", "0", false, "hidden",
       true},
      {"a local bot", [](auto& w) { w.SetupAsLocalBot("Rex", "Fox"); }, 1, "Rex", "Fox", "hidden", false, "Gold",
       false},
      {"a local bot without an avatar", [](auto& w) { w.SetupAsLocalBot("Rex", ""); }, 1, "Rex", "unknown", "hidden",
       false, "Gold", false},
      {"the practice bot", [](auto& w) { w.SetupAsPracticeBot(); }, 1, "Practice Pal", "PracticeBot", "hidden", false,
       "Gold", false},
      {"no profile (not cached)", [](auto& w) { w.Setup(std::int64_t{999}); }, 1, "", "unknown", "hidden", false,
       "hidden", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Set ahead of the set-up, which is where the crown is decided.
    experiments_->variants["subscriptions"] = c.subscriptions;
    c.setup(*widget_);
    // Gives the picture load its frame; LoadedPictureId is compared right after.
    bed_.Harness.Frame();
    EXPECT_EQ(widget_->nameText->Text(), c.name);
    EXPECT_EQ(widget_->LoadedPictureId(), c.picture);
    EXPECT_EQ(Streak(), c.streak);
    EXPECT_EQ(Shown(widget_->vipCrown), c.crown);
    EXPECT_EQ(League(), c.league);
    EXPECT_EQ(widget_->statsButton->Interactable(), c.stats);
    EXPECT_EQ(Shown(widget_->unknownPicture), c.picture == "unknown");
    EXPECT_EQ(Shown(widget_->ProgressContainer), c.progress);
    // The level text is checked only where the bar is visible, so what a hidden label still holds
    // is left open.
    if (c.progress) EXPECT_FALSE(widget_->LevelLabel->Text().empty());
  }
}

// The flags take effect at the next set-up, so each change is followed by one. Setting up 77 a
// second time must rewrite the name although the person is the same.
TEST_F(PlayerProfileWidgetTest, TheLocalPlayerAsYouWithTheSuffixAndWithoutHisFrame) {
  widget_->showMyNameAsYou = true;
  widget_->HideMyLeagueFrame = true;
  widget_->SetupAsMe();
  EXPECT_EQ(widget_->nameText->Text(), "You");
  EXPECT_EQ(League(), "hidden");
  widget_->showMyNameAsYou = false;
  widget_->includeNameSuffix = true;
  widget_->Setup(std::int64_t{77});
  EXPECT_EQ(widget_->nameText->Text(), "Bo#77");
  widget_->overrideSuffixColor = true;
  // The half blue channel becomes 80 in hex: 0.5 * 255 = 127.5, rounded up to 128.
  widget_->suffixColor = Engine::Color(1, 0, 0.5F);
  widget_->Setup(std::int64_t{77});
  EXPECT_EQ(widget_->nameText->Text(), "Bo<color=#FF0080>#77</color>");
}

// A name stays on the card's one line at every size: a long one shrinks, the longest a player may
// choose (30 characters) ends in an ellipsis rather than running onto the XP bar.
TEST_F(PlayerProfileWidgetTest, ALongNameStaysOnItsLineAtEverySize) {
  // In order: 17 characters, 28 characters with one place to break, and 30 of a very wide letter
  // with none.
  const std::string names[] = {"Lanternkeeper 500", "Maximilian Featherstonehaugh", std::string(30, 'W')};
  const ScreenSize sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  for (const std::string& name : names) {
    profiles_.me.ScreenName = name + "#1234";
    // Set up once per name and outside the size loop, so a change of screen size alone must fit
    // the text again.
    widget_->SetupAsMe();
    for (const ScreenSize& size : sizes) {
      SCOPED_TRACE(name + " at " + size.Name());
      bed_.Harness.SetScreenSize(size.width, size.height);
      bed_.Harness.Frame();
      // Shrinking and the ellipsis concern the drawing alone; the label keeps the whole name.
      EXPECT_EQ(widget_->nameText->Text(), name);
      EXPECT_THAT(ScreenFindings(bed_.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
    }
  }
}

// A streak of 2 lies in both 1 to 2 and 2 upwards, and the later cost gives medium; 12 lies in 2
// upwards and 10 upwards, giving large. No range holds 0, which gives "empty". With both overrides
// on, the streak counts as one more, so 9 shows 10 and already takes the large look; with the win
// override off it shows 0.
TEST_F(PlayerProfileWidgetTest, TheStreakLookFollowsTheKeepStreakCosts) {
  struct Case {
    std::int32_t streak;
    bool overrideStreak, overrideWin;
    const char* shown;
    const char* state;
  };
  const Case cases[] = {{0, false, false, "0", "empty"},         {1, false, false, "1", "streak_small"},
                        {2, false, false, "2", "streak_medium"}, {12, false, false, "12", "streak_large"},
                        {4, true, true, "5", "streak_medium"},   {9, true, true, "10", "streak_large"},
                        {4, true, false, "0", "empty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    player_.Record().mutable_player_stats()->set_current_win_streak(c.streak);
    // The set-up shows the recorded streak first; the explicit call below then replaces it with
    // the overridden one.
    widget_->SetupAsMe();
    widget_->SetWinStreak(c.overrideStreak, c.overrideWin);
    EXPECT_EQ(Streak(), c.shown);
    EXPECT_EQ(widget_->WinStreakStateSwitch->State().value_or(""), c.state);
  }
}

// Each tier the content names has its own badge on the card, and the count reads on it at every size,
// four digits too.
TEST_F(PlayerProfileWidgetTest, EachStreakTierShowsItsOwnBadgeWhoseCountReadsAtEachSize) {
  // One streak for each look; 1234 is there for the width of its count.
  const std::pair<std::int32_t, const char*> tiers[] = {
      {0, "empty"}, {1, "streak_small"}, {3, "streak_medium"}, {1234, "streak_large"}};
  const ScreenSize sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  for (const ScreenSize& size : sizes) {
    bed_.Harness.SetScreenSize(size.width, size.height);
    for (const auto& [streak, tier] : tiers) {
      SCOPED_TRACE(std::string(tier) + " at " + size.Name());
      player_.Record().mutable_player_stats()->set_current_win_streak(streak);
      widget_->SetupAsMe();
      bed_.Harness.Frame();
      // Ends the test on a wrong state, since the badge and layout checks below would then
      // describe another tier.
      ASSERT_EQ(widget_->WinStreakStateSwitch->State().value_or(""), tier);
      std::vector<std::string> shown;
      // Adds a look's name once per visible object. Expecting exactly one entry therefore fails
      // both when an earlier tier's badge stays on and when a tier shows two objects.
      for (const StateSwitchObjects& look : widget_->WinStreakStateSwitch->Objects)
        for (const Engine::Ref<Node>& object : look.Objects)
          if (Shown(object)) shown.push_back(look.Name);
      EXPECT_THAT(shown, ::testing::ElementsAre(tier));
      EXPECT_THAT(EveryScreenFinding(bed_.Harness), ::testing::IsEmpty());
    }
  }
}

// The player has 1,500 of the 2,000 needed, so the fill is 1500 / 2000 = 0.75. The two Show flags
// are read when the bar is updated, hence the explicit update after changing them.
TEST_F(PlayerProfileWidgetTest, TheExperienceTextAndFill) {
  widget_->SetupAsMe();
  EXPECT_EQ(widget_->XpTextLabel->Text(), "1,500/2,000 XP");
  EXPECT_FLOAT_EQ(widget_->XpFill->FillAmount(), 0.75F);
  EXPECT_FLOAT_EQ(widget_->GetProgressFill(), 0.75F);
  EXPECT_EQ(widget_->LevelLabel->Text(), "1");
  widget_->ShowXpNameLabel = false;
  widget_->ShowXpFraction = false;
  widget_->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
  EXPECT_EQ(widget_->XpTextLabel->Text(), "1,500");
  widget_->UpdateXpProgressBar(FlatLadder);
  EXPECT_EQ(widget_->XpTextLabel->Text(), "") << "nothing more to reach";
  EXPECT_FLOAT_EQ(widget_->GetProgressFill(), 0);
}

TEST_F(PlayerProfileWidgetTest, AFullBarAnimatesToNeedOfNeedLeavingTheLevelAndAPartOneShowsIt) {
  widget_->SetupAsMe();
  // A marker no update would write, so it reveals whether the animation touches the level.
  widget_->LevelLabel->SetText("designed");
  // The task is held rather than awaited, so the bar can be looked at midway. The text has to
  // change at once, before any time passes; the fill then travels from 0.75 to 1.
  Engine::Task<void> animated = widget_->AnimateProgressBar(true, KnownETs::FeaturePlayerLevel);
  EXPECT_EQ(widget_->XpTextLabel->Text(), "2,000/2,000 XP");
  bed_.Harness.Advance(0.25);
  EXPECT_GT(widget_->GetProgressFill(), 0.75F);
  EXPECT_LT(widget_->GetProgressFill(), 1);
  bed_.Harness.Await(animated);
  EXPECT_FLOAT_EQ(widget_->XpFill->FillAmount(), 1);
  EXPECT_EQ(widget_->LevelLabel->Text(), "designed");

  bed_.Harness.Await(widget_->AnimateProgressBar(false, KnownETs::FeaturePlayerLevel));
  EXPECT_EQ(widget_->XpTextLabel->Text(), "1,500/2,000 XP");
  EXPECT_FLOAT_EQ(widget_->GetProgressFill(), 0.75F) << "back to what the player has";
  EXPECT_EQ(widget_->LevelLabel->Text(), "1") << "a bar that is not full shows the level";
}

TEST_F(PlayerProfileWidgetTest, TheSameProfileTwiceKeepsItsPicture) {
  widget_->Setup(std::int64_t{77});
  // Two frames let the load finish, and later the removal of a replaced picture, before the
  // children are counted.
  bed_.Harness.Frame(2);
  ASSERT_EQ(widget_->pictureContainer->ChildCount(), 2) << "the unknown placeholder and the picture";
  Node* picture = widget_->pictureContainer->Child(1);
  widget_->Setup(std::int64_t{77});
  bed_.Harness.Frame(2);
  EXPECT_EQ(widget_->pictureContainer->ChildCount(), 2);
  EXPECT_EQ(widget_->pictureContainer->Child(1), picture);
  // This profile names the same Fox avatar as 77, so what forces the new picture is the other
  // player and not another image.
  widget_->Setup(std::int64_t{14});
  bed_.Harness.Frame(2);
  EXPECT_EQ(widget_->pictureContainer->ChildCount(), 2);
  // The old picture may be destroyed by now, so its address is compared and never followed.
  EXPECT_NE(widget_->pictureContainer->Child(1), picture) << "another player's replaces it";
}

TEST_F(PlayerProfileWidgetTest, TheOwnProfileIsFollowedUntilSetUpOtherwiseOrDestroyed) {
  widget_->SetupAsMe();
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 1U);
  widget_->SetupAsMe();
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 1U) << "one subscription at most";
  profiles_.me.ScreenName = "Adele#1234";
  // The card refreshes itself from inside this call; doing so must neither add a second
  // subscription nor drop the one it has.
  profiles_.updated.Raise(profiles_.me);
  EXPECT_EQ(widget_->nameText->Text(), "Adele");
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 1U);
  widget_->SetupFrameOnly("Bronze");
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 1U) << "the frame alone leaves it";
  EXPECT_EQ(League(), "Bronze");
  widget_->SetupAsPracticeBot();
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 0U);
  // Subscribes again, so that there is something for the destruction below to end.
  widget_->SetupAsMe();
  Engine::Object::Destroy(&widget_->GetNode());
  // The count is read after a frame, by which the destruction has been carried out.
  bed_.Harness.Frame();
  EXPECT_EQ(profiles_.updated.SubscriberCount(), 0U) << "ended with the widget";
  // Nobody is subscribed any more; a subscription left behind would call into the destroyed widget
  // here.
  profiles_.updated.Raise(profiles_.me);
}

TEST_F(PlayerProfileWidgetTest, BeforeTheSocialStartUpNobodyIsShownButLocalBotsAre) {
  // With no manager there is neither an own profile nor a cache nor a signal to subscribe to, so
  // both set-ups end in the unknown card.
  ServiceLocator::SetProfiles(nullptr);
  for (const auto& setup : std::vector<std::function<void(PlayerProfileWidget&)>>{
           [](auto& w) { w.SetupAsMe(); }, [](auto& w) { w.Setup(std::int64_t{77}); }}) {
    setup(*widget_);
    bed_.Harness.Frame();
    EXPECT_EQ(widget_->nameText->Text(), "");
    EXPECT_EQ(widget_->LoadedPictureId(), "unknown");
    EXPECT_EQ(Streak(), "hidden");
    EXPECT_EQ(profiles_.updated.SubscriberCount(), 0U);
  }
  widget_->SetupAsLocalBot("Rex", "Fox");
  bed_.Harness.Frame();
  EXPECT_EQ(widget_->nameText->Text(), "Rex");
  EXPECT_EQ(League(), "hidden") << "no league of the player's to match";
}

// The first showing lasts 0.25 + 1.25 + 0.15 = 1.65 s. The second text arrives at 0.5 s and must
// not restart it: the bubble is still there at 1.5 s and gone at 1.7 s, whereas a restart would
// have kept it until 2.15 s.
TEST_F(PlayerProfileWidgetTest, TwoTooltipsWithinTheShowingGiveOnePopWithTheSecondText) {
  Tooltip& tooltip = *widget_->Tooltip;
  Node& bubble = tooltip.GetNode();
  widget_->PopTooltip("first");
  EXPECT_TRUE(bubble.ActiveSelf());
  // The pop starts from scale 0 within the call itself, before any frame.
  EXPECT_FLOAT_EQ(bubble.Rect().LocalScale().x, 0);
  bed_.Harness.Advance(0.5);
  EXPECT_NEAR(bubble.Rect().LocalScale().x, 1, 0.01F);
  widget_->PopTooltip("second");
  EXPECT_EQ(tooltip.TooltipText->Text(), "second");
  EXPECT_NEAR(bubble.Rect().LocalScale().x, 1, 0.01F) << "no second pop";
  bed_.Harness.Advance(1.0);
  EXPECT_TRUE(bubble.ActiveSelf()) << "still the first showing at 1.5 s";
  bed_.Harness.Advance(0.2);
  EXPECT_FALSE(bubble.ActiveSelf()) << "0.25 s in, 1.25 s shown, 0.15 s out";
  EXPECT_FALSE(tooltip.IsShowing());
}

}  // namespace
}  // namespace Vevidu::Game
