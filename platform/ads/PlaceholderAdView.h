#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "platform/ads/AdRecords.h"

namespace Engine {
class Label;
}

namespace Platform::Ads {

// The stand-in's full-screen ad in the game window: a modal placeholder over
// everything, drawn with the engine, with the ad's format and network, a
// countdown of virtual seconds and a close button that works at any time.
// It answers once, on the main thread after the click's frame, whether the
// countdown had ended (so a reward is due), then closes.
class PlaceholderAdView {
 public:
  static constexpr const char* RootName = "StandInAd";

  PlaceholderAdView(AdFormat format, const AdInfo& info, double countdownSeconds, std::function<void(bool)> closed);
  ~PlaceholderAdView();
  PlaceholderAdView(const PlaceholderAdView&) = delete;
  PlaceholderAdView& operator=(const PlaceholderAdView&) = delete;

  bool IsOpen() const;

 private:
  void Tick(int secondsLeft);
  void Answer();

  AdFormat format_;
  Engine::Ref<Engine::Node> root_;
  Engine::Ref<Engine::Label> countdown_;
  std::function<void(bool)> closed_;
  bool finished_ = false;
  double startedAt_ = 0;
  std::vector<Engine::Subscription> clicks_;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::Ads
