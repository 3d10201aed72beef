/*
 * Shows the collection level ladder and plays the count-up after a gain. Display packs the
 * parameters and returns a task that Close completes; Show resets the view, becomes the scroller's
 * delegate and calls Render. Render turns the manager's ladder into cell data, highest rung first,
 * and the scroller reads that data back through the three delegate methods. On a gain, Render
 * draws the level from before it and starts AnimateProgress, which raises the bar, the scroll
 * position and the counter together and unlocks rungs through the index map Render filled.
 */
#include "features/tiles/CollectionLevelDialog.h"

#include <algorithm>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/analytics/Stats.h"
#include "features/tiles/CollectionHelpDialog.h"
#include "features/tiles/CollectionLevelCellView.h"
#include "features/tiles/CollectionLevelManager.h"
#include "game/events/events_view.pb.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr float kBadgeScale = 1.3F;
constexpr float kBadgeSeconds = 0.5F;
constexpr float kContinueFadeSeconds = 0.5F;
constexpr std::int32_t kStartAtEndUpToLevel = 8;

using Common::N0;

// Gives 0 while no player is loaded, so the ladder can still be drawn, with its rungs locked.
std::int32_t CollectionLevelNow() {
  Player* player = GameState::Player();
  return player != nullptr ? player->GetResourceValue(KnownETs::ResourceCollectionLevel, GameTime::Now(), true) : 0;
}

// Changes the height alone and keeps the width; an unset node is ignored, so callers need no check
// of their own.
void SetHeight(const Engine::Ref<Engine::Node>& node, float height) {
  if (!node) return;
  const Engine::Vec2 size = node->Rect().SizeDelta();
  node->Rect().SetSizeDelta(Engine::Vec2(size.x, height));
}

void RaiseShown() {
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent shown;
    shown.mutable_collection_level_shown();
    bus->RaiseEvent(std::move(shown), false);
  }
}

}  // namespace

Engine::Task<bool> CollectionLevelDialog::Display(std::string source, std::int32_t collectionIncrease) {
  auto parameters = std::make_shared<CollectionLevelDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->Source = std::move(source);
  parameters->CollectionIncrease = collectionIncrease;
  // The task has to be taken here, because the next line moves the parameters away and the pointer
  // may be null afterwards.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// One signal for all ladders, created on first use. It is how an open ladder hears that another
// has closed.
Engine::Signal<>& CollectionLevelDialog::OnInstanceClosed() {
  static Engine::Signal<> closed;
  return closed;
}

// Low levels start at the end of the list, where the lowest rungs are. Otherwise the list aims 2
// to 4 levels above the shown one, shifted by up to 5 levels depending on the distance from the
// middle. Example: shown 20, increase -1, top 100 gives c = 22 and h = 50, a shift of 5 * 28 / 50
// = 2.8, and 1 - 19.2 / 100 = 0.808. The test for top also keeps an empty ladder, where top is -1,
// out of the divisions.
float CollectionLevelDialog::StartPosition(std::int32_t shown, std::int32_t increase, std::int32_t top) {
  if (shown <= kStartAtEndUpToLevel || top <= 0) return 1;
  const float c = static_cast<float>(shown + std::clamp(increase, 2, 4));
  const float h = static_cast<float>(top) / 2;
  return 1 - (c - 5 * (h - c) / h) / static_cast<float>(top);
}

void CollectionLevelDialog::Show() {
  closed_ = false;
  parameters_ = std::dynamic_pointer_cast<CollectionLevelDialogParameters>(BaseParameters());
  if (parameters_ != nullptr) promise_ = parameters_->Promise;
  GetNode().SetActive(true);
  if (TemplateContainer) TemplateContainer->SetActive(false);
  if (ChestOverlay) ChestOverlay->Hide();
  if (AnimatingCollectionLevelIncrease) {
    AnimatingCollectionLevelIncrease->Rect().SetLocalScale(Engine::Vec3(1, 1, 1));
    AnimatingCollectionLevelIncrease->SetActive(false);
  }
  // Hidden and fully transparent until AnimateProgress ends, which then fades it in from 0.
  if (AnimatingCollectionContinueButton) {
    AnimatingCollectionContinueButton->alpha = 0;
    AnimatingCollectionContinueButton->GetNode().SetActive(false);
  }
  // The flag is static, so a claim cut short in an earlier ladder could otherwise leave it set for
  // this one.
  CollectionLevelCellView::ResetAnyClaiming();
  if (CollectionLevelTemplate) CollectionLevelTemplate->cellIdentifier = "CollectionLevelCell";
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    // The delegate is set before Init, and both come before Render, whose ReloadData needs a
    // delegate to ask for cells.
    scroller->SetDelegate(this);
    scroller->Init();
  }
  Stats::Count(StatsAction::collection_dialog_viewed,
               {{StatsProp::source, parameters_ != nullptr ? parameters_->Source : std::string()},
                {StatsProp::collection_level, CollectionLevelNow()}});
  Render();
  Subscribe();
}

void CollectionLevelDialog::LookForScripts() {
  if (IUXScriptManager* scripts = ServiceLocator::UXScripts())
    scripts->LookForAndStartScripts(game::CollectionLevelDialogContext, -1, "", -1);
}

std::shared_ptr<CollectionLevelCellData> CollectionLevelDialog::GetOrCreateCellData() {
  if (pooledData_.empty()) return std::make_shared<CollectionLevelCellData>();
  std::shared_ptr<CollectionLevelCellData> data = std::move(pooledData_.back());
  pooledData_.pop_back();
  return data;
}

void CollectionLevelDialog::Render() {
  if (MyProfile) MyProfile->SetupAsMe();
  // Old rung objects go back to the pool for reuse. They keep their former values, which is why
  // the loop below writes all five rung fields each time.
  for (auto& data : cellData_) pooledData_.push_back(std::move(data));
  cellData_.clear();
  cellDataIndicesAnimatedUnlocked_.clear();

  const std::int32_t increase = parameters_ != nullptr ? parameters_->CollectionIncrease : -1;
  const std::int32_t current = CollectionLevelNow();
  std::int32_t shown = current;
  if (increase < 1) {
    RaiseShown();
    LookForScripts();
  } else {
    // Starts from the level before the gain: with a current level of 12 and an increase of 3 the
    // ladder first shows 9.
    shown = current - increase;
    if (AnimatingCollectionLevelIncreaseLabel) AnimatingCollectionLevelIncreaseLabel->SetText("+" + N0(increase));
    if (AnimatingCollectionLevelIncrease) AnimatingCollectionLevelIncrease->SetActive(true);
  }
  if (CollectionLevelResource) CollectionLevelResource->SetText(N0(shown));

  totalSize_ = 0;
  std::int32_t top = -1;
  const auto* levels = dynamic_cast<const CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
  static const std::vector<game::CollectionLevelReward> kNone;
  const std::vector<game::CollectionLevelReward>& ladder = levels != nullptr ? levels->CollectionLevelUnlocks() : kNone;
  // Runs from the highest rung down, so data index 0 is the top of the list and the first
  // threshold met becomes top.
  for (int i = static_cast<int>(ladder.size()) - 1; i >= 0; --i) {
    const game::CollectionLevelReward& entry = ladder[static_cast<std::size_t>(i)];
    const std::int32_t threshold = entry.collection_level_threshold();
    if (top == -1) top = threshold;
    const std::int32_t previous = i == 0 ? 0 : ladder[static_cast<std::size_t>(i - 1)].collection_level_threshold();
    // Thresholds 5 and 8 give a rung of 60 * 3 = 180 with the default height. The lowest rung also
    // gets MinProgressHeight, so the rungs add up to 120 + 60 * top, the same scale the bar uses
    // below.
    const float height =
        HeightPerCollectionLevel * static_cast<float>(threshold - previous) + (i == 0 ? MinProgressHeight : 0);
    totalSize_ += height;
    std::shared_ptr<CollectionLevelCellData> data = GetOrCreateCellData();
    data->Unlock = entry;
    data->Size = height;
    data->LeftAligned = i % 2 == 0;
    data->NumStubs = threshold - previous - 1;
    data->Locked = shown < threshold;
    // Remembers rungs passed by the gain, keyed by threshold. The current size is the index this
    // rung is about to get, so this must stay ahead of the push_back.
    if (data->Locked && current >= threshold) cellDataIndicesAnimatedUnlocked_[threshold] = cellData_.size();
    cellData_.push_back(std::move(data));
  }

  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    // Comes after the loop because the scroller takes the number and sizes of its cells from
    // cellData_.
    scroller->ReloadData(StartPosition(shown, increase, top));
  }
  SetProgressHeight(MinProgressHeight + HeightPerCollectionLevel * static_cast<float>(shown));
  if (ContentRt) {
    // The content height includes the scroller's padding at both ends; taking it off leaves the
    // bar's containers as tall as the rungs.
    const float padding = Scroller ? Scroller->paddingStart + Scroller->paddingEnd : 0;
    const float height = ContentRt->Rect().SizeDelta().y - padding;
    SetHeight(ProgressContainerRt, height);
    SetHeight(ProgressContainerCurrency, height);
  }
  // Started last, since the animation continues from the bar height and scroll position set above.
  if (increase > 0) Common::TaskExtensions::WrapErrors(AnimateProgress());
}

Engine::Task<void> CollectionLevelDialog::AnimateProgress() {
  // The dialog can go away during any delay, so self is tested after each co_await before a member
  // is touched.
  const Engine::Ref<CollectionLevelDialog> self(this);
  if (AnimatingCollectionLevelIncrease) {
    Engine::PropertyTweens::Scale(*AnimatingCollectionLevelIncrease, kBadgeScale, kBadgeSeconds)
        .SetEase(Engine::Ease::OutBack);
  }
  co_await Engine::Delay(kStepMs);
  if (!self) co_return;
  if (AnimatingCollectionLevelIncrease && CollectionLevelResource) {
    Engine::PropertyTweens::Move(*AnimatingCollectionLevelIncrease,
                                 CollectionLevelResource->GetNode().Rect().WorldPosition(), kBadgeSeconds)
        .SetEase(Engine::Ease::InCubic);
  }
  co_await Engine::Delay(kStepMs);
  if (!self) co_return;
  if (AnimatingCollectionLevelIncrease) AnimatingCollectionLevelIncrease->SetActive(false);

  const std::int32_t n = parameters_ != nullptr ? parameters_->CollectionIncrease : 0;
  const std::int32_t current = CollectionLevelNow();
  // Matches the loop below, which waits kStepMs per level: a gain of 3 takes 1.5 seconds in both.
  const float seconds = static_cast<float>(n) * static_cast<float>(kStepMs) / 1000;
  Engine::Tweens::To<float>([this] { return GetProgressHeight(); }, [this](float h) { SetProgressHeight(h); },
                            MinProgressHeight + HeightPerCollectionLevel * static_cast<float>(current), seconds)
      .SetTarget(*this);
  // An empty ladder has size 0 and would divide by zero. Otherwise the list moves up by the share
  // of its height that the gain covers: 3 levels in a ladder of 6120 are 180 / 6120, about 0.03.
  if (totalSize_ > 0) {
    Engine::Tweens::To<float>([this] { return GetScrollPos(); }, [this](float p) { SetScrollPos(p); },
                              GetScrollPos() + HeightPerCollectionLevel * static_cast<float>(n) / totalSize_, seconds)
        .SetTarget(*this);
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    // With current 12 and n 3 the steps are 10, 11 and 12, so the counter ends on the current
    // level.
    const std::int32_t level = current - n + k;
    if (CollectionLevelResource) CollectionLevelResource->SetText(N0(level));
    const auto found = cellDataIndicesAnimatedUnlocked_.find(level);
    if (found != cellDataIndicesAnimatedUnlocked_.end()) {
      const std::size_t index = found->second;
      // The data is unlocked even when the rung has no cell on screen, so it appears unlocked once
      // scrolled into view. A cell that is on screen is told directly.
      if (index < cellData_.size()) cellData_[index]->Locked = false;
      Engine::RecyclingScroller* scroller = Scroller.Get();
      auto* view =
          scroller != nullptr
              ? dynamic_cast<CollectionLevelCellView*>(scroller->GetCellViewAtDataIndex(static_cast<int>(index)))
              : nullptr;
      if (view != nullptr) view->OnCollectionLevelReached();
      cellDataIndicesAnimatedUnlocked_.erase(found);
    }
    co_await Engine::Delay(kStepMs);
    if (!self) co_return;
  }
  cellDataIndicesAnimatedUnlocked_.clear();
  // Without a gain Render does this at once; here it waits until the count-up is over. Scripts are
  // looked for unless one is already running.
  RaiseShown();
  IUXScriptManager* scripts = ServiceLocator::UXScripts();
  if (scripts == nullptr || !scripts->IsScriptActive()) LookForScripts();
  if (AnimatingCollectionContinueButton) {
    AnimatingCollectionContinueButton->GetNode().SetActive(true);
    Engine::PropertyTweens::Fade(*AnimatingCollectionContinueButton, 1, kContinueFadeSeconds)
        .SetEase(Engine::Ease::OutCubic);
  }
}

void CollectionLevelDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
  // Set before the signal is raised. Other ladders close from their handlers and raise it again in
  // turn, and closed_ together with the dropped subscription keeps this one from closing a second
  // time.
  closed_ = true;
  Unsubscribe();
  OnInstanceClosed().Raise();
}

void CollectionLevelDialog::Subscribe() {
  // Dropping the old subscription first means that repeated calls to Show leave a single handler.
  Unsubscribe();
  closedSubscription_.subscription = OnInstanceClosed().Subscribe([this] { HandleOnInstanceClosed(); });
}

void CollectionLevelDialog::Unsubscribe() { closedSubscription_.subscription = Engine::Subscription(); }

void CollectionLevelDialog::HandleOnInstanceClosed() {
  if (!closed_) Close();
}

void CollectionLevelDialog::OnHelpClicked() { Common::TaskExtensions::WrapErrors(CollectionHelpDialog::Display()); }

float CollectionLevelDialog::GetProgressHeight() const { return ProgressRt ? ProgressRt->Rect().SizeDelta().y : 0; }

void CollectionLevelDialog::SetProgressHeight(float height) {
  SetHeight(ProgressRt, height);
  SetHeight(ProgressCurrency, height);
}

float CollectionLevelDialog::GetScrollPos() const {
  // The scroller counts from the top, so its position is turned round here and back in
  // SetScrollPos. Position 0.75 with a scroll size of 4000 sets the scroller to 1000.
  return Scroller ? 1 - std::clamp(Scroller->NormalizedScrollPosition(), 0.0F, 1.0F) : 0;
}

void CollectionLevelDialog::SetScrollPos(float position) {
  if (Scroller) Scroller->SetScrollPosition((1 - position) * Scroller->ScrollSize());
}

int CollectionLevelDialog::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

float CollectionLevelDialog::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  return dataIndex >= 0 && dataIndex < static_cast<int>(cellData_.size())
             ? cellData_[static_cast<std::size_t>(dataIndex)]->Size
             : 0;
}

// Takes a cell from the scroller and fills it for the rung. ParentDialog is set before Setup so
// that it is available there. An index out of range returns the cell unfilled, and a missing
// template returns null.
Engine::CellView* CollectionLevelDialog::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                     int /*cellIndex*/) {
  if (!CollectionLevelTemplate) return nullptr;
  auto* view = dynamic_cast<CollectionLevelCellView*>(scroller.GetCellView(*CollectionLevelTemplate));
  if (view != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(cellData_.size())) {
    view->ParentDialog = Engine::Ref<CollectionLevelDialog>(this);
    view->Setup(cellData_[static_cast<std::size_t>(dataIndex)]);
  }
  return view;
}

}  // namespace Vevidu::Game
