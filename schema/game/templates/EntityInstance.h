#pragma once

#include "game/player/player.pb.h"
#include "game/player/player_entities.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/EntityLinks.h"

namespace Vevidu::Game {
class IEntityTemplateProvider;
}

namespace game {

// Binds the instance to its template, looked up through the provider (null
// when unknown); each call replaces the binding. No saved field changes.
void OnDeserialized(const EntityInstance& instance, Vevidu::Game::IEntityTemplateProvider& provider,
                    Vevidu::Game::EntityLinks& links);

// A stage begun for the first time, with the instance the template manager
// made for it: stored under its number in `level_progression_state`, then
// bound there (links follow a record's address, so a record is bound where it
// is kept) and entered into the stage map under its `word_stage.stage_id`.
EntityInstance& StoreStartedStage(Player& player, EntityInstance created,
                                  Vevidu::Game::IEntityTemplateProvider& provider, Vevidu::Game::EntityLinks& links);

// The binding after every load, creation or reset of the player record: every
// instance bound to its template, then each stage entered into the stage map
// and each of its level records bound and entered into the level map. Earlier
// links are forgotten. Instances whose template is gone or is no word stage,
// and levels whose template is gone or is no word level, are bound but left
// out of the maps (with an error log), so that the rest still loads.
void BindWordProgress(Player& player, Vevidu::Game::IEntityTemplateProvider& provider,
                      Vevidu::Game::EntityLinks& links);

}  // namespace game
