#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/test/Controls.h"

namespace Vevidu::Tools::Explorer {

class Screens;

// A player's visit home: the lobby shown, each dialog it opens read and closed in turn, and the lobby shown
// again after them, as a player coming back to it sees it: a payer the lobby's chain held back while a dialog
// stood open (its own turn comes at the next showing) gets its turn. The visit ends at a showing that opens
// nothing, or at its bounds: a player coming back after many seasons works through each result that pays, so
// only the dialogs whose close paid nothing count against `unpaidAtMost`; `dialogsAtMost` ends a visit whose
// dialogs keep paying.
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
    // What the player holds, compared before and after a dialog's close to tell whether it paid.
    std::function<std::map<std::string, std::int64_t>()> goods;
  };
  struct Bounds {
    int unpaidAtMost = 10;
    int dialogsAtMost = 100;
  };
  // The dialogs met, in turn (a dialog that never closes is met again at each press).
  static std::vector<std::string> Make(const Screens& screens, const Hands& hands, Bounds bounds);
  // The control among `controls` that takes what its dialog offers, none for a dialog that offers nothing.
  static std::optional<Engine::Control> TakerOfTheOffer(const std::vector<Engine::Control>& controls);

 private:
  // The controls a finger reaches now that the dialog holds.
  static std::vector<Engine::Control> ControlsOf(const Engine::Node& dialog, const Hands& hands);
  // Closes the dialog on top as a player coming back does.
  static void Close(const Screens& screens, const Hands& hands);
  // Leaves `dialog` by the answer to the question its back key asked over it, if it asked one.
  static void AnswerItsQuestion(const Screens& screens, const Hands& hands, const Engine::Ref<Engine::Node>& dialog);
};

}  // namespace Vevidu::Tools::Explorer
