/*
 * Keeps a text field in step with the screen keyboard it opens. Activate hands the keyboard the
 * field's text; after that OnUpdate passes presses on to it, pulls its text back through SetText
 * and acts on its status, while PlaceCaret follows the focus and the label's layout. SetText is
 * where the stored text changes, and it refreshes the labels before listeners hear of it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é" (C3 A9) the first byte
// counts as a character and the second does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The node's rectangle on screen (pixels, y up) as its canvas shows it.
Rect ScreenRectOf(Node& node) {
  Camera* camera = nullptr;
  if (auto* canvas = node.GetComponentInParent<Canvas>()) camera = canvas->RootCanvas().DrawingCamera();
  const auto corners = node.Rect().GetWorldCorners();
  Vec2 lo = RectTransformUtility::WorldToScreenPoint(camera, corners[0]), hi = lo;
  for (const auto& corner : corners) {
    const Vec2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace

std::string InputField::Limited(std::string text) const {
  if (characterLimit <= 0) return text;
  int seen = 0;
  // Cuts at the first byte of the character after the limit, so no character is split: with limit
  // 5, "abcdéf" is cut at byte 6 and gives "abcdé".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuation(text[i]) && seen++ == characterLimit) return text.substr(0, i);
  }
  return text;
}

void InputField::SetText(std::string text) {
  // Cutting comes before comparing, so extra characters typed past a full limit are no change and
  // raise no event.
  text = Limited(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  onValueChanged.Invoke(text_);
}

int InputField::CaretPosition() const {
  int n = 0;
  for (char c : text_) n += IsContinuation(c) ? 0 : 1;
  return n;
}

void InputField::Refresh() {
  if (Label* label = textComponent.Get()) label->SetText(secure ? std::string(text_.size(), '*') : text_);
  if (Label* hint = placeholder.Get()) hint->GetNode().SetActive(text_.empty());
}

void InputField::Activate() {
  if (IsFocused()) return;
  ScreenKeyboard::Options options;
  options.kind = keyboardType;
  options.multiline = multiLine;
  options.secure = secure;
  options.characterLimit = characterLimit;
  if (const Label* hint = placeholder.Get()) options.placeholder = hint->Text();
  keyboard_.keyboard = ScreenKeyboard::Open(text_, options);
  keyboard_->focusArea = ScreenRectOf(GetNode());
  focusedAt_ = Clock::Main().RealtimeSinceStartupPrecise();
  PlaceCaret();
}

void InputField::PlaceCaret() {
  Graphic* mark = caret.Get();
  if (!mark) return;
  const double focusedFor = Clock::Main().RealtimeSinceStartupPrecise() - focusedAt_;
  // Shown in the first half of each second since the focus came: 2.3 s leaves 0.3 and shows it,
  // 2.7 s leaves 0.7 and hides it.
  const bool shown = IsFocused() && std::fmod(focusedFor, 1.0) < 0.5;
  mark->GetNode().SetActive(shown);
  const Label* label = textComponent.Get();
  if (!shown || !label) return;
  // After the last glyph, on its line; at the start of the first line of an empty text.
  const TextLayout& layout = label->Layout();
  Vec2 at{0, 0};
  if (!layout.glyphs.empty()) at = {layout.glyphs.back().hitBox.XMax(), layout.glyphs.back().hitBox.y};
  RectTransform& rect = mark->GetNode().Rect();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  // Glyph boxes run down from the label's top-left corner while anchored positions run up, hence
  // the minus sign.
  rect.SetAnchoredPosition({at.x, -at.y});
}

void InputField::Deactivate() {
  // The keyboard is shared, so dropping the handle alone need not close it.
  if (keyboard_) keyboard_->Deactivate();
  keyboard_.keyboard.reset();
}

void InputField::OnUpdate() {
  if (!keyboard_) return;
  for (const PointerAction& action : Input::Main().PointerActions()) {
    if (action.kind == PointerAction::Kind::Down) keyboard_->PointerDown(action.position);
  }
  // Taken before the status is looked at, so text typed in the same frame as Done is in the field
  // when onSubmit is raised.
  if (keyboard_->Text() != text_) SetText(keyboard_->Text());
  switch (keyboard_->GetStatus()) {
    case ScreenKeyboard::Status::Visible: return;
    case ScreenKeyboard::Status::Done:
      // Let go before the event: a listener may activate the field again, and a reset afterwards
      // would drop the keyboard it had just opened.
      keyboard_.keyboard.reset();
      onSubmit.Invoke(text_);
      return;
    case ScreenKeyboard::Status::Canceled:
    case ScreenKeyboard::Status::LostFocus: keyboard_.keyboard.reset(); return;
  }
}

}  // namespace Engine
