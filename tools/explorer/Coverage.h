#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Tools::Explorer {

// What a walk reached of the registered screens and dialogs, counted twice:
// of all of them, and of those the game can open. The second leaves out the
// templates nothing in this game opens (`WhyNothingOpens`): dialogs that no
// screen, feature or flow calls for, and prompts only another platform's
// system shows. A listed template a walk reached anyway
// is named, since the list is then wrong.
struct Coverage {
  std::size_t Registered = 0;
  std::size_t Reached = 0;  // of the registered
  std::size_t Openable = 0;
  std::size_t OpenableReached = 0;
  std::vector<std::string> NeverReached;      // openable ones, by path
  std::vector<std::string> NothingOpens;      // registered ones the game never opens
  std::vector<std::string> ListedButReached;  // listed as never opened, yet shown

  static Coverage Of(const std::set<std::string>& registered, const std::set<std::string>& reached);
  // The share of the openable ones reached, in percent; 0 with none.
  double OpenablePercent() const;
};

// Why nothing in the game opens this template; none for one the game can open.
std::optional<std::string_view> WhyNothingOpens(std::string_view templatePath);

}  // namespace Vevidu::Tools::Explorer
