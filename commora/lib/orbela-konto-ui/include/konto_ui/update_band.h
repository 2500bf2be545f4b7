// The band that announces a newer Tarvolo: the two versions, "Download" and "Later". The host
// decides where it sits, when it shows and what the answers do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "konto_ui/draw.h"
#include "konto_ui/text.h"

namespace konto_ui {

enum class UpdateAnswer : std::uint8_t { Download = 0, Later = 1, Nothing = 2 };

// The second line: "{new}" replaced by the offered version first, then "{own}" by the
// installed one (so an offered text holding "{own}" is replaced again).
std::string update_version_line(text::Lang lang, std::string_view own, std::string_view offered);

// One row across the available width; Download or Later only in the frame of the click.
UpdateAnswer update_band(const look::Palette& palette, text::Lang lang, std::string_view own,
                         std::string_view offered);

}  // namespace konto_ui
