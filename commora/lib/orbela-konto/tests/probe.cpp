// A second process for the tests: it works on the same account folder and keyring as the
// test and prints what it saw, one line per answer.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "konto/store.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string cmd = argv[1];
  if (cmd == "load" && argc == 4) {
    konto::store::Keychain kc(std::chrono::milliseconds(std::atoi(argv[3])));
    auto r = kc.load(argv[2]);
    if (!r) std::printf("unavailable\n");
    else if (!*r) std::printf("none\n");
    else std::printf("saved %s\n", (*r)->user_id.c_str());
    std::fflush(stdout);
    // The keyring worker may still wait on a bus that never answers.
    std::_Exit(0);
  }
  return 2;
}
