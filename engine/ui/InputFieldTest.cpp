/*
 * Drives an InputField through a harness with a 400 by 300 window, and ScreenKeyboard on its own.
 * Typing and closing go to the keyboard at once, but the field learns of them only when a frame
 * runs its OnUpdate, so tests act, run a frame and then look at text, focus and recorded events.
 * The open keyboard and the hide-input flag are static state, which the tests that use
 * ScreenKeyboard alone clear at their end.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  InputFieldTest() : harness_({.width = 400, .height = 300}) {
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    // Centred in 400 by 300, a 300 by 60 field covers x 50..350 and y 120..180. The pointer
    // positions in the tap test depend on this.
    auto field = canvas.Child("Field").Anchor(AnchorPreset::Center).Size(300, 60);
    field_ = &field.Add<InputField>();
    field.Child("Text").Stretch().Label("", 30);
    field.Child("Placeholder").Stretch().Label("Your name", 30);
    field_->textComponent = field.GetNode().Find("Text")->GetComponent<Label>();
    field_->placeholder = field.GetNode().Find("Placeholder")->GetComponent<Label>();
    // The caret has to be a child of the text label's node, because the field places it in
    // coordinates taken from that label's layout.
    NodeBuilder caret(*field.GetNode().Find("Text"));
    caret.Child("Caret").Size(3, 30).Image(Color::White());
    field_->caret = field.GetNode().Find("Text/Caret")->GetComponent<Image>();
    changes_ = field_->onValueChanged.Subscribe([this](const std::string& text) { changed_.push_back(text); });
    submits_ = field_->onSubmit.Subscribe([this](const std::string& text) { submitted_.push_back(text); });
    harness_.Frame();
  }

  // Members are destroyed in reverse order, so the subscriptions go before the vectors their
  // handlers write to, and the harness goes last.
  Harness harness_;
  InputField* field_ = nullptr;
  std::vector<std::string> changed_, submitted_;
  Subscription changes_, submits_;
};

TEST_F(InputFieldTest, ACharacterLimitKeepsTheFirstCharactersTyped) {
  // Set before Activate, which copies the limit into the keyboard's options as it opens.
  field_->characterLimit = 5;
  field_->Activate();
  harness_.Keyboard().Type("abcdefg");
  harness_.Frame();
  EXPECT_EQ(harness_.Keyboard().Current()->Text(), "abcde");
  EXPECT_EQ(field_->Text(), "abcde");
  EXPECT_EQ(field_->textComponent->Text(), "abcde");
  EXPECT_EQ(field_->CaretPosition(), 5);
  // The limit counts characters, not bytes.
  harness_.Keyboard().Backspace();
  // After the backspace "abcd" has room for one more character. The "é" that fits takes two bytes,
  // so the text ends at five characters but six bytes.
  harness_.Keyboard().Type("ééé");
  harness_.Frame();
  EXPECT_EQ(field_->Text(), "abcdé");
  // The backspace and the typing fall within one frame, so the field sees only their result and
  // "abcd" is never reported.
  EXPECT_EQ(changed_, (std::vector<std::string>{"abcde", "abcdé"}));
}

TEST_F(InputFieldTest, AFieldPollingEveryFrameSeesDoneOnce) {
  field_->Activate();
  EXPECT_TRUE(field_->IsFocused());
  EXPECT_TRUE(field_->placeholder->GetNode().ActiveSelf());  // shown while the text is empty
  harness_.Keyboard().Type("Hi team");
  harness_.Keyboard().PressDone();
  // Nine more frames follow the one that sees Done. The field has let its keyboard go by then, so
  // nothing is left to raise a second submit.
  harness_.Frame(10);
  EXPECT_EQ(submitted_, std::vector<std::string>{"Hi team"});
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_FALSE(harness_.Keyboard().IsOpen());
  EXPECT_FALSE(field_->placeholder->GetNode().ActiveSelf());
}

TEST_F(InputFieldTest, CancelAndLosingTheFocusKeepTheTextTypedSoFarWithoutASubmit) {
  for (const bool cancel : {true, false}) {
    // Without this the second pass would open the keyboard on "draft" and end with "draftother".
    field_->SetText("");
    field_->Activate();
    harness_.Keyboard().Type(cancel ? "draft" : "other");
    if (cancel) {
      harness_.Keyboard().Cancel();
    } else {
      harness_.Keyboard().Dismiss();
    }
    harness_.Frame(3);
    EXPECT_EQ(field_->Text(), cancel ? "draft" : "other");
    EXPECT_FALSE(field_->IsFocused());
  }
  EXPECT_TRUE(submitted_.empty());
}

TEST_F(InputFieldTest, TheKeyboardOpensWithTheFieldsTextAndOptions) {
  field_->SetText("42");
  field_->keyboardType = ScreenKeyboard::Kind::NumberPad;
  field_->characterLimit = 4;
  field_->multiLine = true;
  field_->Activate();
  const auto keyboard = harness_.Keyboard().Current();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard.get(), field_->Keyboard());
  EXPECT_EQ(keyboard->Text(), "42");
  EXPECT_EQ(keyboard->GetOptions().kind, ScreenKeyboard::Kind::NumberPad);
  EXPECT_TRUE(keyboard->GetOptions().multiline);
  EXPECT_EQ(keyboard->GetOptions().placeholder, "Your name");
  EXPECT_EQ(keyboard->CharacterLimit(), 4);
  // A second keyboard takes the focus from the first.
  const auto other = ScreenKeyboard::Open("", {});
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::LostFocus);
  EXPECT_EQ(harness_.Keyboard().Current(), other);
  // The first keyboard loses the focus as soon as the second opens; this frame lets the field
  // notice it and release its handle.
  harness_.Frame();
  EXPECT_FALSE(field_->IsFocused());
}

TEST_F(InputFieldTest, TheCaretStandsAfterTheTextAndBlinksWhileTheFieldHasTheFocus) {
  Node& caret = field_->caret->GetNode();
  harness_.Frame();
  EXPECT_FALSE(caret.ActiveSelf());
  field_->Activate();
  harness_.Keyboard().Type("abc");
  harness_.Frame(2);
  ASSERT_TRUE(caret.ActiveSelf());
  const auto& glyphs = field_->textComponent->Layout().glyphs;
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_NEAR(caret.Rect().AnchoredPosition().x, glyphs.back().hitBox.XMax(), 0.01f);
  // The caret blinks by time since Activate. The few frames run so far leave it in the first half
  // second; 0.5 more puts it in the hidden half and another 0.5 shows it again.
  harness_.Advance(0.5);
  EXPECT_FALSE(caret.ActiveSelf());
  harness_.Advance(0.5);
  EXPECT_TRUE(caret.ActiveSelf());
  harness_.Keyboard().PressDone();
  harness_.Frame();
  EXPECT_FALSE(caret.ActiveSelf());
}

TEST_F(InputFieldTest, ATapGivesTheFieldTheFocusAndAPressElsewhereTakesItAway) {
  // The tap lands on the placeholder, a child of the field, so the click has to reach the handler
  // on the parent.
  EXPECT_TRUE(harness_.Tap("Canvas/Field/Placeholder"));
  ASSERT_TRUE(field_->IsFocused());
  harness_.Keyboard().Type("ok");
  harness_.PointerDown({200, 170});  // inside the field
  harness_.PointerUp({200, 170});
  EXPECT_TRUE(field_->IsFocused());
  // "ok" was typed before this press, and losing the focus must not take it back.
  harness_.PointerDown({20, 20});
  harness_.Frame();
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_EQ(field_->Text(), "ok");
}

TEST(ScreenKeyboardTest, OpenedWithOptionsItReportsItsStatusAndCanBeDeactivated) {
  ScreenKeyboard::SetHideInput(true);
  EXPECT_TRUE(ScreenKeyboard::HideInput());
  ScreenKeyboard::Options options;
  options.kind = ScreenKeyboard::Kind::EmailAddress;
  options.secure = true;
  options.alert = true;
  options.characterLimit = 3;
  const auto keyboard = ScreenKeyboard::Open("abcdef", options);  // the initial text is cut too
  EXPECT_EQ(keyboard->Text(), "abc");
  EXPECT_TRUE(keyboard->Active());
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::Visible);
  // The local handle keeps the closed keyboard alive, so its text can still be read once there is
  // no current one.
  keyboard->Deactivate();
  EXPECT_FALSE(keyboard->Active());
  EXPECT_EQ(ScreenKeyboard::Current(), nullptr);
  keyboard->Type("x");  // a closed keyboard takes nothing
  EXPECT_EQ(keyboard->Text(), "abc");
  ScreenKeyboard::Reset();
  EXPECT_FALSE(ScreenKeyboard::HideInput());
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds. The event starts zeroed, so the last byte
  // stays 0 and longer text is cut but still terminated.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

TEST(ScreenKeyboardTest, OnADesktopItTakesTextInputReturnIsDoneAndEscapeCancels) {
  struct Case {
    SDL_Keycode closing;
    ScreenKeyboard::Status status;
  };
  for (const auto& c :
       {Case{SDLK_RETURN, ScreenKeyboard::Status::Done}, Case{SDLK_ESCAPE, ScreenKeyboard::Status::Canceled}}) {
    const auto keyboard = ScreenKeyboard::Open("", {});
    Input& input = Input::Main();
    // One frame of a window: SDL's events into the input state, then to the keyboard.
    auto frame = [&](const SDL_Event& event) {
      // Handle has to report the event as taken, TakeInput then gives it to the open keyboard, and
      // EndFrame closes the frame so that the next event is not mixed with this one.
      EXPECT_TRUE(SdlInput::Handle(event, 1, 400, 300));
      ScreenKeyboard::TakeInput(input);
      input.EndFrame();
    };
    frame(Text("hej"));
    frame(Key(SDLK_BACKSPACE));
    frame(Key(SDLK_a));  // letters come as text input
    EXPECT_EQ(keyboard->Text(), "he");
    frame(Key(c.closing));
    EXPECT_EQ(keyboard->GetStatus(), c.status);
    EXPECT_EQ(keyboard->Text(), "he");
    frame(Text("late"));
    EXPECT_EQ(keyboard->Text(), "he");
    // Keeps key and text state of the first closing key out of the second case.
    input.Reset();
  }
  ScreenKeyboard::Reset();
}

TEST(ScreenKeyboardTest, AClickOutsideItsFocusAreaLosesTheFocus) {
  const auto keyboard = ScreenKeyboard::Open("", {});
  // The area spans y 100..160, so a press at y 130 is inside and one at y 200 is above it.
  keyboard->focusArea = Rect(50, 100, 300, 60);
  keyboard->PointerDown({60, 130});
  EXPECT_TRUE(keyboard->Active());
  keyboard->PointerDown({60, 200});
  EXPECT_EQ(keyboard->GetStatus(), ScreenKeyboard::Status::LostFocus);
  ScreenKeyboard::Reset();
}

}  // namespace
}  // namespace Engine
