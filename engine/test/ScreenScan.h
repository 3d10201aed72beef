#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RgbaImage.h"

namespace Engine {

struct DrawList;
class Node;

// The checks a phone's accessibility scanner makes, run on one frame as the
// player sees it: its draw list, its pixels and the world's hit test. Only
// the topmost layer is checked: what is drawn from the last item a player
// sees covering the whole screen on (a dialog's shade, a screen's
// background, a blur), since what lies under a dialog is meant to be
// covered; a clear or faint item over the screen (a hit area, a blur left at
// no strength) hides nothing.
class ScreenScan {
 public:
  enum class Check { Contrast, TouchTarget, Covered, ClippedText, ValueRange };
  enum class Edge { Top, Bottom, Left, Right };

  struct Finding {
    Check check = Check::Contrast;
    std::string rule;  // the check's rule that failed, e.g. "covered", "labels-overlap"
    std::string node;  // the control's or the label's path
    std::string text;  // what is wrong, for a person
    Rect where;        // screen pixels, origin bottom-left
    // The other node of the finding, if any: what takes the taps, what is drawn over the text, the mask that cuts it.
    std::string by;
  };

  // What the game's layouts promise beyond the platform's checks.
  struct Rules {
    // Nodes (path globs) that stand on an edge of the screen: a tab bar.
    std::vector<std::pair<std::string, Edge>> touchEdge;
    // Icon holders (path globs) that must show a picture or a badge's mark,
    // not a plain shape: a reward's icon.
    std::vector<std::string> showIcon;
    // Bars the platform draws on an edge (path globs), a banner: while one
    // shows, what stands on that edge stands on the bar.
    std::vector<std::pair<std::string, Edge>> edgeBars;
    // What players typed as names (a screen name, a team's): a label showing one
    // shows a name, whatever it looks like, never an identifier.
    std::vector<std::string> typedNames;
    // The labels (node paths) that write places, a reward tier's ranks: what they count is a place, never an amount.
    std::vector<std::string> places;
    // The language the game writes in, as the player chose it ("en-US", "fr"); "" holds no text to a language.
    // Outside English an English ordinal ("4th") is written in another language than the text around it.
    std::string language;
  };

  // A dp is a 360th of the screen's short side, as on a phone 360 dp wide.
  static constexpr double kNormalTextContrast = 4.5;
  static constexpr double kLargeTextContrast = 3.0;

  // Where a frame's seen graphics stand and how opaque they are, to a tenth
  // of a pixel and a thousandth, and how far its blurs blur: a dialog still
  // fading, sliding or blurring in poses differently from one frame to the
  // next, one at rest the same.
  struct Pose {
    struct Part {
      const Node* node;
      RectI where;              // tenths of a pixel
      std::vector<int> alphas;  // each vertex's, thousandths
      bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts;
    std::vector<int> blurs;  // each blurred picture's strength, tenths of a pixel
    bool operator==(const Pose&) const = default;
  };
  static Pose PoseOf(const DrawList& shown);

  // Every finding on the frame `shown` drew into `pixels`.
  static std::vector<Finding> Run(const DrawList& shown, const RgbaImage& pixels, const Rules& rules);
  static const char* Name(Check check);
  // The relative-luminance ratio of two opaque colours, 1 to 21.
  static double ContrastRatio(Color a, Color b);
  // `where` and `margin` pixels around it, cut out of `pixels`, with `where` outlined.
  static RgbaImage Crop(const RgbaImage& pixels, const Rect& where, int margin);
};

}  // namespace Engine
