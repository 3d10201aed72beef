#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace Engine {

class Input;

// The device's on-screen keyboard as the game sees it: opened with a text
// and options, it holds the text being typed (never past its character
// limit) and a status. One is open at a time; opening another takes the
// focus from it. On a desktop it takes SDL's text input (Return is done,
// Escape cancels, a click outside its focus area loses the focus); in tests
// the harness types into it.
class ScreenKeyboard {
  struct Token {};

 public:
  enum class Kind { Default, NumberPad, EmailAddress, Url };
  enum class Status { Visible, Done, Canceled, LostFocus };

  struct Options {
    Kind kind = Kind::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
    int characterLimit = 0;  // characters; 0: none
  };

  ScreenKeyboard(Token, std::string text, Options options);

  static std::shared_ptr<ScreenKeyboard> Open(std::string text, Options options);
  static std::shared_ptr<ScreenKeyboard> OpenKeyboard(std::string text, Options options) {
    return Open(std::move(text), std::move(options));
  }
  // The keyboard that has the focus; null when none is open.
  static std::shared_ptr<ScreenKeyboard> Current();
  // Whether the keyboard hides its own input line (the game draws the text).
  static bool HideInput() { return hideInput_; }
  static void SetHideInput(bool hide) { hideInput_ = hide; }
  static void Reset();

  const std::string& Text() const { return text_; }
  // Cut to the character limit.
  void SetText(std::string text);
  Status GetStatus() const { return status_; }
  bool Active() const { return status_ == Status::Visible; }
  // Closes it without an answer (the status becomes lost focus).
  void Deactivate() { Close(Status::LostFocus); }
  const Options& GetOptions() const { return options_; }
  int CharacterLimit() const { return options_.characterLimit; }
  // Screen pixels (bottom-left origin) where a click keeps the focus.
  std::optional<Rect> focusArea;

  // What the player does, from the window or a test script; nothing once it is closed.
  void Type(std::string_view utf8);
  void Backspace();
  void PressDone() { Close(Status::Done); }
  void Cancel() { Close(Status::Canceled); }
  void LoseFocus() { Close(Status::LostFocus); }
  void PointerDown(Vec2 screen);

  // Gives the focused keyboard what the player typed this frame:
  // text, Backspace, Return (done; with Shift a new line when multi-line), Escape (cancel).
  static void TakeInput(const Input& input);

 private:
  void Close(Status status);

  std::string text_;
  Options options_;
  Status status_ = Status::Visible;
  static inline bool hideInput_ = false;
};

}  // namespace Engine
