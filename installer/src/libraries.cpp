#include "installer/libraries.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "installer/phrases.h"
#include "plattform/files.h"

namespace installer {

namespace fs = std::filesystem;
using plattform::ErrorKind;
using plattform::fail;

namespace {

struct File {
  int fd = -1;
  explicit File(const fs::path& p) : fd(open(p.c_str(), O_RDONLY | O_CLOEXEC)) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (fd >= 0) close(fd);
  }
  bool read(std::uint64_t at, void* into, std::size_t n) const {
    return pread(fd, into, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
  }
};

tl::unexpected<plattform::Error> damaged(const fs::path& p) {
  const std::string name = shown_name(p.filename().string());
  return fail(ErrorKind::Damaged, name + " is damaged in the installer. Please download Tarvolo again.",
              "{} is damaged in the installer. Please download Tarvolo again.", {name});
}

}  // namespace

namespace {

// What the dynamic section of an ELF file names: its libraries and its own name.
struct Dynamic {
  bool elf = false;
  std::vector<std::string> needed;
  std::string soname;
};

plattform::Result<Dynamic> read_dynamic(const fs::path& executable) {
  const File f(executable);
  if (f.fd < 0) return plattform::fail_keyed(plattform::kind_of_errno(errno), "Could not read {}.", {executable.string()});
  Elf64_Ehdr eh{};
  if (!f.read(0, &eh, sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return Dynamic{};
  if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_phentsize != sizeof(Elf64_Phdr) ||
      eh.e_phnum > 256)
    return damaged(executable);
  std::vector<Elf64_Phdr> ph(eh.e_phnum);
  if (!f.read(eh.e_phoff, ph.data(), ph.size() * sizeof(Elf64_Phdr))) return damaged(executable);
  // Addresses in the dynamic section are virtual; the load segments map them to the file.
  auto offset_of = [&](std::uint64_t vaddr) -> std::optional<std::uint64_t> {
    for (const Elf64_Phdr& p : ph)
      if (p.p_type == PT_LOAD && vaddr >= p.p_vaddr && vaddr < p.p_vaddr + p.p_filesz) return p.p_offset + (vaddr - p.p_vaddr);
    return std::nullopt;
  };
  const auto dynamic = std::find_if(ph.begin(), ph.end(), [](const Elf64_Phdr& p) { return p.p_type == PT_DYNAMIC; });
  if (dynamic == ph.end()) return Dynamic{true, {}, {}};  // linked statically
  if (dynamic->p_filesz > (1u << 20)) return damaged(executable);
  std::vector<Elf64_Dyn> dyn(dynamic->p_filesz / sizeof(Elf64_Dyn));
  if (!f.read(dynamic->p_offset, dyn.data(), dyn.size() * sizeof(Elf64_Dyn))) return damaged(executable);
  std::optional<std::uint64_t> strtab;
  std::uint64_t strsz = 0;
  std::vector<std::uint64_t> needed;
  std::optional<std::uint64_t> soname;
  for (const Elf64_Dyn& d : dyn) {
    if (d.d_tag == DT_NULL) break;
    if (d.d_tag == DT_STRTAB) strtab = offset_of(d.d_un.d_ptr);
    if (d.d_tag == DT_STRSZ) strsz = d.d_un.d_val;
    if (d.d_tag == DT_NEEDED) needed.push_back(d.d_un.d_val);
    if (d.d_tag == DT_SONAME) soname = d.d_un.d_val;
  }
  if (needed.empty() && !soname) return Dynamic{true, {}, {}};
  if (!strtab || strsz == 0 || strsz > (16u << 20)) return damaged(executable);
  std::string table(strsz, '\0');
  if (!f.read(*strtab, table.data(), table.size())) return damaged(executable);
  Dynamic out{true, {}, {}};
  for (std::uint64_t at : needed) {
    if (at >= table.size()) return damaged(executable);
    out.needed.emplace_back(table.c_str() + at);
  }
  if (soname) {
    if (*soname >= table.size()) return damaged(executable);
    out.soname = table.c_str() + *soname;
  }
  return out;
}

}  // namespace

plattform::Result<std::vector<std::string>> needed_libraries(const fs::path& executable) {
  auto dynamic = read_dynamic(executable);
  if (!dynamic) return tl::unexpected(dynamic.error());
  return dynamic->needed;
}



plattform::Result<void> check_shared_library(const fs::path& file) {
  const File f(file);
  Elf64_Ehdr eh{};
  if (f.fd < 0 || !f.read(0, &eh, sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
      eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_machine != EM_X86_64 ||
      eh.e_type != ET_DYN)
    return damaged(file);
  // A library carries its own name; an executable built position-independent is ET_DYN too.
  auto dynamic = read_dynamic(file);
  if (!dynamic || dynamic->soname != file.filename().string()) return damaged(file);
  return {};
}

std::vector<fs::path> system_library_folders() {
  std::vector<fs::path> out{"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64",
                            "/lib", "/usr/lib", "/usr/local/lib"};
  std::error_code ec;
  for (fs::directory_iterator it("/etc/ld.so.conf.d", ec), last; !ec && it != last; it.increment(ec)) {
    if (it->path().extension() != ".conf") continue;
    auto text = plattform::read_file(it->path(), 1u << 16);
    if (!text) continue;
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      std::string line = text->substr(start, end - start);
      start = end + 1;
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
      if (line.starts_with("/")) out.emplace_back(line);
    }
  }
  return out;
}

std::string debian_package(const std::string& soname) {
  static const std::map<std::string, std::string> EXCEPTIONS = {
      {"libc.so.6", "libc6"},           {"libm.so.6", "libc6"},
      {"libgcc_s.so.1", "libgcc-s1"},   {"libz.so.1", "zlib1g"},
      {"libcrypto.so.3", "libssl3"},    {"libssl.so.3", "libssl3"},
      {"libicuuc.so.72", "libicu72"},   {"libicui18n.so.72", "libicu72"},
      {"libicudata.so.72", "libicu72"}, {"libGLU.so.1", "libglu1-mesa"},
      {"libpoppler-cpp.so.0", "libpoppler-cpp0v5"}, {"libglib-2.0.so.0", "libglib2.0-0"},
      {"libgio-2.0.so.0", "libglib2.0-0"},      {"libgobject-2.0.so.0", "libglib2.0-0"},
      {"libgmodule-2.0.so.0", "libglib2.0-0"},  {"libgthread-2.0.so.0", "libglib2.0-0"},
      {"libgdk-3.so.0", "libgtk-3-0"},          {"libharfbuzz.so.0", "libharfbuzz0b"},
      {"libjpeg.so.62", "libjpeg62-turbo"},     {"libxml2.so.2", "libxml2"},
      {"libatk-1.0.so.0", "libatk1.0-0"},       {"libatk-bridge-2.0.so.0", "libatk-bridge2.0-0"}};
  if (auto it = EXCEPTIONS.find(soname); it != EXCEPTIONS.end()) return it->second;
  const std::size_t so = soname.find(".so.");
  if (so == std::string::npos) return soname;
  std::string name = soname.substr(0, so), version = soname.substr(so + 4);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::replace(name.begin(), name.end(), '_', '-');
  return name + (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) ? "-" : "") + version;
}

std::optional<std::string> missing_library(const std::vector<std::string>& needed, const fs::path& carried,
                                           const std::vector<fs::path>& folders) {
  std::error_code ec;
  for (const std::string& soname : needed) {
    if (soname.find('/') != std::string::npos) continue;
    bool found = fs::exists(carried / soname, ec);
    for (const fs::path& folder : folders) found = found || fs::exists(folder / soname, ec);
    if (!found) return soname;
  }
  return std::nullopt;
}

}  // namespace installer
