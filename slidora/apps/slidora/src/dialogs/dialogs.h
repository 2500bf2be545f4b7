// The one modal dialog a window shows at a time, as a value: which kind is open and what has
// been typed into it so far. Texts are keys, translated when drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "dialogs/chart_grid.h"
#include "plattform/result.h"
#include "orbela/browser.h"

namespace dialogs {

// A report of a failure or a result: a title and a text, each with the value filled into its
// "{}" after translation. A failure is kept as it came and worded when drawn, in place of the text.
struct Message {
  std::string title{};
  std::string text{};
  std::string title_value{};
  std::string text_value{};
  std::optional<plattform::Error> error{};
};

// Unsaved changes before `then` (a command id) runs.
struct SavePrompt {
  std::string then;
};

// "Was möchten Sie tun?": the typed phrase and the highlighted hit, counted from the top.
struct CommandQuery {
  std::string query;
  std::size_t selected = 0;
};

// The link of the shape `shape` on the current slide, as typed so far.
struct Link {
  std::string address;
  std::uint64_t shape = 0;
};

// A rehearsal's result: seconds per slide id, in the order of the first visit.
struct RehearsalFinished {
  std::vector<std::pair<std::uint64_t, float>> times;
};

// The store holds a newer version of the file than the one this save started from.
struct CloudConflict {
  std::uint64_t version = 0;  // what the store holds now
};

// [SECTION] Document settings, insert, output and check dialogs (dialogs/<kind>.cpp)

// A new table's size; rows 1 to 40, columns 1 to 20.
struct TableSize {
  std::size_t rows = 4;
  std::size_t columns = 4;
};
inline constexpr std::size_t MAX_TABLE_ROWS = 40;
inline constexpr std::size_t MAX_TABLE_COLUMNS = 20;
// Holds both counts within their ranges.
void clamp(TableSize& t);

// The special characters offered, in order, ten to a row.
inline constexpr std::string_view SYMBOL_SET =
    "€$£¥©®™°±×÷≈≠≤≥∞√∑∏πΩµαβγδλσ←→↑↓↔⇒⇔•·…–§¶½¼¾²³✓✗★☆♥♦♣♠☎✉☀☁☂☺⚑⚠";
inline constexpr std::size_t SYMBOLS_PER_ROW = 10;
// The set as code points.
std::u32string symbols();
// The character that was clicked, once it was.
struct Symbol {
  std::optional<char32_t> chosen;
};

// A chart's data in the grid editor; the chart is the shape `shape` on the current slide. The
// rest is the editor's view: whether the cursor's cell is to take the keyboard, whether a cell
// had it at the end of the last frame and where its caret was then (at the start or the end,
// nothing selected), and a count that renews the cells' ids when the grid was replaced under
// the cell being typed in. `undo` holds the grid before each of the last edits (a cell typed
// in, a paste, a row or column added or removed), newest last; `typed_in` is the cell whose
// edit the newest one began, while the cursor stays there.
struct ChartData {
  ChartGrid grid{};
  std::uint64_t shape = 0;
  bool focus = true;
  bool editing = false;
  bool at_start = false;
  bool at_end = false;
  std::uint32_t generation = 0;
  std::vector<ChartGrid> undo{};
  std::optional<GridCell> typed_in{};
};

// The edits of the chart data grid that Ctrl+Z takes back; older ones are forgotten.
inline constexpr std::size_t GRID_UNDO_STEPS = 20;
// Keeps the grid as it is now as the step an edit about to be made goes back to.
void remember_grid(ChartData& d);
// The grid before the newest edit; false when there is none.
bool undo_grid(ChartData& d);

struct Print {
  bool notes = false;   // notes pages instead of whole slides
  bool hidden = false;  // hidden slides printed too
};

enum class PictureFormat : std::uint8_t { Png = 0, Jpeg = 1 };
struct ExportPictures {
  PictureFormat format = PictureFormat::Png;
  bool only_current = false;
};

// Edits the deck's show settings in place; nothing of its own.
struct ShowSetup {};

struct RenameSection {
  std::string name;
  std::size_t section = 0;
};

struct HeaderFooter {
  std::string footer_text;
  bool date = false;
  bool number = false;
  bool footer = false;
  bool not_on_title = true;
};

// A finding of the accessibility check: its slide (from 0), its shape when it names one, and
// its text in the interface language.
struct Problem {
  std::optional<std::uint64_t> shape{};
  std::size_t slide = 0;
  std::string text;
};
// The check's result as it was when it ran; `go` is the row whose "Gehe zu" was clicked.
struct Accessibility {
  std::vector<Problem> problems;
  std::optional<std::size_t> go{};
};

// Where a document that has no place yet is saved: on this computer or in the file store.
struct SaveWhere {};

using DialogState = std::variant<Message, SavePrompt, CommandQuery, Link, RehearsalFinished, TableSize, Symbol,
                                 ChartData, Print, ExportPictures, ShowSetup, RenameSection, HeaderFooter,
                                 Accessibility, SaveWhere, orbela::Browser, CloudConflict>;

// The content width of the open kind, in points.
float width_of(const DialogState& d);

// The highlighted hit after this frame's keys: back to the first when the phrase changed, then
// one down or up, held within the `shown` hits.
void move_selection(CommandQuery& q, bool changed, bool down, bool up, std::size_t shown);

// What the user answered: the confirming button (or Enter), the cancelling one (or Escape,
// or a click beside the dialog), or the extra button on the left ("Nicht sichern").
enum class Choice { confirm, cancel, other };

// The message's title and text in the interface language, values filled in.
std::string message_title(const Message& m);
std::string message_text(const Message& m);

}  // namespace dialogs
