/*
 * Draws the full-screen ad, schedules its countdown on the dispatcher and waits for the close
 * button. Each tick updates the label, and the one that reaches zero sets the finished flag; the
 * close click hands that flag to the owner's callback. The callback doubles as the open state: the
 * first click takes it out, so later clicks do nothing. The end of the countdown alone leaves the
 * ad open.
 */
#include "platform/ads/PlaceholderAdView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Ads {
namespace {

// Above every screen and dialog of the game, and above the banner.
constexpr int kAdSortingOrder = 30010;
const Engine::Color kBackdrop(0.07f, 0.08f, 0.12f, 1);
const Engine::Color kCard(0.2f, 0.45f, 0.85f, 1);
const Engine::Color kMuted(0.75f, 0.78f, 0.85f, 1);
const Engine::Color kCreative(0.13f, 0.3f, 0.62f, 1);

const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "Rewarded ad";
    case AdFormat::AppOpen: return "App-open ad";
    default: return "Interstitial ad";
  }
}

// With 3 seconds left a rewarded ad reads "Reward in 3 s" and the others "Ad ends in 3 s"; zero or
// less gives the closing text.
std::string CountdownText(AdFormat format, int secondsLeft) {
  if (secondsLeft <= 0) return format == AdFormat::Rewarded ? "Reward earned" : "Ad finished";
  const std::string left = std::to_string(secondsLeft) + " s";
  return format == AdFormat::Rewarded ? "Reward in " + left : "Ad ends in " + left;
}

}  // namespace

PlaceholderAdView::PlaceholderAdView(AdFormat format, const AdInfo& info, double countdownSeconds,
                                     std::function<void(bool)> closed)
    : format_(format), closed_(std::move(closed)) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kAdSortingOrder).Add<Engine::CanvasScaler>();
  // The ad covers the game and takes every touch.
  root.Child("Backdrop").Stretch().Image(kBackdrop).Touchable(true);
  auto card = root.Child("Card").Anchor(Engine::AnchorPreset::Center, {0, 80}).Size(860, 900).Panel(kCard, 48);
  card.Child("Badge").StretchTop(200, 60).Label("Ad", 150);
  card.Child("Title").StretchTop(90, 300).Label(Title(format), 64);
  card.Child("Network").StretchTop(70, 420).Label(info.networkName, 44, kMuted);
  // Where an advertiser's creative would play.
  auto creative = card.Child("Creative").Stretch(60, 560, 60, 60).Panel(kCreative, 32);
  creative.Child("Text").Stretch().Label("Placeholder creative", 40, kMuted);
  // Rounded up so that a part of a second still counts: 2.5 starts the label at 3.
  const int whole = static_cast<int>(std::ceil(countdownSeconds));
  auto countdown = root.Child("Countdown").Anchor(Engine::AnchorPreset::Bottom, {0, 260}).Size(900, 110);
  countdown.Label(CountdownText(format, whole), 56);
  countdown_ = countdown.Get<Engine::Label>();
  auto close = root.Child("CloseButton").Anchor(Engine::AnchorPreset::TopRight, {-50, -50}).Size(130, 130);
  close.Panel(Engine::Color(1, 1, 1, 0.9f), 65).Button();
  close.Child("Text").Stretch().Label("X", 64, kBackdrop);
  clicks_.push_back(close.Get<Engine::Button>()->onClick.Subscribe([this] { Answer(); }));

  startedAt_ = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  for (int passed = 1; passed <= whole; ++passed) {
    // For 2.5 seconds the ticks fall at 1, 2 and min(3, 2.5) = 2.5, leaving 2, 1 and 0, so the
    // last one marks the true end. Each is measured from the start, so a late tick does not delay
    // the next.
    const double due = startedAt_ + std::min<double>(passed, countdownSeconds);
    // The dispatcher may still hold ticks when the view is destroyed; the watch keeps them from
    // touching it.
    Engine::Dispatcher::Main().RunAt(due, [this, alive = lifetime_.Watch(), left = whole - passed] {
      if (alive) Tick(left);
    });
  }
  // Without a countdown the loop schedules no tick, so nothing else would set the flag.
  if (whole <= 0) finished_ = true;
}

PlaceholderAdView::~PlaceholderAdView() {
  // The click handler captures this view, so it is unsubscribed first. A view destroyed before any
  // click never calls its callback.
  clicks_.clear();
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
}

bool PlaceholderAdView::IsOpen() const { return closed_ != nullptr && root_.Get() != nullptr; }

void PlaceholderAdView::Tick(int secondsLeft) {
  if (secondsLeft <= 0) finished_ = true;
  if (auto* label = countdown_.Get()) label->SetText(CountdownText(format_, secondsLeft));
}

void PlaceholderAdView::Answer() {
  if (!closed_) return;
  // The callback moves into the posted task along with a copy of the flag, so the answer still
  // arrives if this view is destroyed in between.
  auto closed = std::exchange(closed_, nullptr);
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
  // Never inside the click: the owner drops this view from its answer.
  Engine::Post([closed = std::move(closed), watched = finished_] { closed(watched); });
}

}  // namespace Platform::Ads
