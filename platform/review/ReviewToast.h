#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Platform::Review {

// A short message at the bottom of the game window, drawn with the engine;
// it removes itself after a few seconds of real time.
class ReviewToast {
 public:
  static constexpr const char* RootName = "StandInReviewToast";
  static constexpr double ShownSeconds = 2.5;

  explicit ReviewToast(const std::string& text);
  ~ReviewToast();
  ReviewToast(const ReviewToast&) = delete;
  ReviewToast& operator=(const ReviewToast&) = delete;

  bool IsShown() const { return root_.Get() != nullptr; }

 private:
  Engine::Ref<Engine::Node> root_;
};

}  // namespace Platform::Review
