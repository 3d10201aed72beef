/*
 * Reads animation clips from JSON and applies them to a node tree at a given time. FromJson builds
 * a clip through ReadTrack and ReadEvent, which throw ClipError on bad input, and it turns that
 * into a null result plus an error text. Sample folds the caller's time into the clip with
 * WrapTime, finds each track's node under the root and lets SampleTrack write the value to it.
 * Events are only stored in time order here; sampling does not fire them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

using P = AnimationClip::Property;

// The count must match the entries. A spare slot would hold an empty name, and PropertyFromName
// would then accept a track that has no "property".
constexpr std::array<std::pair<std::string_view, P>, 20> kProperties{{
    {"AnchorX", P::AnchorX}, {"AnchorY", P::AnchorY}, {"SizeX", P::SizeX},     {"SizeY", P::SizeY},
    {"ScaleX", P::ScaleX},   {"ScaleY", P::ScaleY},   {"ScaleZ", P::ScaleZ},   {"RotX", P::RotX},
    {"RotY", P::RotY},       {"RotZ", P::RotZ},       {"PosZ", P::PosZ},       {"GroupAlpha", P::GroupAlpha},
    {"ColorR", P::ColorR},   {"ColorG", P::ColorG},   {"ColorB", P::ColorB},   {"ColorA", P::ColorA},
    {"Fill", P::Fill},       {"Active", P::Active},   {"Enabled", P::Enabled}, {"Sprite", P::Sprite},
}};

constexpr std::array<std::pair<std::string_view, AnimationClip::Wrap>, 4> kWraps{{
    {"Once", AnimationClip::Wrap::Once},
    {"Loop", AnimationClip::Wrap::Loop},
    {"PingPong", AnimationClip::Wrap::PingPong},
    {"Hold", AnimationClip::Wrap::Hold},
}};

// Thrown inside the reader only; FromJson turns it into its error text.
struct ClipError {
  std::string message;
};

// An absent key gives the fallback, but a key of the wrong type is an error, so a mistyped value
// is not silently replaced by a default.
float Number(const nlohmann::json& json, const char* key, float fallback) {
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  if (!it->is_number()) throw ClipError{std::string("\"") + key + "\" must be a number"};
  return it->get<float>();
}

// An absent key and an empty string both come back empty, so callers test empty() to enforce
// required fields.
std::string Text(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end()) return {};
  if (!it->is_string()) throw ClipError{std::string("\"") + key + "\" must be a string"};
  return it->get<std::string>();
}

AnimationClip::Track ReadTrack(const nlohmann::json& json) {
  if (!json.is_object()) throw ClipError{"a track is an object"};
  AnimationClip::Track track;
  track.path = Text(json, "path");
  const std::string property = Text(json, "property");
  // A missing "property" arrives here as an empty name, matches nothing in the table and is
  // reported as unknown.
  const auto parsed = AnimationClip::PropertyFromName(property);
  if (!parsed) throw ClipError{"unknown property \"" + property + "\""};
  track.property = *parsed;
  track.component = Text(json, "component");
  // SampleTrack picks the components to switch by comparing type names with this one, so without
  // it the track would have nothing to match.
  if (track.property == P::Enabled && track.component.empty()) throw ClipError{"an Enabled track names its component"};
  if (track.property == P::Sprite) {
    auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_array()) throw ClipError{"a Sprite track has \"sprites\""};
    for (const auto& key : *sprites) {
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
        throw ClipError{"a sprite key is [time, path]"};
      }
      track.spriteKeys.emplace_back(key[0].get<float>(), key[1].get<std::string>());
    }
    // SampleTrack and LastMoment both rely on ascending times. The stable sort keeps keys with
    // equal times in file order, so the later one in the file wins.
    std::stable_sort(track.spriteKeys.begin(), track.spriteKeys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sprite tracks return before the curve is read, so they need no "curve" and one that is
    // present is ignored.
    return track;
  }
  auto curve = json.find("curve");
  if (curve == json.end()) throw ClipError{"a track has a \"curve\""};
  std::string error;
  auto read = Curve::FromJson(*curve, &error);
  if (!read) throw ClipError{error};
  track.curve = std::move(*read);
  return track;
}

AnimationEvent ReadEvent(const nlohmann::json& json) {
  if (!json.is_object()) throw ClipError{"an event is an object"};
  AnimationEvent event;
  event.time = Number(json, "time", 0);
  event.function = Text(json, "function");
  if (event.function.empty()) throw ClipError{"an event names its function"};
  event.stringParameter = Text(json, "string");
  event.floatParameter = Number(json, "float", 0);
  // The number is read as a float and the cast drops the fraction, so 2.9 becomes 2.
  event.intParameter = static_cast<int>(Number(json, "int", 0));
  return event;
}

// Finds the latest curve end, sprite key or event, which FromJson uses as the default length.
// Starting from 0 keeps the result from going negative and gives 0 for an empty clip. Taking
// back() as the last sprite key depends on the sort in ReadTrack.
float LastMoment(const AnimationClip& clip) {
  float last = 0;
  for (const auto& track : clip.tracks) {
    last = std::max(last, track.spriteKeys.empty() ? (track.curve.Keys().empty() ? 0 : track.curve.EndTime())
                                                   : track.spriteKeys.back().first);
  }
  for (const auto& event : clip.events) last = std::max(last, event.time);
  return last;
}

}  // namespace

std::optional<AnimationClip::Property> AnimationClip::PropertyFromName(std::string_view name) {
  for (const auto& [text, property] : kProperties) {
    if (text == name) return property;
  }
  return std::nullopt;
}

// Leaves length alone, as AddEvent does. While length is 0, WrapTime maps every time to 0, so a
// clip built in code needs its length set as well.
AnimationClip& AnimationClip::AddTrack(std::string path, Property property, Curve curve) {
  tracks.push_back({std::move(path), property, std::move(curve), {}, {}});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound needs events to be sorted already and returns the place after equal times, so
  // events at the same moment keep the order they were added in.
  const auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
  return *this;
}

float AnimationClip::WrapTime(float seconds) const {
  // Also keeps fmod below from dividing by zero.
  if (length <= 0) return 0;
  switch (wrap) {
    case Wrap::Once:
    case Wrap::Hold: return std::clamp(seconds, 0.0f, length);
    // Negative times count as 0. The end itself wraps to the start: with length 2, 2 seconds gives
    // 0 and 5 gives 1.
    case Wrap::Loop: return std::fmod(std::max(0.0f, seconds), length);
    case Wrap::PingPong: {
      // One full cycle is there and back, twice the length. With length 2, 3 seconds is past the
      // turn and gives 4 - 3 = 1, while 5 seconds starts the next cycle at 1.
      const float t = std::fmod(std::max(0.0f, seconds), 2 * length);
      return t <= length ? t : 2 * length - t;
    }
  }
  return seconds;
}

void AnimationClip::Sample(Node& root, float seconds) const {
  const float t = WrapTime(seconds);
  for (const auto& track : tracks) {
    // An empty path means the root itself. A track whose node is not found or is destroyed is
    // skipped and the rest still apply. Tracks run in list order, so the later of two that drive
    // the same property wins.
    Node* node = track.path.empty() ? &root : root.Find(track.path);
    if (node && !node->IsDestroyed()) SampleTrack(track, *node, t);
  }
}

void AnimationClip::SampleTrack(const Track& track, Node& node, float t) const {
  auto& rect = node.Rect();
  const float v = track.curve.Evaluate(t);
  // These helpers read the whole value, change one part and write it back, so separate tracks for
  // x and y, or for red and alpha, do not overwrite each other.
  auto withAnchored = [&](auto change) {
    Vec2 p = rect.AnchoredPosition();
    change(p);
    rect.SetAnchoredPosition(p);
  };
  auto withScale = [&](auto change) {
    Vec3 s = rect.LocalScale();
    change(s);
    rect.SetLocalScale(s);
  };
  auto withEuler = [&](auto change) {
    Vec3 e = rect.LocalEulerAngles();
    change(e);
    rect.SetLocalEulerAngles(e);
  };
  auto withColor = [&](auto change) {
    if (auto* graphic = node.GetComponent<Graphic>()) {
      Color c = graphic->GetColor();
      change(c);
      graphic->SetColor(c);
    }
  };
  switch (track.property) {
    case P::AnchorX: withAnchored([v](Vec2& p) { p.x = v; }); break;
    case P::AnchorY: withAnchored([v](Vec2& p) { p.y = v; }); break;
    case P::SizeX: rect.SetSizeDelta({v, rect.SizeDelta().y}); break;
    case P::SizeY: rect.SetSizeDelta({rect.SizeDelta().x, v}); break;
    case P::ScaleX: withScale([v](Vec3& s) { s.x = v; }); break;
    case P::ScaleY: withScale([v](Vec3& s) { s.y = v; }); break;
    case P::ScaleZ: withScale([v](Vec3& s) { s.z = v; }); break;
    case P::RotX: withEuler([v](Vec3& e) { e.x = v; }); break;
    case P::RotY: withEuler([v](Vec3& e) { e.y = v; }); break;
    case P::RotZ: withEuler([v](Vec3& e) { e.z = v; }); break;
    case P::PosZ: {
      Vec3 p = rect.LocalPosition();
      p.z = v;
      rect.SetLocalPosition(p);
      break;
    }
    case P::GroupAlpha:
      if (auto* group = node.GetComponent<CanvasGroup>()) group->alpha = v;
      break;
    case P::ColorR: withColor([v](Color& c) { c.r = v; }); break;
    case P::ColorG: withColor([v](Color& c) { c.g = v; }); break;
    case P::ColorB: withColor([v](Color& c) { c.b = v; }); break;
    case P::ColorA: withColor([v](Color& c) { c.a = v; }); break;
    case P::Fill:
      if (auto* image = node.GetComponent<Image>()) image->SetFillAmount(v);
      break;
    case P::Active:
      // Curve values become a switch at 0.5. SetActive is called only when the state really
      // changes, not on every sample.
      if (node.ActiveSelf() != (v >= 0.5f)) node.SetActive(v >= 0.5f);
      break;
    case P::Enabled:
      for (auto* component : node.Components()) {
        // Every component of that type on the node is switched, not just the first.
        if (component->TypeName() == track.component) component->SetEnabled(v >= 0.5f);
      }
      break;
    case P::Sprite: {
      auto* image = node.GetComponent<Image>();
      const std::string* path = nullptr;
      for (const auto& [time, sprite] : track.spriteKeys) {
        // Keys are in time order, so the last match is the current one: with keys at 0, 0.5 and 1,
        // a time of 0.7 picks the key at 0.5. Before the first key path stays null and the image
        // keeps its sprite.
        if (time <= t) path = &sprite;
      }
      if (image && path) {
        auto sprite = Assets::Main().LoadSprite(*path);
        if (sprite != image->GetSprite()) image->SetSprite(std::move(sprite));
      }
      break;
    }
  }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string* error) {
  // With exceptions turned off, malformed text yields a discarded value, which is checked below
  // and reported like other reader errors.
  auto json = nlohmann::json::parse(text, nullptr, false);
  try {
    if (json.is_discarded()) throw ClipError{"not JSON"};
    if (!json.is_object()) throw ClipError{"a clip is an object"};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = Text(json, "name");
    const std::string wrap = Text(json, "wrap");
    // With no wrap given, the clip keeps the mode it was constructed with.
    if (!wrap.empty()) {
      auto it = std::find_if(kWraps.begin(), kWraps.end(), [&](const auto& w) { return w.first == wrap; });
      if (it == kWraps.end()) throw ClipError{"unknown wrap \"" + wrap + "\""};
      clip->wrap = it->second;
    }
    if (auto tracks = json.find("tracks"); tracks != json.end()) {
      if (!tracks->is_array()) throw ClipError{"\"tracks\" is a list"};
      for (const auto& track : *tracks) clip->tracks.push_back(ReadTrack(track));
    }
    if (auto events = json.find("events"); events != json.end()) {
      if (!events->is_array()) throw ClipError{"\"events\" is a list"};
      // AddEvent puts each event in its place, so the file may list them in any order.
      for (const auto& event : *events) clip->AddEvent(ReadEvent(event));
    }
    // Must come after the tracks and events are read, since the default is taken from them. An
    // explicit length may be shorter than the last key; WrapTime then never reaches the part
    // beyond it.
    clip->length = Number(json, "length", LastMoment(*clip));
    if (clip->length < 0) throw ClipError{"a clip's length is not negative"};
    return clip;
  } catch (const ClipError& failure) {
    // The caller may pass null for error. It is written only on failure, so success is told by the
    // returned pointer, not by the text.
    if (error) *error = failure.message;
    return nullptr;
  }
}

}  // namespace Engine
