#pragma once

#include "common/DateTime.h"
#include "game/content.pb.h"
#include "game/player.pb.h"
#include "game/player_entities.pb.h"
#include "schema/game/EntityLinks.h"

namespace Vevidu::Game {
class IEntityTemplateProvider;
}

namespace game {

// The counter value of a new player; its first instance is numbered one above.
inline constexpr std::int64_t FirstEntityId = 1000;

// Binds the instance to its template, looked up through the provider (null
// when unknown); each call replaces the binding. No saved field changes.
void OnDeserialized(const EntityInstance& instance, Vevidu::Game::IEntityTemplateProvider& provider,
                    Vevidu::Game::EntityLinks& links);

// Fills the data bags the template asks for: an empty stage record for a word
// stage that has none.
void AssertPersistentDataBags(EntityInstance& instance, const EntityTemplate& entityTemplate);

// A new instance of the template: numbered from the player's `last_entity_id`
// (raised first), stamped with `deviceUtcNow`, with its data bags filled. It is
// neither stored nor bound: links follow a record's address, so it is bound
// once it stands where it is kept.
EntityInstance CreateEntityInstance(const EntityTemplate& entityTemplate, Player& player,
                                    Vevidu::Common::DateTime deviceUtcNow);

// A stage begun for the first time: its instance made, stored under its
// number in `level_progression_state`, bound and entered into the stage map.
EntityInstance& StartStage(const EntityTemplate& stageTemplate, Player& player,
                           Vevidu::Game::IEntityTemplateProvider& provider, Vevidu::Game::EntityLinks& links,
                           Vevidu::Common::DateTime deviceUtcNow);

// The binding after every load, creation or reset of the player record: every
// instance bound to its template, then each stage entered into the stage map
// and each of its level records bound and entered into the level map. Earlier
// links are forgotten. Instances whose template is gone or is no word stage,
// and levels whose template is gone or is no word level, are bound but left
// out of the maps (with an error log), so that the rest still loads.
void BindWordProgress(Player& player, Vevidu::Game::IEntityTemplateProvider& provider,
                      Vevidu::Game::EntityLinks& links);

}  // namespace game
