/*
 * Picks match tuning from the tagged content templates, trying format and mode together and then
 * the format alone. FindMatchTuning does the search and points into the content; GetMatchTuning
 * copies its result, or builds a default when there is none.
 */
#include "content/MatchTuningComponent.h"

#include <algorithm>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MatchTuningComponent"); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerInvariant(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

// Ordinal comparison ignoring case, with no lowered copies made; format and mode names are ASCII.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// An empty mode matches any mode filter, which is how the format-only search is made. The format
// has no such wildcard.
const MatchTuningComponent* TryGetMatchTuning(const std::vector<const EntityTemplate*>& matchTuningEts,
                                              const std::string& format, const std::string& mode) {
  for (const EntityTemplate* et : matchTuningEts) {
    if (!et->components().has_match_tuning()) continue;
    const MatchTuningComponent& tuning = et->components().match_tuning();
    if (EqualsIgnoreCase(format, tuning.format_filter()) &&
        (mode.empty() || EqualsIgnoreCase(mode, tuning.mode_filter()))) {
      return &tuning;
    }
  }
  return nullptr;
}

// Without a template manager the list is empty, so the search ends as not found.
std::vector<const EntityTemplate*> MatchTuningTemplates() {
  Vevidu::Game::EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) return {};
  return templates->GetEntityTemplatesByTag(MatchTuning, false);
}

}  // namespace

// Two full passes, so an exact pair later in the list beats an earlier template that shares only
// the format. One pass taking either kind of match would return the earlier one.
const MatchTuningComponent* FindMatchTuning(const std::string& format, const std::string& mode) {
  const std::vector<const EntityTemplate*> ets = MatchTuningTemplates();
  if (const MatchTuningComponent* tuning = TryGetMatchTuning(ets, format, mode)) return tuning;
  return TryGetMatchTuning(ets, format, "");
}

MatchTuningComponent GetMatchTuning(const std::string& format, const std::string& mode) {
  if (const MatchTuningComponent* tuning = FindMatchTuning(format, mode)) return *tuning;
  // The log names only the format, since a failure here means that no template has that format in
  // any mode.
  Log().Error("Could not find MatchTuning with format:" + ToLowerInvariant(format));
  MatchTuningComponent fallback;
  fallback.set_format_filter(format);
  fallback.set_mode_filter(mode);
  fallback.set_bot_difficulty_etid(Vevidu::Game::KnownETs::BotDifficultyDefault);
  fallback.set_player_turn_time(300);
  fallback.set_bots_play_immediately(true);
  return fallback;
}

}  // namespace game
