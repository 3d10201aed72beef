#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Common {

// Random (version 4) GUIDs as text: 32 lower-case hexadecimal digits grouped
// 8-4-4-4-12 by hyphens, 36 characters in all.
class Guid {
 public:
  // For ids only: each thread draws from its own fast generator, seeded once
  // from the system's entropy source, so one id can tell the next.
  static std::string NewGuid();
  // The same, written over `text`: a text that held an id keeps its memory.
  static void NewGuid(std::string& text);
  // Restarts the calling thread's id generator from `seed`, so a tool that
  // repeats a run hands out the same ids (never for secrets, which stay apart).
  static void SeedIds(std::uint64_t seed);
  // For secrets (keys, passwords, credentials): the same form, its 122 random
  // bits from the operating system's generator through OpenSSL. Throws when
  // that generator fails rather than hand out a guessable secret.
  static std::string NewSecret();
};

}  // namespace Vevidu::Common
