/*
 * Turns the active achievements into a flat vector of row data and serves it to a recycling
 * scroller as its delegate. UpdateUI rebuilds that vector and reloads the scroller, which then
 * asks for the number of rows, their sizes and their views. Taps come back through callbacks
 * stored in the row data and start coroutines for claims or actions. Two flags on the component
 * keep these from overlapping, and Setup has to run first because it connects the scroller. Code
 * that resumes after an await checks a Ref to the component before touching members, since the
 * list may be destroyed meanwhile.
 */
#include "features/achievements/screens/AchievementsUI.h"

#include <algorithm>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/AchievementHeader.h"
#include "features/achievements/screens/AchievementUI.h"
#include "features/achievements/screens/AchievementUIDailyContainer.h"
#include "features/achievements/screens/AchievementUIDailyTaskContainer.h"
#include "features/achievements/screens/SeasonalAchievementListItem.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/IncrementRvGemCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kViewSource = "achievements_view";
constexpr const char* kMatchSource = "achievement_action";

// The kind is stored twice, as the enum that TemplateFor switches on and as a plain integer in the
// row's other field, so both must be set together.
std::shared_ptr<AchievementUICellData> Row(AchievementUICellData::CellType type) {
  auto row = std::make_shared<AchievementUICellData>();
  row->Type = type;
  row->type = static_cast<std::int32_t>(type);
  return row;
}

std::int32_t WaitingRvGemAmount() {
  Player* player = GameState::Player();
  return player != nullptr ? player->Tuning().waiting_rv_gem_amount() : 0;
}

}  // namespace

// Ordering for the sort in UpdateUI, decided by the first criterion on which the two differ.
// Without a manager nothing comes before anything else, so a stable sort leaves the input order
// alone.
bool AchievementsUI::ComesBefore(const game::EntityTemplate& a, const game::EntityTemplate& b) {
  const AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr) return false;
  const bool claimableA = manager->IsAchievementTierClaimable(a);
  if (claimableA != manager->IsAchievementTierClaimable(b)) return claimableA;
  const bool completeA = manager->IsAchievementComplete(a);
  if (completeA != manager->IsAchievementComplete(b)) return !completeA;
  // Points still missing to the current goal: a goal of 10 with a score of 7 leaves 3 and sorts
  // ahead of a goal of 5 with a score of 1, which leaves 4. With no current goal the target counts
  // as 0.
  const auto leftToDo = [manager](const game::EntityTemplate& et) {
    const game::AchievementTierGoal* goal = manager->GetCurrentTierGoal(et);
    return (goal != nullptr ? goal->score() : 0) - manager->GetAchievementState(et.entity_template_id()).score();
  };
  const std::int32_t leftA = leftToDo(a);
  const std::int32_t leftB = leftToDo(b);
  if (leftA != leftB) return leftA < leftB;
  return a.components().achievement().presentation().display_order() <
         b.components().achievement().presentation().display_order();
}

void AchievementsUI::Setup() {
  // The delegate is set before Init so that the scroller already has its data source when it
  // starts up.
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    scroller->SetDelegate(this);
    scroller->Init();
  }
  // The templates are live nodes used as models for the rows, so they are hidden here to keep them
  // from showing beside the rows built from them. The casts give the five different types one
  // common element type for the list.
  for (Engine::CellView* model : {static_cast<Engine::CellView*>(AchievementUITemplate.Get()),
                                  static_cast<Engine::CellView*>(AchievementDailyUITemplate.Get()),
                                  static_cast<Engine::CellView*>(AchievementsHeader.Get()),
                                  static_cast<Engine::CellView*>(SeasonalAchievementListItem.Get()),
                                  static_cast<Engine::CellView*>(AchievementDailyTaskUITemplate.Get())})
    if (model != nullptr) model->GetNode().SetActive(false);
  _cellData.reserve(8);
  UpdateUI();
  playingSequence = false;
  doingAction = false;
}

void AchievementsUI::UpdateUI() {
  const AchievementsManager* manager = AchievementsManager::Installed();
  std::vector<const game::EntityTemplate*> achievements;
  if (manager != nullptr) achievements = manager->GetActiveAchievements();
  // The stable sort keeps achievements that tie on every criterion in the order the manager
  // returned them, so a rebuild does not shuffle them.
  std::stable_sort(achievements.begin(), achievements.end(),
                   [](const game::EntityTemplate* a, const game::EntityTemplate* b) { return ComesBefore(*a, *b); });
  _cellData.clear();
  // The callbacks hold a Ref instead of a bare this, because row data is shared with the cell
  // views and may outlive the list. A tap arriving after that does nothing.
  const auto claim = [self = Engine::Ref<AchievementsUI>(*this)](AchievementUI& row) {
    if (self) self->OnAchievementClaim(row);
  };
  const auto action = [self = Engine::Ref<AchievementsUI>(*this)](const std::string& key) {
    if (self) self->OnAchievementAction(key);
  };
  const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
  if (const SeasonalAchievement* season =
          seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, false) : nullptr) {
    auto row = Row(AchievementUICellData::CellType::SeasonalAchievement);
    row->EntityTemplate = &season->EntityTemplate();
    row->OnSeasonalClaim = [self = Engine::Ref<AchievementsUI>(*this)](SeasonalAchievementUI& track) {
      if (self) self->OnSeasonalAchievementClaim(track);
    };
    row->OnClickAction = action;
    _cellData.push_back(std::move(row));
  }
  // The order of this array is the order on screen: goals above tasks. These rows carry no
  // template of their own, only a type and callbacks, and a locked feature adds no row.
  for (const auto& [feature, type] :
       {std::pair{KnownETs::FeatureDailyGoals, AchievementUICellData::CellType::DailyContainer},
        std::pair{KnownETs::FeatureDailyTasks, AchievementUICellData::CellType::DailyTasks}}) {
    if (!Feature::IsUnlocked(feature)) continue;
    auto row = Row(type);
    row->OnClaim = claim;
    row->OnClickAction = action;
    _cellData.push_back(std::move(row));
  }
  // The header separates the special rows from the achievements, so it is added only when at least
  // one special row came before it. With no season and both features locked, the first achievement
  // is row 0.
  if (!_cellData.empty()) _cellData.push_back(Row(AchievementUICellData::CellType::AchievementsHeader));
  for (const game::EntityTemplate* et : achievements) {
    auto row = Row(AchievementUICellData::CellType::Achievement);
    row->EntityTemplate = et;
    row->OnClaim = claim;
    row->OnClickAction = action;
    _cellData.push_back(std::move(row));
  }
  // The scroller must reload after the vector is complete, since its size and view requests index
  // straight into it.
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) scroller->ReloadData(0);
  ScrollToTop();
}

void AchievementsUI::ScrollToTop() {
  // With no rows there is no index 0 to jump to, hence the check for an empty vector.
  if (Engine::RecyclingScroller* scroller = Scroller.Get(); scroller != nullptr && !_cellData.empty())
    scroller->JumpToDataIndex(0);
}

void AchievementsUI::OnAchievementClaim(AchievementUI& row) {
  Common::TaskExtensions::WrapErrors(PlayClaimSequence(Engine::Ref<AchievementUI>(row)));
}

// Plays one row's claim from start to finish. The flag is raised before the first await, so a
// second claim tapped during the animation finds it set and returns. The seasonal claim shares the
// same flag, so the two kinds exclude each other as well.
Engine::Task<void> AchievementsUI::PlayClaimSequence(Engine::Ref<AchievementUI> row) {
  if (playingSequence || !row) co_return;
  const Engine::Ref<AchievementsUI> self(*this);
  playingSequence = true;
  co_await row->BeginClaim(DooberXpTo.Get());
  if (!self) co_return;
  // The host's callback is awaited while the flag is still up, so no new claim can start until the
  // host has finished its own work.
  if (OnAchievementClaimed) {
    co_await OnAchievementClaimed();
    if (!self) co_return;
  }
  playingSequence = false;
}

void AchievementsUI::OnSeasonalAchievementClaim(SeasonalAchievementUI& /*track*/) {
  Common::TaskExtensions::WrapErrors(BeginSeasonalAchievementClaim());
}

// The season is looked up again at claim time instead of being taken from the tapped row, and the
// tier is checked again too, because either may have changed since the row was built.
Engine::Task<void> AchievementsUI::BeginSeasonalAchievementClaim() {
  const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
  const SeasonalAchievement* season =
      seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, false) : nullptr;
  AchievementsManager* manager = AchievementsManager::Installed();
  if (season == nullptr || manager == nullptr || playingSequence) co_return;
  const game::EntityTemplate& et = season->EntityTemplate();
  if (!manager->IsAchievementTierClaimable(et)) co_return;
  const Engine::Ref<AchievementsUI> self(*this);
  playingSequence = true;
  // The chest is worked out before the claim, because claiming may move the stored state past the
  // tier that is being paid.
  const std::string chest = SeasonalAchievementUI::ChestType(manager->GetAchievementState(et.entity_template_id()));
  const std::optional<std::vector<game::Grant>> granted = co_await manager->ClaimAchievementTierRewards(et);
  if (!self) co_return;
  // A claim that yields no value is passed on as an empty list of grants, so the sequence carries
  // on and still lowers the flag at the end.
  co_await SeasonalAchievementUI::ShowClaimedRewards(chest, granted.value_or(std::vector<game::Grant>{}));
  if (!self) co_return;
  if (OnAchievementClaimed) {
    co_await OnAchievementClaimed();
    if (!self) co_return;
  }
  playingSequence = false;
}

void AchievementsUI::OnAchievementAction(const std::string& actionKey) {
  if (doingAction) return;
  Common::TaskExtensions::WrapErrors(OnAchievementActionAsync(actionKey));
}

// Takes the key by value so that the coroutine frame owns the text; a reference to the caller's
// string could dangle after a suspension. A key that matches no branch does nothing except lower
// the flag again.
Engine::Task<void> AchievementsUI::OnAchievementActionAsync(std::string actionKey) {
  const Engine::Ref<AchievementsUI> self(*this);
  doingAction = true;
  if (actionKey == "tiles_tab") {
    GoToTilesTab();
  } else if (actionKey == "events_tab") {
    GoToEventsTab();
  } else if (actionKey == "ranking_challenge") {
    const RankingChallengeManager* challenge = RankingChallengeManager::Installed();
    UIManager* ui = UIManager::Installed();
    BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
    // The screen change is started but not awaited, so the action flag drops without waiting for
    // the transition. The branches that do await keep other actions blocked until they are done.
    if (challenge != nullptr && challenge->IsActive() && scene != nullptr)
      Common::TaskExtensions::WrapErrors(
          scene->BeginShowScreenAsync("RankingChallenge", {}, false, false, ScreenView::TransitionType::Swipe, ""));
  } else if (actionKey == "watch_rv") {
    co_await BeginWatchRv();
  } else if (actionKey == "play_match") {
    co_await PlayMatch();
  } else if (actionKey == "play_daily") {
    co_await PlayDaily();
  } else if (actionKey == "lexora") {
    Common::TaskExtensions::WrapErrors(HandleActionLexora());
  }
  if (self) doingAction = false;
}

Engine::Task<void> AchievementsUI::BeginWatchRv() {
  IRewardedVideoAds* videos = ServiceLocator::RewardedVideos();
  if (videos == nullptr) co_return;
  const Engine::Ref<AchievementsUI> self(*this);
  const VideoAdDisplayResult result =
      co_await videos->Spawn(AdPromptResult{.ShouldShow = true, .Reason = kViewSource}, kViewSource, "", -1, false);
  // A video that ends without earning the reward stops here, before any command is queued.
  if (!self || !result.ShouldReward) co_return;
  const std::int32_t amount = WaitingRvGemAmount();
  // Queued together, the gems and the day's count run in one batch, which is saved whole.
  const auto granted = game::Enqueue(GrantResourceCommand::Create(KnownETs::PremiumCurrency, amount, kViewSource));
  const auto counted = game::Enqueue(IncrementRvGemCommand::Create());
  co_await granted;
  co_await counted;
  if (!self) co_return;
  // The rows are rebuilt as soon as both commands have finished, so the list behind the
  // celebration already reflects the new count.
  UpdateUI();
  co_await IAPCelebrationDialog::Display(KnownETs::PremiumCurrency, amount, false);
}

Engine::Task<void> AchievementsUI::PlayMatch() {
  if (PellmoraGameManager* game = ServiceLocator::Pellmora()) co_await game->BeginPlayNewMatch(kMatchSource);
}

// Recognised, with nothing to open yet.
Engine::Task<void> AchievementsUI::PlayDaily() { co_return; }
Engine::Task<void> AchievementsUI::HandleActionLexora() { co_return; }

void AchievementsUI::GoToTilesTab() {
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active()) lobby->OnCosmeticsButtonClicked();
}

void AchievementsUI::GoToEventsTab() {
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active()) lobby->OnEventsButtonClicked();
}

// GetCellViewSize and GetCellView both choose the template here, which keeps a row's reserved
// height in step with the view that fills it. A new cell type needs a case here, a template
// reference and a line in Setup that hides the model.
Engine::CellView* AchievementsUI::TemplateFor(const AchievementUICellData& row) const {
  switch (row.Type) {
    case AchievementUICellData::CellType::Achievement: return AchievementUITemplate.Get();
    case AchievementUICellData::CellType::DailyContainer: return AchievementDailyUITemplate.Get();
    case AchievementUICellData::CellType::AchievementsHeader: return AchievementsHeader.Get();
    case AchievementUICellData::CellType::SeasonalAchievement: return SeasonalAchievementListItem.Get();
    case AchievementUICellData::CellType::DailyTasks: return AchievementDailyTaskUITemplate.Get();
  }
  return nullptr;
}

int AchievementsUI::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(_cellData.size());
}

float AchievementsUI::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) return 0;
  // The size comes from the template, not from a live cell, so it can be answered before any view
  // for the row exists. The dynamic_cast reaches the typed row interface from the plain CellView,
  // and a missing template counts as 0.
  const auto* model = dynamic_cast<const BaseScrollerCellView<AchievementUICellData>*>(
      TemplateFor(*_cellData[static_cast<std::size_t>(dataIndex)]));
  return model != nullptr ? model->GetSize() : 0;
}

Engine::CellView* AchievementsUI::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) return nullptr;
  const std::shared_ptr<AchievementUICellData>& row = _cellData[static_cast<std::size_t>(dataIndex)];
  Engine::CellView* cellTemplate = TemplateFor(*row);
  if (cellTemplate == nullptr) return nullptr;
  Engine::CellView* view = scroller.GetCellView(*cellTemplate);
  // Setup runs on every request, because a reused view may still show the row it held before.
  if (auto* rowView = dynamic_cast<BaseScrollerCellView<AchievementUICellData>*>(view)) rowView->Setup(row);
  return view;
}

}  // namespace Vevidu::Game
