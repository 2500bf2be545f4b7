// How the program's allocator treats memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace plattform {

// Keeps freed memory in the process for reuse instead of returning it to the system at
// once. A sort, a paste or a recalculation of a large sheet builds tens of megabytes of
// new nodes and drops the old ones; handed back each time, every page of the next such
// edit is faulted in anew, which costs more than the edit's own work. Call once at start.
void keep_freed_memory() noexcept;

// Hands the allocator's free pages back to the system, whatever keep_freed_memory asked
// for: for a program at rest, after its start-up or an edit built and dropped much.
void give_back_free_memory() noexcept;
// Whether the program asked keep_freed_memory to keep them.
bool keeps_freed_memory() noexcept;

// Read-only file mappings whose resident pages a program at rest may drop: the kernel reads
// them again from the file (usually from its cache) when they are next touched. Forget a
// mapping before unmapping it.
void note_rereadable_mapping(const void* p, std::size_t n) noexcept;
void forget_rereadable_mapping(const void* p) noexcept;
// Drops the resident pages of every noted mapping; their contents stay as they were.
void drop_rereadable_pages() noexcept;

// Starts the program once more, at once, with the C library's allocator asking for
// transparent huge pages: opening a large workbook touches hundreds of megabytes of fresh
// memory, and faulting it in 4 KiB at a time takes longer than reading the file. Returns
// when the option is already set (also when the user set it otherwise), when the program
// runs under a sanitizer, or when starting again fails. Call first thing in main, before
// any thread or open state.
void start_with_huge_pages(char** argv) noexcept;

// Asks for huge pages under a large buffer about to be filled (the whole 2 MiB pages
// inside it; nothing for a buffer under 4 MiB). Only advice: nothing changes without it.
void advise_huge_pages(void* p, std::size_t n) noexcept;

// The allocator options with huge pages added to `current` (the environment's value, or
// null); none when `current` already says anything about them.
std::optional<std::string> tunables_with_huge_pages(const char* current);

}  // namespace plattform
