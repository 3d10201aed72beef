#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenKeyboard.h"

namespace Engine {

// A text-entry field: its text (never past the character limit) shows in
// its text label, or the placeholder label while it is empty. Activating it
// opens the screen keyboard on its text; while the keyboard is open the
// field takes its text every frame (raising onValueChanged on a change).
// When the keyboard is done the field raises onSubmit once and lets it go;
// cancelled or losing the focus it lets it go and keeps what was typed.
// While it has the focus its caret (a graphic on a child of the text
// label's node) stands after the text and blinks every half second of real time.
// A tap on the field gives it the focus; a press anywhere else takes it away.
class InputField : public Component, public PointerHandler {
  ENGINE_COMPONENT(InputField)
  ENGINE_REFS(Component, textComponent, placeholder, caret, onValueChanged, onSubmit)
 public:
  Ref<Label> textComponent;
  Ref<Label> placeholder;
  Ref<Graphic> caret;
  int characterLimit = 0;  // characters; 0: none
  bool multiLine = false;
  ScreenKeyboard::Kind keyboardType = ScreenKeyboard::Kind::Default;
  bool secure = false;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Where the caret stands, in characters from the start (the keyboard types at the end).
  int CaretPosition() const;

  // Gives the field the focus: opens the screen keyboard on its text.
  void Activate();
  void Deactivate();
  bool IsFocused() const { return keyboard_ && keyboard_->Active(); }
  // The open keyboard of this field; null when it has none.
  ScreenKeyboard* Keyboard() const { return keyboard_.get(); }

  unsigned HandledEvents() const override { return PointerEventMask({PointerEventKind::Click}); }
  void OnPointerClick(PointerEvent&) override { Activate(); }

 protected:
  void OnStart() override { Refresh(); }
  void OnUpdate() override;
  void OnLateUpdate() override { PlaceCaret(); }
  void OnDisable() override { Deactivate(); }

 private:
  // Keyboards are not copied with the field: a clone opens its own.
  struct KeyboardHandle {
    std::shared_ptr<ScreenKeyboard> keyboard;
    KeyboardHandle() = default;
    KeyboardHandle(const KeyboardHandle&) {}
    KeyboardHandle& operator=(const KeyboardHandle&) { return *this; }
    ScreenKeyboard* operator->() const { return keyboard.get(); }
    ScreenKeyboard* get() const { return keyboard.get(); }
    explicit operator bool() const { return static_cast<bool>(keyboard); }
  };

  void Refresh();
  void PlaceCaret();
  std::string Limited(std::string text) const;

  std::string text_;
  KeyboardHandle keyboard_;
  double focusedAt_ = 0;  // real time
};

}  // namespace Engine
