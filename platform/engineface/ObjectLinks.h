#pragma once
// How both programs' CxF3 readers find a patch by an object's own links, so
// that both read one file alike: the suite's writers name every object after
// its group with its number ("Target7", "M2_Measurement7"), and the main
// program's also tag it with its patch's place ("SampleID", "Page", "Row",
// "Column" of the tag collection "Location").

#include <QString>

#include <optional>

namespace vdt::engine {

// The number an object's name gives after its group's name: 7 for
// "M2_Measurement7" of "M2_Measurement". None for another name: one that does
// not start with the group's, or goes on with anything but at most nine
// digits.
inline std::optional<qint64> numberAfterGroup(const QString& name, const QString& group) {
  if (group.isEmpty() || !name.startsWith(group) || name.size() == group.size() || name.size() - group.size() > 9)
    return std::nullopt;
  qint64 n = 0;
  for (int i = group.size(); i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    if (c < u'0' || c > u'9')
      return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return n;
}

}  // namespace vdt::engine
