/*
 * Remembers UI images with the sprites and textures they show and, on each Update, takes out the
 * entries that have lost a part and releases the rest of them. Tracking only appends to two lists,
 * one per kind of image, and the sweep alone removes from them. Subscribing hands the scheduler a
 * pointer to this object, so the destructor takes it back.
 */
#include "ui/core/UIReferenceManager.h"

#include <algorithm>

#include "common/UpdateManager.h"
#include "common/view/UIUtils.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Vevidu::Game {
namespace {

// One lost part is enough. An entry tracked with a null sprite or texture counts as expired too,
// so the next sweep drops it.
bool IsGone(const UIReferenceManager::ImageRef& ref) {
  return !ref.image || ref.sprite.expired() || ref.texture.expired();
}

bool IsGone(const UIReferenceManager::RawImageRef& ref) { return !ref.rawImage || ref.texture.expired(); }

}  // namespace

UIReferenceManager::~UIReferenceManager() { Unsubscribe(); }

void UIReferenceManager::Subscribe() {
  if (subscribed_) return;
  Common::UpdateManager::Instance().Register(this);
  subscribed_ = true;
}

void UIReferenceManager::Unsubscribe() {
  if (!subscribed_) return;
  Common::UpdateManager::Instance().Deregister(this);
  subscribed_ = false;
}

void UIReferenceManager::TrackImageRef(Engine::Image& image, const std::shared_ptr<Engine::Sprite>& sprite,
                                       const std::shared_ptr<Engine::Texture>& texture) {
  // The entry holds the sprite and texture weakly, so tracking never keeps them alive.
  trackedImageRefs_.push_back({Engine::Ref<Engine::Image>(image), sprite, texture});
}

void UIReferenceManager::TrackRawImageRef(Engine::RawImage& rawImage, const std::shared_ptr<Engine::Texture>& texture) {
  trackedRawImageRefs_.push_back({Engine::Ref<Engine::RawImage>(rawImage), texture});
}

void UIReferenceManager::Update() {
  // Gone entries are copied out before the erase because the release below still needs their
  // surviving parts.
  std::vector<ImageRef> gone;
  std::copy_if(trackedImageRefs_.begin(), trackedImageRefs_.end(), std::back_inserter(gone),
               [](const ImageRef& ref) { return IsGone(ref); });
  std::erase_if(trackedImageRefs_, [](const ImageRef& ref) { return IsGone(ref); });
  for (ImageRef& ref : gone) {
    Common::UIUtils::DestroyImageRefs(ref.image.Get());
    // lock() yields null for a part that has expired.
    Common::UIUtils::DestroySpriteRefs(ref.sprite.lock());
    Common::UIUtils::DestroyPixelTextureRefs(ref.texture.lock());
  }

  std::vector<RawImageRef> goneRaw;
  std::copy_if(trackedRawImageRefs_.begin(), trackedRawImageRefs_.end(), std::back_inserter(goneRaw),
               [](const RawImageRef& ref) { return IsGone(ref); });
  std::erase_if(trackedRawImageRefs_, [](const RawImageRef& ref) { return IsGone(ref); });
  for (RawImageRef& ref : goneRaw) {
    Common::UIUtils::DestroyTextureImageRefs(ref.rawImage.Get());
    Common::UIUtils::DestroyTextureRefs(ref.texture.lock());
  }
}

}  // namespace Vevidu::Game
