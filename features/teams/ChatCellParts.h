#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ChatItemData;
class ITeamCoinCounter;
class TextLabel;

// What the team chat's cells share: the text of a row, the height of a text
// row, the author's picture and the coins of a help or a claim.
namespace ChatCellParts {

// More coins than this only put the counter on the balance.
inline constexpr std::int32_t MaxFlyingCoins = 10;
inline constexpr float TickRateSeconds = 1.0F;

std::string MessageText(const ChatItemData& row);
// The row's text laid out as `label` lays out text at the width of `textRect`, plus `baseHeight`.
float TextRowHeight(const TextLabel* label, const Engine::Node* textRect, float baseHeight, const ChatItemData& row);
// Replaces the picture under `holder` with the row author's; a picture that
// arrives after the cell moved on to another author (`stillShowing` false) is removed.
Engine::Task<void> LoadAuthorPicture(Engine::Ref<Engine::Node> holder, const ChatItemData& row,
                                     std::function<bool()> stillShowing);
// The one grant when the result granted exactly one resource grant of coins.
const game::Grant* SingleCoinGrant(const game::PlayerCommandResult& result);
std::vector<game::Grant> Grants(const game::PlayerCommandResult& result);
// The fly-up of every grant with the register's sound.
Engine::Task<void> FlyUpGrants(std::vector<game::Grant> grants);
// Sound, light haptic and one coin per unit from `source`, 100 ms apart.
void FlyCoins(ITeamCoinCounter& counter, Engine::Node* source, std::int32_t amount);
std::string Localized(const std::string& key);

}  // namespace ChatCellParts
}  // namespace Vevidu::Game
