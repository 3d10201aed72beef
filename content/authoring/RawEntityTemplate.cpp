/*
 * Loads one authoring file by reading its bytes, taking their digest and parsing them, in that
 * order. A failed step or a value of the wrong kind ends as one log line and an empty optional, so
 * callers must check the result before using it.
 */
#include "content/authoring/RawEntityTemplate.h"

#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "common/HashUtils.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RawEntityTemplate"); }

std::string ReadAllText(const std::string& fileName) {
  // Binary mode keeps line endings as they are on disk, so the digest covers the file's real
  // bytes.
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw std::runtime_error("the file could not be opened");
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw std::runtime_error("the file could not be read");
  return std::move(text).str();
}

// Of the bytes, so that an edit of any character changes it; for plain ASCII
// text this is the same digest as the text MD5.
std::string FileDigest(const std::string& text) {
  return Common::HashUtils::CreateMD5(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::optional<RawEntityTemplate> RawEntityTemplate::Load(const std::string& fileName) {
  RawEntityTemplate raw;
  raw.FileName = fileName;
  try {
    raw.SourceText = ReadAllText(fileName);
    raw.FileCheckSum = FileDigest(raw.SourceText);
    raw.Data = Common::Json::Deserialize(raw.SourceText);
  } catch (const std::exception& error) {
    Log().Error("Caught exception parsing " + fileName + " " + error.what());
    return std::nullopt;
  }
  // A list or a bare number is valid JSON and parses without an error, so it has to be turned away
  // here.
  if (!raw.Data.is_object()) {
    Log().Error(fileName + " didn't contain a dictionary, might be invalid JSON");
    return std::nullopt;
  }
  return raw;
}

}  // namespace Vevidu::Game
