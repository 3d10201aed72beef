#pragma once

#include <functional>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/content_requirements.pb.h"

namespace game {

// Whether a requirement list passes for the player at the time of the
// question; an empty list passes. The tunings' first-match lookups take one so
// that they stay plain rules: the player model answers it with its
// requirement check for the player and the time it asks about.
using RequirementCheck = std::function<bool(const google::protobuf::RepeatedPtrField<Requirement>&)>;

}  // namespace game
