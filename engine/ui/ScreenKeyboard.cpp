/*
 * Keeps at most one keyboard in focus and edits its UTF-8 text by whole characters. Opening one
 * closes the previous one; every way of closing goes through Close, which acts only on a visible
 * keyboard, so the first final status stands. SDL's text input is switched on and off along with
 * the focus, but only when the frame loop runs in a window.
 */
#include "engine/ui/ScreenKeyboard.h"

#include <SDL.h>

#include "engine/app/FrameLoop.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

struct System {
  // Weak, so the caller of Open owns the keyboard and must hold on to it; once released it is no
  // longer current.
  std::weak_ptr<ScreenKeyboard> current;
};

System& TheSystem() {
  static System system;
  return system;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the others counts
// characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The bytes of the first `limit` characters.
std::string_view Head(std::string_view text, std::size_t limit) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cuts where character number limit + 1 starts, so no character is split: "aé" is 3 bytes, and
    // a limit of 1 returns 1 byte. A limit of 0 returns nothing.
    if (!IsContinuation(text[i]) && seen++ == limit) return text.substr(0, i);
  }
  return text;
}

bool InWindow() {
  const FrameLoop* loop = FrameLoop::Current();
  return loop && loop->Config().backend == FrameLoopConfig::Backend::Window;
}

}  // namespace

ScreenKeyboard::ScreenKeyboard(Token, std::string text, Options options) : options_(std::move(options)) {
  // SetText reads the limit from options_, which is therefore initialized first.
  SetText(std::move(text));
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string text, Options options) {
  System& system = TheSystem();
  if (auto previous = system.current.lock()) previous->LoseFocus();
  auto keyboard = std::make_shared<ScreenKeyboard>(Token{}, std::move(text), std::move(options));
  system.current = keyboard;
  if (InWindow()) SDL_StartTextInput();
  return keyboard;
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() {
  auto keyboard = TheSystem().current.lock();
  return keyboard && keyboard->Active() ? keyboard : nullptr;
}

void ScreenKeyboard::Reset() {
  System& system = TheSystem();
  if (auto current = system.current.lock()) current->LoseFocus();
  system.current.reset();
  hideInput_ = false;
}

void ScreenKeyboard::SetText(std::string text) {
  if (options_.characterLimit > 0) text = std::string(Head(text, static_cast<std::size_t>(options_.characterLimit)));
  text_ = std::move(text);
}

void ScreenKeyboard::Type(std::string_view utf8) {
  if (!Active()) return;
  std::string typed;
  for (char c : utf8) {
    if ((c == '\n' || c == '\r') && !options_.multiline) continue;
    typed += c;
  }
  if (options_.characterLimit > 0) {
    const std::size_t have = CountCharacters(text_);
    const auto limit = static_cast<std::size_t>(options_.characterLimit);
    // The limit covers old and new text together: with 8 characters held and a limit of 10, only
    // the first 2 typed are kept.
    typed = std::string(Head(typed, have >= limit ? 0 : limit - have));
  }
  text_ += typed;
}

void ScreenKeyboard::Backspace() {
  if (!Active() || text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so that "é" goes as a whole, both bytes.
  std::size_t at = text_.size() - 1;
  while (at > 0 && IsContinuation(text_[at])) --at;
  text_.erase(at);
}

void ScreenKeyboard::PointerDown(Vec2 screen) {
  // Without a focus area a click anywhere keeps the focus.
  if (Active() && focusArea && !focusArea->Contains(screen)) LoseFocus();
}

void ScreenKeyboard::Close(Status status) {
  if (!Active()) return;
  status_ = status;
  // The status is already set, so Current() is null here unless another keyboard has the focus,
  // whose text input must go on.
  if (InWindow() && !Current()) SDL_StopTextInput();
}

void ScreenKeyboard::TakeInput(const Input& input) {
  const auto keyboard = Current();
  if (!keyboard) return;
  keyboard->Type(input.Text());
  if (input.KeyDown(Key::Backspace)) keyboard->Backspace();
  if (input.KeyDown(Key::Return)) {
    if (keyboard->options_.multiline && input.KeyHeld(Key::LeftShift)) {
      keyboard->Type("\n");
    } else {
      keyboard->PressDone();
    }
  }
  // If Return has just finished the keyboard, this does nothing and the status stays Done.
  if (input.KeyDown(Key::Escape)) keyboard->Cancel();
}

}  // namespace Engine
