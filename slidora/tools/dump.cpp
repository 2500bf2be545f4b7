// slidora-dump FILE: every text paragraph of a presentation (.pptx, .potx, .ppsx or the
// program's own file), one line each in slide order: slide number, shape index, shape kind and
// text, tab-separated, for differential tests. Table cells are paragraphs of their own; group
// members follow their group. --time-limit SECONDS stops a read that takes longer; --png FOLDER
// also writes each slide as the slide picture export draws it (slide-1.png, ...), for looking
// at a deck beside another program's rendering of it. Failures are told in the language of the
// kit's rule (C and POSIX give English). Content a PowerPoint import could not keep is told on
// standard error in one line, as the window's band tells it; the exit status stays 0.
//
// The same source builds slidora-dump-pictures with SLIDORA_DUMP_PICTURES set: only that one
// links the drawing and PDF libraries, so that reading a deck does not map and relocate them
// at every start; slidora-dump hands a --png run over to it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slidora/i18n/i18n.h"
#include "slidora/model/file.h"
#include "plattform/files.h"
#include "plattform/format.h"
#include "plattform/lang.h"
#include "plattform/signals.h"
#include "plattform/watchdog.h"
#include "slidora/pptx/reader.h"
#if SLIDORA_DUMP_PICTURES
#include "slidora/fonts/fonts.h"
#include "slidora/pdf/pdf.h"
#endif

namespace {

const char* kind_name(const slidora::model::Kind& k) {
  static const char* names[] = {"geom", "path", "picture", "table", "chart", "group", "media"};
  return names[k.v.index()];
}

// A paragraph's runs go into the output one by one: escaping them apart escapes their join.
void body(std::string& out, std::string_view head, const slidora::model::TextBody& text) {
  for (const slidora::model::Para& p : text.paras) {
    out += head;
    for (const slidora::model::Run& r : p.runs) plattform::append_tsv_field(out, r.text);
    out += '\n';
  }
}

void shape(std::string& out, std::size_t slide, std::size_t& index, const slidora::model::Shape& s) {
  std::string head = std::to_string(slide);
  head += '\t';
  head += std::to_string(++index);
  head += '\t';
  head += kind_name(s.kind);
  head += '\t';
  if (s.text) body(out, head, *s.text);
  if (const auto* t = std::get_if<slidora::model::Table>(&s.kind.v))
    for (const slidora::model::Row& row : t->rows)
      for (const slidora::model::Cell& cell : row.cells)
        if (cell.row_span != 0 && cell.col_span != 0) body(out, head, cell.text);
  if (const auto* g = s.group())
    for (const slidora::model::Shape& m : g->members) shape(out, slide, index, m);
}

std::string lower_extension(const char* file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return ext;
}

// A failure in the interface language: its key's text when the catalogue has it.
std::string words(const plattform::Error& e) {
  if (e.key.empty() || !slidora::i18n::has(e.key)) return e.message;
  return plattform::fill(slidora::i18n::t(e.key), e.args);
}

// What the import passed over, worded as the window's band after an import words it.
std::string lost_line(const std::vector<std::pair<slidora::pptx::read::Loss, std::uint64_t>>& losses) {
  std::string joined;
  for (const auto& [loss, count] : losses)
    joined += (joined.empty() ? "" : ", ") + std::string(slidora::i18n::t(slidora::pptx::read::loss_label(loss))) + " (" +
              std::to_string(count) + ")";
  return slidora::i18n::fill(slidora::i18n::t("This PowerPoint file contains what Slidora can't keep yet: {}. It is missing "
                            "here or simplified. The original stays as it is: Slidora saves your changes as a copy."),
                    {joined});
}

#if SLIDORA_DUMP_PICTURES
bool write_pictures(const slidora::model::Deck& deck, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const slidora::fonts::Fonts fonts = slidora::fonts::Fonts::system();
  const std::vector<std::string> pngs = slidora::pdf::images(deck, fonts, slidora::pdf::PdfOptions{}, 1280);
  if (pngs.size() != deck.slides.size()) return false;
  for (std::size_t i = 0; i < pngs.size(); ++i)
    if (!plattform::atomic_write(folder / ("slide-" + std::to_string(i + 1) + ".png"), pngs[i])) return false;
  return true;
}
#else
// The pictures tool beside this one, started in this process's place with the same arguments;
// back here only when it cannot be started.
void run_pictures_tool(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const std::string tool = (self.parent_path() / "slidora-dump-pictures").string();
  argv[0] = const_cast<char*>(tool.c_str());
  execv(tool.c_str(), argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  // "--png FOLDER" is taken out before the shared tool arguments are read.
  std::optional<std::filesystem::path> png_folder;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png_folder = argv[++i];
      continue;
    }
    rest.push_back(argv[i]);
  }
#if !SLIDORA_DUMP_PICTURES
  if (png_folder) run_pictures_tool(argv);
#endif
  const auto args = plattform::tool_args(static_cast<int>(rest.size()), rest.data());
  if (!args) {
    std::fprintf(stderr, "usage: slidora-dump [--time-limit SECONDS] [--png FOLDER] FILE\n");
    return 2;
  }
  // The program's language rule, so a failure reads as the program would tell it.
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  slidora::i18n::set_lang(lang);
  const char* file = args->file;
  plattform::Watchdog watchdog(args->seconds, std::string(file) + ": stopped after the time limit");
  auto fail = [&](std::string msg) {
    for (char& c : msg)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s: %s\n", file, msg.c_str());
    return 1;
  };
  slidora::model::Deck deck;
  const std::string ext = lower_extension(file);
  if (ext == ".pptx" || ext == ".potx" || ext == ".ppsx" || ext == ".pptm") {
    // Read from the file part by part: its bytes are never held whole beside the deck.
    auto got = slidora::pptx::read::read_package_file(file);
    if (!got) return fail(words(got.error()));
    deck = std::move(got->deck);
    if (!got->losses.empty()) {
      std::string line = std::string(file) + ": " + lost_line(got->losses) + "\n";
      std::fwrite(line.data(), 1, line.size(), stderr);
    }
  } else {
    auto bytes = plattform::read_file(file);
    if (!bytes) return fail(words(bytes.error()));
    auto got = slidora::model::file::load(*bytes);
    if (!got) return fail(words(got.error()));
    deck = std::move(*got);
    // The file is read whole into the deck; its bytes need not stay beside the deck.
    std::string().swap(*bytes);  // assigning an empty text would keep the buffer
  }
  // Without pictures, each slide's lines go out as they are made; with them, only once the
  // pictures are written, so that a failure prints no lines.
  std::string out;
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    std::size_t index = 0;
    for (const slidora::model::Shape& s : deck.slides[i].shapes) shape(out, i + 1, index, s);
    if (!png_folder && out.size() >= (64u << 10)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
#if SLIDORA_DUMP_PICTURES
  if (png_folder && !write_pictures(deck, *png_folder)) return fail("the slide pictures cannot be written");
#else
  if (png_folder) return fail("the slide pictures cannot be written");
#endif
  std::fwrite(out.data(), 1, out.size(), stdout);
  // The deck is not taken apart piece by piece: the process ends here.
  std::_Exit(std::fflush(stdout) == 0 ? 0 : 1);
}
