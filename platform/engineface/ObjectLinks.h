#pragma once
// How both programs' CxF3 readers find a patch by an object's own links, so
// that both read one file alike: the suite's writers name every object after
// its group with its number ("Target7", "M2_Measurement7"), and the main
// program's also tag it with its patch's place ("SampleID", "Page", "Row",
// "Column" of the tag collection "Location").

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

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

// A link is a place or a refusal: each object's number (its name's, or the
// SampleID tag that stands for it) names one of a group's `places` patches,
// numbered from 1 as every writer of the suite numbers them, and no other
// object of the group names that patch too. A file numbered otherwise, from
// 0 or past its last patch, would put every object after the odd one on the
// next patch.
struct LinkFault {
  int object = -1;  // the object whose number names no patch of its own; -1: none
  int other = -1;   // the earlier object that names the same patch, or -1
  QString reason;   // why, to follow the object's name: "is numbered 77, ..."
  explicit operator bool() const { return object >= 0; }
};

inline LinkFault linkFault(const std::vector<qint64>& numbers, qint64 places) {
  QHash<qint64, int> objectOf;
  for (int i = 0; i < int(numbers.size()); ++i) {
    const qint64 n = numbers[size_t(i)];
    if (n < 1)
      return {i, -1, QStringLiteral("is numbered %1, but its group's patches are numbered from 1: it names no patch").arg(n)};
    if (n > places)
      return {i, -1,
              QStringLiteral("is numbered %1, but its group has %2 patches, numbered from 1: it names no patch")
                  .arg(n)
                  .arg(places)};
    if (const auto same = objectOf.constFind(n); same != objectOf.constEnd())
      return {i, *same, QStringLiteral("is numbered %1, the patch another object of its group names").arg(n)};
    objectOf.insert(n, i);
  }
  return {};
}

}  // namespace vdt::engine
