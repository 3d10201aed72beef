#pragma once

// gcc says it builds with the address sanitizer one way, clang another.
#if defined(__SANITIZE_ADDRESS__)
#define VEVIDU_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEVIDU_ADDRESS_SANITIZER 1
#endif
#endif

namespace Vevidu::Common {

// Whether freed memory is held back before it is handed out again, as the
// address sanitizer's quarantine does. Only then does a new object's address
// differing from a freed one's tell that the object is new: the plain
// allocator gives the next object of that size the very same address.
#if defined(VEVIDU_ADDRESS_SANITIZER)
inline constexpr bool FreedAddressesAreHeldBack = true;
#else
inline constexpr bool FreedAddressesAreHeldBack = false;
#endif

}  // namespace Vevidu::Common
