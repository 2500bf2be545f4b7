// The body of the cloud file browser: the user's own presentations and those shared with the
// user, filtered by a search text; a click picks one to fetch.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "konto_ui/geteilt.h"
#include "look/look.h"
#include "orbela/orbela.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace orbela {

using SharedList = plattform::Result<std::vector<konto_ui::teilen::Geteilt>>;

// The browser's state in the window's dialog slot.
struct Browser {
  std::vector<OrbelaFile> own;
  std::string search;
  bool loading = true;   // a list or a file is on its way
  bool discard = false;  // opened by the variant that gives up unsaved changes
};

// The indices of the own files whose name holds the search text, letter case aside.
std::vector<std::size_t> own_shown(const std::vector<OrbelaFile>& own, std::string_view search);
// The indices of the shared files whose name or owner holds the search text.
std::vector<std::size_t> shared_shown(const std::vector<konto_ui::teilen::Geteilt>& shared, std::string_view search);
// The first ten bytes of the time of the last change, when they end a character; else "".
std::string date_of(std::string_view changed);
// A row of the own list: the name, four blanks and the date.
std::string row_text(const OrbelaFile& f);

// Draws the body in a scroll area; the file chosen in this frame. While `loading` only a busy
// mark shows, turned by `now` (seconds).
std::optional<OrbelaFile> file_lists(const look::Palette& l, const Browser& b, const std::optional<SharedList>& shared,
                                     plattform::Lang lang, double now);

}  // namespace orbela
