// Hostile inputs run in a forked child under a memory cap, so that a regression fails the
// test instead of exhausting the machine. An address-space limit works in plain builds;
// AddressSanitizer reserves terabytes of shadow up front, so there the whole test
// executable runs with the sanitizer's own cap on mapped memory (memory_cap_test.cpp).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "testsupport/child.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERN_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KERN_TESTS_ASAN 1
#endif

namespace cellaro::kern::testing {

// The address space the process has mapped now, in bytes.
inline std::uint64_t mapped_now() {
  unsigned long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return std::uint64_t{pages} * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Resident memory now, and the most the process has had resident, in bytes. In a child the
// peak starts at what the parent had resident when it forked.
inline std::uint64_t rss_now() {
  unsigned long size = 0, pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu %lu", &size, &pages) != 2) pages = 0;
    std::fclose(f);
  }
  return std::uint64_t{pages} * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}
inline std::uint64_t rss_peak() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return std::uint64_t(u.ru_maxrss) * 1024;
}

// Runs `body` in a child that may map at most `cap` bytes more than it starts with and may
// spend four minutes of processor time (sanitized bodies take about one); the result is the body's return value, or 128 + the signal that ended it
// (an uncaught std::bad_alloc aborts).
inline int capped(std::uint64_t cap, const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
#ifndef KERN_TESTS_ASAN
    rlimit r{};
    r.rlim_cur = r.rlim_max = mapped_now() + cap;
    ::setrlimit(RLIMIT_AS, &r);
#else
    (void)cap;
#endif
    testsupport::limit_child(std::chrono::minutes(4), std::chrono::minutes(20));
    int rc = body();
    std::fflush(nullptr);
    ::_exit(rc);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace cellaro::kern::testing
