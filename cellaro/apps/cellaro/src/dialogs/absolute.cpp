#include "dialogs/dialogs.h"

namespace dialogs {

std::string absolute(kern::Area) { return {}; }

}  // namespace dialogs
