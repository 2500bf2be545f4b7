// The whole-process side of the comparison with LibreOffice Impress: builds the benchmark deck
// around a photo file, finds the system's fonts, writes the PDF and, when asked, the deck as
// JSON for the PPTX generator. A missing photo is made first (a JPEG of a colour ramp).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "deck.h"
#include "slidora/fonts/fonts.h"
#include "slidora/pdf/pdf.h"

namespace {

// A JPEG photo, or for a name ending in .png a screenshot-sized PNG (1920 × 1080), which the
// export decodes and keeps at the samples its frame needs.
void make_photo(const std::string& path) {
  const bool png = path.ends_with(".png");
  const int w = png ? 1920 : 640, h = png ? 1080 : 430;
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(40 + x * 180 / w);
      p[1] = static_cast<unsigned char>(90 + y * 120 / h);
      p[2] = static_cast<unsigned char>(200 - (x + y) * 100 / (w + h));
    }
  if (png)
    stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3);
  else
    stbi_write_jpg(path.c_str(), w, h, 3, px.data(), 85);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SLIDES OUT.pdf PHOTO.jpg|PHOTO.png [OUT.json]\n", argv[0]);
    return 2;
  }
  const int slides = std::stoi(argv[1]);
  const std::string photo_path = argv[3];
  if (!std::filesystem::exists(photo_path)) make_photo(photo_path);
  std::ifstream in(photo_path, std::ios::binary);
  std::string photo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  slidora::model::Deck deck = bench_slidora::deck(slides, "photo.jpg");
  deck.media["photo.jpg"] = std::make_shared<const std::string>(std::move(photo));
  if (argc > 4) std::ofstream(argv[4]) << bench_slidora::describe(deck, photo_path).dump();
  const slidora::fonts::Fonts fonts = slidora::fonts::Fonts::system();
  const auto pdf = slidora::pdf::export_pdf(deck, fonts, {});
  if (!pdf) {
    std::fprintf(stderr, "export failed\n");
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary) << *pdf;
  return 0;
}
