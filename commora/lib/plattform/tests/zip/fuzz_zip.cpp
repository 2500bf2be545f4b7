// Any bytes as a ZIP archive: opening and reading every entry under small caps never
// crashes, hangs or gives out more than the caps allow; read from a file, the same bytes
// give the same entries and the same refusals.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/files.h"
#include "plattform/zip/archive.h"

namespace {

// Every entry's bytes or failure, then the total; nothing for an archive that does not open.
std::optional<std::vector<std::string>> everything(plattform::Result<plattform::zip::Reader> r) {
  if (!r) return std::nullopt;
  std::vector<std::string> out = r->names();
  for (std::size_t i = 0; i < r->names().size() && i < 64; ++i) {
    auto d = r->read(i, 4u << 20);
    if (d && d->size() > (4u << 20)) __builtin_trap();
    out.push_back(d ? "data " + *d : "fail " + d.error().message);
    (void)r->find(r->names()[i]);
  }
  if (r->total_read() > (8u << 20)) __builtin_trap();
  out.push_back(std::to_string(r->total_read()));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plattform::zip;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto from_memory = everything(Reader::open(bytes, Limits{8u << 20}));
  // A file in memory, written afresh for each input.
  static const int fd = ::memfd_create("fuzz-zip", MFD_CLOEXEC);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    return 0;
  auto file = plattform::FileReader::open("/proc/self/fd/" + std::to_string(fd));
  if (!file) return 0;
  if (everything(Reader::open_file(std::move(*file), Limits{8u << 20})) != from_memory) __builtin_trap();
  return 0;
}
