// The public serialize and deserialize of one type, made from its codec.
#pragma once

#include <string>
#include <utility>

#include "json_internal.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

template <class T>
void serialize(std::string& out, const T& value) {
  Codec<T>::write(out, value);
}

template <class T>
plattform::Result<T> deserialize(Value&& value) {
  T out{};
  if (auto r = Codec<T>::read(std::move(value), out); !r) return tl::unexpected(r.error());
  return out;
}

#define MODEL_JSON_INSTANCES(T)                                       \
  template void serialize<T>(std::string & out, const T& value);      \
  template plattform::Result<T> deserialize<T>(Value && value);

}  // namespace slidora::model::json
