#include "plattform/read_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/lang.h"

namespace plattform {
namespace {

using LangScope = testsupport::LangGuard;

TEST(ReadBudget, StopsAtEitherLimitAndNamesIt) {
  LangScope en(Lang::En);
  ReadBudget b(ReadLimits{std::uint64_t{3} << 20, 10});
  EXPECT_TRUE(b.elements(10));
  EXPECT_TRUE(b.bytes(std::uint64_t{3} << 20));
  EXPECT_FALSE(b.over());
  EXPECT_FALSE(b.elements());
  EXPECT_TRUE(b.over());
  // The first limit passed is the one named, whatever comes after.
  EXPECT_FALSE(b.bytes(1));
  EXPECT_EQ(b.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(b.error().message, "The file is too large to open (limit: 10 elements).");

  ReadBudget m(ReadLimits{std::uint64_t{512} << 20, 4'000'000});
  EXPECT_FALSE(m.bytes((std::uint64_t{512} << 20) + 1));
  EXPECT_EQ(m.error().message, "The file is too large to open (limit: 512 MB of memory).");
}

TEST(ReadBudget, MessagesInTheInterfaceLanguage) {
  struct Case {
    Lang lang;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Lang::En, "The file is too large to open (limit: 4,000,000 elements)."},
      {Lang::De, "Die Datei ist zu groß zum Öffnen (Grenze: 4.000.000 Elemente)."},
      {Lang::Tr, "Dosya açılamayacak kadar büyük (sınır: 4.000.000 öğe)."},
      {Lang::Pl, "Plik jest zbyt duży, aby go otworzyć (limit: 4\xC2\xA0" "000\xC2\xA0" "000 elementów)."},
  };
  for (const Case& c : cases) {
    LangScope l(c.lang);
    const Error e = too_large_to_open_elements(4'000'000);
    EXPECT_EQ(e.message, c.text);
    EXPECT_EQ(e.key, "The file is too large to open (limit: {} elements).");
    EXPECT_EQ(e.message.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(catalogue_faults(read_budget_texts()).empty());
}

TEST(ReadBudget, FailedAllocationBecomesTheReadersError) {
  LangScope en(Lang::En);
  auto read = []() -> Result<int> { throw std::bad_alloc(); };
  auto r = guarded_read(read);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(r.error().message, "The file is too large to open (not enough memory).");
  auto fine = guarded_read([]() -> Result<int> { return 7; });
  EXPECT_EQ(fine.value_or(0), 7);
}

}  // namespace
}  // namespace plattform
