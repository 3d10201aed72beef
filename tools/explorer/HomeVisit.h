#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/test/Controls.h"

namespace Vevidu::Tools::Explorer {

class Screens;

// A player's visit home: the lobby shown, each dialog it opens read and closed in turn, and the lobby shown
// again after them, as a player coming back to it sees it: a payer the lobby's chain held back while a dialog
// stood open (its own turn comes at the next showing) gets its turn. The visit ends at a showing that opens
// nothing, or at its bound.
//
// A player coming back takes what a dialog offers: each dialog is closed by the control that claims, collects
// or continues, tapped slide by slide while the dialog stays, and by the back key where it has none (a result
// closed by the back key is left unclaimed, and its payer shows it again at every showing).
class HomeVisit {
 public:
  struct Hands {
    std::function<void()> showTheLobby;
    std::function<void()> settle;
    std::function<void()> read;  // the dialog on top, before it is closed
    // The controls a finger reaches now (the topmost layer's).
    std::function<std::vector<Engine::Control>()> controls;
    std::function<void(const Engine::Control&)> tap;
    std::function<void()> backKey;
    std::function<bool()> broken;  // the game panicked: the visit is over
  };
  // The dialogs met, in turn, at most `dialogsAtMost` (a dialog that never closes is met again at each press).
  static std::vector<std::string> Make(const Screens& screens, const Hands& hands, int dialogsAtMost);
  // The control among `controls` that takes what its dialog offers, none for a dialog that offers nothing.
  static std::optional<Engine::Control> TakerOfTheOffer(const std::vector<Engine::Control>& controls);

 private:
  // The controls a finger reaches now that the dialog holds.
  static std::vector<Engine::Control> ControlsOf(const Engine::Node& dialog, const Hands& hands);
  // Closes the dialog on top as a player coming back does.
  static void Close(const Screens& screens, const Hands& hands);
};

}  // namespace Vevidu::Tools::Explorer
