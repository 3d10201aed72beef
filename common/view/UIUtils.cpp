/*
 * Turns player profiles, emblem names and asset paths into nodes and sprites, and takes run-time
 * pictures apart again. A profile goes through LoadPlayerProfileIcon, which chooses between an
 * uploaded photo, a canned asset and a picture URL; the chosen loader ends in CreateUnder, which
 * instantiates an asset and fits it to the parent. Downloads first put up a holder and fill it
 * once the image cache answers, so code after such a wait works through an Engine::Ref and not the
 * raw pointer. Services are looked up at each call and may be absent.
 */
#include "common/view/UIUtils.h"

#include <algorithm>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/IProfileImageCache.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Logger.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Vevidu::Common {

namespace {

// A canned name is appended directly, so "Fox" becomes "AvatarIcons/Avatar_Fox". The two fixed
// paths below share the prefix, so the names "Anon" and "Custom" would lead to them.
constexpr std::string_view kCannedAvatarPrefix = "AvatarIcons/Avatar_";
constexpr std::string_view kAnonAvatar = "AvatarIcons/Avatar_Anon";
constexpr std::string_view kCustomAvatar = "AvatarIcons/Avatar_Custom";
constexpr std::string_view kEmblemPrefix = "UI/TeamEmblems/";

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.UIUtils"); }

// The service locator's asset manager, or the engine's asset registry while none is installed.
IAssetManager& Assets() {
  // Built once, on the first call. The locator is asked anew each time, so a manager installed
  // later takes over at the next call.
  static EngineAssetManager fallback;
  IAssetManager* installed = Game::ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

std::string RemoveAll(std::string text, std::string_view what) {
  // The search resumes at the cut, so adjacent repeats go too. `what` must not be empty: an empty
  // match erases nothing and would loop for ever.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> SpriteTask(std::shared_ptr<Engine::Sprite> sprite) {
  return Engine::Task<std::shared_ptr<Engine::Sprite>>::FromResult(std::move(sprite));
}

}  // namespace

Engine::Node* UIUtils::CreateUnder(std::string_view path, Engine::Node* parent) {
  Engine::Node* created = Assets().CreateAsset(path, {}, true);
  if (created && parent) SetParent(*created, *parent);
  return created;
}

Engine::Task<Engine::Node*> UIUtils::LoadPlayerProfileIcon(PlayerProfile profile, Engine::Node* parent) {
  if (profile.IsUsingUploadedProfilePicture()) {
    IProfileManager* profiles = Game::ServiceLocator::Profiles();
    // Without a profile manager the own id counts as 0 and no picture counts as reported; the
    // profile's check decides on these values.
    const std::int64_t me = profiles ? profiles->Me().PlayerId : 0;
    const auto reported = profiles ? profiles->ReportedProfilePictures() : std::vector<std::int64_t>();
    if (profile.CanUseUploadedProfilePicture(me, reported))
      co_return co_await LoadCustomProfilePicture(profile, parent);
    // A photo that may not be shown gives way to the first canned picture on offer: "Owl" when the
    // list is "Owl", "Fox".
    const auto canned = profiles ? profiles->AvailableProfileImages() : std::vector<std::string>();
    if (!canned.empty()) co_return co_await LoadCannedAvatarIcon(canned.front(), parent);
    co_return co_await LoadAnonIcon(parent);
  }
  if (profile.IsUsingCannedAvatar()) co_return co_await LoadCannedAvatarIcon(profile.CannedAvatarIcon(), parent);
  co_return co_await LoadCustomIcon(std::move(profile), parent);
}

Engine::Task<Engine::Node*> UIUtils::LoadCannedAvatarIcon(PlayerProfile profile, Engine::Node* parent) {
  return LoadCannedAvatarIcon(profile.CannedAvatarIcon(), parent);
}

Engine::Task<Engine::Node*> UIUtils::LoadCannedAvatarIcon(std::string iconName, Engine::Node* parent) {
  if (!iconName.empty()) {
    if (Engine::Node* icon = CreateUnder(std::string(kCannedAvatarPrefix) + iconName, parent)) co_return icon;
  }
  co_return co_await LoadAnonIcon(parent);
}

Engine::Task<Engine::Node*> UIUtils::LoadAnonIcon(Engine::Node* parent) { co_return CreateUnder(kAnonAvatar, parent); }

Engine::Task<Engine::Node*> UIUtils::LoadEmblem(std::string iconName, Engine::Node* parent) {
  if (!iconName.empty()) {
    if (Engine::Node* emblem = CreateUnder(std::string(kEmblemPrefix) + iconName, parent)) co_return emblem;
  }
  co_return co_await LoadAnonIcon(parent);
}

Engine::Task<Engine::Node*> UIUtils::LoadCustomProfilePicture(PlayerProfile profile, Engine::Node* parent) {
  // Taken before the wait, because afterwards the raw pointer can no longer tell whether the
  // parent still exists.
  Engine::Ref<Engine::Node> parentRef(parent);
  IProfileManager* profiles = Game::ServiceLocator::Profiles();
  std::optional<std::string> signedUrl;
  if (profiles) signedUrl = co_await profiles->GetCustomProfilePictureUrl(profile.PlayerId);
  // An empty reference alone is ambiguous: either the caller passed no parent, which is allowed,
  // or the parent died during the wait, which ends the load.
  if (parent && !parentRef) co_return nullptr;
  // Without a signed URL the marker still reaches the cache, which may hold the photo already.
  std::string url = signedUrl.value_or(profile.AvatarUrl);
  // For player 42 with timestamp 1700000000 the key is "profile_image_42" and the id "1700000000",
  // so neither depends on the signed URL.
  co_return co_await LoadCustomIcon(std::move(url), parentRef.Get(),
                                    "profile_image_" + std::to_string(profile.PlayerId),
                                    std::to_string(profile.ProfilePictureTimestamp));
}

Engine::Task<Engine::Node*> UIUtils::LoadCustomIcon(PlayerProfile profile, Engine::Node* parent,
                                                    std::optional<std::string> cacheKey,
                                                    std::optional<std::string> cacheId) {
  if (profile.IsBot) {
    // A bot may name a canned avatar by file: a URL ending in "bots/Avatar_Owl.png" gives
    // "Avatar_Owl", then "Owl", and loads the local asset without a download. Other file names,
    // and URLs without a slash, are downloaded.
    const auto slash = profile.AvatarUrl.rfind('/');
    if (slash != std::string::npos) {  // at least two parts
      const std::string file = RemoveAll(profile.AvatarUrl.substr(slash + 1), ".png");
      if (file.starts_with("Avatar_")) co_return co_await LoadCannedAvatarIcon(RemoveAll(file, "Avatar_"), parent);
    }
  }
  co_return co_await LoadCustomIcon(std::move(profile.AvatarUrl), parent, std::move(cacheKey), std::move(cacheId));
}

Engine::Task<Engine::Node*> UIUtils::LoadCustomIcon(std::string url, Engine::Node* parent,
                                                    std::optional<std::string> cacheKey,
                                                    std::optional<std::string> cacheId) {
  // The holder is made before the download, so it already has its place under the parent while the
  // picture is on its way. A failed download still returns it, without a new picture.
  Engine::Node* created = CreateUnder(kCustomAvatar, parent);
  if (!created) co_return nullptr;
  Engine::Ref<Engine::Node> holder(created);
  if (url.empty()) {
    Log().Error("Failed to fetch texture, url is empty");
    co_return created;
  }
  IProfileImageCache* cache = Game::ServiceLocator::ProfileImages();
  std::shared_ptr<Engine::Texture> texture;
  // With no image cache installed the texture stays null and takes the failure branch below.
  if (cache) texture = co_await cache->LoadProfileImage(url, std::move(cacheKey), std::move(cacheId));
  Engine::Node* shown = holder.Get();  // destroyed while downloading: nothing to show it in
  if (!shown) co_return nullptr;
  if (!texture) {
    Log().Error("Failed to fetch texture from " + url);
    co_return shown;
  }
  if (auto* image = shown->GetComponent<Engine::Image>()) {
    // The rectangle covers the whole texture, (0, 0, 64, 32) for a 64x32 picture, with the pivot
    // at its centre and 100 pixels per unit.
    const auto rect = Engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    image->SetSprite(Engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100));
  } else if (auto* raw = shown->GetComponent<Engine::RawImage>()) {
    raw->SetTexture(texture);
  } else {
    Log().Error("Failed to get an image or raw image from AvatarIcons/Avatar_Custom");
  }
  co_return shown;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> UIUtils::SetSpriteWithoutReference() {
  Log().Error("Can't set icon, asset ref was null");
  co_return nullptr;
}

// Both finish at once: nothing of the image is held past the call.
Engine::Task<std::shared_ptr<Engine::Sprite>> UIUtils::SetSprite(Engine::Image* image, std::string path) {
  auto sprite = Assets().LoadSprite(path);
  if (!sprite || !image || image->IsDestroyed()) return SpriteTask(nullptr);
  image->SetSprite(sprite);
  return SpriteTask(std::move(sprite));
}

Engine::Task<std::shared_ptr<Engine::Sprite>> UIUtils::SetSpriteFromTemplate(Engine::Image* image, std::string path) {
  auto templ = Assets().LoadTemplate(path);
  auto* source = templ ? templ->GetComponent<Engine::Image>() : nullptr;
  // The target is left alone when the template or its image component is missing; a component
  // without a sprite, however, clears the target.
  if (!source || !image || image->IsDestroyed()) return SpriteTask(nullptr);
  image->SetSprite(source->GetSprite());
  return SpriteTask(source->GetSprite());
}

void UIUtils::SetParent(Engine::Node& go, Engine::Node& parent, bool setOffsets) {
  go.SetParent(&parent, false);
  Engine::RectTransform& rect = go.Rect();
  rect.SetLocalScale({1, 1, 1});
  rect.SetLocalPosition({0, 0, 0});
  if (setOffsets) {
    // Anchors at opposite corners with zero offsets give the node the parent's size: an 80x80 icon
    // in a 200x200 slot becomes 200x200. Without this step its own anchors stay.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  rect.SetPivot({0.5f, 0.5f});
  go.SetLayer(parent.Layer());
}

void UIUtils::SetParentScaleToFit(Engine::Node& rect, Engine::Node& parentRect) {
  rect.SetParent(&parentRect, false);
  rect.Rect().SetAnchoredPosition({0, 0});
  // Both sizes are read after the move, since a stretched rectangle's size depends on its parent.
  const Engine::Vec2 own = rect.Rect().Size();
  const Engine::Vec2 outer = parentRect.Rect().Size();
  // An empty rectangle has no scale that fits; it keeps the one it has.
  if (own.x <= 0 || own.y <= 0) return;
  // The tighter axis wins: 200x100 in 100x100 gives min(0.5, 1) = 0.5. Factors above 1 occur too,
  // so small content is enlarged.
  const float factor = std::min(outer.x / own.x, outer.y / own.y);
  rect.Rect().SetLocalScale({factor, factor, 1});
}

void UIUtils::DestroyImageRefs(Engine::Image* image) {
  if (!image || image->IsDestroyed()) return;
  if (auto sprite = image->GetSprite()) {
    // The local shared pointer keeps the sprite alive past this detach, so its texture can still
    // be reached. Only the image component is destroyed below, not its node.
    image->SetSprite(nullptr);
    DestroySpriteRefs(sprite);
  }
  Engine::Object::Destroy(image);
}

// Takes the texture down with the sprite, so that texture must not be in use by another picture. A
// sprite already destroyed is skipped together with its texture.
void UIUtils::DestroySpriteRefs(const std::shared_ptr<Engine::Sprite>& sprite) {
  if (!sprite || sprite->IsDestroyed()) return;
  if (const auto& texture = sprite->GetTexture()) texture->Destroy();
  sprite->Destroy();
}

void UIUtils::DestroyTextureImageRefs(Engine::RawImage* image) {
  if (!image || image->IsDestroyed()) return;
  if (auto texture = image->GetTexture()) {
    texture->Destroy();
    image->SetTexture(nullptr);
  }
  Engine::Object::Destroy(image);
}

void UIUtils::DestroyPixelTextureRefs(const std::shared_ptr<Engine::Texture>& texture) {
  if (texture && !texture->IsDestroyed()) texture->Destroy();
}

void UIUtils::DestroyTextureRefs(const std::shared_ptr<Engine::Texture>& texture) { DestroyPixelTextureRefs(texture); }

std::string UIUtils::GetViewObjectStackString(const Engine::Node* go) { return go ? go->Path() : std::string(); }

Engine::Node* UIUtils::GetRootViewObject(Engine::Node* go) { return go ? &go->Root() : nullptr; }

Engine::Node* UIUtils::GetPenultimateRootViewObject(Engine::Node* go) {
  if (!go) return nullptr;
  // Climbs while there is a grandparent, so it stops one level below the top: in Top/A/B/C,
  // starting at C, it returns A.
  Engine::Node* node = go;
  while (node->Parent() && node->Parent()->Parent()) node = node->Parent();
  return node;
}

}  // namespace Vevidu::Common
