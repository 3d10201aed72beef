#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// Introduces skip-its once, when their feature opens; the home tab shows it
// instead of its automatic prompt. Its flag is set as soon as it shows, and
// the celebration at its close only shows the two skip-its: it credits nothing.
class SkipItIntroDialog : public BaseDialog {
  ENGINE_COMPONENT(SkipItIntroDialog)
 public:
  static constexpr const char* Asset = "UI/Dialogs/SkipItIntroDialog";
  static constexpr const char* SeenFlag = "SkipItIntroDialog_Seen";
  static constexpr int ShownSkipIts = 2;

  static bool ShouldAutoShow();
  static void Display();

  void Show() override;
  void Close() override;
};

}  // namespace Vevidu::Game
