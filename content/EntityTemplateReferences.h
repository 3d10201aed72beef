#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Game {

// Template names inside JSON text. Content authors write a template where an
// id is wanted as its name in quotes ("e_Coins"); any quoted text that begins
// with e_ (either letter case) is such a reference, at any depth, key or value.
class EntityTemplateReferences {
 public:
  // Every reference in order from the start of the text, each with its quotes.
  // Matches do not overlap: scanning goes on after a match's closing quote.
  static std::vector<std::string> Find(std::string_view text);
  // The reference without its quotes.
  static std::string NameOf(std::string_view reference);

  // Run-time form: every reference that the current player's templates know
  // becomes the template's id as a bare number; an unknown name is logged and
  // left as it is. Without a current player no name is known.
  static std::string ReplaceEntityTemplateNames(std::string sourceText);
};

}  // namespace Vevidu::Game
