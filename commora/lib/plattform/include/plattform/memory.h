// How the program's allocator treats freed memory.
#pragma once

namespace plattform {

// Keeps freed memory in the process for reuse instead of returning it to the system at
// once. A sort, a paste or a recalculation of a large sheet builds tens of megabytes of
// new nodes and drops the old ones; handed back each time, every page of the next such
// edit is faulted in anew, which costs more than the edit's own work. Call once at start.
void keep_freed_memory() noexcept;

}  // namespace plattform
