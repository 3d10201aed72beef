/*
 * Writes a value to a UI object only while SafeTarget::Get still yields it, and otherwise returns
 * without touching anything. Plain property setters finish within the call. Sprite, icon and
 * child-image setters start asynchronous work instead: path loads go to UIUtils, while icons and
 * child images run through small coroutines that look up the UI manager. That work is either
 * handed to TaskExtensions::WrapErrors, so the caller does not wait, or returned as a task that
 * the caller can await.
 */
#include "common/view/SafeSetExtensions.h"

#include <algorithm>

#include "common/hub/ServiceLocator.h"
#include "common/view/IUIManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

namespace Vevidu::Common {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.SafeSetExtensions"); }

// Throws rather than returning null. It is called only inside the coroutines below, so a missing
// manager becomes a fault of their task and is not thrown at the code that called the setter.
IUIManager& RequireUI() {
  IUIManager* ui = Game::ServiceLocator::UI();
  if (!ui) throw std::logic_error("No UI manager is installed for icon placement");
  return *ui;
}

}  // namespace

void SafeSetExtensions::SafeSetActive(SafeTarget<Engine::Node> go, bool on) {
  if (auto* node = go.Get()) node->SetActive(on);
}

void SafeSetExtensions::SafeSetActive(SafeTarget<Engine::Component> component, bool on) {
  if (auto* c = component.Get()) c->GetNode().SetActive(on);
}

void SafeSetExtensions::SafeSetEnabled(SafeTarget<Engine::Component> component, bool on) {
  if (auto* c = component.Get()) c->SetEnabled(on);
}

void SafeSetExtensions::SafeSetText(SafeTarget<Engine::Label> label, std::string_view text) {
  if (auto* l = label.Get()) l->SetText(std::string(text));
}

std::string SafeSetExtensions::Localize(std::int32_t sheet, std::string_view key, std::span<const std::string> subs) {
  LocSubstitutions pairs;
  // The bound is written i + 1 < size so that an empty span does not underflow and a trailing name
  // is never read together with a value past the end. Five entries give the pairs (0, 1) and (2,
  // 3), and entry 4 goes to the warning below.
  for (std::size_t i = 0; i + 1 < subs.size(); i += 2) pairs.emplace_back(subs[i], subs[i + 1]);
  if (subs.size() % 2 != 0) {
    Log().Warn("The substitution " + subs.back() + " of " + std::string(key) + " has no value and was left out");
  }
  return Loc::alize(sheet, key, pairs);
}

void SafeSetExtensions::SafeSetText(SafeTarget<Engine::Label> label, std::int32_t locSheet, std::string_view locKey,
                                    std::span<const std::string> subs) {
  if (auto* l = label.Get()) l->SetText(Localize(locSheet, locKey, subs));
}

void SafeSetExtensions::SafeSetColor(SafeTarget<Engine::Graphic> graphic, Engine::Color color) {
  if (auto* g = graphic.Get()) g->SetColor(color);
}

void SafeSetExtensions::SafeSetAlpha(SafeTarget<Engine::Graphic> graphic, float alpha) {
  if (auto* g = graphic.Get()) g->SetAlpha(alpha);
}

void SafeSetExtensions::SafeSetAlpha(SafeTarget<Engine::CanvasGroup> group, float alpha) {
  if (auto* g = group.Get()) g->alpha = alpha;
}

// Takes a reference and skips the SafeTarget check that the other setters make. It changes the
// group's alpha and not the colour of the component itself, and does nothing when the node has no
// group.
void SafeSetExtensions::SafeSetAlpha(Engine::Component& component, float alpha) {
  if (auto* group = component.GetComponent<Engine::CanvasGroup>()) group->alpha = alpha;
}

void SafeSetExtensions::SafeSetFill(SafeTarget<Engine::Image> image, float fill) {
  if (auto* i = image.Get()) i->SetFillAmount(fill);
}

void SafeSetExtensions::SafeSetScale(SafeTarget<Engine::Node> go, float scale) {
  if (auto* node = go.Get()) node->Rect().SetLocalScale({scale, scale, scale});
}

void SafeSetExtensions::SafeSetInteractable(SafeTarget<Engine::CanvasGroup> group, bool interactable) {
  if (auto* g = group.Get()) g->interactable = interactable;
}

void SafeSetExtensions::SafeSetInteractable(SafeTarget<Engine::Button> button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}

void SafeSetExtensions::SafeSetValue(SafeTarget<Engine::Slider> slider, float value) {
  if (auto* s = slider.Get()) s->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void SafeSetExtensions::SafeSetSprite(SafeTarget<Engine::Image> image, std::shared_ptr<Engine::Sprite> sprite) {
  if (auto* i = image.Get()) i->SetSprite(std::move(sprite));
}

void SafeSetExtensions::SafeSetSprite(SafeTarget<Engine::Image> image, std::string_view path) {
  if (auto* i = image.Get()) TaskExtensions::WrapErrors(UIUtils::SetSprite(i, std::string(path)));
}

void SafeSetExtensions::SafeSetSpriteFromTemplate(SafeTarget<Engine::Image> image, std::string_view path) {
  if (auto* i = image.Get()) TaskExtensions::WrapErrors(UIUtils::SetSpriteFromTemplate(i, std::string(path)));
}

void SafeSetExtensions::SafeSetTexture(SafeTarget<Engine::RawImage> image, std::shared_ptr<Engine::Texture> texture) {
  if (auto* i = image.Get()) i->SetTexture(std::move(texture));
}

namespace {

// The address is a by-value parameter, so it lives in the coroutine frame. The pointer passed to
// SetImage therefore stays valid until the awaited task ends.
Engine::Task<void> AddChildSprite(Engine::Node* parent, std::optional<AssetAddress> asset) {
  co_await RequireUI().SetImage(*parent, asset ? &*asset : nullptr);
}

// Bound to the image: one that goes meanwhile ends the wait with nothing.
Engine::Task<void> PlaceIcon(Engine::Image& image, std::int32_t etid) { co_await RequireUI().SetIcon(image, etid); }

// Holds the address by value for the same reason as AddChildSprite; an empty optional reaches the
// manager as a null pointer.
Engine::Task<void> PlaceAssetIcon(Engine::Image& image, std::optional<AssetAddress> asset) {
  co_await RequireUI().SetIcon(image, asset ? &*asset : nullptr);
}

}  // namespace

void SafeSetExtensions::SafeAddChildSprite(SafeTarget<Engine::Node> parent, const AssetAddress* asset) {
  if (auto* p = parent.Get()) {
    // The address is copied before the coroutine starts because the caller's pointer may not
    // outlive this call: the record overload in the header passes the address of a local.
    TaskExtensions::WrapErrors(AddChildSprite(p, asset ? std::optional<AssetAddress>(*asset) : std::nullopt));
  }
}

// Not a coroutine itself: it checks the target at once and hands on the inner task, or an already
// completed one when there is no image to wait for.
Engine::Task<void> SafeSetExtensions::SafeSetIcon(SafeTarget<Engine::Image> image, std::int32_t etid) {
  if (auto* i = image.Get()) return PlaceIcon(*i, etid);
  return Engine::CompletedTask();
}

Engine::Task<void> SafeSetExtensions::SafeSetIcon(SafeTarget<Engine::Image> image, std::optional<AssetAddress> asset) {
  if (auto* i = image.Get()) return PlaceAssetIcon(*i, std::move(asset));
  return Engine::CompletedTask();
}

Engine::Task<void> SafeSetExtensions::SafeSetIconAll(std::vector<SafeTarget<Engine::Image>> images, std::int32_t etid) {
  if (images.empty()) return Engine::CompletedTask();
  // Stops one short of the end, as the last image's task is the one returned. For images A, B and
  // C, the tasks of A and B are detached and C's is awaited. If the last target is absent the
  // result is complete at once, even while earlier icons are still loading.
  for (std::size_t i = 0; i + 1 < images.size(); ++i) TaskExtensions::WrapErrors(SafeSetIcon(images[i], etid));
  return SafeSetIcon(images.back(), etid);
}

}  // namespace Vevidu::Common
