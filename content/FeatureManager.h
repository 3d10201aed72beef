#pragma once

#include <cstdint>
#include <unordered_map>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class IEntityTemplateProvider;

// The features of the content (templates tagged Feature with a feature
// component), collected once by Init, and whether one is unlocked for the
// current player now. Only the component's `unlock` list counts; it is
// evaluated afresh on every call, so a feature opens as soon as the player's
// values and the game time meet it. Templates are shared content. Main thread only.
class FeatureManager {
 public:
  // Rebuilds the map from scratch from the player's templates, abstract ones included.
  void Init(IEntityTemplateProvider& player);

  // `featureName` is the feature's template id; an id not collected logs an error and is locked.
  bool IsFeatureUnlocked(std::int32_t featureName) const;

 private:
  std::unordered_map<std::int32_t, const game::EntityTemplate*> _allFeatures;
};

}  // namespace Vevidu::Game
