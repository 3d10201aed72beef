/*
 * Takes a SavedGoods through payments before and after a clean point, another player's payment and
 * a second clean point, checking how its candidates grow and start over. Each payment changes the
 * wallet before it reports its command, since the goods are read from the record as it stands
 * then.
 */
#include "tools/explorer/SavedGoods.h"

#include <gtest/gtest.h>

#include "game/commands/commands.pb.h"
#include "game/player/player.pb.h"
#include "player/Player.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr std::int32_t kCoins = 105191;

void Pay(SavedGoods& saved, Game::Player& player, std::int32_t coins) {
  (*player.Record().mutable_wallet())[kCoins] += coins;
  saved.Heard(game::PlayerCommand(), game::PlayerCommandResult(), player);
}

// A save the game made after a clean point, between two commands, is what the disk holds: each is a candidate.
TEST(SavedGoodsTest, HoldsTheLastCleanPointAndTheGoodsAfterEachCommandSince) {
  Game::Player player;
  player.Record().set_id(7);
  SavedGoods saved;
  Pay(saved, player, 5);
  EXPECT_TRUE(saved.Candidates().empty()) << "before the first clean point, the disk may hold anything";

  saved.Clean(player);
  Pay(saved, player, 35);
  Pay(saved, player, 10);
  // Id 8 is not the id 7 that the clean point took, so this payment adds no candidate.
  Game::Player another;
  another.Record().set_id(8);
  Pay(saved, another, 100);

  const std::vector<ResourceChanges::Goods> expected{{{"105191", 5}}, {{"105191", 40}}, {{"105191", 50}}};
  EXPECT_EQ(saved.Candidates(), expected);
  EXPECT_EQ(saved.PlayerId(), 7);

  saved.Clean(player);
  EXPECT_EQ(saved.Candidates(), (std::vector<ResourceChanges::Goods>{{{"105191", 50}}}));
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
