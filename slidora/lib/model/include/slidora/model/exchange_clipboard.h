// Where a copy's payload waits for its paste: the process-wide history that the windows of one
// process share, and the exchange document through which the processes of one user meet. Both
// tie a payload to the plain text that went on the pasteboard with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace slidora::model::exchange {

struct ClipboardEntry {
  std::string text;     // what went on the pasteboard
  std::string payload;  // the shapes and media of that copy
  bool operator==(const ClipboardEntry&) const = default;
};

// The last copies of this process, oldest first; the lock is held only to search or change it.
struct ClipboardHistory {
  std::mutex mutex;
  std::vector<ClipboardEntry> entries;
};
inline constexpr std::size_t HISTORY_LIMIT = 8;

extern ClipboardHistory CLIPBOARD_HISTORY;

// A pasteboard text that carries its payload after this prefix needs no history or document.
inline constexpr std::string_view INLINE_PREFIX = "slidora-shapes:";

inline constexpr std::string_view DOCUMENT_NAME = "slidora-zwischenablage.json";
// A larger document is not read (the payload as an escaped string, and the text).
inline constexpr std::uint64_t MAX_DOCUMENT = 384ull << 20;

// Whether the current pasteboard text is the stored one: never for a blank stored text;
// carriage returns and trailing white space do not count, leading white space does.
bool same_clipboard_text(std::string_view stored, std::string_view current);

// Remembers the copy in the history (an entry of the same text goes) and writes the exchange
// document; a document that cannot be written is left as it was, silently.
void store_clipboard_shapes(std::string_view text, std::string_view payload);

// The payload copied with this pasteboard text: the newest matching history entry, else the
// exchange document's when its text matches.
std::optional<std::string> clipboard_shapes(std::string_view text);

// The payload for a paste: the text after INLINE_PREFIX, else clipboard_shapes.
std::optional<std::string> payload_for(std::string_view pasteboard_text);

// The exchange document in the user's private runtime folder (0700, ours).
std::filesystem::path document_path();

// {"shapes": payload as a string, "text": text}, replacing the file atomically.
plattform::Result<void> write_document(const std::filesystem::path& path, std::string_view text,
                                       std::string_view payload);

// The document's entry. Refused: a link, anything but a regular file, a file of another user,
// one larger than MAX_DOCUMENT, and text that is not such an object.
plattform::Result<ClipboardEntry> read_document(const std::filesystem::path& path);

}  // namespace slidora::model::exchange
