#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/player/player.pb.h"

// Members of the saved player record that its generated code does not give in
// the form the save and the model rely on. The player model's logic lives
// with the model, in player/Player.h.
namespace game {

// Equality over every schema field and the unknown fields: numbers by their
// bit patterns (so a NaN equals itself), lists in order, maps as sets of
// entries. Equal records hash alike.
bool Equals(const Player& a, const Player& b);
std::size_t GetHashCode(const Player& record);

// The record's JSON form with the library's default settings, as the save
// holds it: lowerCamelCase names, fields at their default left out, enumeration
// values by name, unknown fields dropped.
std::string ToJson(const Player& record);
// A record in its binary form, as its SerializeAsString gives it.
struct RecordBytes {
  std::string Bytes;
};
// The same JSON from the binary form, so that a copy taken as bytes is not
// parsed back first. The library reads such bytes leniently: give it only
// bytes that the record's serialization made.
std::string ToJson(const RecordBytes& record);

// JSON that is not an object of the record, or names a field the record does
// not have. Schema names ("install_date") read like JSON names ("installDate").
class PlayerJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
Player PlayerFromJson(std::string_view json);

}  // namespace game
