/*
 * Holds the installed level-up dialog as a plain pointer; a later Install simply replaces the
 * earlier one.
 */
#include "match/screen/ILevelUpDialog.h"

namespace Vevidu::Game {
namespace {

ILevelUpDialog* installed = nullptr;

}  // namespace

ILevelUpDialog* ILevelUpDialog::Installed() { return installed; }

void ILevelUpDialog::Install(ILevelUpDialog* dialog) { installed = dialog; }

}  // namespace Vevidu::Game
