/*
 * Turns a league name into the path of its badge and has the installed UI manager draw it; without
 * a manager nothing happens.
 */
#include "features/leagues/LeagueBadgeView.h"

#include "common/TaskExtensions.h"
#include "common/view/AssetAddress.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void LeagueBadgeView::Render(const std::string& leagueName) {
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  const Common::AssetAddress badge{.path = BadgeFolder + leagueName};
  Common::TaskExtensions::WrapErrors(ui->SetImage(GetNode(), &badge));
}

}  // namespace Vevidu::Game
