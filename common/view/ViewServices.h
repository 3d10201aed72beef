#pragma once

namespace Vevidu::Common {

class IAssetManager;
class IProfileImageCache;
class IProfileManager;
class IUIManager;

// The managers of the subsystems above that the view helpers call: the
// shell installs them as it builds them (not owned; null removes one). The
// asset manager falls back to the engine's asset registry.
class ViewServices {
 public:
  static IAssetManager& Assets();
  static IUIManager* UI();
  static IProfileManager* Profiles();
  static IProfileImageCache* ProfileImages();

  static void SetAssets(IAssetManager* assets);
  static void SetUI(IUIManager* ui);
  static void SetProfiles(IProfileManager* profiles);
  static void SetProfileImages(IProfileImageCache* images);
  // All of them removed.
  static void Reset();
};

}  // namespace Vevidu::Common
