// Saving into the store without a window: where a save goes, what each answer does to the
// record and the document, the back-off after failures and when the automatic save is due,
// all on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "orbela/browser.h"
#include "orbela/cloud.h"

namespace orbela {
namespace {

using namespace std::chrono_literals;
using konto::dateien::Right;

// The document's store file becomes one Bea shares with the user.
void shared_by(slidora::doc::Doc& d, const std::string& owner, Right right) {
  d.cloud->owner = owner;
  d.cloud->right = right;
}

// A document whose clock stands still until the test moves it.
struct Clocked {
  slidora::doc::Instant now = std::chrono::steady_clock::now() + 1h;
  slidora::doc::Doc d{slidora::model::templates::new_deck("Orbela", "", "2026-12-17 09:00:00")};
  Clocked() {
    d.clock = [this] { return now; };
  }
  double seconds() const { return slidora::doc::seconds_since_start(now); }
  void change() { d.snapshot(); }
};

TEST(CloudBackoff, DoublesFromFiveSecondsUpToFiveMinutes) {
  const std::vector<double> want = {5, 10, 20, 40, 80, 160, 300, 300, 300};
  for (std::uint32_t n = 1; n <= want.size(); ++n) EXPECT_EQ(backoff(n), want[n - 1]) << n;
}

TEST(CloudBackoff, OnlyTheFirstFailureInARowIsShownAndEachPushesTheRetry) {
  Cloud c;
  c.saving = 3;
  c.save_again = true;
  c.after_save = "file.share";
  EXPECT_TRUE(save_failed(c, "weg", 100));
  EXPECT_FALSE(c.saving);
  EXPECT_FALSE(c.save_again);
  EXPECT_FALSE(c.after_save);
  EXPECT_EQ(c.retry_after, 105);
  EXPECT_EQ(c.save_error, "weg");
  const std::vector<double> later = {10, 20, 40, 80, 160, 300, 300};
  for (double wait : later) {
    EXPECT_FALSE(save_failed(c, "weg", 1000));
    EXPECT_EQ(c.retry_after, 1000 + wait);
  }
}

TEST(CloudAutosave, WaitsThreeSecondsAfterTheLastChangeAndForTheBackOff) {
  Clocked t;
  Cloud c;
  t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
  const AutosaveFacts on{true, true, true};
  t.change();
  auto due = autosave_due(c, t.d, on);
  ASSERT_TRUE(due);
  EXPECT_DOUBLE_EQ(*due, t.seconds() + 3);
  // A later change moves it.
  t.now += 2s;
  t.change();
  EXPECT_DOUBLE_EQ(*autosave_due(c, t.d, on), t.seconds() + 3);
  // After failures the back-off decides when it lies later.
  (void)save_failed(c, "weg", t.seconds());
  (void)save_failed(c, "weg", t.seconds());
  EXPECT_DOUBLE_EQ(*autosave_due(c, t.d, on), t.seconds() + 10);
  // A success resets the count.
  c.saving = t.d.changes;
  (void)on_saved(c, t.d, OrbelaFile{"f-1", "A.pptx", "", 5}, 0);
  EXPECT_EQ(c.failures, 0u);
  EXPECT_FALSE(t.d.dirty);
  EXPECT_FALSE(autosave_due(c, t.d, on)) << "nothing unsaved";
}

TEST(CloudAutosave, RunsOnlyForAStoredOwnDocumentOfASignedInWindow) {
  struct Case {
    const char* what;
    void (*set)(Cloud&, slidora::doc::Doc&, AutosaveFacts&);
  };
  const std::vector<Case> cases = {
      {"preference off", [](Cloud&, slidora::doc::Doc&, AutosaveFacts& f) { f.autosave = false; }},
      {"signed out", [](Cloud&, slidora::doc::Doc&, AutosaveFacts& f) { f.signed_in = false; }},
      {"no connection", [](Cloud&, slidora::doc::Doc&, AutosaveFacts& f) { f.connected = false; }},
      {"not in the store", [](Cloud&, slidora::doc::Doc& d, AutosaveFacts&) { d.cloud.reset(); }},
      {"shared file", [](Cloud&, slidora::doc::Doc& d, AutosaveFacts&) { shared_by(d, "Bea", Right::Edit); }},
      {"copy only", [](Cloud& c, slidora::doc::Doc&, AutosaveFacts&) { c.copy_only = true; }},
      {"save under way", [](Cloud& c, slidora::doc::Doc&, AutosaveFacts&) { c.saving = 1; }},
      {"unchanged", [](Cloud&, slidora::doc::Doc& d, AutosaveFacts&) { d.dirty = false; }},
  };
  for (const Case& k : cases) {
    Clocked t;
    Cloud c;
    AutosaveFacts f{true, true, true};
    t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
    t.change();
    ASSERT_TRUE(autosave_due(c, t.d, f));
    k.set(c, t.d, f);
    EXPECT_FALSE(autosave_due(c, t.d, f)) << k.what;
  }
}

TEST(CloudSave, GoesOverTheFileOnlyWhenTheUserMayOverwriteIt) {
  struct Case {
    const char* what;
    std::optional<Right> shared;  // the right to a file Bea shares
    std::uint8_t refusal;
    bool copy_only;
    bool force;
    std::optional<std::string> id;
    bool forced;
  };
  const std::vector<Case> cases = {
      {"own file", std::nullopt, NO_REFUSAL, false, false, "f-1", false},
      {"own file, forced", std::nullopt, NO_REFUSAL, false, true, "f-1", true},
      {"shared, may edit", Right::Edit, NO_REFUSAL, false, true, "f-1", false},
      {"shared, view only", Right::View, NO_REFUSAL, false, false, std::nullopt, false},
      {"refused", std::nullopt, done::GONE, false, false, std::nullopt, false},
      {"copy only", std::nullopt, NO_REFUSAL, true, false, std::nullopt, false},
  };
  for (const Case& k : cases) {
    Cloud c;
    c.refusal_kind = k.refusal;
    c.copy_only = k.copy_only;
    slidora::doc::Doc d;
    d.cloud = slidora::doc::CloudFile{"f-1", "Plan.pptx", {}, 6};
    if (k.shared) shared_by(d, "Bea", *k.shared);
    const job::Save s = plan_save(c, d, "Ohne Titel", "{} (Kopie)", k.force);
    EXPECT_EQ(s.id, k.id) << k.what;
    EXPECT_EQ(s.version, k.id ? 6u : 0u) << k.what;
    EXPECT_EQ(s.force, k.forced) << k.what;
    EXPECT_EQ(s.name.substr(s.name.size() - 5), ".pptx") << k.what;
  }
  slidora::doc::Doc fresh;
  EXPECT_EQ(plan_save(Cloud{}, fresh, "Ohne Titel", "{} (Kopie)", false).name, "Ohne Titel.pptx");
  // A store name in the native format goes in as a new PowerPoint file.
  slidora::doc::Doc native;
  native.cloud = slidora::doc::CloudFile{"f-2", "Plan.slidora", {}, 2};
  const job::Save s = plan_save(Cloud{}, native, "Ohne Titel", "{} (Kopie)", false);
  EXPECT_EQ(s.name, "Plan.pptx");
  EXPECT_FALSE(s.id);
}

TEST(CloudAnswers, ASecondSaveWaitsAndRunsOnlyWhenTheDeckChangedMeanwhile) {
  for (const bool changed : {false, true}) {
    Clocked t;
    Cloud c;
    t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
    t.change();
    c.saving = t.d.changes;
    c.save_again = true;  // asked for while the first was under way
    if (changed) t.change();
    const After a = on_saved(c, t.d, OrbelaFile{"f-1", "A.pptx", "", 5}, 7);
    EXPECT_EQ(a.next, changed ? After::Next::Upload : After::Next::Nothing) << changed;
    EXPECT_EQ(t.d.dirty, changed);
    EXPECT_FALSE(c.save_again);
    EXPECT_EQ(t.d.cloud->version, 5u);
    EXPECT_TRUE(c.cloud_saved);
    EXPECT_EQ(c.last_cloud_save, 7);
    EXPECT_FALSE(a.saved_as) << "saved in place: no notice";
  }
}

// The store's answer to a save names the file alone: whose it is stays what the document knew.
TEST(CloudAnswers, ASaveInPlaceKeepsWhoseFileItIs) {
  Clocked t;
  Cloud c;
  t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
  shared_by(t.d, "Bea", Right::Edit);
  t.change();
  c.saving = t.d.changes;
  on_saved(c, t.d, OrbelaFile{"f-1", "A.pptx", "", 5}, 0);
  EXPECT_EQ(t.d.cloud->version, 5u);
  EXPECT_EQ(t.d.cloud->owner, "Bea");
  EXPECT_EQ(t.d.cloud->right, Right::Edit);
  EXPECT_TRUE(slidora::doc::shared(t.d));
}

TEST(CloudAnswers, RefusedSavesBecomeNewFilesAndSayWhy) {
  struct Case {
    const char* what;
    std::optional<Right> shared;  // the right to a file Bea shares
    std::uint8_t kind;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"own file gone", std::nullopt, done::GONE, "This file no longer exists in Orbela. Your version was saved as a new file."},
      {"shared file gone", Right::Edit, done::GONE,
       "You no longer have access to this file. Your version was saved as a copy."},
      {"view only now", Right::Edit, done::VIEW_ONLY,
       "You may only view this file now. Your version was saved as a copy."},
  };
  for (const Case& k : cases) {
    Clocked t;
    Cloud c;
    t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
    if (k.shared) shared_by(t.d, "Bea", *k.shared);
    t.d.path = "/tmp/A.pptx";
    t.change();
    c.saving = t.d.changes;
    c.after_save = "app.quit";
    EXPECT_EQ(on_refused(c, t.d, k.kind).next, After::Next::Upload) << k.what;
    EXPECT_EQ(c.refusal_kind, k.kind);
    // The window's next save goes to a new file.
    EXPECT_FALSE(plan_save(c, t.d, "Ohne Titel", "{} (Kopie)", false).id) << k.what;
    c.saving = t.d.changes;
    const After a = on_saved(c, t.d, OrbelaFile{"n-1", "A.pptx", "", 1}, 0);
    EXPECT_EQ(a.refusal_text, k.text) << k.what;
    EXPECT_EQ(a.name, "A.pptx");
    EXPECT_EQ(a.next, After::Next::Nothing) << "the waiting command was dropped";
    EXPECT_EQ(c.refusal_kind, NO_REFUSAL);
    EXPECT_FALSE(slidora::doc::shared(t.d)) << "the new file is the user's own";
    EXPECT_EQ(t.d.cloud->owner, "");
    EXPECT_FALSE(t.d.path);
    EXPECT_EQ(t.d.cloud->id, "n-1");
  }
}

TEST(CloudAnswers, AConflictAsksUnlessTheSaveWasAlreadyACopy) {
  Cloud c;
  EXPECT_EQ(on_conflict(c, 9).next, After::Next::Nothing) << "no save under way";
  c.saving = 1;
  c.after_save = "app.quit";
  c.save_again = true;
  const After a = on_conflict(c, 9);
  EXPECT_EQ(a.next, After::Next::AskConflict);
  EXPECT_EQ(a.version, 9u);
  EXPECT_FALSE(c.saving);
  EXPECT_FALSE(c.after_save);
  EXPECT_FALSE(c.save_again);
  c.saving = 1;
  c.refusal_kind = done::VIEW_ONLY;
  EXPECT_EQ(on_conflict(c, 9).next, After::Next::Upload);
}

TEST(CloudAnswers, ACommandWaitingForTheSaveRunsAfterIt) {
  Clocked t;
  Cloud c;
  t.change();
  c.saving = t.d.changes;
  c.after_save = "file.share";
  const After a = on_saved(c, t.d, OrbelaFile{"n-1", "Ohne Titel.pptx", "", 1}, 0);
  EXPECT_EQ(a.next, After::Next::RunCommand);
  EXPECT_EQ(a.command, "file.share");
  EXPECT_FALSE(c.after_save);
  EXPECT_EQ(t.d.cloud->id, "n-1");
  // Results with no save under way change nothing.
  const slidora::doc::CloudFile kept = *t.d.cloud;
  EXPECT_EQ(on_saved(c, t.d, OrbelaFile{"x", "X.pptx", "", 1}, 0).next, After::Next::Nothing);
  EXPECT_EQ(on_refused(c, t.d, done::GONE).next, After::Next::Nothing);
  EXPECT_EQ(*t.d.cloud, kept);
  EXPECT_EQ(c.refusal_kind, NO_REFUSAL);
}

TEST(CloudAnswers, TheAnswerOfASaveOfADocumentThatWasReplacedIsDropped) {
  Clocked t;
  Cloud c;
  t.change();
  c.saving = t.d.changes;
  c.failures = 2;
  c.refusal_kind = done::GONE;
  c.after_save = "app.quit";
  c.shared_list = std::vector<konto_ui::teilen::Geteilt>{};
  c.document_replaced();
  slidora::doc::Doc next;
  EXPECT_EQ(on_saved(c, next, OrbelaFile{"n-1", "Alt.pptx", "", 1}, 0).next, After::Next::Nothing);
  EXPECT_FALSE(next.cloud) << "the new document keeps no identity of the old one";
  EXPECT_EQ(c.failures, 0u);
  EXPECT_EQ(c.refusal_kind, NO_REFUSAL);
  EXPECT_FALSE(c.after_save);
  EXPECT_TRUE(c.shared_list) << "who shares what stays known";
}

TEST(CloudAnswers, ASaveUnderANewIdOfAnEditableFileSaysWhereItWent) {
  Clocked t;
  Cloud c;
  t.d.cloud = slidora::doc::CloudFile{"f-1", "A.pptx", {}, 4};
  t.change();
  c.saving = t.d.changes;
  const After a = on_saved(c, t.d, OrbelaFile{"n-7", "A.pptx", "", 1}, 0);
  EXPECT_EQ(a.saved_as, "A.pptx");
  EXPECT_FALSE(a.refusal_text);
}

TEST(CloudBrowser, FiltersByNameAndOwnerAnyCase) {
  const std::vector<OrbelaFile> own = {{"a", "Quartal.pptx", "", 1}, {"b", "Jahresbericht.pptx", "", 1}};
  EXPECT_EQ(own_shown(own, ""), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(own_shown(own, "QUART"), (std::vector<std::size_t>{0}));
  EXPECT_TRUE(own_shown(own, "bea").empty());
  std::vector<konto_ui::teilen::Geteilt> shared(2);
  shared[0].name = "Plan.pptx";
  shared[0].besitzer = "Bea Kurz";
  shared[1].name = "Ärger.pptx";
  shared[1].besitzer = "Cem";
  EXPECT_EQ(shared_shown(shared, "bea"), (std::vector<std::size_t>{0}));
  EXPECT_EQ(shared_shown(shared, "ÄRG"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(shared_shown(shared, "").size(), 2u);
}

TEST(CloudBrowser, ShowsTheDateOnlyWhenTenBytesEndACharacter) {
  EXPECT_EQ(date_of("2026-12-01T10:00:00Z"), "2026-12-01");
  EXPECT_EQ(date_of("2026-12-01"), "2026-12-01");
  EXPECT_EQ(date_of("2026-12-0"), "");
  EXPECT_EQ(date_of("2026-12-0\xC3\xA4"), "") << "the tenth byte opens a character";
  EXPECT_EQ(row_text({"a", "A.pptx", "2026-12-01T10", 1}), "A.pptx    2026-12-01");
  EXPECT_EQ(row_text({"a", "A.pptx", "", 1}), "A.pptx    ");
}

}  // namespace
}  // namespace orbela
