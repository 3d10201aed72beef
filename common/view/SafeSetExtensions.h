#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RawImage;
class Slider;
class Sprite;
class Texture;
}  // namespace Engine

namespace Vevidu::Common {

// A target of a null-safe setter: a pointer or a handle to an engine object,
// present when it is set and the object was not destroyed.
template <class T>
class SafeTarget {
 public:
  SafeTarget(std::nullptr_t) {}
  SafeTarget(T* target) : target_(target) {}
  template <class U>
  requires std::derived_from<U, T> SafeTarget(const Engine::Ref<U>& ref) : target_(ref.Get()) {}

  // The target when present, else null.
  T* Get() const { return target_ && !target_->IsDestroyed() ? target_ : nullptr; }

 private:
  T* target_ = nullptr;
};

// The switch widget's contract: it shows one of its named states.
template <class T>
concept StateSwitchLike = std::derived_from<T, Engine::Object> && requires(T& s, const std::string& state) {
  s.SetState(state);
};

// Setters for optional view parts: each writes one value to a target only
// when the target is present and silently does nothing otherwise, without
// comparing with the current value. The collection forms (any range of
// targets: arrays, vectors, spans) walk in index order and skip absent ones.
class SafeSetExtensions {
 public:
  static void SafeSetActive(SafeTarget<Engine::Node> go, bool on);
  // The component's node's active flag, not the component's own enabled flag.
  static void SafeSetActive(SafeTarget<Engine::Component> component, bool on);
  static void SafeSetEnabled(SafeTarget<Engine::Component> component, bool on);

  template <StateSwitchLike TSwitch>
  static void SafeSetState(TSwitch* target, const std::string& state) {
    if (target && !target->IsDestroyed()) target->SetState(state);
  }
  template <StateSwitchLike TSwitch>
  static void SafeSetState(const Engine::Ref<TSwitch>& target, const std::string& state) {
    SafeSetState(target.Get(), state);
  }

  // Text labels and rich text elements alike.
  static void SafeSetText(SafeTarget<Engine::Label> label, std::string_view text);
  // Sets the text to Loc.alize(sheet, key, subs); `subs` are name, value, name,
  // value... (a trailing name without a value is left out). Localizes only
  // when the label is present.
  static void SafeSetText(SafeTarget<Engine::Label> label, std::int32_t locSheet, std::string_view locKey,
                          std::span<const std::string> subs = {});

  static void SafeSetColor(SafeTarget<Engine::Graphic> graphic, Engine::Color color);
  // A colour of four 0–255 channels, each divided by 255.
  template <ProtoColorRecord TColor>
  static void SafeSetColor(SafeTarget<Engine::Graphic> graphic, const TColor& color) {
    SafeSetColor(graphic,
                 Engine::Color(color.r() / 255.0f, color.g() / 255.0f, color.b() / 255.0f, color.a() / 255.0f));
  }

  // The colour's alpha, keeping red, green and blue.
  static void SafeSetAlpha(SafeTarget<Engine::Graphic> graphic, float alpha);
  static void SafeSetAlpha(SafeTarget<Engine::CanvasGroup> group, float alpha);
  // The alpha group on the component's node, when there is one. The component
  // itself must be given (a reference); a destroyed one has no group left.
  static void SafeSetAlpha(Engine::Component& component, float alpha);

  static void SafeSetFill(SafeTarget<Engine::Image> image, float fill);
  // Local scale (s, s, s).
  static void SafeSetScale(SafeTarget<Engine::Node> go, float scale);
  static void SafeSetInteractable(SafeTarget<Engine::CanvasGroup> group, bool interactable);
  static void SafeSetInteractable(SafeTarget<Engine::Button> button, bool on);
  // Clamped to 0..1.
  static void SafeSetValue(SafeTarget<Engine::Slider> slider, float value);

  static void SafeSetSprite(SafeTarget<Engine::Image> image, std::shared_ptr<Engine::Sprite> sprite);
  // Starts UIUtils::SetSprite without waiting; a fault surfaces as an uncaught error.
  static void SafeSetSprite(SafeTarget<Engine::Image> image, std::string_view path);
  static void SafeSetSpriteFromTemplate(SafeTarget<Engine::Image> image, std::string_view path);
  static void SafeSetTexture(SafeTarget<Engine::RawImage> image, std::shared_ptr<Engine::Texture> texture);

  // Starts the UI manager's SetImage on `parent` without waiting; `ar` null is no reference.
  template <AssetRefRecord TRef>
  static void SafeAddChildSprite(SafeTarget<Engine::Node> parent, const TRef* ar) {
    std::optional<AssetAddress> address;
    if (ar) address = AssetAddress::FromRecord(*ar);
    SafeAddChildSprite(parent, address ? &*address : nullptr);
  }
  static void SafeAddChildSprite(SafeTarget<Engine::Node> parent, const AssetAddress* asset);

  // Awaits the UI manager's SetIcon when the image is present; completes at once otherwise.
  static Engine::Task<void> SafeSetIcon(SafeTarget<Engine::Image> image, std::int32_t etid);
  template <AssetRefRecord TRef>
  static Engine::Task<void> SafeSetIcon(SafeTarget<Engine::Image> image, const TRef* assetRef) {
    std::optional<AssetAddress> address;
    if (assetRef) address = AssetAddress::FromRecord(*assetRef);
    return SafeSetIcon(image, std::move(address));
  }
  static Engine::Task<void> SafeSetIcon(SafeTarget<Engine::Image> image, std::optional<AssetAddress> asset);
  // Every image but the last starts without waiting; the task completes with
  // the last one's icon (at once for an empty collection).
  template <std::ranges::range R>
  static Engine::Task<void> SafeSetIcon(const R& images, std::int32_t etid) {
    std::vector<SafeTarget<Engine::Image>> targets;
    for (const auto& image : images) targets.emplace_back(Element(image));
    return SafeSetIconAll(std::move(targets), etid);
  }

  // The collection forms.
  template <std::ranges::range R>
  static void SafeSetActive(const R& targets, bool on) {
    for (const auto& t : targets) SafeSetActive(Element(t), on);
  }
  template <std::ranges::range R>
  static void SafeSetEnabled(const R& targets, bool on) {
    for (const auto& t : targets) SafeSetEnabled(SafeTarget<Engine::Component>(Element(t)), on);
  }
  template <std::ranges::range R>
  static void SafeSetState(const R& targets, const std::string& state) {
    for (const auto& t : targets) SafeSetState(t, state);
  }
  template <std::ranges::range R>
  static void SafeSetText(const R& targets, std::string_view text) {
    for (const auto& t : targets) SafeSetText(SafeTarget<Engine::Label>(Element(t)), text);
  }
  // Localizes once, before the walk, even when every label is absent.
  template <std::ranges::range R>
  static void SafeSetText(const R& targets, std::int32_t locSheet, std::string_view locKey,
                          std::span<const std::string> subs = {}) {
    const std::string text = Localize(locSheet, locKey, subs);
    for (const auto& t : targets) SafeSetText(SafeTarget<Engine::Label>(Element(t)), text);
  }
  template <std::ranges::range R, class TColor>
  static void SafeSetColor(const R& targets, const TColor& color) {
    for (const auto& t : targets) SafeSetColor(SafeTarget<Engine::Graphic>(Element(t)), color);
  }
  template <std::ranges::range R>
  static void SafeSetScale(const R& targets, float scale) {
    for (const auto& t : targets) SafeSetScale(SafeTarget<Engine::Node>(Element(t)), scale);
  }
  template <std::ranges::range R>
  static void SafeSetValue(const R& targets, float value) {
    for (const auto& t : targets) SafeSetValue(SafeTarget<Engine::Slider>(Element(t)), value);
  }
  template <std::ranges::range R, class TSprite>
  static void SafeSetSprite(const R& targets, const TSprite& sprite) {
    for (const auto& t : targets) SafeSetSprite(SafeTarget<Engine::Image>(Element(t)), sprite);
  }

 private:
  // A collection element as a plain pointer: raw pointers stay, handles give
  // their object (null when gone).
  template <class T>
  static T* Element(T* p) {
    return p;
  }
  template <class T>
  static T* Element(const Engine::Ref<T>& ref) {
    return ref.Get();
  }
  static std::string Localize(std::int32_t sheet, std::string_view key, std::span<const std::string> subs);
  static Engine::Task<void> SafeSetIconAll(std::vector<SafeTarget<Engine::Image>> images, std::int32_t etid);
};

}  // namespace Vevidu::Common
