/*
 * Holds one program-wide dialog pointer, null until Install sets it and never deleted here.
 */
#include "match/screen/IChestHelpDialog.h"

namespace Vevidu::Game {
namespace {

IChestHelpDialog* installed = nullptr;

}  // namespace

IChestHelpDialog* IChestHelpDialog::Installed() { return installed; }

void IChestHelpDialog::Install(IChestHelpDialog* dialog) { installed = dialog; }

}  // namespace Vevidu::Game
