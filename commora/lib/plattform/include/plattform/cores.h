// How many cores the process may run on, for sizing helper threads.
#pragma once

namespace plattform {

// The processors this thread's affinity allows (a process pinned with taskset or a cgroup's
// cpuset has fewer than the machine), at least 1. Helpers beyond this only take turns with the
// thread that waits for them.
unsigned usable_cores() noexcept;

}  // namespace plattform
