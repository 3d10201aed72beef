#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TextLabel;

// A drop-down list of option texts with one selected index. The caption
// shows the selected text; a tap on it opens the list, and a tap on an
// option closes it and selects that option. A change of the selection raises
// onValueChanged with the new index, whoever made it. The shade, when there
// is one, shows with the list, and a tap on it closes the list.
class LanguageDropdown : public Engine::Component {
  ENGINE_COMPONENT(LanguageDropdown)
  ENGINE_REFS(Engine::Component, CaptionText, OptionList, OptionPrefab, Shade, onValueChanged)
 public:
  Engine::Ref<TextLabel> CaptionText;
  // Holds one copy of the prefab per option; shown while the list is open.
  Engine::Ref<Engine::Node> OptionList;
  // An inactive row with a button and a text child named "Text".
  Engine::Ref<Engine::Node> OptionPrefab;
  // Covers the screen under the open list; may be absent.
  Engine::Ref<Engine::Node> Shade;
  Engine::Event<int> onValueChanged;
  // The height of one option row with its spacing, in canvas units.
  float OptionRowHeight = 108;

  const std::vector<std::string>& Options() const { return options_; }
  // Replaces the options; the selection is clamped into them without an event.
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  // Raises onValueChanged when the index changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  bool IsOpen() const;

  void OnCaptionClicked();
  void OnOptionClicked(int index);
  void OnShadeClicked();

 private:
  void ShowCaption();
  void SetOpen(bool open);

  std::vector<std::string> options_;
  int value_ = 0;
};

// One row of the open list; it knows its index.
class LanguageDropdownOption : public Engine::Component {
  ENGINE_COMPONENT(LanguageDropdownOption)
  ENGINE_REFS(Engine::Component, Dropdown)
 public:
  Engine::Ref<LanguageDropdown> Dropdown;
  int Index = 0;

  void OnClicked();
};

}  // namespace Vevidu::Game
