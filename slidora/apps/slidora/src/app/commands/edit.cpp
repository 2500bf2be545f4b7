// Copy, cut and paste of the selected shapes, new pictures and the format painter. While a text
// is edited the canvas copies, cuts and pastes its characters; these leave the shapes alone then.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <stb/stb_image_write.h>

#include "app/app.h"
#include "app/commands.h"
#include "slidora/doc/clip.h"
#include "slidora/doc/edit.h"
#include "slidora/i18n/i18n.h"
#include "io/io.h"
#include "slidora/doc/utils.h"
#include "slidora/doc/paste_plain.h"
#include "slidora/doc/painter_format.h"
#include "command/view.h"
#include "menue/leiste.h"
#include "slidora/model/exchange.h"
#include "slidora/model/exchange_clipboard.h"
#include "plattform/files.h"
#include "plattform/picture_decode.h"

namespace app {

namespace gui = plattform::gui;

namespace {

std::size_t slide_of(const App& a) { return std::min(a.current, a.doc.deck.slides.size() - 1); }

bool copy_shapes(App& a, gui::Context& ctx) {
  const slidora::model::Slide& slide = a.doc.deck.slides[slide_of(a)];
  const auto copy = slidora::model::exchange::copy(a.doc.deck, slide, a.selection,
                                          [](const std::string& name) { return slidora::i18n::shape_name(name); });
  if (!copy) return false;
  slidora::model::exchange::store_clipboard_shapes(copy->text, copy->payload);
  ctx.copy_text(copy->text);
  return true;
}

std::optional<std::string> png_of(const plattform::gui::Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return std::nullopt;
  std::string out;
  const auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0 || out.empty())
    return std::nullopt;
  return out;
}

}  // namespace

void run_copy(App& a, gui::Context& ctx, std::string_view) {
  if (!a.edit) (void)copy_shapes(a, ctx);
}

void run_cut(App& a, gui::Context& ctx, std::string_view) {
  if (a.edit || !copy_shapes(a, ctx)) return;
  slidora::doc::delete_shapes(a.doc, slide_of(a), a.selection);
  a.selection.clear();
}

// The edited text's characters, else every top-level shape of the slide.
void run_select_all(App& a, gui::Context&, std::string_view) {
  if (a.doc.deck.slides.empty()) return;
  slidora::model::Slide& slide = a.doc.deck.slides[slide_of(a)];
  if (a.edit) {
    if (const slidora::model::TextBody* body = slidora::doc::edit_body(slide, *a.edit)) slidora::doc::select_all(*body, *a.edit, a.clock);
    return;
  }
  a.selection.clear();
  for (const slidora::model::Shape& s : slide.shapes) a.selection.push_back(s.id);
}

void run_paste(App& a, gui::Context&, std::string_view) {
  if (a.edit) return;
  const auto text = menue::clipboard_text();
  if (!text) return;
  if (const auto pasted = slidora::doc::pasted_for(*text)) a.selection = slidora::doc::paste_shapes(a.doc, slide_of(a), *pasted);
}

namespace {

void refuse_unsupported(App& a, const std::filesystem::path& path) {
  a.message("The picture cannot be inserted.",
            "Slidora can insert pictures as PNG, JPG, GIF, WebP, BMP or TIFF. Please save “{}” in one of these "
            "formats and try again.",
            path.filename().string());
}

// The picture file at `path` read and stored in the deck's media; none, with a message, when it
// cannot be read or is no picture.
std::optional<PickedPicture> picture_of(App& a, const std::filesystem::path& path) {
  if (!slidora::doc::is_picture_path(path)) {
    refuse_unsupported(a, path);
    return std::nullopt;
  }
  auto bytes = plattform::read_file(path);
  if (!bytes) {
    // Worded when the message shows, in the language of that moment.
    a.dialog = dialogs::Message{.title = "The file cannot be read.", .error = io::unread(path, bytes.error())};
    return std::nullopt;
  }
  const std::string name = path.filename().string();
  // Decoded only to refuse what is no picture; the bytes are stored as they came.
  const auto decoded = plattform::decode_picture(*bytes);
  if (!decoded) {
    a.message("The picture cannot be inserted.", "“{}” is damaged or not a picture.", name);
    return std::nullopt;
  }
  std::string ext = path.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext.empty()) ext = "png";
  // A pixel of a picture file is three quarters of a point.
  return PickedPicture{a.doc.deck.add_media(std::move(*bytes), ext), 0.75f * static_cast<float>(decoded->width),
                       0.75f * static_cast<float>(decoded->height)};
}

}  // namespace

std::optional<PickedPicture> pick_picture(App& a) {
  if (!a.dialogs) return std::nullopt;
  gui::FileDialogOptions o;
  o.title = std::string(slidora::i18n::t("Insert Picture"));
  o.filters = {{std::string(slidora::i18n::t("Pictures")), {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.webp", "*.bmp", "*.tif", "*.tiff"}}};
  const auto chosen = a.dialogs->open(o);
  if (!chosen || chosen->empty()) return std::nullopt;
  return picture_of(a, chosen->front());
}

bool insert_picture_file(App& a, const std::filesystem::path& path) {
  if (slidora::doc::is_unsupported_picture_path(path)) {
    refuse_unsupported(a, path);
    return true;
  }
  if (!slidora::doc::is_picture_path(path)) return false;
  if (a.doc.deck.slides.empty()) return true;
  const auto picked = picture_of(a, path);
  if (!picked) return true;
  a.edit.reset();
  a.selection = slidora::doc::picture_shape(a.doc, slide_of(a), picked->media, picked->width, picked->height);
  return true;
}

void run_insert_picture(App& a, gui::Context&, std::string_view) {
  const auto picked = pick_picture(a);
  if (!picked) return;
  a.edit.reset();
  a.selection = slidora::doc::picture_shape(a.doc, slide_of(a), picked->media, picked->width, picked->height);
}

void run_painter_copy(App& a, gui::Context&, std::string_view id) {
  const bool was_off = a.painter == command::Painter::Off;
  a.painter = command::press_painter(a.painter, id == command::EDIT_PAINTER_STICKY);
  if (a.painter != command::Painter::Off) a.ink.reset();  // one tool armed at a time
  if (was_off && a.painter != command::Painter::Off) a.notify("Click the shape that should look like this.", a.clock);
  a.painter_format.reset();
  if (a.painter != command::Painter::Off && !a.selection.empty() && a.current < a.doc.deck.slides.size())
    a.painter_format = slidora::doc::copy_format(a.doc.deck.slides[a.current], a.selection.front());
}

void run_paste_any(App& a, gui::Context&, std::string_view) {
  if (a.edit || a.doc.deck.slides.empty()) return;
  const std::size_t slide = std::min(a.current, a.doc.deck.slides.size() - 1);
  const auto text = menue::clipboard_text();
  if (text)
    if (const auto pasted = slidora::doc::pasted_for(*text)) {
      a.selection = slidora::doc::paste_shapes(a.doc, slide, *pasted);
      return;
    }
  if (!a.pasteboard) a.pasteboard = gui::make_system_clipboard();
  if (const auto image = a.pasteboard ? a.pasteboard->image() : tl::expected<std::optional<gui::Image>, plattform::Error>{};
      image && *image)
    if (auto png = png_of(**image)) {
      // A pixel is three quarters of a point, as for inserted picture files.
      const float w = 0.75f * static_cast<float>((*image)->width), h = 0.75f * static_cast<float>((*image)->height);
      const std::string media = a.doc.deck.add_media(std::move(*png), "png");
      a.selection = slidora::doc::picture_shape(a.doc, slide, media, w, h);
      return;
    }
  if (text)
    if (auto made = slidora::doc::paste_text_box(a.doc, slide, *text); !made.empty()) a.selection = std::move(made);
}

}  // namespace app
