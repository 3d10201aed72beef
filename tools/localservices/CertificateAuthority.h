#pragma once

#include <filesystem>

namespace Vevidu::Tools::LocalServices {

// The local services' own certificate authority and the host certificate it
// signs for 127.0.0.1, kept as PEM files in the data directory. Made on first
// start and reused after; the game's local environment names `CaFile` for
// the HTTP client to trust. The key files are readable by their owner only.
class CertificateAuthority {
 public:
  struct Files {
    std::filesystem::path CaFile;
    std::filesystem::path HostCertificateFile;
    std::filesystem::path HostKeyFile;
  };

  // Creates whatever of the four files is missing (all again when any is);
  // faults (std::runtime_error) when OpenSSL or the file system refuses.
  static Files Ensure(const std::filesystem::path& dataDirectory);
};

}  // namespace Vevidu::Tools::LocalServices
