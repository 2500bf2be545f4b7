// Under AddressSanitizer an address-space limit cannot be used (the shadow alone is
// terabytes): the sanitizer's cap on mapped memory bounds the whole test executable
// instead, so that a hostile input that is no longer bounded ends the test, not the machine.
#include "capped.h"

#ifdef KERN_TESTS_ASAN
extern "C" const char* __asan_default_options() { return "mmap_limit_mb=6144"; }
#endif
