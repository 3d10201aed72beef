#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Platform::Store {

// The stand-in for the platform's purchase sheet in the game window: a modal
// panel over everything, drawn with the engine, showing the product and its
// localized price with Buy and Cancel. It answers once, on the main thread
// after the click's frame, then closes.
class PurchaseSheet {
 public:
  static constexpr const char* RootName = "StandInPurchaseSheet";

  // `answer` receives true for Buy, false for Cancel.
  PurchaseSheet(const std::string& title, const std::string& price, std::function<void(bool)> answer);
  ~PurchaseSheet();
  PurchaseSheet(const PurchaseSheet&) = delete;
  PurchaseSheet& operator=(const PurchaseSheet&) = delete;

  bool IsOpen() const;

 private:
  void Answer(bool bought);

  Engine::Ref<Engine::Node> root_;
  std::function<void(bool)> answer_;
  std::vector<Engine::Subscription> clicks_;
};

}  // namespace Platform::Store
