#include "features/lobby/DailyTasksPill.h"

#include <memory>

#include "engine/scene/Node.h"
#include "features/lobby/carousel/DailyTasksCarouselView.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

void DailyTasksPill::Setup() { GetNode().SetActive(true); }

void DailyTasksPill::OnClicked() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = DailyTasksCarouselView::DailyTasksDialogAsset;
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::move(parameters));
}

}  // namespace Vevidu::Game
