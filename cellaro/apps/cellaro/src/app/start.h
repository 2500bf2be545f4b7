// What a start of the program decides before any window exists: the interface language,
// the document of a window from its arguments, and the file-store request among them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/doc/doc.h"
#include "cellaro/kern/lang.h"

namespace app {

// ---- Language ---------------------------------------------------------------------------

// The interface language of a start: the suite's one rule over the stored choice and the
// environment.
cellaro::kern::Lang start_lang(std::optional<cellaro::kern::Lang> stored);

// Sets the interface language, the engine's language and the menu strip's words together.
void apply_lang(cellaro::kern::Lang lang);

// ---- Failures shown to the user -----------------------------------------------------------

// The one way a failure reaches the user: a title and the failure's own message. Until the
// dialogs are installed it is one line on standard error.
using Alert = std::function<void(std::string_view title, std::string_view text)>;
void set_alert(Alert alert);  // empty: back to standard error
void alert(std::string_view title, std::string_view text);

// ---- Arguments ----------------------------------------------------------------------------

// The program's arguments without the program path, kept as the system gave them.
std::vector<std::string> arguments(int argc, char** argv);


// The arguments that are valid UTF-8, in order.
std::vector<std::string> utf8_only(const std::vector<std::string>& args);

// The document a window opens with. Only the first argument counts: "--beispiel" gives the
// German sample, another option ("--…") or nothing a blank workbook, and anything else is a
// path that is opened (when it is missing, a folder or unreadable: an alert, then a blank
// workbook).
cellaro::doc::Doc start_doc(const std::vector<std::string>& args);

// The German sample workbook in a document without a path, whatever the interface language.
cellaro::doc::Doc sample_doc();

// "--orbela", id, version, name [, right, owner]: the file of the store a window is to
// download once its account is signed in (its change time unknown; "bearbeiten" the edit
// right, any other right view); none when the arguments are not such a request.
std::optional<cellaro::doc::Remote> cloud_args(const std::vector<std::string>& utf8_args);

// An unsigned decimal number: optional "+", digits only, within 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);

// The first argument names a file that a running instance should open instead.
bool hands_over(const std::vector<std::string>& args);

}  // namespace app
