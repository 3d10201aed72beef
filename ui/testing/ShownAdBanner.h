#pragma once

#include <string>
#include <vector>

#include "platform/ads/BannerBar.h"
#include "ui/core/IAdBanner.h"

namespace Engine {
class Harness;
}  // namespace Engine

namespace Vevidu::Game {

class UIManager;

// The ad bar with a phone's banner up for as long as it lives, for the pictures and checks of a screen above it: the
// UI manager sees a banner that shows, and the stand-in's bar is drawn along the bottom edge. A screen that holds
// the bar down takes both away until it lets the bar up again.
class ShownAdBanner final : public IAdBanner {
 public:
  static constexpr const char* BarPath = "StandInBanner/Bar";

  explicit ShownAdBanner(UIManager& ui);
  ~ShownAdBanner() override;
  ShownAdBanner(const ShownAdBanner&) = delete;
  ShownAdBanner& operator=(const ShownAdBanner&) = delete;

  bool IsVisible() const override { return !suppressed_; }
  bool Suppress() const override { return suppressed_; }
  void SetSuppress(bool suppress) override;

  // Every finding of the screen checks on the frame the harness last drew, one line each ("rule node: text"), the
  // bar taken as what stands on the bottom edge.
  static std::vector<std::string> Findings(Engine::Harness& harness);

 private:
  UIManager& ui_;
  Platform::Ads::BannerBar bar_;
  bool suppressed_ = false;
};

}  // namespace Vevidu::Game
