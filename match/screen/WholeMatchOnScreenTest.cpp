#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/scene/Node.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/screen/GameCardController.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchTutorial.h"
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
constexpr const char* kMatchId = "screen-classic";
// Game seconds the screen is given between two moves, and for the whole match.
constexpr double kMoveSeconds = 0.25;
constexpr double kMatchSeconds = 900;
constexpr int kSlots = 13;

// What both ways of playing deal and score, slot by slot: "deal ...", "draw
// ..." and "score ..." lines in the driver's own words.
std::vector<std::string> PlayLines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    const auto deal = line.find(": deal ");
    if (line.rfind("slot ", 0) == 0 && deal != std::string::npos) lines.push_back(line.substr(deal + 2));
    // The screen's own slot lines read "deal ..." as well.
    // The driver writes "  hold ..., draw: ...", the screen "  draw: ...".
    const auto draw = line.find("draw: ");
    if (draw != std::string::npos) {
      std::string hand = line.substr(draw + 6);
      if (const auto mark = hand.find(" (reshuffled)"); mark != std::string::npos) hand.erase(mark);
      lines.push_back("draw: " + hand);
    }
    const auto score = line.find("score ");
    if (line.rfind("  ", 0) == 0 && score != std::string::npos) lines.push_back(line.substr(score));
  }
  return lines;
}

// The digits of a shown number, without its separators.
std::string Digits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::string DescribeSlot(const game::PlayerTurnScore& score) {
  std::string text = game::ScoreType_Name(score.type()) + " " + std::to_string(score.score());
  if (score.has_bonus_score()) {
    text += " + " + game::ScoreType_Name(score.bonus_score().type()) + " bonus " +
            std::to_string(score.bonus_score().score());
  }
  if (score.cards_size() > 0) text += " [" + Testing::RenderCards(score.cards()) + "]";
  return text;
}

// The driver's classic match under the seed, through the turn handler as the screen submits.
LocalMatchDriver::Result DriverMatch() {
  Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
  LocalMatchDriver::Result result;
  {
    Testing::MatchTestBed bed(LocalMatchDriver::Pack());
    ServiceLocator::SetUpDefaults();
    LocalMatchDriver driver(bed);
    driver.Seed(kSeed);
    result = driver.Play(kMatchId, LocalMatchDriver::Model::Classic, LocalMatchDriver::Submission::Handler);
  }
  Common::TimeZoneInfo::ResetLocal();
  return result;
}

// The "Game" screen over a classic match against the bot made as the driver
// makes it, with the driver's seeds, played by harness taps alone.
class WholeMatchOnScreenTest : public ::testing::Test {
 protected:
  ~WholeMatchOnScreenTest() override {
    host_.reset();
    Common::TimeZoneInfo::ResetLocal();
  }

  // After the driver's match, whose bed must be gone first: the hubs hold one world at a time.
  void MakeScreen() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    // Coarse frames keep the whole match quick; the screen's moves do not depend on them.
    host_.emplace(Engine::HarnessConfig{.fixedDelta = 1.0 / 30}, LocalMatchDriver::Pack());
    ServiceLocator::SetUpDefaults();
    LocalMatchDriver(host_->Match).Seed(kSeed);
    // Below the currency's cap, so the grants show; the strategy draws only the free draws.
    (*host_->Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1000;
    // The driver knows no tutorials: this player has seen the one of a first slot scored zero.
    host_->Run(SetFlagCommand::Create(MatchTutorial::NoPointsTutorialFlag, -1));
    const game::MatchGameState state =
        host_->Match.Pellmora.CreateMatchGameState(kMatchId, "en-US", "classic").Result();
    host_->Run(CreateLocalMatchCommand::Create(kMatchId, game::Practice, state, "", "", 0));
  }

  // Taps the middle of the move's node, which the scripted player found a touch there reaches.
  void Tap(const Move& move) {
    host_->Harness().PointerDown(move.at);
    host_->Harness().PointerUp(move.at);
  }

  const game::PlayerTurnState* Turn() {
    const auto& states = host_->Match.Record().player_turn_states();
    const auto found = states.find(kMatchId);
    return found != states.end() ? &found->second : nullptr;
  }
  std::string Hand() { return Turn() != nullptr ? Testing::RenderCards(Turn()->cards_hand()) : ""; }
  int Scored() { return Turn() != nullptr ? Turn()->scores_size() : 0; }
  std::int32_t Gems() {
    return host_->Match.ActivePlayer().GetResourceValue(KnownETs::PremiumCurrency, host_->Match.Clock.GameTime(), true);
  }
  std::int32_t Trophies() { return host_->Match.ActivePlayer().GetCounterValue(LocalMatchDriver::TrophyCounter); }
  bool EndShown() {
    const MatchEndSequence* end = ShownMatchEnd();
    return end != nullptr && end->outcomeStateSwitch.Get() != nullptr && end->outcomeStateSwitch->State().has_value() &&
           host_->Match.Record().resolved_matches_size() > 0;
  }
  // The match end's next move once the rewards are claimed: a claim is tapped, none answered.
  std::optional<Move> NextLeaving(ScriptedMatchPlayer& closer) {
    std::optional<Move> move = closer.Next();
    if (!move || move->kind != Kind::Claim) return move;
    Tap(*move);
    return std::nullopt;
  }
  MatchEndSequence* ShownMatchEnd() const {
    for (MatchEndSequence* end : host_->Scene().GetNode().GetComponentsInChildren<MatchEndSequence>()) {
      if (end->GetNode().ActiveInHierarchy()) return end;
    }
    return nullptr;
  }

  // Plays the match from the intro to the match-end overlay; the screen's
  // transcript: each deal and draw as the record shows it, each tap, each slot scored.
  std::string PlayToTheEnd() {
    std::ostringstream out;
    ScriptedMatchPlayer player(kMatchId);
    std::string seenHand;
    int seenScored = 0;
    Kind last = Kind::Score;
    for (double spent = 0; spent < kMatchSeconds && !player.IsOver(); spent += kMoveSeconds) {
      host_->Harness().Advance(kMoveSeconds);
      const game::PlayerTurnState* turn = Turn();
      if (turn != nullptr && turn->cards_hand_size() == GameCardController::HandSize && Hand() != seenHand &&
          Scored() < kSlots) {
        if (last == Kind::Draw && Scored() == seenScored) {
          out << "  draw: " << Hand() << "\n";
        } else {
          out << "slot " << Scored() + 1 << ": deal " << Hand() << "\n";
        }
        seenHand = Hand();
        seenScored = Scored();
      }
      const std::optional<Move> move = player.Next();
      if (!move || move->kind == Kind::Close) continue;
      switch (move->kind) {
        case Kind::Hold: out << "  tap " << Testing::RenderCard(move->card) << " to hold it\n"; break;
        case Kind::Release: out << "  tap " << Testing::RenderCard(move->card) << " to let it go\n"; break;
        case Kind::Draw: out << "  tap DrawButton\n"; break;
        case Kind::Score:
          out << "  tap " << move->target->Name() << ": score " << DescribeSlot(move->slot) << "\n";
          break;
        case Kind::Claim:
        case Kind::Close:
        case Kind::Continue: break;
      }
      last = move->kind;
      Tap(*move);
    }
    // The match-end overlay comes once the last turn is in and the match is resolved.
    host_->Harness().AdvanceUntil([this] { return EndShown(); }, 60);
    // Its numbers count up while it shows.
    host_->Harness().Advance(5);
    return out.str();
  }

  std::optional<GameScreenHost> host_;
};

TEST_F(WholeMatchOnScreenTest, TapsPlayAClassicMatchAsTheDriverDoesToTheMatchEndAndItsEndShowsAgain) {
  const LocalMatchDriver::Result driven = DriverMatch();
  MakeScreen();
  const std::int32_t gemsBefore = Gems();
  ASSERT_TRUE(host_->Open(kMatchId));
  std::string transcript = PlayToTheEnd();
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr) << transcript;

  // The same seeds and strategy deal the same cards and score the same slots.
  EXPECT_EQ(PlayLines(transcript), PlayLines(driven.transcript)) << transcript;

  // The overlay shows the resolution's scores, winner and grants.
  const game::Player& record = host_->Match.Record();
  const game::LocalMatch& local = record.local_matches().at(kMatchId);
  EXPECT_EQ(local.status(), "Complete");
  const std::int32_t mine = local.game_state().players(0).score();
  const std::int32_t bot = local.game_state().players(1).score();
  const std::string outcome = mine > bot ? "won" : mine < bot ? "lost" : "draw";
  ASSERT_NE(end->outcomeStateSwitch.Get(), nullptr);
  EXPECT_EQ(end->outcomeStateSwitch->State().value_or(""), outcome);
  EXPECT_EQ(Digits(end->playerScoreLabel->Text()), std::to_string(mine));
  EXPECT_EQ(Digits(end->opponentScoreLabel->Text()), std::to_string(bot));
  const bool won = outcome == "won";
  const std::int32_t gained = Gems() - gemsBefore;
  EXPECT_EQ(gained, won ? LocalMatchDriver::ClassicWinGems : LocalMatchDriver::ClassicLoseGems);
  EXPECT_EQ(Trophies(), won ? LocalMatchDriver::ClassicWinTrophies : 0);
  transcript += "final: me " + std::to_string(mine) + ", bot " + std::to_string(bot) + "; the overlay shows " +
                outcome + ", " + Digits(end->playerScoreLabel->Text()) + " to " +
                Digits(end->opponentScoreLabel->Text()) + "\n";
  transcript += "granted: " + std::to_string(gained) + " gems, " + std::to_string(Trophies()) + " trophies\n";

  // The close button leads back to the lobby; the finished match opens on its end again, granting nothing more.
  ScriptedMatchPlayer closer(kMatchId);
  std::optional<Move> close;
  host_->Harness().AdvanceUntil([&] { return (close = NextLeaving(closer)).has_value(); }, 20);
  ASSERT_TRUE(close.has_value() && close->kind == Kind::Close);
  Tap(*close);
  host_->Harness().Advance(1);
  ASSERT_NE(host_->ActiveScreen(), nullptr);
  EXPECT_EQ(host_->ActiveScreen()->Id(), "Lobby");
  ASSERT_TRUE(host_->Open(kMatchId));
  ASSERT_TRUE(host_->Harness().AdvanceUntil([this] { return EndShown(); }, 20));
  EXPECT_EQ(ShownMatchEnd()->outcomeStateSwitch->State().value_or(""), outcome);
  EXPECT_EQ(Gems() - gemsBefore, gained) << "the reopened end grants nothing again";
  EXPECT_EQ(Trophies(), won ? LocalMatchDriver::ClassicWinTrophies : 0);
  EXPECT_EQ(record.resolved_matches_size(), 1);
  transcript += "reopened: the overlay shows " + ShownMatchEnd()->outcomeStateSwitch->State().value_or("") +
                " again, " + std::to_string(Gems() - gemsBefore) + " gems granted in all\n";

  // Closed again, so that no flow of the screen is left waiting when the test ends.
  close.reset();
  host_->Harness().AdvanceUntil([&] { return (close = NextLeaving(closer)).has_value(); }, 20);
  ASSERT_TRUE(close.has_value() && close->kind == Kind::Close);
  Tap(*close);
  host_->Harness().Advance(1);
  EXPECT_EQ(host_->ActiveScreen()->Id(), "Lobby");

  const std::string mismatch = Testing::GoldenFile::Check(
      std::string(VEVIDU_MATCH_SCREEN_TESTDATA_DIR) + "/whole_match_classic.txt", transcript);
  if (!mismatch.empty()) ADD_FAILURE() << mismatch;
}

}  // namespace
}  // namespace Vevidu::Game
