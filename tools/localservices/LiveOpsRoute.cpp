/*
 * Loads event windows from a seed file once and turns their relative times into absolute ones for
 * each initial reply.
 */
#include "tools/localservices/LiveOpsRoute.h"

#include <fstream>
#include <stdexcept>

namespace Vevidu::Tools::LocalServices {

namespace {

// The window's moment `key` seconds from now; a window without it keeps what it has.
void Resolve(LiveOpsRoute::Json& window, const char* relativeKey, const char* absoluteKey, std::int64_t now) {
  const auto found = window.find(relativeKey);
  if (found == window.end()) return;
  // With now at 1000, a StartsInSeconds of 60 becomes a StartsOn of 1060, replacing one already
  // there. A value that is no integer is dropped without setting a time.
  if (found->is_number_integer()) window[absoluteKey] = now + found->get<std::int64_t>();
  window.erase(relativeKey);
}

}  // namespace

LiveOpsRoute::LiveOpsRoute(const std::filesystem::path& seedsDirectory) {
  std::ifstream in(seedsDirectory / "liveops.json");
  // No file leaves windows_ unset and InitBlock without a block; a file lacking a "windows" array
  // gives an empty event list.
  if (!in) return;
  const Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed liveops.json is not a JSON object");
  const auto windows = seeds.find("windows");
  windows_ = windows != seeds.end() && windows->is_array() ? *windows : Json::array();
}

std::optional<LiveOpsRoute::Json> LiveOpsRoute::InitBlock(std::int64_t now) const {
  if (!windows_) return std::nullopt;
  Json events = Json::array();
  // Each window is copied, so the seeds stay relative to the next call's now.
  for (Json window : *windows_) {
    if (window.is_object()) {
      Resolve(window, "StartsInSeconds", "StartsOn", now);
      Resolve(window, "EndsInSeconds", "EndsOn", now);
    }
    events.push_back(std::move(window));
  }
  return Json{{"Catalog", {{"LiveOpsEvents", std::move(events)}}}};
}

}  // namespace Vevidu::Tools::LocalServices
