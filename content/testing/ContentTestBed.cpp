/*
 * Points the global service locator at the bed's own three fakes and at the caller's template
 * manager, which may be null.
 */
#include "content/testing/ContentTestBed.h"

#include "common/hub/ServiceLocator.h"

namespace Vevidu::Game {

ContentTestBed::ContentTestBed(EntityTemplateManager* templates) {
  // The member `hubs_` is already built when this body runs and, being declared last, is destroyed
  // before the fakes installed here.
  ServiceLocator::SetGlobalEntityTemplateManager(templates);
  ServiceLocator::SetRequirements(&Requirements);
  ServiceLocator::SetGrants(&Grants);
  ServiceLocator::SetCollectionLevelManager(&CollectionLevels);
}

}  // namespace Vevidu::Game
