#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "tools/localservices/ServiceExchange.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// The storage host behind the signed URLs, under "/Blob/": a GET gives the
// blob with the metadata headers it was written with, a PUT replaces it in
// one transaction (the host hands a request on only once its whole body has
// arrived, so a cut upload changes nothing). A blob never written answers
// 403; a bad signature, a wrong method for the signed action or an expired
// address answers 401.
class BlobRoute {
 public:
  // The path the request log keeps and faults match: the blob names left out.
  static constexpr std::string_view RecordedPath = "/Blob";

  BlobRoute(ServiceStore& store, const UrlSigner& signer);

  // None when the path is not the blob host's.
  std::optional<ServiceReply> Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now);

  // The stored bytes of a blob, for tests; none when it was never written.
  std::optional<std::string> Stored(std::int64_t owner, const std::string& blobName, const std::string& blobId) const;

 private:
  ServiceReply Read(const UrlSigner::Blob& blob) const;
  ServiceReply Write(const UrlSigner::Blob& blob, const ServiceRequest& request);

  ServiceStore& store_;
  const UrlSigner& signer_;
};

}  // namespace Vevidu::Tools::LocalServices
