// What the dialogs compute without a window: the word count, the paragraph change that one
// edited field makes, whether the word the spelling dialog shows still stands where it was
// found, and the custom watermark's state and result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"
#include "penmoro/editor/para_format.h"
#include "print/print.h"
#include "spelling/pass.h"

namespace dialogs {

inline constexpr float POINTS_PER_CM = 28.346457f;

// [SECTION] Word count
struct Counts {
  std::uint64_t pages = 1;
  std::uint64_t words = 0;
  std::uint64_t characters = 0;             // with spaces, of the story being edited
  std::uint64_t characters_no_spaces = 0;  // of the body
  std::uint64_t paragraphs = 0;            // body paragraphs holding text
};
Counts count(const penmoro::doc::Editor& e, std::uint64_t laid_out_pages);

// [SECTION] Font
// The size a paragraph style gives text without its own size: the document's default size
// times the style's factor, rounded to whole points.
float style_size(penmoro::doc::Style s, float default_size);

// [SECTION] Paragraph
// The spacing a paragraph takes from its style when it has none of its own.
struct StyleSpacing {
  float before = 0, after = 8, line = 1.15f;
};
StyleSpacing style_spacing(penmoro::doc::Style s);

// The change that carries the fields the user edited (those where `edited` differs from
// `shown`) onto a paragraph and leaves every other field as that paragraph has it. None when
// nothing was edited.
std::optional<penmoro::editor::ParaChange> paragraph_change(const penmoro::doc::Para& shown, const penmoro::doc::Para& edited);
// Applies the change to every selected paragraph as one undo step; false when nothing changed.
bool apply_paragraph(penmoro::doc::Editor& e, const penmoro::doc::Para& shown, const penmoro::doc::Para& edited);

// [SECTION] Spelling
// Whether the body still holds the state's word at its character range: the document may have
// been edited while the floating dialog stayed open.
bool word_still_there(const penmoro::doc::Doc& d, const spelling::State& s);

// [SECTION] Custom watermark
struct WatermarkPicture {
  std::string name;
  penmoro::doc::ImageRef image;  // at its natural size, 0.75 pt per pixel
};

struct WatermarkDialog {
  std::optional<float> scale;  // none: fit the text area
  std::string text;
  std::optional<WatermarkPicture> picture;
  bool use_picture = false;
  bool washout = true;
  bool choose_picture = false;

  // The state for the document's watermark; `current_name` names a picture taken over from it.
  static WatermarkDialog of(const penmoro::doc::Doc& d, bool use_picture, const std::string& current_name);
  // Takes picture bytes (any format `picture::keepable` reads); false leaves the state as it was.
  bool set_picture(const std::string& name, std::string_view bytes);
};

// The scales the dialog offers besides "Auto".
inline constexpr float WATERMARK_SCALES[] = {0.5f, 1.0f, 1.5f, 2.0f, 5.0f};
// "123 %" for 1.234; none (Auto) gives an empty text.
std::string scale_text(std::optional<float> scale);
// Whether OK may be pressed.
bool watermark_valid(const WatermarkDialog& w);

struct TextWatermark {
  std::string text;
};
struct PictureWatermark {
  penmoro::doc::ImageRef image;  // sized for the page
  bool washout = true;
};
using WatermarkResult = std::variant<std::monostate, TextWatermark, PictureWatermark>;
WatermarkResult watermark_result(const WatermarkDialog& w, const penmoro::doc::Doc& d);
// Whether applying the result changes the document: the text, or for a picture its bytes,
// its size on the page (the scale) and the washout flag.
bool watermark_changes(const penmoro::doc::Doc& d, const WatermarkResult& r);
// Applies a result that changes the document; false when nothing was done.
bool apply_watermark(penmoro::doc::Editor& e, const WatermarkResult& r);

// [SECTION] Print
using PrintDialog = print::Choices;
// What Print settles: the pages to print (none: all), or the reason shown in the dialog.
plattform::Result<std::vector<print::PageSpan>> print_pages(const PrintDialog& d);
// Said in the dialog instead of its fields when no printer is set up.
std::string no_printer_text();

}  // namespace dialogs
