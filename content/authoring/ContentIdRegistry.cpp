/*
 * Keeps a name-to-id map in memory and mirrors it in a text file. The constructor loads the file;
 * Post splits a request body into names, lets Register give ids to the unknown ones and answers
 * with the whole map. ReplyText produces both the reply and the file contents, so a change to its
 * line form must be matched in Read.
 */
#include "content/authoring/ContentIdRegistry.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "content/authoring/ContentBuildErrors.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ContentIdRegistry"); }

constexpr std::int32_t FirstId = 1;

// Leading blanks stay. The carriage return has to go because both callers split at the line feed
// only, which leaves it on lines that end in CR LF.
std::string_view TrimEnd(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t\r");
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::optional<std::int32_t> ParsePositiveId(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" gives 12 with `end` short
  // of the text; comparing `end` refuses it. Numbers too large for 32 bits set `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

std::string QueryValue(const Common::HttpFields& query, const std::string& key) {
  for (const auto& [name, value] : query) {
    if (name == key) return value;
  }
  return "";
}

std::vector<std::string> NamesOf(const std::string& body) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    // A last line without a line feed still counts; `start` then passes the end of the body and
    // the loop stops.
    if (end == std::string::npos) end = body.size();
    const std::string_view line = TrimEnd(std::string_view(body).substr(start, end - start));
    if (!line.empty()) names.emplace_back(line);
    start = end + 1;
  }
  return names;
}

}  // namespace

ContentIdRegistry::ContentIdRegistry(std::filesystem::path path) : path_(std::move(path)) {
  if (std::filesystem::exists(path_)) Read();
}

void ContentIdRegistry::Read() {
  std::ifstream file(path_, std::ios::binary);
  if (!file) throw InvalidDataException("The content id registry " + path_.string() + " could not be read");
  std::string line;
  // The number advances for blank lines too, so an error names the line as an editor shows it.
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string_view record = TrimEnd(line);
    if (record.empty()) continue;
    const std::size_t tab = record.find('\t');
    // Everything after the first tab must be the id, so a second tab on the line makes it invalid.
    const auto id = tab == std::string_view::npos ? std::nullopt : ParsePositiveId(record.substr(tab + 1));
    const std::string where = path_.string() + ":" + std::to_string(number);
    if (tab == 0 || !id) {
      throw InvalidDataException(where + ": expected a name, a tab and a positive id, found \"" + std::string(record) +
                                 "\"");
    }
    const std::string name(record.substr(0, tab));
    if (!ids_.emplace(name, *id).second) throw InvalidDataException(where + ": " + name + " is registered twice");
  }
}

Engine::Task<Common::HttpResponse> ContentIdRegistry::Post(std::string url, std::string body,
                                                           Common::HttpFields queryParams) {
  Common::HttpResponse reply;
  reply.Url = std::move(url);
  // Tested before the body is looked at, so a refused action registers nothing.
  if (QueryValue(queryParams, "Action") != "MapContentIds") {
    reply.StatusCode = 400;
    reply.RawText = "Unknown action " + QueryValue(queryParams, "Action");
    co_return reply;
  }
  // An exception from Register leaves the coroutine here, so success is reported only when the new
  // names reached the file or there were none.
  Register(NamesOf(body));
  reply.StatusCode = 200;
  reply.Success = true;
  reply.RawText = ReplyText();
  reply.Length = reply.RawText->size();
  co_return reply;
}

void ContentIdRegistry::Register(const std::vector<std::string>& names) {
  // The set drops repeated names and sorts the rest, so ids depend on the names and not on the
  // order of the request: with 7 as the highest id, "b", "a", "b" gives a = 8 and b = 9.
  std::set<std::string> fresh;
  for (const std::string& name : names) {
    if (!ids_.contains(name)) fresh.insert(name);
  }
  if (fresh.empty()) return;
  std::int32_t next = NextFreshId();
  for (const std::string& name : fresh) {
    // Checked before the increment, so `next++` cannot overflow; the largest value itself is never
    // handed out.
    if (next == std::numeric_limits<std::int32_t>::max()) throw InvalidDataException("The content id registry is full");
    ids_[name] = next++;
    Log().Info("Registered " + name + " as " + std::to_string(ids_[name]));
  }
  Write();
}

// The map is ordered by name, so finding the highest id takes a full scan. Gaps are not filled:
// ids 5 and 9 give 10, and an empty registry gives 1.
std::int32_t ContentIdRegistry::NextFreshId() const {
  std::int32_t highest = FirstId - 1;
  for (const auto& [name, id] : ids_) highest = std::max(highest, id);
  return highest + 1;
}

// Lines in id order, so that the file reads as the content grew; aliases by name.
std::string ContentIdRegistry::ReplyText() const {
  std::vector<std::pair<std::int32_t, std::string>> records;
  for (const auto& [name, id] : ids_) records.emplace_back(id, name);
  std::sort(records.begin(), records.end());
  std::string text;
  for (const auto& [id, name] : records) text += name + "\t" + std::to_string(id) + "\n";
  return text;
}

// Written beside the file and moved over it, so that a failed write loses nothing.
void ContentIdRegistry::Write() const {
  // The suffix follows the whole file name, as in ids.tsv.tmp, which keeps both files in one
  // directory and the rename within one file system.
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << ReplyText();
    // Closing flushes what is still buffered, so a late write error shows in the stream state
    // before the old file is replaced.
    file.close();
    if (!file) throw std::runtime_error("The content id registry " + temporary.string() + " could not be written");
  }
  std::filesystem::rename(temporary, path_);
}

}  // namespace Vevidu::Game
