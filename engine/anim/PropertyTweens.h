#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class Node;

// How a rotation tween reaches its end angles.
enum class RotateMode {
  Shortest,        // per axis, the shorter way round (350° to 10° is +20°); it ends on the angles given
  FullDifference,  // the plain difference (0° to 720° is two turns)
};

// The tweens of scene properties. Each is keyed to the node (or component)
// it moves, for kill by target, and ends silently when that is destroyed.
// Start values are read as the tween starts, after its delay.
class PropertyTweens {
 public:
  static Tween AnchorPos(Node& node, Vec2 end, float duration);
  static Tween AnchorPosX(Node& node, float end, float duration);
  static Tween AnchorPosY(Node& node, float end, float duration);
  static Tween SizeDelta(Node& node, Vec2 end, float duration);
  static Tween Scale(Node& node, Vec3 end, float duration);
  static Tween Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3(uniform, uniform, uniform), duration);
  }
  // Local Euler angles, in degrees.
  static Tween Rotate(Node& node, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
  static Tween Move(Node& node, Vec3 worldEnd, float duration);
  // From where the node stands in the world through `waypoints`, along a Catmull-Rom curve.
  static Tween Path(Node& node, std::vector<Vec3> waypoints, float duration, int resolution = 10);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  // The graphic's alpha, keeping its red, green and blue.
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween ToColor(Graphic& graphic, Color end, float duration);
  static Tween Fill(Image& image, float end, float duration);
  // Shakes the local position around where it stands and comes back to it:
  // `vibrato` turns a second, each at most `strength` away in a direction
  // that turns by about 180° ± up to `randomness` degrees from the last; with
  // `fadeOut` the swings shrink to nothing; with `snapping` positions are
  // whole units. Linear unless an ease is set.
  static Tween ShakePosition(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true, bool snapping = false);
};

}  // namespace Engine
