/*
 * Builds a modal panel from engine nodes and turns a tap on one of its two buttons into a single
 * posted bool. Both click handlers go through Answer, which empties answer_ before anything else,
 * so that field doubles as the open flag. The posted task owns the callback and does not touch the
 * sheet, so it still runs if the sheet is destroyed first.
 */
#include "platform/store/PurchaseSheet.h"

#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Store {
namespace {

// Above every screen and dialog of the game.
constexpr int kSheetSortingOrder = 30000;

Engine::Button& AddButton(Engine::NodeBuilder parent, const char* name, const char* text, Engine::Color fill, float x) {
  auto button =
      parent.Child(name).Anchor(Engine::AnchorPreset::Bottom, {x, 60}).Size(380, 130).Panel(fill, 30).Button();
  button.Child("Text").Stretch().Label(text, 54);
  return *button.Get<Engine::Button>();
}

}  // namespace

PurchaseSheet::PurchaseSheet(const std::string& title, const std::string& price, std::function<void(bool)> answer)
    : answer_(std::move(answer)) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kSheetSortingOrder).Add<Engine::CanvasScaler>();
  // The dimmed backdrop catches every touch, so the game underneath cannot be played.
  root.Child("Backdrop").Stretch().Image(Engine::Color(0, 0, 0, 0.55f)).Touchable(true);
  auto panel = root.Child("Sheet").StretchBottom(520).Panel(Engine::Color(0.97f, 0.97f, 0.98f, 1), 36);
  panel.Child("Title").StretchTop(110, 40).Label(title, 56, Engine::Color(0.1f, 0.1f, 0.12f, 1));
  panel.Child("Price").StretchTop(90, 160).Label(price, 64, Engine::Color(0.1f, 0.1f, 0.12f, 1));
  // The buttons sit 440 apart and are 380 wide, which leaves a gap of 60 between them.
  auto& cancel = AddButton(panel, "CancelButton", "Cancel", Engine::Color(0.55f, 0.56f, 0.6f, 1), -220);
  auto& buy = AddButton(panel, "BuyButton", "Buy", Engine::Color(0.16f, 0.55f, 0.95f, 1), 220);
  clicks_.push_back(cancel.onClick.Subscribe([this] { Answer(false); }));
  clicks_.push_back(buy.onClick.Subscribe([this] { Answer(true); }));
}

PurchaseSheet::~PurchaseSheet() {
  // The handlers capture this, so they are dropped before the nodes go. Destroying an unanswered
  // sheet does not call the callback.
  clicks_.clear();
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
}

bool PurchaseSheet::IsOpen() const { return answer_ != nullptr && root_.Get() != nullptr; }

void PurchaseSheet::Answer(bool bought) {
  if (!answer_) return;
  // Emptying answer_ first makes a second tap return at the check above and IsOpen report false at
  // once.
  auto answer = std::exchange(answer_, nullptr);
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
  // Never inside the click: the owner may drop this sheet from its answer.
  Engine::Post([answer = std::move(answer), bought] { answer(bought); });
}

}  // namespace Platform::Store
