/*
 * Holds four process-wide manager pointers, null until set, which the static getters and setters
 * read and replace directly. Scope saves and restores them as a group.
 */
#include "content/ContentServices.h"

namespace Vevidu::Game {
namespace {

EntityTemplateManager* globalTemplates = nullptr;
IRequirementManager* requirementManager = nullptr;
IGrantManager* grantManager = nullptr;
ICollectionLevelManager* collectionLevelManager = nullptr;

}  // namespace

EntityTemplateManager* ContentServices::GlobalEntityTemplateManager() { return globalTemplates; }
IRequirementManager* ContentServices::Requirements() { return requirementManager; }
IGrantManager* ContentServices::Grants() { return grantManager; }
ICollectionLevelManager* ContentServices::CollectionLevels() { return collectionLevelManager; }

void ContentServices::SetGlobalEntityTemplateManager(EntityTemplateManager* manager) { globalTemplates = manager; }
void ContentServices::SetRequirements(IRequirementManager* requirements) { requirementManager = requirements; }
void ContentServices::SetGrants(IGrantManager* grants) { grantManager = grants; }
void ContentServices::SetCollectionLevels(ICollectionLevelManager* collectionLevels) {
  collectionLevelManager = collectionLevels;
}

// Only remembers the current pointers and installs nothing; the caller uses the setters
// afterwards, and whatever they change is undone at the end.
ContentServices::Scope::Scope()
    : templates_(globalTemplates),
      requirements_(requirementManager),
      grants_(grantManager),
      collectionLevels_(collectionLevelManager) {}

// Puts back all four, including those that were null. The earlier managers must therefore outlive
// the scope. Nested scopes unwind in reverse order.
ContentServices::Scope::~Scope() {
  globalTemplates = templates_;
  requirementManager = requirements_;
  grantManager = grants_;
  collectionLevelManager = collectionLevels_;
}

}  // namespace Vevidu::Game
