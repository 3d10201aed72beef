#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Platform::Consent {

// The stand-in for the consent SDK's form in the game window: a modal panel
// over everything, drawn with the engine, with a title, a short text and
// Accept and Refuse. It answers once, on the main thread after the click's
// frame, then closes.
class ConsentFormView {
 public:
  static constexpr const char* RootName = "StandInConsentForm";

  // `answer` receives true for Accept, false for Refuse.
  ConsentFormView(const std::string& title, const std::string& text, std::function<void(bool)> answer);
  ~ConsentFormView();
  ConsentFormView(const ConsentFormView&) = delete;
  ConsentFormView& operator=(const ConsentFormView&) = delete;

  bool IsOpen() const;

 private:
  void Answer(bool accepted);

  Engine::Ref<Engine::Node> root_;
  std::function<void(bool)> answer_;
  std::vector<Engine::Subscription> clicks_;
};

}  // namespace Platform::Consent
