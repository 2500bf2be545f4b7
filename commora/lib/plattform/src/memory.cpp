#include "plattform/memory.h"

#include <malloc.h>

namespace plattform {

void keep_freed_memory() noexcept {
  // Up to 256 MiB of free memory stays at the heap's top; blocks under 32 MiB come from
  // the heap, so that large vectors are reused too instead of being mapped and unmapped.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace plattform
