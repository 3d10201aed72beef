#include "common/net/HttpResponse.h"

namespace Vevidu::Common {

std::string HttpResponse::ErrorDetails() const {
  std::string details = "Status - " + std::to_string(StatusCode) + ",";
  details += "Downloaded Bytes - " + std::to_string(Length) + ",";
  details += "Headers: ";
  if (ResponseHeaders) {
    for (const auto& [name, value] : *ResponseHeaders) details += name + ": " + value + ",";
  }
  return details;
}

}  // namespace Vevidu::Common
