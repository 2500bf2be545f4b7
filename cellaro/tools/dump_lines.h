// The lines of cellaro-dump and their writing in order from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"

namespace dump {

// Rows [from, to) of one sheet.
struct Batch {
  std::size_t sheet;
  std::uint32_t from;
  std::optional<std::uint32_t> to;  // none: to the end
};

// Batches of about `cells` stored cells each, whole rows, every sheet in order.
std::vector<Batch> batches(const cellaro::kern::Workbook& wb, std::size_t cells = 2048);

// Hands what a batch has made so far to the output and empties `text`.
using Spill = std::function<void(std::string& text)>;

// A batch holds at most about this much text before it is spilled: a sheet whose cells all
// show one long shared text is written out in pieces instead of copied whole into memory.
inline constexpr std::size_t kHold = std::size_t{4} << 20;

// Appends the lines of a batch's cells: stored cells and the elements of spilled arrays
// merged in reading order. Once `text` holds `hold` bytes or more it goes to `spill`.
void print_rows(const cellaro::kern::Workbook& wb, const cellaro::kern::Calc& calc, const Batch& batch, std::string& text,
                const Spill& spill, std::size_t hold = kHold);

// Makes the texts of `count` batches on `threads` threads (none: one after the other here)
// and gives them to `write` in batch order, holding a few at a time. A batch spills to
// `write` only once every batch before it is written: its maker waits for that.
void write_in_order(std::size_t count, std::size_t threads,
                    const std::function<void(std::size_t batch, std::string& text, const Spill& spill)>& make,
                    const std::function<void(std::string_view)>& write);

}  // namespace dump
