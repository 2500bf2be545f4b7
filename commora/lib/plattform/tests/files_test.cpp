#include "plattform/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "testsupport/as_user.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"
#include "plattform/utf8.h"

using namespace plattform;
namespace fs = std::filesystem;

namespace {

using testsupport::names_in;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

// Only the target itself remains: no temporary file is left behind.
struct HookReset {
  ~HookReset() {
    test_hooks::set_write_fault(nullptr);
    test_hooks::set_temp_name(nullptr);
  }
};

}  // namespace

// Names from outside text in the four interface languages and in scripts of two to four
// bytes a character: refused characters become "_", white space and then dots go at both
// ends, and a long name is cut after whole characters only.
TEST(FileName, CleansAndCutsOnCharacterBoundaries) {
  struct Case {
    std::string name, want;
  };
  std::string han, emoji, polish, turkish;
  for (int i = 0; i < 130; ++i) han += "請";       // three bytes
  for (int i = 0; i < 70; ++i) emoji += "😀";      // four bytes
  for (int i = 0; i < 130; ++i) polish += "ż";     // two bytes
  for (int i = 0; i < 119; ++i) turkish += "a";
  turkish += "ğş";
  const auto first = [](const std::string& s, std::size_t n) { return s.substr(0, n); };
  for (const Case& c : {
           Case{"Bericht: März/April?.docx", "Bericht_ März_April_.docx"},
           Case{"Report <final> | v2.xlsx", "Report _final_ _ v2.xlsx"},
           Case{"  ..Rapor şubat.pptx. ", "Rapor şubat.pptx"},
           Case{"Sprawozdanie\\roczne\tłumaczenie.odt", "Sprawozdanie_roczne_łumaczenie.odt"},
           Case{std::string("Zeile\nzwei\x7f.txt"), "Zeile_zwei_.txt"},
           Case{std::string("kaputt\xff\xfe.pdf"), "kaputt__.pdf"},
           Case{"Отчёт за год.docx", "Отчёт за год.docx"},
           Case{"تقرير.pdf", "تقرير.pdf"},
           Case{"...", "Plik"},
           Case{" \n ", "_"},  // a control is replaced before the ends are trimmed
           Case{"   ", "Plik"},
           Case{"", "Plik"},
           Case{han, first(han, 80 * 3)},        // the byte bound: 240 bytes are 80 characters
           Case{emoji, first(emoji, 60 * 4)},    // 60 characters of four bytes
           Case{polish, first(polish, 120 * 2)},  // the character bound
           Case{turkish, first(turkish, 119 + 2)},
       }) {
    SCOPED_TRACE(c.name);
    const std::string got = plattform::file_name(c.name, "Plik");
    EXPECT_EQ(got, c.want);
    EXPECT_TRUE(plattform::valid_utf8(got));
    EXPECT_LE(got.size(), plattform::NAME_BYTES);
    EXPECT_LE(plattform::name_length(got), plattform::NAME_CHARS);
  }
}

TEST(AtomicWrite, ReplacesContentAndKeepsMode) {
  TempDir d;
  auto t = d.path / "book.csv";
  spit(t, "old");
  ::chmod(t.c_str(), 0640);
  ASSERT_TRUE(atomic_write(t, "new content"));
  EXPECT_EQ(slurp(t), "new content");
  struct stat st {};
  ::stat(t.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

// A file of secrets is the user's alone, new or replacing one of a wider mode.
TEST(AtomicWrite, GivenModeWhateverTheFileHad) {
  TempDir d;
  auto t = d.path / "secret.json";
  for (const char* bytes : {"new", "newer"}) {
    ASSERT_TRUE(atomic_write(t, bytes, 0600));
    EXPECT_EQ(slurp(t), bytes);
    struct stat st {};
    ::stat(t.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ::chmod(t.c_str(), 0644);
  }
}

TEST(AtomicWrite, KeepsOwnerAndGroupWhereAllowed) {
  TESTSUPPORT_NEEDS(testsupport::is_root()) << "needs root to save another user's file";
  TempDir d;
  auto t = d.path / "book.xlsx";
  spit(t, "old");
  constexpr uid_t nobody = 65534;
  ASSERT_EQ(::chown(t.c_str(), nobody, nobody), 0);
  ::chmod(t.c_str(), 0640);
  ASSERT_TRUE(atomic_write(t, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(t.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody);
  EXPECT_EQ(st.st_gid, nobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(t), "new");
}

TEST(AtomicWrite, SymlinkPlantedAtTheTemporaryNameIsNotFollowed) {
  HookReset reset;
  TempDir d;
  auto t = d.path / "book.csv";
  auto victim = d.path / "victim";
  spit(t, "original");
  spit(victim, "precious");
  test_hooks::set_temp_name([](int) { return std::string("fixed"); });
  fs::create_symlink(victim, d.path / ".book.csv.tmp-fixed");
  auto r = atomic_write(t, "attack");
  EXPECT_FALSE(r);
  EXPECT_EQ(slurp(victim), "precious");
  EXPECT_EQ(slurp(t), "original");
}

TEST(AtomicWrite, FailedWriteLeavesTargetAndNoTemporary) {
  HookReset reset;
  TempDir d;
  auto t = d.path / "book.csv";
  spit(t, "original");
  test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto r = atomic_write(t, std::string(100000, 'x'));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(slurp(t), "original");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

TEST(AtomicWrite, FailureHalfWayLeavesTargetIntact) {
  HookReset reset;
  TempDir d;
  auto t = d.path / "book.csv";
  spit(t, "original");
  int calls = 0;
  // The first chunk goes out, the second fails as on a full disk.
  test_hooks::set_write_fault([&](std::size_t) { return calls++ == 0 ? 0 : EIO; });
  auto r = atomic_write(t, std::string(4 << 20, 'x'));
  ASSERT_FALSE(r);
  EXPECT_GE(calls, 2);
  EXPECT_EQ(slurp(t), "original");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

TEST(AtomicWrite, FolderInTheWayIsRefused) {
  TempDir d;
  auto t = d.path / "book.csv";
  fs::create_directory(t);
  spit(t / "inside", "kept");
  auto r = atomic_write(t, "x");
  ASSERT_FALSE(r);
  EXPECT_TRUE(fs::is_directory(t));
  EXPECT_EQ(slurp(t / "inside"), "kept");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

TEST(AtomicWrite, ReadOnlyFolderFailsCleanly) {
  TempDir d;
  auto t = d.path / "book.csv";
  spit(t, "original");
  // Root ignores folder modes: run the attempt as an unprivileged user in a child.
  ASSERT_TRUE(testsupport::hand_over({d.path, t}));
  ::chmod(d.path.c_str(), 0555);
  const testsupport::Ended ended = testsupport::run_as_other_user([&] {
    auto r = atomic_write(t, "new");
    return r ? 1 : (r.error().kind == ErrorKind::Permission ? 0 : 2);
  });
  ::chmod(d.path.c_str(), 0755);
  ASSERT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.code, 0);
  EXPECT_EQ(slurp(t), "original");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

TEST(ReadFile, CapsSizeAndRefusesFolders) {
  TempDir d;
  spit(d.path / "a", std::string(1000, 'a'));
  EXPECT_EQ(read_file(d.path / "a")->size(), 1000u);
  EXPECT_EQ(read_file(d.path / "a", 999).error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(read_file(d.path).error().kind, ErrorKind::Invalid);
  EXPECT_EQ(read_file(d.path / "none").error().kind, ErrorKind::NotFound);
}

// A link in a sticky, world-writable folder such as /tmp is followed only when it belongs to
// this user or to the folder's owner; elsewhere links are followed as before.
TEST(WriteTarget, FollowsOnlyLinksTheKernelWouldFollow) {
  TESTSUPPORT_NEEDS(testsupport::is_root()) << "needs root to give a link to another user";
  constexpr uid_t other = 65534;
  struct Case {
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  };
  const Case cases[] = {
      {01777, 0, other, false},     // another user's link in a shared folder
      {01777, 0, 0, true},          // our own link there
      {01777, other, other, true},  // the folder's owner's link
      {00777, 0, other, true},      // world-writable but not sticky
      {01755, 0, other, true},      // sticky but only its owner writes it
  };
  for (const Case& c : cases) {
    TempDir d;
    fs::create_directory(d.path / "home");
    auto victim = d.path / "home" / ".bashrc";
    spit(victim, "mine");
    auto shared = d.path / "shared";
    fs::create_directory(shared);
    ::chown(shared.c_str(), c.folder_owner, c.folder_owner);
    ::chmod(shared.c_str(), c.folder_mode);
    auto link = shared / "report.csv";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    auto t = write_target(link);
    SCOPED_TRACE(c.folder_mode);
    SCOPED_TRACE(c.link_owner);
    if (c.followed) {
      ASSERT_TRUE(t) << t.error().message;
      EXPECT_EQ(*t, victim);
    } else {
      ASSERT_FALSE(t);
      EXPECT_EQ(t.error().kind, ErrorKind::Permission);
      EXPECT_NE(t.error().message.find(link.string()), std::string::npos);
    }
    EXPECT_EQ(slurp(victim), "mine");
  }
}

TEST(WriteTarget, EveryHopOfAChainIsChecked) {
  TESTSUPPORT_NEEDS(testsupport::is_root()) << "needs root to give a link to another user";
  TempDir d;
  spit(d.path / "victim", "mine");
  fs::create_directory(d.path / "shared");
  ::chmod((d.path / "shared").c_str(), 01777);
  // Our own link leads into the shared folder, where another user's link leads on.
  fs::create_symlink(d.path / "victim", d.path / "shared" / "planted");
  ASSERT_EQ(::lchown((d.path / "shared" / "planted").c_str(), 65534, 65534), 0);
  fs::create_symlink("shared/planted", d.path / "mine.csv");
  auto t = write_target(d.path / "mine.csv");
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().kind, ErrorKind::Permission);
}

// A folder on the way counts as much as the file: another user's link to a folder, planted
// in a shared folder, is refused wherever it stands in the path.
TEST(WriteTarget, LinksToFoldersOnTheWayAreCheckedToo) {
  TESTSUPPORT_NEEDS(testsupport::is_root()) << "needs root to give a link to another user";
  struct Case {
    uid_t link_owner;
    bool followed;
  };
  for (const Case c : {Case{65534, false}, Case{0, true}}) {
    TempDir d;
    fs::create_directory(d.path / "private");
    spit(d.path / "private" / "report.csv", "mine");
    fs::create_directory(d.path / "shared");
    ::chmod((d.path / "shared").c_str(), 01777);
    fs::create_symlink(d.path / "private", d.path / "shared" / "reports");
    ASSERT_EQ(::lchown((d.path / "shared" / "reports").c_str(), c.link_owner, c.link_owner), 0);
    // Behind it, deeper still: the refusal must not depend on the link being the last folder.
    for (const fs::path& p : {d.path / "shared" / "reports" / "report.csv",
                              d.path / "shared" / "reports" / "." / "report.csv"}) {
      auto t = write_target(p);
      SCOPED_TRACE(p.string() + " " + std::to_string(c.link_owner));
      if (c.followed) {
        ASSERT_TRUE(t) << t.error().message;
      } else {
        ASSERT_FALSE(t);
        EXPECT_EQ(t.error().kind, ErrorKind::Permission);
        EXPECT_NE(t.error().message.find("reports"), std::string::npos);
      }
    }
  }
}

// Past the file-size limit the save fails as on a full disk: the process lives on, the old
// file stays, and the temporary file is gone.
TEST(AtomicWrite, FileSizeLimitIsAnErrorNotADeath) {
  TempDir d;
  const fs::path target = d.path / "big.csv";
  spit(target, "old");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit lim{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(3);
    auto r = atomic_write(target, std::string(1 << 16, 'x'));
    if (r) ::_exit(4);
    if (r.error().message.find("big.csv") == std::string::npos) ::_exit(5);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(target), "old");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"big.csv"});
}

// The temporary file of a save that was killed goes with the next save of that file; one
// that a live save holds, and those of other files, stay.
TEST(AtomicWrite, NextSaveRemovesTemporariesOfKilledSaves) {
  TempDir d;
  const fs::path target = d.path / "f.csv";
  spit(target, "old");
  const fs::path dead = d.path / ".f.csv.tmp-dead00000000", live = d.path / ".f.csv.tmp-live00000000",
                 other = d.path / ".g.csv.tmp-dead00000000", fresh = d.path / ".f.csv.tmp-new000000000";
  for (const fs::path& p : {dead, live, other, fresh}) spit(p, "half");
  const timeval old_times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  for (const fs::path& p : {dead, live, other}) ASSERT_EQ(::utimes(p.c_str(), old_times), 0);
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(atomic_write(target, "new"));
  ::close(held);
  EXPECT_EQ(slurp(target), "new");
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(fresh));  // may belong to a save that has not locked it yet
}

// Through a named temporary: files that look like dead temporaries stay, a temporary name
// that is taken is never written over, and the named one is gone afterwards.
TEST(AtomicWrite, ThroughANamedTemporarySweepsNothing) {
  TempDir d;
  const fs::path target = d.path / "f.desktop", mine = d.path / ".f.desktop.tmp-draft";
  spit(target, "old");
  spit(mine, "the user's");
  const timeval old_times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimes(mine.c_str(), old_times), 0);
  ASSERT_TRUE(atomic_write_via(target, "new", d.path / ".f.desktop.ours-1"));
  EXPECT_EQ(slurp(target), "new");
  EXPECT_EQ(slurp(mine), "the user's");
  EXPECT_EQ(names_in(d.path), (std::vector<std::string>{".f.desktop.tmp-draft", "f.desktop"}));
  spit(d.path / ".f.desktop.ours-2", "taken");
  EXPECT_FALSE(atomic_write_via(target, "newer", d.path / ".f.desktop.ours-2"));
  EXPECT_EQ(slurp(d.path / ".f.desktop.ours-2"), "taken");
  EXPECT_EQ(slurp(target), "new");
  EXPECT_FALSE(atomic_write_via(target, "x", d.path / "sub/.f.desktop.ours-3"));
}

TEST(WriteTarget, PlainPathsNewFilesAndBrokenLinks) {
  TempDir d;
  spit(d.path / "a.csv", "x");
  EXPECT_EQ(write_target(d.path / "a.csv").value(), d.path / "a.csv");
  EXPECT_EQ(write_target(d.path / "new.csv").value(), d.path / "new.csv");
  fs::create_symlink("a.csv", d.path / "rel.csv");
  EXPECT_EQ(write_target(d.path / "rel.csv").value(), d.path / "a.csv");
  fs::create_symlink("nowhere/x.csv", d.path / "dangling.csv");
  EXPECT_FALSE(write_target(d.path / "dangling.csv"));
  fs::create_symlink("loop2", d.path / "loop1");
  fs::create_symlink("loop1", d.path / "loop2");
  EXPECT_FALSE(write_target(d.path / "loop1"));
}

// Opening a FIFO would wait for a writer forever; it is refused at once as not a file. The
// attempt runs in a child with an alarm so that a regression fails instead of hanging.
TEST(ReadFile, AFifoIsRefusedWithoutWaiting) {
  TempDir d;
  auto fifo = d.path / "book.xlsx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    errno = EACCES;  // a stale errno must not become the message
    auto r = read_file(fifo);
    bool ok = !r && r.error().kind == ErrorKind::Invalid &&
              r.error().message == "not a regular file: " + fifo.string();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "read_file blocked on a FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A mapped file holds the file's bytes; what is not a regular file with contents, or is too
// large, is refused (a FIFO at once, without waiting for a writer).
TEST(MapFile, MapsRegularFilesAndRefusesTheRest) {
  TempDir d;
  {
    std::ofstream(d.path / "font.ttf", std::ios::binary) << "glyphs";
    std::ofstream(d.path / "empty.ttf", std::ios::binary);
  }
  ASSERT_EQ(::mkfifo((d.path / "fifo.ttf").c_str(), 0600), 0);
  auto m = map_file(d.path / "font.ttf", 6);
  ASSERT_TRUE(m) << m.error().message;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m->data()), m->size()), "glyphs");
  ::munmap(const_cast<std::uint8_t*>(m->data()), m->size());
  struct Case {
    const char* name;
    std::uint64_t most;
    ErrorKind kind;
  };
  for (const Case& c : {Case{"font.ttf", 5, ErrorKind::TooLarge}, Case{"empty.ttf", 100, ErrorKind::Invalid},
                        Case{"fifo.ttf", 100, ErrorKind::Invalid}, Case{"", 100, ErrorKind::Invalid}}) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(5);
      auto r = map_file(d.path / c.name, c.most);
      ::_exit(!r && r.error().kind == c.kind ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name << " blocked";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
  }
  EXPECT_FALSE(map_file(d.path / "missing.ttf", 100));
}

TEST(CopyName, StemWordAndExtension) {
  struct Case {
    std::string_view stem, word, ext, want;
  };
  for (const Case& c : {Case{"Bericht", "Kopie", ".docx", "Bericht (Kopie).docx"},
                        Case{"Budget", "Copy", ".xlsx", "Budget (Copy).xlsx"},
                        Case{".hidden", "Kopie", ".xlsx", ".hidden (Kopie).xlsx"},
                        Case{"", "Kopya", ".pptx", " (Kopya).pptx"}})
    EXPECT_EQ(plattform::copy_name(c.stem, c.word, c.ext), c.want);
}

// A file without any write bit is protected for every user, root included: the folder's
// permission to rename over it is no permission to change it.
TEST(AtomicWrite, RefusesAWriteProtectedFile) {
  for (const mode_t mode : {0444u, 0400u, 0555u}) {
    SCOPED_TRACE(mode);
    TempDir d;
    const auto t = d.path / "deck.pptx";
    spit(t, "original");
    ASSERT_EQ(::chmod(t.c_str(), mode), 0);
    EXPECT_TRUE(write_protected(t));
    auto r = atomic_write(t, "new");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Permission);
    EXPECT_EQ(slurp(t), "original");
    struct stat st {};
    ASSERT_EQ(::stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"deck.pptx"});
  }
}

// What stands in the way of a save in place, as an unprivileged user sees it (root, who
// ignores modes, runs the checks as nobody in a child).
TEST(SaveBlock, NamesTheFileOrTheFolder) {
  struct Case {
    mode_t folder, file;  // file 0: none there
    SaveBlock block;
  };
  const Case cases[] = {
      {0755, 0644, SaveBlock::Clear},        {0755, 0, SaveBlock::Clear},
      {0755, 0444, SaveBlock::ReadOnlyFile}, {0555, 0444, SaveBlock::ReadOnlyFile},
      {0555, 0644, SaveBlock::ReadOnlyFolder}, {0555, 0, SaveBlock::ReadOnlyFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.folder) + " " + std::to_string(c.file));
    TempDir d;
    const auto t = d.path / "book.xlsx";
    if (c.file != 0) spit(t, "original");
    ASSERT_TRUE(testsupport::hand_over({d.path}));
    if (c.file != 0) {
      ASSERT_TRUE(testsupport::hand_over({t}));
    }
    if (c.file != 0) {
      ASSERT_EQ(::chmod(t.c_str(), c.file), 0);
    }
    ASSERT_EQ(::chmod(d.path.c_str(), c.folder), 0);
    const testsupport::Ended ended = testsupport::run_as_other_user([&] { return static_cast<int>(save_block(t)); });
    ::chmod(d.path.c_str(), 0755);
    ASSERT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.code, static_cast<int>(c.block));
  }
}

// Another writer's save shows in the stamp, even one of the same size within the same clock
// tick (a save by replacement gives a new file number); our own stamp after our own write does not.
TEST(DiskStamp, SeesAnotherWritersSave) {
  TempDir d;
  const auto t = d.path / "deck.slidora";
  ASSERT_TRUE(atomic_write(t, "first"));
  const auto seen = disk_stamp(t);
  ASSERT_TRUE(seen);
  EXPECT_FALSE(changed_on_disk(t, seen));
  EXPECT_FALSE(changed_on_disk(t, std::nullopt));
  const auto time_of = [&] {
    struct stat st {};
    ::stat(t.c_str(), &st);
    return st.st_mtim;
  };
  const timespec before = time_of();
  ASSERT_TRUE(atomic_write(t, "other"));
  // The same modification time as before, as a coarse clock gives.
  const timespec times[] = {before, before};
  ASSERT_EQ(::utimensat(AT_FDCWD, t.c_str(), times, 0), 0);
  EXPECT_TRUE(changed_on_disk(t, seen));
  const auto now = disk_stamp(t);
  EXPECT_FALSE(changed_on_disk(t, now));
  // A file that is gone holds nobody's edits.
  fs::remove(t);
  EXPECT_FALSE(changed_on_disk(t, now));
}

// A bad file moves to the first free ".broken" name; what is already there, a dangling link
// included, stays as it was.
TEST(SetAside, TakesTheFirstFreeNameAndNeverOverwrites) {
  TempDir d;
  const auto file = d.path / "ui.json";
  spit(file, "{");
  spit(d.path / "ui.json.broken", "first");
  ASSERT_EQ(::symlink("nowhere", (d.path / "ui.json.broken-2").c_str()), 0);

  auto aside = set_aside(file);
  ASSERT_TRUE(aside) << aside.error();
  EXPECT_EQ(*aside, d.path / "ui.json.broken-3");
  EXPECT_EQ(slurp(*aside), "{");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(slurp(d.path / "ui.json.broken"), "first");
  EXPECT_TRUE(fs::is_symlink(d.path / "ui.json.broken-2"));
  EXPECT_EQ(fs::read_symlink(d.path / "ui.json.broken-2"), "nowhere");

  spit(file, "again");
  auto next = set_aside(file);
  ASSERT_TRUE(next) << next.error();
  EXPECT_EQ(*next, d.path / "ui.json.broken-4");
}

TEST(SetAside, AMissingFileIsAnErrorAndMovesNothing) {
  TempDir d;
  auto aside = set_aside(d.path / "gone.json");
  ASSERT_FALSE(aside);
  EXPECT_EQ(aside.error().kind, ErrorKind::NotFound);
  EXPECT_TRUE(names_in(d.path).empty());
}

// Output made piece by piece lands whole, or not at all: a failing producer or a piece the
// disk refuses leaves the target and no temporary file.
TEST(AtomicWriteWith, PiecesLandWholeOrNotAtAll) {
  HookReset reset;
  struct Case {
    const char* name;
    int fault;            // errno of every write from the second piece on, 0: none
    bool producer_fails;  // the producer gives up after its second piece
    const char* expected;
  };
  const Case cases[] = {
      {"all pieces", 0, false, "onetwothree"},
      {"the disk refuses a piece", ENOSPC, false, "original"},
      {"the producer gives up", 0, true, "original"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const auto t = d.path / "out.pdf";
    spit(t, "original");
    int pieces = 0;
    test_hooks::set_write_fault([&](std::size_t) { return pieces > 1 ? c.fault : 0; });
    bool refused = false;
    auto r = atomic_write_with(t, [&](const Sink& sink) -> Result<void> {
      for (std::string_view piece : {"one", "two", "three"}) {
        ++pieces;
        if (!sink(piece)) {
          refused = true;
          return {};
        }
        if (c.producer_fails && pieces == 2) return fail_keyed(ErrorKind::Io, "cannot write {}", {"x"});
      }
      return {};
    });
    test_hooks::set_write_fault(nullptr);
    EXPECT_EQ(bool(r), std::string_view(c.expected) != "original");
    EXPECT_EQ(refused, c.fault != 0);
    EXPECT_EQ(slurp(t), c.expected);
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"out.pdf"});
  }
}

// The change sees what the file holds now (nothing for a new file); none writes nothing.
TEST(AtomicUpdate, ChangesWhatTheFileHoldsNow) {
  TempDir d;
  const auto t = d.path / "new" / "list.txt";
  std::vector<std::string> seen;
  auto append = [&](std::string word) {
    return atomic_update(t, [&, word](std::string_view now) -> std::optional<std::string> {
      seen.emplace_back(now);
      if (now.find(word) != std::string_view::npos) return std::nullopt;
      return std::string(now) + word + "\n";
    });
  };
  ASSERT_TRUE(append("a"));
  ASSERT_TRUE(append("b"));
  const auto stamp = disk_stamp(t);
  ASSERT_TRUE(append("a"));
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a\n", "a\nb\n"}));
  EXPECT_EQ(slurp(t), "a\nb\n");
  EXPECT_EQ(disk_stamp(t), stamp) << "an unchanged list is not written again";
  EXPECT_EQ(names_in(t.parent_path()), std::vector<std::string>{"list.txt"});
  // A file over the size given is left as it is.
  spit(t, std::string(100, 'x'));
  auto big = atomic_update(t, [](std::string_view) { return std::optional<std::string>("y"); }, 10);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(slurp(t), std::string(100, 'x'));
}

// A name near the 255 bytes a file name may have is saved like any other: the temporary name
// beside it is cut, on a character's boundary, and none is left behind.
TEST(AtomicWrite, ANameNearTheLengthLimitIsSaved) {
  TempDir d;
  struct Case {
    const char* what;
    std::string name;
  };
  std::string cjk;
  for (int i = 0; i < 83; ++i) cjk += "\xe8\xab\x8b";
  const Case cases[] = {
      {"ASCII, 255 bytes", std::string(251, 'a') + ".pdf"},
      {"three-byte characters, 253 bytes", cjk + ".pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = d.path / c.name;
    auto first = atomic_write(t, "eins");
    ASSERT_TRUE(first) << c.name.size() << ": " << first.error().message;
    ASSERT_TRUE(atomic_write(t, "zwei"));
    EXPECT_EQ(slurp(t), "zwei");
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{c.name});
    fs::remove(t);
  }
}

// A file read at offsets: what read_file refuses, it refuses in the same words; reads end
// where the file ends, also when it shrank after opening.
TEST(FileReader, RefusesWhatReadFileRefusesAndReadsUpToTheEnd) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0600), 0);
  for (const fs::path& p : {dir.path / "missing", dir.path, dir.path / "fifo"}) {
    auto f = FileReader::open(p);
    auto whole = read_file(p);
    ASSERT_FALSE(f) << p;
    ASSERT_FALSE(whole) << p;
    EXPECT_EQ(f.error().kind, whole.error().kind) << p;
    EXPECT_EQ(f.error().message, whole.error().message) << p;
  }
  spit(dir.path / "f", "0123456789");
  auto f = FileReader::open(dir.path / "f");
  ASSERT_TRUE(f) << f.error().message;
  EXPECT_EQ(f->size(), 10u);
  struct Case {
    std::uint64_t at;
    std::size_t want;
    std::string got;
  };
  const Case cases[] = {{0, 10, "0123456789"}, {3, 4, "3456"}, {8, 5, "89"}, {10, 1, ""}, {1000, 3, ""}};
  for (const Case& c : cases) {
    std::string buf(c.want, '\0');
    auto n = f->read_at(c.at, buf);
    ASSERT_TRUE(n) << c.at;
    EXPECT_EQ(buf.substr(0, *n), c.got) << c.at;
  }
  ASSERT_EQ(::truncate((dir.path / "f").c_str(), 4), 0);
  std::string buf(10, '\0');
  auto n = f->read_at(2, buf);
  ASSERT_TRUE(n);
  EXPECT_EQ(buf.substr(0, *n), "23");
  // A moved reader reads on.
  FileReader moved = std::move(*f);
  n = moved.read_at(0, buf);
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, 4u);
}
