// Writing the preferences in their one form, and reading them key by key.
#include "settings/stored_prefs.h"

#include <nlohmann/json.hpp>

#include <array>
#include <system_error>

#include "plattform/files.h"

namespace prefs {

namespace {

using json = nlohmann::json;

constexpr std::array<std::string_view, 3> APPEARANCE = {"System", "Light", "Dark"};
constexpr std::array<std::string_view, 3> TABS = {"Format", "Animate", "Document"};

std::string json_text(std::string_view s) {
  return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string flag(bool b) { return b ? "true" : "false"; }

// A string, or the one-key object form {"Light": null}, naming one of `names`.
template <class E, std::size_t N>
std::optional<E> named(const json& v, const std::array<std::string_view, N>& names) {
  std::string s;
  if (v.is_string())
    s = v.get<std::string>();
  else if (v.is_object() && v.size() == 1)
    s = v.begin().key();
  else
    return std::nullopt;
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == s) return static_cast<E>(i);
  return std::nullopt;
}

void take(const json& v, bool& out) {
  if (v.is_boolean()) out = v.get<bool>();
}
void take(const json& v, std::string& out) {
  if (v.is_string()) out = v.get<std::string>();
}

// The field at table position `i` from its JSON value; a value of the wrong kind is ignored.
void field(Prefs& p, std::size_t i, const json& v) {
  switch (i) {
    case 0:
      if (auto a = named<Appearance>(v, APPEARANCE)) p.appearance = *a;
      break;
    case 1: take(v, p.design); break;
    case 2: take(v, p.author); break;
    case 3:
      if (v.is_array()) {
        std::vector<std::string> list;
        for (const json& e : v)
          if (e.is_string() && list.size() < MAX_RECENT) list.push_back(e.get<std::string>());
        p.recent = std::move(list);
      }
      break;
    case 4: take(v, p.notes); break;
    case 5: take(v, p.outline); break;
    case 6: take(v, p.navigator); break;
    case 7:
      if (v.is_null())
        p.inspector.reset();
      else if (auto t = named<InspectorTab>(v, TABS))
        p.inspector = *t;
      break;
    case 8: take(v, p.presenter_view); break;
    case 9: take(v, p.guides); break;
    case 10: take(v, p.autosave); break;
    case 11: take(v, p.ribbon); break;
    case 12: take(v, p.asked_layout); break;
    case 13: take(v, p.grid); break;
    case 14: take(v, p.snap_grid); break;
    case 15:
      if (v.is_null())
        p.lang.reset();
      else if (v.is_string())
        p.lang = v.get<std::string>();
      break;
    default: break;
  }
}

constexpr std::array<std::string_view, 16> KEYS = {
    "appearance", "design",       "author",      "recent", "notes",    "outline", "navigator", "inspector",
    "presenter_view", "guides", "autosave", "ribbon", "asked_layout", "grid", "snap_grid", "lang"};

}  // namespace

std::string write(const Prefs& p) {
  std::string recent = "[]";
  if (!p.recent.empty()) {
    recent = "[\n";
    for (std::size_t i = 0; i < p.recent.size(); ++i) {
      recent += "    " + json_text(p.recent[i]);
      recent += i + 1 < p.recent.size() ? ",\n" : "\n";
    }
    recent += "  ]";
  }
  const std::array<std::string, 16> values = {
      json_text(APPEARANCE[static_cast<std::size_t>(p.appearance)]),
      json_text(p.design),
      json_text(p.author),
      recent,
      flag(p.notes),
      flag(p.outline),
      flag(p.navigator),
      p.inspector ? json_text(TABS[static_cast<std::size_t>(*p.inspector)]) : "null",
      flag(p.presenter_view),
      flag(p.guides),
      flag(p.autosave),
      flag(p.ribbon),
      flag(p.asked_layout),
      flag(p.grid),
      flag(p.snap_grid),
      p.lang ? json_text(*p.lang) : "null",
  };
  std::string out = "{\n";
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    out += "  \"" + std::string(KEYS[i]) + "\": " + values[i];
    out += i + 1 < KEYS.size() ? ",\n" : "\n";
  }
  out += "}";
  return out;
}

Prefs read(std::string_view text) {
  Prefs p;
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return p;
  if (doc.is_array()) {
    for (std::size_t i = 0; i < doc.size() && i < KEYS.size(); ++i) field(p, i, doc[i]);
    return p;
  }
  if (!doc.is_object()) return p;
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    const auto it = doc.find(std::string(KEYS[i]));
    if (it != doc.end()) field(p, i, *it);
  }
  return p;
}

Prefs load(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return {};
  // The file is small; a huge one is no file of ours.
  auto text = plattform::read_file(*folder / FILE_NAME, 1u << 20);
  if (!text) return {};
  return read(*text);
}

void save(const std::optional<std::filesystem::path>& folder, const Prefs& p) {
  if (!folder) return;
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  (void)plattform::atomic_write(*folder / FILE_NAME, write(p));
}

}  // namespace prefs
