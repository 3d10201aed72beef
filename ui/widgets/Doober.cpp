/*
 * Creates a doober from an asset, places it on the dialog canvas and flies it along a bent path
 * between two screen points. The other Spawn overloads and SpawnClone turn nodes into screen
 * points and end in the overload that takes points, which calls Init and, with autoPlay, Play.
 * Play returns the task of a promise that AlmostComplete resolves, while the end of the flight
 * destroys the node. JustPlayFly leaves the promise alone and waits for the flight itself. Init
 * has to run before either, because it sets the end point in world space.
 */
#include "ui/widgets/Doober.h"

#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

// The installed asset manager, else the engine's registry.
Common::IAssetManager& Assets() {
  // Static, so that the returned reference stays valid after the call.
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed ? *installed : fallback;
}

Engine::Camera* DrawingCameraOf(const Engine::Node& node) {
  auto* canvas = node.GetComponentInParent<Engine::Canvas>(true);
  // Null when the node is under no canvas.
  return canvas ? canvas->DrawingCamera() : nullptr;
}

Engine::Vec2 ScreenCentre() {
  return {static_cast<float>(Engine::Screen::Width()) * 0.5F, static_cast<float>(Engine::Screen::Height()) * 0.5F};
}

// The screen point on the plane of `rect`, seen by the camera that draws it.
Engine::Vec3 ProjectOnto(const Engine::Node& rect, Engine::Vec2 screen) {
  // When the point cannot be projected, the raw pixels serve as world coordinates at depth 0.
  return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect.Rect(), screen, DrawingCameraOf(rect))
      .value_or(Engine::Vec3(screen.x, screen.y, 0));
}

}  // namespace

Engine::Vec2 Doober::ScreenPointOf(const Engine::Node& node) {
  return Engine::RectTransformUtility::WorldToScreenPoint(DrawingCameraOf(node), node.Rect().WorldPosition());
}

Engine::Task<Doober*> Doober::Spawn(Engine::Node* from, Engine::Node* to, bool autoPlay, std::int32_t iconEtid) {
  return Spawn(from, to, autoPlay, Asset, iconEtid);
}

// A plain function, not a coroutine: both nodes are read before it returns, so they need not
// outlive the call.
Engine::Task<Doober*> Doober::Spawn(Engine::Node* from, Engine::Node* to, bool autoPlay, std::string assetPath,
                                    std::int32_t iconEtid) {
  const Engine::Vec2 start = from ? ScreenPointOf(*from) : ScreenCentre();
  const Engine::Vec2 end = to ? ScreenPointOf(*to) : ScreenCentre();
  return Spawn(start, end, autoPlay, nullptr, std::move(assetPath), iconEtid);
}

Engine::Task<Doober*> Doober::Spawn(Engine::Vec2 fromScreenPos, Engine::Vec2 toScreenPos, bool autoPlay,
                                    Engine::Node* clone, std::string assetPath, std::int32_t iconEtid) {
  Engine::Node* node = Assets().CreateAsset(assetPath, "", true);
  // Thrown inside a coroutine, so the caller gets a faulted task and not an exception at the call.
  if (node == nullptr) throw std::runtime_error("The doober " + assetPath + " could not be created");
  auto* doober = node->GetComponent<Doober>();
  if (doober == nullptr) {
    // The object already exists at this point and would otherwise stay in the scene.
    Engine::Object::Destroy(node);
    throw std::runtime_error("The asset " + assetPath + " has no Doober");
  }
  doober->Init(fromScreenPos, toScreenPos, clone, iconEtid);
  if (autoPlay) {
    // The doober destroys itself when its flight ends, so the result is read through a handle that
    // turns null, not through the raw pointer.
    const Engine::Ref<Doober> self(*doober);
    co_await doober->Play();
    co_return self.Get();
  }
  co_return doober;
}

Engine::Task<Doober*> Doober::SpawnClone(Engine::Node& source, Engine::Node* to, bool autoPlay) {
  Engine::Node& copy = Engine::Node::Clone(source);
  // Hidden until ClonePlay turns it on, however long the caller waits before playing.
  copy.SetActive(false);
  const Engine::Vec2 start = ScreenPointOf(source);
  const Engine::Vec2 end = to ? ScreenPointOf(*to) : ScreenCentre();
  return Spawn(start, end, autoPlay, &copy, Asset, 0);
}

void Doober::Init(Engine::Vec2 startScreenPos, Engine::Vec2 endScreenPos, Engine::Node* clone, std::int32_t iconEtid) {
  clone_ = clone;
  startScreen_ = startScreenPos;
  endScreen_ = endScreenPos;
  // Under IconGroup the copy travels and fades with the doober; the zero position puts it on the
  // group's own.
  if (clone && IconGroup) {
    clone->SetParent(&IconGroup->GetNode(), true);
    clone->Rect().SetLocalPosition({0, 0, 0});
  }
  UIManager* ui = UIManager::Installed();
  if (ui && ui->DialogCanvas()) GetNode().SetParent(ui->DialogCanvas(), true);
  // An etid of 0 or less, as SpawnClone passes, leaves the asset's own icon. The task is not
  // awaited, so Init does not wait for the new icon.
  if (iconEtid > 0 && Icon && ui) Common::TaskExtensions::WrapErrors(ui->SetIcon(*Icon, iconEtid));
  // Read after the move to the dialog canvas, since the end points must lie in the plane of the
  // parent the doober flies under. Without a parent its own plane serves.
  const Engine::Node& plane = GetNode().Parent() ? *GetNode().Parent() : GetNode();
  startWorld_ = ProjectOnto(plane, startScreen_);
  endWorld_ = ProjectOnto(plane, endScreen_);
  GetNode().Rect().SetWorldPosition(startWorld_);
  GetNode().Rect().SetLocalScale(Engine::Vec3::One());
  SetTrail(false);
}

Engine::Task<void> Doober::Play() {
  // Not a coroutine: a doober destroyed before its flight ends takes the
  // promise and the waiting flows with it.
  playPromise_ = Engine::Promise<void>();
  if (clone_) {
    ClonePlay();
  } else {
    DefaultPlay();
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("PopupOpenWhoosh");
  return playPromise_.GetTask();
}

Engine::Task<void> Doober::JustPlayFly() {
  const Engine::Ref<Doober> self(*this);
  SetTrail(true);
  // Passing false leaves the destruction to the next line, so the node is destroyed before this
  // task completes. Nothing is destroyed if the flight did not complete or the doober is already
  // gone.
  const bool completed = co_await StartFlight(false).Completion();
  if (completed && self) Engine::Object::Destroy(&GetNode());
}

void Doober::DefaultPlay() {
  Engine::Node& node = GetNode();
  // With the default durations the pop ends at 0.2 s, the flight starts at 0.5 s, shrinking and
  // fading start at 0.9 s, the promise resolves at 0.95 s and the flight ends at 1.0 s.
  const float flightStart = ScaleDuration + HoldDelay;
  node.Rect().SetLocalScale(Engine::Vec3::One() * 0.5F);
  Engine::PropertyTweens::Scale(node, 1.5F, ScaleDuration).SetEase(Engine::Ease::OutBack);
  Engine::Tweens::DelayedCall(flightStart, [this] {
    SetTrail(true);
    StartFlight(true);
  }).SetTarget(node);
  Engine::PropertyTweens::Scale(node, 0.8F, 0.2F * FlyDuration).Delay(flightStart + 0.8F * FlyDuration);
  if (IconGroup)
    Engine::PropertyTweens::Fade(*IconGroup, 0, 0.2F * FlyDuration).Delay(flightStart + 0.8F * FlyDuration);
  Engine::Tweens::DelayedCall(
      flightStart + 0.9F * FlyDuration, [this] { AlmostComplete(); }, Engine::TimeBase::Unscaled)
      .SetTarget(node);
}

// Has no pop and no hold: growth, trail and flight start together. With the default 0.5 s flight
// the fade starts at 0.4 s and the promise resolves at 0.45 s. The copy must be set, which Play
// checks.
void Doober::ClonePlay() {
  clone_->SetActive(true);
  if (Icon) Icon->SetEnabled(false);
  Engine::PropertyTweens::Scale(*clone_, 1.5F, FlyDuration).SetEase(Engine::Ease::Linear);
  SetTrail(true);
  StartFlight(true);
  if (IconGroup) Engine::PropertyTweens::Fade(*IconGroup, 0, 0.2F * FlyDuration).Delay(0.8F * FlyDuration);
  Engine::Tweens::DelayedCall(
      0.9F * FlyDuration, [this] { AlmostComplete(); }, Engine::TimeBase::Unscaled)
      .SetTarget(GetNode());
}

// From (100, 200) to (1000, 1800) the bend is (190, 1000), where the straight line would pass x =
// 550 at that height. When both ends share their x or their y, the bend lies on the line and the
// flight is straight.
Engine::Tween Doober::StartFlight(bool destroyAtEnd) {
  const Engine::Vec3 start = GetNode().Rect().WorldPosition();
  // A tenth of the width with half of the height first curves the flight.
  const Engine::Vec3 bend(start.x + 0.1F * (endWorld_.x - start.x), start.y + 0.5F * (endWorld_.y - start.y),
                          endWorld_.z);
  Engine::Tween flight = Engine::PropertyTweens::Path(GetNode(), {bend, endWorld_}, FlyDuration, 10);
  if (destroyAtEnd) flight.OnComplete([this] { Engine::Object::Destroy(&GetNode()); });
  return flight;
}

void Doober::SetTrail(bool on) {
  // The trail is optional; an asset without one simply flies bare.
  if (Trail) Trail->emitting = on;
}

// Callers waiting on Play resume with a tenth of the flight still to go, so the doober is still
// there at that moment.
void Doober::AlmostComplete() {
  SetTrail(false);
  playPromise_.TrySetResult();
}

}  // namespace Vevidu::Game
