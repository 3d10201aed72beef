/*
 * Picks the next unlocked feature whose announcement is due, shows its dialog and marks it seen
 * through a player command. The choice walks the feature templates in order and filters them by
 * prompt, seen state and unlock; prompts that are to be skipped are marked seen on the way. The
 * rest logs unlocks, reads or clears the player's record and opens the lobby tab a closed dialog
 * leads to.
 */
#include "features/tutorials/FtueUnlockingFeaturesManager.h"

#include <exception>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "player/Player.h"
#include "player/commands/LogFeatureUnlockedCommand.h"
#include "player/commands/MarkGenericNewFeatureDialogSeenCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/player/FeatureUnlockedPrompt.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {
namespace {

// Null without a player, without the template or when the template has no feature component;
// callers check one pointer for all three.
const game::FeatureComponent* FeatureOf(std::int32_t featureEtid) {
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(featureEtid) : nullptr;
  return et != nullptr && et->components().has_feature() ? &et->components().feature() : nullptr;
}

}  // namespace

bool FtueUnlockingFeaturesManager::TryShowFeatureUnlockedDialog() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  if (scripts != nullptr && scripts->IsScriptActive()) return false;
  const UIManager* ui = UIManager::Installed();
  if (ui != nullptr && ui->IsDialogOpen()) return false;
  // Asked after the guards above, because the search itself can mark skipped features as seen.
  const Choice next = NextFeature();
  if (next.prompt == nullptr) return false;
  FeatureUnlockedDialog::Display(next.featureEtid, *next.prompt);
  // Not awaited: the dialog is already on its way, and the mark is sent in its own flow.
  Common::TaskExtensions::WrapErrors(MarkFeatureSeen(next.featureEtid));
  return true;
}

FtueUnlockingFeaturesManager::Choice FtueUnlockingFeaturesManager::NextFeature() {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  Player* player = GameState::Player();
  if (templates == nullptr || player == nullptr) return {};
  // The first feature that passes wins, so the order of the templates decides which dialog comes
  // first.
  for (const game::EntityTemplate* et : templates->GetEntityTemplatesByTag(game::Feature, false)) {
    const std::int32_t featureEtid = et->entity_template_id();
    const game::FeatureUnlockedPrompt* prompt = nullptr;
    if (!IsDue(featureEtid, prompt)) continue;
    if (!game::SkipsFeaturePrompt(*prompt, game::RequirementCheck::For(*player, GameTime::Now()))) {
      return {featureEtid, prompt};
    }
    // Skipped: counted as seen without a dialog, and the next feature may show at once.
    Common::TaskExtensions::WrapErrors(MarkFeatureSeen(featureEtid));
  }
  return {};
}

bool FtueUnlockingFeaturesManager::IsDue(std::int32_t featureEtid, const game::FeatureUnlockedPrompt*& prompt) const {
  // The null check matters: a feature without prompts passes the requirements with no prompt, and
  // there is then nothing to show.
  if (!CheckFeaturePromptRequirements(featureEtid, prompt) || prompt == nullptr || !game::HasPromptDialog(*prompt)) {
    return false;
  }
  return game::MayOfferFeatureDialog(GetState(), featureEtid) && Feature::IsUnlocked(featureEtid);
}

bool FtueUnlockingFeaturesManager::CheckFeaturePromptRequirements(std::int32_t featureEtid,
                                                                  const game::FeatureUnlockedPrompt*& prompt) const {
  // Cleared first, so no early return leaves the caller with a prompt from the feature before.
  prompt = nullptr;
  const game::FeatureComponent* feature = FeatureOf(featureEtid);
  Player* player = GameState::Player();
  if (feature == nullptr || player == nullptr) return false;
  if (feature->feature_unlocked_prompts().empty()) return true;
  prompt = game::ChooseFeatureUnlockedPrompt(*feature, game::RequirementCheck::For(*player, GameTime::Now()));
  return prompt != nullptr;
}

Engine::Task<void> FtueUnlockingFeaturesManager::MarkFeatureSeen(std::int32_t featureEtid) {
  try {
    co_await game::Enqueue(MarkGenericNewFeatureDialogSeenCommand::Create(featureEtid));
  } catch (const std::exception& error) {
    // The error ends here, so callers that await this never see a failed command.
    log_.Error("Marking feature " + std::to_string(featureEtid) + " seen failed: " + error.what());
  }
}

void FtueUnlockingFeaturesManager::PopFeatureContext(std::int32_t featureEtid) {
  if (featureEtid != KnownETs::FeatureDuelJourney) return;
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  // Does nothing without a manager, scene or screen view, or when the view shown is not one that
  // can switch lobby tabs.
  if (auto* lobby = dynamic_cast<ILobbyTabSwitch*>(scene != nullptr ? scene->GetActiveScreenView() : nullptr)) {
    lobby->OnEventsButtonClicked();
  }
}

const game::FtueUnlockingFeaturesState* FtueUnlockingFeaturesManager::GetState() {
  Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_ftue_unlocking_features_state()) return nullptr;
  return &player->Record().ftue_unlocking_features_state();
}

void FtueUnlockingFeaturesManager::LogFeatureUnlockedIfRequired(std::int32_t featureEtid) {
  const game::FtueUnlockingFeaturesState* state = GetState();
  if (state != nullptr) {
    const auto logged = state->logged_unlocks_by_feature_etid().find(featureEtid);
    // An entry must be present and true to count as logged; one stored as false is logged again.
    if (logged != state->logged_unlocks_by_feature_etid().end() && logged->second) return;
  }
  Common::TaskExtensions::WrapErrors(game::Enqueue(LogFeatureUnlockedCommand::Create(featureEtid)));
}

void FtueUnlockingFeaturesManager::ResetFeatureUnlocks() {
  if (Player* player = GameState::Player()) player->Record().clear_ftue_unlocking_features_state();
}

}  // namespace Vevidu::Game
