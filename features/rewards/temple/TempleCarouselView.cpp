/*
 * Runs the cell's countdown: Setup starts it, each update ticks it into the two labels, and
 * enabling the cell checks the doors left.
 */
#include "features/rewards/temple/TempleCarouselView.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "features/rewards/temple/TempleManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TempleCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  // Null data skips only the base setup; the countdown starts either way.
  if (cellData != nullptr) CarouselScrollerItem::Setup(std::move(cellData));
  Setup();
}

void TempleCarouselView::OnPlayClicked() {
  Common::TaskExtensions::WrapErrors(TempleManager().BeginPlay("carousel", false));
}

void TempleCarouselView::OnEnable() {
  CarouselScrollerItem::OnEnable();
  TempleCountdown::CheckDoorsLeft(OnRefreshNeeded);
}

void TempleCarouselView::OnUpdate() {
  CarouselScrollerItem::OnUpdate();
  countdown_.Tick(timerLabel.Get(), pickaxeLabel.Get(), OnRefreshNeeded);
}

}  // namespace Vevidu::Game
