#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"
#include "ui/widgets/GameIconTemplates.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One row of a bundle's contents: one grant drawn as an amount with its
// resource's icon, a random range, ad-free time, an expiring or discounted
// resource, a tile style or league points. Screens hold a fixed array of rows
// laid out by their template and fill it with PopulateShopBundleItemsFromGrants;
// a row that shows nothing for a grant stays free for the next one.
class ShopBundleSingleItem : public Engine::Component {
  ENGINE_COMPONENT(ShopBundleSingleItem)
  ENGINE_REFS(Engine::Component, Quantity, Image, TileImage, ExpireTimeContainer, ExpireTimeText, ExpireQuantity,
              stateSwitch, SpecialNoticeContainer, SpecialNoticeText)
 public:
  // Which grant a row was drawn for; zero and empty fields match anything,
  // though a hint with every field unset matches nothing.
  struct GrantHint {
    game::GrantType grantType = game::GrantType(0);
    std::int32_t grantSubjectId = 0;
    // When set, looked up at each match and copied into grantSubjectId.
    std::int32_t grantSubjectEtid = 0;
    std::string grantSubject;

    bool Matches(const game::Grant* grant);
  };

  // Notices keyed by grant, compared by value.
  using SpecialNoticeGrantMap = std::vector<std::pair<game::Grant, std::string>>;

  static constexpr const char* AdFreeIconAsset = "UI/Icons/Resource/AdFreeIcon";
  static constexpr const char* LeagueCupIconAsset = GameIconTemplates::LeagueCupIcon;
  // Whole days, else whole hours, cut toward zero: 1,439 minutes read "23 Hours Ad-Free".
  static std::string AdFreeDurationText(std::int32_t minutes);

  // Shows one grant; false when the row shows nothing for it.
  bool Load(const game::Grant& gr, bool includeX, bool includeAdFree, bool preferHeroIcon,
            const std::string& specialNoticeText);

  // Moves hinted rows to their grants' positions, hides every row, then
  // shows the grants in order on the rows that can show them. Grants past
  // the last row are left out; rows past the last shown grant stay hidden.
  static void PopulateShopBundleItemsFromGrants(const std::vector<ShopBundleSingleItem*>& items,
                                                const std::vector<game::Grant>& grants, bool includeX,
                                                bool includeAdFree, bool preferHeroIcon,
                                                const SpecialNoticeGrantMap* specialNoticeGrantMap);
  // A reordered copy of `items`: the n-th grant gets the first row from
  // position n on whose hint matches it.
  static std::vector<ShopBundleSingleItem*> GetShiftedBundleItemsOrderToMatchGrantHints(
      const std::vector<ShopBundleSingleItem*>& items, const std::vector<game::Grant>& grants);

  bool ShouldLoadLootTableGrant(const game::Grant& gr);

  Engine::Ref<TextLabel> Quantity;
  Engine::Ref<Engine::Image> Image;
  Engine::Ref<Engine::Image> TileImage;
  Engine::Ref<Engine::Node> ExpireTimeContainer;
  Engine::Ref<TextLabel> ExpireTimeText;
  Engine::Ref<TextLabel> ExpireQuantity;
  game::LocalizationSheet ExpireTimeLocSheet = game::General;
  std::string ExpireTimeLocKey = "limited_time_resource_timer";
  // Seconds per unit of the discount timer; 0 reads as 60.
  std::int32_t ExpireTimeDivisor = 60;
  bool includeXInQuantity = false;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::Node> SpecialNoticeContainer;
  Engine::Ref<TextLabel> SpecialNoticeText;
  std::optional<GrantHint> grantHint;

 private:
  bool LoadResource(const game::Grant& gr, bool includeX, bool preferHeroIcon);
  bool LoadRandomResource(const game::Grant& gr);
  bool LoadAdFreeGrant(const game::Grant& gr);
  bool LoadExpiringResource(const game::Grant& gr, bool includeX);
  bool LoadDiscountedResource(const game::Grant& gr);
  bool LoadLeagueScore(const game::Grant& gr, bool includeX);
  bool LoadTileStyleGrant(const game::Grant& gr);

  void SetState(const char* state);
  void SetResourceIcon(std::int32_t etid);
};

}  // namespace Vevidu::Game
