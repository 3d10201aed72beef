/*
 * Fills in what entity templates can learn from their own components and from the rest of the
 * list: previous and next stage or level, a level's parent stage, and facts tied to tags. Run
 * prepares the templates, sorts the member lists of stages and levels, and only then writes
 * results into the templates. The lists hold pointers to the caller's templates, which are changed
 * in place.
 */
#include "content/authoring/ContentDerivations.h"

#include <algorithm>

namespace Vevidu::Game {
namespace {

bool HasTag(const game::EntityTemplate& et, game::EntityTag tag) {
  return std::find(et.tags().begin(), et.tags().end(), tag) != et.tags().end();
}

struct Neighbours {
  std::int32_t previous = 0;
  std::int32_t next = 0;
};

// The ids of the entries either side of `et` in a sorted list; 0 at either end.
Neighbours NeighboursIn(const ContentDerivations::TemplateList& sorted, const game::EntityTemplate& et) {
  Neighbours neighbours;
  // Matches by address, not by id, so a copy of a listed template is not found and gets 0 on both
  // sides. With sorted ids 5, 9 and 12, the template 9 gets 5 and 12, and 5 gets 0 and 9.
  const auto at = std::find(sorted.begin(), sorted.end(), &et);
  if (at == sorted.end()) return neighbours;
  if (at != sorted.begin()) neighbours.previous = (*(at - 1))->entity_template_id();
  if (at + 1 != sorted.end()) neighbours.next = (*(at + 1))->entity_template_id();
  return neighbours;
}

}  // namespace

// The loops cannot be merged: neighbours are right only once each template is prepared and both
// lists are sorted.
void ContentDerivations::Run(const TemplateList& templates) {
  for (game::EntityTemplate* et : templates) PrepareETForDerivations(*et);
  PrepareAllDerivations();
  for (game::EntityTemplate* et : templates) DoDerivations(*et, templates);
}

void ContentDerivations::PrepareETForDerivations(game::EntityTemplate& et) {
  if (et.components().has_word_stage()) PrepareStageDerivations(et);
  if (et.components().has_word_level_reference()) PrepareLevelDerivations(et);
}

void ContentDerivations::PrepareAllDerivations() {
  // A stable sort keeps entries with equal stage or level ids in their earlier order, so the
  // neighbours come out the same on each run over the same input.
  std::stable_sort(wordStages_.begin(), wordStages_.end(), CompareETsByWordLevelStage);
  std::stable_sort(wordLevels_.begin(), wordLevels_.end(), CompareETsByWordLevel);
}

void ContentDerivations::DoDerivations(game::EntityTemplate& et, const TemplateList& templates) {
  DoResourceDerivations(et);
  DoWordLevelDerivations(et, templates);
  DoWordStageDerivations(et);
  DoTagDerivations(et);
}

void ContentDerivations::DoResourceDerivations(game::EntityTemplate& et) {
  if (!et.components().has_resource()) return;
  // The tag test keeps a template that already carries ResourceWithIV from getting it twice.
  if (et.components().resource().initial_values().empty() || HasTag(et, game::ResourceWithIV)) return;
  et.add_tags(game::ResourceWithIV);
}

void ContentDerivations::DoWordLevelDerivations(game::EntityTemplate& et, const TemplateList& templates) {
  if (!et.components().has_word_level_reference()) return;
  game::DerivedComponent* derived = et.mutable_components()->mutable_derived();
  // The first stage in the order of templates that lists this level becomes its parent. If none
  // does, the parent field is left as it was, while the neighbours below are written in either
  // case.
  for (const game::EntityTemplate* stage : templates) {
    if (!stage->components().has_word_stage()) continue;
    const auto& levels = stage->components().word_stage().word_levels();
    if (std::find(levels.begin(), levels.end(), et.entity_template_id()) != levels.end()) {
      derived->set_word_level_stage_parent(stage->entity_template_id());
      break;
    }
  }
  const Neighbours neighbours = NeighboursIn(wordLevels_, et);
  derived->set_next_word_level_id(neighbours.next);
  derived->set_prev_word_level_id(neighbours.previous);
}

void ContentDerivations::DoWordStageDerivations(game::EntityTemplate& et) {
  if (!et.components().has_word_stage()) return;
  game::DerivedComponent* derived = et.mutable_components()->mutable_derived();
  const Neighbours neighbours = NeighboursIn(wordStages_, et);
  derived->set_next_word_stage_id(neighbours.next);
  derived->set_prev_stage_id(neighbours.previous);
}

void ContentDerivations::DoTagDerivations(game::EntityTemplate& et) {
  // The flag is only ever set, not cleared, and a template without the tag gets no derived
  // component here.
  if (HasTag(et, game::Abstract)) et.mutable_components()->mutable_derived()->set_is_abstract(true);
}

bool ContentDerivations::CompareETsByWordLevelStage(const game::EntityTemplate* x, const game::EntityTemplate* y) {
  return x->components().word_stage().stage_id() < y->components().word_stage().stage_id();
}

bool ContentDerivations::CompareETsByWordLevel(const game::EntityTemplate* x, const game::EntityTemplate* y) {
  return x->components().word_level_reference().level_id() < y->components().word_level_reference().level_id();
}

}  // namespace Vevidu::Game
