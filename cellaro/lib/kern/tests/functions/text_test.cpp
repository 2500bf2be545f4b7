// Text functions: characters counted as code points, the code page of CHAR and CODE,
// SEARCH patterns, and the limits on texts a formula builds.
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

TEST(Text, LengthsAndPieces) {
  Book m;
  m.set("A1", "😀");
  m.set("A2", "é");
  const FormulaCase cases[] = {
      {"=LEN(A1)", "1"},
      {"=LEN(A2)", "1"},
      {"=LEN(1/3)", "17"},
      {"=LEN(TRUE)", "4"},
      {"=LEN(B1)", "0"},
      {"=LEFT(\"abc\")", "a"},
      {"=LEFT(\"abc\",)", "a"},
      {"=LEFT(\"abc\",0)", ""},
      {"=LEFT(\"abc\",2.9)", "ab"},
      {"=LEFT(\"abc\",-1)", "#VALUE!"},
      {"=LEFT(\"abc\",\"x\")", "#VALUE!"},
      {"=RIGHT(\"abc\",10)", "abc"},
      {"=RIGHT(\"a😀b\",2)", "😀b"},
      {"=MID(\"abcdef\",3,2)", "cd"},
      {"=MID(\"abc\",5,2)", ""},
      {"=MID(\"abc\",0,1)", "#VALUE!"},
      {"=MID(\"abc\",1,-1)", "#VALUE!"},
      {"=MID(\"abc\",2,1E+300)", "bc"},
      {"=REPLACE(\"abc\",5,1,\"X\")", "abcX"},
      {"=REPLACE(\"abcdef\",2,3,\"X\")", "aXef"},
      {"=REPLACE(\"abc\",0,1,1/0)", "#VALUE!"},
      {"=REPLACE(\"abc\",1,1,1/0)", "#DIV/0!"},
      {"=LEN({\"ab\",\"c\"})", "2,1", "H1:I1"},
  };
  run_cases(m, cases);
}

TEST(Text, CaseAndCleaning) {
  Book m;
  const FormulaCase cases[] = {
      {"=PROPER(\"hELLO wORLD\")", "Hello World"},
      {"=PROPER(\"o'neil 2nd\")", "O'Neil 2Nd"},
      {"=UPPER(\"straße\")", "STRASSE"},
      {"=LOWER(\"ÄÖÜ\")", "äöü"},
      {"=TRIM(\"  a   b  \")", "a b"},
      {"=LEN(TRIM(\"a\"&CHAR(9)&\" \"))", "2"},
      {"=LEN(CLEAN(\"a\"&CHAR(7)&UNICHAR(133)&UNICHAR(160)))", "2"},
      {"=UPPER(1/0)", "#DIV/0!"},
  };
  run_cases(m, cases);
}

TEST(Text, JoiningAndSplitting) {
  Book m;
  m.set("A1", "a");
  m.set("B1", "b");
  m.set("A2", "c");
  m.set("B2", "d");
  m.set("C1", "x");
  m.set("C2", "#N/A");
  m.set("C3", "#DIV/0!");
  m.set("D1", "a");
  m.set("D2", "=\"\"");
  m.set("D3", "b");
  m.set("E1", "a,b;c");
  m.set("E2", "=1/0");
  const FormulaCase cases[] = {
      {"=CONCAT(A1:B2)", "abcd"},
      {"=CONCAT(A1:B2,1,TRUE)", "abcd1TRUE"},
      {"=CONCAT(C1:C3)", "#N/A"},
      {"=CONCATENATE(A1:A2,\"x\")", "ax;cx", "H1:H2"},
      {"=TEXTJOIN(\"-\",TRUE,D1:D3)", "a-b"},
      {"=TEXTJOIN(\"-\",FALSE,D1:D3)", "a--b"},
      {"=TEXTJOIN(\"-\",\"x\",D1:D3)", "a-b"},
      {"=TEXTJOIN(\"-\",TRUE)", "#VALUE!"},
      {"=TEXTJOIN(\"-\",TRUE,D5:D6)", ""},
      {"=TEXTSPLIT(E1,\",\",\";\")", "a,b;c,#N/A", "H1:I2"},
      {"=TEXTSPLIT(\"a,,b\",\",\")", "a,,b", "H1:J1"},
      {"=ISTEXT(TEXTSPLIT(\"1,2\",\",\"))", "TRUE"},
      {"=TEXTSPLIT(E2,\",\")", "#VALUE!"},
      {"=TEXTSPLIT(\"a,b\",\"\")", "a,b"},
      {"=TEXTSPLIT(\"a;;b\",\",\",\";\")", "a;;b", "H1:H3"},
  };
  run_cases(m, cases);
}

TEST(Text, Conversions) {
  Book m;
  const FormulaCase cases[] = {
      {"=TEXT(1234.5,\"0.00\")", "1234.50"},
      {"=TEXT(\"12\",\"0.0\")", "12.0"},
      {"=TEXT(NA(),\"0\")", "#N/A"},
      {"=TEXT(1,1/0)", "#DIV/0!"},
      // "A/P" is the twelve-hour clock with one letter, in the case written.
      {"=TEXT(TIME(14,35,27),\"hh:mm:ss a/p\")", "02:35:27 p"},
      {"=TEXT(TIME(14,35,27),\"hh:mm:ss A/P\")", "02:35:27 P"},
      {"=TEXT(TIME(9,5,0),\"h:mm A/P\")", "9:05 A"},
      {"=TEXT(TIME(0,5,0),\"h:mm a/p\")", "12:05 a"},
      {"=TEXT(TIME(12,0,0),\"h A/P\")", "12 P"},
      {"=TEXT(TIME(14,35,27),\"hh:mm:ss am/pm\")", "02:35:27 PM"},
      {"=VALUE(\"50%\")", "0.5"},
      {"=VALUE(\"abc\")", "#VALUE!"},
      {"=VALUE(TRUE)", "#VALUE!"},
      {"=VALUE(B9)", "0"},
      {"=VALUE(\"=1+1\")", "#VALUE!"},
      {"=VALUE(\"1/2/2000\")", "36527"},
      {"=NUMBERVALUE(\"1.234,5\",\",\",\".\")", "1234.5"},
      {"=NUMBERVALUE(\" 12 % \")", "0.12"},
      {"=NUMBERVALUE(\"\")", "0"},
      {"=NUMBERVALUE(\"1e3\")", "1000"},
      {"=NUMBERVALUE(\"x\")", "#VALUE!"},
      {"=NUMBERVALUE(\"1e999\")", "#NUM!"},
      {"=NUMBERVALUE(\"1,5\",\",\",\",\")", "15"},
      {"=NUMBERVALUE(\"1.5.\")", "#VALUE!"},
      {"=FIXED(1234.567)", "1,234.57"},
      {"=FIXED(1234.567,1,TRUE)", "1234.6"},
      {"=FIXED(1234.5,-2)", "1,200"},
      {"=FIXED(2.5,0)", "3"},
      {"=FIXED(-2.5,0)", "-3"},
      {"=FIXED(1,1,\"x\")", "#VALUE!"},
      {"=LEN(FIXED(1,127))", "129"},
      {"=FIXED(1,128)", "#VALUE!"},
      {"=FIXED(1,2147483647)", "#VALUE!"},
      {"=ISTEXT(FIXED(1E+300,100))", "TRUE"},
      {"=FIXED(1234,-400)", "0"},
  };
  run_cases(m, cases);
}

TEST(Text, SearchingAndSubstituting) {
  Book m;
  const FormulaCase cases[] = {
      {"=FIND(\"b\",\"abcb\",3)", "4"},
      {"=FIND(\"B\",\"abc\")", "#VALUE!"},
      {"=FIND(\"\",\"abc\",2)", "2"},
      {"=FIND(\"\",\"abc\",4)", "4"},
      {"=FIND(\"a\",\"abc\",5)", "#VALUE!"},
      {"=FIND(\"a\",\"abc\",0)", "#VALUE!"},
      {"=FIND(\"c\",\"😀bc\")", "3"},
      {"=SEARCH(\"B\",\"abc\")", "2"},
      {"=SEARCH(\"b*d\",\"abcd\")", "2"},
      {"=SEARCH(\"?\",B9)", "#VALUE!"},
      {"=SEARCH(\"~*\",\"a*b\")", "2"},
      {"=SEARCH(\"~\",\"a~b\")", "2"},
      {"=SEARCH(\"c?\",\"abcd\",2)", "3"},
      {"=SEARCH(\"*\",\"abc\",3)", "3"},
      {"=SEARCH(\"x*\",\"abc\")", "#VALUE!"},
      {"=SEARCH(\"b?\",\"ab\")", "#VALUE!"},
      {"=SUBSTITUTE(\"aaa\",\"a\",\"b\",2)", "aba"},
      {"=SUBSTITUTE(\"aaa\",\"aa\",\"b\")", "ba"},
      {"=SUBSTITUTE(\"aaa\",\"aa\",\"b\",2)", "aaa"},
      {"=SUBSTITUTE(\"abc\",\"\",\"x\")", "abc"},
      {"=SUBSTITUTE(\"abc\",\"b\",\"x\",0)", "#VALUE!"},
      {"=SUBSTITUTE(\"aBc\",\"b\",\"x\")", "aBc"},
      {"=TEXTBEFORE(\"a-b-c\",\"-\")", "a"},
      {"=TEXTBEFORE(\"a-b-c\",\"-\",-1)", "a-b"},
      {"=TEXTAFTER(\"a-b-c\",\"-\",2)", "c"},
      {"=TEXTAFTER(\"a-b-c\",\"-\",3)", "#N/A"},
      {"=TEXTAFTER(\"a-b-c\",\"-\",0)", "#VALUE!"},
      {"=TEXTBEFORE(\"abc\",\"\")", ""},
      {"=TEXTAFTER(\"abc\",\"\")", "abc"},
      {"=TEXTAFTER(\"abc\",\"\",-1)", ""},
      {"=TEXTBEFORE(\"a😀b\",\"\",3)", "a😀"},
  };
  run_cases(m, cases);
}

TEST(Text, RepeatingAndCodes) {
  Book m;
  const FormulaCase cases[] = {
      {"=LEN(REPT(\"ab\",16383))", "32766"},
      {"=REPT(\"ab\",16384)", "#VALUE!"},
      {"=REPT(\"x\",2.9)", "xx"},
      {"=REPT(\"aß\",7)", "aßaßaßaßaßaßaß"},
      {"=REPT(\"xy\",0)", ""},
      {"=REPT(\"x\",-1)", "#VALUE!"},
      {"=REPT(1/0,\"x\")", "#VALUE!"},
      {"=REPT(\"\",1E+300)", ""},
      {"=EXACT(\"a\",\"A\")", "FALSE"},
      {"=EXACT(1,\"1\")", "TRUE"},
      {"=CHAR(65)", "A"},
      {"=UNICODE(CHAR(128))", "8364"},
      {"=UNICODE(CHAR(129))", "129"},
      {"=UNICODE(CHAR(153))", "8482"},
      {"=UNICODE(CHAR(159))", "376"},
      {"=CHAR(0)", "#VALUE!"},
      {"=CHAR(256)", "#VALUE!"},
      {"=UNICHAR(55296)", "#VALUE!"},
      {"=UNICHAR(1114112)", "#VALUE!"},
      {"=UNICODE(UNICHAR(128512))", "128512"},
      {"=LEN(UNICHAR(128512))", "1"},
      {"=UNICODE(UNICHAR(-5))", "0"},
      {"=CODE(\"€\")", "128"},
      {"=CODE(\"A\")", "65"},
      {"=CODE(\"Ж\")", "63"},
      {"=UNICODE(\"Ж\")", "1046"},
      {"=CODE(UNICHAR(128))", "128"},
      {"=CODE(\"\")", "#VALUE!"},
  };
  run_cases(m, cases);
}

// Texts a formula builds never pass 32,767 characters: the result is #VALUE! instead.
TEST(Text, GrowthIsCapped) {
  Book m;
  m.set("A1", "=REPT(\"x\",32767)");
  m.set("A2", "=REPT(\"y\",20000)");
  const FormulaCase cases[] = {
      {"=LEN(CONCAT(A1))", "32767"},
      {"=CONCAT(A1,\"z\")", "#VALUE!"},
      {"=CONCAT(A1,A2,1/0)", "#DIV/0!"},
      {"=CONCATENATE(A2,A2)", "#VALUE!"},
      {"=TEXTJOIN(\",\",TRUE,A2,A2)", "#VALUE!"},
      {"=SUBSTITUTE(A2,\"y\",\"yy\")", "#VALUE!"},
      {"=LEN(SUBSTITUTE(A2,\"y\",\"yy\",3))", "20001"},
      {"=REPLACE(A1,1,0,\"z\")", "#VALUE!"},
      {"=UPPER(REPT(\"ß\",20000))", "#VALUE!"},
      {"=ROWS(TEXTSPLIT(REPT(\",\",30000),\",\"))", "1"},
  };
  run_cases(m, cases);
}

}  // namespace
}  // namespace cellaro::kern::testing
