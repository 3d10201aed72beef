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

namespace Vevidu::Game {

// The high-score and total-score events are one implementation over this
// table of names and values: a kind says which template, tuning, player
// state, event scope, action, local match, commands, grant contexts,
// achievement and texts belong to it, and how a match score is submitted.
struct HighScoreEventKind {
  using Component = game::HighScoreEventComponent;
  using State = game::EventHighScoreState;
  using BeginMessage = game::EventHighScoreBeginCommand;
  using FinishMessage = game::EventHighScoreFinishCommand;
  using CollectMessage = game::EventHighScoreCollectCommand;
  using CleanupMessage = game::EventHighScoreCleanupCommand;

  static constexpr const char* Name = "HighScoreEvent";
  static constexpr std::int32_t FeatureEtid = KnownETs::FeatureHighScoreEvent;
  static constexpr Services::Social::EventType Scope = Services::Social::EventType::HighScore;
  static constexpr Services::Social::EventActionType Action = Services::Social::EventActionType::HighScoreEvent;
  static constexpr const char* MatchId = "high_score_event";
  static constexpr GrantContextType EntryContext = GrantContextType::HighScoreEventEntry;
  static constexpr GrantContextType RewardContext = GrantContextType::HighScoreEventReward;
  static constexpr game::AchievementScoreActionType WinAction = game::WinHighScoreEvent;
  static constexpr const char* ChestEventType = "high_score";
  static constexpr const char* EndingKey = "event_high_score_ending";
  static constexpr const char* StartingKey = "event_high_score_starting";
  // The service keeps the best match: only the gain over the held score is sent.
  static constexpr bool SubmitsBest = true;
  static constexpr const char* SubmitFailure = "failed to submit high score";
  // The match-play flow that opens the event's match.
  static constexpr auto BeginPlayMatch = &PellmoraGameManager::BeginPlayHighScoreEventMatch;

  static const Component& Tuning(const game::EntityTemplate& et) { return et.components().high_score_event(); }
  static auto& States(game::Player& record) { return *record.mutable_event_high_score_states(); }
  static const auto& States(const game::Player& record) { return record.event_high_score_states(); }

  static BeginMessage& Begin(game::PlayerCommand& e) { return *e.mutable_event_high_score_begin(); }
  static FinishMessage& Finish(game::PlayerCommand& e) { return *e.mutable_event_high_score_finish(); }
  static CollectMessage& Collect(game::PlayerCommand& e) { return *e.mutable_event_high_score_collect(); }
  static CleanupMessage& Cleanup(game::PlayerCommand& e) { return *e.mutable_event_high_score_cleanup(); }
  static constexpr auto BeginCase = game::PlayerCommand::kEventHighScoreBegin;
  static constexpr auto FinishCase = game::PlayerCommand::kEventHighScoreFinish;
  static constexpr auto CollectCase = game::PlayerCommand::kEventHighScoreCollect;
  static constexpr auto CleanupCase = game::PlayerCommand::kEventHighScoreCleanup;
  static constexpr auto BeginOf = &game::PlayerCommand::event_high_score_begin;
  static constexpr auto FinishOf = &game::PlayerCommand::event_high_score_finish;
  static constexpr auto CollectOf = &game::PlayerCommand::event_high_score_collect;
  static constexpr auto CleanupOf = &game::PlayerCommand::event_high_score_cleanup;
};

struct TotalScoreEventKind {
  using Component = game::TotalScoreEventComponent;
  using State = game::EventTotalScoreState;
  using BeginMessage = game::EventTotalScoreBeginCommand;
  using FinishMessage = game::EventTotalScoreFinishCommand;
  using CollectMessage = game::EventTotalScoreCollectCommand;
  using CleanupMessage = game::EventTotalScoreCleanupCommand;

  static constexpr const char* Name = "TotalScoreEvent";
  static constexpr std::int32_t FeatureEtid = KnownETs::FeatureTotalScoreEvent;
  static constexpr Services::Social::EventType Scope = Services::Social::EventType::TotalScore;
  static constexpr Services::Social::EventActionType Action = Services::Social::EventActionType::TotalScoreEvent;
  static constexpr const char* MatchId = "total_score_event";
  static constexpr GrantContextType EntryContext = GrantContextType::TotalScoreEventEntry;
  static constexpr GrantContextType RewardContext = GrantContextType::TotalScoreEventReward;
  static constexpr game::AchievementScoreActionType WinAction = game::WinTotalScoreEvent;
  static constexpr const char* ChestEventType = "total_score";
  static constexpr const char* EndingKey = "event_total_score_ending";
  static constexpr const char* StartingKey = "event_total_score_starting";
  // Every match adds its points.
  static constexpr bool SubmitsBest = false;
  static constexpr const char* SubmitFailure = "failed to submit total score";
  static constexpr auto BeginPlayMatch = &PellmoraGameManager::BeginPlayTotalScoreEventMatch;

  static const Component& Tuning(const game::EntityTemplate& et) { return et.components().total_score_event(); }
  static auto& States(game::Player& record) { return *record.mutable_event_total_score_states(); }
  static const auto& States(const game::Player& record) { return record.event_total_score_states(); }

  static BeginMessage& Begin(game::PlayerCommand& e) { return *e.mutable_event_total_score_begin(); }
  static FinishMessage& Finish(game::PlayerCommand& e) { return *e.mutable_event_total_score_finish(); }
  static CollectMessage& Collect(game::PlayerCommand& e) { return *e.mutable_event_total_score_collect(); }
  static CleanupMessage& Cleanup(game::PlayerCommand& e) { return *e.mutable_event_total_score_cleanup(); }
  static constexpr auto BeginCase = game::PlayerCommand::kEventTotalScoreBegin;
  static constexpr auto FinishCase = game::PlayerCommand::kEventTotalScoreFinish;
  static constexpr auto CollectCase = game::PlayerCommand::kEventTotalScoreCollect;
  static constexpr auto CleanupCase = game::PlayerCommand::kEventTotalScoreCleanup;
  static constexpr auto BeginOf = &game::PlayerCommand::event_total_score_begin;
  static constexpr auto FinishOf = &game::PlayerCommand::event_total_score_finish;
  static constexpr auto CollectOf = &game::PlayerCommand::event_total_score_collect;
  static constexpr auto CleanupOf = &game::PlayerCommand::event_total_score_cleanup;
};

}  // namespace Vevidu::Game
