// Prints the display blocks of a mail body as JSON: an HTML file, or with --plain a text
// file; --split adds the index where the quoted history begins.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "html/dom.h"
#include "html/json.h"
#include "html/plain.h"
#include "html/quote.h"

namespace html = postiva::html;

int main(int argc, char** argv) {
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "postiva-html-dump: cannot read %s\n", path);
    return 1;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  const std::string body = buf.str();
  const html::Document doc = plain ? html::plain::from_plain(body) : html::dom::parse_html(body);
  std::cout << html::to_json(doc);
  if (split) std::cout << "split: " << html::quote::quote_split(doc) << "\n";
  return 0;
}
