#pragma once

#include <memory>
#include <vector>

#include "common/IUpdateable.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

// Collects image references once a second of real time: a tracked image
// whose component, object, sprite or texture has gone is dropped and what is
// left of it released. It runs while registered with the update scheduler.
class UIReferenceManager final : public Common::IUpdateable {
 public:
  struct ImageRef {
    Engine::Ref<Engine::Image> image;
    std::weak_ptr<Engine::Sprite> sprite;
    std::weak_ptr<Engine::Texture> texture;
  };
  struct RawImageRef {
    Engine::Ref<Engine::RawImage> rawImage;
    std::weak_ptr<Engine::Texture> texture;
  };

  UIReferenceManager() = default;
  ~UIReferenceManager() override;
  UIReferenceManager(const UIReferenceManager&) = delete;
  UIReferenceManager& operator=(const UIReferenceManager&) = delete;

  void Init() { Subscribe(); }
  void Subscribe();
  void Unsubscribe();
  void OnDestroy() { Unsubscribe(); }

  void TrackImageRef(Engine::Image& image, const std::shared_ptr<Engine::Sprite>& sprite,
                     const std::shared_ptr<Engine::Texture>& texture);
  void TrackRawImageRef(Engine::RawImage& rawImage, const std::shared_ptr<Engine::Texture>& texture);

  // The sweep.
  void Update() override;
  float UpdateFrequencySeconds() const override { return 1; }

  const std::vector<ImageRef>& TrackedImageRefs() const { return trackedImageRefs_; }
  const std::vector<RawImageRef>& TrackedRawImageRefs() const { return trackedRawImageRefs_; }

 private:
  std::vector<ImageRef> trackedImageRefs_;
  std::vector<RawImageRef> trackedRawImageRefs_;
  bool subscribed_ = false;
};

}  // namespace Vevidu::Game
