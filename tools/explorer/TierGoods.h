#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/templates/content_grants.pb.h"

namespace Vevidu::Tools::Explorer {

// The goods one reward tier grants, every grant of it, held against what a paying command credited. A resource
// named outright is owed by its amount; a chest (a loot table, an inline loot, a random amount) is owed as a draw
// between the least and the most its rolls can come to, into the resources its outcomes name; a grant that raises
// no wallet resource (a counter, an ad-free span, a tile style, league points) is named, so two tiers that differ
// only by it are told apart, but the wallet's credit cannot show it. A grant on conditions may pay nothing.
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
  // A chest or a random amount: what it may come to in all over the resources it may raise. A loot table the
  // content does not know may raise anything (`Unknown`).
  struct Drawn {
    std::string Name;
    std::set<std::int32_t> Pays;
    std::int64_t Least = 0;
    std::int64_t Most = 0;
    bool Unknown = false;
    bool operator==(const Drawn&) const = default;
  };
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
  // Grants nothing at all.
  bool Empty() const { return names_.empty() && drawn_.empty() && unseen_.empty(); }
  // What the credit of the resource must come to at least: at its cap, only the expiring units show.
  std::int64_t OwedOf(std::int32_t etid, const Credit& credit) const;
  // The credit is these goods: each resource raised by what the tier names (at its cap by no more, and by its
  // expiring units at least), whatever it raised beyond them the tier's chests' draw, and no other raised.
  bool PaidBy(const Credit& credit) const;
  // "60 of resource 101, a chest of loot table 9001 (1 to 3 of resources 101 or 105) and CounterGrant wins x1";
  // "nothing" for none.
  std::string Text() const;
  static std::string Text(const Credit& credit);

 private:
  void Add(const game::Grant& grant);
  // What the credit raised beyond the named amounts lies within the chests' draw.
  bool DrawnPays(const Credit& credit) const;

  ByResource names_;
  std::vector<Drawn> drawn_;
  std::vector<std::string> unseen_;
};

}  // namespace Vevidu::Tools::Explorer
