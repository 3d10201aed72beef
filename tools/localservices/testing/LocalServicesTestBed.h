#pragma once

// Test support: the local services on a loopback port of their own, with the
// repository's seeds copied into a temporary folder (so a test may rewrite
// them) and a small stand-in content pack. Use it for clients that must talk
// HTTPS to a real host.

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/TempDirectory.h"
#include "tools/localservices/ServiceHost.h"

#ifndef VEVIDU_SERVICE_SEEDS
#error "VEVIDU_SERVICE_SEEDS must name data/services"
#endif

namespace Vevidu::Tools::LocalServices {

class LocalServicesTestBed {
 public:
  static constexpr const char* PackBytes = "stand-in pack bytes";

  enum class Control { Off, On };

  explicit LocalServicesTestBed(Control control = Control::Off) : host_(MakeOptions(directory_, control)) {
    host_.Start();
  }

  ServiceHost& Host() { return host_; }
  std::filesystem::path SeedsDirectory() const { return directory_ / "seeds"; }
  // The host's own data, where it makes its URL-signing key on first start.
  std::filesystem::path DataDirectory() const { return directory_ / "data"; }
  // Puts the compiled localization set of a locale where the content host
  // serves it from.
  void WriteLocalizationSet(const std::string& locale, const std::string& bytes) const {
    std::filesystem::create_directories(directory_ / "Localization");
    std::ofstream(directory_ / "Localization" / ("Localization-" + locale + ".bin"), std::ios::binary | std::ios::trunc)
        << bytes;
  }
  // Replaces one seed file's text.
  void WriteSeed(const std::string& name, const std::string& text) const {
    std::ofstream(SeedsDirectory() / name, std::ios::trunc) << text;
  }

 private:
  static ServiceHost::Options MakeOptions(const Common::TempDirectory& directory, Control control) {
    ServiceHost::Options options;
    if (control == Control::On) options.ControlPort = 0;
    options.DataDirectory = directory / "data";
    options.SeedsDirectory = directory / "seeds";
    options.ContentPack = directory / "GameData.bin";
    std::filesystem::copy(VEVIDU_SERVICE_SEEDS, options.SeedsDirectory, std::filesystem::copy_options::recursive);
    std::ofstream(options.ContentPack, std::ios::binary) << PackBytes;
    return options;
  }

  Common::TempDirectory directory_;
  ServiceHost host_;
};

}  // namespace Vevidu::Tools::LocalServices
