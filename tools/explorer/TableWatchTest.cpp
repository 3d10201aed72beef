#include "tools/explorer/TableWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/testing/GameScreenHost.h"
#include "tools/explorer/Screens.h"

namespace Vevidu::Tools::Explorer {
namespace {

using CardLocation = Game::GameCard::CardLocation;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The table of a turn a player can act on, wrong at a rest inside a step (a card at a hand slot the hand does
// not have) and mended before the step ends, as a choreography that strays and comes back would leave it: the
// step's own read at its end finds nothing, the rests followed frame by frame find the fault the player saw.
TEST(TableWatchTest, ATableWrongOnlyAtARestInsideAStepIsFound) {
  Game::Testing::GameScreenHost host;
  host.AddMatch();
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(host.Harness().AdvanceUntil([&] { return host.TurnState().status() == game::TurnStarted; }, 30));
  host.Harness().Advance(2);
  auto* screen = dynamic_cast<Game::IMatchPlayScreen*>(Screens::ActiveScreen());
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->CardController().Instances().empty());

  const Screens screens;
  const Engine::Vec2 centre{Engine::Screen::Width() / 2.0F, Engine::Screen::Height() / 2.0F};
  TableWatch watch(30);
  std::vector<std::string> atRests;
  watch.Follow(
      host.Harness().Loop(), screens, [&] { return centre; },
      [&] {
        for (const std::string& fault : watch.Read(screens, centre, 0)) atRests.push_back(fault);
      });
  host.Harness().Frame(3);
  ASSERT_EQ(Joined(atRests), "") << "the dealt table agrees with its turn";

  Game::GameCard& strayed = *screen->CardController().Instances().front();
  const CardLocation location = strayed.CurLocation;
  const int index = strayed.CurIndex;
  strayed.CurLocation = CardLocation::Hand;
  strayed.CurIndex = 7;
  host.Harness().Frame(3);
  strayed.CurLocation = location;
  strayed.CurIndex = index;
  host.Harness().Frame(3);

  EXPECT_EQ(Joined(watch.Read(screens, centre, 0)), "") << "the step's end sees the table mended";
  EXPECT_NE(Joined(atRests).find("lies at Hand 7, a slot the hand of 5 does not have"), std::string::npos)
      << Joined(atRests);
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
