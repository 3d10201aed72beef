/*
 * Exercises the setters against real engine nodes and components, reading each result back from
 * the object. The icon tests swap in a UI manager that logs its calls and leaves icons requested
 * by number unfinished, so a test decides when each one completes. A fixture supplies the engine
 * harness, whose Frame call also lets detached errors reach the uncaught handler.
 */
#include "common/view/SafeSetExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/FakeLocalizer.h"
#include "common/view/IUIManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/templates/content_common.pb.h"

namespace Vevidu::Common {
namespace {

using Engine::Node;

// The app's label and switch widget, as the UI framework will make them.
class TextLabel : public Engine::Label {
  ENGINE_COMPONENT(TextLabel)
};

// Meets the StateSwitchLike concept by being an engine component with a SetState that takes a
// string; without either, the SafeSetState templates would not accept it.
class StateSwitch : public Engine::Component {
  ENGINE_COMPONENT(StateSwitch)
 public:
  void SetState(const std::string& state) {
    if (state == state_) return;
    state_ = state;
  }
  const std::string& State() const { return state_; }

 private:
  std::string state_;
};

// A UI manager that records the icons asked for and lets the test finish them.
class RecordingUIManager : public IUIManager {
 public:
  // Registers itself on construction, so the setters find it through the service locator as soon
  // as a test declares one.
  RecordingUIManager() { Game::ServiceLocator::SetUI(this); }

  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, std::int32_t etid) override {
    calls.push_back(image.Name() + " " + std::to_string(etid));
    // The promise is kept in the list and its task returned, so the icon stays unfinished until
    // the test calls SetResult on that entry.
    return pending.emplace_back().GetTask();
  }
  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, const AssetAddress* asset) override {
    calls.push_back(image.Name() + " " + (asset ? asset->path : "null"));
    // Requests by asset complete at once and add nothing to the pending list, unlike requests by
    // number.
    return Engine::Task<Engine::Node*>::FromResult(nullptr);
  }
  Engine::Task<Engine::Node*> SetImage(Engine::Node& parent, const AssetAddress* asset) override {
    calls.push_back("image under " + parent.Name() + " " + (asset ? asset->path : "null"));
    return Engine::Task<Engine::Node*>::FromResult(nullptr);
  }

  std::vector<std::string> calls;
  // One entry for each SetIcon call by number, in call order. The indexes match those of the call
  // log only while no asset or image request has been logged.
  std::vector<Engine::Promise<Engine::Node*>> pending;
};

class SafeSetExtensionsTest : public ::testing::Test {
 protected:
  // Puts the component on a new node of the given name. The recorded icon calls show that name,
  // which is how the tests tell images apart.
  template <class T>
  T& Make(const std::string& name) {
    return Node::Create(name).AddComponent<T>();
  }

  // GoogleTest builds a new fixture object for each test, so each one gets its own harness,
  // constructed before the test body runs.
  Engine::Harness harness;
};

TEST_F(SafeSetExtensionsTest, AnAbsentOrDestroyedTargetIsLeftAlone) {
  Node& node = Node::Create("Shown");
  Engine::Ref<Node> gone(Node::Create("Gone"));
  // Destroys the object while the handle still exists, which covers the case of a target that was
  // set once but is gone now.
  Engine::Object::DestroyImmediate(gone.Get());
  // The cast is needed: a bare nullptr converts equally well to a node target and a component
  // target, so the call would be ambiguous.
  SafeSetExtensions::SafeSetActive(static_cast<Node*>(nullptr), false);
  SafeSetExtensions::SafeSetActive(gone, false);
  SafeSetExtensions::SafeSetActive(&node, false);
  EXPECT_FALSE(node.ActiveSelf());
  // A present target is always written, with no comparison.
  SafeSetExtensions::SafeSetActive(&node, false);
  EXPECT_FALSE(node.ActiveSelf());
  SafeSetExtensions::SafeSetActive(Engine::Ref<Node>(node), true);
  EXPECT_TRUE(node.ActiveSelf());
}

TEST_F(SafeSetExtensionsTest, TheComponentFormsReachTheComponentsNodeOrItsFlag) {
  auto& image = Make<Engine::Image>("Icon");
  SafeSetExtensions::SafeSetActive(&image, false);
  EXPECT_FALSE(image.GetNode().ActiveSelf());
  // The two flags are independent: hiding the node leaves the component enabled, and the second
  // half checks the reverse.
  EXPECT_TRUE(image.Enabled());
  SafeSetExtensions::SafeSetActive(&image, true);
  SafeSetExtensions::SafeSetEnabled(&image, false);
  EXPECT_FALSE(image.Enabled());
  EXPECT_TRUE(image.GetNode().ActiveSelf());
}

TEST_F(SafeSetExtensionsTest, CollectionsSkipAbsentElementsAndGoOn) {
  auto& first = Make<TextLabel>("First");
  auto& last = Make<TextLabel>("Last");
  // The gap sits in the middle so that the test fails if the walk stops at the first absent
  // element instead of going on to the last.
  const std::array<TextLabel*, 3> labels{&first, nullptr, &last};
  SafeSetExtensions::SafeSetText(labels, "Hello");
  EXPECT_EQ(first.Text(), "Hello");
  EXPECT_EQ(last.Text(), "Hello");

  // The same gap with handles: a default Ref holds no object, and Element turns it into a null
  // pointer before the setter sees it.
  std::vector<Engine::Ref<Node>> nodes{Node::Create("A"), Engine::Ref<Node>(), Node::Create("B")};
  SafeSetExtensions::SafeSetActive(nodes, false);
  EXPECT_FALSE(nodes[0]->ActiveSelf());
  EXPECT_FALSE(nodes[2]->ActiveSelf());
  SafeSetExtensions::SafeSetScale(nodes, 2);
  EXPECT_EQ(nodes[2]->Rect().LocalScale(), Engine::Vec3(2, 2, 2));
}

TEST_F(SafeSetExtensionsTest, StatesTextsAndLocalizedTexts) {
  FakeLocalizer localizer;
  localizer.SetPhrase(0, "welcome", "Hi {name}, {count} new");
  auto& sw = Make<StateSwitch>("Switch");
  SafeSetExtensions::SafeSetState(&sw, "Locked");
  EXPECT_EQ(sw.State(), "Locked");
  // There is nothing to read back here; the test passes if the call returns without dereferencing
  // the null pointer.
  SafeSetExtensions::SafeSetState(static_cast<StateSwitch*>(nullptr), "Open");

  auto& label = Make<TextLabel>("Label");
  // Names and values alternate, so these four strings become the pairs name = Ann and count = 3.
  const std::vector<std::string> subs{"name", "Ann", "count", "3"};
  SafeSetExtensions::SafeSetText(&label, 0, "welcome", subs);
  EXPECT_EQ(label.Text(), "Hi Ann, 3 new");
  // The single form localizes only for a present label.
  SafeSetExtensions::SafeSetText(static_cast<TextLabel*>(nullptr), 0, "welcome", subs);
  // The count is still 1, from the present label above, which shows that the null label caused no
  // lookup.
  EXPECT_EQ(localizer.Lookups().size(), 1u);
  // The collection form localizes once, before the walk, even with no label present.
  const std::vector<TextLabel*> none{nullptr, nullptr};
  SafeSetExtensions::SafeSetText(none, 0, "welcome", subs);
  EXPECT_EQ(localizer.Lookups().size(), 2u);
}

TEST_F(SafeSetExtensionsTest, ColoursAlphasAndFills) {
  auto& image = Make<Engine::Image>("Image");
  image.SetColor({0.2f, 0.4f, 0.6f, 1});
  // Red, green and blue are uneven on purpose, so that overwriting the colour instead of only its
  // alpha would show.
  SafeSetExtensions::SafeSetAlpha(&image, 0.5f);
  EXPECT_EQ(image.GetColor(), Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));

  game::ProtoColor proto;
  // The channels cover both ends and a middle value: 255 becomes 1, 0 stays 0 and 128 becomes
  // about 0.502.
  proto.set_r(255);
  proto.set_g(128);
  proto.set_b(0);
  proto.set_a(255);
  SafeSetExtensions::SafeSetColor(&image, proto);
  EXPECT_FLOAT_EQ(image.GetColor().r, 1);
  EXPECT_FLOAT_EQ(image.GetColor().g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(image.GetColor().b, 0);
  EXPECT_FLOAT_EQ(image.GetColor().a, 1);

  auto& label = Make<TextLabel>("Label");
  SafeSetExtensions::SafeSetColor(&label, Engine::Color(1, 0.180f, 0.396f, 1));
  EXPECT_EQ(label.GetColor(), Engine::Color(1, 0.180f, 0.396f, 1));

  SafeSetExtensions::SafeSetFill(&image, 0.3f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);

  auto& group = image.GetNode().AddComponent<Engine::CanvasGroup>();
  SafeSetExtensions::SafeSetAlpha(&group, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  // The component form finds the group on the component's node.
  SafeSetExtensions::SafeSetAlpha(static_cast<Engine::Component&>(image), 0.75f);
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);
  // The image's own alpha is still the 1 set from the record above, so only the group was changed.
  EXPECT_FLOAT_EQ(image.GetColor().a, 1);
  auto& lonely = Make<Engine::Image>("NoGroup");
  SafeSetExtensions::SafeSetAlpha(static_cast<Engine::Component&>(lonely), 0.1f);  // no group: nothing
  EXPECT_FLOAT_EQ(lonely.GetColor().a, 1);
}

TEST_F(SafeSetExtensionsTest, SliderValuesAreClamped) {
  struct Case {
    float given, kept;
  };
  // One value below the range, one above it and one inside, each with the value the slider should
  // hold afterwards.
  const Case cases[] = {{-0.5f, 0}, {1.7f, 1}, {0.25f, 0.25f}};
  auto& slider = Make<Engine::Slider>("Volume");
  int changes = 0;
  auto subscription = slider.onValueChanged.Subscribe([&](float) { ++changes; });
  for (const auto& c : cases) {
    SafeSetExtensions::SafeSetValue(&slider, c.given);
    EXPECT_FLOAT_EQ(slider.Value(), c.kept) << c.given;
  }
  // The slider starts at 0, so the first case changes nothing. Moving to 1 and then to 0.25 raises
  // the event twice.
  EXPECT_EQ(changes, 2);  // -0.5 → 0 left it where it was
}

TEST_F(SafeSetExtensionsTest, InteractableFlags) {
  auto& button = Make<Engine::Button>("Ok");
  SafeSetExtensions::SafeSetInteractable(&button, false);
  EXPECT_FALSE(button.Interactable());
  auto& group = Make<Engine::CanvasGroup>("Group");
  SafeSetExtensions::SafeSetInteractable(&group, false);
  EXPECT_FALSE(group.interactable);
}

TEST_F(SafeSetExtensionsTest, SpritesAndTexturesByValueOrByPath) {
  auto& image = Make<Engine::Image>("Image");
  auto sprite = Engine::Sprite::FromTexture(Engine::Texture::Create(2, 2));
  SafeSetExtensions::SafeSetSprite(&image, sprite);
  EXPECT_EQ(image.GetSprite(), sprite);
  auto coin = Engine::Sprite::FromTexture(Engine::Texture::Create(4, 4));
  // The sprite is registered before the path form is used. The check that follows runs no frame in
  // between, so it relies on the load finishing within the call.
  Engine::Assets::Main().Register("UI/Icons/Coin", coin);
  SafeSetExtensions::SafeSetSprite(&image, "UI/Icons/Coin");
  EXPECT_EQ(image.GetSprite(), coin);
  auto& raw = Make<Engine::RawImage>("Raw");
  auto texture = Engine::Texture::Create(3, 3);
  SafeSetExtensions::SafeSetTexture(&raw, texture);
  EXPECT_EQ(raw.GetTexture(), texture);
}

TEST_F(SafeSetExtensionsTest, IconsGoThroughTheUIManager) {
  // Declared before the manager, so it is destroyed after it.
  Game::HubScope hubs;
  RecordingUIManager ui;
  auto& a = Make<Engine::Image>("A");
  auto& b = Make<Engine::Image>("B");
  auto& c = Make<Engine::Image>("C");
  const std::vector<Engine::Image*> images{&a, &b, &c};
  auto all = SafeSetExtensions::SafeSetIcon(images, 107);
  // All three requests are logged, in order, before any of them has finished: no image waits for
  // the one before it.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"A 107", "B 107", "C 107"}));
  ui.pending[0].SetResult(nullptr);
  ui.pending[1].SetResult(nullptr);
  EXPECT_FALSE(all.IsCompleted());  // only the third image's icon is awaited
  ui.pending[2].SetResult(nullptr);
  EXPECT_TRUE(all.IsCompletedSuccessfully());

  // An empty collection and a missing image both give a finished task, so callers can await the
  // result without checking first.
  EXPECT_TRUE(SafeSetExtensions::SafeSetIcon(std::vector<Engine::Image*>{}, 1).IsCompleted());
  EXPECT_TRUE(SafeSetExtensions::SafeSetIcon(static_cast<Engine::Image*>(nullptr), 1).IsCompleted());

  game::AssetRef ref;
  ref.set_path("UI/Icons/Gem");
  EXPECT_TRUE(SafeSetExtensions::SafeSetIcon(&a, &ref).IsCompletedSuccessfully());
  SafeSetExtensions::SafeAddChildSprite(&a.GetNode(), &ref);
  SafeSetExtensions::SafeAddChildSprite(&a.GetNode(), static_cast<const game::AssetRef*>(nullptr));
  // A null reference is not skipped: with a parent present, the manager is still called and
  // receives a null asset. The last two log entries show both calls in order.
  EXPECT_EQ(ui.calls.back(), "image under A null");
  EXPECT_EQ(ui.calls[ui.calls.size() - 2], "image under A UI/Icons/Gem");
}

// No manager is installed here, so RequireUI throws inside the coroutine. The awaitable form keeps
// the exception in its task, while the detached form passes it to the dispatcher's uncaught
// handler.
TEST_F(SafeSetExtensionsTest, WithoutAUIManagerTheIconTaskFaultsAndTheDetachedFormSurfacesLater) {
  auto& image = Make<Engine::Image>("A");
  auto icon = SafeSetExtensions::SafeSetIcon(&image, 5);
  EXPECT_TRUE(icon.IsFaulted());
  int uncaught = 0;
  Engine::Dispatcher::Main().SetUncaughtHandler([&](std::exception_ptr) { ++uncaught; });
  SafeSetExtensions::SafeAddChildSprite(&image.GetNode(), static_cast<const AssetAddress*>(nullptr));
  EXPECT_EQ(uncaught, 0);  // never to the caller
  // The error is delivered during the frame, so the count rises only after this step.
  harness.Frame();
  EXPECT_EQ(uncaught, 1);
}

}  // namespace
}  // namespace Vevidu::Common
