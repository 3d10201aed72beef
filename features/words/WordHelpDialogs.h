#pragma once

// The two help dialogs of the word board: each marks itself seen when shown
// and answers true when it closes.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class BonusTilesHelpDialogParameters : public BaseDialogParams {
 public:
  BonusTilesHelpDialogParameters() { AssetName = "UI/Dialogs/BonusTilesHelpDialog"; }
  Engine::Promise<bool> Promise;
};

class WordSubmitHelpDialogParameters : public BaseDialogParams {
 public:
  WordSubmitHelpDialogParameters() { AssetName = "UI/Dialogs/WordSubmitHelpDialog"; }
  Engine::Promise<bool> Promise;
};

// The double- and triple-letter and -word tiles explained.
class BonusTilesHelpDialog : public BaseDialog {
  ENGINE_COMPONENT(BonusTilesHelpDialog)
  ENGINE_REFS(BaseDialog, DL, TL, DW, TW)
 public:
  static constexpr const char* kSeenFlag = "bonus_tiles_help_seen";

  static Engine::Task<bool> Display();
  // Whatever the flag's value.
  static bool HasSeen();
  // The map's text for the locale, else its "en-US" text.
  static void RenderText(const std::string& locale, const std::map<std::string, std::string>& byLocale,
                         TextLabel* label);

  Engine::Ref<TextLabel> DL;
  Engine::Ref<TextLabel> TL;
  Engine::Ref<TextLabel> DW;
  Engine::Ref<TextLabel> TW;

  void Show() override;
  void Close() override;

 private:
  std::shared_ptr<BonusTilesHelpDialogParameters> parameters_;
};

// How a word is submitted.
class WordSubmitHelpDialog : public BaseDialog {
  ENGINE_COMPONENT(WordSubmitHelpDialog)
 public:
  static constexpr const char* kSeenFlag = "word_submit_help_seen";

  static Engine::Task<bool> Display();
  static bool HasSeen();

  void Show() override;
  void Close() override;

 private:
  std::shared_ptr<WordSubmitHelpDialogParameters> parameters_;
};

}  // namespace Vevidu::Game
