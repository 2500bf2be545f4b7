// Reading and writing "darstellung.json". Every read goes to the disk and every write re-reads
// first, so several windows of the process keep each other's members.
#include "settings/settings.h"

#include "konto/update.h"

#include <string>
#include <system_error>
#include <vector>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/json.h"

namespace settings {
namespace {

using json = nlohmann::json;

constexpr std::uint64_t MAX_FILE = 1 << 20;  // a preference file is a few dozen bytes
constexpr std::size_t MAX_DEPTH = 256;

std::optional<json> parse_strict(const std::string& text) {
  auto doc = plattform::parse_strict_json(text, MAX_DEPTH);
  if (!doc) return std::nullopt;
  return std::move(*doc);
}

const json* member(const json& doc, const char* key) {
  if (!doc.is_object()) return nullptr;
  auto it = doc.find(key);
  return it == doc.end() ? nullptr : &*it;
}

}  // namespace

std::string_view look_word(Look look) {
  switch (look) {
    case Look::Dark: return "dunkel";
    case Look::Light: return "hell";
    case Look::System: break;
  }
  return "system";
}

std::optional<std::filesystem::path> file() {
  if (!LIVE) return std::nullopt;
  return plattform::config_dir("Cellaro") / "darstellung.json";
}

nlohmann::json read() {
  auto path = file();
  if (!path) return json::object();
  auto text = plattform::read_file(*path, MAX_FILE);
  if (!text) return json::object();
  return parse_strict(*text).value_or(json::object());
}

plattform::Result<void> write(std::string_view key, nlohmann::json value) {
  json doc = read();
  // Null and other non-objects hold no preferences that could be kept.
  if (!doc.is_object()) doc = json::object();
  doc[std::string(key)] = std::move(value);
  auto path = file();
  if (!path) return plattform::fail_keyed(plattform::ErrorKind::NotFound, "no preference file");
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);  // a failure shows in the write
  // Object keys come out in byte order (the library keeps objects sorted); no spaces.
  std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
  return plattform::atomic_write(*path, text);
}

Look load() {
  json doc = read();
  const json* v = member(doc, "erscheinungsbild");
  if (v && v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    if (s == "dunkel") return Look::Dark;
    if (s == "hell") return Look::Light;
  }
  return Look::System;
}

void set(Look& preference, Look look) {
  preference = look;
  (void)write("erscheinungsbild", std::string(look_word(look)));
}

std::optional<cellaro::kern::Lang> lang() {
  json doc = read();
  const json* v = member(doc, "sprache");
  if (!v || !v->is_string()) return std::nullopt;
  return lang_from_code(v->get_ref<const std::string&>());
}

bool ribbon() {
  json doc = read();
  const json* v = member(doc, "menueband");
  return !(v && v->is_boolean() && !v->get<bool>());
}

std::string update_feed() {
  json doc = read();
  const json* v = member(doc, "update_feed");
  if (v && v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
  return std::string(konto::update::DEFAULT_FEED);
}

std::optional<cellaro::kern::Lang> lang_from_code(std::string_view code) { return plattform::lang_from_code(code); }

std::string_view lang_code(cellaro::kern::Lang lang) { return plattform::code(lang); }

}  // namespace settings
