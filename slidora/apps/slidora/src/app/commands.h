// Slidora's command table, of the kit's record type: id, label, chords and what it does.
// Start-up, start screen, window host and keys hand out ids; `App::run` finds the record here
// and runs it.
#pragma once

#include <span>

#include "app/app.h"
#include "appkit/command.h"
#include "command/command.h"

namespace commands {

using Command = appkit::Command<app::App>;
using Table = appkit::Table<Command>;

// Defined in app/commands.cpp.
const Table& kit();
// The text formatting records (app/commands_text.cpp), appended to the table.
std::span<const Command> text_records();

}  // namespace commands

namespace app {

// Opening, saving, exporting and printing (app/commands_files.cpp).
void run_open_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_save(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_save_as(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pdf(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pdf_notes(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pptx(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pictures(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_print(App& a, plattform::gui::Context& ctx, std::string_view id);

// The slide show (app/commands_show.cpp).
void run_start(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_current(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_reading(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_rehearse(App& a, plattform::gui::Context& ctx, std::string_view id);

// Copy, cut, paste, duplicate and delete of shapes (app/commands_edit.cpp).
void run_copy(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_cut(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_paste(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_duplicate(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_delete(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_picture(App& a, plattform::gui::Context& ctx, std::string_view id);

}  // namespace app
