#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {
class ScreenView;
}

namespace Vevidu::Tools::Explorer {

// The screens and dialogs of the template registry, by kind, and what is on
// top of the game right now, named by template path.
class Screens {
 public:
  // Every template whose root is a dialog, a screen or a scene: each built once,
  // when first asked for (building them all takes seconds under the sanitizers,
  // which a short walk should not pay).
  const std::set<std::string>& Registered() const;
  // The template path of each screen and dialog shown now, topmost first:
  // the live dialogs by layer, then the active screen, then the scene.
  std::vector<std::string> Shown() const;
  // The topmost of them, "" for nothing shown (a boot or restart under way).
  std::string Top() const;
  // The topmost of them that takes taps: a toast (a dialog that takes no taps by design) is read through, as
  // a player reads the screen beneath it; "" for nothing shown.
  std::string TopTakingTaps() const;
  // What shows with `top` (the topmost that takes taps) and is read with it: the toasts over it and, when it
  // is no dialog, the scene it stands on.
  std::vector<std::string> ReadWith(const std::string& top) const;
  // The topmost dialog but the toasts when it has nothing to tap anywhere: one a player can neither answer
  // nor close by a tap, for want of a working control (its pictures and panels taking taps answer none);
  // "" for none, or for one with such a control.
  std::string DialogWithNothingToTap() const;
  // Frames until `done` answers true, at most `seconds` of the game's time; whether it did.
  using AdvanceUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;
  // `DialogWithNothingToTap` once one that closes by itself (a celebration splash, which fades in, holds and
  // fades out) has had the seconds it shows for: one that goes in them leaves no one stuck.
  std::string StuckDialog(const AdvanceUntil& advanceUntil) const;
  // The template path of what shows the node at `nodePath`: the shown dialog
  // whose root holds it, else the screen (or the scene) beneath every dialog,
  // with whose canvases and bars it stands, else the topmost; "" for nothing
  // shown. A toast over a screen leaves the screen's controls the screen's. The system confirm, one template
  // for every caller's question, is named with its question's header after its path
  // ("UI/Dialogs/ConfirmDialog/Simulated Reward Video").
  std::string OwnerOf(const std::string& nodePath) const;
  // Whether the topmost is a dialog.
  bool DialogOnTop() const;
  // The root of the topmost dialog, a toast too; null for none.
  static Engine::Node* TopDialog();
  // Whether the topmost dialog catches a touch at `point`; a toast that lets
  // touches through to the screen beneath does not.
  bool TopDialogTakesTouchAt(Engine::Vec2 point) const;
  // Whether no dialog shown catches a touch at `point`: none shows, or only one that leaves the screen
  // beneath it in view there (a toast).
  bool LeavesTheScreenInView(Engine::Vec2 point) const;
  // The active scene's screen, null for none.
  static Game::ScreenView* ActiveScreen();
  // Whether a busy overlay covers the game: one confined to a panel (a team
  // chat reloading) covers that panel only, and the rest of the game stays usable.
  static bool BusyOverlayOverTheGame();
  // Whether a busy overlay keeps the player from what is on top: one over the game, or a panel's within the
  // topmost that takes taps or what is read with it (the scene under a screen). A panel's shade beneath a dialog
  // (a team chat reloading under the shop) holds that panel only, not the dialog over it.
  bool BusyOverlayOverTheTop() const;
  // Whether a loading screen hides the game from the player: the boot's, or a busy overlay over the game.
  static bool LoadingScreenOverTheGame();
  // The path of a busy overlay confined to a panel (a team chat reloading), "" for none: a wait of that
  // panel while it goes, a panel held for good while it stays.
  static std::string BusyOverlayOverAPanel();
  // The node path of a team chat shown with no room known, "" for none: a wait while the room comes, a chat
  // that sends nothing and shows no room while it never does.
  static std::string TeamChatWithoutItsRoom();
  // The tutorial step running now, "" for none: each running script's action (a tutorial overlay's) and a
  // match tutorial's step and the temple's first-visit tap, named apart from the steps before and after it.
  static std::string TutorialStep();
  // The paths of the labels the game writes places in (a reward tier's ranks, the event chest's placing):
  // what they count is a place, never an amount, wherever they stand.
  static std::vector<std::string> PlaceLabels();
  // The language the game writes in: the player's locale preference as the game reads it ("fr"), which its
  // texts and its ordinals both follow; "" while the game has no preferences.
  static std::string Language();

 private:
  enum class Kind { Dialog, Screen, Scene };
  struct ShownOne {
    std::string path;
    std::string rootPath;  // the node path of its root
    Kind kind;
    const Engine::Node* root = nullptr;
    std::string question;  // a system confirm's header, "" for any other
  };
  std::vector<ShownOne> ShownNow() const;
  // Whether a shown one is read as taking taps: a screen or scene always, a dialog unless it is a toast.
  static bool TakesTaps(const ShownOne& one);
  // Whether any graphic of a shown dialog takes a tap.
  static bool AnyGraphicTakesTaps(const ShownOne& one);
  // Whether a shown dialog holds a control a tap reaches: one whose handlers take the tap (a button, a toggle,
  // a tap-anywhere shade), enabled and interactable, over a graphic that takes it. A picture or a panel takes
  // taps by default and answers none.
  static bool HasAWorkingControl(const ShownOne& one);
  // The templates that take no taps by design: the achievements toast, over a match that plays on beneath it.
  static bool IsAToast(const ShownOne& one);
  // The seconds a dialog that closes by itself shows for at most; none for one that waits for the player.
  static std::optional<double> ClosesItselfWithin(const ShownOne& one);
  std::string PathOf(Kind kind, const std::string& rootName, const std::string& fallback) const;
  // The kind of a template's root, none for a template that is none of them; built once.
  std::optional<Kind> KindOf(const std::string& path) const;

  mutable std::map<std::string, std::optional<Kind>> kinds_;
  mutable std::optional<std::set<std::string>> registered_;
  // A template root's name (its path's last part) to its paths, in path
  // order: a dialog and a screen may share a name ("DuelJourney").
  mutable std::optional<std::multimap<std::string, std::string>> byName_;
};

}  // namespace Vevidu::Tools::Explorer
