/*
 * Draws one level cell and moves it from loading to locked or unlocked once the level's data has
 * arrived. BeginRender resets the cell and stores the wanted file id before it starts Load, which
 * compares that id again after its wait. Only an unlocked cell shows its word and passes clicks on
 * to the dialog, so Init must have run before a click can have an effect.
 */
#include "features/words/StageDetailsItem.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringExtensions.h"
#include "engine/scene/Node.h"
#include "features/words/ILevelDataManager.h"
#include "features/words/StageDetailsDialog.h"
#include "player/Player.h"
#include "player/rules/BuildConstants.h"

namespace Vevidu::Game {
namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The parent that shows or hides a row of letters.
Engine::Node* RowOf(const std::vector<Engine::Ref<TextLabel>>& row) {
  // The first label that is set gives the row's parent, so gaps in the list do no harm; a row
  // without labels yields null and callers skip it.
  for (const auto& label : row) {
    if (label) return label->GetNode().Parent();
  }
  return nullptr;
}

// The letters of a word as the player reads them, each upper-cased: a letter
// with its combining marks is one.
std::vector<std::string> Letters(const std::string& word) {
  std::vector<std::string> letters;
  for (const std::string& letter : Common::StringExtensions::GraphemeClusters(word))
    letters.push_back(Common::CultureInfo::CurrentCulture().ToUpper(letter));
  return letters;
}

}  // namespace

void StageDetailsItem::Init(StageDetailsDialog& containingDialog) { dialog_ = &containingDialog; }

void StageDetailsItem::BeginRender(const game::EntityTemplate& et) {
  level_ = &et;
  const std::string number =
      Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{et.components().word_level_reference().level_id()});
  SetText(LoadingLabel, number);
  SetText(LockedLabel, number);
  SetText(UnlockedLabel, number);
  SetActive(LoadingState, true);
  SetActive(LockedState, false);
  SetActive(UnlockedState, false);
  // This must be set before Load starts, because Load copies it as the id to compare against.
  currLevelDesired_ = et.components().word_level_reference().referenced_level_id();
  Common::TaskExtensions::WrapErrors(Load());
}

Engine::Task<void> StageDetailsItem::Load() {
  // Cleared before the wait, so a reused cell cannot be clicked on the strength of the level it
  // showed before.
  unlocked_ = false;
  ILevelDataManager* levels = ServiceLocator::LevelData();
  if (levels == nullptr) co_return;
  // The copy keeps this call's own request: if the cell asks for A and then B, the reply for A
  // finds B in the field and is dropped.
  const std::string desired = currLevelDesired_;
  const auto level = co_await levels->LoadLevelAsync(desired);
  // A level is named by its file id, which need not be its word; a newer Setup asked for another.
  if (IsDestroyed() || !level || desired != currLevelDesired_ || level_ == nullptr) co_return;

  SetActive(LoadingState, false);
  const std::int32_t previous = level_->components().word_level_reference().prev_level_id();
  Player* player = GameState::Player();
  // A level with no predecessor (an id below 1) is open from the start, and builds that do not act
  // as release open every level. Otherwise the previous level must be completed, which cannot hold
  // without a player.
  const bool unlocked = previous < 1 || !BuildConstants::ActsAsReleaseBuild() ||
                        (player != nullptr && player->IsLevelCompleted(previous));
  if (!unlocked) {
    SetActive(LockedState, true);
    co_return;
  }
  unlocked_ = true;
  SetActive(UnlockedState, true);
  ShowWord(level->word());
}

void StageDetailsItem::ShowWord(const std::string& word) {
  const std::vector<std::vector<Engine::Ref<TextLabel>>*> rows = {&ThreeLetters, &FourLetters, &FiveLetters,
                                                                  &SixLetters, &SevenLetters};
  // All rows are hidden first, since the cell may still show a word of another length.
  for (const auto* row : rows) {
    if (Engine::Node* parent = RowOf(*row)) parent->SetActive(false);
  }
  const std::vector<std::string> letters = Letters(word);
  // There are rows for three to seven letters only; a word of any other length leaves them all
  // hidden, though the cell stays unlocked.
  if (letters.size() < 3 || letters.size() > 7) return;
  // Rows are ordered by length from three, so a five-letter word takes index 2, FiveLetters.
  const auto& row = *rows[letters.size() - 3];
  if (Engine::Node* parent = RowOf(row)) parent->SetActive(true);
  for (std::size_t i = 0; i < letters.size() && i < row.size(); ++i) SetText(row[i], letters[i]);
}

void StageDetailsItem::OnClick() {
  // While loading or locked, the cell swallows the click.
  if (!unlocked_ || dialog_ == nullptr || level_ == nullptr) return;
  dialog_->OnLevelClicked(*level_);
}

}  // namespace Vevidu::Game
