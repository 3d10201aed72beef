#include "features/account/LanguageDropdown.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void LanguageDropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  if (OptionList) {
    for (Engine::Node* row : OptionList->Children())
      if (row != OptionPrefab.Get()) Engine::Object::Destroy(row);
    for (int index = 0; index < static_cast<int>(options_.size()) && OptionPrefab; ++index) {
      Engine::Node& row = Engine::Node::Clone(*OptionPrefab, OptionList.Get());
      row.SetName("Option" + std::to_string(index));
      row.SetActive(true);
      if (auto* option = row.GetComponent<LanguageDropdownOption>()) {
        option->Dropdown = *this;
        option->Index = index;
      }
      if (auto* text = row.GetComponentInChildren<TextLabel>(true)) text->SetText(options_[index]);
    }
    // The list grows upwards from its bottom edge, one row per option.
    Engine::RectTransform& rect = OptionList->Rect();
    rect.SetPivot({0.5F, 0});
    rect.SetSizeDelta({rect.SizeDelta().x, OptionRowHeight * static_cast<float>(options_.size())});
    SetOpen(false);
  }
  ShowCaption();
}

void LanguageDropdown::SetValue(int index) {
  if (index == value_) return;
  SetValueWithoutNotify(index);
  onValueChanged.Invoke(value_);
}

void LanguageDropdown::SetValueWithoutNotify(int index) {
  value_ = index;
  ShowCaption();
}

bool LanguageDropdown::IsOpen() const { return OptionList && OptionList->ActiveSelf(); }

void LanguageDropdown::OnCaptionClicked() { SetOpen(!IsOpen()); }

void LanguageDropdown::OnOptionClicked(int index) {
  SetOpen(false);
  SetValue(index);
}

void LanguageDropdown::OnShadeClicked() { SetOpen(false); }

void LanguageDropdown::SetOpen(bool open) {
  if (OptionList) OptionList->SetActive(open);
  if (Shade) Shade->SetActive(open && OptionList);
}

void LanguageDropdown::ShowCaption() {
  if (!CaptionText) return;
  const bool inRange = value_ >= 0 && value_ < static_cast<int>(options_.size());
  CaptionText->SetText(inRange ? options_[value_] : std::string());
}

void LanguageDropdownOption::OnClicked() {
  if (Dropdown) Dropdown->OnOptionClicked(Index);
}

}  // namespace Vevidu::Game
