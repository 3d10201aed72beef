/*
 * Shows a script action's text in one placement and turns a tap on the continue button into a
 * click on the first highlighted element. Render keeps a pointer to the action, which the tap
 * handler reads later, so the action must stay alive until another one is rendered.
 */
#include "features/tutorials/TutorialTextLayout.h"

#include <fmt/format.h>

#include <cmath>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/tutorials/UXScriptDriver.h"
#include "features/tutorials/UXScriptManager.h"
#include "schema/game/events/UXScriptValidViewEvent.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 and so 128, printed as 80. A channel must lie within
// 0 to 1, since 1.1 would give 281, which prints as three digits and spoils the tag.
int Byte(float channel) { return static_cast<int>(std::lround(channel * 255.0F)); }

// The tag is left open on purpose: the whole text takes the colour.
std::string ColourPrefix() {
  const Engine::Color c = UI::Colors::DefaultTextColor;
  return fmt::format("<color=#{:02X}{:02X}{:02X}>", Byte(c.r), Byte(c.g), Byte(c.b));
}

}  // namespace

void TutorialTextLayout::Render(const game::UXScriptAction& action) {
  action_ = &action;
  const game::LocalizationKey& key = action.tutorial_overlay().body_text();
  const std::string body = Common::StringUtils::ApplyWildCards(Common::Loc::alize(key.sheet(), key.key()));
  if (TextLabel* label = Text.Get()) label->SetText(ColourPrefix() + body);
  if (Engine::CanvasGroup* button = ContinueButton.Get())
    button->GetNode().SetActive(action.tutorial_overlay().show_continue_button());
}

void TutorialTextLayout::OnContinueButtonClicked() {
  // A tap before the first Render does nothing.
  if (action_ == nullptr || !game::ForwardsContinueTap(*action_)) return;
  auto* manager = dynamic_cast<UXScriptManager*>(ServiceLocator::UXScripts());
  UXScriptDriver* driver = manager != nullptr ? manager->ActiveDriver() : nullptr;
  // A highlight that is still pending is not in this list, so the tap has no effect until its
  // element is found.
  if (driver == nullptr || driver->HighlightedItems().empty()) return;
  UXHighlightableElement* element = driver->HighlightedItems().front().HighlightedElement.Get();
  Engine::Button* button = element != nullptr ? element->GetNode().GetComponent<Engine::Button>() : nullptr;
  if (button != nullptr) button->SimulateClick();
}

}  // namespace Vevidu::Game
