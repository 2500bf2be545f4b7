// What the demonstration backend's sources share: the sample's cast and the folder keys.
#pragma once

#include <string>
#include <string_view>

#include "postiva/engine/model.h"

namespace postiva::demo {

inline constexpr std::string_view inbox = "eingang";
inline constexpr std::string_view flagged_view = "markiert";
inline constexpr std::string_view drafts_folder = "entwuerfe";
inline constexpr std::string_view sent_folder = "gesendet";
inline constexpr std::string_view archive_folder = "archiv";
inline constexpr std::string_view junk = "spam";
inline constexpr std::string_view trash = "papierkorb";

inline constexpr model::Size size_limit = 26'214'400;  // 25 MiB

// The signed-in user, the owner of the sample company.
inline constexpr std::string_view owner_name = "Katrin Brandt";
inline constexpr std::string_view owner_address = "katrin.brandt@brandt-bau.example";

inline bool is_trash_or_junk(std::string_view folder) { return folder == trash || folder == junk; }

// The name as stored when it is not blank, else the address.
std::string display(const model::Person& person);

// Whether the message has an attachment that is not an inline picture.
bool has_real_attachment(const model::Message& m);

}  // namespace postiva::demo
