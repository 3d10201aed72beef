#pragma once

#include "common/hub/testing/HubScope.h"
#include "content/testing/FakeCollectionLevelManager.h"
#include "content/testing/FakeComparingRequirementManager.h"
#include "content/testing/FakeGrantManager.h"

namespace Vevidu::Game {

class EntityTemplateManager;

// The requirement, grant and collection-level fakes, installed in the service
// locator (with an optional template manager) for the object's lifetime. Use
// it where a test of content or of a layer above needs those managers present
// but not the player model's own.
class ContentTestBed {
 public:
  explicit ContentTestBed(EntityTemplateManager* templates = nullptr);

  FakeComparingRequirementManager Requirements;
  FakeGrantManager Grants;
  FakeCollectionLevelManager CollectionLevels;

 private:
  HubScope hubs_;
};

}  // namespace Vevidu::Game
