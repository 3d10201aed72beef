/*
 * Builds a small row of keys on a canvas and checks which of them tap as a simulated finger
 * presses, slides and lifts. The fixture's callbacks append each tapped letter to one list, which
 * a test compares with the expected taps after moving the pointer. Sounds and haptics are read
 * back from the harness, and some tests call a key directly to check its letter or a plain click.
 */
#include "ui/dialogs/KeyboardButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::NodeBuilder;
using Engine::Vec2;

// A row of keys, A B C and Delete, each 200 px wide with a gap between them.
class KeyboardButtonTest : public ::testing::Test {
 protected:
  KeyboardButtonTest() {
    NodeBuilder canvas(Engine::Node::Create("Keys"));
    canvas.Add<Engine::Canvas>();
    canvas.Add<Engine::CanvasScaler>();
    // Neighbouring centres are 260 apart and a key is 200 wide, which leaves a gap of 60.
    AddKey(canvas, "A", -390, KeyboardKeyType::Letter);
    AddKey(canvas, "B", -130, KeyboardKeyType::Letter);
    AddKey(canvas, "C", 130, KeyboardKeyType::Letter);
    AddKey(canvas, "Delete", 390, KeyboardKeyType::Delete);
    for (KeyboardButton* key : keys_) {
      // The letters were set in AddKey, so an empty one here keeps A, B and C, while Delete is
      // relabelled Del.
      key->Init([this](KeyboardButton& tapped) { taps_.push_back(tapped.Letter()); },
                key->KeyType == KeyboardKeyType::Delete ? "Del" : "");
    }
    bed.Harness.Frame();
  }

  void AddKey(NodeBuilder& canvas, const std::string& letter, float x, KeyboardKeyType type) {
    NodeBuilder key =
        canvas.Child(letter).Anchor(AnchorPreset::Center, {x, 0}).Size(200, 200).Image(Engine::Color(0.9F, 0.9F, 0.9F));
    auto& button = key.Add<KeyboardButton>();
    button.KeyType = type;
    button.SetLetter(letter);
    button.NameLabel.emplace_back(*key.Child("Label").Stretch().Label<TextLabel>("", 60).Get<TextLabel>());
    button.NameLabel.emplace_back(*key.Child("Shadow").Stretch().Label<TextLabel>("", 60).Get<TextLabel>());
    NodeBuilder hover = key.Child("Hover").Stretch(-20, -20, -20, -20).Image(Engine::Color(1, 1, 0.5F));
    button.HoverContainer = hover.GetNode();
    // The list does not own the keys; a test that destroys one must take it out.
    keys_.push_back(&button);
  }

  Vec2 Centre(const std::string& key) const { return bed.Harness.Find("Keys/" + key).ScreenRect().Center(); }

  // Down on the first key, through the others in small steps, up on the last (or at `liftAt`).
  void Slide(const std::vector<Vec2>& points) {
    bed.Harness.PointerDown(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vec2 from = points[i - 1];
      const Vec2 to = points[i];
      // Five steps make the finger stop between keys as well: from A at -390 to B at -130 it
      // stands at -338, -286, -234, -182 and -130 in canvas units, and two of these lie in the gap
      // from -290 to -230.
      for (int step = 1; step <= 5; ++step) {
        const float t = static_cast<float>(step) / 5.0F;
        bed.Harness.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
    }
    bed.Harness.PointerUp(points.back());
  }

  int Pops() const {
    int pops = 0;
    for (const auto& event : bed.Harness.Sounds()) {
      if (event.kind == Engine::AudioEvent::Kind::Play && event.name == "ConnectPop1") ++pops;
    }
    return pops;
  }

  UiTestBed bed;
  std::vector<KeyboardButton*> keys_;
  std::vector<std::string> taps_;
};

TEST_F(KeyboardButtonTest, APressAndReleaseOnOneKeyTapsItWithASoundAndAHaptic) {
  for (const char* key : {"A", "Delete"}) {
    SCOPED_TRACE(key);
    taps_.clear();
    EXPECT_TRUE(bed.Harness.Tap(std::string("Keys/") + key));
    // Delete taps here too, because OnPointerUp does not look at the key's type.
    EXPECT_EQ(taps_, std::vector<std::string>{key == std::string("A") ? "A" : "Del"});
    EXPECT_FALSE(bed.Harness.Find(std::string("Keys/") + key + "/Hover").One().ActiveSelf());
  }
  EXPECT_EQ(Pops(), 2);
  EXPECT_EQ(bed.Harness.Haptics(),
            (std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact, Engine::HapticPreset::LightImpact}));
}

TEST_F(KeyboardButtonTest, ASlideTapsOnlyTheLetterKeyWhereTheFingerLifts) {
  struct Case {
    const char* name;
    std::vector<std::string> path;  // keys the finger passes, lifting on the last; "" is beside every key
    std::vector<std::string> taps;
  };
  // A lift on Delete gives nothing, since A was left before the release and a drag end taps letter
  // keys alone. A drag that begins on Delete still taps C, as any key can raise the signal. Coming
  // back to A must tap once, not on both release and drag end.
  const Case cases[] = {
      {"onto the next key", {"A", "B"}, {"B"}},
      {"over a key and on", {"A", "B", "C"}, {"C"}},
      {"away and back", {"A", "B", "A"}, {"A"}},
      {"onto Delete", {"A", "Delete"}, {}},
      {"from Delete onto a letter", {"Delete", "C"}, {"C"}},
      {"off every key", {"B", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps_.clear();
    std::vector<Vec2> points;
    // The keys are centred on the screen, so a point 40 pixels from its edge misses them all.
    for (const std::string& key : c.path) points.push_back(key.empty() ? Vec2{Centre("C").x, 40} : Centre(key));
    Slide(points);
    EXPECT_EQ(taps_, c.taps);
    // The flag is static: left set, it would make the next key that is merely hovered count as
    // pressed.
    EXPECT_FALSE(KeyboardButton::IsDraggingAnyKey());
    for (KeyboardButton* key : keys_) EXPECT_FALSE(key->HoverContainer->ActiveSelf()) << key->Letter();
  }
}

TEST_F(KeyboardButtonTest, TheHoverShowsOnTheKeyUnderAPressedFinger) {
  bed.Harness.PointerDown(Centre("A"));
  EXPECT_TRUE(keys_[0]->HoverContainer->ActiveSelf());
  for (int step = 1; step <= 5; ++step) {
    bed.Harness.PointerMove(
        {Centre("A").x + (Centre("B").x - Centre("A").x) * static_cast<float>(step) / 5.0F, Centre("A").y});
  }
  EXPECT_FALSE(keys_[0]->HoverContainer->ActiveSelf());
  EXPECT_TRUE(keys_[1]->HoverContainer->ActiveSelf());
  // B counts as pressed though the finger went down on A, because entering a key during a drag
  // presses it.
  EXPECT_TRUE(keys_[1]->IsPressed());
  bed.Harness.PointerUp(Centre("B"));
  EXPECT_EQ(taps_, std::vector<std::string>{"B"});
}

TEST_F(KeyboardButtonTest, InitRendersTheLetterOnEveryLabelAndKeepsTheTemplatesWhenGivenNone) {
  EXPECT_EQ(bed.Harness.Find("Keys/B/Label").Text(), "B");
  EXPECT_EQ(bed.Harness.Find("Keys/B/Shadow").Text(), "B");
  EXPECT_EQ(bed.Harness.Find("Keys/Delete/Label").Text(), "Del");
  keys_[1]->Init([](KeyboardButton&) {}, "Q");
  EXPECT_EQ(bed.Harness.Find("Keys/B/Shadow").Text(), "Q");
  EXPECT_EQ(keys_[1]->Letter(), "Q");
}

TEST_F(KeyboardButtonTest, APlainClickTapsWithAHapticAndNoSound) {
  keys_[2]->OnClick();
  EXPECT_EQ(taps_, std::vector<std::string>{"C"});
  EXPECT_EQ(Pops(), 0);
  EXPECT_EQ(bed.Harness.Haptics(), std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact});
}

TEST_F(KeyboardButtonTest, ADestroyedKeyNoLongerHearsDragEnds) {
  Engine::Object::Destroy(&keys_[1]->GetNode());
  bed.Harness.Frame();
  // Drops the pointer to the destroyed key. The slide then crosses the place where B was, and its
  // drag end would call into the destroyed key had OnDestroy not unsubscribed it.
  keys_.erase(keys_.begin() + 1);
  Slide({Centre("A"), Centre("C")});
  EXPECT_EQ(taps_, std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace Vevidu::Game
