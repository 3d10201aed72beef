#pragma once

#include <string>

namespace Vevidu::Game {

// A UI object that the tutorial scripts can point at, found by its key in
// the UI manager's registry. The registry gives it its unique id; the
// tutorial subsystem adds what it draws.
class UXHighlightableElement {
 public:
  virtual ~UXHighlightableElement() = default;

  std::string HighlightKey;
  std::string UniqueID;
  // A second element under the same key is logged as an error.
  bool DupeIsError = false;
};

}  // namespace Vevidu::Game
