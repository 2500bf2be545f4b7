// The window's side of Orbela: its connection made with the window, the per-frame step that
// takes the workers' answers, and the account part of the title band.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/app.h"
#include "dialogs/dialogs.h"
#include "look/look.h"
#include "plattform/gui/context.h"
#include "plattform/result.h"

namespace app {

// Gives the window its connection and starts its update check; windows of the program get
// one, tests their own.
void connect_orbela(App& a, plattform::gui::Context& ctx);
// The account page of the settings window, drawn at the cursor; nothing without a connection.
void account_page(App& a, plattform::gui::Context& ctx, const look::Palette& l);
// The band that offers a newer release, across the window at `top`; the height it took (0
// while there is nothing to offer).
float update_band(App& a, const look::Palette& l, float top, float width);
// Once per frame in the logic step: aims the waker at this window, keeps the account's language
// and takes what the file worker answered.
void orbela_frame(App& a, plattform::gui::Context& ctx);
// Takes every answer the file worker has given and does what each asks (app/commands/cloud.cpp).
void files_takt(App& a, plattform::gui::Context& ctx);
// The account button at the right end of the title band, drawn inside the band (`width` wide,
// `top` its top edge).
void title_row(App& a, plattform::gui::Context& ctx, const look::Palette& l, float width, float top);

// [SECTION] Saving into the store and its outcomes (app/commands/cloud.cpp)
// Stores the deck now as a PowerPoint package: over the document's file when the user may
// overwrite it, else as a new file; a second request while one runs waits for it.
void upload_document(App& a, bool force);
// Opens fetched content in this window, unless the browser was closed meanwhile or unsaved
// changes would be lost.
void opened(App& a, const orbela::OrbelaFile& file, const std::string& bytes);
// A failed save booked; its text shown only for the first failure in a row.
void save_failed(App& a, const plattform::Error& error);
// The automatic save of a stored own document, a few seconds after the last change.
void autosave(App& a, plattform::gui::Context& ctx, double now);

// A key of the program's catalogue, or an English one of the account or sharing texts,
// translated; the service's own words as they came.
std::string shown_text(std::string_view text);
// A failure's words in the interface language of the moment: a key of the program's catalogue
// through it, one of the shared panels' as shown_text words it, the service's words as they are.
std::string shown_error(const plattform::Error& error);
// Whether sharing is offered, and the hint that says why (not) (English, the panels' catalogue).
std::pair<bool, std::string_view> share_offered(const App& a);
// The sharing dialog over the window while it is open; dropped when the document it was
// opened for is no longer the window's.
void share_window(App& a, plattform::gui::Context& ctx, const look::Palette& l);

// [SECTION] The commands
void run_cloud_open(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_cloud_save(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_share(App& a, plattform::gui::Context& ctx, std::string_view id);
bool share_enabled(const App& a);
// The save command of a document that lives in the store goes there; false for others.
bool save_to_cloud(App& a);

// [SECTION] The cloud dialogs' bodies and answers
std::optional<dialogs::Choice> browser_body(App& a, const look::Palette& l, orbela::Browser& b, float width);
std::optional<dialogs::Choice> conflict_body(App& a, const look::Palette& l, dialogs::CloudConflict& d, float width);
void answer_conflict(App& a, const dialogs::CloudConflict& d, dialogs::Choice c);

}  // namespace app
