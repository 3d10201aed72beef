#include "platform/consent/ConsentFormView.h"

#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Consent {
namespace {

// Above every screen and dialog of the game.
constexpr int kFormSortingOrder = 30000;
const Engine::Color kInk(0.1f, 0.1f, 0.12f, 1);
// A finger's tap (48 dp) at the scaler's 1080-wide reference, and a little more.
constexpr float kButtonHeight = 150;

Engine::Button& AddButton(Engine::NodeBuilder parent, const char* name, const char* text, Engine::Color fill, float x) {
  auto button = parent.Child(name)
                    .Anchor(Engine::AnchorPreset::Bottom, {x, 60})
                    .Size(380, kButtonHeight)
                    .Panel(fill, 30)
                    .Button();
  button.Child("Text").Stretch().Label(text, 54);
  return *button.Get<Engine::Button>();
}

}  // namespace

ConsentFormView::ConsentFormView(const std::string& title, const std::string& text, std::function<void(bool)> answer)
    : answer_(std::move(answer)) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kFormSortingOrder).Add<Engine::CanvasScaler>();
  // The dimmed backdrop catches every touch: the form must be answered first.
  root.Child("Backdrop").Stretch().Image(Engine::Color(0, 0, 0, 0.6f)).Touchable(true);
  auto panel = root.Child("Form").StretchBottom(760).Panel(Engine::Color(0.97f, 0.97f, 0.98f, 1), 36);
  panel.Child("Title").StretchTop(110, 40).Label(title, 58, kInk);
  panel.Child("Text").StretchTop(360, 170).Label(text, 40, kInk);
  // Fills dark enough for the white captions at 4.5:1.
  auto& refuse = AddButton(panel, "RefuseButton", "Refuse", Engine::Color(0.40f, 0.41f, 0.46f, 1), -220);
  auto& accept = AddButton(panel, "AcceptButton", "Accept", Engine::Color(0.13f, 0.42f, 0.78f, 1), 220);
  clicks_.push_back(refuse.onClick.Subscribe([this] { Answer(false); }));
  clicks_.push_back(accept.onClick.Subscribe([this] { Answer(true); }));
}

ConsentFormView::~ConsentFormView() {
  clicks_.clear();
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
}

bool ConsentFormView::IsOpen() const { return answer_ != nullptr && root_.Get() != nullptr; }

void ConsentFormView::Answer(bool accepted) {
  if (!answer_) return;
  auto answer = std::exchange(answer_, nullptr);
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
  // Never inside the click: the owner may drop this form from its answer.
  Engine::Post([answer = std::move(answer), accepted] { answer(accepted); });
}

}  // namespace Platform::Consent
