// Start-up: the command-table dump, the single-instance hand-over and the event loop.
#include "app/window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/start.h"
#include "command/commands.h"
#include "i18n/i18n.h"

namespace app {

int run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (std::find(args.begin(), args.end(), COMMANDS_SWITCH) != args.end()) {
    i18n::set_lang(plattform::Lang::De);
    const std::string text = commands::json() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  return 0;
}

}  // namespace app
