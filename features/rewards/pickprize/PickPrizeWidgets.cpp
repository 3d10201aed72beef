#include "features/rewards/pickprize/PickPrizeWidgets.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

std::string AmountText(const game::Grant& grant) { return "x" + std::to_string(grant.grant_amount()); }

void LoadIcon(const Engine::Ref<Engine::Image>& image, std::int32_t etid) {
  UIManager* manager = UIManager::Installed();
  if (image && manager != nullptr) Common::TaskExtensions::WrapErrors(manager->SetIcon(*image, etid));
}

void SetShown(const Engine::Ref<Engine::Image>& image, bool shown) {
  if (image) image->GetNode().SetActive(shown);
}

}  // namespace

void PickPrizeRewardPathItem::Setup(const game::Grant& grant, bool asIcon) {
  if (amtLabel) amtLabel->SetText(AmountText(grant));
  if (asIcon) {
    LoadIcon(icon, grant.grant_subject_id());
    return;
  }
  if (grant.grant_type() != game::TileStyleGrant) {
    if (stateSwitch) stateSwitch->SetState(ET::GetName(grant.grant_subject_id()));
    return;
  }
  if (stateSwitch) stateSwitch->SetState("tile");
  LoadIcon(tileIcon, grant.grant_subject_id());
}

void PickPrizeRewardPath::Setup(bool next) {
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  const auto peek = manager.GetJackpotPeekRewards(next);
  const game::PickPrizeState record = manager.GetState();
  for (std::size_t i = 0; i < jackpotInfos.size(); ++i) {
    PickPrizeRewardPathItem* item = jackpotInfos[i].Get();
    if (item == nullptr) continue;
    const std::int32_t stageIndex = item->stage - 1;
    item->GetNode().SetActive(!showProgress || stageIndex > record.stage());
    const auto found = peek.find(stageIndex);
    // Without a peek entry the item keeps what it showed before.
    if (found != peek.end()) item->Setup(found->second, i == 0);
  }
  if (!showProgress) return;
  if (progressLabel) {
    progressLabel->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "level_label",
                                              {{"levelNum", std::to_string(record.stage() + 1)}}));
  }
  const auto marker = static_cast<std::size_t>(record.stage());
  if (progress && marker < progressMarkers.size() && progressMarkers[marker]) {
    progress->SetParent(progressMarkers[marker].Get(), true);
    progress->Rect().SetAnchoredPosition({0, 0});
  }
}

void PickPrizeRewardItem::Setup(const game::Grant& reward) {
  grant_ = reward;
  if (rewardAmount) {
    rewardAmount->SetText(AmountText(grant_));
    rewardAmount->SetAlpha(1);
  }
  const bool tile = grant_.grant_type() == game::TileStyleGrant;
  if (rewardAmount) rewardAmount->GetNode().SetActive(!tile);
  SetShown(icon, !tile);
  SetShown(tileIcon, tile);
  LoadIcon(tile ? tileIcon : icon, grant_.grant_subject_id());
}

void PickPrizeRewardItem::AddAmount(std::int32_t amount) {
  grant_.set_grant_amount(grant_.grant_amount() + amount);
  if (rewardAmount) rewardAmount->SetText(AmountText(grant_));
}

}  // namespace Vevidu::Game
