#include "tools/explorer/HomeVisit.h"

#include "tools/explorer/Screens.h"

namespace Vevidu::Tools::Explorer {

std::vector<std::string> HomeVisit::Make(const Screens& screens, const Hands& hands, int dialogsAtMost) {
  std::vector<std::string> met;
  const auto more = [&] { return static_cast<int>(met.size()) < dialogsAtMost && !hands.broken(); };
  while (more()) {
    hands.showTheLobby();
    hands.settle();
    if (!screens.DialogOnTop()) break;
    while (screens.DialogOnTop() && more()) {
      met.push_back(screens.Top());
      hands.read();
      hands.close();
      hands.settle();
    }
  }
  return met;
}

}  // namespace Vevidu::Tools::Explorer
