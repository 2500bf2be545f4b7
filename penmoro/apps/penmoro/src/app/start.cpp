// Reading a window's start request from its arguments.
#include "app/start.h"

#include <limits>

#include "plattform/utf8.h"

namespace app {

std::optional<Shared> Shared::from_arg(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view mode = value.substr(0, colon);
  if (mode != "bearbeiten" && mode != "ansehen") return std::nullopt;
  return Shared{mode == "bearbeiten", std::string(value.substr(colon + 1))};
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

Launch parse_args(const std::vector<std::string>& args) {
  Launch state;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A switch with a value takes the next argument whatever it looks like.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--leer") {
      state.v = Launch::Blank{};
    } else if (a == "--vorlage") {
      const auto v = value();
      state.v = Launch::Template{v ? parse_unsigned(*v).value_or(0) : 0};
    } else if (a == "--orbela") {
      const auto v = value();
      auto* file = std::get_if<Launch::File>(&state.v);
      if (!v || file == nullptr) continue;
      const std::size_t colon = v->rfind(':');
      if (colon == std::string::npos) continue;
      std::uint64_t version = parse_unsigned(std::string_view(*v).substr(colon + 1)).value_or(0);
      if (version == 0) version = 1;
      state.v = Launch::Cloud{file->path, v->substr(0, colon), std::nullopt, version};
    } else if (a == "--geteilt") {
      const auto v = value();
      if (auto* cloud = std::get_if<Launch::Cloud>(&state.v); v && cloud != nullptr) cloud->shared = Shared::from_arg(*v);
    } else if (a.empty() || a.front() != '-') {
      state.v = Launch::File{a};
    }
  }
  return state;
}

Launch parse_os_args(const std::vector<std::string>& raw) {
  std::vector<std::string> args;
  args.reserve(raw.size());
  for (const std::string& r : raw) args.push_back(plattform::repair_utf8(r));
  return parse_args(args);
}

std::vector<std::string> cloud_args(const std::string& path, const std::string& id, std::uint64_t version,
                                    const std::optional<Shared>& shared) {
  std::vector<std::string> out{path, "--orbela", id + ":" + std::to_string(version)};
  if (shared) {
    out.emplace_back("--geteilt");
    out.push_back(std::string(shared->can_edit ? "bearbeiten" : "ansehen") + ":" + shared->owner);
  }
  return out;
}

}  // namespace app
