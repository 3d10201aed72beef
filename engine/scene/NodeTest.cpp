// A node's path after renames and moves, and component lookups by type
// (remembered by each component's dynamic type) through bases that do not
// start the object.

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/World.h"

namespace Engine {
namespace {

class Tapped {
 public:
  virtual ~Tapped() = default;
  virtual int Taps() const = 0;
};

class Plain : public Component {
  ENGINE_COMPONENT(Plain)
};

// Its Tapped part sits after the Component part, so a cast moves the pointer.
class Tappable : public Component, public Tapped {
  ENGINE_COMPONENT(Tappable)
 public:
  int Taps() const override { return taps; }
  int taps = 0;
};

class TappableTwice : public Tappable {
  ENGINE_COMPONENT(TappableTwice)
};

class NodeTest : public ::testing::Test {
 protected:
  ~NodeTest() override { World::Main().Reset(); }
};

TEST_F(NodeTest, APathFollowsRenamesAndMovesAbove) {
  Node& root = Node::Create("Root");
  Node& panel = Node::Create("Panel", &root);
  Node& button = Node::Create("Button", &panel);
  Node& other = Node::Create("Other");
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* path;
  };
  const Case cases[] = {
      {"as made", [] {}, "Root/Panel/Button"},
      {"an ancestor renamed", [&] { panel.SetName("Dialog"); }, "Root/Dialog/Button"},
      {"the root renamed", [&] { root.SetName("Canvas"); }, "Canvas/Dialog/Button"},
      {"the parent moved under another root", [&] { panel.SetParent(&other); }, "Other/Dialog/Button"},
      {"moved itself to be a root", [&] { button.SetParent(nullptr); }, "Button"},
      {"back under a node", [&] { button.SetParent(&root); }, "Canvas/Button"},
  };
  for (const Case& c : cases) {
    (void)button.Path();  // asked before each change, as every frame asks
    c.change();
    EXPECT_EQ(button.Path(), c.path) << c.name;
  }
}

TEST_F(NodeTest, ComponentsAreFoundThroughABaseAfterTheFirstPart) {
  Node& node = Node::Create("Node");
  node.AddComponent<Plain>();
  auto& once = node.AddComponent<Tappable>();
  auto& twice = node.AddComponent<TappableTwice>();
  once.taps = 1;
  twice.taps = 2;
  // Twice over: the second round is answered from what the first learned of each type.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(node.GetComponent<Tapped>(), static_cast<Tapped*>(&once)) << round;
    const auto all = node.GetComponents<Tapped>();
    ASSERT_EQ(all.size(), 2U) << round;
    EXPECT_EQ(all[0]->Taps(), 1) << round;
    EXPECT_EQ(all[1]->Taps(), 2) << round;
    EXPECT_EQ(node.GetComponent<TappableTwice>(), &twice) << round;
    EXPECT_EQ(Node::Create("Bare").AddComponent<Plain>().GetComponent<Tapped>(), nullptr) << round;
  }
  const Node& seen = node;
  EXPECT_EQ(seen.GetComponentInChildren<Tapped>(), static_cast<const Tapped*>(&once));
}

}  // namespace
}  // namespace Engine
