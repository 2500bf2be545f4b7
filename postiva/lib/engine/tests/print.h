// Readable test output for the records the tests compare.
#pragma once

#include <ostream>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"

namespace postiva::model {

inline void PrintTo(const Person& p, std::ostream* out) { *out << "Person{\"" << p.name << "\", \"" << p.address << "\"}"; }

}  // namespace postiva::model
