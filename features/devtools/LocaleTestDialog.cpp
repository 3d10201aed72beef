/*
 * Shows a text readout of the device's locale and, in test mode, lets the developer walk through
 * the sheets and keys of the active localization set. The current position is kept as a sheet name
 * and a key, not as indexes, and is looked up again in freshly sorted lists on each step. The step
 * methods only move that position; UpdateView then repairs it where needed and fills the labels.
 * The localization set and the debug switch are reached through optional hooks in DevToolsReach,
 * each tested before it is called.
 */
#include "features/devtools/LocaleTestDialog.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "common/hub/ServiceLocator.h"
#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "features/devtools/DevToolsReach.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/LocaleUtils.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

struct DeviceCurrency {
  std::string code;
  std::string symbol;
};

// Asks ICU for the locale's currency: en with US gives the code USD and the symbol $. If no
// formatter can be made, both fields stay empty; if only the symbols fail, the code is still
// returned.
DeviceCurrency CurrencyOf(const std::string& language, const std::string& region) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(language.c_str(), region.c_str());
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
  if (U_FAILURE(status) || format == nullptr) return {};
  DeviceCurrency currency;
  icu::UnicodeString(format->getCurrency()).toUTF8String(currency.code);
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol).toUTF8String(currency.symbol);
  return currency;
}

// Sheet names and keys in a fixed order: the set's maps keep none.
template <class Map>
std::vector<std::string> SortedKeys(const Map& map) {
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& [key, value] : map) keys.push_back(key);
  std::ranges::sort(keys);
  return keys;
}

const game::LocalizationSet* ActiveSet() {
  const DevToolsReach& reach = DevToolsReach::Get();
  return reach.ActiveLocSet ? reach.ActiveLocSet() : nullptr;
}

const game::LocalizationSheetSet* FindSheet(const game::LocalizationSet& set, const std::string& name) {
  const auto found = set.sheets().find(name);
  // Points into the set's own map, so it is valid only while that set lives and keeps the sheet.
  return found != set.sheets().end() ? &found->second : nullptr;
}

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

std::shared_ptr<LocaleTestDialogParams> LocaleTestDialog::Display() {
  auto parameters = std::make_shared<LocaleTestDialogParams>();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

std::string LocaleTestDialog::GroupFromEnd(const std::string& text, int group) {
  icu::UnicodeString characters = icu::UnicodeString::fromUTF8(text);
  // Works from the end so that the offsets still to come are not shifted by the blanks already
  // inserted. With "abcdefg" and a group of 3, blanks go in at 4 and then 1, giving "a bcd efg".
  // Stopping above 0 avoids a leading blank when the length divides evenly. The group must be
  // positive, because the loop ends only by subtracting it.
  for (int32_t at = characters.countChar32() - group; at > 0; at -= group)
    characters.insert(characters.moveIndex32(0, at), static_cast<UChar>(' '));
  std::string grouped;
  characters.toUTF8String(grouped);
  return grouped;
}

int LocaleTestDialog::Step(const std::vector<std::string>& names, const std::string& current, int step) {
  const int count = static_cast<int>(names.size());
  if (count == 0) return -1;
  const auto found = std::ranges::find(names, current);
  const int index = found != names.end() ? static_cast<int>(found - names.begin()) : -1;
  // The remainder of a negative number is not positive in C++, so the count is added before the
  // second remainder: from index 0 of 3, a step of -1 gives -1, then 2. An unknown name starts at
  // -1, so a step of 1 lands on the first entry.
  return ((index + step) % count + count) % count;
}

void LocaleTestDialog::Show() {
  UpdateDebugString();
  UpdateView();
}

void LocaleTestDialog::UpdateDebugString() {
  const std::string language = Engine::App::SystemLanguage();
  const std::string region = Engine::App::SystemRegion();
  // Gives "en-US" for en and US, and just "en" without a region, so no dash is left hanging.
  const std::string id = region.empty() ? language : language + "-" + region;
  const DeviceCurrency currency = CurrencyOf(language, region);
  const IPlayerPreferencesManager* preferences = ServiceLocator::Preferences();
  std::string text = "Precise Locale vars: \n";
  text += fmt::format("lang: {}\n", language);
  text += fmt::format("region: {}\n", region);
  text += fmt::format("ID: {}\n", id);
  text += fmt::format("currency code: {}\n", currency.code);
  text += fmt::format("currency symbol: {}\n\n", currency.symbol);
  text += fmt::format("all currencies: {}\n\n", GroupFromEnd(LocaleUtils::GetCurrencyCharacterString(), 10));
  text += "Locale Pref: " + (preferences != nullptr ? preferences->Locale() : std::string()) + "\n";
  text += LastDebugString;
  SetLabel(DebugLabel, text);
}

void LocaleTestDialog::UpdateView() {
  if (TestModeContainer) TestModeContainer->SetActive(IsTestStringMode);
  if (NonTestModeContainer) NonTestModeContainer->SetActive(!IsTestStringMode);
  // Outside test mode the set is left null, which skips the browser labels and keeps the chosen
  // sheet and key for the next switch back.
  const game::LocalizationSet* set = IsTestStringMode ? ActiveSet() : nullptr;
  if (set != nullptr) {
    const std::vector<std::string> sheets = SortedKeys(set->sheets());
    if (ActiveLocSheetName.empty() && !sheets.empty()) ActiveLocSheetName = sheets.front();
    if (const game::LocalizationSheetSet* sheet = FindSheet(*set, ActiveLocSheetName)) {
      // A key missing from the sheet is replaced by the sheet's first one. This covers the first
      // display and also a move to another sheet, while a key that both sheets share is kept. A
      // sheet without phrases leaves the key and the text empty.
      if (!sheet->phrases().contains(ActiveLocKey)) {
        const std::vector<std::string> keys = SortedKeys(sheet->phrases());
        ActiveLocKey = keys.empty() ? std::string() : keys.front();
      }
      SetLabel(SheetLabel, ActiveLocSheetName);
      SetLabel(KeyLabel, ActiveLocKey);
      const auto phrase = sheet->phrases().find(ActiveLocKey);
      SetLabel(LocalizedLabel, phrase != sheet->phrases().end() ? phrase->second : std::string());
    }
  }
  UpdateDebugMode();
}

void LocaleTestDialog::UpdateDebugMode() {
  const DevToolsReach& reach = DevToolsReach::Get();
  // Reads the state back through the hook, so the switch shows what is in force and not what was
  // asked for; without the hook it shows "off".
  if (DebugSwitch) DebugSwitch->SetState(reach.LocDebug && reach.LocDebug() ? "on" : "off");
}

void LocaleTestDialog::ToggleTestMode() {
  IsTestStringMode = !IsTestStringMode;
  UpdateView();
}

void LocaleTestDialog::ToggleDebugMode() {
  const DevToolsReach& reach = DevToolsReach::Get();
  if (reach.LocDebug && reach.SetLocDebug) reach.SetLocDebug(!reach.LocDebug());
  UpdateDebugMode();
}

void LocaleTestDialog::StepSheet(int step) {
  const game::LocalizationSet* set = ActiveSet();
  if (set == nullptr) return;
  const std::vector<std::string> sheets = SortedKeys(set->sheets());
  const int index = Step(sheets, ActiveLocSheetName, step);
  // A negative index means the set has no sheets, and the name is left alone. The key is not
  // touched here, as UpdateView checks it against the new sheet.
  if (index >= 0) ActiveLocSheetName = sheets[static_cast<std::size_t>(index)];
  UpdateView();
}

void LocaleTestDialog::StepKey(int step) {
  const game::LocalizationSet* set = ActiveSet();
  const game::LocalizationSheetSet* sheet = set != nullptr ? FindSheet(*set, ActiveLocSheetName) : nullptr;
  // Covers a missing set as well as a sheet name the set lacks; either way the view is not
  // redrawn.
  if (sheet == nullptr) return;
  const std::vector<std::string> keys = SortedKeys(sheet->phrases());
  const int index = Step(keys, ActiveLocKey, step);
  if (index >= 0) ActiveLocKey = keys[static_cast<std::size_t>(index)];
  UpdateView();
}

}  // namespace Vevidu::Game
