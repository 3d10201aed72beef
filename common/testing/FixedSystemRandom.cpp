// The RAND_METHOD calls are deprecated in OpenSSL 3 for providers, which a
// test has no need of; they still take over RAND_bytes.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "common/testing/FixedSystemRandom.h"

#include <cstring>

namespace Vevidu::Common::Testing {
namespace {

int GiveFilled(unsigned char* out, int count) {
  std::memset(out, FixedSystemRandom::Fill, static_cast<std::size_t>(count));
  return 1;
}

int GiveNone(unsigned char* /*out*/, int /*count*/) { return 0; }

int Ready() { return 1; }

}  // namespace

FixedSystemRandom::FixedSystemRandom(Outcome outcome) : previous_(RAND_get_rand_method()) {
  method_.bytes = outcome == Outcome::Gives ? &GiveFilled : &GiveNone;
  method_.pseudorand = method_.bytes;
  method_.status = &Ready;
  RAND_set_rand_method(&method_);
}

FixedSystemRandom::~FixedSystemRandom() { RAND_set_rand_method(previous_); }

}  // namespace Vevidu::Common::Testing
