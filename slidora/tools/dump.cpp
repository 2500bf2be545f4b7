// slidora-dump FILE: every text paragraph of a presentation (.pptx, .potx, .ppsx or the
// program's own file), one line each in slide order: slide number, shape index, shape kind and
// text, tab-separated, for differential tests. Table cells are paragraphs of their own; group
// members follow their group. --time-limit SECONDS stops a read that takes longer.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/file.h"
#include "plattform/files.h"
#include "plattform/lang.h"
#include "plattform/signals.h"
#include "plattform/watchdog.h"
#include "pptx/reader.h"

namespace {

const char* kind_name(const model::Kind& k) {
  static const char* names[] = {"geom", "path", "picture", "table", "chart", "group", "media"};
  return names[k.v.index()];
}

void body(std::string& out, const std::string& head, const model::TextBody& text) {
  for (const model::Para& p : text.paras) {
    std::string line;
    for (const model::Run& r : p.runs) line += r.text;
    out += head;
    out += plattform::tsv_field(line);
    out += '\n';
  }
}

void shape(std::string& out, std::size_t slide, std::size_t& index, const model::Shape& s) {
  const std::string head = std::to_string(slide) + '\t' + std::to_string(++index) + '\t' + kind_name(s.kind) + '\t';
  if (s.text) body(out, head, *s.text);
  if (const auto* t = std::get_if<model::Table>(&s.kind.v))
    for (const model::Row& row : t->rows)
      for (const model::Cell& cell : row.cells)
        if (cell.row_span != 0 && cell.col_span != 0) body(out, head, cell.text);
  if (const auto* g = s.group())
    for (const model::Shape& m : g->members) shape(out, slide, index, m);
}

std::string lower_extension(const char* file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return ext;
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  const auto args = plattform::tool_args(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: slidora-dump [--time-limit SECONDS] FILE\n");
    return 2;
  }
  // A file too large to open says so in the user's language, as the program would.
  plattform::set_interface_lang(plattform::chosen_lang());
  const char* file = args->file;
  plattform::Watchdog watchdog(args->seconds, std::string(file) + ": stopped after the time limit");
  auto fail = [&](std::string msg) {
    for (char& c : msg)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s: %s\n", file, msg.c_str());
    return 1;
  };
  auto bytes = plattform::read_file(file);
  if (!bytes) return fail(bytes.error().message);
  model::Deck deck;
  const std::string ext = lower_extension(file);
  if (ext == ".pptx" || ext == ".potx" || ext == ".ppsx" || ext == ".pptm") {
    auto got = pptx::read::read_package(*bytes);
    if (!got) return fail(got.error().message);
    deck = std::move(got->deck);
  } else {
    auto got = model::file::load(*bytes);
    if (!got) return fail(got.error().message);
    deck = std::move(*got);
  }
  std::string out;
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    std::size_t index = 0;
    for (const model::Shape& s : deck.slides[i].shapes) shape(out, i + 1, index, s);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
