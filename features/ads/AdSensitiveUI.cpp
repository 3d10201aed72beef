#include "features/ads/AdSensitiveUI.h"

#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void AdSensitiveUI::OnCreate() {
  canonicalOffset_ = GetNode().Rect().AnchoredPosition();
  Apply();
}

void AdSensitiveUI::OnUpdate() { Apply(); }

void AdSensitiveUI::Apply() {
  const UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  const bool visible = ui->MainAdBarVisible();
  // A layout may set OffsetY once the element is made, while the bar already shows.
  if (visible == adsVisible_ && (!visible || OffsetY == appliedOffsetY_)) return;
  adsVisible_ = visible;
  appliedOffsetY_ = OffsetY;
  GetNode().Rect().SetAnchoredPosition(visible ? AdOffset() : canonicalOffset_);
}

}  // namespace Vevidu::Game
