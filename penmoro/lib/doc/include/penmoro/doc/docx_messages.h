// The Word reader's messages for the user, in the interface language.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace penmoro::doc::docx {

enum class Msg : std::uint8_t {
  NotDocx,        // neither a package nor an older Word file
  Password,       // an encrypted package
  OldFormat,      // a Word 97-2003 file under a .docx name
  NoMain,         // a package without the main part
  Damaged,        // the main part is not well-formed
  DamagedAtLine,  // the same, with the line ({})
  NoBody,         // a main part without a body
  Twice,          // a part ({}) stored twice
  Unreadable,     // a part ({}) the archive cannot give back
  PartTooLarge,   // a part ({}) that inflates past the reader's limit
};

plattform::Error failure(plattform::ErrorKind kind, Msg msg, std::vector<std::string> args = {});
std::span<const plattform::TextRow> message_rows() noexcept;

}  // namespace penmoro::doc::docx
