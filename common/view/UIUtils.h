#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/view/AssetAddress.h"
#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"

namespace Engine {
class Image;
class Node;
class RawImage;
class Sprite;
class Texture;
}  // namespace Engine

namespace Vevidu::Common {

// The view toolbox of the screens: which picture stands for a player and
// its creation under a parent, team emblems, sprites from assets, the
// release of pictures made at run time, and a few questions about the view
// hierarchy. The loaders return the created view object, null when even the
// fallback could not be made; a parent destroyed while a loader waits gets
// nothing.
class UIUtils {
 public:
  static Engine::Task<Engine::Node*> LoadPlayerProfileIcon(PlayerProfile profile, Engine::Node* parent);
  static Engine::Task<Engine::Node*> LoadCannedAvatarIcon(PlayerProfile profile, Engine::Node* parent);
  // "AvatarIcons/Avatar_" + name; an empty name or a missing asset falls back to the anonymous icon.
  static Engine::Task<Engine::Node*> LoadCannedAvatarIcon(std::string iconName, Engine::Node* parent);
  static Engine::Task<Engine::Node*> LoadAnonIcon(Engine::Node* parent);
  // "UI/TeamEmblems/" + name, with the same fallback.
  static Engine::Task<Engine::Node*> LoadEmblem(std::string iconName, Engine::Node* parent);
  static Engine::Task<Engine::Node*> LoadCustomProfilePicture(PlayerProfile profile, Engine::Node* parent);
  static Engine::Task<Engine::Node*> LoadCustomIcon(PlayerProfile profile, Engine::Node* parent,
                                                    std::optional<std::string> cacheKey = {},
                                                    std::optional<std::string> cacheId = {});
  // A downloaded picture in the custom holder "AvatarIcons/Avatar_Custom".
  static Engine::Task<Engine::Node*> LoadCustomIcon(std::string url, Engine::Node* parent,
                                                    std::optional<std::string> cacheKey = {},
                                                    std::optional<std::string> cacheId = {});

  // The sprite at the reference's path on `image` (its bundle id is not
  // passed on); a null reference logs "Can't set icon, asset ref was null".
  template <AssetRefRecord Ref>
  static Engine::Task<std::shared_ptr<Engine::Sprite>> SetSprite(Engine::Image* image, const Ref* ar) {
    if (!ar) return SetSpriteWithoutReference();
    return SetSprite(image, std::string(ar->path()));
  }
  static Engine::Task<std::shared_ptr<Engine::Sprite>> SetSprite(Engine::Image* image, std::string path);
  // The sprite of the image component on the template at `path` (no instance is made).
  static Engine::Task<std::shared_ptr<Engine::Sprite>> SetSpriteFromTemplate(Engine::Image* image, std::string path);

  // Puts `go` under `parent` at local scale 1 and local position 0, filling
  // it when `setOffsets`, pivot at the centre, on the parent's layer.
  static void SetParent(Engine::Node& go, Engine::Node& parent, bool setOffsets = true);
  // Puts `rect` at the centre of `parentRect` and scales it uniformly to fit inside.
  static void SetParentScaleToFit(Engine::Node& rect, Engine::Node& parentRect);

  static void DestroyImageRefs(Engine::Image* image);
  static void DestroySpriteRefs(const std::shared_ptr<Engine::Sprite>& sprite);
  static void DestroyTextureImageRefs(Engine::RawImage* image);
  static void DestroyPixelTextureRefs(const std::shared_ptr<Engine::Texture>& texture);
  static void DestroyTextureRefs(const std::shared_ptr<Engine::Texture>& texture);

  // Names from the topmost ancestor down to `go`, joined by "/".
  static std::string GetViewObjectStackString(const Engine::Node* go);
  static Engine::Node* GetRootViewObject(Engine::Node* go);
  // The ancestor that is a direct child of the topmost one (`go` itself when
  // it is the topmost or a direct child of it).
  static Engine::Node* GetPenultimateRootViewObject(Engine::Node* go);

 private:
  static Engine::Task<std::shared_ptr<Engine::Sprite>> SetSpriteWithoutReference();
  // An instance of `path` placed under `parent`; null when the asset is missing.
  static Engine::Node* CreateUnder(std::string_view path, Engine::Node* parent);
};

}  // namespace Vevidu::Common
