/*
 * Turns a player record into encrypted JSON and back. Decode reverses Encode in the opposite
 * order, decrypting before it parses, so the cipher must have the same passphrase and salt on both
 * sides.
 */
#include "player/pipeline/PlayerPayload.h"

#include "common/CryptUtil.h"
#include "schema/game/player/Player.h"

namespace Vevidu::Game {

std::vector<std::uint8_t> PlayerPayload::Encode(const game::Player& record, const Common::CryptUtil& crypt) {
  return crypt.Encrypt(game::ToJson(record));
}

std::vector<std::uint8_t> PlayerPayload::Encode(const game::RecordBytes& record, const Common::CryptUtil& crypt) {
  return crypt.Encrypt(game::ToJson(record));
}

game::Player PlayerPayload::Decode(std::span<const std::uint8_t> payload, const Common::CryptUtil& crypt) {
  return game::PlayerFromJson(crypt.Decrypt(payload));
}

}  // namespace Vevidu::Game
