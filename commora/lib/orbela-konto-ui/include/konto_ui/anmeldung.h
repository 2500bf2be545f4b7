// The sign-in parts of the account page and the title-bar popup: the sign-in card with one
// face per account status, the popup's header and sign-in form, the e-mail form and the
// company chooser. They only draw and report the user's wish in the caller's slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "konto_ui/draw.h"
#include "konto_ui/seite.h"
#include "konto_ui/text.h"

namespace plattform::gui {
class Context;
}

namespace konto_ui {

// The e-mail form's memory, one per GUI context ("orbela_konto_firmencode"): shared by every
// place that shows the form in that window, kept after a submit.
struct FormMemory {
  std::string text;
  bool focus_requested = false;
  bool operator==(const FormMemory&) const = default;
};
inline constexpr std::string_view FORM_MEMORY_ID = "orbela_konto_firmencode";
inline constexpr std::string_view FORM_FIELD_ID = "orbela_konto_firmencode_feld";
inline constexpr std::size_t EMAIL_MAX_CHARS = 254;
FormMemory load_form_memory();
void store_form_memory(const FormMemory& memory);

// The field's width for a form `width` wide: width − 112 limited to 140…280, minus 18.
float email_field_width(float width);

// The tooltip of "Sign out", in Linux wording ("this computer").
std::string_view sign_out_tooltip(text::Lang lang);

// "E-mail address", the field and "Continue" (a spinner while the lookup runs); Return in the
// field submits as "Continue" does. Submitting writes UseEmail with the trimmed text.
// `ctx`, when given, keeps the spinner turning.
void email_form(const PageInfo& info, const look::Palette& palette, ActionSlot& slot, float width,
                plattform::gui::Context* ctx = nullptr);
// "Which company?", one entry per name (buttons, or menu rows when compact) and "Cancel".
void company_choice(const PageInfo& info, const look::Palette& palette, ActionSlot& slot,
                    const std::vector<std::string>& names, bool compact);

// The card beside the avatar on the account page, 346 points wide.
void sign_in_card(const PageInfo& info, const look::Palette& palette, text::Lang lang, ActionSlot& slot,
                  plattform::gui::Context* ctx = nullptr);
// The two-line header of the title-bar popup, 200 points wide.
void popup_header(const konto::Status& status, const look::Palette& palette, text::Lang lang);
// The popup's form while signed out: the compact chooser for `companies`, else the e-mail
// form 266 wide; then the problem text.
void popup_sign_in(const std::optional<std::vector<std::string>>& companies, const PageInfo& info,
                   const look::Palette& palette, ActionSlot& slot, text::Lang lang,
                   plattform::gui::Context* ctx = nullptr);

// What the popup header shows for a status (already translated where the texts are ours).
struct HeaderLines {
  std::string title, subtitle;
  bool operator==(const HeaderLines&) const = default;
};
HeaderLines header_lines(const konto::Status& status, text::Lang lang);

}  // namespace konto_ui
