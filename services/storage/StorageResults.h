/*
 * Plain result values for signed-URL requests, which read as failed until a reply fills them.
 */
#pragma once

#include <cstdint>
#include <map>

#include "common/net/StorageUrl.h"
#include "services/storage/BaseStorageCommand.h"
#include "services/storage/DesiredUrl.h"

namespace Vevidu::Services::Storage {

// The map owns its URLs but only borrows its keys, which belong to the caller's request list.
struct GetSignedUrlResult {
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  // Keyed by the request each URL answers.
  std::map<const DesiredUrl*, Common::StorageUrl> StorageUrls;
};

struct SingleSignedUrlResult {
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  Common::StorageUrl StorageUrl;
};

}  // namespace Vevidu::Services::Storage
