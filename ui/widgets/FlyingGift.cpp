/*
 * Creates a gift under a container, moves it along a bent path to the centre of the screen and
 * swells it there. Two chains of tweens carry it: the flight with the first swelling, then Burst
 * with the last swelling and the fade. The caller's task hangs on a promise held by the component,
 * which Burst fulfils.
 */
#include "ui/widgets/FlyingGift.h"

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

// The installed asset manager, else the engine's registry.
Common::IAssetManager& Assets() {
  // The installed manager is looked up on each call, so one installed later is used from then on.
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed ? *installed : fallback;
}

}  // namespace

Engine::Task<bool> FlyingGift::FlyToCenterScreen(Engine::Node& container, Engine::Vec3 position) {
  Engine::Node* node = Assets().CreateAsset(Asset, "", true);
  if (node == nullptr) throw std::runtime_error(std::string("The flying gift ") + Asset + " could not be created");
  auto* gift = node->GetComponent<FlyingGift>();
  if (gift == nullptr) {
    // The node already exists here, so it is removed before the fault is raised.
    Engine::Object::Destroy(node);
    throw std::runtime_error(std::string("The asset ") + Asset + " has no FlyingGift");
  }
  Common::UIUtils::SetParent(*node, container, true);
  // Set after the new parent, so that the change of parent has no say in where the flight starts.
  node->Rect().SetWorldPosition(position);
  co_return co_await gift->Fly();
}

Engine::Task<bool> FlyingGift::Fly() {
  promise_ = Engine::Promise<bool>();
  Engine::Node& node = GetNode();
  const Engine::Vec3 p = node.Rect().WorldPosition();
  const Engine::Vec2 centre{static_cast<float>(Engine::Screen::Width()) * 0.5F,
                            static_cast<float>(Engine::Screen::Height()) * 0.5F};
  auto* canvas = node.GetComponentInParent<Engine::Canvas>(true);
  const Engine::Node& plane = node.Parent() ? *node.Parent() : node;
  // The screen's centre is projected onto the parent's rectangle, or the node's own when it has no
  // parent. If that fails, the pixel position itself serves as the target.
  const Engine::Vec3 c = Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                             plane.Rect(), centre, canvas ? canvas->DrawingCamera() : nullptr)
                             .value_or(Engine::Vec3(centre.x, centre.y, p.z));
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("GiftWoosh", 0.2F);
  if (GiftIcon) {
    GiftIcon->GetNode().Rect().SetLocalScale(Engine::Vec3::One());
    // Takes 0.6 s, the same as the flight, so the burst begins as the gift arrives.
    Engine::PropertyTweens::Scale(GiftIcon->GetNode(), 8, 0.6F).SetEase(Engine::Ease::InQuint).OnComplete([this] {
      Burst();
    });
  }
  // Half of the width with a tenth of the height first; the depth stays.
  const Engine::Vec3 bend(p.x + 0.5F * (c.x - p.x), p.y + 0.1F * (c.y - p.y), p.z);
  Engine::Tween flight =
      Engine::PropertyTweens::Path(node, {bend, Engine::Vec3(c.x, c.y, p.z)}, 0.6F, 10).SetEase(Engine::Ease::Linear);
  // Without an icon there is no swelling to end, so the flight starts the burst; just one of the
  // two does.
  if (!GiftIcon) flight.OnComplete([this] { Burst(); });
  return promise_.GetTask();
}

void FlyingGift::Burst() {
  if (GiftIcon) {
    Engine::PropertyTweens::Scale(GiftIcon->GetNode(), 30, 0.8F).SetEase(Engine::Ease::InBack).OnComplete([this] {
      promise_.TrySetResult(true);
    });
  } else {
    promise_.TrySetResult(true);
  }
  if (MainCanvasGroup) {
    Engine::PropertyTweens::Fade(*MainCanvasGroup, 0, 0.2F).Delay(0.6F).OnComplete([this] {
      Engine::Object::Destroy(&GetNode());
    });
  } else {
    Engine::Object::Destroy(&GetNode());
  }
}

}  // namespace Vevidu::Game
