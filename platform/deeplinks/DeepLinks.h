#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace Platform::DeepLinks {

// A link's query parameters, as the operating system hands them over.
using LinkParameters = std::map<std::string, std::string>;

// Stand-in of the operating system's deep links: a "pellmora:" link given on
// the command line, or delivered by a test, raises LinkActivated with its
// query parameters. The launch link waits until someone listens, as the
// system holds the intent until the app asks for it. Main thread only.
class DeepLinks {
 public:
  static constexpr std::string_view Scheme = "pellmora:";

  static DeepLinks& Main();

  // The query of a "pellmora:" link, percent-decoded; none for anything else.
  static std::optional<LinkParameters> Parse(std::string_view link);

  [[nodiscard]] Engine::Subscription Subscribe(std::function<void(const LinkParameters&)> handler);
  // The link the app was started with; it goes to the first listener, a frame later.
  void SetLaunchLink(LinkParameters parameters);
  // A link that opens the running app.
  void Deliver(const LinkParameters& parameters);
  bool HasListeners() const { return listeners_ > 0; }

 private:
  Engine::Signal<const LinkParameters&> linkActivated_;
  std::optional<LinkParameters> launchLink_;
  int listeners_ = 0;
};

}  // namespace Platform::DeepLinks
