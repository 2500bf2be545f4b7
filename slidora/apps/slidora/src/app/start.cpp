// The argument rules and the data folder.
#include "app/start.h"

#include <cstdlib>

#include "plattform/dirs.h"
#include "plattform/utf8.h"

namespace app {

Args parse_args(const std::vector<std::string>& args) {
  Args out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == NEW_SWITCH) {
      if (i + 1 < args.size())
        out.design = args[++i];
      else
        out.design.reset();
    } else if (a.size() >= 5 && a.starts_with("-psn_")) {
      continue;
    } else {
      out.paths.push_back(a);
    }
  }
  return out;
}

Args parse_os_args(const std::vector<std::string>& raw) {
  std::vector<std::string> texts;
  texts.reserve(raw.size());
  for (const std::string& r : raw) texts.push_back(plattform::repair_utf8(r));
  return parse_args(texts);
}

std::optional<std::filesystem::path> data_dir() {
  // An empty or relative home would put the preferences wherever the program was started.
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return std::nullopt;
  return plattform::config_dir("Slidora");
}

}  // namespace app
