/*
 * Fills one grid cell with a boss's name and portrait when the grid hands it new data, replacing
 * the portrait of the boss it showed before.
 */
#include "features/ladders/dueljourney/DuelJourneyBossStatsCellItem.h"

#include <memory>

#include "common/hub/ServiceLocator.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void DuelJourneyBossStatsCellItem::OnNewDataReceived() {
  data_ = std::dynamic_pointer_cast<DuelJourneyBossStatsCellData>(Data);
  // Data of another type leaves the former name and portrait in place.
  if (data_ == nullptr) return;
  Common::SafeSetExtensions::SafeSetText(bossNameText, data_->discovered ? data_->name : UnknownName);
  SetIcon(data_->icon);
}

void DuelJourneyBossStatsCellItem::SetIcon(const std::string& icon) {
  if (icon == loadedIcon_) return;
  loadedIcon_ = icon;
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (assets == nullptr || !iconContainer) return;
  Engine::Node* portrait = assets->CreateAsset(icon, "", true);
  if (portrait == nullptr) return;
  // The old portrait goes once its replacement exists, so the container does not hold two.
  if (loadedIconObj) Engine::Object::Destroy(loadedIconObj.Get());
  loadedIconObj = portrait;
  Common::UIUtils::SetParentScaleToFit(*portrait, *iconContainer);
  if (auto* widget = portrait->GetComponent<DuelJourneyBoss>(); widget != nullptr && data_ != nullptr) {
    widget->Setup(true, !data_->discovered);
    widget->SetDefeatCount(data_->count);
  }
}

}  // namespace Vevidu::Game
