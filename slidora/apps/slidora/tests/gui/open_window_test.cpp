// Files opened on their own thread in real windows: a window with unsaved work goes on drawing
// and saves while another file is read, the progress band (PNG) and its Cancel, and hostile
// files handed to the running program as a second `slidora FILE` does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>
#include <filesystem>
#include <string>
#include <variant>

#include "command/command.h"
#include "dialogs/dialogs.h"
#include "fenster/einzeln.h"
#include "hostile_window_fixture.h"
#include "io/io.h"
#include "look/items.h"
#include "plattform/files.h"
#include "plattform/gui/services.h"
#include "testsupport/items.h"
#include "plattform/job.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Slides enough that reading them takes seconds with sanitizers and well over the few frames
// a test looks in for without them.
constexpr std::size_t LONG = 8000;
constexpr std::size_t SHORTER = 3000;

gui::Mods ctrl() {
  gui::Mods m;
  m.ctrl = true;
  return m;
}

class OpenWindow : public SlidoraWindowTest {
 protected:
  // Every read goes on while the windows draw, and the band shows from the first frame: the
  // rule the program applies after its first tenth of a second.
  void SetUp() override { work::WAIT = 0ms; }
  void TearDown() override {
    if (loop_) host().set_quelle({});
    instance_.reset();
    loop_.reset();
    work::WAIT.reset();
  }

  fs::path long_pptx(const std::string& name, std::size_t slides) {
    const fs::path p = tmp_.path / name;
    EXPECT_TRUE(plattform::atomic_write(p, hostile::pptx(slides, false)));
    return p;
  }

  // The first window on a deck of two slides, with a third one not yet saved, in `work`.
  void unsaved_window(fs::path& work) {
    work = deck_file("Arbeit.slidora", "Klar", 2);
    open_app({work.string()});
    ASSERT_TRUE(loop_);
    // The file is read on the worker, however long that takes on a loaded machine: work done
    // in the window before its deck arrives would send the deck to a window of its own.
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return !a().opening && a().doc.path == work;
    })) << "the first window holds its file";
    settle();
    a().commands.emplace_back(command::SLIDE_DUPLICATE);
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return a().doc.deck.slides.size() == 3;
    }));
    ASSERT_TRUE(a().doc.dirty);
    ASSERT_EQ(a().doc.path, work);
  }

  // This program becomes the running one that a second start hands its files to.
  void become_instance() {
    env_.set("XDG_RUNTIME_DIR", runtime_.path.c_str());
    auto first = fenster::einzeln::starte("slidora", {}, [] {});
    ASSERT_TRUE(first) << first.error().message;
    ASSERT_TRUE(first->instanz);
    instance_ = std::move(first->instanz);
    fenster::einzeln::Instanz* instance = instance_.get();
    host().set_quelle([instance] { return instance->ereignisse(); });
  }
  // A second `slidora FILE` on the same display, that hands the file over and ends.
  void hand_over(const fs::path& file) {
    const std::string cmd = "env XDG_RUNTIME_DIR='" + runtime_.path.string() + "' '" +
                            SLIDORA_PROGRAM + "' '" + file.string() + "'";
    EXPECT_EQ(testsupport::run(cmd), 0);
  }

  // Ctrl+S in the first window: true once the file on disk holds its `slides`. The window
  // holds its file, so the save asks for no path; should it ask, its dialogs fail the test.
  bool saves(const fs::path& work, std::size_t slides) {
    EXPECT_EQ(a().doc.path, work) << "the first window still holds its file";
    EXPECT_TRUE(a().doc.dirty);
    const auto* asked = dynamic_cast<const gui::ScriptedDialogs*>(a().dialogs.get());
    const std::size_t before = asked != nullptr ? asked->requests.size() : 0;
    key(gui::Key::s, ctrl());
    const bool ended = testsupport::eventually([&] {
      if (!a().doc.dirty || a().dialog || (asked != nullptr && asked->requests.size() > before)) return true;
      run(1);
      return false;
    });
    if (!ended || a().doc.dirty) return false;
    auto bytes = plattform::read_file(work);
    if (!bytes) return false;
    auto deck = slidora::model::file::load(*bytes);
    return deck && deck->slides.size() == slides;
  }

  // What the first further window holds, or nothing while there is none.
  struct Seen {
    bool window = false;
    bool opening = false;
    std::optional<fs::path> path;
    std::size_t slides = 0;
    std::optional<dialogs::Message> message;
    std::uint64_t media_bytes = 0;
  };
  Seen other() {
    Seen s;
    s.window = further(0, [&](app::App& b) {
      s.opening = b.opening.has_value();
      s.path = b.doc.path;
      s.slides = b.doc.deck.slides.size();
      if (b.dialog)
        if (const auto* m = std::get_if<dialogs::Message>(&*b.dialog)) s.message = *m;
      for (const auto& [name, bytes] : b.doc.deck.media) s.media_bytes += bytes ? bytes->size() : 0;
    });
    return s;
  }
  gui::ViewportId other_id() { return host().plaetze().front().id; }

  testsupport::TempDir runtime_{"slidora-rt"};
  std::unique_ptr<fenster::einzeln::Instanz> instance_;
};

// The window with unsaved work draws its frames and saves with Ctrl+S while another window
// reads a long file; Escape there ends the reading and the window made for it; the program
// goes on and the first window saves again.
TEST_F(OpenWindow, TheUnsavedWindowDrawsAndSavesWhileAnotherFileIsRead) {
  fs::path work;
  ASSERT_NO_FATAL_FAILURE(unsaved_window(work));
  become_instance();
  const fs::path slow = long_pptx("Lang.pptx", LONG);
  hand_over(slow);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return other().opening;
  }));

  const std::uint64_t before = loop_->frames(gui::ViewportId::root());
  run(3);
  EXPECT_GT(loop_->frames(gui::ViewportId::root()), before) << "the first window draws on";
  EXPECT_TRUE(saves(work, 3));
  EXPECT_TRUE(other().opening) << "the long file is still being read";
  shot("open-band-beside", other_id());

  key(gui::Key::escape, {}, other_id());
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return !other().window;
  })) << "the window made for the file goes with its opening";
  ASSERT_TRUE(loop_->running());
  a().commands.emplace_back(command::SLIDE_DUPLICATE);
  run(3);
  EXPECT_TRUE(saves(work, 4));
}

// A long read in the window itself: the band names the file over the start screen, Cancel
// ends the reading and the start screen stays.
TEST_F(OpenWindow, TheBandNamesTheFileAndCancelEndsTheOpening) {
  const fs::path slow = long_pptx("Quartalsbericht.pptx", SHORTER);
  open_app({});
  ASSERT_TRUE(loop_);
  run(4);
  ASSERT_TRUE(a().start);
  a().commands.push_back(command::with_arg(command::OPEN_FILE, slow.string()));
  run(2);
  ASSERT_TRUE(a().opening);
  const auto band = look::item("progress/band");
  ASSERT_TRUE(band);
  shot("open-band");
  EXPECT_GT(testsupport::colours(last_shot_, *band), 3u);

  click_item("progress/Abbrechen");
  EXPECT_FALSE(a().opening);
  run(3);
  EXPECT_TRUE(a().start);
  EXPECT_FALSE(a().doc.path);
  EXPECT_FALSE(a().dialog);
  EXPECT_TRUE(loop_->running());
}

// Every way a file comes in reads it on the worker: the recent files, File › Open, a file
// dropped on the window and one named on the command line.
TEST_F(OpenWindow, EveryWayInReadsOnTheWorker) {
  const fs::path slow = long_pptx("Lang.pptx", SHORTER);
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"recent", [&] { a().commands.push_back(command::with_arg(command::FILE_RECENT, "0")); }},
      {"dialog",
       [&] {
         auto scripted = std::make_unique<gui::ScriptedDialogs>();
         scripted->answers.push_back({slow});
         a().dialogs = std::move(scripted);
         a().commands.emplace_back(command::FILE_OPEN);
       }},
      {"drop",
       [&] {
         gui::Event drop;
         drop.kind = gui::Event::Kind::file_dropped;
         drop.text = slow.string();
         loop_->inject(gui::ViewportId::root(), std::move(drop));
       }},
      {"command line", [] {}},
  };
  for (const auto& [way, start] : ways) {
    SCOPED_TRACE(way);
    open_app(way == "command line" ? std::vector<std::string>{slow.string()} : std::vector<std::string>{});
    ASSERT_TRUE(loop_);
    a().prefs.recent = {slow.string()};
    start();
    run(2);
    EXPECT_TRUE(a().opening);
    EXPECT_FALSE(a().doc.path);
    key(gui::Key::escape);
    EXPECT_FALSE(a().opening);
  }
}

// One hostile file handed to the running program while the first window holds unsaved work:
// the file's own window gets one line or the deck, the first window saves, the program lives.
struct Hostile {
  const char* name;
  std::function<std::string()> bytes;
  enum class Then { Fails, Opens, Either } then;
  std::size_t slides = 0;  // when it opens
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileHandOver : public OpenWindow, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileHandOver, TheFileGetsItsWindowAndTheUnsavedOneSaves) {
  const Hostile& h = GetParam();
  fs::path work;
  ASSERT_NO_FATAL_FAILURE(unsaved_window(work));
  become_instance();
  const fs::path file = tmp_.path / h.name;
  ASSERT_TRUE(plattform::atomic_write(file, h.bytes()));
  hand_over(file);
  // The limit only ends a test that would hang: a sanitized read of the long file takes seconds.
  ASSERT_TRUE(testsupport::eventually(
      [&] {
        run(1);
        const Seen s = other();
        return s.window && !s.opening && (s.message || s.path);
      },
      300s));
  run(6);  // its deck is drawn, navigator and canvas
  ASSERT_TRUE(loop_->running());
  const Seen s = other();
  ASSERT_TRUE(s.window);
  if (s.message) {
    EXPECT_NE(h.then, Hostile::Then::Opens) << dialogs::message_text(*s.message);
    EXPECT_EQ(dialogs::message_title(*s.message), "„" + std::string(h.name) + "“ lässt sich nicht öffnen.");
    const std::string line = dialogs::message_text(*s.message);
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  } else {
    EXPECT_NE(h.then, Hostile::Then::Fails);
    EXPECT_EQ(s.path, file);
    if (h.slides > 0) {
      EXPECT_EQ(s.slides, h.slides);
    }
    EXPECT_LT(s.media_bytes, std::uint64_t{1} << 30) << "no picture of gigabytes is kept";
  }
  shot(std::string("hostile-") + h.name, other_id());
  EXPECT_TRUE(saves(work, 3));
  EXPECT_FALSE(a().dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileHandOver,
    ::testing::Values(Hostile{"kaputt.pptx", hostile::broken_archive, Hostile::Then::Fails},
                      Hostile{"viele.pptx", [] { return hostile::pptx(LONG, false); }, Hostile::Then::Opens, LONG},
                      Hostile{"legende.pptx", [] { return hostile::pptx(1, true); }, Hostile::Then::Opens, 1},
                      Hostile{"bombe.slidora", hostile::media_bomb, Hostile::Then::Either}),
    [](const ::testing::TestParamInfo<Hostile>& param) {
      std::string n = param.param.name;
      for (char& c : n)
        if (c == '.') c = '_';
      return n;
    });

}  // namespace
