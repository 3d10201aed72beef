#pragma once

#include <string>

namespace Vevidu::Services::Social {

// One message of the chat socket, as far as the data-update path reads it.
struct ChatMessage {
  // The kind of a data update, e.g. "Match".
  std::string Subject;
  // For a "Match" data update, the id of the changed match.
  std::string GameMetaData;
};

}  // namespace Vevidu::Services::Social
