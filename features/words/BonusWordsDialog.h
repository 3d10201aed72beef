#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridCellItem.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class BonusWordsDialogParameters : public BaseDialogParams {
 public:
  BonusWordsDialogParameters() { AssetName = "UI/Dialogs/BonusWordDialog"; }
  // The bonus words found, in the order found, each once.
  std::vector<std::string> Found;
  // Carried, not shown.
  std::int32_t Known = 0;
  Engine::Promise<bool> Promise;
};

struct FoundBonusWordData : GridCellData {
  explicit FoundBonusWordData(std::string word) : Word(std::move(word)) {}
  std::string Word;
};

// One found bonus word, upper-cased.
class FoundBonusWord : public GridCellItem {
  ENGINE_COMPONENT(FoundBonusWord)
  ENGINE_REFS(GridCellItem, TextLabel)
 public:
  Engine::Ref<Vevidu::Game::TextLabel> TextLabel;
  void OnNewDataReceived() override;
};

// The list of the bonus words found; from ten words on the list fills the
// panel and the OK button gives way (the back key still closes it).
class BonusWordsDialog : public BaseDialog {
  ENGINE_COMPONENT(BonusWordsDialog)
  ENGINE_REFS(BaseDialog, HeaderText, FoundTotalText, View, OKButton)
 public:
  static constexpr std::size_t OkButtonWordLimit = 10;

  static Engine::Task<bool> Display(std::vector<std::string> found, std::int32_t known);

  Engine::Ref<Vevidu::Game::TextLabel> HeaderText;
  Engine::Ref<Vevidu::Game::TextLabel> FoundTotalText;
  Engine::Ref<ScrollingGridView> View;
  Engine::Ref<Engine::Node> OKButton;

  void Show() override;
  void Close() override;

 private:
  std::shared_ptr<BonusWordsDialogParameters> parameters_;
};

}  // namespace Vevidu::Game
