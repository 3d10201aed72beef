#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "game/player/tuning_engagement.pb.h"

namespace game {

// The band holds the measure: `min_threshold` <= measure, and `max_threshold`
// <= 0 (no upper bound) or measure <= `max_threshold`.
bool BandContains(const EngagementModValue& band, float measure);

// The first band in list order that holds the measure; later bands are not
// looked at. Null when none does.
const EngagementModValue* FindEngagementModValue(const google::protobuf::RepeatedPtrField<EngagementModValue>& bands,
                                                 float measure);

}  // namespace game
