#pragma once

namespace Vevidu::Game {

class EntityTemplateManager;
class ICollectionLevelManager;
class IGrantManager;
class IRequirementManager;

// The managers of the service locator that content code reaches on its own:
// the process's template manager, the requirement and grant managers of the
// player model and the collection-level manager of the card tiles. The
// locator installs them at bootstrap; each is null until then. Not owned.
class ContentServices {
 public:
  static EntityTemplateManager* GlobalEntityTemplateManager();
  static IRequirementManager* Requirements();
  static IGrantManager* Grants();
  static ICollectionLevelManager* CollectionLevels();

  static void SetGlobalEntityTemplateManager(EntityTemplateManager* manager);
  static void SetRequirements(IRequirementManager* requirements);
  static void SetGrants(IGrantManager* grants);
  static void SetCollectionLevels(ICollectionLevelManager* collectionLevels);

  // Installs managers for a scope and restores all four after, for tests.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EntityTemplateManager* templates_;
    IRequirementManager* requirements_;
    IGrantManager* grants_;
    ICollectionLevelManager* collectionLevels_;
  };
};

}  // namespace Vevidu::Game
