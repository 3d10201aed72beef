/*
 * Shows which bosses a player has beaten and how often. Display picks the counts by whose profile
 * it is, passes them on in the parameters and waits for the dialog to close. Show turns the counts
 * into grid cells, and Close resolves the promise that Display waits on. The boss list comes from
 * the local player's tuning whichever profile is shown.
 */
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"

#include <limits>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/random/SeededRandom.h"
#include "common/view/PlayerProfile.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsCellItem.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Makes the key of a hard-mode count: boss "b1" has its normal count under "b1" and its hard one
// under "b1_hard".
constexpr const char* HardSuffix = "_hard";

// The collection always lists the payer tuning's bosses.
const google::protobuf::RepeatedPtrField<game::DuelJourneyLocalComponent::Character>* Bosses() {
  Player* player = GameState::Player();
  if (player == nullptr) return nullptr;
  const game::EntityTemplate* et = player->GetEntityTemplateById(KnownETs::DuelJourneyLocalTuning);
  // A missing template or component gives null, which callers take as no bosses. The list returned
  // belongs to the template and is not copied.
  if (et == nullptr || !et->components().has_duel_journey_local()) return nullptr;
  return &et->components().duel_journey_local().boss_characters();
}

// Copies the counts, so an open dialog shows them as they were when it was opened.
DuelJourneyBossCountMap LocalCounts() {
  DuelJourneyBossCountMap counts;
  if (const game::Player* record = GameState::PlayerRecord())
    for (const auto& [id, count] : record->duel_journey_boss_counts()) counts[id] = count;
  return counts;
}

std::int32_t CountOf(const DuelJourneyBossCountMap& counts, const std::string& id) {
  const auto found = counts.find(id);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

DuelJourneyBossStatsDialogParams::DuelJourneyBossStatsDialogParams(std::shared_ptr<Engine::Promise<bool>> promise,
                                                                   bool me,
                                                                   std::optional<DuelJourneyBossCountMap> counts)
    : Promise(std::move(promise)), Me(me), DuelJourneyBossCounts(std::move(counts)) {
  AssetName = Asset;
}

Engine::Task<void> DuelJourneyBossStatsDialog::Display(const Common::PlayerProfile& profile) {
  const game::Player* record = GameState::PlayerRecord();
  const bool me = record != nullptr && record->id() == profile.PlayerId;
  // Stays empty for another real player: the grid then lists every boss as undiscovered, with 0
  // defeated.
  std::optional<DuelJourneyBossCountMap> counts;
  if (me)
    counts = LocalCounts();
  else if (profile.IsBot)
    counts = GenerateBotBossCount(profile);
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the promise is moved into the parameters below.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyBossStatsDialogParams>(std::move(promise), me, std::move(counts));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  co_await closed;
}

DuelJourneyBossCountMap DuelJourneyBossStatsDialog::GenerateBotBossCount(const Common::PlayerProfile& botProfile) {
  // The seed comes from the low 32 bits of the id, so a bot shows the same counts each time while
  // the boss list and the local player's record stay the same. Id 4294967295 has low bits that
  // read as -1, which gives seed 1.
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(botProfile.PlayerId & 0xFFFFFFFF));
  // The smallest int32 has no positive counterpart and is taken as it is.
  const std::int32_t seed = low == std::numeric_limits<std::int32_t>::min() ? low : (low < 0 ? -low : low);
  Common::SeededRandom random(seed);
  DuelJourneyBossCountMap counts;
  const auto* bosses = Bosses();
  const game::Player* record = GameState::PlayerRecord();
  if (bosses == nullptr || record == nullptr) return counts;
  for (const auto& boss : *bosses) {
    // A bot shows just bosses the local player has an entry for. The skip comes before the draw,
    // so a new entry in the record can shift the numbers of the bosses after it.
    if (!record->duel_journey_boss_counts().contains(boss.id())) continue;
    const std::int32_t drawn = random.Next(0, 3);
    // A draw of 0 is left out, which reads the same as an absent count. Hard-mode keys are not
    // drawn.
    if (drawn > 0) counts[boss.id()] = drawn;
  }
  return counts;
}

std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>> DuelJourneyBossStatsDialog::Cells(
    const DuelJourneyBossCountMap& counts, std::int32_t& defeated) {
  std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>> cells;
  // Reset before the early return, so the caller gets 0 when there is no boss list.
  defeated = 0;
  const auto* bosses = Bosses();
  if (bosses == nullptr) return cells;
  for (const auto& boss : *bosses) {
    const std::int32_t count = CountOf(counts, boss.id());
    auto cell = std::make_shared<DuelJourneyBossStatsCellData>();
    cell->bossId = boss.id();
    cell->name = boss.name();
    cell->icon = boss.view_icon();
    cell->count = count;
    cell->discovered = count > 0;
    cells.push_back(cell);
    if (count >= 1) ++defeated;
    const std::int32_t hard = CountOf(counts, boss.id() + HardSuffix);
    // A hard cell needs a normal win too. Counts b1 = 3, b1_hard = 1 and b2 = 0 give the cells b1,
    // b1_hard and b2, with 2 defeated: the hard win counts separately.
    if (cell->discovered && hard > 0) {
      // Copied from the normal cell, so name, icon and the discovered mark carry over.
      auto hardCell = std::make_shared<DuelJourneyBossStatsCellData>(*cell);
      hardCell->bossId = boss.id() + HardSuffix;
      hardCell->count = hard;
      hardCell->hardMode = true;
      cells.push_back(std::move(hardCell));
      ++defeated;
    }
  }
  return cells;
}

void DuelJourneyBossStatsDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyBossStatsDialogParams>(BaseParameters());
  if (parameters_ == nullptr) return;
  // Viewing one's own collection clears the badge flag; looking at someone else's leaves it
  // raised.
  if (parameters_->Me) Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(BadgeFlag, 0)));
  std::int32_t defeated = 0;
  // Absent counts are treated as an empty map, so the grid is still filled.
  const auto cells = Cells(parameters_->DuelJourneyBossCounts.value_or(DuelJourneyBossCountMap{}), defeated);
  Common::SafeSetExtensions::SafeSetText(defeatedAmtText, std::to_string(defeated));
  if (gridView) {
    gridView->Init();
    // Copied into a vector of base-class pointers; the cells themselves are shared, not
    // duplicated.
    gridView->Populate(std::vector<std::shared_ptr<GridCellData>>(cells.begin(), cells.end()));
  }
}

void DuelJourneyBossStatsDialog::Close() {
  BaseDialog::Close();
  if (parameters_ != nullptr && parameters_->Promise != nullptr) {
    // Taken out before it is resolved, so closing twice resolves it once.
    auto promise = std::exchange(parameters_->Promise, nullptr);
    promise->TrySetResult(true);
  }
}

}  // namespace Vevidu::Game
