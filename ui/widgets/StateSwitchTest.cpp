/*
 * Tests the switch on three nodes, X, Y and Z, whose active flags are read back as one short
 * string. StateSwitchTest covers the instant changes and the experiment, with entries set by each
 * test. StateSwitchFadeTest adds a canvas group to X and an image to Y and leaves Z bare, so that
 * one call passes through the three ways a node can be hidden. The harness moves time forward,
 * which lets a test look at a fade before, during and after its run.
 */
#include "ui/widgets/StateSwitch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/testing/HubScope.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// Which of X, Y and Z are active, as "XY-" (a dash for a hidden one).
std::string Shown(const std::vector<Node*>& nodes) {
  std::string out;
  for (const Node* node : nodes) out += node->ActiveSelf() ? node->Name() : "-";
  return out;
}

class StateSwitchTest : public ::testing::Test {
 protected:
  StateSwitchTest() {
    Node& root = Node::Create("Root");
    for (const char* name : {"X", "Y", "Z"}) nodes_.push_back(&Node::Create(name, &root));
    // The switch sits on the parent, so hiding X, Y or Z never deactivates the switch itself.
    switch_ = &root.AddComponent<StateSwitch>();
  }

  // Entries "a" = {X, Y} and "b" = {Y, Z}.
  void OverlappingEntries() { switch_->Objects = {{"a", {nodes_[0], nodes_[1]}}, {"b", {nodes_[1], nodes_[2]}}}; }

  Engine::Harness harness_;
  std::vector<Node*> nodes_;
  StateSwitch* switch_ = nullptr;
};

TEST_F(StateSwitchTest, BothModesWithObjectsSharedBetweenStates) {
  struct Case {
    bool setOnlyActive;
    std::optional<std::string> state;
    std::string shown;
  };
  const std::vector<Case> cases{
      {true, "b", "-YZ"},  {true, "a", "XY-"},       {false, "a", "X--"},  // entry "b" comes later and hides Y again
      {false, "b", "-YZ"}, {true, "unknown", "---"}, {false, "unknown", "---"}, {true, std::nullopt, "---"},
  };
  OverlappingEntries();
  for (const auto& c : cases) {
    // Every case starts with all three active, so a dash in the result means that this very call
    // hid the node.
    for (Node* node : nodes_) node->SetActive(true);
    switch_->setOnlyActive = c.setOnlyActive;
    switch_->ShowState(c.state);
    EXPECT_EQ(Shown(nodes_), c.shown) << c.setOnlyActive << " " << c.state.value_or("(absent)");
    EXPECT_EQ(switch_->State(), std::nullopt) << "showing a state does not remember it";
  }
}

TEST_F(StateSwitchTest, TwoEntriesOfOneNameShowTheFirstOnlyWhenSettingOnlyTheActive) {
  // With setOnlyActive the search stops at the first "a" and shows X alone. Without it each entry
  // is compared by itself, so the third one shows Z as well.
  switch_->Objects = {{"a", {nodes_[0]}}, {"b", {nodes_[1]}}, {"a", {nodes_[2]}}};
  switch_->ShowState("a");
  EXPECT_EQ(Shown(nodes_), "X--");
  switch_->setOnlyActive = false;
  switch_->ShowState("a");
  EXPECT_EQ(Shown(nodes_), "X-Z");
}

TEST_F(StateSwitchTest, AbsentObjectsAreSkipped) {
  Node& gone = Node::Create("Gone", &nodes_[0]->Root());
  switch_->Objects = {{"a", {Engine::Ref<Node>(), &gone, nodes_[0]}}, {"b", {nodes_[1], &gone}}};
  // The entries still list the destroyed node. Both modes have to pass over it, and over the empty
  // reference, and still handle the nodes after them.
  Engine::Object::DestroyImmediate(&gone);
  harness_.Frame();
  for (bool onlyActive : {true, false}) {
    switch_->setOnlyActive = onlyActive;
    switch_->ShowState("a");
    EXPECT_EQ(Shown(nodes_), "X-Z") << onlyActive;  // Z is in no entry
  }
}

TEST_F(StateSwitchTest, TheSameStateTwiceIsAppliedOnce) {
  OverlappingEntries();
  EXPECT_EQ(switch_->State(), std::nullopt);
  // The remembered state is absent from the start, so this call returns early and hides nothing,
  // although showing an absent state would hide all the nodes listed.
  switch_->SetState(std::nullopt);
  EXPECT_EQ(Shown(nodes_), "XYZ") << "two absent states are equal";

  switch_->SetState("a");
  EXPECT_EQ(Shown(nodes_), "XY-");
  EXPECT_EQ(switch_->State(), "a");
  // Changes the nodes but not the remembered "a", so the SetState that follows sees an equal value
  // and returns.
  switch_->ShowState("b");
  switch_->SetState("a");
  EXPECT_EQ(Shown(nodes_), "-YZ") << "the second set of the same state re-applies nothing";
  // Passing through "b" makes the remembered value differ, so "a" is applied again.
  switch_->SetState("b");
  switch_->SetState("a");
  EXPECT_EQ(Shown(nodes_), "XY-");
}

// One object of each kind a fade knows: an alpha group, a graphic, neither.
class StateSwitchFadeTest : public StateSwitchTest {
 protected:
  StateSwitchFadeTest() {
    group_ = &nodes_[0]->AddComponent<Engine::CanvasGroup>();
    image_ = &nodes_[1]->AddComponent<Engine::Image>();
    switch_->Objects = {{"a", {nodes_[0]}}, {"b", {nodes_[1], nodes_[2]}}};
  }

  Engine::CanvasGroup* group_ = nullptr;
  Engine::Image* image_ = nullptr;
};

TEST_F(StateSwitchFadeTest, AFadeShowsTheStateAndWaitsItsDuration) {
  // Made inactive so that the fade has to activate X and clear its alpha before it starts.
  nodes_[0]->SetActive(false);
  // The task runs up to its wait before the call returns, so the state and the starting values can
  // be checked without a frame.
  auto fade = switch_->SetStateFade("a", 0.5f);
  EXPECT_EQ(switch_->State(), "a");
  EXPECT_TRUE(nodes_[0]->ActiveSelf()) << "an inactive object is activated to fade in";
  EXPECT_EQ(group_->alpha, 0) << "and starts fully transparent";
  EXPECT_TRUE(group_->interactable);
  EXPECT_TRUE(group_->blocksRaycasts);
  EXPECT_FALSE(nodes_[2]->ActiveSelf()) << "an object without group or graphic is hidden at once";

  harness_.Advance(0.25);
  // Out-cubic at half time gives 1 - 0.5^3 = 0.875 of the way.
  EXPECT_GT(group_->alpha, 0.5f) << "out-cubic is past half way at half time";
  EXPECT_LT(group_->alpha, 1);
  EXPECT_GT(image_->GetColor().a, 0);
  EXPECT_FALSE(fade.IsCompleted());

  // Brings the total to 0.55 seconds, just past the fade's 0.5.
  harness_.Advance(0.3);
  EXPECT_TRUE(fade.IsCompleted());
  EXPECT_EQ(group_->alpha, 1);
  EXPECT_EQ(image_->GetColor().a, 0);
  EXPECT_TRUE(nodes_[1]->ActiveSelf()) << "a faded-out object stays active";
  EXPECT_EQ(image_->GetColor().WithAlpha(1), Engine::Color::White()) << "only the alpha moves";
}

TEST_F(StateSwitchFadeTest, FadingOutSwitchesTheGroupsInputOff) {
  // The returned task is not kept; the fade runs to its end without it.
  switch_->SetStateFade("b", 0.2f);
  // The input flags change when the fade starts, not when it ends, so a group on its way out no
  // longer takes input.
  EXPECT_FALSE(group_->interactable);
  EXPECT_FALSE(group_->blocksRaycasts);
  harness_.Advance(0.3);
  EXPECT_EQ(group_->alpha, 0);
  EXPECT_TRUE(nodes_[0]->ActiveSelf());
}

TEST_F(StateSwitchFadeTest, NothingToFadeCompletesAtOnce) {
  image_->SetAlpha(0);
  nodes_[2]->SetActive(false);
  auto fade = switch_->SetStateFade("a", 1.0f);  // X fully visible already, Y clear, Z inactive
  // X is already at its target of 1 and Y at 0, and Z is inactive, so all three calls report false
  // and the wait is skipped.
  EXPECT_TRUE(fade.IsCompleted()) << "no fade and no wait";
  EXPECT_EQ(switch_->State(), "a");
  EXPECT_FALSE(nodes_[2]->ActiveSelf()) << "fading out an inactive object does nothing";
}

TEST_F(StateSwitchFadeTest, AnObjectSharedWithTheStateShownIsNotFadedOut) {
  switch_->Objects = {{"a", {nodes_[0], nodes_[1]}}, {"b", {nodes_[1], nodes_[2]}}};
  // Half way on purpose: Y must move to 1 for "a", and would end at 0 if it were treated as part
  // of the state being left.
  image_->SetAlpha(0.5f);
  auto fade = switch_->SetStateFade("a", 0.2f);
  harness_.Advance(0.3);
  EXPECT_TRUE(fade.IsCompleted());
  EXPECT_EQ(image_->GetColor().a, 1) << "Y is in \"b\" too, but shown by \"a\"";
  EXPECT_EQ(group_->alpha, 1);
  EXPECT_FALSE(nodes_[2]->ActiveSelf());
}

// A phase shown and left within one frame (a turn that starts as soon as it is announced): the fade-in
// that had not moved yet is stopped, so the state left ends unseen, whichever kind of object it has.
TEST_F(StateSwitchFadeTest, AStateLeftBeforeItsFadeInMovedEndsHidden) {
  const auto groupAlpha = [this] { return group_->alpha; };
  const auto imageAlpha = [this] { return image_->GetColor().a; };
  struct Case {
    const char* name;
    const char* left;  // the state shown and left: X's group in "a", Y's graphic in "b"
    const char* back;
    std::function<float()> leftAlpha;
    std::function<float()> backAlpha;
    float firstFrame;  // seconds of the fade-in before the switch is turned back
  };
  const Case cases[] = {
      {"a group, the same frame", "a", "b", groupAlpha, imageAlpha, 0},
      {"a group, a frame later", "a", "b", groupAlpha, imageAlpha, 0.05F},
      {"a graphic, the same frame", "b", "a", imageAlpha, groupAlpha, 0},
      {"a graphic, a frame later", "b", "a", imageAlpha, groupAlpha, 0.05F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fade of length 0 gives each case the same start whatever the last one left: the alpha of
    // the state to be left is 0 and the other one is 1.
    switch_->SetStateFade(c.back, 0);
    harness_.Frame();
    ASSERT_EQ(c.leftAlpha(), 0);
    auto in = switch_->SetStateFade(c.left, 0.5f);
    // With no time passed the alpha is still 0, already the target for hiding, so only the kill
    // can stop the fade-in. After 0.05 of 0.5 seconds it has risen to about 1 - 0.9^3 = 0.27, and
    // a real fade-out has to bring it down.
    if (c.firstFrame > 0) harness_.Advance(c.firstFrame);
    auto back = switch_->SetStateFade(c.back, 0.5f);
    harness_.Advance(0.6);
    EXPECT_EQ(c.leftAlpha(), 0) << "the state left is not seen";
    EXPECT_EQ(c.backAlpha(), 1) << "the state shown is";
  }
}

TEST_F(StateSwitchFadeTest, ANoLengthFadeSetsTheAlphasAtOnce) {
  auto fade = switch_->SetStateFade("b", 0);
  // The alphas are set inside the call, with no tween, so they can be read before the next frame.
  EXPECT_EQ(group_->alpha, 0);
  EXPECT_EQ(image_->GetColor().a, 1);
  // Setting an alpha counts as a fade, so the task still waits for a delay of 0, which this frame
  // lets pass.
  harness_.Frame();
  EXPECT_TRUE(fade.IsCompleted());
}

// Answers the variants the test gives; every other experiment its default.
class FakeExperiments : public IExperimentManager {
 public:
  explicit FakeExperiments(std::map<std::string, std::int32_t> variants) : variants_(std::move(variants)) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool allowOverrides) override {
    // Fails the test if the switch asks for a variant without allowing overrides.
    EXPECT_TRUE(allowOverrides);
    const auto it = variants_.find(name);
    return it == variants_.end() ? defaultVal : it->second;
  }

 private:
  std::map<std::string, std::int32_t> variants_;
};

TEST_F(StateSwitchTest, AnExperimentSwitchShowsTheVariantWhenEnabledWithoutRememberingIt) {
  HubScope hubs;
  Player player;
  player.SetExperiments(std::make_unique<FakeExperiments>(std::map<std::string, std::int32_t>{{"layout_test", 2}}));
  GameState::SetPlayer(&player);
  switch_->Objects = {{"0", {nodes_[0]}}, {"1", {nodes_[1]}}, {"2", {nodes_[2]}}};
  switch_->experimentName = "layout_test";
  // Turning the switch off and on again runs OnEnable with the name now set; variant 2 becomes the
  // state "2", which holds Z.
  switch_->SetEnabled(false);
  switch_->SetEnabled(true);
  EXPECT_EQ(Shown(nodes_), "--Z");
  EXPECT_EQ(switch_->State(), std::nullopt);

  // The fake does not know this name and returns the default it was passed, 0, so the entry "0"
  // with X is shown.
  switch_->experimentName = "not_running";
  switch_->SetEnabled(false);
  switch_->SetEnabled(true);
  EXPECT_EQ(Shown(nodes_), "X--") << "the default variant 0";
}

}  // namespace
}  // namespace Vevidu::Game
