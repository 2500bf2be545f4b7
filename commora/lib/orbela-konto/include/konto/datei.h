// The one record of a file in the Orbela store, own or shared, as every program and document
// keeps it; read from the store's answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace konto::dateien {

// What the user may do with a file: their own, or shared with them to edit or to view.
enum class Right : std::uint8_t { Own, Edit, View };

// One file of the store, own or shared.
struct OrbelaFile {
  std::string id;
  std::string name{};         // with the store's extension when it sent one apart ("ext")
  std::string changed{};      // the last change as the store sent it (ISO 8601), may be empty
  std::uint64_t version = 1;  // what an update's version check names
  std::string owner{};        // the owner's display name; empty for an own file
  Right right = Right::Own;

  bool own() const { return right == Right::Own; }
  bool writable() const { return right != Right::View; }
  // The change time up to the minute with a blank for the "T": "2026-03-01 09:15".
  std::string changed_shown() const;

  // An entry of a list or of a save's answer (also inside "datei"): "id" a text or a
  // non-negative integer, "name" a text, else none. "geaendert_am" (or "updated_at"),
  // "version", "besitzer" {"name"} and "recht" ("bearbeiten") when they read.
  static std::optional<OrbelaFile> from_json(const nlohmann::json& j);
  bool operator==(const OrbelaFile&) const = default;
};

}  // namespace konto::dateien
