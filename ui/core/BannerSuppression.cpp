/*
 * Counts holds on the bar itself: the first hold saves the bar's suppression and the last one
 * restores it. Begin also takes a lifetime token, which End reads before it touches the bar.
 */
#include "ui/core/BannerSuppression.h"

#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void BannerSuppression::Begin() {
  const UIManager* manager = UIManager::Installed();
  Begin(manager != nullptr ? manager->MainAdBanner() : nullptr);
}

void BannerSuppression::Begin(IAdBanner* banner) {
  End();  // a second Begin must not lose the value kept by the first
  if (banner == nullptr) return;
  banner_ = banner;
  bannerAlive_ = banner->Watch();
  // Read before the write below; a later hold would find true and save that instead.
  if (banner->holds_++ == 0) banner->suppressedBeforeHolds_ = banner->Suppress();
  banner->SetSuppress(true);
}

void BannerSuppression::End() {
  if (banner_ == nullptr) return;
  IAdBanner* banner = banner_;
  const bool alive = bannerAlive_.has_value() && bannerAlive_->Alive();
  banner_ = nullptr;
  bannerAlive_.reset();
  if (alive && --banner->holds_ == 0) banner->SetSuppress(banner->suppressedBeforeHolds_);
}

}  // namespace Vevidu::Game
