/*
 * Runs a text field against the on-screen keyboard and checks that a confirmed keyboard counts as
 * a submit while a cancelled or lost one does not. Each test activates the field, acts on the
 * current keyboard and then runs frames, because the field looks at the keyboard's state in its
 * per-frame update.
 */
#include "ui/widgets/TextInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/ScreenKeyboard.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

class TextInputTest : public ::testing::Test {
 protected:
  TextInputTest() : harness_({.width = 600, .height = 400}) {
    NodeBuilder canvas(Engine::Node::Create("Canvas"));
    canvas.Add<Engine::Canvas>();
    auto field = canvas.Child("Name").Size(500, 100).Image(Engine::Color::White());
    input_ = &field.Add<TextInput>();
    auto text = field.Child("Text").Stretch();
    text.Label("", 36, Engine::Color::Black());
    input_->textComponent = *text.Get<Engine::Label>();
    // One frame runs after the text component is set, so a test begins with a field that has
    // already been updated.
    harness_.Frame();
  }

  Engine::Harness harness_;
  TextInput* input_ = nullptr;
};

TEST_F(TextInputTest, ConfirmingTheKeyboardTellsTheListenerOnceWithTheTypedText) {
  std::string submitted;
  int submits = 0;
  auto listener = input_->OnKeyboardSubmit.Subscribe([&] {
    ++submits;
    submitted = input_->Text();
  });
  input_->Activate();
  auto keyboard = Engine::ScreenKeyboard::Current();
  ASSERT_TRUE(keyboard);
  keyboard->Type("Ada");
  keyboard->PressDone();
  // Three frames rather than one, so a done state reported again on a later update would fail the
  // count.
  harness_.Frame(3);
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(submitted, "Ada");
}

TEST_F(TextInputTest, CancellingOrLosingTheKeyboardIsNoSubmit) {
  int submits = 0;
  auto listener = input_->OnKeyboardSubmit.Subscribe([&] { ++submits; });
  input_->Activate();
  Engine::ScreenKeyboard::Current()->Cancel();
  harness_.Frame();
  // Activated again so that losing focus is tried apart from cancelling.
  input_->Activate();
  Engine::ScreenKeyboard::Current()->LoseFocus();
  harness_.Frame();
  EXPECT_EQ(submits, 0);
}

TEST_F(TextInputTest, WithoutAListenerTheDoneStateIsIgnored) {
  input_->Activate();
  Engine::ScreenKeyboard::Current()->Type("x");
  Engine::ScreenKeyboard::Current()->PressDone();
  harness_.Frame();
  EXPECT_EQ(input_->Text(), "x");
  EXPECT_FALSE(input_->IsFocused());
}

}  // namespace
}  // namespace Vevidu::Game
