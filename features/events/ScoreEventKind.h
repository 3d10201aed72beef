#pragma once

#include <cstdint>

#include "content/grants/GrantContextType.h"
#include "game/commands/commands.pb.h"
#include "game/player/player.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventTypes.h"

// The members of a score event's kind that follow from its name alone: the two
// kinds name their template, tuning, state, scope, action, match, commands,
// grant contexts, achievement and texts alike (`HighScore`, `high_score`), so
// one list builds both and neither can drift from the other.
#define VEVIDU_SCORE_EVENT_KIND(Camel, snake)                                                                  \
  using Component = game::Camel##EventComponent;                                                               \
  using State = game::Event##Camel##State;                                                                     \
  using BeginMessage = game::Event##Camel##BeginCommand;                                                       \
  using FinishMessage = game::Event##Camel##FinishCommand;                                                     \
  using CollectMessage = game::Event##Camel##CollectCommand;                                                   \
  using CleanupMessage = game::Event##Camel##CleanupCommand;                                                   \
                                                                                                               \
  static constexpr const char* Name = #Camel "Event";                                                          \
  static constexpr std::int32_t FeatureEtid = KnownETs::Feature##Camel##Event;                                 \
  static constexpr Services::Social::EventType Scope = Services::Social::EventType::Camel;                     \
  static constexpr Services::Social::EventActionType Action = Services::Social::EventActionType::Camel##Event; \
  static constexpr const char* MatchId = #snake "_event";                                                      \
  static constexpr GrantContextType EntryContext = GrantContextType::Camel##EventEntry;                        \
  static constexpr GrantContextType RewardContext = GrantContextType::Camel##EventReward;                      \
  static constexpr game::AchievementScoreActionType WinAction = game::Win##Camel##Event;                       \
  static constexpr const char* ChestEventType = #snake;                                                        \
  static constexpr const char* EndingKey = "event_" #snake "_ending";                                          \
  static constexpr const char* StartingKey = "event_" #snake "_starting";                                      \
  /* The match-play flow that opens the event's match. */                                                      \
  static constexpr auto BeginPlayMatch = &PellmoraGameManager::BeginPlay##Camel##EventMatch;                   \
                                                                                                               \
  static const Component& Tuning(const game::EntityTemplate& et) { return et.components().snake##_event(); }   \
  static auto& States(game::Player& record) { return *record.mutable_event_##snake##_states(); }               \
  static const auto& States(const game::Player& record) { return record.event_##snake##_states(); }            \
                                                                                                               \
  static BeginMessage& Begin(game::PlayerCommand& e) { return *e.mutable_event_##snake##_begin(); }            \
  static FinishMessage& Finish(game::PlayerCommand& e) { return *e.mutable_event_##snake##_finish(); }         \
  static CollectMessage& Collect(game::PlayerCommand& e) { return *e.mutable_event_##snake##_collect(); }      \
  static CleanupMessage& Cleanup(game::PlayerCommand& e) { return *e.mutable_event_##snake##_cleanup(); }      \
  static constexpr auto BeginCase = game::PlayerCommand::kEvent##Camel##Begin;                                 \
  static constexpr auto FinishCase = game::PlayerCommand::kEvent##Camel##Finish;                               \
  static constexpr auto CollectCase = game::PlayerCommand::kEvent##Camel##Collect;                             \
  static constexpr auto CleanupCase = game::PlayerCommand::kEvent##Camel##Cleanup;                             \
  static constexpr auto BeginOf = &game::PlayerCommand::event_##snake##_begin;                                 \
  static constexpr auto FinishOf = &game::PlayerCommand::event_##snake##_finish;                               \
  static constexpr auto CollectOf = &game::PlayerCommand::event_##snake##_collect;                             \
  static constexpr auto CleanupOf = &game::PlayerCommand::event_##snake##_cleanup;

namespace Vevidu::Game {

// The high-score and total-score events are one implementation over this
// table of names and values: a kind says which template, tuning, player
// state, event scope, action, local match, commands, grant contexts,
// achievement and texts belong to it, and how a match score is submitted.
struct HighScoreEventKind {
  VEVIDU_SCORE_EVENT_KIND(HighScore, high_score)
  // The service keeps the best match: only the gain over the held score is sent.
  static constexpr bool SubmitsBest = true;
  static constexpr const char* SubmitFailure = "failed to submit high score";
};

struct TotalScoreEventKind {
  VEVIDU_SCORE_EVENT_KIND(TotalScore, total_score)
  // Every match adds its points.
  static constexpr bool SubmitsBest = false;
  static constexpr const char* SubmitFailure = "failed to submit total score";
};

}  // namespace Vevidu::Game

#undef VEVIDU_SCORE_EVENT_KIND
