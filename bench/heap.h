// The heap a process holds now, in MB, after handing back what it freed: the figure the
// memory tools compare a model and a layout by.
#pragma once

#include <malloc.h>

inline double heap_mb() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
