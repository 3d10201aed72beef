#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/ILocalizer.h"
#include "engine/core/Task.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

// The localization manager as the shell's steps, dialogs and screens use it:
// texts by sheet and key in the player's locale, the early and full loads of
// its files, and the locales the player may pick. Main thread only.
class ILocalizationManager : public Common::ILocalizer {
 public:
  // Before any service is reached: the cached set of the player's locale, or
  // the baked sheets, so that the loading screen and the boot's prompts read
  // the player's language. Always true.
  virtual Engine::Task<bool> EarlyInit(std::string persistentDataPath) = 0;
  // The compiled set of the player's locale through the content manifest, or
  // every baked sheet. True when done; faults when the download or the read
  // of a downloaded file throws.
  virtual Engine::Task<bool> Init() = 0;
  // Never throws for a missing text: the caller's fallback, else
  // "<sheet>:<key>".
  virtual std::string Localize(game::LocalizationSheet sheet, std::string_view key,
                               const Common::LocSubstitutions& subParams, const std::optional<std::string>& fallback,
                               const std::optional<std::string>& fallbackLocale) = 0;
  // One lookup per supported locale.
  virtual std::map<std::string, std::string> LocalizeForAllLanguages(
      game::LocalizationSheet sheet, std::string_view key, const Common::LocSubstitutions& subParams,
      const std::optional<std::string>& fallback, const std::optional<std::string>& fallbackLocale) = 0;
  // Keys are made only by the translation tooling: false, key unchanged.
  virtual bool CreateKey(game::LocalizationSheet sheet, const std::string& key, const std::string& text,
                         std::string& formattedKey, bool shouldOverwrite) = 0;
  virtual bool IsFullyLoaded() const = 0;
  virtual std::vector<std::string> GetSupportedLocales() = 0;
  // Null when no set of the current locale is there.
  virtual const game::LocalizationSet* GetActiveLocSet() const = 0;

  using Common::ILocalizer::HasKey;
  using Common::ILocalizer::Localize;
};

}  // namespace Vevidu::Game
