#include "plattform/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>

namespace plattform {

namespace {

std::atomic<bool> keeping_freed{false};

}  // namespace

void keep_freed_memory() noexcept {
  keeping_freed = true;
  // Up to 256 MiB of free memory stays at the heap's top; blocks under 32 MiB come from
  // the heap, so that large vectors are reused too instead of being mapped and unmapped.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void give_back_free_memory() noexcept { (void)malloc_trim(0); }

bool keeps_freed_memory() noexcept { return keeping_freed; }

namespace {

struct Rereadable {
  std::mutex mutex;  // held while pages are dropped, so that no mapping goes meanwhile
  std::map<const void*, std::size_t> mappings;
};

Rereadable& rereadable() {
  static Rereadable* r = new Rereadable();  // mappings may be forgotten while the process ends
  return *r;
}

}  // namespace

void note_rereadable_mapping(const void* p, std::size_t n) noexcept {
  if (p == nullptr || n == 0) return;
  try {
    std::lock_guard lock(rereadable().mutex);
    rereadable().mappings[p] = n;
  } catch (...) {
  }
}

void forget_rereadable_mapping(const void* p) noexcept {
  std::lock_guard lock(rereadable().mutex);
  rereadable().mappings.erase(p);
}

void drop_rereadable_pages() noexcept {
  std::lock_guard lock(rereadable().mutex);
  for (const auto& [p, n] : rereadable().mappings)
    (void)madvise(const_cast<void*>(p), n, MADV_DONTNEED);
}

void advise_huge_pages(void* p, std::size_t n) noexcept {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  if (p == nullptr || n < 2 * huge) return;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t b = (at + huge - 1) & ~(huge - 1);
  const std::uintptr_t e = (at + n) & ~(huge - 1);
  if (e > b) (void)madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

std::optional<std::string> tunables_with_huge_pages(const char* current) {
  constexpr std::string_view option = "glibc.malloc.hugetlb";
  const std::string_view now = current ? current : "";
  if (now.find(option) != std::string_view::npos) return std::nullopt;
  std::string out(now);
  if (!out.empty()) out += ':';
  out += option;
  out += "=1";
  return out;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TARVOLO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARVOLO_SANITIZED 1
#endif

void start_with_huge_pages(char** argv) noexcept {
#if defined(TARVOLO_SANITIZED)
  (void)argv;  // the sanitizers bring their own allocator
#else
  if (argv == nullptr || argv[0] == nullptr) return;
  try {
    const char* before = std::getenv("GLIBC_TUNABLES");
    auto value = tunables_with_huge_pages(before);
    if (!value) return;
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    if (setenv("GLIBC_TUNABLES", value->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not started again: go on as we are, and start others with what we were given.
    if (kept)
      setenv("GLIBC_TUNABLES", kept->c_str(), 1);
    else
      unsetenv("GLIBC_TUNABLES");
  } catch (...) {
  }
#endif
}

}  // namespace plattform
