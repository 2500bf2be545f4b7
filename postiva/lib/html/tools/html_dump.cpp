// Prints the display blocks of a mail body as JSON: an HTML file, or with --plain a text
// file; --split adds the index where the quoted history begins.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "postiva/html/dom.h"
#include "postiva/html/input.h"
#include "postiva/html/json.h"
#include "postiva/html/plain.h"
#include "postiva/html/quote.h"
#include "plattform/signals.h"

namespace html = postiva::html;

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  bool plain = false, split = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--plain") plain = true;
    else if (a == "--split") split = true;
    else path = argv[i];
  }
  if (path == nullptr) {
    std::fprintf(stderr, "usage: postiva-html-dump [--plain] [--split] FILE\n");
    return 2;
  }
  // Only as much of a file as the converter keeps: a huge file is cut, not read whole.
  auto read = html::read_body(path);
  if (!read) {
    std::fprintf(stderr, "postiva-html-dump: cannot read %s\n", read.error().message.c_str());
    return 1;
  }
  std::string body = std::move(*read);
  const html::Document doc = [&] {
    if (!plain) return html::dom::parse_html(body);
    const bool cut = html::cut_body(body);
    html::Document d = html::plain::from_plain(body);
    d.cut = d.cut || cut;
    return d;
  }();
  std::cout << html::to_json(doc);
  if (split) std::cout << "split: " << html::quote::quote_split(doc) << "\n";
  return 0;
}
