// Mesa's software renderer keeps worker threads and JIT code whose memory LeakSanitizer
// cannot attribute (its module is unloaded at exit), and under load its thread suspension
// fails outright. Address and undefined-behaviour checks stay on; leak checks of our own
// code run in the headless test executables.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
