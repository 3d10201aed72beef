#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/ILocalizer.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

// Renders localized texts from the phrase tables of one locale: the set loaded
// for the player's locale (the downloaded file), else the set of that locale in
// the baked fallback package. Only sheet System is retried in "en-US" when no
// set of the player's locale is there; a set that lacks a phrase is never
// completed from another locale. A phrase that cannot be found renders as its
// sheet's lookup name, ":" and the key as asked, with an error log; nothing
// throws. Main thread only.
class LocalizationManager : public Common::ILocalizer {
 public:
  static constexpr const char* DefaultLocale = "en-US";
  // The player's locale preference; without one every lookup is in "en-US".
  using LocaleSource = std::function<std::string()>;

  explicit LocalizationManager(LocaleSource currentLocale = {});

  void SetLoadedSet(game::LocalizationSet set) { loaded_ = std::move(set); }
  void SetFallbackSet(game::LocalizationSet set) { fallback_ = std::move(set); }
  const std::optional<game::LocalizationSet>& LoadedSet() const { return loaded_; }
  std::string CurrentLocale() const;

  std::string Localize(std::int32_t sheet, std::string_view key, const Common::LocSubstitutions& subs) override;
  // A set of the current locale (loaded or fallback) has the sheet and the
  // normalized key; no other locale is tried and nothing is logged.
  bool HasKey(std::int32_t sheet, std::string_view key) override;

  // Blanks become "_" and letters lower case, culture-independent.
  static std::string NormalizeKey(std::string_view key);

 private:
  const game::LocalizationSet* SetOf(const std::string& locale) const;
  std::string LocalizeIn(const std::string& locale, game::LocalizationSheet sheet, std::string_view key,
                         const Common::LocSubstitutions& subs);
  std::string LocalizeFromSet(const game::LocalizationSet& set, game::LocalizationSheet sheet, std::string_view key,
                              const Common::LocSubstitutions& subs);

  LocaleSource currentLocale_;
  std::optional<game::LocalizationSet> loaded_;
  std::optional<game::LocalizationSet> fallback_;
};

}  // namespace Vevidu::Game
