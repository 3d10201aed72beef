#include "ui/core/AdSensitiveInset.h"

#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void AdSensitiveInset::OnCreate() {
  canonicalBottom_ = GetNode().Rect().OffsetMin().y;
  Apply();
}

void AdSensitiveInset::OnUpdate() { Apply(); }

void AdSensitiveInset::Apply() {
  const UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  const bool visible = ui->MainAdBarVisible();
  // A layout may set OffsetY once the element is made, while the bar already shows.
  if (visible == adsVisible_ && (!visible || OffsetY == appliedOffsetY_)) return;
  adsVisible_ = visible;
  appliedOffsetY_ = OffsetY;
  auto& rect = GetNode().Rect();
  rect.SetOffsetMin({rect.OffsetMin().x, visible ? canonicalBottom_ + OffsetY : canonicalBottom_});
}

}  // namespace Vevidu::Game
