// What reading one document may take, for every reader of every program: an estimate of the
// memory the read holds and a count of the elements it makes (XML elements, paragraphs,
// runs, cells). Readers charge it while they read and stop at the first charge over it, so
// that a small file that would grow to gigabytes fails with one line instead of taking the
// process down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace plattform {

struct ReadLimits {
  // Far above a 1,000-page report (some hundred thousand paragraphs and runs, tens of
  // megabytes) and room for a million empty paragraphs or table cells; far below what makes
  // a desktop swap.
  std::uint64_t bytes = std::uint64_t{512} << 20;
  std::uint64_t elements = 4'000'000;
};

class ReadBudget {
 public:
  explicit ReadBudget(ReadLimits limits = {}) noexcept : limits_(limits) {}

  // Charges memory or elements; false once the budget is exceeded (and from then on).
  // Inline: a reader charges each element it makes, a call costs more than the sum.
  bool bytes(std::uint64_t n) noexcept {
    bytes_ += n;
    if (bytes_ > limits_.bytes && over_ == Over::No) over_ = Over::Bytes;
    return !over();
  }
  bool elements(std::uint64_t n = 1) noexcept {
    elements_ += n;
    if (elements_ > limits_.elements && over_ == Over::No) over_ = Over::Elements;
    return !over();
  }
  bool over() const noexcept { return over_ != Over::No; }
  // TooLarge with the one-line message naming the limit that was exceeded.
  Error error() const;

  const ReadLimits& limits() const noexcept { return limits_; }
  std::uint64_t bytes_taken() const noexcept { return bytes_; }
  std::uint64_t elements_taken() const noexcept { return elements_; }  // test hook

 private:
  enum class Over : std::uint8_t { No, Bytes, Elements };
  ReadLimits limits_;
  std::uint64_t bytes_ = 0, elements_ = 0;
  Over over_ = Over::No;
};

// "The file is too large to open (limit: …)." in the interface language; `limit` is
// written as it stands ("512 MB of memory" is made by the budget).
Error too_large_to_open_elements(std::uint64_t elements);
Error too_large_to_open_bytes(std::uint64_t bytes);
// The same message for a reader whose allocation failed.
Error too_large_to_open_memory();

// A file `read_file` would not hand over, worded for the user by its kind: missing, not
// allowed, not an ordinary file, or another failure of the system; only the file's name, never
// the path or the system's English reason. A TooLarge failure comes back as it is (each reader
// names its own limit).
Error unreadable(const std::filesystem::path& path, const Error& why);

// The rows of these messages, for the catalogue check and the programs' catalogues.
std::span<const TextRow> read_budget_texts() noexcept;

// Runs a reader and turns a failed allocation inside it into its TooLarge error, so that a
// file the budget did not foresee costs the read, never the process.
template <class F>
auto guarded_read(F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return tl::unexpected(too_large_to_open_memory());
  } catch (const std::length_error&) {
    return tl::unexpected(too_large_to_open_memory());
  }
}

}  // namespace plattform
