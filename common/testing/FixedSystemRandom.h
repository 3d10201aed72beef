#pragma once

// Test support: stands in for the operating system's generator behind
// OpenSSL's RAND_bytes while it lives, so a test can tell a secret drawn from
// it from one drawn anywhere else. Every byte it gives is `Fill`; a failing
// one gives none, as a generator without entropy does.

#include <openssl/rand.h>

namespace Vevidu::Common::Testing {

class FixedSystemRandom {
 public:
  static constexpr unsigned char Fill = 0xAB;
  // "abababab-abab-4bab-abab-abababababab": a secret GUID of these bytes.
  static constexpr const char* FilledGuid = "abababab-abab-4bab-abab-abababababab";
  enum class Outcome { Gives, Fails };

  explicit FixedSystemRandom(Outcome outcome = Outcome::Gives);
  ~FixedSystemRandom();
  FixedSystemRandom(const FixedSystemRandom&) = delete;
  FixedSystemRandom& operator=(const FixedSystemRandom&) = delete;

 private:
  const RAND_METHOD* previous_;
  RAND_METHOD method_{};
};

}  // namespace Vevidu::Common::Testing
