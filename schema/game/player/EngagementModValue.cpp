/*
 * Looks up the tuning band for a measure by testing the bands in list order, so where bands
 * overlap their order decides.
 */
#include "schema/game/player/EngagementModValue.h"

namespace game {

bool BandContains(const EngagementModValue& band, float measure) {
  return band.min_threshold() <= measure && (band.max_threshold() <= 0 || measure <= band.max_threshold());
}

const EngagementModValue* FindEngagementModValue(const google::protobuf::RepeatedPtrField<EngagementModValue>& bands,
                                                 float measure) {
  for (const EngagementModValue& band : bands) {
    // The result points into `bands`, so it must not outlive the list.
    if (BandContains(band, measure)) return &band;
  }
  return nullptr;
}

}  // namespace game
