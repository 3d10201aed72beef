/*
 * Keeps the arguments the screen is opened with and labels it with the matching panel name before
 * the base setup runs.
 */
#include "app/lobby/CreateAccountScreen.h"

#include <utility>

#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

const char* CreateAccountScreen::PanelName(CreateAccountContainer container) {
  switch (container) {
    case CreateAccountContainer::CreateProfile: return "CreateProfile";
    case CreateAccountContainer::ChangePassword: return "ChangePassword";
    case CreateAccountContainer::Account: break;
  }
  return "Account";
}

Engine::Task<void> CreateAccountScreen::Setup(std::any args) {
  // An empty or differently typed payload gives null here, so args_ keeps its defaults.
  if (const auto* given = std::any_cast<CreateAccountScreenArgs>(&args)) args_ = *given;
  if (PanelText) PanelText->SetText(PanelName(args_.container));
  return ScreenView::Setup(std::move(args));
}

}  // namespace Vevidu::Game
