#pragma once

#include <vector>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The facts about a template that follow from the whole content set rather
// than its own file: a word level's stage and its neighbours in level order,
// a word stage's neighbours in stage order, the resource tag of initial
// values and the abstract flag. Runs once per build, after every template was
// read and given its derived component, in the set's order (the order the
// templates were stored).
class ContentDerivations {
 public:
  using TemplateList = std::vector<game::EntityTemplate*>;

  // Runs all three passes over the templates, in order.
  void Run(const TemplateList& templates);

  void PrepareETForDerivations(game::EntityTemplate& et);
  void PrepareAllDerivations();
  void DoDerivations(game::EntityTemplate& et, const TemplateList& templates);

  void DoResourceDerivations(game::EntityTemplate& et);
  void DoWordLevelDerivations(game::EntityTemplate& et, const TemplateList& templates);
  void DoWordStageDerivations(game::EntityTemplate& et);
  void DoTagDerivations(game::EntityTemplate& et);

  static bool CompareETsByWordLevelStage(const game::EntityTemplate* x, const game::EntityTemplate* y);
  static bool CompareETsByWordLevel(const game::EntityTemplate* x, const game::EntityTemplate* y);

 private:
  void PrepareStageDerivations(game::EntityTemplate& et) { wordStages_.push_back(&et); }
  void PrepareLevelDerivations(game::EntityTemplate& et) { wordLevels_.push_back(&et); }

  TemplateList wordStages_;
  TemplateList wordLevels_;
};

}  // namespace Vevidu::Game
