/*
 * Keeps one process-wide pointer, null until Install, which a later Install replaces without
 * deleting.
 */
#include "ui/widgets/IResourceDialogs.h"

namespace Vevidu::Game {
namespace {

IResourceDialogs* installed = nullptr;

}  // namespace

IResourceDialogs* IResourceDialogs::Installed() { return installed; }

void IResourceDialogs::Install(IResourceDialogs* dialogs) { installed = dialogs; }

}  // namespace Vevidu::Game
