/*
 * Carries the opener's context and stats source to the shop, and a promise through which the shop
 * reports back whether anything was bought and whether the ad ladder was used; both answers start
 * false, so an untouched shop reports neither.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "match/screen/ShoppingContext.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// What the shop reports to the screen that opened it.
struct ShopPurchaseResult {
  bool DidPurchase = false;
  bool DidInteractAdLadder = false;
};

class ShopDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ShopDialog_V3";

  ShopDialogParameters(ShoppingContext context, Engine::Promise<ShopPurchaseResult> promise, std::string statsSource)
      : Context(context), Promise(std::move(promise)), StatsSource(std::move(statsSource)) {
    AssetName = Asset;
  }

  ShoppingContext Context;
  Engine::Promise<ShopPurchaseResult> Promise;
  std::string StatsSource;
};

}  // namespace Vevidu::Game
