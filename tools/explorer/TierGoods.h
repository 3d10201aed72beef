#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game/templates/content_grants.pb.h"

namespace Vevidu::Tools::Explorer {

// The goods one reward tier grants, by resource, as the wallet takes them, held against what a paying command
// credited. A grant the pipeline turns into something else (a loot roll, a tile style, a league's score) or gives
// only on conditions names none; so a tier of such grants alone names nothing to see in the wallet.
class TierGoods {
 public:
  // Plain units, which the resource's cap clamps, and units that expire, which it never does.
  struct Named {
    std::int64_t Plain = 0;
    std::int64_t Expiring = 0;
    std::int64_t Total() const { return Plain + Expiring; }
    bool operator==(const Named&) const = default;
  };
  using ByResource = std::map<std::int32_t, Named>;
  // What one command credited: each resource it raised, by how much, and the resources it left at their cap.
  struct Credit {
    std::map<std::int32_t, std::int64_t> Raised;
    std::set<std::int32_t> AtCap;
    bool Empty() const;
  };

  TierGoods() = default;
  template <typename Grants>
  static TierGoods Of(const Grants& grants) {
    TierGoods goods;
    for (const game::Grant& grant : grants) goods.Add(grant);
    return goods;
  }

  const ByResource& Names() const { return names_; }
  bool Empty() const { return names_.empty(); }
  // What the credit of the resource must come to at least: at its cap, only the expiring units show.
  std::int64_t OwedOf(std::int32_t etid, const Credit& credit) const;
  // The credit is these goods: each resource raised by what the tier names (at its cap by no more, and by its
  // expiring units at least), and no other raised.
  bool PaidBy(const Credit& credit) const;
  // "60 of resource 101 and 2 of resource 105"; "nothing" for none.
  std::string Text() const;
  static std::string Text(const Credit& credit);

 private:
  void Add(const game::Grant& grant);

  ByResource names_;
};

}  // namespace Vevidu::Tools::Explorer
