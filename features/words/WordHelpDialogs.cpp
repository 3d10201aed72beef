/*
 * Opens the word board's help dialogs and records in the player's flags that they were seen.
 * Display puts a promise into new parameters and hands them to the UIManager; Show picks the same
 * parameters up and enqueues the flag, and Close keeps the promise, which completes the caller's
 * task.
 */
#include "features/words/WordHelpDialogs.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

template <class Parameters>
Engine::Task<bool> ShowNew() {
  auto parameters = std::make_shared<Parameters>();
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

bool HasFlag(const char* flag) {
  const Player* player = GameState::Player();
  return player != nullptr && player->Record().flags().contains(flag);
}

// Sent without waiting for the result, so showing a dialog does not depend on the command;
// WrapErrors takes charge of the task.
void MarkSeen(const char* flag) { Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(flag, 1))); }

}  // namespace

Engine::Task<bool> BonusTilesHelpDialog::Display() { return ShowNew<BonusTilesHelpDialogParameters>(); }

bool BonusTilesHelpDialog::HasSeen() { return HasFlag(kSeenFlag); }

// With texts for "en-US" and "de-DE", the locale "fr-FR" gets the "en-US" text. If that is missing
// too, the label keeps what it had.
void BonusTilesHelpDialog::RenderText(const std::string& locale, const std::map<std::string, std::string>& byLocale,
                                      TextLabel* label) {
  if (label == nullptr) return;
  auto found = byLocale.find(locale);
  if (found == byLocale.end()) found = byLocale.find("en-US");
  if (found != byLocale.end()) label->SetText(found->second);
}

void BonusTilesHelpDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<BonusTilesHelpDialogParameters>(BaseParameters());
  MarkSeen(kSeenFlag);
}

// The base class closes first, so the caller hears the answer after that. TrySetResult tolerates a
// second Close.
void BonusTilesHelpDialog::Close() {
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

Engine::Task<bool> WordSubmitHelpDialog::Display() { return ShowNew<WordSubmitHelpDialogParameters>(); }

bool WordSubmitHelpDialog::HasSeen() { return HasFlag(kSeenFlag); }

void WordSubmitHelpDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<WordSubmitHelpDialogParameters>(BaseParameters());
  MarkSeen(kSeenFlag);
}

void WordSubmitHelpDialog::Close() {
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
