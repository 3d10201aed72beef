/*
 * Gives a tool button its caption, colour and action through Init, then logs each tap by caption
 * and runs the action.
 */
#include "features/devtools/DeveloperSettingsButton.h"

#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DeveloperSettingsButton"); }

}  // namespace

void DeveloperSettingsButton::Init(const std::string& name, Engine::Color buttonColor, std::function<void()> callback) {
  if (Label) Label->SetText(name);
  if (ButtonBackground) ButtonBackground->SetColor(buttonColor);
  // A second Init replaces the earlier action, and an empty one leaves a button that only logs.
  Callback = std::move(callback);
}

void DeveloperSettingsButton::OnTap() {
  Log().Info("Tapped on button " + Text());
  if (Callback) Callback();
}

std::string DeveloperSettingsButton::Text() const { return Label ? std::string(Label->Text()) : std::string(); }

}  // namespace Vevidu::Game
