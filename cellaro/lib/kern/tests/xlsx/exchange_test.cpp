// Formula texts between the model and the file.
#include "kern/xlsx/exchange.h"

#include <gtest/gtest.h>

namespace kern::xlsx {
namespace {

Formula parsed(std::string_view text) {
  auto f = Formula::parse(text, Notation::english());
  EXPECT_TRUE(f) << text;
  return f ? *f : Formula{};
}

TEST(XlsxExchange, Writing) {
  struct Case {
    const char* model;
    const char* file;
  } cases[] = {
      {"XLOOKUP(A1,B:B,C:C)", "_xlfn.XLOOKUP(A1,B:B,C:C)"},
      {"SORT(A1:A9)", "_xlfn._xlws.SORT(A1:A9)"},
      {"FILTER(A1:A9,A1:A9>1)", "_xlfn._xlws.FILTER(A1:A9,A1:A9>1)"},
      {"SUM(A1:A9)", "SUM(A1:A9)"},
      {"LET(x,1,x+1)", "_xlfn.LET(_xlpm.x,1,_xlpm.x+1)"},
      {"LAMBDA(a,b,a*b)", "_xlfn.LAMBDA(_xlpm.a,_xlpm.b,_xlpm.a*_xlpm.b)"},
      {"LET(rate,2,rate*Rate)", "_xlfn.LET(_xlpm.rate,2,_xlpm.rate*_xlpm.Rate)"},
      {"IF(A1,#CIRC!,1)", "IF(A1,0,1)"},
      {"SUM(IFS(A1>1,1),{1,2})", "SUM(_xlfn.IFS(A1>1,1),{1,2})"},
  };
  for (const Case& c : cases) EXPECT_EQ(excel(parsed(c.model)), c.file) << c.model;
}

TEST(XlsxExchange, Reading) {
  EXPECT_EQ(from_excel(parsed("_xlfn.LET(_xlpm.x,1,_xlpm.x+1)")).text, "LET(x,1,x+1)");
  EXPECT_EQ(parsed("_xlfn.XLOOKUP(A1,B:B,C:C)").text, "XLOOKUP(A1,B:B,C:C)");
  EXPECT_EQ(parsed("_xlfn._xlws.SORT(A1:A9)").text, "SORT(A1:A9)");
  Formula unknown = from_excel(parsed("_xlfn.NOSUCHFN(1)"));
  EXPECT_EQ(unknown.text, "_xlfn.NOSUCHFN(1)");
  EXPECT_EQ(excel(unknown), "_xlfn.NOSUCHFN(1)");
}

}  // namespace
}  // namespace kern::xlsx
