#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class TextInput;
class TextLabel;
class TimeTestDialog;

// One component of the time offset (days, hours, minutes or seconds): a
// number field between two pairs of step buttons. Every change saves the
// whole offset through the parent dialog.
class TimeOffsetSelector : public Engine::Component {
  ENGINE_COMPONENT(TimeOffsetSelector)
  ENGINE_REFS(Component, Input, OuterLeftText, OuterRightText)
 public:
  Engine::Ref<TextInput> Input;
  Engine::Ref<TextLabel> OuterLeftText;
  Engine::Ref<TextLabel> OuterRightText;

  void Init(TimeTestDialog& parentDialog, int outerRightOffset, int outerLeftOffset);
  int Value() const { return value_; }
  void SetValue(int value);

  void PressOuterLeft() { Step(outerLeftOffset_); }
  void PressInnerLeft() { Step(innerLeftOffset_); }
  void PressOuterRight() { Step(outerRightOffset_); }
  void PressInnerRight() { Step(innerRightOffset_); }

  // The text as typed: empty is 0, anything else must be a whole number.
  void OnInputChanged(const std::string& text);

 protected:
  void OnUpdate() override { UpdateView(); }

 private:
  void Step(int offset);
  void UpdateView();

  Engine::Ref<TimeTestDialog> parent_;
  int value_ = 0;
  int outerLeftOffset_ = -10;
  int innerLeftOffset_ = -1;
  int outerRightOffset_ = 10;
  int innerRightOffset_ = 1;
};

}  // namespace Vevidu::Game
