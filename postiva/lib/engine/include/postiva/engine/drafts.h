// The drafts file: one pretty-printed JSON array of drafts per account, kept on the machine for
// mail the service did not take. Read all or nothing; written atomically, private to the user.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace postiva::model {

// What the reader says of a file of the wrong shape, in four languages.
std::span<const plattform::TextRow> drafts_rows() noexcept;

// The file name stem made from the account text; none when nothing usable is left.
std::optional<std::string> drafts_stem(std::string_view account);

// The account's drafts file below the program's data folder; none without a stem or a home.
std::optional<std::filesystem::path> drafts_path(std::string_view account);

// The file's text for these drafts; fails only on text that is not UTF-8.
plattform::Result<std::string> drafts_to_json(const std::vector<Draft>& drafts);

// Every draft of the text, or an error for the first fault anywhere in it.
plattform::Result<std::vector<Draft>> drafts_from_json(std::string_view text);

// Writes the complete list to the account's file, or removes the file for an empty list. A
// failed write leaves the earlier file as it was (and no empty one where there was none).
plattform::Result<void> keep_drafts(std::string_view account, const std::vector<Draft>& drafts);

// The drafts of the account's file in file order; empty when there is no usable file.
std::vector<Draft> kept_drafts(std::string_view account);

}  // namespace postiva::model
