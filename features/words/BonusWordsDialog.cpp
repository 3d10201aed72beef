/*
 * Shows the bonus words a player has found in a scrolling grid and completes a task when the
 * dialog closes. Display() packs the words and a promise into the parameters, Show() turns each
 * word into cell data, and each FoundBonusWord cell writes its own label.
 */
#include "features/words/BonusWordsDialog.h"

#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void FoundBonusWord::OnNewDataReceived() {
  // Data of any other type, or none at all, leaves the label as it is.
  const auto* data = dynamic_cast<const FoundBonusWordData*>(Data.get());
  if (data != nullptr && TextLabel) TextLabel->SetText(Common::CultureInfo::CurrentCulture().ToUpper(data->Word));
}

Engine::Task<bool> BonusWordsDialog::Display(std::vector<std::string> found, std::int32_t known) {
  auto parameters = std::make_shared<BonusWordsDialogParameters>();
  parameters->Found = std::move(found);
  parameters->Known = known;
  // The task is taken before the dialog is shown, so the caller's answer is already tied to the
  // promise if the dialog closes at once.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void BonusWordsDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<BonusWordsDialogParameters>(BaseParameters());
  if (!parameters_) return;
  const auto count = static_cast<std::int64_t>(parameters_->Found.size());
  if (FoundTotalText) FoundTotalText->SetText(Common::CultureInfo::CurrentCulture().FormatN0(count) + " Found!");
  std::vector<std::shared_ptr<GridCellData>> cells;
  for (const std::string& word : parameters_->Found) cells.push_back(std::make_shared<FoundBonusWordData>(word));
  if (View) {
    View->Init();
    View->Populate(cells);
  }
  // With 9 words the button is shown, with 10 it is hidden.
  if (OKButton) OKButton->SetActive(parameters_->Found.size() < OkButtonWordLimit);
}

void BonusWordsDialog::Close() {
  BaseDialog::Close();
  // The try form tolerates a second close, where the promise already has its result.
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
