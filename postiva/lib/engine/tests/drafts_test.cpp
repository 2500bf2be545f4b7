// The drafts file: its exact shape against a file written by hand, the reader that takes the
// whole file or nothing, the file name made from the account, and the private atomic writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "postiva/engine/drafts.h"
#include "plattform/catalogue.h"
#include "plattform/files.h"
#include "plattform/lang.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace postiva::model {
namespace {

const std::string data_dir = ENGINE_TEST_DATA;

std::vector<Draft> golden_drafts() {
  Draft full;
  full.id = "Af-d8b6Z4X2V0TyRwPuNsL";
  full.mailbox_id = "mb-1";
  full.from = "anna@example.org";
  full.to = {{"Jürgen Groß", "juergen@example.org"}, {"", "team@example.org"}};
  full.cc = {{"Zoë \"Z\" Ward", "zoe@example.org"}};
  full.subject = "AW: Angebot für März ✓";
  full.text = "Hallo Jürgen,\n\n\tanbei C:\\Angebot.pdf \x01 und 🙂 / ende\r\n";
  full.attachments = {{"up-7", "Angebot.pdf", 18446744073709551615ull}, {"up-8", "leer.txt", 0}};
  full.reference = Reference{"msg-42", ReferenceKind::ReplyAll};
  full.importance = Importance::High;
  full.send_at = INT64_MIN;
  full.receipt = true;
  full.no_signature = true;
  full.keep_attachments = false;
  full.changed = 1765970000123;

  Draft empty;
  empty.keep_attachments = true;

  Draft forward;
  forward.id = "d3";
  forward.mailbox_id = "mb-2";
  forward.subject = "Weiterleitung";
  forward.reference = Reference{"m", ReferenceKind::Forward};
  forward.importance = Importance::Low;
  forward.send_at = INT64_MAX;
  forward.changed = -1;
  return {full, empty, forward};
}

// One draft as the file holds it, with every key; the cases below change one thing in it.
const std::string one_draft = R"([{"id": "d1", "mailbox_id": "mb", "from": "a@b.de",
  "to": [{"name": "A", "address": "a@b.de"}], "cc": [], "bcc": [], "subject": "S", "text": "T",
  "attachments": [{"id": "u", "name": "n.pdf", "size": 3}],
  "reference": {"message_id": "m", "kind": "Reply"}, "importance": "Normal", "send_at": 5,
  "receipt": false, "no_signature": false, "keep_attachments": true, "changed": 7}])";

std::string with(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DraftsFile, MatchesTheGoldenFileByteForByte) {
  const std::string golden = testsupport::slurp(data_dir + "/drafts/golden.json");
  ASSERT_FALSE(golden.empty());
  auto written = drafts_to_json(golden_drafts());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, golden);
  auto read = drafts_from_json(golden);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, golden_drafts());
}

TEST(DraftsFile, WritesAbsentValuesAsNullAndReadsThemBack) {
  Draft d;
  d.id = "x";
  auto text = drafts_to_json({d});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"reference\": null,"), std::string::npos);
  EXPECT_NE(text->find("\"send_at\": null,"), std::string::npos);
  auto back = drafts_from_json(*text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ(back->front(), d);
  EXPECT_EQ(*drafts_to_json({}), "[]");
}

TEST(DraftsFile, ReadsWhatItMayAndSkipsWhatItDoesNotKnow) {
  auto base = drafts_from_json(one_draft);
  ASSERT_TRUE(base) << base.error();
  ASSERT_EQ(base->size(), 1u);
  EXPECT_EQ(base->front().send_at, 5);

  auto no_send_at = drafts_from_json(with(one_draft, R"("send_at": 5,)", ""));
  ASSERT_TRUE(no_send_at) << no_send_at.error();
  EXPECT_EQ(no_send_at->front().send_at, std::nullopt);

  auto no_reference = drafts_from_json(with(one_draft, R"("reference": {"message_id": "m", "kind": "Reply"},)", ""));
  ASSERT_TRUE(no_reference) << no_reference.error();
  EXPECT_EQ(no_reference->front().reference, std::nullopt);

  const std::string extras[] = {R"("zitat": true, )", R"("zitat": {"a": [1, {"b": null}]}, )",
                                R"("changed2": "x", )"};
  for (const std::string& extra : extras) {
    auto read = drafts_from_json(with(one_draft, R"("id": "d1", )", R"("id": "d1", )" + extra));
    ASSERT_TRUE(read) << extra << read.error();
    EXPECT_EQ(*read, *base) << extra;
  }
  auto reordered = drafts_from_json(with(with(one_draft, R"("id": "d1", )", ""), R"("changed": 7)",
                                         R"("changed": 7, "id": "d1")"));
  ASSERT_TRUE(reordered) << reordered.error();
  EXPECT_EQ(*reordered, *base);
  auto spaced = drafts_from_json("\n\t " + one_draft + " \r\n");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(*spaced, *base);
}

TEST(DraftsFile, AnyFaultDropsEveryDraft) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"receipt missing", with(one_draft, R"("receipt": false, )", "")},
      {"changed missing", with(one_draft, R"(, "changed": 7)", "")},
      {"lower-case importance", with(one_draft, R"("Normal")", R"("normal")")},
      {"unknown kind", with(one_draft, R"("Reply")", R"("Antwort")")},
      {"negative size", with(one_draft, R"("size": 3)", R"("size": -1)")},
      {"fractional size", with(one_draft, R"("size": 3)", R"("size": 3.0)")},
      {"size as text", with(one_draft, R"("size": 3)", R"("size": "3")")},
      {"upload without size", with(one_draft, R"(, "size": 3)", "")},
      {"person without address", with(one_draft, R"(, "address": "a@b.de")", "")},
      {"person as text", with(one_draft, R"({"name": "A", "address": "a@b.de"})", R"("a@b.de")")},
      {"reference without kind", with(one_draft, R"(, "kind": "Reply")", "")},
      {"reference as text", with(one_draft, R"({"message_id": "m", "kind": "Reply"})", R"("m")")},
      {"changed as float", with(one_draft, R"("changed": 7)", R"("changed": 7.5)")},
      {"changed beyond 64 bits", with(one_draft, R"("changed": 7)", R"("changed": 9223372036854775808)")},
      {"send_at as text", with(one_draft, R"("send_at": 5)", R"("send_at": "5")")},
      {"flag as number", with(one_draft, R"("receipt": false)", R"("receipt": 0)")},
      {"id null", with(one_draft, R"("id": "d1")", R"("id": null)")},
      {"key given twice", with(one_draft, R"("subject": "S", )", R"("subject": "S", "subject": "S", )")},
      {"unknown key given twice", with(one_draft, R"("id": "d1", )", R"("z": 1, "z": 1, "id": "d1", )")},
      {"second array after the first", one_draft + "[]"},
      {"text after the array", one_draft + " x"},
      {"an object, not a list", R"({"drafts": [])" "}"},
      {"a draft that is no object", with(one_draft, "[{", "[1, {")},
      {"cut short", one_draft.substr(0, one_draft.size() - 2)},
      {"broken UTF-8", with(one_draft, R"("S")", "\"S\xC3\"")},
      {"empty file", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(drafts_from_json(c.text)) << c.what;

  // Two drafts read; break only the second and neither is read.
  const std::string second = one_draft.substr(1, one_draft.size() - 2);
  auto two = drafts_from_json("[" + second + ", " + second + "]");
  ASSERT_TRUE(two) << two.error();
  EXPECT_EQ(two->size(), 2u);
  EXPECT_FALSE(drafts_from_json("[" + second + ", " + with(second, R"("Normal")", R"("Dringend")") + "]"));
  EXPECT_FALSE(drafts_from_json(std::string(100000, '[') + std::string(100000, ']')));
}

// A file of the wrong shape says which field, with a key that words it in any language.
TEST(DraftsFile, AShapeFaultCarriesItsKeyAndField) {
  const plattform::Lang before = plattform::interface_lang();
  plattform::set_interface_lang(plattform::Lang::En);
  auto read = drafts_from_json(with(one_draft, R"("receipt": false)", R"("receipt": 0)"));
  plattform::set_interface_lang(before);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, "\"receipt\" is not a boolean");
  EXPECT_EQ(read.error().key, "\"{}\" is not a boolean");
  EXPECT_EQ(read.error().args, std::vector<std::string>{"receipt"});
  const plattform::Catalogue words{drafts_rows()};
  EXPECT_EQ(words.words(read.error(), plattform::Lang::De), "„receipt“ ist kein Wahrheitswert");
  EXPECT_EQ(plattform::catalogue_faults(drafts_rows()), std::vector<std::string>{});
}

TEST(DraftsFile, StemFromTheAccountText) {
  const struct {
    const char* account;
    std::optional<std::string> stem;
  } cases[] = {
      {" Team.Nord ", "team.nord"},
      {"a b/c", "a_b_c"},
      {".x.", "x"},
      {"ANNA", "anna"},
      {"  anna", "anna"},
      {"...", std::nullopt},
      {"", std::nullopt},
      {" \t\xE3\x80\x80", std::nullopt},
      {"a@b.c-d_e", "a@b.c-d_e"},
      {"Jürgen", "jürgen"},
      {"a§b", "a_b"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"İ", "i_"},  // lower case first (i and a combining dot), then the dot is no letter
      {"٣x", "٣x"},        // a number outside ASCII
      {"..a..", "a"},
      {"_._", "_._"},
      {"a\xFF" "b", "a_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(drafts_stem(c.account), c.stem) << c.account;
}

class DraftsOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    env.set("HOME", home.path.c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
  }
  std::filesystem::path folder() const { return home.path / ".config" / "Postiva" / "drafts"; }

  testsupport::TempDir home{"postiva-drafts"};
  testsupport::EnvGuard env;
};

TEST_F(DraftsOnDisk, KeepsAndReadsBackAndAnEmptyListRemovesTheFile) {
  keep_drafts("  ANNA ", golden_drafts());
  const auto file = folder() / "anna.json";
  EXPECT_EQ(testsupport::slurp(file), testsupport::slurp(data_dir + "/drafts/golden.json"));
  EXPECT_EQ(kept_drafts("anna"), golden_drafts());
  keep_drafts("anna", {});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(kept_drafts("anna").empty());
  keep_drafts("anna", {});  // nothing to remove: no harm
  EXPECT_TRUE(kept_drafts("...").empty());
}

TEST_F(DraftsOnDisk, FolderAndFileArePrivate) {
  keep_drafts("anna", golden_drafts());
  struct stat st {};
  ASSERT_EQ(::stat(folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder() / "anna.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A folder and file left open by an earlier version are closed on the next write.
  ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((folder() / "anna.json").c_str(), 0644), 0);
  keep_drafts("anna", golden_drafts());
  ASSERT_EQ(::stat(folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder() / "anna.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DraftsOnDisk, AFailedWriteKeepsTheEarlierDrafts) {
  keep_drafts("anna", golden_drafts());
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  Draft other;
  other.id = "neu";
  keep_drafts("anna", {other});
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_EQ(kept_drafts("anna"), golden_drafts());
  EXPECT_EQ(testsupport::names_in(folder()), std::vector<std::string>{"anna.json"});
}

TEST_F(DraftsOnDisk, AFailedFirstWriteSaysSoAndLeavesNoEmptyFile) {
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  const auto written = keep_drafts("anna", golden_drafts());
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(written);
  EXPECT_TRUE(testsupport::names_in(folder()).empty());
  EXPECT_TRUE(keep_drafts("anna", golden_drafts()));
}

TEST_F(DraftsOnDisk, TheSendIdentifierOfAMailOnItsWayIsKeptWithIt) {
  std::vector<Draft> drafts = golden_drafts();
  drafts.front().client_id = "send-7";
  ASSERT_TRUE(keep_drafts("anna", drafts));
  EXPECT_EQ(kept_drafts("anna"), drafts);
  // Every other draft keeps the file's plain shape.
  drafts.front().client_id.clear();
  ASSERT_TRUE(keep_drafts("anna", drafts));
  EXPECT_EQ(testsupport::slurp(folder() / "anna.json"), testsupport::slurp(data_dir + "/drafts/golden.json"));
}

TEST_F(DraftsOnDisk, TextThatIsNotUtf8LeavesTheFileAlone) {
  keep_drafts("anna", golden_drafts());
  Draft broken;
  broken.subject = "\xC3";
  keep_drafts("anna", {broken});
  EXPECT_EQ(kept_drafts("anna"), golden_drafts());
}

TEST_F(DraftsOnDisk, ADamagedFileReadsAsNoDraftsAndStaysUntilTheNextWrite) {
  std::filesystem::create_directories(folder());
  testsupport::spit(folder() / "anna.json", with(one_draft, R"("Normal")", R"("normal")"));
  EXPECT_TRUE(kept_drafts("anna").empty());
  EXPECT_TRUE(std::filesystem::exists(folder() / "anna.json"));
  keep_drafts("anna", golden_drafts());
  EXPECT_EQ(kept_drafts("anna"), golden_drafts());
}

TEST_F(DraftsOnDisk, NoHomeNoFile) {
  env.set("HOME", nullptr);
  keep_drafts("anna", golden_drafts());
  EXPECT_TRUE(kept_drafts("anna").empty());
  EXPECT_FALSE(std::filesystem::exists(home.path / ".config"));
}

}  // namespace
}  // namespace postiva::model
