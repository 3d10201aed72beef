/*
 * Builds a canvas with one touchable bar, then changes only the bar's colour and whether the root
 * is active. Both nodes are held through refs that are checked before use, so a call after the
 * nodes have gone does nothing.
 */
#include "platform/ads/BannerBar.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Ads {
namespace {

// Must stay below the 30010 of PlaceholderAdView, or the banner would draw over a full-screen ad.
constexpr int kBannerSortingOrder = 29990;
// 50 and 90 density-independent units at the reference canvas's density.
constexpr float kPhoneHeight = 150;
constexpr float kTabletHeight = 270;
// Seen through a transparent background until the game sets its colour.
const Engine::Color kStrip(0.96f, 0.8f, 0.25f, 1);
const Engine::Color kInk(0.1f, 0.1f, 0.12f, 1);

// The bar spans the width, so left, centre and right of an edge all give the same bar.
bool AtTop(AdViewPosition position) {
  return position == AdViewPosition::TopLeft || position == AdViewPosition::TopCenter ||
         position == AdViewPosition::TopRight;
}

bool AtBottom(AdViewPosition position) {
  return position == AdViewPosition::BottomLeft || position == AdViewPosition::BottomCenter ||
         position == AdViewPosition::BottomRight;
}

}  // namespace

BannerBar::BannerBar(AdViewPosition position, bool tablet) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kBannerSortingOrder).Add<Engine::CanvasScaler>();
  const float height = tablet ? kTabletHeight : kPhoneHeight;
  auto bar = root.Child("Bar");
  if (AtTop(position)) {
    bar.StretchTop(height);
  } else if (AtBottom(position)) {
    bar.StretchBottom(height);
  } else {
    bar.Anchor(Engine::AnchorPreset::Center).Size(1080, height);
  }
  bar.Image(Engine::Color::Clear()).Touchable(true);
  bar.Child("Strip").Stretch(60, 12, 60, 12).Panel(kStrip, 18);
  // The text grows with the bar: 0.45 x 150 = 67.5 on a phone, 0.45 x 270 = 121.5 on a tablet.
  bar.Child("Label").Stretch().Label("Ad", height * 0.45f, kInk);
  bar_ = bar.GetNode();
  root_->SetActive(false);
}

BannerBar::~BannerBar() {
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
}

void BannerBar::SetColor(Engine::Color color) {
  if (auto* bar = bar_.Get()) {
    if (auto* image = bar->GetComponent<Engine::Image>()) image->SetColor(color);
  }
}

void BannerBar::SetVisible(bool visible) {
  if (auto* root = root_.Get()) root->SetActive(visible);
}

}  // namespace Platform::Ads
