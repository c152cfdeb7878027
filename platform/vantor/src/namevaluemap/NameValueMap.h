#pragma once
// Name/value maps: texts keyed by texts, in the order the names were first
// added; adding a name again replaces its value. Colours keep copies of such
// maps as their user maps.

#include "core/Handles.h"

#include <string>
#include <utility>
#include <vector>

namespace vantor {

using NameValuePairs = std::vector<std::pair<std::string, std::string>>;

// Sets `name` in `pairs`, replacing its value or appending it.
inline void setNameValue(NameValuePairs& pairs, const std::string& name, const std::string& value) {
  for (auto& p : pairs)
    if (p.first == name) {
      p.second = value;
      return;
    }
  pairs.emplace_back(name, value);
}

class NameValueMap : public TypedObject<Kind::NameValueMap> {
 public:
  NameValueMap() = default;
  explicit NameValueMap(NameValuePairs p) : pairs(std::move(p)) {}
  NameValuePairs pairs;

  void set(const std::string& name, const std::string& value) { setNameValue(pairs, name, value); }
};

} // namespace vantor
