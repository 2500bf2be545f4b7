// Drafts kept on the machine: a file with one bad draft loses none of the good ones, and the
// file itself is set aside so that the next write does not overwrite what it held.
#include "postiva/ui/kept.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "postiva/engine/drafts.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace postiva::ui::kept_test {
namespace {

model::Draft draft(std::string id, std::string subject) {
  model::Draft d;
  d.id = std::move(id);
  d.mailbox_id = "p1";
  d.subject = std::move(subject);
  d.changed = 5;
  return d;
}

class Kept : public testing::Test {
 protected:
  void SetUp() override {
    env.set("HOME", home.path.c_str());
    env.set("XDG_CONFIG_HOME", (home.path / "config").c_str());
  }
  std::filesystem::path file() const { return *model::drafts_path("anna@example.org"); }
  testsupport::TempDir home{"postiva-kept"};
  testsupport::EnvGuard env;
};

TEST_F(Kept, WrittenPrivateAndReadBackInOrder) {
  const std::vector<model::Draft> two{draft("d1", "Eins"), draft("d2", "Zwei")};
  write_kept("anna@example.org", two);
  EXPECT_EQ(read_kept("Anna@Example.org ").drafts, two);
  struct stat st {};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  write_kept("anna@example.org", {});
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(read_kept("anna@example.org").drafts.empty());
}

TEST_F(Kept, OneBadDraftKeepsTheOthersAndTheFileIsSetAside) {
  write_kept("anna@example.org", {draft("d1", "Eins"), draft("d2", "Zwei"), draft("d3", "Drei")});
  std::string text = testsupport::slurp(file());
  // The second draft loses a required key.
  const auto at = text.find("\"subject\": \"Zwei\",");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, std::string("\"subject\": \"Zwei\",").size());
  testsupport::spit(file(), text);

  const KeptDrafts read = read_kept("anna@example.org");
  EXPECT_EQ(read.unreadable, 1u);
  const auto& got = read.drafts;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, "d1");
  EXPECT_EQ(got[1].id, "d3");

  std::filesystem::path aside = file();
  aside += ".broken";
  EXPECT_EQ(testsupport::slurp(aside), text);
  write_kept("anna@example.org", got);
  EXPECT_EQ(testsupport::slurp(aside), text);  // the next save leaves it alone
  EXPECT_EQ(read_kept("anna@example.org").drafts, got);
}

TEST_F(Kept, AFileThatIsNoListAtAllIsSetAsideToo) {
  write_kept("anna@example.org", {draft("d1", "Eins")});
  testsupport::spit(file(), "[{\"id\": \"d1\", ");
  EXPECT_TRUE(read_kept("anna@example.org").drafts.empty());
  std::filesystem::path aside = file();
  aside += ".broken";
  EXPECT_EQ(testsupport::slurp(aside), "[{\"id\": \"d1\", ");
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(Kept, AFileCutInsideItsSecondDraftStillGivesTheFirst) {
  write_kept("anna@example.org", {draft("d1", "Eins"), draft("d2", "Zwei")});
  std::string text = testsupport::slurp(file());
  const auto at = text.find("\"subject\": \"Zwei\"");
  ASSERT_NE(at, std::string::npos);
  text.resize(at + 14);  // in the middle of the second draft's subject
  testsupport::spit(file(), text);

  const KeptDrafts read = read_kept("anna@example.org");
  ASSERT_EQ(read.drafts.size(), 1u);
  EXPECT_EQ(read.drafts[0], draft("d1", "Eins"));
  EXPECT_EQ(read.unreadable, 1u);
  EXPECT_TRUE(read.damaged);
  std::filesystem::path aside = file();
  aside += ".broken";
  EXPECT_EQ(read.where, aside);
  EXPECT_EQ(testsupport::slurp(aside), text);
}

// Files the reader refuses whole are set aside as well, so that no later write replaces them.
TEST_F(Kept, AFileTooLargeOrBinaryIsSetAsideNotSkipped) {
  const std::string large = "[" + std::string(65u << 20, ' ') + "]";
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  for (const std::string& content : {large, binary}) {
    std::filesystem::remove_all(file().parent_path());
    write_kept("anna@example.org", {draft("d1", "Eins")});
    testsupport::spit(file(), content);
    const KeptDrafts read = read_kept("anna@example.org");
    EXPECT_TRUE(read.damaged);
    EXPECT_TRUE(read.drafts.empty());
    std::filesystem::path aside = file();
    aside += ".broken";
    EXPECT_EQ(read.where, aside);
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), content.size());
    write_kept("anna@example.org", {});
    write_kept("anna@example.org", {draft("d2", "Zwei")});
    EXPECT_EQ(std::filesystem::file_size(aside), content.size());
  }
}

// A file with no byte in it, or only blanks, holds no drafts: nothing is set aside or told.
TEST_F(Kept, AnEmptyFileIsNoDamage) {
  for (const std::string content : {"", "  \n"}) {
    write_kept("anna@example.org", {draft("d1", "Eins")});
    testsupport::spit(file(), content);
    const KeptDrafts read = read_kept("anna@example.org");
    EXPECT_FALSE(read.damaged) << '"' << content << '"';
    EXPECT_TRUE(read.drafts.empty());
    EXPECT_EQ(read.unreadable, 0u);
    std::filesystem::path aside = file();
    aside += ".broken";
    EXPECT_FALSE(std::filesystem::exists(aside));
  }
}

}  // namespace
}  // namespace postiva::ui::kept_test
