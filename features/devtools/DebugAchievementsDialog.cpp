/*
 * Shows a live debug list of achievements: four summary lines, then one row per achievement
 * template. Show hides the two template nodes, fills the list and subscribes to the player's
 * achievement events; each such event runs Refresh, which clears the container and clones the
 * templates again. Close ends the subscriptions before the base class closes the dialog. Rows read
 * their own state in SetUp, so nothing about an achievement is stored here.
 */
#include "features/devtools/DebugAchievementsDialog.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "features/devtools/DebugAchievementsListItem.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The locator hands out a more general type, so this is null both when no service is set and when
// the service is of another class.
AchievementsManager* Achievements() { return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

}  // namespace

void DebugAchievementsDialog::Display() {
  auto parameters = std::make_shared<DebugAchievementsDialogParams>();
  parameters->IsSystemDialog = true;
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
}

void DebugAchievementsDialog::Show() {
  // The templates are live nodes that only serve as sources for cloning. They stay hidden, and
  // each clone is activated by itself.
  if (textTemplate) textTemplate->GetNode().SetActive(false);
  if (debugAchievementsListItemTemplate) debugAchievementsListItemTemplate->GetNode().SetActive(false);
  Refresh();
  Subscribe(true);
}

void DebugAchievementsDialog::Close() {
  // Unsubscribing comes first so that no achievement event can rebuild the list while the base
  // class is closing the dialog.
  Subscribe(false);
  BaseDialog::Close();
}

void DebugAchievementsDialog::Subscribe(bool subscribe) {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  // Both directions build the callback from the same object and method, which is what lets the
  // removal name the earlier subscription.
  const ModelEventCallback callback(this, &DebugAchievementsDialog::AchievementUpdated);
  if (subscribe) {
    game::SubscribeAchievementScoredModelEvent(*player, callback);
    game::SubscribeAchievementTierClaimedModelEvent(*player, callback);
    game::SubscribeGroupAchievementActivatedModelEvent(*player, callback);
    game::SubscribeGroupAchievementClearedModelEvent(*player, callback);
    return;
  }
  game::UnsubscribeAchievementScoredModelEvent(*player, callback);
  game::UnsubscribeAchievementTierClaimedModelEvent(*player, callback);
  game::UnsubscribeGroupAchievementActivatedModelEvent(*player, callback);
  game::UnsubscribeGroupAchievementClearedModelEvent(*player, callback);
}

void DebugAchievementsDialog::AchievementUpdated(game::ModelEvent& /*event*/) { Refresh(); }

void DebugAchievementsDialog::AddTextLine(const std::string& text) {
  if (!textTemplate || !listContainer) return;
  Engine::Node& line = Engine::Node::Clone(textTemplate->GetNode(), listContainer.Get());
  line.GetComponent<TextLabel>()->SetText(text);
  line.SetActive(true);
}

void DebugAchievementsDialog::Refresh() {
  if (!listContainer) return;
  const Engine::Node* keepText = textTemplate ? &textTemplate->GetNode() : nullptr;
  const Engine::Node* keepRow =
      debugAchievementsListItemTemplate ? &debugAchievementsListItemTemplate->GetNode() : nullptr;
  // The children are copied into a local vector, so the walk does not depend on the container's
  // own list while nodes are being destroyed.
  const std::vector<Engine::Node*> children = listContainer->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // The templates may sit inside the container. Destroying them would leave later refreshes
    // nothing to clone.
    if (*child == keepText || *child == keepRow) continue;
    // A row's own flow may still be running: it goes at the end of the frame.
    (*child)->SetActive(false);
    Engine::Object::Destroy(*child);
  }
  // This lookup follows the clearing, so without a manager the list ends up empty and no stale
  // rows remain.
  AchievementsManager* achievements = Achievements();
  if (achievements == nullptr) return;
  AddTextLine("Is Achievements Unlocked: " + Common::BoolText(achievements->IsEnabled()));
  AddTextLine("Total Achievements: " + std::to_string(achievements->AllAchievementEts().size()));
  AddTextLine("Active Achievements: " + std::to_string(achievements->GetAllActiveAchievements().size()));
  AddTextLine("Claimable Achievements: " + std::to_string(achievements->GetNumClaimableAchievements()));
  if (!debugAchievementsListItemTemplate) return;
  for (const game::EntityTemplate* et : achievements->AllAchievementEts()) {
    Engine::Node& row = Engine::Node::Clone(debugAchievementsListItemTemplate->GetNode(), listContainer.Get());
    // The row is filled while still inactive, so it never becomes active with the template's
    // placeholder texts.
    row.GetComponent<DebugAchievementsListItem>()->SetUp(*et);
    row.SetActive(true);
  }
}

}  // namespace Vevidu::Game
