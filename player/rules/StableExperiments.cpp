/*
 * Looks up settled experiments in a fixed table and compares each one's live date with the current
 * player's install date. Both questions take the same path: the name first, then the player's
 * date, then the comparison. An unknown name is a plain no for HasExperiment but a logged error
 * for GetExperimentVariant.
 */
#include "player/rules/StableExperiments.h"

#include <map>

#include "common/hub/GameState.h"
#include "common/time/DateTime.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

struct StableExperimentSettings {
  std::int32_t Variant = 0;
  Common::DateTime LiveDate;
};

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.StableExperiments"); }

const std::map<std::string, StableExperimentSettings>& KnownExperiments() {
  // Built on the first call and only read afterwards, so iterators and references into it stay
  // valid for the life of the process.
  static const auto table = [] {
    const Common::DateTime earliest = Common::DateTime::MinValue();
    std::map<std::string, StableExperimentSettings> known;
    known["test_experiment"] = {1, Common::DateTime(2020, 11, 15, 0, 0, 0, Common::DateTimeKind::Utc)};
    for (const char* name :
         {"consent_management_platform", "optimize_video_ads_cpm_01", "keep_streak", "keep_streak_rv",
          "daily_challenge", "daily_challenge_keep_streak_rv", "rate_app", "cosmetics_v2", "waiting_rv", "achievements",
          "suggested_matches", "daily_goals", "feature_duel_journey", "leagues", "carousel", "dj_adoption"}) {
      // The earliest possible live date lets every install date pass, yet a player with an install
      // date is still required.
      known[name] = {1, earliest};
    }
    known["lexora_variant"] = {2, earliest};
    return known;
  }();
  return table;
}

// The current player's install date, or none (with the error named for the caller).
std::optional<Common::DateTime> InstallDate(const char* noPlayer, const char* noInstallDate) {
  const Player* player = GameState::Player();
  if (player == nullptr) {
    Log().Error(noPlayer);
    return std::nullopt;
  }
  // An unset message field reads as its default, which would convert to a made-up date, so its
  // presence is checked first.
  if (!player->Record().has_install_date()) {
    Log().Error(noInstallDate);
    return std::nullopt;
  }
  return game::ToDateTime(player->Record().install_date());
}

}  // namespace

bool StableExperiments::HasExperiment(const std::string& experimentName) {
  const auto entry = KnownExperiments().find(experimentName);
  if (entry == KnownExperiments().end()) return false;
  const auto installed = InstallDate("Asked for a stable experiment before player was set",
                                     "Asked for a stable experiment but player had no install date");
  return installed && entry->second.LiveDate <= *installed;
}

std::int32_t StableExperiments::GetExperimentVariant(const std::string& experimentName) {
  const auto entry = KnownExperiments().find(experimentName);
  if (entry == KnownExperiments().end()) {
    Log().Error("Asked for an stable experiment variant, but wasn't set");
    return 0;
  }
  const auto installed = InstallDate("Asked for a stable experiment variant before player was set",
                                     "Asked for a stable experiment variant but player had no install date");
  // The live date itself counts as live. A player installed before it gets 0 without a log, unlike
  // an unknown name, a missing player or a missing date.
  return installed && entry->second.LiveDate <= *installed ? entry->second.Variant : 0;
}

}  // namespace Vevidu::Game
