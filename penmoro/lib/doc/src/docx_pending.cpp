// Placeholder for the Word package reader and writer until they land: both report that
// the format cannot be handled yet, so opening and saving fail cleanly instead of guessing.
#include "doc/docx.h"

namespace doc::docx {

plattform::Result<Doc> read(std::string_view) {
  return plattform::fail(plattform::ErrorKind::Unavailable,
                         "Word-Dokumente k\xC3\xB6nnen noch nicht gelesen werden.");
}

plattform::Result<std::string> write(const Doc&) {
  return plattform::fail(plattform::ErrorKind::Unavailable,
                         "Word-Dokumente k\xC3\xB6nnen noch nicht geschrieben werden.");
}

}  // namespace doc::docx
