/*
 * Reads a controller from JSON and finds its states by name. The states are read first, because
 * the ends of each transition, and then the default state, are checked against the finished list.
 * The first problem met ends the reading with a message and a null result, so a half-read
 * controller is not handed out.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

std::shared_ptr<AnimatorController> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

// A missing key and a value that is not a string both come back empty, so callers need one test.
// On JSON that is not an object, `find` finds nothing either.
std::string Text(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Goes through the states in order, so of two with the same name the first is found. The pointer
// leads into `states` and is good until that vector changes.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  for (const auto& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// A named default that does not exist gives null, not the first state; FromJson relies on this to
// refuse it.
const AnimatorController::State* AnimatorController::DefaultState() const {
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, const ClipSource& clips,
                                                                 std::string* error) {
  // With exceptions switched off, malformed text gives a discarded value instead of a throw.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Fail(error, "a controller is a JSON object");
  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = Text(json, "defaultState");
  auto states = json.find("states");
  if (states == json.end() || !states->is_array() || states->empty()) return Fail(error, "a controller has states");
  for (const auto& entry : *states) {
    if (!entry.is_object()) return Fail(error, "a state is an object");
    State state{Text(entry, "name"), nullptr, 1};
    if (state.name.empty()) return Fail(error, "a state has a name");
    if (auto speed = entry.find("speed"); speed != entry.end() && speed->is_number()) state.speed = speed->get<float>();
    if (auto clip = entry.find("clip"); clip != entry.end()) {
      if (clip->is_string()) {
        state.clip = clips ? clips(clip->get<std::string>()) : nullptr;
        if (!state.clip) return Fail(error, "state " + state.name + ": no clip at " + clip->get<std::string>());
      } else {
        std::string clipError;
        // An inline clip is turned back into text, the form in which the clip's own reader takes
        // it.
        state.clip = AnimationClip::FromJson(clip->dump(), &clipError);
        if (!state.clip) return Fail(error, "state " + state.name + ": " + clipError);
      }
    }
    controller->states.push_back(std::move(state));
  }
  if (auto transitions = json.find("transitions"); transitions != json.end() && transitions->is_array()) {
    for (const auto& entry : *transitions) {
      Transition transition{Text(entry, "from"), Text(entry, "trigger"), std::nullopt, Text(entry, "to")};
      // The wildcard is stored as an empty name, so any state has one form from here on.
      if (transition.from == "*") transition.from.clear();
      if (auto exit = entry.find("exitTime"); exit != entry.end() && exit->is_number()) {
        transition.exitTime = exit->get<float>();
      }
      // An entry without a target fails here too, since no state has an empty name.
      if (!controller->FindState(transition.to)) return Fail(error, "a transition goes to no state: " + transition.to);
      if (!transition.from.empty() && !controller->FindState(transition.from)) {
        return Fail(error, "a transition leaves no state: " + transition.from);
      }
      if (transition.trigger.empty() && !transition.exitTime) {
        return Fail(error, "a transition needs a trigger or an exit time");
      }
      controller->transitions.push_back(std::move(transition));
    }
  }
  if (!controller->DefaultState()) return Fail(error, "no default state " + controller->defaultState);
  return controller;
}

}  // namespace Engine
