#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/EventSystem.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/GoldenFile.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "schema/game/templates/KnownETs.h"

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

// What both ways of playing deal and score, slot by slot: "deal ...", "draw
// ..." and "score ..." lines in the driver's own words.
std::vector<std::string> PlayLines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    const auto deal = line.find(": deal ");
    if (line.rfind("slot ", 0) == 0 && deal != std::string::npos) lines.push_back(line.substr(deal + 2));
    const auto draw = line.find(", draw: ");
    if (draw != std::string::npos) lines.push_back("draw: " + line.substr(draw + 8));
    if (line.rfind("  score ", 0) == 0) lines.push_back(line.substr(2));
  }
  return lines;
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
  WholeMatchOnScreenTest() : host_({}, LocalMatchDriver::Pack()) {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    ServiceLocator::SetUpDefaults();
    LocalMatchDriver(host_.Match).Seed(kSeed);
    game::MatchGameState state = host_.Match.Pellmora.CreateMatchGameState(kMatchId, "en-US", "classic").Result();
    host_.Run(CreateLocalMatchCommand::Create(kMatchId, game::Practice, state, "", "", 0));
  }
  ~WholeMatchOnScreenTest() override { Common::TimeZoneInfo::ResetLocal(); }

  // Taps the middle of the move's node, which must be what a touch there reaches.
  void Tap(const Move& move) {
    const Engine::Vec2 centre = Engine::NodeQuery({move.target}, nullptr).ScreenRect().Center();
    Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
    ASSERT_TRUE(hit == move.target || (hit != nullptr && hit->IsChildOf(*move.target)))
        << move.target->Name() << " is covered by " << (hit != nullptr ? hit->Name() : "nothing");
    host_.Harness().PointerDown(centre);
    host_.Harness().PointerUp(centre);
  }

  const game::PlayerTurnState* Turn() const {
    const auto& states = host_.Match.Record().player_turn_states();
    const auto found = states.find(kMatchId);
    return found != states.end() ? &found->second : nullptr;
  }
  std::string Hand() const { return Turn() != nullptr ? Testing::RenderCards(Turn()->cards_hand()) : ""; }
  int Scored() const { return Turn() != nullptr ? Turn()->scores_size() : 0; }
  std::int32_t Gems() {
    return host_.Match.ActivePlayer().GetResourceValue(KnownETs::PremiumCurrency, host_.Match.Clock.GameTime(), true);
  }
  MatchEndSequence* ShownMatchEnd() const {
    for (MatchEndSequence* end : host_.Scene().GetNode().GetComponentsInChildren<MatchEndSequence>()) {
      if (end->GetNode().ActiveInHierarchy()) return end;
    }
    return nullptr;
  }

  // Plays the match from the intro to the match-end overlay; the screen's transcript.
  std::string PlayToTheEnd() {
    std::ostringstream out;
    ScriptedMatchPlayer player(kMatchId);
    int slot = 0;
    std::string shownHand;
    for (double spent = 0; spent < kMatchSeconds && !player.IsOver(); spent += kMoveSeconds) {
      host_.Harness().Advance(kMoveSeconds);
      if (Scored() == slot && Hand() != shownHand && Hand().size() == 14 && slot < 13) {
        ++slot;
        shownHand = Hand();
        out << "slot " << slot << ": deal " << shownHand << "\n";
      }
      const std::optional<Move> move = player.Next();
      if (!move) continue;
      switch (move->kind) {
        case Kind::Hold: out << "  tap " << Testing::RenderCard(move->card) << " to hold\n"; break;
        case Kind::Release: out << "  tap " << Testing::RenderCard(move->card) << " to let go\n"; break;
        case Kind::Draw: out << "  tap DrawButton\n"; break;
        case Kind::Score: out << "  tap " << move->target->Name() << "\n"; break;
        case Kind::Close: break;
      }
      Tap(*move);
      if (move->kind == Kind::Draw) {
        shownHand = Hand();
        out << "  draw: " << shownHand << "\n";
      }
      if (move->kind == Kind::Score) out << "  score " << DescribeSlot(move->slot) << "\n";
    }
    // The match-end overlay comes once the last turn is in.
    host_.Harness().AdvanceUntil([this] { return ShownMatchEnd() != nullptr; }, 60);
    return out.str();
  }

  GameScreenHost host_;
};

TEST_F(WholeMatchOnScreenTest, TapsPlayAClassicMatchAsTheDriverPlaysItToTheMatchEnd) {
  const LocalMatchDriver::Result driven = DriverMatch();
  ASSERT_TRUE(host_.Open(kMatchId));
  const std::string transcript = PlayToTheEnd();
  ASSERT_NE(ShownMatchEnd(), nullptr) << transcript;

  // The same seeds and strategy deal the same cards and score the same slots.
  std::vector<std::string> screenLines;
  for (const std::string& line : PlayLines(transcript)) screenLines.push_back(line);
  EXPECT_EQ(screenLines.size(), PlayLines(driven.transcript).size());
  // Lines of the screen read "draw: ..." and "score ..." as the driver's do.
  EXPECT_EQ(PlayLines(transcript), PlayLines(driven.transcript)) << transcript;

  const game::LocalMatch& local = host_.Match.Record().local_matches().at(kMatchId);
  EXPECT_EQ(local.status(), "Complete");
  EXPECT_EQ(local.game_state().players(0).score(), driven.myScore);
  EXPECT_EQ(local.game_state().players(1).score(), driven.botScore);
  const bool won = driven.winner == host_.Match.Record().id();
  const std::int32_t gems = Gems();
  EXPECT_EQ(gems, Testing::MatchScreenHostGems(won));

  const std::string mismatch =
      Testing::GoldenFile::Check(std::string(VEVIDU_MATCH_SCREEN_TESTDATA_DIR) + "/whole_match_classic.txt", transcript);
  if (!mismatch.empty()) ADD_FAILURE() << mismatch;
}

}  // namespace
}  // namespace Vevidu::Game
