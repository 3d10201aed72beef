#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Curve.h"

namespace Engine {

class Node;

// A timeline of property values for a node and the nodes under it, with
// events: each track names a node by its path relative to the animated node
// ("" for itself), a property and a curve of seconds to values. Clips come
// from JSON files under the asset roots (see FromJson) or are built in code.
class AnimationClip {
 public:
  enum class Property {
    AnchorX,
    AnchorY,
    SizeX,
    SizeY,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotX,
    RotY,
    RotZ,
    PosZ,
    GroupAlpha,  // the node's canvas group
    ColorR,      // the node's graphic
    ColorG,
    ColorB,
    ColorA,
    Fill,     // the node's image
    Active,   // the node's own active flag: on from 0.5
    Enabled,  // the enabled flag of the node's component named by `component`: on from 0.5
    Sprite,   // the node's image shows the sprite of the last key passed
  };
  // What happens past the end: stop there, start again, run back and forth,
  // or stay on the last values (still playing).
  enum class Wrap { Once, Loop, PingPong, Hold };

  struct Track {
    std::string path;
    Property property = Property::AnchorX;
    Curve curve;
    std::string component;                                  // Enabled: the component's type name
    std::vector<std::pair<float, std::string>> spriteKeys;  // Sprite: time and sprite path
  };

  std::string name;
  float length = 0;
  Wrap wrap = Wrap::Once;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // in time order

  AnimationClip& AddTrack(std::string path, Property property, Curve curve);
  AnimationClip& AddEvent(AnimationEvent event);

  // Writes every track's value at `seconds` into the clip (wrapped as the clip says).
  void Sample(Node& root, float seconds) const;
  // Seconds into the clip at `seconds` since it started.
  float WrapTime(float seconds) const;

  // {"name", "length" (seconds; the last key or event when left out), "wrap"
  // ("Once", "Loop", "PingPong", "Hold"), "tracks": [{"path", "property"
  // (a Property name), "curve" (see Curve::FromJson), "component",
  // "sprites": [[time, path], ...]}], "events": [{"time", "function",
  // "string", "float", "int"}]}. Nothing, with `error` set, when malformed.
  static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string* error = nullptr);
  static std::optional<Property> PropertyFromName(std::string_view name);

 private:
  void SampleTrack(const Track& track, Node& node, float seconds) const;
};

}  // namespace Engine
