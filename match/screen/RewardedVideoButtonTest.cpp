/*
 * Checks both rewarded-video offers against a fake ads service and a player record the tests edit
 * directly. The switches have empty children for their states, so a look can be read back as text
 * without real artwork. Most tests change the record or the fake, let real time pass the refresh
 * interval and compare the look. The click tests read what the fake was asked to spawn and what
 * the callback received.
 */
#include "match/screen/RewardedVideoButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/TimeSpan.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// The counter that opens the skip-it feature: the requirement in Content asks for at least 1, so
// the tests write 1 for open and 0 for locked.
constexpr const char* kSkipItsOpen = "skip_its_open";

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 100);
  *pack.Add(KnownETs::FeatureSkipIts, "e_feature_skip_its", {game::Feature})
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, kSkipItsOpen);
  return pack;
}

// A switch over empty children of its states.
StateSwitch& Switch(Engine::NodeBuilder parent, const char* name, std::vector<const char*> states) {
  Engine::NodeBuilder holder = parent.Child(name);
  auto& result = holder.Add<StateSwitch>();
  // A state entry pairs the name with a child node of the same name, so the switch has something
  // real to turn on and off.
  for (const char* state : states) result.Objects.push_back({state, {holder.Child(state).GetNode()}});
  return result;
}

// No state reads as an empty string, which would show up in Look as a missing part between the
// slashes.
std::string StateOf(const StateSwitch& states) { return states.State().value_or(""); }

// The UI first, so the player and its clock sit over its harness.
class RewardedVideoButtonTest : public ::testing::Test {
 protected:
  RewardedVideoButtonTest() : bed(Content()) {
    ServiceLocator::SetRewardedVideos(&ads);
    Engine::NodeBuilder root(Engine::Node::Create("Offer"));
    button = &root.Add<RewardedVideoButton>();
    button->enabledStateSwitch = Switch(root, "Enabled", {"enabled", "disabled"});
    button->typeStateSwitch = Switch(root, "Type", {"highcpm", "normal"});
    button->skipItsStateSwitch = Switch(root, "SkipIts", {"enabled", "disabled"});
    button->Init("round_over");
  }
  // The locator was given a bare pointer to the ads member, so it is cleared before that member is
  // destroyed.
  ~RewardedVideoButtonTest() override { ServiceLocator::SetRewardedVideos(nullptr); }

  // Advances in steps of 0.05 s rather than one jump, so that OnUpdate runs on many frames and
  // tasks get frames to finish in.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) ui.Harness.Advance(0.05);
  }
  // Sets the permanent count, replacing the earlier one; expiring units lie in a separate wallet
  // and are not touched.
  void SetSkipIts(std::int32_t count) { (*bed.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = count; }
  std::string Look() {
    return StateOf(*button->enabledStateSwitch) + "/" + StateOf(*button->typeStateSwitch) + "/" +
           StateOf(*button->skipItsStateSwitch);
  }

  UiTestBed ui;
  PlayerTestBed bed;
  Testing::FakeRewardedVideoAds ads;
  RewardedVideoButton* button = nullptr;
};

TEST_F(RewardedVideoButtonTest, TheLookFollowsSkipItsVideosAndTheHighCpmSlot) {
  struct Case {
    const char* name;
    bool canUseSkipIts;
    bool open;
    std::int32_t held;
    bool video;
    bool highCpm;
    const char* look;  // enabled / type / skip-its
  };
  // The first three rows each hold one skip-it and no video. The offer is usable in the first
  // alone, because the second has canUseSkipIts off and the third has the feature locked. The last
  // row shows the high-CPM flag changing the type and nothing else.
  const std::vector<Case> cases = {
      {"a skip-it without a video", true, true, 1, false, false, "enabled/normal/enabled"},
      {"a skip-it the offer does not take", false, true, 1, false, false, "disabled/normal/disabled"},
      {"a skip-it of a locked feature", true, false, 1, false, false, "disabled/normal/disabled"},
      {"no skip-it held, a video", true, true, 0, true, false, "enabled/normal/disabled"},
      {"nothing", true, true, 0, false, false, "disabled/normal/disabled"},
      {"a high-CPM video", false, true, 0, true, true, "enabled/highcpm/disabled"},
  };
  // The cases share one button, so a switch that a refresh failed to rewrite would carry the look
  // of the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button->canUseSkipIts = c.canUseSkipIts;
    (*bed.Record().mutable_counters())[kSkipItsOpen] = c.open ? 1 : 0;
    SetSkipIts(c.held);
    ads.videoAvailable = c.video;
    ads.highCpmReady = c.highCpm;
    // 0.6 s exceeds the interval of 0.5 s, so at least one poll falls after the inputs changed.
    Run(RewardedVideoButton::tickRate + 0.1);
    EXPECT_EQ(Look(), c.look);
    EXPECT_EQ(button->IsHighCpm(), c.highCpm);
  }
}

TEST_F(RewardedVideoButtonTest, ASkipItThatExpiresIsNoticedAtTheNextRefresh) {
  button->canUseSkipIts = true;
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  ads.videoAvailable = false;
  auto& expiring = (*bed.Record().mutable_expiring_wallet())[KnownETs::ResourceSkipIts];
  expiring.set_entity_template_id(KnownETs::ResourceSkipIts);
  *expiring.add_expirations() = game::ToTimestamp(GameTime::Now() + Common::TimeSpan::FromSeconds(60));
  button->UpdateNow();
  ASSERT_EQ(Look(), "enabled/normal/enabled");
  // This moves the player's clock past the expiry but not the real time the button polls by. The
  // skip-it is thus gone while the look is still the old one.
  bed.Time.Advance(Common::TimeSpan::FromSeconds(61));
  Run(0.2);
  EXPECT_EQ(Look(), "enabled/normal/enabled") << "not before the next refresh";
  // Together with the 0.2 s before, 0.7 s have passed since UpdateNow, enough for a poll to find
  // no skip-it and no video.
  Run(RewardedVideoButton::tickRate);
  EXPECT_EQ(Look(), "disabled/normal/disabled");
}

TEST_F(RewardedVideoButtonTest, AClickPlaysTheVideoAndCallsBackOnlyWhenItRewards) {
  std::vector<bool> granted;
  button->GrantReward = [&granted](bool isHighCpm, const std::optional<std::string>&) { granted.push_back(isHighCpm); };
  button->canUseSkipIts = true;
  ads.highCpmReady = true;
  // The callback gets the stored flag, so the slot set on the fake has to be picked up by a
  // refresh before the click.
  button->UpdateNow();
  button->OnClicked();
  ASSERT_EQ(ads.spawned.size(), 1U);
  EXPECT_EQ(ads.spawned[0].source, "round_over");
  EXPECT_EQ(ads.spawned[0].promptResult.Reason, "round_over");
  EXPECT_TRUE(ads.spawned[0].promptResult.ShouldShow);
  EXPECT_EQ(ads.spawned[0].amountRewarded, -1);
  // The offer's setting is passed on as it stands, though no skip-it is usable here: whether one
  // stands in is left to the spawner.
  EXPECT_TRUE(ads.spawned[0].tryUseSkipIts);
  // The video is awaited, so the callback is checked after a few frames rather than right after
  // the click.
  Run(0.1);
  EXPECT_EQ(granted, std::vector<bool>{true}) << "with the high-CPM flag of the last refresh";

  // The second click still spawns a video, making two, but the reward list stays at one entry.
  ads.rewards = false;
  button->OnClicked();
  Run(0.1);
  EXPECT_EQ(ads.spawned.size(), 2U);
  EXPECT_EQ(granted.size(), 1U);
  EXPECT_EQ(Look(), "enabled/highcpm/disabled") << "the button does not disable itself";
}

TEST_F(RewardedVideoButtonTest, TheGreyedLookTellsThePlayerThereIsNoVideo) {
  button->OnClickUnavailable();
  Run(0.1);
  EXPECT_TRUE(ui.Harness.Find("**/AlertDialog/Panel/Header").Exists());
  // The alert comes without any request to play a video.
  EXPECT_TRUE(ads.spawned.empty());
}

TEST_F(RewardedVideoButtonTest, TheToggleShowsTheReadyOrTheNotReadyObject) {
  Engine::NodeBuilder root(Engine::Node::Create("Toggle"));
  auto& toggle = root.Add<RewardedVideoButtonToggle>();
  toggle.RewardedVideoReadyObject = root.Child("Ready").GetNode();
  toggle.RewardedVideoNotReadyObject = root.Child("NotReady").GetNode();
  toggle.SkipItsStateSwitch = Switch(root, "SkipIts", {"skip_its", "default"});
  toggle.CanUseSkipIts = true;
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  struct Case {
    std::int32_t held;
    bool video;
    bool ready;
    const char* skipIts;
  };
  // The rows cover a skip-it without a video, a video without a skip-it, and neither. The first
  // two are both ready and differ just in the skip-it switch.
  for (const Case& c :
       {Case{1, false, true, "skip_its"}, Case{0, true, true, "default"}, Case{0, false, false, "default"}}) {
    SetSkipIts(c.held);
    ads.videoAvailable = c.video;
    Run(RewardedVideoButtonToggle::tickRate + 0.1);
    EXPECT_EQ(toggle.RewardedVideoReadyObject->ActiveSelf(), c.ready);
    // Checked as the exact opposite of the ready object, so a refresh that updated one of them
    // alone would fail.
    EXPECT_EQ(toggle.RewardedVideoNotReadyObject->ActiveSelf(), !c.ready);
    EXPECT_EQ(StateOf(*toggle.SkipItsStateSwitch), c.skipIts);
  }
}

}  // namespace
}  // namespace Vevidu::Game
