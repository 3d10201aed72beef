/*
 * Builds small node trees in the main World, clones them and checks what the copy's components
 * point at, where the copy sits and when its hooks run. Panel carries the handles and the event
 * that have to be remapped, and Counter is the event's target. A Panel whose creations pointer is
 * already set when OnCreate runs adds itself to the fixture's list, which tells a copy's hook from
 * the original's. World::Main() is shared, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

class Counter : public Component {
  ENGINE_COMPONENT(Counter)
 public:
  int value = 0;
  void Add(int amount) { value += amount; }
};

// A component with handles into its own subtree, to a sibling component and
// outside the subtree, and an event bound to a member of another component.
class Panel : public Component {
  ENGINE_COMPONENT(Panel)
  ENGINE_REFS(Component, header, counter, outside, items, clicked)
 public:
  Ref<Node> header;
  Ref<Counter> counter;
  Ref<Node> outside;
  std::vector<Ref<Node>> items;
  Event<int> clicked;
  std::string title = "untitled";
  // Copied along with the rest, so every copy reports into the same list.
  std::vector<const Panel*>* creations = nullptr;
  // A plain pointer left out of ENGINE_REFS, so a clone starts with the original's value and its
  // own OnCreate replaces it. That makes it show whether header was already remapped when the hook
  // ran.
  Node* seenHeaderAtCreate = nullptr;

  int TimesCreated() const {
    return creations ? static_cast<int>(std::count(creations->begin(), creations->end(), this)) : 0;
  }

 protected:
  void OnCreate() override {
    if (creations) creations->push_back(this);
    seenHeaderAtCreate = header.Get();
  }
};

class CloneTest : public ::testing::Test {
 protected:
  CloneTest() { World::Main().Reset(); }
  ~CloneTest() override { World::Main().Reset(); }
  // On a node active in the world AddComponent runs OnCreate before it returns, while creations is
  // still null, so the original stays out of the list. Its clones copy the pointer and do get in.
  Panel& AddPanel(Node& node) {
    auto& panel = node.AddComponent<Panel>();
    panel.creations = &creations;
    return panel;
  }
  std::vector<const Panel*> creations;
};

TEST_F(CloneTest, HandlesIntoTheSubtreePointIntoTheCopy) {
  Node& elsewhere = Node::Create("Elsewhere");
  Node& original = Node::Create("Dialog");
  Node& header = Node::Create("Header", &original);
  Node& body = Node::Create("Body", &original);
  Node& item = Node::Create("Item", &body);
  auto& counter = body.AddComponent<Counter>();
  auto& panel = original.AddComponent<Panel>();
  panel.creations = &creations;
  panel.header = header;
  panel.counter = counter;
  panel.outside = elsewhere;
  panel.items = {Ref<Node>(item), Ref<Node>(header)};
  panel.title = "Hello";
  // Bind keeps a handle to counter beside the member call, and the event's VisitRefs exposes that
  // handle for remapping.
  panel.clicked.Bind(counter, &Counter::Add);

  Node& copy = Node::Clone(original, nullptr);
  auto* copyPanel = copy.GetComponent<Panel>();
  ASSERT_NE(copyPanel, nullptr);
  ASSERT_NE(copyPanel, &panel);

  EXPECT_EQ(copyPanel->header.Get(), copy.Find("Header"));
  EXPECT_EQ(copyPanel->counter.Get(), copy.Find("Body")->GetComponent<Counter>());
  EXPECT_EQ(copyPanel->outside.Get(), &elsewhere);  // outside the subtree: shared
  ASSERT_EQ(copyPanel->items.size(), 2u);
  EXPECT_EQ(copyPanel->items[0].Get(), copy.Find("Body/Item"));
  EXPECT_EQ(copyPanel->items[1].Get(), copy.Find("Header"));
  EXPECT_EQ(copyPanel->title, "Hello");

  // The event's binding calls the copy's counter, not the original's.
  copyPanel->clicked.Invoke(5);
  EXPECT_EQ(copy.Find("Body")->GetComponent<Counter>()->value, 5);
  EXPECT_EQ(counter.value, 0);
  panel.clicked.Invoke(2);
  EXPECT_EQ(counter.value, 2);

  // Hooks of the copy run once, after the handles were remapped.
  EXPECT_EQ(copyPanel->TimesCreated(), 1);
  EXPECT_EQ(copyPanel->seenHeaderAtCreate, copy.Find("Header"));
  EXPECT_EQ(creations.size(), 1u);  // the original was created before it got its panel
}

TEST_F(CloneTest, TheCopyIsPlacedLocallyOrWhereTheOriginalIsSeen) {
  Node& canvas = Node::Create("Canvas");
  canvas.Rect().SetSizeDelta({1080, 1920});
  canvas.Rect().SetAnchoredPosition({540, 960});
  Node& from = Node::Create("From", &canvas);
  // The scale of 2 makes the two placements differ: card's offset of 10 is 20 in Canvas's space,
  // and its 100 by 150 size covers 200 by 300. A copy that merely kept its local values under the
  // unscaled Target would look half as big.
  from.Rect().SetLocalScale({2, 2, 1});
  from.Rect().SetAnchoredPosition({100, 100});
  Node& target = Node::Create("Target", &canvas);
  Node& card = Node::Create("Card", &from);
  card.Rect().SetAnchoredPosition({10, 0});
  card.Rect().SetSizeDelta({100, 150});

  Node& local = Node::Clone(card, &target, false);
  EXPECT_EQ(local.Rect().AnchoredPosition(), Vec2(10, 0));
  Node& seen = Node::Clone(card, &target, true);
  const auto expected = card.Rect().GetWorldCorners();
  const auto actual = seen.Rect().GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
  }
  EXPECT_EQ(target.ChildCount(), 2);
  EXPECT_EQ(seen.Path(), "Canvas/Target/Card");
}

TEST_F(CloneTest, AnInactiveOriginalGivesAnInactiveCopyWhoseHooksWait) {
  Node& original = Node::Create("Original");
  auto& panel = AddPanel(original);
  original.SetActive(false);
  Node& copy = Node::Clone(original);
  // The clone takes over the inactive flag, so OnCreate has to wait for SetActive(true).
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Panel>()->TimesCreated(), 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Panel>()->TimesCreated(), 1);
  EXPECT_EQ(panel.TimesCreated(), 0);  // added while its node was active: created at once, but before the list was set
}

TEST_F(CloneTest, ADetachedCopyRunsNoHooksUntilItEntersTheWorld) {
  Node& original = Node::Create("Original");
  AddPanel(original);
  auto detached = Node::CloneDetached(original);
  EXPECT_FALSE(detached->IsInWorld());
  // The original is active, so it is being outside the world that keeps the copy inactive and
  // holds OnCreate back. SetParent under Host lifts that and runs the hook inside the call.
  EXPECT_FALSE(detached->ActiveInHierarchy());
  EXPECT_EQ(detached->GetComponent<Panel>()->TimesCreated(), 0);
  Node& host = Node::Create("Host");
  detached->SetParent(&host, false);
  EXPECT_TRUE(detached->ActiveInHierarchy());
  EXPECT_EQ(detached->GetComponent<Panel>()->TimesCreated(), 1);
}

}  // namespace
}  // namespace Engine
