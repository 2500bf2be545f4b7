// The multipart form that carries one attachment to the Orbela service.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace postiva::orbela {

// The file name as the form carries it: line feed, carriage return and double quote each
// become "_"; everything else, non-ASCII included, stays.
std::string form_name(std::string_view file_name);

// The whole request body: one part "datei" with the file's bytes unchanged, between the
// boundary lines. The boundary is not looked for in the content.
std::string upload_body(std::string_view boundary, std::string_view file_name,
                        std::span<const std::uint8_t> content);

}  // namespace postiva::orbela
