// Writing a Word package (to come).
#include "doc/docx.h"

namespace doc::docx {

plattform::Result<std::string> write(const Doc&) {
  return plattform::fail(plattform::ErrorKind::Unavailable,
                         "Word-Dokumente k\xC3\xB6nnen noch nicht geschrieben werden.");
}

}  // namespace doc::docx
