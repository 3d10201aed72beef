/*
 * Assembles a UI, a player and English texts for tests that show grants. The pack's templates and
 * the registered icons meet only through IconPath: Pack writes a path into each template, and the
 * constructor registers a drawn badge under that same path. The current culture is shared beyond
 * this object, so the constructor sets it and the destructor resets it.
 */
#include "features/shop/testing/ShopRewardTestBed.h"

#include <stdexcept>
#include <vector>

#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/widgets/IconBadge.h"

namespace Vevidu::Game {
namespace {

// Gems, for example, gives "Tests/ShopIcon156201". A template added to Pack with such a path also
// needs a RegisterIcon call in the constructor.
std::string IconPath(std::int32_t etid) { return "Tests/ShopIcon" + std::to_string(etid); }

// A round badge with a letter, named after the template it stands for.
void RegisterIcon(const std::string& path, const std::string& name, Engine::Color fill, const std::string& letter) {
  IconBadge{.mark = letter, .fill = fill, .rim = Engine::Color(1, 1, 1, 0.9F)}.Register(path, name);
}

}  // namespace

// Pack runs before the constructor's body and so before any icon is registered; that works because
// it is static and stores only path strings.
ShopRewardTestBed::ShopRewardTestBed(Engine::HarnessConfig config) : UI(config), Player(Pack()) {
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  Testing::LoadBakedSheet(Localizer, game::Shop, VEVIDU_SHEETS_DIR);
  RegisterShopRewardTemplates();
  RegisterIcon(IconPath(KnownETs::PremiumCurrency), "CoinIcon", Engine::Color(0.95F, 0.72F, 0.15F), "C");
  RegisterIcon(IconPath(Gems), "GemIcon", Engine::Color(0.30F, 0.70F, 0.95F), "G");
  RegisterIcon(IconPath(Tickets), "TicketIcon", Engine::Color(0.85F, 0.35F, 0.55F), "T");
  RegisterIcon(IconPath(TileStyle), "TileIcon", Engine::Color(0.45F, 0.35F, 0.80F), "S");
  // These two icons belong to no template in the pack, so they are registered under the paths that
  // ShopBundleSingleItem itself names.
  RegisterIcon(ShopBundleSingleItem::AdFreeIconAsset, "AdFreeIcon", Engine::Color(0.20F, 0.65F, 0.35F), "A");
  RegisterIcon(ShopBundleSingleItem::LeagueCupIconAsset, "LeagueCupIcon", Engine::Color(0.80F, 0.55F, 0.20F), "L");
}

ShopRewardTestBed::~ShopRewardTestBed() { Common::CultureInfo::ResetCurrentCulture(); }

TestContentPack ShopRewardTestBed::Pack() {
  TestContentPack pack;
  const std::vector<std::pair<std::int32_t, const char*>> resources = {
      {KnownETs::PremiumCurrency, "e_coins"}, {Gems, "e_gems"}, {Tickets, "e_tickets"}};
  for (const auto& [etid, name] : resources) {
    game::EntityTemplate& resource = pack.Add(etid, name, {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(IconPath(etid));
  }
  game::EntityTemplate& tile = pack.Add(TileStyle, "e_tile_style_lantern");
  // A tile style carries its picture as a prefab path, unlike the resources above, which use the
  // icon of their asset component.
  tile.mutable_components()->mutable_tile_style()->mutable_tile_prefab()->set_path(IconPath(TileStyle));
  return pack;
}

game::Grant ShopRewardTestBed::MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

std::string ShopRewardTestBed::Phrase(game::LocalizationSheet sheet, const std::string& key) {
  return Localizer.Localize(sheet, key, {});
}

std::filesystem::path ShopRewardTestBed::ScreenshotDirectory(const std::string& name) {
  // The folder is relative to the directory the test runs from. An existing folder is accepted; a
  // failure to create one throws.
  std::filesystem::path directory = std::filesystem::current_path() / "screens" / name;
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace Vevidu::Game
