#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/test/ScreenScan.h"

namespace Engine {

// The one table of what the screen checks are told beyond the platform's
// rules: the edges some bars stand on, the icon holders that must show a
// picture, and the findings a screen makes by design, each with its reason.
// A row: kind, rule, screen (a glob of the template path), control (a glob of
// the node path), for an exception optionally what the finding names beside
// the control (a glob of the node path: what takes its taps, the mask that
// cuts it), and the reason, separated by tabs; "#" starts a comment.
//   except  <rule>                    the finding of that rule is by design there (by that other node only);
//                                     the other node's glob may be followed by one word that bounds it more:
//     points-at     the control is a hint that points at the control its step waits a tap on (`TapHint`):
//                   the centre of the node the control's glob names before its last "/**", its tip, stands on
//                   that target, and the other node is the target or part of it (a hand on what it asks to
//                   tap, never one on another button); where the other node's glob ends in "/**", the node it
//                   names before that holds the tip, and the other node may be anything within it (a hand
//                   drawn beside its tip, over the rows next to the one it points at on one board); a number
//                   after the word bounds that to what comes within that reach of the tip, in the reference
//                   units the hint is drawn in (its canvas's scale takes them to the screen's pixels)
//     over          the other node holds the centre of the node the control's glob names before its last
//                   "/**"; where the other node's glob ends in "/**", the node it names before that holds it
//                   (a ball that flies over the one board it scores on)
//     under         the other node lies within that node, which draws an opaque graphic over the whole of it
//                   (a box over what it hides whole; a see-through box hides nothing)
//     scrolled-off  the finding's place (what the mask leaves in sight) ends on the other node's top or
//                   bottom edge and keeps off its sides, and a scroll can bring the whole of it into view:
//                   the mask's child that holds it (the content a scroll moves) holds it whole and reaches
//                   past the mask (a row half scrolled out of a list's mask, not one cut at its sides, nor
//                   one outside the list's content or in content that fits the mask, which nothing scrolls)
//   edge    top|bottom|left|right     the control stands on that edge
//   bar     top|bottom|left|right     the control is a bar drawn on that edge, on which the others stand
//   icon    -                         the control shows its resource's icon
//   rest    -                         the screen is checked at rest, in every language at the four sizes the
//                                     walks take, by the screen test in the control's column (Suite.Test)
//   passes  <seconds>                 the control passes over the screen: each one shown is gone that many
//                                     seconds of game clock after it showed, or it was left behind
//   passes  step                      the control stays by design while the tutorial step it showed in runs
//                                     (a hand that waits for its tap) and goes with that step
class ScreenCheckTable {
 public:
  struct Row {
    std::string kind;
    std::string rule;
    std::string screen;
    std::string control;
    std::string by;  // none: whatever the finding names beside the control
    std::string reason;
    std::string bound;           // none, or the word after `by`: points-at, over, under, scrolled-off
    std::optional<float> reach;  // for points-at, the number after it: how far from the tip, in reference units
  };

  // Throws on a row it cannot read: a table that says less than it seems to would hide findings.
  static ScreenCheckTable Load(const std::filesystem::path& file);
  static ScreenCheckTable Parse(const std::string& text);

  // The rules for the screen or dialog with this template path.
  ScreenScan::Rules RulesFor(const std::string& screen) const;
  // Whether the table lists this finding on that screen as made by design; a row with a bound reads the
  // nodes' places in the main world as it is drawn now.
  bool Excuses(const std::string& screen, const ScreenScan::Finding& finding) const;
  // The screen test that checks this screen or dialog at rest, for a screen a walk may never find at rest.
  std::optional<std::string> RestTestOf(const std::string& screen) const;
  // How long a node that passes over a screen may show.
  struct Passes {
    std::optional<double> seconds;  // of game clock from its first showing; none: as long as its tutorial step
  };
  // How long a node shown over this screen may show before it is gone, for one that passes (a won reward's
  // icon, a toast, a tutorial's hand); none for one that may stay.
  std::optional<Passes> PassesWithin(const std::string& screen, const std::string& node) const;
  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

}  // namespace Engine
