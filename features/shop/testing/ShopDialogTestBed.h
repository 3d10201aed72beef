#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentPack.h"
#include "features/shop/ShopDialog.h"
#include "features/store/lto/LTOManager.h"
#include "features/store/shop/ShopManager.h"
#include "features/store/testing/StoreTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

class IAPCelebrationDialog;

// The shop's world: the UI over the headless renderer (UI first, so the
// player and clock sit over its harness), the store's world over the shop's
// test content with the catalogue and offer managers installed, the shop's
// templates, and the baked English sheets as the texts. The store loads
// unless asked not to, its prices written as the device reads when it does;
// purchases succeed unless a test scripts them.
class ShopDialogTestBed {
 public:
  // What the world is built over: a content pack and the store's products beside it.
  struct Content {
    TestContentPack pack;
    std::function<void(Platform::Store::StoreCatalogue&)> products;
  };
  // The shop's own test content.
  static Content ShopContent();

  // The store answers its initialisation after `storeInitDelay` virtual seconds.
  explicit ShopDialogTestBed(bool loadStore = true, bool raster = false, double storeInitDelay = 0);
  ShopDialogTestBed(const Content& content, bool loadStore, bool raster, double storeInitDelay = 0);
  ~ShopDialogTestBed();

  // One frame of the game: the harness's loop, then the command pipeline and its saves.
  void Frame();
  void Frames(int count);
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 600) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }
  bool FrameUntil(const std::function<bool()>& done, int frames = 600);

  void Load();
  // Puts the shop's sample sheets of that locale ("fr") over the English ones, as a player of it reads them.
  void ReadSheetsOf(const std::string& locale);
  // Opens the shop and lays it out; the caller's task.
  Engine::Task<ShopPurchaseResult> Open(ShoppingContext context = ShoppingContext::Default,
                                        std::string source = "test");
  ShopDialog* Shop() const;
  IAPCelebrationDialog* Celebration() const;
  // The list's datum of that item; null when the list does not show it.
  std::shared_ptr<ShopViewItem> ItemInList(const std::string& itemId) const;
  void Give(std::int32_t resource, std::int32_t amount);
  void SetFlag(const std::string& name, std::int32_t value);
  std::int32_t Amount(std::int32_t resource) { return store.Amount(resource); }
  int Count(const std::string& eventName) const;
  // Path globs of the live dialogs' visible labels that read like a localization key.
  std::vector<std::string> RawKeysShown() const;

  UiTestBed ui;
  StoreTestBed store;
  Common::FakeLocalizer localizer;
  ShopManager shop;
  LTOManager offers;
};

}  // namespace Vevidu::Game
