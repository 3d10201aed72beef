/*
 * Holds the installed concede dialog in a borrowed pointer, so whoever installs it has to
 * uninstall it before destroying it.
 */
#include "match/screen/IDuelJourneyConcedeDialog.h"

namespace Vevidu::Game {
namespace {

IDuelJourneyConcedeDialog* installed = nullptr;

}  // namespace

IDuelJourneyConcedeDialog* IDuelJourneyConcedeDialog::Installed() { return installed; }

void IDuelJourneyConcedeDialog::Install(IDuelJourneyConcedeDialog* dialog) { installed = dialog; }

}  // namespace Vevidu::Game
