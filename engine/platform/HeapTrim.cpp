/*
 * Returns free heap pages to the system under glibc, and picks the frame for it.
 */
#include "engine/platform/HeapTrim.hpp"

#include <cstdlib>  // names the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rf {

bool returnFreeHeapPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}

bool CoverTrims::due(bool covered, bool preparing, std::string_view scene) {
  if (!covered || scene != scene_) trimmed_ = false;
  scene_ = scene;
  // While preparing, trimmed_ stays false, so the trim is only put off.
  if (!covered || trimmed_ || preparing) return false;
  trimmed_ = true;
  return true;
}

}  // namespace rf
