/*
 * Plays one turn-based match against the bot twice from the same seed, first with the driver alone
 * and then by taps on the real screen, and expects the same deals, draws, scores and bot answers.
 * The screen's run goes frame by frame: each frame is watched for the waiting overlay and the
 * recap, and the next tap is made when a dealt hand allows it. What is seen becomes a text
 * transcript, which is reduced to its play lines for the comparison with the driver and checked in
 * full against a golden file. The driver's world has to be gone before the screen's is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/GoldenFile.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;
using Testing::LocalMatchDriver;
using Move = ScriptedMatchPlayer::Move;
using Kind = ScriptedMatchPlayer::Kind;

constexpr std::uint32_t kSeed = 2024;
constexpr const char* kMatchId = "screen-turn-based";
constexpr const char* kTurnBasedExperiment = "turn_based";
constexpr double kFrame = 1.0 / 30;
// Game seconds between two moves, and for the whole match.
constexpr double kMoveSeconds = 0.25;
constexpr double kMatchSeconds = 1200;
// Turns of both players together: 13 slots each, so 26 submitted turns, of which 13 are the bot's
// and get a recap.
constexpr int kTurns = 26;

// Gives the type and points, then the bonus and the cards only where there are some: a type T
// worth 25 with neither reads "T 25". PlayLines compares this text with the driver's, so the two
// wordings must stay alike.
std::string DescribeSlot(const game::PlayerTurnScore& score) {
  std::string text = game::ScoreType_Name(score.type()) + " " + std::to_string(score.score());
  if (score.has_bonus_score()) {
    text += " + " + game::ScoreType_Name(score.bonus_score().type()) + " bonus " +
            std::to_string(score.bonus_score().score());
  }
  if (score.cards_size() > 0) text += " [" + Testing::RenderCards(score.cards()) + "]";
  return text;
}

// What both ways of playing deal, draw and score, and what the bot answers,
// in the driver's words.
std::vector<std::string> PlayLines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    // Skips the colon and the space, so "turn 3: deal X" gives "deal X" and the turn number plays
    // no part in the comparison.
    if (const auto deal = line.find(": deal "); line.rfind("turn ", 0) == 0 && deal != std::string::npos)
      lines.push_back(line.substr(deal + 2));
    if (const auto draw = line.find("draw: "); draw != std::string::npos) {
      std::string hand = line.substr(draw + 6);
      // The reshuffle mark is cut off, as the screen's own draw lines never have one.
      if (const auto mark = hand.find(" (reshuffled)"); mark != std::string::npos) hand.erase(mark);
      lines.push_back("draw: " + hand);
    }
    const auto score = line.find("score ");
    // Takes indented score lines from the word "score" on, so "  tap N: score T 25" gives "score T
    // 25" whatever was tapped. Lines with "score me" are left out.
    if (line.rfind("  ", 0) == 0 && score != std::string::npos && line.find("score me") == std::string::npos)
      lines.push_back(line.substr(score));
    if (const auto bot = line.find("bot: "); line.rfind("  bot: ", 0) == 0 && bot != std::string::npos) {
      std::string text = line.substr(bot);
      // What follows the bot's slot and hand is cut at the upper bonus or at the recap, whichever
      // the line has. The screen's "  bot: T 25 from X: recap, 5 cards fly" is left as "bot: T 25
      // from X".
      if (const auto bonus = text.find(", upper bonus"); bonus != std::string::npos) text.erase(bonus);
      if (const auto recap = text.find(": recap"); recap != std::string::npos) text.erase(recap);
      lines.push_back(text);
    }
  }
  return lines;
}

// Drops all but the digits, so a label reading "1,234" compares equal to the plain number 1234.
std::string Digits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// The driver's turn-based match under the seed, submitted through the turn handler as the screen does.
LocalMatchDriver::Result DriverMatch() {
  Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
  LocalMatchDriver::Result result;
  {
    // The bed lives in this inner block so that it is destroyed before the time zone is reset and
    // before the test builds the screen's world; the hubs hold one world at a time.
    Testing::MatchTestBed bed(LocalMatchDriver::Pack());
    ServiceLocator::SetUpDefaults();
    LocalMatchDriver driver(bed);
    driver.Seed(kSeed);
    result = driver.Play(kMatchId, LocalMatchDriver::Model::TurnBased, LocalMatchDriver::Submission::Handler);
  }
  Common::TimeZoneInfo::ResetLocal();
  return result;
}

// What one turn end showed: the waiting overlay's time and the recap's flights, ball and bonus.
struct TurnEnd {
  // Both times are in game seconds, with -1 for not seen yet. waitingSeconds is filled once, when
  // the overlay is first found hidden again.
  double waitingFrom = -1;
  double waitingSeconds = -1;
  bool recapping = false;
  std::optional<game::MatchGameStateTurn> botTurn;
  // The most cards seen in flight in a single frame, not a sum over the recap.
  int flights = 0;
  bool ball = false;
  bool bonus = false;
  // The bonus progress still showed when the recap began; the bonus animation flies it into the total.
  bool progressShown = false;
};

// The "Game_TurnBased" screen over a turn-based match against the bot made as
// the driver makes it, with the driver's seeds, played by harness taps alone.
class WholeTurnBasedMatchOnScreenTest : public ::testing::Test {
 protected:
  // The host goes first, while the time zone it was made under is still set.
  ~WholeTurnBasedMatchOnScreenTest() override {
    host_.reset();
    Common::TimeZoneInfo::ResetLocal();
  }

  void MakeScreen() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    host_.emplace(Engine::HarnessConfig{.fixedDelta = kFrame}, LocalMatchDriver::Pack());
    ServiceLocator::SetUpDefaults();
    // A temporary driver seeds the host's bed just as DriverMatch seeds its own. This has to come
    // before the match is created, or the two runs could deal different cards.
    LocalMatchDriver(host_->Match).Seed(kSeed);
    (*host_->Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1000;
    // The driver knows no tutorials: this player has seen the one of a first slot scored zero.
    host_->Run(SetFlagCommand::Create(MatchTutorial::NoPointsTutorialFlag, -1));
    // Set before the game state is created, since the state's turn-based flag is asserted right
    // after and the match is made from that state.
    host_->Match.Experiments[kTurnBasedExperiment] = 1;
    const game::MatchGameState state =
        host_->Match.Pellmora.CreateMatchGameState(kMatchId, "en-US", "classic").Result();
    ASSERT_TRUE(state.enable_turn_based());
    host_->Run(CreateLocalMatchCommand::Create(kMatchId, game::Practice, state, "", "", 0));
  }

  void Tap(const Move& move) {
    host_->Harness().PointerDown(move.at);
    host_->Harness().PointerUp(move.at);
  }

  GameScreenView_TurnBased& Screen() { return *host_->TurnBased(); }
  // Null until the record holds a turn state for this match. The callers look it up again each
  // time instead of keeping the pointer across frames.
  const game::PlayerTurnState* Turn() {
    const auto& states = host_->Match.Record().player_turn_states();
    const auto found = states.find(kMatchId);
    return found != states.end() ? &found->second : nullptr;
  }
  const game::MatchGameState& State() { return host_->Match.Record().local_matches().at(kMatchId).game_state(); }
  std::string Hand() { return Turn() != nullptr ? Testing::RenderCards(Turn()->cards_hand()) : ""; }
  int Submitted() { return State().submitted_turns_size(); }
  std::int32_t Gems() {
    return host_->Match.ActivePlayer().GetResourceValue(KnownETs::PremiumCurrency, host_->Match.Clock.GameTime(), true);
  }
  std::int32_t Trophies() { return host_->Match.ActivePlayer().GetCounterValue(LocalMatchDriver::TrophyCounter); }
  MatchEndSequence* ShownMatchEnd() const {
    for (MatchEndSequence* end : host_->Scene().GetNode().GetComponentsInChildren<MatchEndSequence>()) {
      if (end->GetNode().ActiveInHierarchy()) return end;
    }
    return nullptr;
  }
  // An active overlay is not enough: its outcome must be set and the match resolved, so the scores
  // and grants read afterwards are final.
  bool EndShown() {
    const MatchEndSequence* end = ShownMatchEnd();
    return end != nullptr && end->outcomeStateSwitch.Get() != nullptr && end->outcomeStateSwitch->State().has_value() &&
           host_->Match.Record().resolved_matches_size() > 0;
  }

  // One frame's look at the turn end under way.
  void Observe(TurnEnd& end, double now) {
    // There may be no turn-based screen at the moment, and Screen() dereferences it.
    if (host_->TurnBased() == nullptr) return;
    GameScreenView_TurnBased& screen = Screen();
    const bool waiting = screen.playerWaitingSequence->container->GetNode().ActiveInHierarchy();
    if (waiting && end.waitingFrom < 0) end.waitingFrom = now;
    // Overlay first seen at 10.0 and first found hidden at 13.4 gives 3.4 s. The checks against -1
    // keep later frames from overwriting either time.
    if (!waiting && end.waitingFrom >= 0 && end.waitingSeconds < 0) end.waitingSeconds = now - end.waitingFrom;
    if (screen.recapContainer->GetNode().ActiveInHierarchy() && !end.recapping) {
      end.recapping = true;
      game::MatchGameStateTurn turn;
      std::int32_t index = 0;
      // Asked once, in the first frame the recap is visible, and the turn is copied for
      // WriteTurnEnd. If the handler reports none, botTurn stays empty and the turn end is written
      // as "no recap".
      if (screen.MatchHandler()->CheckOpponentTurnNeedsRecap(turn, index)) end.botTurn = turn;
      const TextLabel* progress = screen.opponentScoreBoard->topScoreProgressLabel.Get();
      end.progressShown = progress != nullptr && progress->GetNode().ActiveSelf();
    }
    if (!end.recapping) return;
    int flights = 0;
    int balls = 0;
    for (Engine::Node* child : screen.GetNode().Children()) {
      if (!child->ActiveInHierarchy()) continue;
      if (child->GetComponent<GameCard>() != nullptr) ++flights;
      // A ball in flight is a child with the template's name that is not the template itself.
      if (child != screen.flyingBall.Get() && child->Name() == screen.flyingBall->Name()) ++balls;
    }
    end.flights = std::max(end.flights, flights);
    end.ball = end.ball || balls > 0;
    const TextLabel* progress = screen.opponentScoreBoard->topScoreProgressLabel.Get();
    // The bonus shows as the progress label going from visible to hidden. Without progressShown, a
    // label that was hidden from the start would count as a bonus.
    end.bonus = end.bonus || (end.progressShown && progress != nullptr && !progress->GetNode().ActiveSelf());
  }

  static void WriteTurnEnd(std::ostream& out, const TurnEnd& end) {
    // The measured time is written only when it is too short, so the transcript does not depend on
    // the exact number of frames. An overlay that was never seen gives -1 and lands in the short
    // branch too.
    out << (end.waitingSeconds >= PlayerWaitingSequence::MinimumWaitMilliseconds / 1000.0
                ? "  waiting at least 3 s\n"
                : "  waiting " + std::to_string(end.waitingSeconds) + " s\n");
    if (!end.botTurn || end.botTurn->scores().empty()) {
      out << "  no recap\n";
      return;
    }
    const game::PlayerTurnScore& slot = end.botTurn->scores(0);
    // A full line reads "  bot: T 25 from X: recap, 5 cards fly, ball, bonus 35". The test counts
    // ": recap, " and searches for ", bonus ", so these parts must keep their form.
    out << "  bot: " << DescribeSlot(slot) << " from " << Testing::RenderCards(slot.hand()) << ": recap, "
        << end.flights << " cards fly" << (end.ball ? ", ball" : "")
        << (end.bonus ? ", bonus " + std::to_string(end.botTurn->bonus_points()) : "") << "\n";
  }

  // Plays the match from the intro to the match-end overlay; the screen's transcript.
  std::string PlayToTheEnd() {
    std::ostringstream out;
    ScriptedMatchPlayer player(kMatchId);
    std::string seenHand;
    // No real count is -1, so the first hand, dealt with 0 turns submitted, already starts a turn.
    int seenSubmitted = -1;
    int turn = 0;
    std::optional<TurnEnd> end;
    double now = 0;
    double nextMove = 0;
    for (; now < kMatchSeconds && !EndShown(); now += kFrame) {
      // The frame runs first, so the observation and the turn state below both show its result.
      host_->Harness().Frame();
      if (end) Observe(*end, now);
      const game::PlayerTurnState* state = Turn();
      const bool dealt = state != nullptr && state->status() == game::TurnStarted &&
                         state->cards_hand_size() == GameCardController::HandSize;
      // A changed count of submitted turns means a new turn; a new hand under the same count means
      // a draw. The turn end still open is written first, which keeps the transcript in the order
      // of play.
      if (dealt && Submitted() != seenSubmitted) {
        if (end) WriteTurnEnd(out, *end);
        end.reset();
        seenSubmitted = Submitted();
        seenHand = Hand();
        out << "turn " << ++turn << ": deal " << Hand() << "\n";
      } else if (dealt && Hand() != seenHand) {
        out << "  draw: " << Hand() << "\n";
        seenHand = Hand();
      }
      // The player moves only in a turn: the dealt hand of the next turn waits through the turn end.
      if (!dealt || now < nextMove) continue;
      // Moved on even if the player has no move, so it is asked at most once in 0.25 s, about
      // every eighth frame, while the turn end is observed in each one.
      nextMove = now + kMoveSeconds;
      const std::optional<Move> move = player.Next();
      if (!move || move->kind == Kind::Close || move->kind == Kind::Claim) continue;
      switch (move->kind) {
        case Kind::Hold: out << "  tap " << Testing::RenderCard(move->card) << " to hold it\n"; break;
        case Kind::Release: out << "  tap " << Testing::RenderCard(move->card) << " to let it go\n"; break;
        case Kind::Draw: out << "  tap DrawButton\n"; break;
        case Kind::Score:
          out << "  tap " << move->target->Name() << ": score " << DescribeSlot(move->slot) << "\n";
          // Started before the tap goes out, so the very next frame is already observed as part of
          // this turn end. It stays open until the next deal.
          end.emplace();
          break;
        case Kind::Claim:
        case Kind::Close:
        // Claim and Close were skipped above; Continue gets no line but is still tapped below.
        case Kind::Continue: break;
      }
      Tap(*move);
    }
    if (end) {
      // The last turn end: the bot's last turn is recapped before the match end.
      host_->Harness().AdvanceUntil(
          [&] {
            // Moves the same clock on by a frame at each call, so a wait that began inside the
            // loop is still measured from its start.
            Observe(*end, now += kFrame);
            return EndShown();
          },
          60);
      // No further deal follows the last turn, so its turn end has to be written here.
      WriteTurnEnd(out, *end);
    }
    host_->Harness().Advance(5);
    return out.str();
  }

  // Empty until MakeScreen, which lets the driver's match run and be torn down first.
  std::optional<GameScreenHost> host_;
};

TEST_F(WholeTurnBasedMatchOnScreenTest, TapsPlayATurnBasedMatchAsTheDriverDoesWithEveryBotTurnRecapped) {
  const LocalMatchDriver::Result driven = DriverMatch();
  MakeScreen();
  const std::int32_t gemsBefore = Gems();
  ASSERT_TRUE(host_->Open(kMatchId));
  ASSERT_NE(host_->TurnBased(), nullptr);
  std::string transcript = PlayToTheEnd();
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr) << transcript;

  // The same seeds and strategy deal the same cards, score the same slots and get the same answers.
  EXPECT_EQ(PlayLines(transcript), PlayLines(driven.transcript)) << transcript;
  EXPECT_EQ(Submitted(), kTurns);
  // Each of the bot's turns recapped once, its last one (after the player's last) too.
  int recaps = 0;
  // Each search starts one character after the last hit, so every recap is counted once and the
  // loop ends at npos.
  for (auto at = transcript.find(": recap, "); at != std::string::npos; at = transcript.find(": recap, ", at + 1))
    ++recaps;
  EXPECT_EQ(recaps, kTurns / 2) << transcript;
  // Every turn end waited its three seconds and recapped the bot's turn.
  EXPECT_EQ(transcript.find("  waiting 0"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("no recap"), std::string::npos) << transcript;
  // The bot's turn that reached its upper bonus played the bonus on its board.
  for (const game::MatchGameStateTurn& botTurn : driven.botTurns) {
    if (botTurn.bonus_points() < 1) continue;
    // The bonus points come from the driver's record of the bot's turns but are looked for in the
    // screen's transcript, so both the turn and its animation must have happened on screen.
    EXPECT_NE(transcript.find(", bonus " + std::to_string(botTurn.bonus_points())), std::string::npos) << transcript;
  }

  const game::Player& record = host_->Match.Record();
  const game::LocalMatch& local = record.local_matches().at(kMatchId);
  EXPECT_EQ(local.status(), "Complete");
  const std::int32_t mine = local.game_state().players(0).score();
  const std::int32_t bot = local.game_state().players(1).score();
  const std::string outcome = mine > bot ? "won" : mine < bot ? "lost" : "draw";
  EXPECT_EQ(end->outcomeStateSwitch->State().value_or(""), outcome);
  EXPECT_EQ(Digits(end->playerScoreLabel->Text()), std::to_string(mine));
  EXPECT_EQ(Digits(end->opponentScoreLabel->Text()), std::to_string(bot));
  // The board behind the overlay must have reached the same total, so the recaps added up to the
  // bot's real score.
  EXPECT_EQ(Digits(Screen().opponentScoreBoard->ScoreLabel()->Text()), std::to_string(bot));
  const bool won = outcome == "won";
  const std::int32_t gained = Gems() - gemsBefore;
  EXPECT_EQ(gained, won ? LocalMatchDriver::TurnBasedWinGems : LocalMatchDriver::TurnBasedLoseGems);
  EXPECT_EQ(Trophies(), won ? LocalMatchDriver::TurnBasedWinTrophies : 0);
  transcript += "final: me " + std::to_string(mine) + ", bot " + std::to_string(bot) + "; the overlay shows " +
                outcome + ", " + Digits(end->playerScoreLabel->Text()) + " to " +
                Digits(end->opponentScoreLabel->Text()) + "\n";
  transcript += "granted: " + std::to_string(gained) + " gems, " + std::to_string(Trophies()) + " trophies\n";

  // The rewards claimed, then closed, so that no flow of the screen is left waiting when the test ends.
  ScriptedMatchPlayer closer(kMatchId);
  std::optional<Move> close;
  host_->Harness().AdvanceUntil(
      [&] {
        close = closer.Next();
        // A claim is tapped and then forgotten, so the wait goes on until the close button is
        // offered. If it does not come within 20 s, close stays empty and the assertion below
        // fails.
        if (close && close->kind == Kind::Claim) {
          Tap(*close);
          close.reset();
        }
        return close.has_value();
      },
      20);
  ASSERT_TRUE(close.has_value() && close->kind == Kind::Close);
  Tap(*close);
  host_->Harness().Advance(1);
  ASSERT_NE(host_->ActiveScreen(), nullptr);
  EXPECT_EQ(host_->ActiveScreen()->Id(), "Lobby");

  const std::string mismatch = Testing::GoldenFile::Check(
      std::string(VEVIDU_MATCH_SCREEN_TESTDATA_DIR) + "/whole_match_turn_based.txt", transcript);
  // An empty string from the check means that the transcript equals the stored one; otherwise the
  // text becomes the failure message.
  if (!mismatch.empty()) ADD_FAILURE() << mismatch;
}

}  // namespace
}  // namespace Vevidu::Game
