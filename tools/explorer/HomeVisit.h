#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vevidu::Tools::Explorer {

class Screens;

// A player's visit home: the lobby shown, each dialog it opens read and closed in turn, and the lobby shown
// again after them, as a player coming back to it sees it: a payer the lobby's chain held back while a dialog
// stood open (its own turn comes at the next showing) gets its turn. The visit ends at a showing that opens
// nothing, or at its bound.
class HomeVisit {
 public:
  struct Hands {
    std::function<void()> showTheLobby;
    std::function<void()> settle;
    std::function<void()> read;    // the dialog on top, before it is closed
    std::function<void()> close;   // as a player closes it
    std::function<bool()> broken;  // the game panicked: the visit is over
  };
  // The dialogs met, in turn, at most `dialogsAtMost` (a dialog that never closes is met again at each press).
  static std::vector<std::string> Make(const Screens& screens, const Hands& hands, int dialogsAtMost);
};

}  // namespace Vevidu::Tools::Explorer
