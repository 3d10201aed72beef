#include "ui/widgets/TextInput.h"

#include "engine/ui/ScreenKeyboard.h"

namespace Vevidu::Game {

void TextInput::OnUpdate() {
  const Engine::ScreenKeyboard* keyboard = Keyboard();
  const bool done = keyboard && keyboard->GetStatus() == Engine::ScreenKeyboard::Status::Done;
  // The field takes the keyboard's last text first, so the listener reads it.
  InputField::OnUpdate();
  if (done) OnKeyboardSubmit.Invoke();
}

}  // namespace Vevidu::Game
