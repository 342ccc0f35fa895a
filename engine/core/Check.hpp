#pragma once

// Checks on the promises the engine and the game keep, in two levels:
//
//   RF_ASSERT(condition, message)  cheap; on in debug builds and in every build
//                                  with invariant checks (the test, asan and
//                                  debug presets), compiled out of release.
//   if constexpr (rf::kValidate)   costlier walks over whole tables (the contact
//                                  table after each physics step, the step lists
//                                  against the live behaviours); only in builds
//                                  with invariant checks (-DRF_VALIDATE=ON).
//
// A failed check names the file, the line, the condition and what it means, then
// aborts: a broken invariant would otherwise go on to corrupt a race silently.

#if defined(RF_VALIDATE) && RF_VALIDATE
#define RF_CHECKS_ENABLED 1
#define RF_VALIDATE_ENABLED 1
#elif !defined(NDEBUG)
#define RF_CHECKS_ENABLED 1
#define RF_VALIDATE_ENABLED 0
#else
#define RF_CHECKS_ENABLED 0
#define RF_VALIDATE_ENABLED 0
#endif

namespace rf {

inline constexpr bool kChecks = RF_CHECKS_ENABLED;
inline constexpr bool kValidate = RF_VALIDATE_ENABLED;

[[noreturn]] void checkFailed(const char* file, int line, const char* condition, const char* message);

}  // namespace rf

#if RF_CHECKS_ENABLED
#define RF_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::rf::checkFailed(__FILE__, __LINE__, #condition, message))
#else
// Still compiled, never run: a check cannot rot in release builds.
#define RF_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
