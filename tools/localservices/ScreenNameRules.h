#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Tools::LocalServices {

// What the social service accepts as the part of a screen name a player
// chooses (the "#" and suffix are the service's): 3 to 16 characters, no
// control character, no "#", and none of the blocked words in any case.
class ScreenNameRules {
 public:
  static constexpr std::size_t MinLength = 3;
  static constexpr std::size_t MaxLength = 16;
  static constexpr std::int32_t Accepted = 0;
  static constexpr std::int32_t TooShort = 9001;
  static constexpr std::int32_t Profane = 9002;
  static constexpr std::int32_t Taken = 9003;
  static constexpr std::int32_t TooFrequent = 9004;
  static constexpr std::int32_t TooLong = 9005;

  explicit ScreenNameRules(std::vector<std::string> blockedWords);

  // The name without the white space around it.
  static std::string Trimmed(std::string_view name);
  // `Accepted`, `TooShort`, `TooLong` or `Profane` for a trimmed name; its
  // length counts characters, not bytes.
  std::int32_t Check(std::string_view name) const;

 private:
  std::vector<std::string> blockedWords_;  // lower case
};

}  // namespace Vevidu::Tools::LocalServices
