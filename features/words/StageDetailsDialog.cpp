/*
 * Shows one stage of word levels at a time, lets the player page between stages and begins the
 * level that is tapped. Show takes the first stage from the parameters and links the cells to the
 * dialog; after that RenderStage redraws everything from stage_, which PageTo replaces. A tap
 * comes back from a cell through OnLevelClicked and runs StartLevel, which closes the dialog once
 * the begin command has been awaited. Both closing and destruction complete the caller's promise.
 */
#include "features/words/StageDetailsDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "features/words/BeginLevelCommand.h"
#include "features/words/GameLeaderboardManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/BuildConstants.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

std::string N0(std::int32_t value) { return Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{value}); }

// Turns a level's template id into the number shown to the player, or 0 when the template is
// unknown.
std::int32_t LevelNumber(Player& player, std::int32_t levelEtid) {
  const game::EntityTemplate* level = player.GetEntityTemplateById(levelEtid);
  return level != nullptr ? level->components().word_level_reference().level_id() : 0;
}

void PlaySound(const char* clip) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip);
}

}  // namespace

Engine::Task<bool> StageDetailsDialog::Display(const game::EntityTemplate& stageEntityTemplate) {
  auto parameters = std::make_shared<StageDetailsDialogParams>();
  // Only the address is kept, so the template must outlive the dialog.
  parameters->StageEntityTemplate = &stageEntityTemplate;
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void StageDetailsDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<StageDetailsDialogParams>(BaseParameters());
  if (!parameters_ || parameters_->StageEntityTemplate == nullptr) return;
  stage_ = parameters_->StageEntityTemplate;
  // Cells need the dialog before they are rendered, since a cell without one ignores clicks.
  for (const auto& item : StageDetails) {
    if (item) item->Init(*this);
  }
  RenderStage();
}

void StageDetailsDialog::RenderStage() {
  Player* player = GameState::Player();
  if (stage_ == nullptr || player == nullptr) return;
  const auto& stage = stage_->components().word_stage();
  const auto& levels = stage.word_levels();
  // The stage counts as done when its last listed level is completed; an empty stage never does.
  const bool lastLevelDone = !levels.empty() && player->IsLevelCompleted(levels.Get(levels.size() - 1));
  if (ForwardButton) {
    // A release build opens the next stage only after this stage's last level, while other builds
    // need only a next stage to exist.
    ForwardButton->SetActive(stage.next_stage_id() >= 1 && (!BuildConstants::ActsAsReleaseBuild() || lastLevelDone));
  }
  if (BackButton) BackButton->SetActive(stage.prev_stage_id() > 0);
  // Every cell is hidden first because paging reuses them: going from a stage of five levels to
  // one of three must not leave two old cells visible.
  for (const auto& item : StageDetails) {
    if (item) item->GetNode().SetActive(false);
  }
  if (HeaderText) {
    HeaderText->SetText(
        Common::Loc::alize(Common::Loc::GeneralSheet, "stage_label", {{"stageNum", N0(stage.stage_id())}}));
  }
  if (LevelLabelText && !levels.empty()) {
    LevelLabelText->SetText(
        Common::Loc::alize(Common::Loc::GeneralSheet, "level_range_label",
                           {{"levelNumMin", N0(LevelNumber(*player, levels.Get(0)))},
                            {"levelNumMax", N0(LevelNumber(*player, levels.Get(levels.size() - 1)))}}));
    LevelLabelText->TriggerAnimIfRelevant();
  }
  for (int j = 0; j < levels.size() && j < static_cast<int>(StageDetails.size()); ++j) {
    const game::EntityTemplate* level = player->GetEntityTemplateById(levels.Get(j));
    // An unknown level ends the list, leaving its cell and the later ones hidden, whereas a
    // missing cell is merely skipped.
    if (level == nullptr) break;
    if (!StageDetails[j]) continue;
    StageDetails[j]->GetNode().SetActive(true);
    StageDetails[j]->BeginRender(*level);
  }
}

void StageDetailsDialog::PageTo(std::int32_t stageEtid) {
  PlaySound("PageTurn");
  Player* player = GameState::Player();
  const game::EntityTemplate* next = player != nullptr ? player->GetEntityTemplateById(stageEtid) : nullptr;
  // The shown stage changes only when the id leads to a real stage; otherwise the current page
  // stays, though the sound has already played.
  if (next == nullptr || !next->components().has_word_stage()) return;
  stage_ = next;
  RenderStage();
}

void StageDetailsDialog::OnLeftClick() {
  if (stage_ != nullptr) PageTo(stage_->components().word_stage().prev_stage_id());
}

void StageDetailsDialog::OnRightClick() {
  if (stage_ != nullptr) PageTo(stage_->components().word_stage().next_stage_id());
}

void StageDetailsDialog::OnLevelClicked(const game::EntityTemplate& levelClicked) {
  Common::TaskExtensions::WrapErrors(StartLevel(&levelClicked));
}

Engine::Task<void> StageDetailsDialog::StartLevel(const game::EntityTemplate* level) {
  PlaySound("StartLevel");
  // The level pointer is used again after this wait, so the template must outlive it. If the wait
  // throws, the leaderboard call and the close are both skipped.
  co_await game::Enqueue(BeginLevelCommand::CreateProgression(*level));
  // The level began whether or not the dialog is still open.
  if (GameLeaderboardManager* leaderboards = ServiceLocator::GameLeaderboard()) {
    // This task is not awaited, so the dialog closes without waiting for the leaderboard.
    Common::TaskExtensions::WrapErrors(leaderboards->RecordLevelBegan(*level));
  }
  Close();
}

void StageDetailsDialog::Close() {
  BaseDialog::Close();
  // Close and OnDestroy can both reach the promise, hence the Try form in each.
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

void StageDetailsDialog::OnDestroy() {
  // A destroyed component may linger unfreed; its flows must still see it gone.
  // Destroyed without a close (a teardown), the dialog still answers its caller.
  if (parameters_) parameters_->Promise.TrySetResult(true);
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
