/*
 * Holds the one shared AccountHooks, built on first use.
 */
#include "features/account/AccountHooks.h"

namespace Vevidu::Game {

AccountHooks& AccountHooks::Installed() {
  static AccountHooks hooks;
  return hooks;
}

}  // namespace Vevidu::Game
