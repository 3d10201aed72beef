#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

// The stand-in's banner in the game window: a full-width bar labelled "Ad"
// at the top, middle or bottom, as its position says, over the game but
// under full-screen ads. It starts hidden.
class BannerBar {
 public:
  static constexpr const char* RootName = "StandInBanner";

  BannerBar(AdViewPosition position, bool tablet);
  ~BannerBar();
  BannerBar(const BannerBar&) = delete;
  BannerBar& operator=(const BannerBar&) = delete;

  void SetColor(Engine::Color color);
  void SetVisible(bool visible);

 private:
  Engine::Ref<Engine::Node> root_;
  Engine::Ref<Engine::Node> bar_;
};

}  // namespace Platform::Ads
