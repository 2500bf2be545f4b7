// Accept or reject, compared with python's json module on texts in the manner of JSONTestSuite;
// the cases where our reader is stricter on purpose are marked and must stay different.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "slidora/model/json.h"
#include "plattform/process.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace slidora::model::json {
namespace {

struct ParityCase {
  std::string name;
  std::string text;
  bool accept;           // by our reader
  bool python_differs;   // python decides the other way, on purpose
};

std::string deep(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

std::vector<ParityCase> parity_cases() {
  using namespace std::string_literals;
  return {
      // Accepted by both.
      {"y_empty_array", "[]", true, false},
      {"y_empty_object", "{}", true, false},
      {"y_nested", R"({"a":[{"b":null},true,false,-1.5e-3]})", true, false},
      {"y_top_string", R"("x")", true, false},
      {"y_top_number", "123", true, false},
      {"y_minus_zero", "-0", true, false},
      {"y_exponents", "[1E+2,1e-2,-0.0e-0,2E2]", true, false},
      {"y_white_space", " \t\n\r[ 1 ,\r\n2 ] \n", true, false},
      {"y_escapes", R"("\"\\\/\b\f\n\r\t")", true, false},
      {"y_escaped_nul", R"("\u0000")", true, false},
      {"y_surrogate_pair", R"("\ud83d\ude00")", true, false},
      {"y_utf8", "\"\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80\x7F\"", true, false},
      {"y_duplicate_key", R"({"a":1,"a":2})", true, false},
      {"y_empty_key", R"({"":0})", true, false},
      {"y_underflow", "[1e-400]", true, false},
      {"y_big_integer", "[123456789012345678901234567890,-9223372036854775809]", true, false},
      {"y_depth_127", deep(127), true, false},
      {"y_literals", "[true,false,null]", true, false},
      // Rejected by both.
      {"n_empty", "", false, false},
      {"n_space", " ", false, false},
      {"n_open_array", "[", false, false},
      {"n_close_array", "]", false, false},
      {"n_trailing_comma_array", "[1,]", false, false},
      {"n_trailing_comma_object", R"({"a":1,})", false, false},
      {"n_leading_comma", "[,1]", false, false},
      {"n_double_comma", "[1,,2]", false, false},
      {"n_missing_comma", "[1 2]", false, false},
      {"n_missing_colon", R"({"a" 1})", false, false},
      {"n_missing_value", R"({"a":})", false, false},
      {"n_colon_in_array", R"(["a":1])", false, false},
      {"n_number_key", "{1:2}", false, false},
      {"n_single_quotes", "{'a':1}", false, false},
      {"n_leading_zero", "01", false, false},
      {"n_minus_leading_zero", "[-01]", false, false},
      {"n_minus_alone", "-", false, false},
      {"n_dot_end", "1.", false, false},
      {"n_dot_start", ".5", false, false},
      {"n_plus", "+1", false, false},
      {"n_exponent_alone", "1e", false, false},
      {"n_exponent_fraction", "[1e1.5]", false, false},
      {"n_hex", "0x10", false, false},
      {"n_short_true", "tru", false, false},
      {"n_capital_true", "True", false, false},
      {"n_open_string", R"("abc)", false, false},
      {"n_bad_escape", R"("\x")", false, false},
      {"n_capital_u_escape", R"("\U0041")", false, false},
      {"n_short_unicode_escape", R"("\u12")", false, false},
      {"n_raw_tab", "\"a\tb\"", false, false},
      {"n_raw_line_feed", "\"a\nb\"", false, false},
      {"n_invalid_utf8", "\"\xFF\"", false, false},
      {"n_overlong_utf8", "\"\xC0\xAF\"", false, false},
      {"n_cut_utf8", "\"\xE2\x80\"", false, false},
      {"n_trailing_value", "[1] x", false, false},
      {"n_two_values", "1 2", false, false},
      {"n_comment", "//c\n[]", false, false},
      {"n_nul_before", "\0[]"s, false, false},
      {"n_nul_after", "[]\0"s, false, false},
      {"n_form_feed", "[\f]", false, false},
      {"n_object_comma", "{,}", false, false},
      // Accepted by python, refused by us on purpose.
      {"d_nan", "NaN", false, true},
      {"d_infinity", "[Infinity,-Infinity]", false, true},
      {"d_lone_leading_surrogate", R"("\ud800")", false, true},
      {"d_lone_trailing_surrogate", R"("\udc00")", false, true},
      {"d_surrogate_then_letter", R"("\ud800\u0041")", false, true},
      {"d_number_out_of_range", "[1e400]", false, true},
      {"d_depth_128", deep(128), false, true},
      {"d_byte_order_mark", "\xEF\xBB\xBF[]", false, true},
      {"d_encoded_surrogate", "\"\xED\xA0\x80\"", false, true},  // python decodes with surrogatepass
      {"d_utf16", "[\0]\0"s, false, true},
  };
}

TEST(JsonParity, AcceptAndRejectLikePython) {
  const std::string python = "/usr/bin/python3";
  TESTSUPPORT_NEEDS(std::filesystem::exists(python)) << "no " << python;
  const auto table = parity_cases();
  testsupport::TempDir dir("json-parity");
  for (std::size_t i = 0; i < table.size(); ++i) testsupport::spit(dir.path / std::to_string(i), table[i].text);
  // One line per case: 1 when json.loads takes the bytes.
  const std::string script =
      "import json, sys, os\n"
      "d = sys.argv[1]\n"
      "for i in range(int(sys.argv[2])):\n"
      "    b = open(os.path.join(d, str(i)), 'rb').read()\n"
      "    try:\n"
      "        json.loads(b); print(1)\n"
      "    except Exception:\n"
      "        print(0)\n";
  auto run = plattform::run_process({python, "-c", script, dir.path.string(), std::to_string(table.size())});
  ASSERT_TRUE(run) << run.error().message;
  ASSERT_TRUE(run->ok()) << run->err;
  std::vector<bool> python_accepts;
  for (char c : run->out)
    if (c == '0' || c == '1') python_accepts.push_back(c == '1');
  ASSERT_EQ(python_accepts.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ParityCase& c = table[i];
    auto ours = parse(c.text);
    EXPECT_EQ(ours.has_value(), c.accept) << c.name << (ours ? "" : ": " + ours.error().message);
    EXPECT_EQ(python_accepts[i], c.accept != c.python_differs) << c.name;
  }
}

}  // namespace
}  // namespace slidora::model::json
