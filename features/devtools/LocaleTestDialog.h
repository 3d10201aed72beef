#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

class LocaleTestDialogParams : public BaseDialogParams {
 public:
  LocaleTestDialogParams() { AssetName = "UI/Dialogs/LocaleTestDialog"; }
};

// The device's locale facts and the player's locale preference; in test mode
// a browser over the sheets and keys of the active localization set with the
// raw text of each; and the switch that masks every localized text.
class LocaleTestDialog : public BaseDialog {
  ENGINE_COMPONENT(LocaleTestDialog)
  ENGINE_REFS(BaseDialog, DebugLabel, SheetLabel, KeyLabel, LocalizedLabel, TestModeContainer, NonTestModeContainer,
              DebugSwitch)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/LocaleTestDialog";

  static std::shared_ptr<LocaleTestDialogParams> Display();
  // A blank before every `group`-th character counted from the end.
  static std::string GroupFromEnd(const std::string& text, int group);
  // The index `step` away from `current` in `names`, wrapping; a name not in the list counts as -1.
  static int Step(const std::vector<std::string>& names, const std::string& current, int step);

  Engine::Ref<TextLabel> DebugLabel;
  Engine::Ref<TextLabel> SheetLabel;
  Engine::Ref<TextLabel> KeyLabel;
  Engine::Ref<TextLabel> LocalizedLabel;
  Engine::Ref<Engine::Node> TestModeContainer;
  Engine::Ref<Engine::Node> NonTestModeContainer;
  Engine::Ref<StateSwitch> DebugSwitch;
  // Nothing sets it; kept under the readout.
  std::string LastDebugString;
  bool IsTestStringMode = false;
  std::string ActiveLocSheetName;
  std::string ActiveLocKey;

  void Show() override;
  void ToggleTestMode();
  void ToggleDebugMode();
  void PressSheetLeft() { StepSheet(-1); }
  void PressSheetRight() { StepSheet(1); }
  void PressKeyLeft() { StepKey(-1); }
  void PressKeyRight() { StepKey(1); }
  void UpdateDebugString();
  void UpdateView();

 private:
  void StepSheet(int step);
  void StepKey(int step);
  void UpdateDebugMode();
};

}  // namespace Vevidu::Game
