// Under AddressSanitizer an address-space limit cannot be used (the shadow alone is
// terabytes): the sanitizer's cap on mapped memory bounds the whole test executable
// instead, so that a hostile input that is no longer bounded ends the test, not the machine.
#include "capped.h"

#ifdef KERN_TESTS_ASAN
#include <cstdlib>

// The sanitizer clears a thread's stack shadow at start and exit by remapping it: it takes the
// shadow's size off its count of mapped memory and adds it back a moment later. The
// recalculation thread's 512 MB stack has 64 MB of shadow, more than a young process has
// counted, so for that moment the count is below zero, and any other thread mapping memory
// then reads it as huge and is ended for passing the cap. A block counted from the start
// (never touched, so never resident) keeps the count above zero; the cap grows by the same
// amount, so the memory a test may really map stays 6 GB.
namespace {
constexpr std::size_t HEADROOM = std::size_t{256} << 20;
void* volatile headroom = std::malloc(HEADROOM);
}  // namespace

extern "C" const char* __asan_default_options() { return "mmap_limit_mb=6400"; }
#endif
