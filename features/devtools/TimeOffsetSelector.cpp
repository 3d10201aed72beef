/*
 * Keeps one number of the time offset in step with a text field and step buttons. Typing and
 * stepping both store value_ before calling the parent's SaveTimeOffset, because the parent reads
 * it back through Value().
 */
#include "features/devtools/TimeOffsetSelector.h"

#include <charconv>

#include "features/devtools/TimeTestDialog.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TimeOffsetSelector::Init(TimeTestDialog& parentDialog, int outerRightOffset, int outerLeftOffset) {
  parent_ = parentDialog;
  outerRightOffset_ = outerRightOffset;
  outerLeftOffset_ = outerLeftOffset;
  if (OuterRightText) OuterRightText->SetText(std::to_string(outerRightOffset_));
  if (OuterLeftText) OuterLeftText->SetText(std::to_string(outerLeftOffset_));
  if (Input) Input->onValueChanged.Bind(*this, &TimeOffsetSelector::OnInputChanged);
  UpdateView();
}

void TimeOffsetSelector::SetValue(int value) {
  value_ = value;
  UpdateView();
}

void TimeOffsetSelector::OnInputChanged(const std::string& text) {
  int value = 0;
  if (!text.empty()) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Not a whole number: the next frame shows the stored value again.
    if (error != std::errc() || last != end) return;
  }
  // Retyping 5 as "05" changes the text but not the number, so nothing is saved.
  if (value == value_) return;
  value_ = value;
  if (parent_) parent_->SaveTimeOffset();
  UpdateView();
}

void TimeOffsetSelector::Step(int offset) {
  value_ += offset;
  // Saving can change value_ through SetValue: 23 hours plus 1 comes back as 0, with the day
  // selector one higher.
  if (parent_) parent_->SaveTimeOffset();
  UpdateView();
}

void TimeOffsetSelector::UpdateView() {
  if (!Input) return;
  const std::string text = std::to_string(value_);
  // A focused field is left alone, so the per-frame refresh does not overwrite half-typed text.
  if (Input->Text() != text && !Input->IsFocused()) Input->SetText(text);
}

}  // namespace Vevidu::Game
