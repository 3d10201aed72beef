/*
 * Keeps the installed tile collection in a function-local static that both accessors reach through
 * Current.
 */
#include "match/screen/ITileCollection.h"

namespace Vevidu::Game {

namespace {
// Returns a reference to the pointer, so that Install can assign through it.
ITileCollection*& Current() {
  static ITileCollection* current = nullptr;
  return current;
}
}  // namespace

ITileCollection* ITileCollection::Installed() { return Current(); }

void ITileCollection::Install(ITileCollection* tiles) { Current() = tiles; }

}  // namespace Vevidu::Game
