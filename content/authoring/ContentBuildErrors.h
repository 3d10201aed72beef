#pragma once

#include <stdexcept>
#include <string>

namespace Vevidu::Game {

// The authoring data cannot be built: a missing or repeated name, an unknown
// reference, text that is not JSON. The message is the build's own; the file
// and the template it concerns travel beside it, where known.
class InvalidDataException : public std::runtime_error {
 public:
  explicit InvalidDataException(const std::string& message, std::string fileName = {}, std::string templateName = {})
      : std::runtime_error(message), fileName_(std::move(fileName)), templateName_(std::move(templateName)) {}

  const std::string& FileName() const { return fileName_; }
  const std::string& TemplateName() const { return templateName_; }

 private:
  std::string fileName_;
  std::string templateName_;
};

// The content management service failed or answered in a form the build cannot read.
class ContentServiceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vevidu::Game
