// "ui.json": the strict reader, the fixed written layout and the file's road to disk.
#include "postiva/ui/prefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "plattform/files.h"
#include "plattform/format.h"
#include "plattform/json.h"
#include "plattform/log.h"

namespace postiva::ui {

namespace {

using json = nlohmann::json;

constexpr std::string_view prefs_file = "ui.json";
// Sixteen keys, some of them lists the user fills; a file far beyond this is not ours.
constexpr std::uint64_t max_prefs_file = 16ull << 20;
constexpr std::size_t max_prefs_depth = 8;

template <class E>
struct Word {
  E value;
  std::string_view word;
};

constexpr std::array<Word<Page>, 2> page_words{{{Page::Mail, "Mail"}, {Page::Calendar, "Calendar"}}};
constexpr std::array<Word<ReadingPane>, 3> pane_words{
    {{ReadingPane::Right, "Right"}, {ReadingPane::Bottom, "Bottom"}, {ReadingPane::Off, "Off"}}};
constexpr std::array<Word<CalendarView>, 5> view_words{{{CalendarView::Day, "Day"},
                                                         {CalendarView::WorkWeek, "WorkWeek"},
                                                         {CalendarView::Week, "Week"},
                                                         {CalendarView::Month, "Month"},
                                                         {CalendarView::Agenda, "Agenda"}}};

template <class E, std::size_t N>
std::string_view word_of(const std::array<Word<E>, N>& words, E value) {
  for (const auto& w : words)
    if (w.value == value) return w.word;
  return words[0].word;
}

template <class E, std::size_t N>
bool read_word(const json& v, const std::array<Word<E>, N>& words, E& out) {
  if (!v.is_string()) return false;
  for (const auto& w : words) {
    if (w.word == v.get_ref<const std::string&>()) {
      out = w.value;
      return true;
    }
  }
  return false;
}

bool read_flag(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// Whole numbers only: 10.5, 10.0 and -1 are no seconds.
bool read_u32(const json& v, std::uint32_t& out) {
  if (!v.is_number_unsigned()) return false;
  const auto n = v.get<std::uint64_t>();
  if (n > std::numeric_limits<std::uint32_t>::max()) return false;
  out = static_cast<std::uint32_t>(n);
  return true;
}

bool read_f32(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool read_texts(const json& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  std::vector<std::string> got;
  for (const json& item : v) {
    if (!item.is_string()) return false;
    got.push_back(item.get<std::string>());
  }
  out = std::move(got);
  return true;
}

bool read_favorites(const json& v, std::vector<Favorite>& out) {
  if (!v.is_array()) return false;
  std::vector<Favorite> got;
  for (const json& item : v) {
    if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_string()) return false;
    got.push_back({item[0].get<std::string>(), item[1].get<std::string>()});
  }
  out = std::move(got);
  return true;
}

bool read_lang(const json& v, Lang& out) {
  if (!v.is_string()) return false;
  auto l = text::lang_from_name(v.get_ref<const std::string&>());
  if (!l) return false;
  out = *l;
  return true;
}

bool read_key(const std::string& key, const json& v, Prefs& p) {
  if (key == "lang") return read_lang(v, p.lang);
  if (key == "page") return read_word(v, page_words, p.page);
  if (key == "reading_pane") return read_word(v, pane_words, p.reading_pane);
  if (key == "remote_images") return read_flag(v, p.remote_images);
  if (key == "image_senders") return read_texts(v, p.image_senders);
  if (key == "notify") return read_flag(v, p.notify);
  if (key == "undo_send") return read_u32(v, p.undo_send);
  if (key == "calendar_view") return read_word(v, view_words, p.calendar_view);
  if (key == "hidden_calendars") return read_texts(v, p.hidden_calendars);
  if (key == "day_start") return read_u32(v, p.day_start);
  if (key == "day_end") return read_u32(v, p.day_end);
  if (key == "mark_read") return read_flag(v, p.mark_read);
  if (key == "sidebar_width") return read_f32(v, p.sidebar_width);
  if (key == "list_width") return read_f32(v, p.list_width);
  if (key == "favorites") return read_favorites(v, p.favorites);
  if (key == "collapsed") return read_texts(v, p.collapsed);
  return true;  // a key of another version: skipped whatever it holds
}

// [SECTION] Writing

plattform::OrderedJson texts(const std::vector<std::string>& list) {
  plattform::OrderedJson out = plattform::OrderedJson::array();
  for (const std::string& t : list) out.push_back(t);
  return out;
}

plattform::OrderedJson favorites(const std::vector<Favorite>& list) {
  plattform::OrderedJson out = plattform::OrderedJson::array();
  for (const Favorite& f : list) out.push_back(plattform::OrderedJson::array({f.mailbox, f.folder}));
  return out;
}

// What the window can draw: a sidebar and a list of sensible widths, working hours inside a
// day, an undo period the toast can count down.
constexpr float min_sidebar = 120, max_sidebar = 600;
constexpr float min_list = 300, max_list = 8192;
constexpr std::uint32_t max_undo_send = 30;

float width_in(float w, float lo, float hi, float fallback) {
  if (!std::isfinite(w)) return fallback;
  return std::clamp(w, lo, hi);
}

}  // namespace

Prefs clamped(Prefs p) {
  const Prefs defaults;
  p.sidebar_width = width_in(p.sidebar_width, min_sidebar, max_sidebar, defaults.sidebar_width);
  p.list_width = width_in(p.list_width, min_list, max_list, defaults.list_width);
  p.undo_send = std::min(p.undo_send, max_undo_send);
  p.day_start = std::min<std::uint32_t>(p.day_start, 22);
  p.day_end = std::clamp<std::uint32_t>(p.day_end, p.day_start + 1, 24);
  return p;
}

std::optional<Prefs> prefs_from_json(std::string_view text) {
  auto doc = plattform::parse_strict_json(text, max_prefs_depth);
  if (!doc || !doc->is_object()) return std::nullopt;
  Prefs p;
  // One value that cannot be read keeps its default; it never costs the others.
  for (const auto& [key, value] : doc->items())
    if (!read_key(key, value, p)) plattform::log::warn("postiva", "ui.json: \"{}\" cannot be read, its default applies", key);
  return clamped(std::move(p));
}

std::string prefs_to_json(const Prefs& given) {
  const Prefs p = clamped(given);
  plattform::OrderedJson j;
  j["lang"] = std::string(text::lang_name(p.lang));
  j["page"] = std::string(word_of(page_words, p.page));
  j["reading_pane"] = std::string(word_of(pane_words, p.reading_pane));
  j["remote_images"] = p.remote_images;
  j["image_senders"] = texts(p.image_senders);
  j["notify"] = p.notify;
  j["undo_send"] = p.undo_send;
  j["calendar_view"] = std::string(word_of(view_words, p.calendar_view));
  j["hidden_calendars"] = texts(p.hidden_calendars);
  j["day_start"] = p.day_start;
  j["day_end"] = p.day_end;
  j["mark_read"] = p.mark_read;
  // A float member is always written with a fraction, as the file has always said "232.0".
  j["sidebar_width"] = p.sidebar_width;
  j["list_width"] = p.list_width;
  j["favorites"] = favorites(p.favorites);
  j["collapsed"] = texts(p.collapsed);
  return plattform::write_json(j, 2);
}

PrefsRead read_prefs(const std::filesystem::path& folder) {
  PrefsRead r;
  if (folder.empty()) {
    r.prefs.lang = text::start_lang(r.file);
    return r;
  }
  const std::filesystem::path file = folder / prefs_file;
  auto bytes = plattform::read_file(file, max_prefs_file);
  if (!bytes && bytes.error().kind == plattform::ErrorKind::NotFound) {
    r.prefs.lang = text::start_lang(r.file);
    return r;
  }
  std::optional<Prefs> prefs;
  if (bytes) prefs = prefs_from_json(*bytes);
  if (!prefs) {
    // Too large, not readable or not valid: set aside, so that the exit's write replaces nothing.
    r.file.kind = text::UiFile::Kind::invalid;
    r.prefs.lang = text::start_lang(r.file);
    auto aside = plattform::set_aside(file);
    r.set_aside = aside ? *aside : file;
    r.write = aside.has_value();
    plattform::log::warn("postiva", "{} is no valid preferences, kept as {}", file.string(), r.set_aside->string());
    return r;
  }
  r.file.kind = text::UiFile::Kind::read;
  r.file.lang = prefs->lang;
  r.prefs = std::move(*prefs);
  return r;
}

std::optional<std::string> prefs_notice(const PrefsRead& read) {
  if (!read.set_aside) return std::nullopt;
  return plattform::fill(text::t(read.prefs.lang, "Die Einstellungen konnten nicht gelesen werden, es gelten die Standardwerte. Die Datei liegt unter {}",
                                 "The settings could not be read; the defaults apply. The file is at {}"),
                         {read.set_aside->string()});
}

plattform::Result<void> write_prefs(const std::filesystem::path& folder, const Prefs& prefs) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return plattform::atomic_write(folder / prefs_file, prefs_to_json(prefs));
}

}  // namespace postiva::ui
