/*
 * Keeps the installed shop in a single unowned pointer, null until Install is called.
 */
#include "match/screen/IMatchShop.h"

namespace Vevidu::Game {
namespace {

IMatchShop* installed = nullptr;

}  // namespace

IMatchShop* IMatchShop::Installed() { return installed; }

void IMatchShop::Install(IMatchShop* shop) { installed = shop; }

}  // namespace Vevidu::Game
