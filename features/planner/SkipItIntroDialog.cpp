/*
 * Decides whether the intro is due, opens it, and follows its close with a celebration.
 * ShouldAutoShow reads the same player flag that Show sets, which is what limits the intro to one
 * automatic showing.
 */
#include "features/planner/SkipItIntroDialog.h"

#include <memory>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

bool SkipItIntroDialog::ShouldAutoShow() {
  const Player* player = GameState::Player();
  return Feature::IsUnlocked(KnownETs::FeatureSkipIts) && player != nullptr && !player->CheckFlag(SeenFlag, false, 0);
}

void SkipItIntroDialog::Display() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = Asset;
  // With no UI manager nothing opens and the flag stays unset, so the intro remains due.
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
}

void SkipItIntroDialog::Show() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

void SkipItIntroDialog::Close() {
  BaseDialog::Close();
  // Built only as something for the celebration to display, after the base class has closed this
  // dialog.
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(KnownETs::ResourceSkipIts);
  grant.set_grant_amount(ShownSkipIts);
  Common::TaskExtensions::WrapErrors(IAPCelebrationDialog::Display(std::vector<game::Grant>{grant}, false));
}

}  // namespace Vevidu::Game
