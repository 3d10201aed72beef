/*
 * Turns text commands into match play against the social service, through the game's own managers
 * and player commands, and reports the results as JSON. Handle checks the words and either answers
 * at once or stores a coroutine as the one running flow; Update, called after each frame, reports
 * that flow when it has completed and frees the place for the next. The flows change the player's
 * record through Run, which throws on a failed command, and end with a snapshot from State where
 * they concern one match. Turn plays by a fixed strategy and keeps its own game clock and a list
 * of text lines for its report.
 */
#include "tests/driver/MatchDriver.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "app/lobby/LocalPlay.h"
#include "common/ListExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Random.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/rules/SimplePlayerStrategy.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetExperimentOverridesCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/BaseMatchCommand.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game::Testing {
namespace {

using nlohmann::json;
using Services::Social::Match;

// The most draws PlaySlot makes for one slot after the hand it starts with.
constexpr int kFreeDraws = 2;
constexpr const char* kLocale = "en-US";

// Keeps the whole reply document beside the flags that the base response carries, so that Post can
// hand it on unchanged.
struct RawMatchReply : Services::Social::BaseMatchCommandResponse {
  json Reply;
};

// One match action as the caller wrote it: its body after the session keys,
// its reply kept whole. Nothing of the reply reaches the client's match table.
class RawMatchActionCommand final : public Services::Social::BaseMatchCommand {
 public:
  RawMatchActionCommand(Services::Social::MatchManager& manager, std::string action, json body)
      : BaseMatchCommand(manager), action_(std::move(action)), body_(std::move(body)) {}

  std::string MatchAction() const override { return action_; }
  std::string PostBody() const override {
    Common::JsonValue body = BaseArgs();
    // Each value passes through text to become the other JSON type. A key that the base arguments
    // also hold takes the caller's value.
    for (const auto& [key, value] : body_.items()) body[key] = Common::JsonValue::parse(value.dump());
    return Write(body);
  }
  std::shared_ptr<Services::Accounts::ServiceResponse> ParseResponse(std::string_view text) const override {
    auto response = std::make_shared<RawMatchReply>();
    // A reply that is not JSON does not throw here; the flags are then left as the response was
    // created with them.
    response->Reply = json::parse(text, nullptr, false);
    if (response->Reply.is_object()) ReadFlags(Common::JsonValue::parse(text), *response);
    return response;
  }

 private:
  std::string action_;
  json body_;
};

// Throws instead of returning null, so callers can use the service directly. Handle or Update
// turns the exception into an "error" report.
GameMatchManager& Matches() {
  GameMatchManager* games = ServiceLocator::GameMatches();
  if (games == nullptr || games->Service() == nullptr)
    throw std::runtime_error("no match service before the social step");
  return *games;
}

std::shared_ptr<Match> CachedMatch(const std::string& matchId) {
  const auto& all = Matches().AllMatches();
  const auto found = all.find(matchId);
  if (found == all.end()) throw std::runtime_error("no match " + matchId);
  return found->second;
}

std::int64_t MyId() {
  const Player* player = GameState::Player();
  if (player == nullptr) throw std::runtime_error("no player before the identify step");
  return player->Record().id();
}

// A score of 25 with a bonus of 35 reads as the type's name and 25, then " + ", the bonus type's
// name and "bonus 35".
std::string SlotText(const game::PlayerTurnScore& score) {
  std::string text = game::ScoreType_Name(score.type()) + " " + std::to_string(score.score());
  if (score.has_bonus_score()) {
    text += " + " + game::ScoreType_Name(score.bonus_score().type()) + " bonus " +
            std::to_string(score.bonus_score().score());
  }
  return text;
}

json GrantsOf(const std::vector<game::Grant>& grants) {
  json list = json::array();
  for (const game::Grant& grant : grants) {
    list.push_back({{"type", game::GrantType_Name(grant.grant_type())},
                    {"subject_id", grant.grant_subject_id()},
                    {"subject", grant.grant_subject()},
                    {"amount", grant.grant_amount()}});
  }
  return list;
}

json SummaryOf(const MatchEndSummary& summary) {
  // Indexed by the numeric value of the outcome, so the order here must follow that enum, with
  // values 0 to 2.
  static const char* const kOutcomes[] = {"won", "lost", "draw"};
  json report = {{"outcome", kOutcomes[static_cast<int>(summary.outcome)]},
                 {"my_score", summary.playerPerformance.total_points_won()},
                 {"opponent_score", summary.opponentPerformance.total_points_won()},
                 {"resolved_now", summary.grants.has_value()}};
  // The presence of the list is what counts: a match end that resolved now but gave nothing
  // reports "resolved_now" true and an empty "grants".
  if (summary.grants) report["grants"] = GrantsOf(*summary.grants);
  return report;
}

}  // namespace

MatchDriver::MatchDriver(Report report, std::optional<std::uint32_t> seed) : report_(std::move(report)), seed_(seed) {}

MatchDriver::~MatchDriver() = default;

void MatchDriver::Update() {
  // The match manager may not exist in the first frames, so this is tried until it does. The flag
  // keeps a second subscription from reporting each change twice.
  if (!subscribed_) {
    if (GameMatchManager* games = ServiceLocator::GameMatches(); games != nullptr && games->Service() != nullptr) {
      subscribed_ = true;
      subscriptions_.push_back(games->OnMatchUpdated.Subscribe([this](const Match& match) {
        report_({{"event", "match_updated"}, {"match_id", match.UniqueId}, {"turn_count", match.TurnCount}});
      }));
    }
  }
  if (!flow_ || !flow_->IsCompleted()) return;
  json event;
  try {
    // An exception that ended the flow comes out of Result, and becomes the "error" of the report
    // instead of leaving the frame loop.
    event = flow_->Result();
  } catch (const std::exception& error) {
    event = {{"error", error.what()}};
  }
  event["event"] = "match";
  event["command"] = command_;
  // The flow is cleared before the report goes out, so that a command handled from within the
  // report callback is not refused as busy.
  flow_.reset();
  report_(std::move(event));
}

// The caller must have made sure that no flow is running, since emplace would destroy it. Flows
// take their strings by value because they go on after Handle's locals are gone.
void MatchDriver::Start(std::string command, Engine::Task<json> flow) {
  command_ = std::move(command);
  flow_.emplace(std::move(flow));
}

// A known command with the wrong number of words falls through to the "unknown" error. While a
// flow runs, everything is refused, even "state", which would need no flow. "state" and "keep"
// report before this returns; the other commands report from Update.
void MatchDriver::Handle(const std::vector<std::string>& words, const std::string& line) {
  const std::string command = words.empty() ? "" : words[0];
  const auto fail = [&](const std::string& message) {
    report_({{"event", "match"}, {"command", command}, {"error", message}});
  };
  if (words.empty()) return fail("match needs a command");
  if (flow_) return fail("busy with match " + command_);
  const std::string argument = words.size() > 1 ? words[1] : "";
  try {
    if (command == "find" && (words.size() == 3 || words.size() == 4)) {
      // Any model word but "turn-based" means classic, and a fourth word other than "human" has no
      // effect.
      Start(command, Find(argument, words[2] == "turn-based", words.size() == 4 && words[3] == "human"));
    } else if (command == "turn" && words.size() == 2) {
      Start(command, Turn(argument));
    } else if (command == "submit" && words.size() == 2) {
      Start(command, Resubmit(argument));
    } else if (command == "saved" && words.size() == 2) {
      Start(command, SendSaved(argument));
    } else if (command == "end" && words.size() == 2) {
      Start(command, End(argument));
    } else if (command == "concede" && words.size() == 2) {
      Start(command, Concede(argument));
    } else if (command == "rematch" && words.size() == 2) {
      Start(command, Rematch(argument));
    } else if (command == "refresh") {
      Start(command, Refresh());
    } else if (command == "state" && words.size() == 2) {
      report_({{"event", "match"}, {"command", command}, {"match", State(argument)}});
    } else if (command == "keep" && words.size() == 2) {
      // The entry is made up locally, with this player as its one participant, and goes straight
      // into the service's match table without a request from here.
      auto kept = std::make_unique<Match>();
      kept->UniqueId = argument;
      kept->Status = Match::MatchStatus_Complete;
      kept->Players = {MyId()};
      Matches().Service()->StoreMatch(std::move(kept));
      report_({{"event", "match"}, {"command", command}, {"match", State(argument)}});
    } else if (command == "post" && words.size() >= 3) {
      // The body is the rest of the line, spaces and all.
      const std::size_t post = line.find("post");
      // Searching from behind "post" keeps the action from being found earlier in the line. In
      // `post set {"a":1}`, "post" is at 0, the search from 4 finds "set" at 5, and the body
      // begins at 8; its leading space does not trouble the JSON parser.
      const std::size_t at = line.find(argument, post + 4) + argument.size();
      Start(command, Post(argument, line.substr(at)));
    } else {
      fail("unknown match command " + line);
    }
  } catch (const std::exception& error) {
    // Catches what is thrown before a flow is stored, such as an unknown match id in "state".
    fail(error.what());
  }
}

// Two separate generators are set, the shared one of the list helpers and the engine's. Doing it
// at the start of a match makes the result independent of how many numbers were drawn before.
// Without a seed both run on as they are.
void MatchDriver::Reseed() const {
  if (!seed_) return;
  Common::ListExtensions::SeedShared(static_cast<std::int32_t>(*seed_));
  Engine::Random::InitState(*seed_);
}

Engine::Task<void> MatchDriver::Run(game::PlayerCommand command) {
  // The name must be read before the command is moved away below. The command must have one of its
  // cases set: an unset one has number 0, for which the descriptor has no field.
  const std::string name = game::PlayerCommand::descriptor()
                               ->FindFieldByNumber(static_cast<int>(command.PlayerCommandInternal_case()))
                               ->name();
  const game::PlayerCommandResult result = co_await game::Enqueue(std::move(command));
  if (!result.successful()) throw std::runtime_error(name + " failed: " + result.error_message());
}

// Null means that there is no player or that the match was not accepted yet. The pointer leads
// into the player's record, which commands change, so look the state up again after a Run instead
// of keeping it.
const game::PlayerTurnState* MatchDriver::TurnState(const std::string& matchId) const {
  const Player* player = GameState::Player();
  if (player == nullptr) return nullptr;
  const auto& states = player->Record().player_turn_states();
  const auto found = states.find(matchId);
  return found == states.end() ? nullptr : &found->second;
}

// Throws for a match that is not in the table or when there is no player. The fields below the
// first group appear only where there is a game state or a turn state to read them from.
json MatchDriver::State(const std::string& matchId) const {
  const std::shared_ptr<Match> match = CachedMatch(matchId);
  json state = {{"id", match->UniqueId},
                {"status", match->Status},
                {"me", MyId()},
                {"active", match->ActivePlayer},
                {"turn_count", match->TurnCount},
                {"players", match->Players},
                {"winners", match->WinningPlayers},
                {"conceded", match->Conceded},
                {"format", match->FormatName}};
  if (const game::MatchGameState* game = match->DeserializedGameState()) {
    json scores = json::object();
    for (const game::MatchGamePlayer& player : game->players())
      scores[std::to_string(player.player_id())] = player.score();
    state["scores"] = scores;
    state["turn_based"] = game->enable_turn_based();
    // The two models file their turns in different lists, so the count has to come from the one in
    // use.
    state["turns_filed"] = game->enable_turn_based() ? game->submitted_turns_size() : game->turns_size();
    state["complete"] = game::CheckComplete(*game);
  }
  if (const game::PlayerTurnState* turn = TurnState(matchId)) {
    state["turn_status"] = game::PlayerTurnStatus_Name(turn->status());
    state["saved_turn"] = turn->has_saved_turn();
    if (turn->has_saved_turn()) state["saved_score"] = turn->saved_turn().score();
  }
  // The player can be used without a check here, because MyId above has already thrown if there is
  // none.
  const auto& resolved = GameState::Player()->Record().resolved_matches();
  state["resolved"] = std::find(resolved.begin(), resolved.end(), matchId) != resolved.end();
  return state;
}

// The turn state doubles as the mark of an accepted match: calling this again does nothing, and
// the started matches are not counted twice. That lets Turn call it for any match, whether or not
// Find or Rematch opened it. A reference is enough for the id, as the awaiting flow's frame holds
// the string.
Engine::Task<void> MatchDriver::Accept(const std::string& matchId) {
  if (TurnState(matchId) != nullptr) co_return;
  co_await Run(MatchPlayerTurnAcceptCommand::Create(matchId));
  co_await Run(SetCounterCommand::Increment(Player::Counter_MatchesStarted, 1));
  // The match screen's intro has finished.
  co_await Run(MatchPlayerTurnSetStatusCommand::Create(matchId, game::StartTurn));
}

Engine::Task<json> MatchDriver::Find(std::string format, bool turnBased, bool human) {
  Reseed();
  // The model of a match is fixed by the turn-based experiment of the client that starts it; the driver
  // chooses it with a developer override for this match alone.
  if (LocalPlay::Installed() == nullptr || GameState::Player() == nullptr)
    throw std::runtime_error("no game to play in before the boot");
  const auto& current = GameState::Player()->Record().experiment_overrides();
  // A copy, because the command below changes the very record it is read from; it is what gets put
  // back afterwards.
  const std::map<std::string, std::int32_t> overrides(current.begin(), current.end());
  // Starts from the present overrides, so that the others stay in force while the match is made.
  std::map<std::string, std::int32_t> chosen = overrides;
  chosen[std::string(ExperimentNames::TurnBased)] = turnBased ? 1 : 0;
  co_await Run(SetExperimentOverridesCommand::Create(chosen));
  GameMatchManager& games = Matches();
  std::shared_ptr<Match> match;
  if (human) {
    // A new player's quick play always asks for a bot; a human opponent is asked for directly.
    const auto found = co_await games.Service()->FindMatch(
        GameMatchManager::DefaultMatchmakingScore, kLocale, GameMatchManager::QueueName(kLocale), "", format,
        games.GenerateExpiryMessages(format, 0), 0, "", false, true, false);
    if (found != nullptr) match = found->NewMatch;
    // Still in its initial status and without a game state, the match was newly opened and has to
    // be started by this client. Otherwise an existing match was joined, and the player is added
    // to the local copy.
    if (match != nullptr && match->Status == Match::MatchStatus_Init && match->SerializedGameState.empty()) {
      const auto started = co_await games.StartMatch(match, kLocale, false);
      match = started ? started->MatchState : nullptr;
    } else if (match != nullptr) {
      GameMatchManager::AddPlayerToMatch(*match, MyId());
    }
  } else {
    match = co_await games.BeginNewMatch(format, 0, kLocale, false, false);
  }
  // Comes before the check for null, so a search that found nothing also puts the overrides back.
  if (GameState::Player() != nullptr) co_await Run(SetExperimentOverridesCommand::Create(overrides));
  if (match == nullptr) throw std::runtime_error("the service found no match");
  const std::string id = match->UniqueId;
  co_await Accept(id);
  co_return json{{"match", State(id)}};
}

// Sets no experiment override, unlike Find, so the model is not chosen here.
Engine::Task<json> MatchDriver::Rematch(std::string matchId) {
  Reseed();
  const auto created = co_await Matches().BeginRematch(CachedMatch(matchId), kLocale);
  if (created.MatchState == nullptr) throw std::runtime_error("no rematch: " + created.ErrorMessage);
  const std::string id = created.MatchState->UniqueId;
  co_await Accept(id);
  co_return json{{"match", State(id)}};
}

Engine::Task<json> MatchDriver::Refresh() {
  co_await Matches().Service()->RefreshMatches(false);
  json ids = json::array();
  // Lists the table as it stands after the reload, not just what the service sent; an entry made
  // by "keep" is among them as long as it is in the table.
  for (const auto& [id, match] : Matches().AllMatches()) ids.push_back(id);
  co_return json{{"matches", ids}};
}

// The body is checked first, so text that is no JSON object fails before anything is sent.
Engine::Task<json> MatchDriver::Post(std::string action, std::string body) {
  json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object()) throw std::runtime_error("a match action's body is a JSON object");
  Services::Social::MatchManager& service = *Matches().Service();
  // Lives in the coroutine's frame, and so outlasts the request that refers to it.
  RawMatchActionCommand command(service, action, std::move(parsed));
  const auto result = co_await service.SocialClient()->PostCommand(command);
  const auto reply = result.ResponseAs<RawMatchReply>();
  // A refusal by the service is a normal result here, with "successful" false and its error code,
  // so that a test can check it. "error" is left for posts that could not be made. Without a
  // parsed response the reply is null.
  co_return json{{"action", action},
                 {"successful", result.Successful},
                 {"error_code", result.ErrorCode},
                 {"reply", reply != nullptr ? reply->Reply : json()}};
}

// The clock stops at zero: with 3 seconds left, spending 5 leaves 0. The running value stays a
// double and is narrowed just for the command.
Engine::Task<void> MatchDriver::SpendSeconds(const std::string& matchId, double seconds) {
  turnSecondsLeft_ = std::max(0.0, turnSecondsLeft_ - seconds);
  co_await Run(MatchPlayerTurnSetTimeRemainingCommand::Create(matchId, static_cast<float>(turnSecondsLeft_)));
}

Engine::Task<void> MatchDriver::Draw(const std::string& matchId, const std::vector<std::int32_t>& heldPositions) {
  // Tap the cards whose hold changes, then press draw.
  std::vector<std::int32_t> wanted;
  // Copied before the draw, which may replace the cards of the hand; the text line below needs the
  // ones that were held.
  google::protobuf::RepeatedPtrField<game::Card> kept;
  for (const std::int32_t position : heldPositions) {
    *kept.Add() = TurnState(matchId)->cards_hand(position);
    wanted.push_back(TurnState(matchId)->cards_hand(position).unique());
  }
  // A copy as well, since the hold commands in the loops change the list it comes from. With 3 and
  // 7 held and 7 and 9 wanted, 3 is released, 9 is held and 7 is left alone. Holds go by a card's
  // unique number, the draw itself by positions in the hand.
  const std::vector<std::int32_t> shown(TurnState(matchId)->held_cards().begin(),
                                        TurnState(matchId)->held_cards().end());
  for (const std::int32_t unique : shown) {
    if (std::find(wanted.begin(), wanted.end(), unique) == wanted.end()) {
      co_await Run(MatchPlayerTurnHeldCardCommand::Create(matchId, unique, false));
    }
  }
  for (const std::int32_t unique : wanted) {
    if (std::find(shown.begin(), shown.end(), unique) == shown.end()) {
      co_await Run(MatchPlayerTurnHeldCardCommand::Create(matchId, unique, true));
    }
  }
  // Only the local clock moves here. The player's record learns of it with the next SpendSeconds,
  // so after two draws that command covers both draws and the slot.
  turnSecondsLeft_ = std::max(0.0, turnSecondsLeft_ - LocalMatchDriver::SecondsPerDraw);
  co_await Run(MatchPlayerTurnDrawCommand::Create(matchId, heldPositions));
  lines_.push_back("  hold " + (kept.empty() ? std::string("nothing") : RenderCards(kept)) +
                   ", draw: " + RenderCards(TurnState(matchId)->cards_hand()));
}

// Picks the slot and its score but does not file them; that is left to the caller, which scores it
// by a command in a classic match or submits it in a turn-based one.
Engine::Task<game::PlayerTurnScore> MatchDriver::PlaySlot(const std::string& matchId) {
  const PellmoraGameManager& pellmora = *ServiceLocator::Pellmora();
  // Asked anew on every call, because the classic loop scores a slot between two calls.
  const ScoreMap scored = pellmora.GetSubmittedScoresDic(MyId(), matchId);
  SimplePlayerStrategy::Slots open;
  for (const game::ScoreType type : SimplePlayerStrategy::AllSlots()) {
    if (!scored.Contains(type)) open.push_back(type);
  }
  for (int draw = 0; draw < kFreeDraws; ++draw) {
    // Filled in by Holds with the slot it aims for; used here for the text line alone.
    game::ScoreType target = game::Sum;
    const std::vector<std::int32_t> held = SimplePlayerStrategy::Holds(pellmora.GetPossibleScores(matchId), open,
                                                                       TurnState(matchId)->cards_hand(), target);
    // Holding the whole hand means that another draw would change nothing, so the remaining draws
    // are given up and cost no time.
    if (static_cast<int>(held.size()) == TurnState(matchId)->cards_hand_size()) {
      lines_.push_back("  keep all for " + game::ScoreType_Name(target));
      break;
    }
    co_await Draw(matchId, held);
  }
  // Chosen from the final hand, so it may differ from the target that the last holds aimed for.
  const game::PlayerTurnScore best =
      SimplePlayerStrategy::Slot(pellmora.GetPossibleScores(matchId), open, TurnState(matchId)->cards_hand());
  co_await SpendSeconds(matchId, LocalMatchDriver::SecondsPerSlot);
  lines_.push_back("  score " + SlotText(best));
  co_return best;
}

// Plays one slot of a turn-based match or the whole card of a classic one, then submits it.
// "result" is the handler's failure text, empty when the turn was sent; a failed submission is
// therefore reported with the lines and the state, while a failed command ends the flow with
// "error".
Engine::Task<json> MatchDriver::Turn(std::string matchId) {
  lines_.clear();
  const std::shared_ptr<Match> match = CachedMatch(matchId);
  const game::MatchGameState* played = match->DeserializedGameState();
  if (played == nullptr) throw std::runtime_error("the match " + matchId + " has no game state");
  co_await Accept(matchId);
  PellmoraMatchHandler handler;
  handler.Init(matchId);
  const bool turnBased = played->enable_turn_based();
  const float turnTime = static_cast<float>(handler.GetStartTurnTime());
  // Each turn starts the local clock at the same time that the start command is given, and Draw
  // and SpendSeconds count down from it.
  turnSecondsLeft_ = turnTime;
  std::string failure;
  if (turnBased) {
    // The screen first replays the opponent's turn it has not shown yet.
    game::MatchGameStateTurn opponentTurn;
    std::int32_t index = 0;
    // The turn itself is not needed, just its index: storing it marks the recap as shown.
    if (handler.CheckOpponentTurnNeedsRecap(opponentTurn, index)) {
      co_await Run(MatchPlayerTurnSetRecapIndexCommand::Create(matchId, index));
    }
    // The turn-based screen deals before the clock starts.
    co_await Run(MatchPlayerTurnFillHandCommand::Create(matchId));
    co_await Run(MatchPlayerTurnStartCommand::Create(matchId, turnTime));
    lines_.push_back("deal " + RenderCards(TurnState(matchId)->cards_hand()));
    const game::PlayerTurnScore slot = co_await PlaySlot(matchId);
    // Scored here for the report's line; the submission below gets the bare slot.
    const PellmoraMatchHandler::ScoredTurn scored = handler.ScoreTurn(slot);
    lines_.push_back("  turn " + std::to_string(scored.turnScore) +
                     (scored.bonusPoints > 0 ? ", upper bonus " + std::to_string(scored.bonusPoints) : ""));
    failure = co_await handler.SubmitPlayerTurn(slot);
  } else {
    // The other way round from the turn-based branch: the clock starts first, then the cards are
    // dealt.
    co_await Run(MatchPlayerTurnStartCommand::Create(matchId, turnTime));
    co_await Run(MatchPlayerTurnFillHandCommand::Create(matchId));
    // The hand is filled explicitly once, before the first slot. Later rounds print and play the
    // hand that the scored command leaves behind, so that command must come last in the round.
    for (std::size_t slot = 1; slot <= SimplePlayerStrategy::AllSlots().size(); ++slot) {
      lines_.push_back("slot " + std::to_string(slot) + ": deal " + RenderCards(TurnState(matchId)->cards_hand()));
      const game::PlayerTurnScore score = co_await PlaySlot(matchId);
      co_await Run(MatchPlayerTurnScoredCommand::Create(matchId, score));
    }
    // No slot is passed, because the slots have already been scored one by one and the card as a
    // whole is meant.
    const PellmoraMatchHandler::ScoredTurn scored = handler.ScoreTurn(std::nullopt);
    lines_.push_back("card: upper bonus " + std::to_string(scored.bonusPoints) + ", " +
                     std::to_string(scored.turn.seconds_left()) + " s left, turn " + std::to_string(scored.turnScore));
    failure = co_await handler.SubmitPlayerTurn(std::nullopt);
  }
  co_return json{{"result", failure}, {"lines", lines_}, {"match", State(matchId)}};
}

// Plays nothing and scores nothing new; it submits what the player's record already holds. A
// turn-based match is refused because its submission needs a slot, which is not at hand here.
Engine::Task<json> MatchDriver::Resubmit(std::string matchId) {
  const game::MatchGameState* played = CachedMatch(matchId)->DeserializedGameState();
  if (played == nullptr || played->enable_turn_based()) {
    throw std::runtime_error("only the card of a classic match is sent again");
  }
  PellmoraMatchHandler handler;
  handler.Init(matchId);
  const std::string failure = co_await handler.SubmitPlayerTurn(std::nullopt);
  co_return json{{"result", failure}, {"match", State(matchId)}};
}

Engine::Task<json> MatchDriver::SendSaved(std::string matchId) {
  const game::PlayerTurnState* turn = TurnState(matchId);
  if (turn == nullptr || !turn->has_saved_turn()) throw std::runtime_error("no saved turn in match " + matchId);
  // A copy, since the submission and the clearing below can change the record that `turn` points
  // into.
  const game::MatchGameStateTurn saved = turn->saved_turn();
  PellmoraMatchHandler handler;
  handler.Init(matchId);
  const std::string failure = co_await handler.SubmitPlayerTurn(saved);
  // Cleared after a successful send only, so that a failed one leaves the turn in place for
  // another "saved".
  if (failure.empty()) co_await Run(MatchPlayerTurnClearSavedTurnCommand::Create(matchId));
  co_return json{{"result", failure}, {"match", State(matchId)}};
}

Engine::Task<json> MatchDriver::End(std::string matchId) {
  PellmoraMatchHandler handler;
  handler.Init(matchId);
  const MatchEndSummary summary = co_await handler.ProcessMatchEnd();
  // Read after the match end has run, so that the numbers include what it changed in the record.
  const game::PlayerStatistics& stats = GameState::Player()->Record().player_stats();
  co_return json{{"summary", SummaryOf(summary)},
                 {"stats",
                  {{"games_played", stats.games_played()},
                   {"games_won", stats.games_won()},
                   {"games_lost", stats.games_lost()},
                   {"highest_score", stats.highest_score()},
                   {"current_win_streak", stats.current_win_streak()}}},
                 {"match", State(matchId)}};
}

// The summary may be absent, in which case the event carries just the match state, taken after the
// concession.
Engine::Task<json> MatchDriver::Concede(std::string matchId) {
  const std::optional<MatchEndSummary> summary =
      co_await ServiceLocator::Pellmora()->ConcedeMatch(*CachedMatch(matchId), false, false);
  json event = {{"match", State(matchId)}};
  if (summary) event["summary"] = SummaryOf(*summary);
  co_return event;
}

}  // namespace Vevidu::Game::Testing
