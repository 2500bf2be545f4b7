// Signals a desktop program sets once at its start, and what its children get back: a peer
// that closes a pipe or socket is an error of the write (EPIPE), never the end of the program.
#pragma once

#include <spawn.h>

#include <functional>

namespace plattform {

// Ignores SIGPIPE for the whole process. The first line of every main: the single-instance
// hand-over, the clipboard's and the print queue's connections and the pipes to children all
// write to peers that may be gone.
void ignore_broken_pipes();

// Has a child started with these attributes begin with SIGPIPE at its default: an ignored
// signal stays ignored across exec, and a child of ours (a shell pipeline, say) expects the
// usual end when its reader goes. Adds to the attributes' flags.
void default_pipe_signal(posix_spawnattr_t& attr);

// Takes SIGTERM from the system instead of ending at once, so that a program can keep its
// unsaved work first: the first signal sets termination_requested() and calls `notify` on a
// thread of its own (the program wakes its windows there); a second one ends the process at
// once with the usual status (128 + SIGTERM). Call once, early in main, before a toolkit sets
// its own handler; later calls change nothing.
void keep_work_on_termination(std::function<void()> notify);
// Whether SIGTERM has come since keep_work_on_termination.
bool termination_requested() noexcept;

}  // namespace plattform
