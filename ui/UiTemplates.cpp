/*
 * Fans one call out to the registration functions of the dialogs, lists, scenes, widgets and
 * loading overlays, in a fixed order. It keeps no state, so a new group of templates is reached
 * through RegisterUiTemplates only once its call is added here.
 */
#include "ui/UiTemplates.h"

#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/KeyboardTemplates.h"
#include "ui/loading/BootTemplates.h"
#include "ui/loading/BusyOverlayTemplates.h"
#include "ui/scenes/SceneTemplates.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/FlyUpTemplates.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/ListTemplates.h"
#include "ui/widgets/PlayerWidgetTemplates.h"

namespace Vevidu::Game {

void RegisterUiTemplates() {
  RegisterDialogTemplates();
  RegisterListTemplates();
  RegisterSceneTemplates();
  RegisterFeatureWidgetTemplates();
  RegisterBusyOverlayTemplates();
  RegisterFlyUpTemplates();
  RegisterBootTemplates();
  RegisterKeyboardTemplates();
  RegisterPlayerWidgetTemplates();
  GameIconTemplates::Register();
}

}  // namespace Vevidu::Game
