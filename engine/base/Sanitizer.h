#pragma once
// ROWGUARD_ADDRESS_SANITIZER is 1 in builds with AddressSanitizer (and its leak checker), with
// GCC or clang, else 0: for the few places that behave differently under it.

#if defined(__SANITIZE_ADDRESS__)
#define ROWGUARD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWGUARD_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ROWGUARD_ADDRESS_SANITIZER
#define ROWGUARD_ADDRESS_SANITIZER 0
#endif
