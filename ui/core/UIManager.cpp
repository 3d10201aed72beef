/*
 * Runs the UI's shared surfaces: layered dialogs with their queues, the background blur, content
 * pictures, scene changes and the registry of highlightable elements. Init takes the scene's
 * bindings and must come first, since the other methods work on the canvases and layers it
 * records. Dialogs go from ShowDialog either to DisplayDialogNow or into a queue, and
 * OnDialogClosed draws the next one from the queues. Scene loads pass one at a time through
 * SceneLoadGate, with LoadScene guarding the gate and the cover while ReplaceScene does the swap.
 */
#include "ui/core/UIManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/IPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/fx/BlurSource.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/events/events_view.pb.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IStats.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/SceneLoadGate.h"
#include "ui/core/UIReferenceManager.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseSceneArguments.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.UIManager"); }

// Looks up the installed manager on each call, so one installed later takes over from the fallback
// at once.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

void Count(StatsAction action, const std::string& assetName) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, {{StatsProp::name, assetName}});
}

// Lets a task with a result join WhenAll.
template <class T>
Engine::Task<void> AsVoid(Engine::Task<T> task) {
  // The result is dropped, but a fault of the task still reaches whoever awaits the WhenAll.
  co_await task;
}

constexpr float kBlurRampSeconds = 0.75F;
constexpr float kBlurFreezeSeconds = 0.1F;
constexpr float kAnimatedBlurFreezeSeconds = 1.0F;

}  // namespace

UIManager::UIManager() = default;

// OnDestroy may already have run by then; the second run finds no reference manager and does
// nothing.
UIManager::~UIManager() { OnDestroy(); }

// Null both when no UI is installed and when the installed one is of another type, so callers
// check the result.
UIManager* UIManager::Installed() { return dynamic_cast<UIManager*>(ServiceLocator::UI()); }

// The canvases' places are recorded here, before BlurAll can move them. Calling it again forgets
// the shown and queued dialogs, the highlightable elements and the earlier reference manager.
void UIManager::Init(const SceneBindings& bindings) {
  bindings_ = bindings;
  const UIBindings& ui = bindings_.UI;
  backgroundParentCanvas_ = ui.BackgroundCanvas ? ui.BackgroundCanvas->Parent() : nullptr;
  RememberBlurredCanvases();
  highlightableElements_.clear();
  referenceManager_ = std::make_unique<UIReferenceManager>();
  referenceManager_->Init();
  BuildDialogCanvases();
}

void UIManager::OnDestroy() {
  if (referenceManager_) referenceManager_->OnDestroy();
  referenceManager_.reset();
}

// ---- Dialog layers -------------------------------------------------------

void UIManager::BuildDialogCanvases() {
  // Starts with layer 0 alone; GetNextEmptyLayerOnTop adds the higher ones when they are needed.
  dialogCanvases_.clear();
  currentlyDisplayedDialogs_.clear();
  queuedDialogs_.clear();
  dialogSortOrder_.clear();
  BuildDialogCanvas(0);
}

void UIManager::BuildDialogCanvas(int name) {
  // New layers go in front, so the order runs from the top down: [0], then [1, 0], then [2, 1, 0].
  // The walks over dialogSortOrder_ rely on this to meet the topmost dialog first.
  dialogSortOrder_.insert(dialogSortOrder_.begin(), name);
  queuedDialogs_[name] = {};
  Node& canvas = Node::Create(std::to_string(name), bindings_.UI.DialogCanvas);
  Engine::RectTransform& rect = canvas.Rect();
  rect.SetLocalPosition({0, 0, 0});
  rect.SetLocalScale({1, 1, 1});
  // Anchors at the corners with zero offsets make the layer fill the dialog canvas at whatever
  // size that has.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  rect.SetPivot({0.5F, 0.5F});
  dialogCanvases_[name] = &canvas;
}

bool UIManager::IsLive(int layer) const { return CurrentlyDisplayedDialog(layer) != nullptr; }

BaseDialog* UIManager::CurrentlyDisplayedDialog(int layer) const {
  const auto found = currentlyDisplayedDialogs_.find(layer);
  if (found == currentlyDisplayedDialogs_.end()) return nullptr;
  BaseDialog* dialog = found->second.Get();
  // A dialog whose node is destroyed counts as closed, even while its entry is still in the map.
  if (dialog == nullptr || dialog->GetNode().IsDestroyed()) return nullptr;
  return dialog;
}

std::size_t UIManager::QueuedCount(int layer) const {
  const auto found = queuedDialogs_.find(layer);
  return found == queuedDialogs_.end() ? 0 : found->second.size();
}

Node* UIManager::DialogLayerCanvas(int layer) const {
  const auto found = dialogCanvases_.find(layer);
  return found == dialogCanvases_.end() ? nullptr : found->second;
}

// Finds the lowest empty layer above the topmost live dialog. With the order [2, 1, 0] and only
// layer 0 live, the walk passes 2 and 1 and returns 1. With layer 2 live, the first step builds
// layer 3 and returns it. With nothing live, the walk runs to the end and returns 0.
int UIManager::GetNextEmptyLayerOnTop() {
  int result = TOP_LAYER;
  // Copied: building a layer changes the order being walked.
  const std::vector<int> order = dialogSortOrder_;
  for (const int layer : order) {
    if (IsLive(layer)) {
      // Still TOP_LAYER means that no empty layer was passed on the way, so the live dialog is on
      // the highest one.
      if (result == TOP_LAYER) {
        result = layer + 1;
        BuildDialogCanvas(result);
      }
      break;
    }
    result = layer;
  }
  return result;
}

// A queued dialog counts as much as a shown one, so a lower layer cannot overtake what waits above
// it. A layer that is not in the order gives true.
bool UIManager::HasHigherDialogThanLayer(int layer) const {
  for (const int current : dialogSortOrder_) {
    if (current == layer) return false;
    if (IsLive(current) || QueuedCount(current) > 0) return true;
  }
  return true;
}

// Layer 0's own queue is not looked at: dialogs waiting there without a live one do not count as
// open.
bool UIManager::IsDialogOpen() const { return IsLive(0) || HasHigherDialogThanLayer(0); }

void UIManager::ShowDialog(std::shared_ptr<BaseDialogParams> parameters) {
  if (!parameters) return;
  int key = parameters->DialogLayer;
  if (key == TOP_LAYER) {
    key = GetNextEmptyLayerOnTop();
    // Written back, because the parameters are what later tells which layer the dialog belongs to.
    parameters->DialogLayer = key;
  } else if (!dialogCanvases_.contains(key)) {
    Log().Error(fmt::format("No dialog layer {} for {}", key, parameters->AssetName));
    parameters->Abandon();
    return;
  }
  // A system dialog does not wait for the live dialog on its own layer, but like the others it
  // waits for anything shown or queued higher up.
  if ((IsLive(key) && !parameters->IsSystemDialog) || HasHigherDialogThanLayer(key)) {
    queuedDialogs_[key].push_back(std::move(parameters));
    return;
  }
  // Nobody awaits this task, so the exceptions that DisplayDialogNow throws for a bad template go
  // to WrapErrors.
  Common::TaskExtensions::WrapErrors(DisplayDialogNow(std::move(parameters)));
}

// Makes the dialog from its template, places it and tells the stats and the view events. Each
// failure calls Abandon on the parameters before it throws, so that whoever waits on them is not
// left without word of the dialog.
Engine::Task<BaseDialog*> UIManager::DisplayDialogNow(std::shared_ptr<BaseDialogParams> parameters) {
  co_await Engine::CompletedTask();
  Count(StatsAction::popup_opened, parameters->AssetName);
  Node* created = Assets().CreateAsset(parameters->AssetName, {}, true);
  if (created == nullptr) {
    parameters->Abandon();
    throw std::runtime_error("No dialog template at " + parameters->AssetName);
  }
  // Chosen anew, so the layer asked for may change: a system dialog asked for on layer 0 while a
  // dialog is live there gets layer 1. The value is stored in the parameters, where OnDialogClosed
  // looks up the entry.
  parameters->DialogLayer = GetNextEmptyLayerOnTop();
  // A system dialog hangs under the system canvas, yet it still takes a layer number and blocks
  // the layers below it like any other.
  Node* parent = parameters->IsSystemDialog ? bindings_.UI.SystemCanvas : DialogLayerCanvas(parameters->DialogLayer);
  if (parent != nullptr) Common::UIUtils::SetParent(*created, *parent, true);
  auto* dialog = created->GetComponent<BaseDialog>();
  if (dialog == nullptr) {
    Engine::Object::Destroy(created);
    parameters->Abandon();
    throw std::runtime_error("The template at " + parameters->AssetName + " has no dialog");
  }
  // Entered before PrepareShow, so that code running inside it already finds this dialog as the
  // live one on its layer.
  currentlyDisplayedDialogs_[parameters->DialogLayer] = Engine::Ref<BaseDialog>(*dialog);
  dialog->PrepareShow(parameters);
  if (parameters->PlayOpenSound) PlayClip("PopupOpenWhoosh");

  game::ViewEvent event;
  event.mutable_popup_opened()->set_popup_name(std::string(dialog->TypeName()));
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->RaiseEvent(std::move(event), true);
  co_return dialog;
}

void UIManager::OnDialogClosed(BaseDialog& baseDialog) {
  const std::shared_ptr<BaseDialogParams>& parameters = baseDialog.BaseParameters();
  Count(StatsAction::popup_closed, parameters ? parameters->AssetName : std::string());
  if (parameters && parameters->PlayCloseSound) PlayClip("PopupClose");
  if (parameters) {
    const auto found = currentlyDisplayedDialogs_.find(parameters->DialogLayer);
    // The entry goes only if it is this dialog's; another dialog may have taken the layer since.
    if (found != currentlyDisplayedDialogs_.end() && found->second.Get() == &baseDialog)
      currentlyDisplayedDialogs_.erase(found);
  }
  // Goes from the top down and stops at the first other live dialog, so nothing opens beneath it.
  // Otherwise the first waiting dialog found is shown, and just that one: if B and C wait on layer
  // 0 when A closes, B opens and C waits for B to close.
  for (const int layer : dialogSortOrder_) {
    BaseDialog* live = CurrentlyDisplayedDialog(layer);
    // The closing dialog can still be found here, for instance when it has no parameters to erase
    // its entry by, and must not block its successor.
    if (live != nullptr && live != &baseDialog) return;
    auto& queue = queuedDialogs_[layer];
    if (!queue.empty()) {
      std::shared_ptr<BaseDialogParams> next = std::move(queue.front());
      queue.pop_front();
      Common::TaskExtensions::WrapErrors(DisplayDialogNow(std::move(next)));
      return;
    }
  }
}

// The key goes to one receiver: the topmost live dialog, else the active scene, else the quit
// prompt. A running tutorial script or the busy overlay swallows it first.
void UIManager::OnEscapePressed() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  if (scripts != nullptr && scripts->IsScriptActive()) return;
  // The busy overlay stands over the dialogs and takes every tap; a back key
  // that closed the dialog beneath it would leave it up with nobody to hide it.
  if (LoadingScreen::Instance() != nullptr) return;
  for (const int layer : dialogSortOrder_) {
    if (BaseDialog* dialog = CurrentlyDisplayedDialog(layer)) {
      dialog->OnEscapePressed();
      return;
    }
  }
  if (BaseScene* scene = activeScene_.Get()) {
    scene->OnEscapePressed();
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginPromptQuit());
}

Engine::Task<void> UIManager::BeginPromptQuit() {
  const bool quit = co_await ConfirmDialog::DisplayAsync(
      ConfirmDisposition::Warning, Common::Loc::alize(game::General, "quit_prompt_header"),
      Common::Loc::alize(game::General, "quit_prompt_body"), "", "", true);
  if (quit) Engine::App::Quit();
}

void UIManager::PlayClip(std::string_view clipName) const {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(std::string(clipName));
}

// ---- Canvases ------------------------------------------------------------

void UIManager::DisableUI() {
  if (bindings_.UI.Root) bindings_.UI.Root->SetActive(false);
}

void UIManager::EnableUI() {
  if (bindings_.UI.Root) bindings_.UI.Root->SetActive(true);
}

// A bar that was asked for but has no banner yet counts as not visible, so layouts give it no
// space.
bool UIManager::MainAdBarVisible() const { return adBanner_ != nullptr && adBanner_->IsOnScreen(); }

float UIManager::BackgroundScaleFactor() const {
  if (backgroundParentCanvas_ == nullptr) return 0;
  const float scale = backgroundParentCanvas_->Rect().LocalScale().x;
  // Maps the parent canvas's scale onto 0 to 1: a scale halfway between the two limits gives 0.5,
  // and one outside them is held at 0 or 1.
  return std::clamp((scale - MinScaleBackground) / (MaxScaleBackground - MinScaleBackground), 0.0F, 1.0F);
}

// ---- Blur ----------------------------------------------------------------

void UIManager::ToggleBlurBackground(bool on, bool shouldAnimate) {
  // An earlier toggle's tweens must go first: its pending freeze would stop this blur midway, and
  // its ramp would go on writing the strength against the new one.
  blurDisableTweener_.Kill();
  blurRampTweener_.Kill();
  Engine::BlurSource* source = bindings_.Blur.BlurSource;
  if (source == nullptr) return;
  // Lifts the freeze that an earlier toggle ended in; at a rate of 0 the source would not pick up
  // the new strength.
  source->maxUpdateRate = INFINITY;
  // The delayed call can outlive the source, so it holds a reference that it tests instead of a
  // plain pointer.
  const Engine::Ref<Engine::BlurSource> sourceRef(*source);
  const auto freeze = [sourceRef] {
    if (sourceRef) sourceRef->maxUpdateRate = 0;
  };
  if (!shouldAnimate) {
    SetRampStrengthNow(on ? maxBlurStrength_ : 0);
    blurDisableTweener_ = Engine::Tweens::DelayedCall(kBlurFreezeSeconds, freeze, Engine::TimeBase::Unscaled);
    source->SetEnabled(on);
    return;
  }
  if (on) {
    RampBlurUp();
  } else {
    RampBlurDown();
  }
  blurDisableTweener_ = Engine::Tweens::DelayedCall(kAnimatedBlurFreezeSeconds, freeze, Engine::TimeBase::Unscaled);
}

void UIManager::RampBlurUp() {
  Engine::BlurSource* source = bindings_.Blur.BlurSource;
  if (!source->Enabled()) source->SetEnabled(true);
  const Engine::Ref<Engine::BlurSource> sourceRef(*source);
  blurRampTweener_ =
      Engine::Tweens::To<float>([sourceRef] { return sourceRef ? sourceRef->strength : 0.0F; },
                                [this](float v) { SetRampStrengthNow(v); }, maxBlurStrength_, kBlurRampSeconds);
  // Blur begins at 0 whatever strength an earlier toggle left behind.
  SetRampStrengthNow(0);
}

void UIManager::RampBlurDown() {
  Engine::BlurSource* source = bindings_.Blur.BlurSource;
  // A source that is already off has nothing to fade, and ramping it would only set its strength
  // up and down unseen.
  if (!source->Enabled()) return;
  // The fade starts from full strength, even when a ramp up was cut short before it got there.
  SetRampStrengthNow(maxBlurStrength_);
  const Engine::Ref<Engine::BlurSource> sourceRef(*source);
  blurRampTweener_ = Engine::Tweens::To<float>([sourceRef] { return sourceRef ? sourceRef->strength : 0.0F; },
                                               [this](float v) { SetRampStrengthNow(v); }, 0.0F, kBlurRampSeconds)
                         .OnComplete([sourceRef] {
                           // Switched off only at the end of the ramp; doing it at the start would
                           // make the blur vanish at once instead of fading.
                           if (sourceRef) sourceRef->SetEnabled(false);
                         });
}

void UIManager::SetRampStrengthNow(float strength) {
  if (bindings_.Blur.BlurSource) bindings_.Blur.BlurSource->strength = strength;
}

// The four canvases keep their draw order among themselves under either
// parent: they move in their original sibling order and come back to their
// original places.
void UIManager::BlurAll() {
  Node* background = bindings_.UI.BackgroundCanvas;
  if (background == nullptr) return;
  // Under the background canvas they all draw before the blur. This matters most for the dialog
  // canvas, which otherwise stands above the blur and stays sharp.
  for (const BlurredCanvas& moved : blurredCanvases_) moved.canvas->SetParent(background, true);
  ToggleBlurBackground(true, false);
}

void UIManager::UnBlurAll() {
  for (const BlurredCanvas& moved : blurredCanvases_) {
    moved.canvas->SetParent(moved.parent, true);
    // The ascending order makes each index land right, as the canvases before it are already back.
    // With the scene, HUD, feature bar and dialogs at 1, 2, 3 and 6, the ad bar and the blur are
    // pushed back to 4 and 5 before the dialogs return to 6.
    moved.canvas->SetSiblingIndex(moved.siblingIndex);
  }
  ToggleBlurBackground(false, false);
}

// Must run while the canvases are in their own places; after a BlurAll it would record the
// background canvas as their parent.
void UIManager::RememberBlurredCanvases() {
  blurredCanvases_.clear();
  for (Node* canvas :
       {bindings_.UI.HUDCanvas, bindings_.UI.FeatureBarCanvas, bindings_.UI.DialogCanvas, bindings_.UI.SceneCanvas}) {
    if (canvas != nullptr) blurredCanvases_.push_back({canvas, canvas->Parent(), canvas->SiblingIndex()});
  }
  std::sort(blurredCanvases_.begin(), blurredCanvases_.end(),
            [](const BlurredCanvas& a, const BlurredCanvas& b) { return a.siblingIndex < b.siblingIndex; });
}

// ---- Content images -----------------------------------------------------

Engine::Task<Node*> UIManager::SetIcon(Engine::Image& image, std::int32_t etid) {
  // Switched off before the lookup, so an unknown id leaves no stale picture of this image
  // showing.
  image.SetEnabled(false);
  return SetIcon(image.GetNode(), etid);
}

Engine::Task<Node*> UIManager::SetIcon(Engine::Image& image, const Common::AssetAddress* asset) {
  image.SetEnabled(false);
  return SetImage(image.GetNode(), asset);
}

// A tile style takes precedence over the icon. A null result does not always mean failure: a
// collectible's sprite goes onto the rectangle's own image, and no node is made for it.
Engine::Task<Node*> UIManager::SetIcon(Node& rectangle, std::int32_t etid) {
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* et = player ? player->GetEntityTemplateById(etid) : nullptr;
  if (et == nullptr) {
    Log().Error(fmt::format("Couldn't find an et by id {}", etid));
    co_return nullptr;
  }
  const game::ComponentSet& components = et->components();
  if (components.has_tile_style()) {
    const auto address = Common::AssetAddress::FromRecord(components.tile_style().tile_prefab());
    co_return co_await SetImage(rectangle, &address);
  }
  const auto address = Common::AssetAddress::FromRecord(components.asset().icon());
  if (std::find(et->tags().begin(), et->tags().end(), game::Collectible) != et->tags().end()) {
    co_await Common::UIUtils::SetSprite(rectangle.GetComponent<Engine::Image>(), address.path);
    co_return nullptr;
  }
  co_return co_await SetImage(rectangle, &address);
}

Engine::Task<Node*> UIManager::SetHeroIcon(Engine::Image& image, std::int32_t etid) {
  image.SetEnabled(false);
  return SetHeroIcon(image.GetNode(), etid);
}

Engine::Task<Node*> UIManager::SetHeroIcon(Node& rectangle, std::int32_t etid) {
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* et = player ? player->GetEntityTemplateById(etid) : nullptr;
  if (et == nullptr) {
    Log().Error(fmt::format("Couldn't find an et by id {}", etid));
    return Engine::Task<Node*>::FromResult(nullptr);
  }
  return SetHeroIcon(rectangle, et->components().asset());
}

Engine::Task<Node*> UIManager::SetHeroIcon(Node& rectangle, const game::AssetComponent& asset) {
  // Falls back to the plain icon when the template has no hero icon. Passing the local's address
  // works because SetImage is not a coroutine and is done with it when it returns; a version that
  // suspended would read a dead pointer.
  const auto address = Common::AssetAddress::FromRecord(asset.has_hero_icon() ? asset.hero_icon() : asset.icon());
  return SetImage(rectangle, &address);
}

// Replaces whatever the parent holds with the asset's node. A null asset leaves the old content in
// place, while an empty path clears it and creates nothing.
Engine::Task<Node*> UIManager::SetImage(Node& parent, const Common::AssetAddress* asset) {
  if (asset == nullptr) {
    Log().Error("Can't set icon, asset ref was null");
    return Engine::Task<Node*>::FromResult(nullptr);
  }
  for (Node* child : parent.Children()) Engine::Object::Destroy(child);
  // A template that names no picture leaves the slot as a missing one does,
  // without asking the asset manager, which would log a failed load.
  Node* created = asset->path.empty() ? nullptr : Assets().CreateAsset(asset->path, asset->bundleId, true);
  if (created != nullptr) Common::UIUtils::SetParent(*created, parent, true);
  // Runs even when nothing was created, so a failed load leaves the slot empty instead of showing
  // the parent's own image.
  if (auto* image = parent.GetComponent<Engine::Image>()) image->SetEnabled(false);
  return Engine::Task<Node*>::FromResult(created);
}

// Shows a tile in the default card's slot and reuses the node when the slot already holds that
// tile. Ids below 1 stand for no tile and show the default card.
void UIManager::SetTile(std::int32_t tileEtid, std::int32_t tileLevel, Node& defaultTile) {
  if (!tileCards_.IsCard || !tileCards_.SetupCosmetically) {
    Log().Error("No card tiles are installed to set a tile on");
    return;
  }
  defaultTile.SetActive(tileEtid < 1);
  Node* slot = defaultTile.Parent();
  if (slot == nullptr) return;
  const std::string name = std::to_string(tileEtid);
  Node* existing = nullptr;
  for (Node* child : slot->Children()) {
    // The default card is only hidden, never destroyed, since later calls need it both as a
    // fallback and to find the slot.
    if (child == &defaultTile) continue;
    // Keeps the first card named after the id and destroys the rest. For id 42, a slot with "42"
    // and "17" keeps "42" and loses "17"; a second "42" would go as well.
    if (existing == nullptr && tileEtid >= 1 && child->Name() == name && tileCards_.IsCard(*child)) {
      existing = child;
    } else {
      Engine::Object::Destroy(child);
    }
  }
  if (tileEtid >= 1 && existing == nullptr) existing = CreateTile(tileEtid, *slot);
  Node& target = existing != nullptr ? *existing : defaultTile;
  if (existing == nullptr) defaultTile.SetActive(true);  // a tile that cannot be made leaves the default card
  // Also done for a reused card, whose level may have changed since it was made.
  tileCards_.SetupCosmetically(target, tileLevel);
  Common::UIUtils::SetParentScaleToFit(target, *slot);
}

Node* UIManager::CreateTile(std::int32_t tileEtid, Node& slot) {
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* et = player ? player->GetEntityTemplateById(tileEtid) : nullptr;
  if (et == nullptr || !et->components().has_tile_style()) {
    Log().Error(fmt::format("Couldn't find a tile style by id {}", tileEtid));
    return nullptr;
  }
  const auto address = Common::AssetAddress::FromRecord(et->components().tile_style().tile_prefab());
  Node* created = Assets().CreateAsset(address.path, address.bundleId, true);
  if (created == nullptr) return nullptr;
  if (!tileCards_.IsCard(*created)) {
    Log().Error(fmt::format("The tile {} at {} has no card widget", tileEtid, address.path));
    // The node has no place in the slot yet, so it would stay behind unowned if it were not
    // destroyed here.
    Engine::Object::Destroy(created);
    return nullptr;
  }
  // SetTile recognises the card by this name on its next call; without it each call would destroy
  // the card and make a new one.
  created->SetName(std::to_string(tileEtid));
  created->SetParent(&slot, false);
  return created;
}

// ---- Placements ----------------------------------------------------------

Node* UIManager::PlaceUnder(std::string_view path, Node* parent) const {
  Node* created = Assets().CreateAsset(path, {}, true);
  // Without a parent the node is still made and returned, just not placed under any canvas.
  if (created != nullptr && parent != nullptr) created->SetParent(parent, false);
  return created;
}

Engine::Task<Node*> UIManager::SetBackground(std::string_view backgroundAsset) {
  // The old background goes before the new one is loaded, so a failed load leaves none at all.
  ClearBackground();
  Node* created = PlaceUnder(backgroundAsset, bindings_.UI.BackgroundCanvas);
  activeBackground_ = created ? Engine::Ref<Node>(*created) : Engine::Ref<Node>();
  return Engine::Task<Node*>::FromResult(created);
}

void UIManager::ClearBackground() {
  if (Node* background = activeBackground_.Get()) Engine::Object::Destroy(background);
}

Engine::Task<Node*> UIManager::AddHUDElement(std::string_view path) {
  return Engine::Task<Node*>::FromResult(PlaceUnder(path, bindings_.UI.HUDCanvas));
}

Engine::Task<Node*> UIManager::AddRawToDialogCanvas(std::string_view path, int dialogCanvasId) {
  // -1 picks the dialog canvas itself; other numbers name one of its layers.
  Node* parent = dialogCanvasId == -1 ? bindings_.UI.DialogCanvas : DialogLayerCanvas(dialogCanvasId);
  return Engine::Task<Node*>::FromResult(PlaceUnder(path, parent));
}

Engine::Task<Node*> UIManager::AddRawToSystemCanvas(std::string_view path) {
  return Engine::Task<Node*>::FromResult(PlaceUnder(path, bindings_.UI.SystemCanvas));
}

Engine::Task<void> UIManager::AnimateObject(Node& objToAnimate, Node& toObj, float duration) {
  Node* sceneCanvas = bindings_.UI.SceneCanvas;
  Engine::RectTransform& rect = objToAnimate.Rect();
  // Both ends of the flight are measured in the scene canvas's coordinates: the object is read
  // where it stands, moved onto the target's anchor, read again, and put back at the start before
  // a frame can show it elsewhere.
  objToAnimate.SetParent(sceneCanvas, true);
  const Engine::Vec2 start = rect.AnchoredPosition();
  objToAnimate.SetParent(&toObj, true);
  rect.SetAnchoredPosition({0, 0});
  objToAnimate.SetParent(sceneCanvas, true);
  const Engine::Vec2 end = rect.AnchoredPosition();
  rect.SetAnchoredPosition(start);
  const Engine::Ref<Node> target(objToAnimate);
  // One tween per axis with opposite eases bends the path. From (100, 200) to (500, 900), half the
  // time covers about 29% of x and 71% of y, which is near (217, 695).
  Engine::Tweens::To<float>([target] { return target ? target->Rect().AnchoredPosition().x : 0.0F; },
                            [target](float x) {
                              if (!target) return;
                              // Each tween keeps the other axis as it currently stands; a value
                              // captured at the start would undo the other tween's progress.
                              const Engine::Vec2 at = target->Rect().AnchoredPosition();
                              target->Rect().SetAnchoredPosition({x, at.y});
                            },
                            end.x, duration)
      .SetEase(Engine::Ease::InSine)
      .SetTarget(objToAnimate);
  Engine::Tween y = Engine::Tweens::To<float>([target] { return target ? target->Rect().AnchoredPosition().y : 0.0F; },
                                              [target](float value) {
                                                if (!target) return;
                                                const Engine::Vec2 at = target->Rect().AnchoredPosition();
                                                target->Rect().SetAnchoredPosition({at.x, value});
                                              },
                                              end.y, duration);
  y.SetEase(Engine::Ease::OutSine).SetTarget(objToAnimate);
  // Waiting for y is enough, because x runs for the same duration.
  co_await y.Completion();
}

// ---- Scenes --------------------------------------------------------------

Engine::Task<BaseScene*> UIManager::LoadScene(std::string sceneName, std::shared_ptr<BaseSceneArguments> args,
                                              bool doFade) {
  // The gate belongs to the process, not to this manager, so it can still be released below if the
  // manager went during the load.
  SceneLoadGate& gate = SceneLoadGate::Process();
  co_await gate.Wait();
  // ReplaceScene fills this in by reference, so the cover can be reached here even when the load
  // throws.
  Engine::Ref<SceneTransition> transition;
  BaseScene* loaded = nullptr;
  // Kept for later, because C++ allows no co_await inside a catch block and the cover has to clear
  // before the fault goes on.
  std::exception_ptr fault;
  try {
    loaded = co_await ReplaceScene(sceneName, std::move(args), doFade, transition);
  } catch (...) {
    fault = std::current_exception();
  }
  // A cover the load left up (it failed, or the manager went meanwhile) is cleared here.
  if (transition) {
    try {
      co_await transition->FadeIn();
    } catch (...) {
      Log().Error("The scene cover could not be cleared");
    }
  }
  // Each way out of the load leads here before the fault is rethrown; a gate left held would block
  // every later scene load.
  gate.Release();
  if (fault) std::rethrow_exception(fault);
  co_return loaded;
}

// Swaps the active scene behind an optional cover. Each await may outlast the manager or a scene,
// so the token and the references are tested again after it before members are used.
Engine::Task<BaseScene*> UIManager::ReplaceScene(const std::string& sceneName, std::shared_ptr<BaseSceneArguments> args,
                                                 bool doFade, Engine::Ref<SceneTransition>& transition) {
  const Engine::LifetimeGuard::Token alive = lifetime_.Watch();
  Engine::Ref<BaseScene> oldScene;
  // The first scene has nothing to fade from, so doFade has no effect on it.
  if (activeScene_) {
    if (doFade) transition = co_await SceneTransition::CrossFade(1.0F, Engine::Color(0, 0, 0, 1));
    if (!alive) co_return nullptr;
    oldScene = activeScene_;
    if (OnCrossFadeHalfComplete) OnCrossFadeHalfComplete();
  }
  // The scene's name is both folder and asset: "Lobby" becomes "SceneElements/Lobby/Lobby".
  const std::string path = fmt::format("SceneElements/{}/{}", sceneName, sceneName);
  Node* created = Assets().CreateAsset(path, "", true);
  if (created == nullptr) throw std::runtime_error("No scene at " + path);
  BaseScene* scene = created->GetComponent<BaseScene>();
  if (scene == nullptr) {
    Engine::Object::Destroy(created);
    throw std::runtime_error("No scene component at " + path);
  }
  created->SetParent(bindings_.UI.SceneCanvas, false);
  // Set only after both checks have passed, so a missing or wrong template leaves the old scene
  // active.
  activeScene_ = scene;
  const Engine::Ref<BaseScene> newScene(*scene);
  if (BaseScene* old = oldScene.Get()) {
    Engine::Task<bool> setUp = scene->Setup(std::move(args));
    Engine::Task<bool> cleanedUp = old->CleanUp();
    std::vector<Engine::Task<void>> steps;
    steps.push_back(AsVoid(setUp));
    steps.push_back(AsVoid(cleanedUp));
    // The old scene's node outlives both steps and is destroyed only after its clean-up and the
    // new scene's setup are finished.
    co_await Engine::WhenAll(std::move(steps));
    if (oldScene) Engine::Object::Destroy(&oldScene->GetNode());
  } else {
    co_await scene->Setup(std::move(args));
  }
  if (!alive) co_return nullptr;
  if (!newScene) throw std::runtime_error("The scene " + sceneName + " went away while it was set up");
  Engine::Task<bool> displayed = newScene->OnDisplayed();
  // Emptying the caller's reference tells LoadScene that the cover is dealt with, so it is not
  // faded a second time.
  if (SceneTransition* cover = transition.Get()) {
    transition = nullptr;  // it clears itself from here on
    Engine::Task<bool> cleared = cover->FadeIn();
    std::vector<Engine::Task<void>> steps;
    steps.push_back(AsVoid(displayed));
    steps.push_back(AsVoid(cleared));
    co_await Engine::WhenAll(std::move(steps));
  } else {
    co_await displayed;
  }
  // Reads the reference again, because the scene may have gone during the last await; the result
  // is then null.
  co_return alive ? activeScene_.Get() : nullptr;
}

void UIManager::CancelSceneLoads() {
  SceneLoadGate& gate = SceneLoadGate::Process();
  if (gate.CurrentCount() < 1) gate.Release();
}

bool UIManager::IsSceneActive(std::string_view sceneName) const {
  const BaseScene* scene = activeScene_.Get();
  // Compares the beginning of the name only: a scene node named "LobbyScene" answers to "Lobby".
  return scene != nullptr && scene->GetNode().Name().starts_with(sceneName);
}

// ---- Highlightable elements ----------------------------------------------

void UIManager::RegisterHighlightableElement(UXHighlightableElement& element) {
  if (element.HighlightKey.empty()) {
    Log().Error("No highlight key was provided");
    return;
  }
  // Elements are grouped by key and then by ID, so several can share one key. The map holds plain
  // pointers: an element must unregister before it goes, with its key and ID unchanged.
  auto& byId = highlightableElements_[element.HighlightKey];
  element.UniqueID = Common::Guid::NewGuid();
  byId[element.UniqueID] = &element;
  // Only reported; the duplicate stays registered and is returned along with the first.
  if (element.DupeIsError && byId.size() >= 2)
    Log().Error(fmt::format("Duplicate highlightable element {}", element.HighlightKey));
}

void UIManager::UnregisterHighlightableElement(UXHighlightableElement& element) {
  if (element.HighlightKey.empty()) {
    Log().Error("No highlight key was provided");
    return;
  }
  if (element.UniqueID.empty()) {
    Log().Error("Highlightable element had no unique ID provided");
    return;
  }
  const auto found = highlightableElements_.find(element.HighlightKey);
  // The key's group stays behind even when it is empty, which is why the lookup tests the
  // collected elements and not the key.
  if (found != highlightableElements_.end()) found->second.erase(element.UniqueID);
}

std::vector<UXHighlightableElement*> UIManager::GetHighlightableElements(std::string_view key,
                                                                         bool errorOnMissing) const {
  std::vector<UXHighlightableElement*> elements;
  const auto found = highlightableElements_.find(key);
  if (found != highlightableElements_.end()) {
    // The order follows the generated IDs, not the order of registration, so callers cannot take
    // the first as the oldest.
    for (const auto& [id, element] : found->second) elements.push_back(element);
  }
  if (elements.empty() && errorOnMissing)
    Log().Error(fmt::format("Couldn't find any highlightable elements by key {}", key));
  return elements;
}

}  // namespace Vevidu::Game
