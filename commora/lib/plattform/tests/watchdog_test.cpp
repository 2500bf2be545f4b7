// What the dump tools share: one file and an optional time limit in either order, and the
// escaping of their output fields.
#include "plattform/watchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plattform {
namespace {

TEST(ToolArgs, OneFileAndAnOptionalTimeLimit) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    double seconds;
    std::string file;
  };
  const Case cases[] = {
      {{"a.xlsx"}, true, 0, "a.xlsx"},
      {{"--time-limit", "5", "a.xlsx"}, true, 5, "a.xlsx"},
      {{"a.xlsx", "--time-limit=0.5"}, true, 0.5, "a.xlsx"},
      {{}, false, 0, ""},
      {{"--time-limit", "5"}, false, 0, ""},                 // no file
      {{"a.xlsx", "b.xlsx"}, false, 0, ""},                  // two files
      {{"--time-limit", "0", "a.xlsx"}, false, 0, ""},       // not positive
      {{"--time-limit=x", "a.xlsx"}, false, 0, ""},
      {{"--time-limit=inf", "a.xlsx"}, false, 0, ""},
      {{"a.xlsx", "--time-limit"}, false, 0, ""},            // the value is missing
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"tool"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const auto got = tool_args(static_cast<int>(argv.size()), argv.data());
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    ASSERT_EQ(got.has_value(), c.ok) << shown << " … " << c.args.size();
    if (!got) continue;
    EXPECT_EQ(got->seconds, c.seconds) << shown;
    EXPECT_EQ(std::string(got->file), c.file) << shown;
  }
}

TEST(ToolArgs, OutputFieldsKeepTabsAndLineEndsVisible) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a\tb", "a\\tb"},
      {"one\r\ntwo", "one\\r\\ntwo"},
      {"C:\\dir", "C:\\\\dir"},
      {"\\n", "\\\\n"},  // a backslash before an n stays apart from a line end
      {"Grüße\u00A0", "Grüße\u00A0"},
      {"\tx\\\n", "\\tx\\\\\\n"},  // escapes at both ends and side by side
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(tsv_field(in), out) << in;
  // Added to a line, a field escapes only its own text.
  std::string line = "1\t";
  for (const auto& [in, out] : cases) {
    const std::string before = line;
    append_tsv_field(line, in);
    EXPECT_EQ(line, before + out) << in;
  }
}

}  // namespace
}  // namespace plattform
