#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/player/player.pb.h"
#include "schema/game/player/Player.h"

namespace Vevidu::Common {
class CryptUtil;
}

namespace Vevidu::Game {

// The payload of a save state: the player record's JSON form, encrypted with
// the save cipher.
class PlayerPayload {
 public:
  static std::vector<std::uint8_t> Encode(const game::Player& record, const Common::CryptUtil& crypt);
  // The same payload from the record's binary form.
  static std::vector<std::uint8_t> Encode(const game::RecordBytes& record, const Common::CryptUtil& crypt);
  // Bytes that do not decrypt raise Common::CryptographicException; a text
  // that is no record raises game::PlayerJsonError.
  static game::Player Decode(std::span<const std::uint8_t> payload, const Common::CryptUtil& crypt);
};

}  // namespace Vevidu::Game
