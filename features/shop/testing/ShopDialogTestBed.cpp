/*
 * Sets up a shop that tests can open, step and inspect: interface harness, store, texts, templates
 * and managers. The constructor prepares these in order and, if asked, loads the store last, since
 * loading already needs frames to run. Frame is the basic step on which the waiting helpers rest;
 * Open uses them to bring a shop up. The other methods change the player through commands or read
 * what is on screen and what was counted.
 */
#include "features/shop/testing/ShopDialogTestBed.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>

#include "features/analytics/AnalyticsDialogTemplates.h"
#include "features/analytics/StatsNames.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopTemplates.h"
#include "features/shop/testing/ShopDialogTestContent.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The shop's sheets of the sample data in that locale, as the game shows them.
void LoadLocaleSheets(Common::FakeLocalizer& localizer, const std::string& locale) {
  const std::vector<std::pair<std::int32_t, const char*>> sheets = {
      {game::General, "General"},
      {game::Shop, "Shop"},
      {game::IAPLocalizationSheet, "IAPLocalizationSheet"},
      {game::Embedded, "Embedded"}};
  // The configured folder belongs to one locale; its parent holds the others side by side. The
  // setting must not end in a separator, or parent_path would strip only that and stay in the same
  // folder.
  const std::filesystem::path folder = std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / locale;
  for (const auto& [sheet, name] : sheets) {
    // A missing file is no error: the first read fails and the sheet is passed over.
    std::ifstream file(folder / (std::string(name) + ".txt"));
    std::string line;
    while (std::getline(file, line)) {
      // Splits at the first equals sign, so "a=b=c" gives the key "a" and the text "b=c". Lines
      // without one are skipped.
      const auto equals = line.find('=');
      if (equals != std::string::npos) localizer.SetPhrase(sheet, line.substr(0, equals), line.substr(equals + 1));
    }
  }
}

// The fixed phrases are set after the sheets are read, so for a key found in both the fixed one
// comes last. ReadSheetsOf loads another locale without setting them again.
void LoadSheets(Common::FakeLocalizer& localizer) {
  LoadLocaleSheets(localizer, "en-US");
  localizer.SetPhrase(game::Embedded, "buttontext_ok", "OK");
  localizer.SetPhrase(game::Shop, "vip_bundle_title", "VIP Bundle");
  localizer.SetPhrase(game::Shop, "ad_free_bundle", "Ad-Free Bundle");
  localizer.SetPhrase(game::IAPLocalizationSheet, "spring_offer_title", "Spring Offer");
  localizer.SetPhrase(game::IAPLocalizationSheet, "e_iap_premium_pack", "Premium Pack");
  for (const auto& [resource, one, many] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"e_resource_130001", "Coin", "Coins"},
                                                                      {"e_resource_130002", "Gem", "Gems"},
                                                                      {"e_resource_105191", "Coin", "Coins"},
                                                                      {"e_resource_111965", "Ticket", "Tickets"},
                                                                      {"e_resource_111977", "Upgrade", "Upgrades"}}) {
    localizer.SetPhrase(game::Resources, resource, one);
    localizer.SetPhrase(game::Resources, resource + "_plural", many);
  }
  localizer.SetPhrase(game::IAPLocalizationSheet, "e_iap_vip_weekly", "VIP Weekly");
  localizer.SetPhrase(game::IAPLocalizationSheet, "spring_offer_discount", "50% OFF");
}

}  // namespace

ShopDialogTestBed::Content ShopDialogTestBed::ShopContent() {
  return {ShopDialogTestContent::Pack(), ShopDialogTestContent::AddProducts};
}

void ShopDialogTestBed::ReadSheetsOf(const std::string& locale) { LoadLocaleSheets(localizer, locale); }

ShopDialogTestBed::ShopDialogTestBed(bool loadStore, bool raster, double storeInitDelay)
    : ShopDialogTestBed(ShopContent(), loadStore, raster, storeInitDelay) {}

// The settings callback holds its own copies of the product function and the delay, so it does not
// depend on the constructor's arguments. An empty product function is allowed and leaves the
// catalogue as it was.
ShopDialogTestBed::ShopDialogTestBed(const Content& content, bool loadStore, bool raster, double storeInitDelay)
    : ui(Engine::HarnessConfig{.raster = raster}),
      store(
          [storeInitDelay, products = content.products](Platform::Store::StandInStoreSettings& settings) {
            if (products) products(settings.catalogue);
            settings.initDelaySeconds = storeInitDelay;
            // The device's, as a phone's store writes its prices: the harness's device reads en-US.
            settings.locale.clear();
          },
          content.pack) {
  LoadSheets(localizer);
  RegisterShopTemplates();
  RegisterAnalyticsDialogTemplates();
  shop.Init();
  offers.Init(false);
  if (loadStore) Load();
}

ShopDialogTestBed::~ShopDialogTestBed() = default;

// One step is two harness frames with the player manager between them: the first lets the
// interface act, the second lets it show what the update and the finished saves changed. Frames(2)
// therefore runs four harness frames.
void ShopDialogTestBed::Frame() {
  ui.Harness.Frame();
  store.Bed.Manager().Update();
  store.Bed.Manager().WaitForSaves();
  ui.Harness.Frame();
}

void ShopDialogTestBed::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// The condition is tested before each frame, so one that already holds costs no frames, and once
// more at the end, so the last frame's effect counts. It is called again after it succeeds and
// must bear repeated calls.
bool ShopDialogTestBed::FrameUntil(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) Frame();
  return done();
}

void ShopDialogTestBed::Load() {
  const auto init = store.Manager->Init();
  // The result is read only once the task has finished. A timeout and a failed load both throw,
  // also out of the constructor when loadStore is set.
  if (!FrameUntil(init) || !init.Result()) throw std::logic_error("The store did not load");
  Frame();
}

// Returns the purchase task along with an opened shop, without waiting for the purchase. If the
// list does not fill within the frame limit it returns all the same, so a test that needs items
// should check for them.
Engine::Task<ShopPurchaseResult> ShopDialogTestBed::Open(ShoppingContext context, std::string source) {
  auto answer = ShopDialog::Display(context, std::move(source));
  FrameUntil([this] { return Shop() != nullptr && Shop()->List && !Shop()->List->Items().empty(); });
  Frames(2);
  return answer;
}

ShopDialog* ShopDialogTestBed::Shop() const {
  // A closed dialog can stay in the tree until its node is destroyed; skipping such nodes keeps a
  // test from getting the old shop after reopening.
  for (ShopDialog* dialog : ui.Bindings.UI.Root->GetComponentsInChildren<ShopDialog>()) {
    if (!dialog->IsDestroyed() && !dialog->GetNode().IsPendingDestroy()) return dialog;
  }
  return nullptr;
}

IAPCelebrationDialog* ShopDialogTestBed::Celebration() const {
  for (IAPCelebrationDialog* dialog : ui.Bindings.UI.Root->GetComponentsInChildren<IAPCelebrationDialog>()) {
    if (!dialog->IsDestroyed() && !dialog->GetNode().IsPendingDestroy()) return dialog;
  }
  return nullptr;
}

std::shared_ptr<ShopViewItem> ShopDialogTestBed::ItemInList(const std::string& itemId) const {
  ShopDialog* dialog = Shop();
  if (dialog == nullptr || !dialog->List) return nullptr;
  for (const auto& cell : dialog->List->Items()) {
    // The list can hold cells of other types; for those the cast gives null and they are passed
    // over.
    auto item = std::dynamic_pointer_cast<ShopViewItem>(cell);
    if (item && item->ShopItem.item_id() == itemId) return item;
  }
  return nullptr;
}

void ShopDialogTestBed::Give(std::int32_t resource, std::int32_t amount) {
  store.Bed.Run(GrantResourceCommand::Create(resource, amount, "test"));
}

void ShopDialogTestBed::SetFlag(const std::string& name, std::int32_t value) {
  store.Bed.Run(SetFlagCommand::Create(name, value));
}

int ShopDialogTestBed::Count(const std::string& eventName) const {
  int count = 0;
  // Compares the name an action is reported under, not the action itself.
  for (const auto& counted : store.Bed.Stats.Counts) count += StatsNames::Of(counted.Action) == eventName ? 1 : 0;
  return count;
}

std::vector<std::string> ShopDialogTestBed::RawKeysShown() const {
  // Matches a number, a colon and a letter, as in "12:Title", or words joined by underscores, as
  // in "package_title". "Gem Pile" and "50% OFF" do not match. The search looks anywhere in the
  // text, so a key inside a longer sentence is found too.
  static const std::regex key("[0-9]+:[A-Za-z]|[A-Za-z0-9]+(_[A-Za-z0-9]+)+");
  std::vector<std::string> shown;
  for (TextLabel* label : ui.Bindings.UI.Root->GetComponentsInChildren<TextLabel>()) {
    // Labels under a switched-off node are left out, as the player cannot see them.
    if (!label->GetNode().ActiveInHierarchy()) continue;
    if (std::regex_search(label->Text(), key)) shown.push_back(label->GetNode().Path() + " = " + label->Text());
  }
  return shown;
}

}  // namespace Vevidu::Game
