// The state of one Slidora window and the only place that runs its commands.
//
// [SECTION] index: the record (this file); construction, tidying, language, notices and the
// logic step of a frame (app.cpp); the command table (commands.cpp); drawing (draw.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/start.h"
#include "doc/doc.h"
#include "plattform/gui/context.h"
#include "plattform/lang.h"
#include "prefs/prefs.h"
#include "start/start.h"
#include "canvas/canvas.h"

namespace app {

struct Notice {
  std::string text;  // as shown, in the language of its posting
  double posted = 0;  // seconds of the toolkit's clock
};

// How long a notice shows, and when it starts to fade.
inline constexpr double NOTICE_SECONDS = 2.2;
inline constexpr double NOTICE_FADE_FROM = 1.6;

struct App {
  // [SECTION] Document and view
  doc::Doc doc;
  std::size_t current = 0;             // the current slide
  std::vector<std::uint64_t> selection;  // shape ids on the current slide, in selection order

  // [SECTION] Queues: commands run at the start of the next frame; this frame's shortcuts
  std::vector<std::string> commands;
  std::vector<std::string> key_commands;

  // [SECTION] Preferences, look and window
  prefs::Prefs prefs;
  std::optional<std::filesystem::path> data_folder;
  plattform::Lang lang = plattform::Lang::De;
  std::string title;  // as last sent to the window
  std::optional<Notice> notice;
  std::optional<start::Start> start;
  bool close_confirmed = false;
  canvas::Kit slides;  // the slide painter's textures and glyphs
  double clock = 0;  // the toolkit's time at the start of this frame

  // A window's state for its start arguments, with preferences read from `folder`.
  static App with_args(const Args& args, std::optional<std::filesystem::path> folder);

  // [SECTION] app.cpp
  // The current slide; the index is held within the deck.
  const model::Slide& current_slide() const;
  // Restores the invariants: a slide at least, `current` on it, a selection of its shapes.
  void tidy();
  void set_lang(plattform::Lang l);
  void save_prefs() const;
  // A German source text shown translated for a moment.
  void notify(std::string_view text, double now);
  void notify_owned(std::string text, double now);
  // The document's name, then " (bearbeitet)" translated while it has unsaved changes.
  std::string window_title() const;
  // The logic of one frame, before drawing: look, queued commands, close request and title.
  void frame_logic(plattform::gui::Context& ctx);

  // [SECTION] commands.cpp
  void run(plattform::gui::Context& ctx, std::string_view id);
  // Opens a file into this window; a failure is a notice and the document stays.
  void open_file(const std::string& path);
  void new_presentation(std::string_view design);
};

// The interface language of the preferences' code, else the system's.
plattform::Lang prefs_lang(const prefs::Prefs& p);
// The current local date and time, "YYYY-MM-DD HH:MM:SS".
std::string now_text();

}  // namespace app
