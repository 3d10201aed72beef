/*
 * Turns a data source record into an object that lists shop items. Two small adapters put the
 * static catalog and the limited-time offers behind the same FetchContents call, each supplying
 * what its free function needs. The record is held by reference and nothing is cached, so each
 * fetch works from the current data.
 */
#include "schema/game/shop/ShopDataSource.h"

#include "schema/game/shop/LimitedTimeOfferShopDataSource.h"
#include "schema/game/shop/StaticShopDataSource.h"

namespace game {
namespace {

class StaticImpl : public IShopDataSource {
 public:
  StaticImpl(const StaticShopDataSource& source, Vevidu::Game::IEntityTemplateProvider& templates)
      : source_(source), templates_(templates) {}

  ShopItemList FetchContents(const Player&, const ShopShelf&) override {
    // The `game::` prefix is needed, as the member of the same name would otherwise hide the free
    // function.
    return game::FetchContents(source_, templates_);
  }

 private:
  const StaticShopDataSource& source_;
  Vevidu::Game::IEntityTemplateProvider& templates_;
};

class LimitedTimeOfferImpl : public IShopDataSource {
 public:
  LimitedTimeOfferImpl(const LimitedTimeOfferShopDataSource& source, const ShopDataSourceServices& services)
      : source_(source), services_(services) {}

  ShopItemList FetchContents(const Player&, const ShopShelf&) override {
    // Offer states come from `currentPlayer`, not from the player passed in.
    return game::FetchContents(source_, *services_.ltos, services_.templateNames, services_.currentPlayer);
  }

 private:
  const LimitedTimeOfferShopDataSource& source_;
  // A copy, so the caller's struct may be a temporary; what its pointers refer to must still
  // outlive this object.
  const ShopDataSourceServices services_;
};

}  // namespace

std::unique_ptr<IShopDataSource> GetShopDataSourceImpl(const ShopDataSource& source,
                                                       const ShopDataSourceServices& services) {
  switch (source.ShopDataSourceImpl_case()) {
    // The template provider is dereferenced at creation, so it must be set for a static source; an
    // offer source does not use it.
    case ShopDataSource::kStatic: return std::make_unique<StaticImpl>(source.static_(), *services.playerTemplates);
    case ShopDataSource::kLto: return std::make_unique<LimitedTimeOfferImpl>(source.lto(), services);
    case ShopDataSource::SHOPDATASOURCEIMPL_NOT_SET: break;
  }
  return nullptr;
}

}  // namespace game
