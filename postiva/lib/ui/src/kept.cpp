// Kept drafts: the engine's all-or-nothing file, read draft by draft when it has a fault.
#include "ui/kept.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/drafts.h"
#include "plattform/files.h"
#include "plattform/json.h"
#include "plattform/log.h"
#include "ui/prefs.h"

namespace postiva::ui {

namespace {
constexpr std::uint64_t max_kept_file = 64ull << 20;
constexpr std::size_t max_kept_depth = 16;
}  // namespace

std::vector<model::Draft> read_kept(std::string_view account) {
  auto path = model::drafts_path(account);
  if (!path) return {};
  auto text = plattform::read_file(*path, max_kept_file);
  if (!text) return {};
  auto all = model::drafts_from_json(*text);
  if (all) return std::move(*all);

  auto aside = plattform::set_aside(*path);
  plattform::log::warn("postiva", "{}: {}; kept as {}", path->string(), all.error().message,
                       aside ? aside->string() : std::string("(not moved)"));
  std::vector<model::Draft> good;
  auto doc = plattform::parse_strict_json(*text, max_kept_depth);
  if (!doc || !doc->is_array()) return good;
  for (const nlohmann::json& item : *doc) {
    auto one = model::drafts_from_json(nlohmann::json::array({item}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (one && one->size() == 1) good.push_back(std::move(one->front()));
  }
  return good;
}

void write_kept(std::string_view account, const std::vector<model::Draft>& drafts) {
  model::keep_drafts(account, drafts);
}

}  // namespace postiva::ui
