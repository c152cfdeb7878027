#include "formats/cxf3/CxfObjectLinks.h"

#include "formats/cxf3/CxfEngineHandles.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace cxflinks {

namespace {

struct Source {
  QString type, name, id;
};

std::optional<Source> sourceOf(int64_t color) {
  int64_t type = 0, name = 0, id = 0;
  int64_t err = 0;
  const bool read = cxfhandles::engine().call(VDT_FN(KvCxf3GetColorObject), color, &type, &name, &id, &err);
  Source s{cxfhandles::takeText(type), cxfhandles::takeText(name), cxfhandles::takeText(id)};
  if (!read || err != 0)
    return std::nullopt;
  return s;
}

// The number of an object named "<group><number>", or none.
std::optional<qint64> numberIn(const QString& name, const QString& group) {
  if (!name.startsWith(group) || name.size() == group.size() || name.size() - group.size() > 9)
    return std::nullopt;
  qint64 n = 0;
  for (int i = group.size(); i < name.size(); ++i) {
    if (!name.at(i).isDigit() || name.at(i).unicode() > '9')
      return std::nullopt;
    n = n * 10 + (name.at(i).unicode() - '0');
  }
  return n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

QString named(const Source& s) { return QStringLiteral("\"%1\" (Id \"%2\")").arg(s.name.left(60), s.id.left(40)); }

}  // namespace

QString placeByNames(std::vector<int64_t>& colors, const QString& group) {
  std::vector<Source> sources;
  sources.reserve(colors.size());
  for (int64_t color : colors) {
    std::optional<Source> s = sourceOf(color);
    if (!s)
      return QString();  // colours of no document: nothing to place
    sources.push_back(*s);
  }
  QHash<QString, int> ofId;
  std::vector<std::pair<qint64, int>> numbers;
  int unnumbered = -1;
  for (int i = 0; i < int(sources.size()); ++i) {
    const Source& s = sources[i];
    if (s.type != group)
      return QStringLiteral("The object %1 of \"%2\" is read as one of \"%3\": its values name another "
                            "measurement condition than its own.")
          .arg(named(s), s.type.left(60), group);
    // A file of another writer may leave its Ids out.
    const auto same = s.id.isEmpty() ? ofId.constEnd() : ofId.constFind(s.id);
    if (same != ofId.constEnd() && sources[*same].name != s.name)
      return QStringLiteral("The objects %1 and %2 share one Id.").arg(named(sources[*same]), named(s));
    if (same != ofId.constEnd())
      return QStringLiteral("The object %1 of \"%2\" is there twice, or holds two readings of one condition.")
          .arg(named(s), group);
    if (!s.id.isEmpty())
      ofId.insert(s.id, i);
    if (const std::optional<qint64> n = numberIn(s.name, group))
      numbers.emplace_back(*n, i);
    else if (unnumbered < 0)
      unnumbered = i;
  }
  if (numbers.empty())
    return QString();
  if (unnumbered >= 0)
    return QStringLiteral("The object %1 of \"%2\" is not named as its others are (\"%2\" and its number): "
                          "its place is not known.")
        .arg(named(sources[unnumbered]), group);
  std::sort(numbers.begin(), numbers.end());
  for (size_t k = 1; k < numbers.size(); ++k)
    if (numbers[k].first == numbers[k - 1].first)
      return QStringLiteral("The objects %1 and %2 of \"%3\" claim one place.")
          .arg(named(sources[numbers[k - 1].second]), named(sources[numbers[k].second]), group);
  std::vector<int64_t> placed;
  placed.reserve(colors.size());
  for (const auto& [number, index] : numbers)
    placed.push_back(colors[index]);
  colors.swap(placed);
  return QString();
}

}  // namespace cxflinks
