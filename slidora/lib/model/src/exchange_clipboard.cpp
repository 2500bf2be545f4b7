// The history of this process's copies and the exchange document that other processes of the
// user read. The document sits in the user's private runtime folder; it is replaced whole, and
// read only when it is a regular file of ours within the size cap.
#include "slidora/model/exchange_clipboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "slidora/model/exchange.h"
#include "slidora/model/json.h"
#include "plattform/chars.h"
#include "plattform/dirs.h"
#include "plattform/files.h"

namespace slidora::model::exchange {

ClipboardHistory CLIPBOARD_HISTORY;

namespace {

using plattform::ErrorKind;

std::string normalised(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  out.resize(plattform::trim_end(out, plattform::Space::unicode).size());
  return out;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

plattform::Result<std::string> read_own_file(const std::filesystem::path& path, std::uint64_t cap) {
  // No following links, and no waiting on a pipe someone put there.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    const int err = errno;
    // The system's own words for why.
    return plattform::fail_outside(err == ELOOP ? ErrorKind::Permission : plattform::kind_of_errno(err),
                                   path.string() + ": " + std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return plattform::fail_outside(ErrorKind::Io, path.string() + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return plattform::fail_keyed(ErrorKind::Invalid, "{} is not a regular file", {path.string()});
  if (st.st_uid != ::geteuid())
    return plattform::fail_keyed(ErrorKind::Permission, "{} belongs to another user", {path.string()});
  if (static_cast<std::uint64_t>(st.st_size) > cap)
    return plattform::fail_keyed(ErrorKind::TooLarge, "{} is larger than {} MiB", {path.string(), std::to_string(cap >> 20)});
  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return plattform::fail_outside(ErrorKind::Io, path.string() + ": " + std::strerror(errno));
    if (n == 0) break;  // shortened while we read: what is there is all there is
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

json::Value* member(json::Value& object, std::string_view key) {
  for (json::Member& m : object.members)
    if (m.key == key) return &m.value;
  return nullptr;
}

}  // namespace

bool same_clipboard_text(std::string_view stored, std::string_view current) {
  if (plattform::trim(stored, plattform::Space::unicode).empty()) return false;
  return normalised(stored) == normalised(current);
}

void store_clipboard_shapes(std::string_view text, std::string_view payload) {
  {
    std::lock_guard lock(CLIPBOARD_HISTORY.mutex);
    auto& entries = CLIPBOARD_HISTORY.entries;
    std::erase_if(entries, [&](const ClipboardEntry& e) { return same_clipboard_text(e.text, text); });
    entries.push_back({std::string(text), std::string(payload)});
    if (entries.size() > HISTORY_LIMIT) entries.erase(entries.begin());
  }
  (void)write_document(document_path(), text, payload);
}

std::optional<std::string> clipboard_shapes(std::string_view text) {
  {
    std::lock_guard lock(CLIPBOARD_HISTORY.mutex);
    const auto& entries = CLIPBOARD_HISTORY.entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (same_clipboard_text(it->text, text)) return it->payload;
  }
  auto entry = read_document(document_path());
  if (!entry || !same_clipboard_text(entry->text, text)) return std::nullopt;
  return std::move(entry->payload);
}

std::optional<std::string> payload_for(std::string_view pasteboard_text) {
  if (pasteboard_text.starts_with(INLINE_PREFIX)) return std::string(pasteboard_text.substr(INLINE_PREFIX.size()));
  return clipboard_shapes(pasteboard_text);
}

std::filesystem::path document_path() { return plattform::runtime_dir() / std::string(DOCUMENT_NAME); }

plattform::Result<void> write_document(const std::filesystem::path& path, std::string_view text,
                                       std::string_view payload) {
  std::string bytes = R"({"shapes":)";
  json::write_string(bytes, payload);
  bytes += R"(,"text":)";
  json::write_string(bytes, text);
  bytes += '}';
  if (bytes.size() > MAX_DOCUMENT)
    return plattform::fail_keyed(ErrorKind::TooLarge, "the copy is larger than {} MiB", {std::to_string(MAX_DOCUMENT >> 20)});
  return plattform::atomic_write(path, bytes);
}

plattform::Result<ClipboardEntry> read_document(const std::filesystem::path& path) {
  auto bytes = read_own_file(path, MAX_DOCUMENT);
  if (!bytes) return tl::unexpected(bytes.error());
  // The document holds two strings; anything much bigger in count is not ours.
  auto value = parse_bounded(*bytes, 64);
  if (!value) return tl::unexpected(value.error());
  bytes->clear();
  bytes->shrink_to_fit();
  if (value->kind != json::Value::Kind::Object)
    return plattform::fail_keyed(ErrorKind::Shape, "the exchange document is not an object");
  json::Value* text = member(*value, "text");
  json::Value* shapes = member(*value, "shapes");
  if (!text || text->kind != json::Value::Kind::String)
    return plattform::fail_keyed(ErrorKind::MissingKey, "the exchange document has no text");
  if (!shapes || shapes->kind != json::Value::Kind::String)
    return plattform::fail_keyed(ErrorKind::MissingKey, "the exchange document has no shapes");
  return ClipboardEntry{std::move(text->text), std::move(shapes->text)};
}

}  // namespace slidora::model::exchange
