/*
 * Keeps the installed managers in one process-wide record that the getters read and the setters
 * overwrite.
 */
#include "common/view/ViewServices.h"

#include "common/view/EngineAssetManager.h"

namespace Vevidu::Common {

namespace {

struct Installed {
  IAssetManager* assets = nullptr;
  IUIManager* ui = nullptr;
  IProfileManager* profiles = nullptr;
  IProfileImageCache* profileImages = nullptr;
};

// Being local to the function, the record is built on first use, so calls made during static
// initialization find it ready.
Installed& State() {
  static Installed installed;
  return installed;
}

}  // namespace

// Never null: with nothing installed, or after Reset, callers get the fallback, which is built on
// the first call and then kept.
IAssetManager& ViewServices::Assets() {
  static EngineAssetManager fallback;
  return State().assets ? *State().assets : fallback;
}
IUIManager* ViewServices::UI() { return State().ui; }
IProfileManager* ViewServices::Profiles() { return State().profiles; }
IProfileImageCache* ViewServices::ProfileImages() { return State().profileImages; }

void ViewServices::SetAssets(IAssetManager* assets) { State().assets = assets; }
void ViewServices::SetUI(IUIManager* ui) { State().ui = ui; }
void ViewServices::SetProfiles(IProfileManager* profiles) { State().profiles = profiles; }
void ViewServices::SetProfileImages(IProfileImageCache* images) { State().profileImages = images; }
void ViewServices::Reset() { State() = Installed(); }

}  // namespace Vevidu::Common
