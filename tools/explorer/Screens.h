#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"

namespace Vevidu::Game {
class ScreenView;
}

namespace Vevidu::Tools::Explorer {

// The screens and dialogs of the template registry, by kind, and what is on
// top of the game right now, named by template path.
class Screens {
 public:
  // Reads the registry once: every template whose root is a dialog, a screen or a scene.
  Screens();

  const std::set<std::string>& Registered() const { return registered_; }
  // The template path of each screen and dialog shown now, topmost first:
  // the live dialogs by layer, then the active screen, then the scene.
  std::vector<std::string> Shown() const;
  // The topmost of them, "" for nothing shown (a boot or restart under way).
  std::string Top() const;
  // Whether the topmost is a dialog.
  bool DialogOnTop() const;
  // Whether the topmost dialog catches a touch at `point`; a toast that lets
  // touches through to the screen beneath does not.
  bool TopDialogTakesTouchAt(Engine::Vec2 point) const;
  // The active scene's screen, null for none.
  static Game::ScreenView* ActiveScreen();

 private:
  enum class Kind { Dialog, Screen, Scene };
  std::string PathOf(Kind kind, const std::string& rootName, const std::string& fallback) const;

  std::set<std::string> registered_;
  // A template root's kind and name (its path's last part) to its path: a
  // dialog and a screen may share a name ("DuelJourney").
  std::map<std::pair<Kind, std::string>, std::string> byName_;
};

}  // namespace Vevidu::Tools::Explorer
