#pragma once
// Copies of one of the suite's own CxF3 documents, each damaged in its
// structure in one place: one copy per element with that element dropped,
// and one per attribute with its value emptied or changed in one letter,
// and, where it holds a structural number (StructuralNumbers.h), changed to
// plausible other numbers.
// The damages are found in the document, not listed: every distinct kind of
// element and attribute is damaged, and the repeated ones (the objects of a
// group, their values) in a few of their places only.
// Both programs' reader tests damage their own saves with these.

#include "StructuralNumbers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <utility>

#include <vector>

namespace structuredamage {

struct DamagedCopy {
  QString what;  // "drop <path>", "empty <path>@name", "change ..." or "number ... to <value>"
  QByteArray text;
};

namespace detail {

struct Element {
  QString kind;  // the element's path, with the group of its object
  QString name;  // its local name
  int start = 0;  // its '<'
  int end = 0;    // past its end tag
  int tagEnd = 0;  // past its start tag
  QList<std::pair<QString, QString>> attributes;  // name, value
  int parent = -1;
  QString attribute(const QString& name) const {
    for (const auto& [n, v] : attributes)
      if (n == name)
        return v;
    return QString();
  }
};

// The value changed in one letter: its last letter or digit replaced.
inline QString changedValue(const QString& value) {
  if (value.isEmpty())
    return QStringLiteral("x");
  QString changed = value;
  for (int i = changed.size() - 1; i >= 0; --i) {
    if (changed.at(i).isLetterOrNumber()) {
      changed[i] = changed.at(i) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
      return changed;
    }
  }
  changed[changed.size() - 1] = QLatin1Char('x');
  return changed;
}

// The element's value of `name` replaced in the text of its start tag.
inline bool replaceAttribute(QString& text, const Element& e, const QString& name, const QString& value) {
  const QString tag = text.mid(e.start, e.tagEnd - e.start);
  for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
    const QString opening = QLatin1Char(' ') + name + QLatin1Char('=') + quote;
    const int at = tag.indexOf(opening);
    if (at < 0)
      continue;
    const int valueStart = at + opening.size();
    const int valueEnd = tag.indexOf(quote, valueStart);
    if (valueEnd < 0)
      return false;
    text.replace(e.start + valueStart, valueEnd - valueStart, value);
    return true;
  }
  return false;
}

// The elements of `text` in document order, each with its parent's index
// (-1 for the root); false for text that is no XML.
inline bool elementsOf(const QString& text, QList<Element>& elements) {
  QXmlStreamReader reader(text);
  QList<int> open;
  QStringList path;
  QStringList groups;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      Element e;
      // The reader has read past the tag's '<' when it reports the text
      // before it: the tag starts at its last '<', which no attribute
      // value holds unescaped.
      e.tagEnd = int(reader.characterOffset());
      e.start = text.lastIndexOf(QLatin1Char('<'), e.tagEnd - 1);
      path << reader.qualifiedName().toString();
      // The objects of each group, the tags and the custom attributes of
      // each name are kinds of their own.
      const QXmlStreamAttributes attributes = reader.attributes();
      QString group = groups.isEmpty() ? QString() : groups.last();
      if (attributes.hasAttribute(QStringLiteral("ObjectType")))
        group = attributes.value(QStringLiteral("ObjectType")).toString();
      else if (reader.name() == QLatin1String("ColorSpecification"))
        group = attributes.value(QStringLiteral("Id")).toString();
      groups << group;
      QString kind = path.join(QLatin1Char('/'));
      if (!group.isEmpty())
        kind += QStringLiteral("[%1]").arg(group);
      if (attributes.hasAttribute(QStringLiteral("Name")) && !attributes.hasAttribute(QStringLiteral("ObjectType")) &&
          reader.name() != QLatin1String("ColorSpecification"))
        kind += QStringLiteral("{%1}").arg(attributes.value(QStringLiteral("Name")).toString());
      e.kind = kind;
      e.name = reader.name().toString();
      for (const QXmlStreamAttribute& a : attributes)
        e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
      e.parent = open.isEmpty() ? -1 : open.last();
      open << elements.size();
      elements << e;
    } else if (token == QXmlStreamReader::EndElement) {
      elements[open.takeLast()].end = int(reader.characterOffset());
      path.removeLast();
      groups.removeLast();
    }
  }
  return !reader.hasError();
}

// The text with the ranges [a) and [b) exchanged (a before b, apart).
inline QString swapped(const QString& text, int aStart, int aEnd, int bStart, int bEnd) {
  return text.left(aStart) + text.mid(bStart, bEnd - bStart) + text.mid(aEnd, bStart - aEnd) +
         text.mid(aStart, aEnd - aStart) + text.mid(bEnd);
}

// Copies damaged in the links between objects, which a reader that places
// by document order cannot see: two objects exchanged, an object moved to
// the end of its collection or there twice with its Id, one object's colour
// values moved into the next, a value's condition pointed at another
// condition the file holds (or two objects' conditions exchanged), a count
// or place list made 2 more or ten times larger.
inline std::vector<DamagedCopy> linkDamagedCopies(const QString& text, const QList<Element>& elements) {
  std::vector<DamagedCopy> copies;
  QStringList groups;
  QHash<QString, QList<int>> objectsOf;
  int lastObject = -1;
  QStringList conditions;
  for (int i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (e.name == QLatin1String("ColorSpecification") && !e.attribute(QStringLiteral("Id")).isEmpty())
      conditions << e.attribute(QStringLiteral("Id"));
    if (e.name != QLatin1String("Object"))
      continue;
    const QString group = e.attribute(QStringLiteral("ObjectType"));
    if (!objectsOf.contains(group))
      groups << group;
    objectsOf[group] << i;
    lastObject = i;
  }
  auto span = [&](int i) { return std::pair<int, int>{elements[i].start, elements[i].end}; };
  // The values of an object that name a condition, in document order.
  auto valuesOf = [&](int object) {
    QList<int> values;
    for (int v = object + 1; v < elements.size() && elements[v].start < elements[object].end; ++v)
      if (elements[v].parent >= 0 &&
          (elements[elements[v].parent].name == QLatin1String("ColorValues") ||
           elements[elements[v].parent].name == QLatin1String("DeviceColorValues")) &&
          !elements[v].attribute(QStringLiteral("ColorSpecification")).isEmpty())
        values << v;
    return values;
  };
  auto holderOf = [&](int object) {
    for (int v = object + 1; v < elements.size() && elements[v].start < elements[object].end; ++v)
      if (elements[v].parent == object &&
          (elements[v].name == QLatin1String("ColorValues") || elements[v].name == QLatin1String("DeviceColorValues")))
        return v;
    return -1;
  };
  for (const QString& group : groups) {
    const QList<int>& all = objectsOf[group];
    const QString named = QStringLiteral("[%1]").arg(group);
    if (all.size() >= 2) {
      for (int other : {all[1], all.last()}) {
        const auto [a, aEnd] = span(all[0]);
        const auto [b, bEnd] = span(other);
        copies.push_back({QStringLiteral("swap the first object%1 with object %2").arg(named).arg(all.indexOf(other) + 1),
                          swapped(text, a, aEnd, b, bEnd).toUtf8()});
      }
      const int mid = all[all.size() / 2];
      const auto [m, mEnd] = span(mid);
      copies.push_back({QStringLiteral("duplicate object %1%2 with its Id").arg(all.size() / 2 + 1).arg(named),
                        (text.left(mEnd) + text.mid(m, mEnd - m) + text.mid(mEnd)).toUtf8()});
      // Its values moved into the next object of its group.
      const int holder = holderOf(all[0]);
      if (holder >= 0) {
        const QString values = text.mid(elements[holder].start, elements[holder].end - elements[holder].start);
        const int nextEnd = text.lastIndexOf(QLatin1Char('<'), elements[all[1]].end - 1);
        QString moved = text.left(nextEnd) + values + text.mid(nextEnd);
        moved.remove(elements[holder].start, elements[holder].end - elements[holder].start);
        copies.push_back({QStringLiteral("move the values of the first object%1 into the next").arg(named),
                          moved.toUtf8()});
      }
    }
    if (all.size() >= 2 || lastObject != all.last()) {
      const auto [f, fEnd] = span(all[0]);
      const int end = elements[lastObject].end;
      copies.push_back({QStringLiteral("move the first object%1 to the end of the collection").arg(named),
                        (text.left(f) + text.mid(fEnd, end - fEnd) + text.mid(f, fEnd - f) + text.mid(end)).toUtf8()});
    }
    // The first value that names a condition, pointed at the conditions
    // beside its own in the file.
    for (int object : all) {
      const QList<int> values = valuesOf(object);
      if (values.isEmpty())
        continue;
      const Element& value = elements[values.first()];
      const QString own = value.attribute(QStringLiteral("ColorSpecification"));
      const int at = int(conditions.indexOf(own));
      QStringList others;
      for (const int step : {1, -1}) {
        const QString other = conditions.value((std::max(at, 0) + step + int(conditions.size())) % std::max(1, int(conditions.size())));
        if (!other.isEmpty() && other != own && !others.contains(other))
          others << other;
      }
      for (const QString& other : others) {
        QString damaged = text;
        if (replaceAttribute(damaged, value, QStringLiteral("ColorSpecification"), other.toHtmlEscaped()))
          copies.push_back({QStringLiteral("point the condition of the first object%1 at \"%2\"").arg(named, other),
                            damaged.toUtf8()});
      }
      break;
    }
  }
  // The links of each group whose objects are numbered in their names, as
  // the suite's writers number them: a number past the group's last, the
  // group numbered from 0, a number another object has, and a reading moved
  // (name and place tags) onto a patch that holds its own object, the empty
  // object of an unmeasured patch where the group has one.
  for (const QString& group : groups) {
    const QList<int>& all = objectsOf[group];
    const QString named = QStringLiteral("[%1]").arg(group);
    QList<qlonglong> numbers;
    for (int object : all) {
      const QString name = elements[object].attribute(QStringLiteral("Name"));
      bool number = false;
      const qlonglong n = name.startsWith(group) && name.size() > group.size() && name.size() - group.size() <= 9
                              ? name.mid(group.size()).toLongLong(&number)
                              : 0;
      if (!number || !name.mid(group.size()).front().isDigit())
        break;
      numbers << n;
    }
    if (numbers.size() != all.size() || all.isEmpty())
      continue;
    const qlonglong lowest = *std::min_element(numbers.begin(), numbers.end());
    const qlonglong highest = *std::max_element(numbers.begin(), numbers.end());
    const auto renamed = [&](QString damaged, int at, qlonglong to) {
      return replaceAttribute(damaged, elements[all[at]], QStringLiteral("Name"), group.toHtmlEscaped() + QString::number(to))
                 ? damaged
                 : QString();
    };
    if (const QString past = renamed(text, 0, highest + 1); !past.isEmpty())
      copies.push_back({QStringLiteral("number the first object%1 past the last, %2").arg(named).arg(highest + 1),
                        past.toUtf8()});
    if (lowest > 0) {
      QString fromZero = text;
      // The later objects first, so that the earlier ones' offsets still hold.
      for (int k = int(all.size()) - 1; k >= 0 && !fromZero.isEmpty(); --k)
        fromZero = renamed(fromZero, k, numbers[k] - lowest);
      if (!fromZero.isEmpty())
        copies.push_back({QStringLiteral("number the objects%1 from 0").arg(named), fromZero.toUtf8()});
    }
    if (all.size() < 2)
      continue;
    if (const QString taken = renamed(text, 0, numbers.last()); !taken.isEmpty())
      copies.push_back({QStringLiteral("number the first object%1 as the last").arg(named), taken.toUtf8()});
    // The tags of an object's place, by name.
    const auto placeTags = [&](int object) {
      QHash<QString, int> tags;
      for (int t = object + 1; t < elements.size() && elements[t].start < elements[object].end; ++t)
        if (elements[t].name == QLatin1String("Tag") && elements[t].parent >= 0 &&
            elements[elements[t].parent].attribute(QStringLiteral("Name")) == QLatin1String("Location"))
          tags.insert(elements[t].attribute(QStringLiteral("Name")), t);
      return tags;
    };
    int onto = all.size() - 1;
    for (int k = 1; k < all.size(); ++k)
      if (valuesOf(all[k]).isEmpty() && holderOf(all[k]) < 0) {
        onto = k;
        break;
      }
    if (valuesOf(all[0]).isEmpty())
      continue;
    const QHash<QString, int> from = placeTags(all[0]), to = placeTags(all[onto]);
    QList<int> changed;  // the first object's tags, later ones first
    for (auto t = from.constBegin(); t != from.constEnd(); ++t)
      if (to.contains(t.key()) && t.key() != QLatin1String("SampleName"))
        changed << t.value();
    std::sort(changed.begin(), changed.end(), std::greater<int>());
    QString moved = text;
    bool done = true;
    for (int t : changed)
      done = done && replaceAttribute(moved, elements[t], QStringLiteral("Value"),
                                      elements[to.value(elements[t].attribute(QStringLiteral("Name")))]
                                          .attribute(QStringLiteral("Value"))
                                          .toHtmlEscaped());
    if (done && !(moved = renamed(moved, 0, numbers[onto])).isEmpty())
      copies.push_back({QStringLiteral("move the first object%1 onto the patch of object %2, which holds its own")
                            .arg(named)
                            .arg(onto + 1),
                        moved.toUtf8()});
  }
  // Two groups' first objects exchanging their conditions.
  for (int g = 0; g + 1 < groups.size(); ++g) {
    const QList<int> first = valuesOf(objectsOf[groups[g]].first());
    const QList<int> second = valuesOf(objectsOf[groups[g + 1]].first());
    if (first.isEmpty() || second.isEmpty())
      continue;
    const QString a = elements[first.first()].attribute(QStringLiteral("ColorSpecification"));
    const QString b = elements[second.first()].attribute(QStringLiteral("ColorSpecification"));
    if (a == b)
      continue;
    QString damaged = text;
    // The later one first, so that the earlier one's offsets still hold.
    if (replaceAttribute(damaged, elements[second.first()], QStringLiteral("ColorSpecification"), a.toHtmlEscaped()) &&
        replaceAttribute(damaged, elements[first.first()], QStringLiteral("ColorSpecification"), b.toHtmlEscaped()))
      copies.push_back({QStringLiteral("exchange the conditions of the first objects [%1] and [%2]").arg(groups[g], groups[g + 1]),
                        damaged.toUtf8()});
  }
  // Counts and place lists made larger.
  for (const Element& e : elements) {
    QString tagName = e.attribute(QStringLiteral("Name"));
    for (const auto& [name, value] : e.attributes) {
      const QString local = name.section(QLatin1Char(':'), -1);
      const bool count = structuralnumbers::namesCountOrPlace(local) ||
                         (e.name == QLatin1String("Tag") && local == QLatin1String("Value") &&
                          structuralnumbers::namesCountOrPlace(tagName));
      bool number = false;
      const qlonglong n = value.toLongLong(&number);
      if (!count || !number || n <= 0)
        continue;
      for (const qlonglong to : {n + 2, n * 10}) {
        QString damaged = text;
        if (replaceAttribute(damaged, e, name, QString::number(to)))
          copies.push_back({QStringLiteral("number %1@%2 to %3").arg(e.kind, name).arg(to), damaged.toUtf8()});
      }
    }
  }
  return copies;
}

}  // namespace detail

// At most `perKind` places of each kind are damaged: the first, the last and
// those between at even steps.
inline std::vector<DamagedCopy> damagedCopies(const QByteArray& document, int perKind) {
  using detail::Element;
  const QString text = QString::fromUtf8(document);
  QList<Element> elements;
  if (!detail::elementsOf(text, elements))
    return {};
  // The places of each kind, in document order.
  QHash<QString, QList<int>> places;
  QStringList kinds;
  for (int i = 0; i < elements.size(); ++i) {
    if (!places.contains(elements[i].kind))
      kinds << elements[i].kind;
    places[elements[i].kind] << i;
  }
  std::vector<DamagedCopy> copies;
  for (const QString& kind : kinds) {
    const QList<int>& all = places[kind];
    QList<int> chosen;
    const int n = std::min<int>(perKind, all.size());
    for (int k = 0; k < n; ++k) {
      const int at = n == 1 ? 0 : int(qint64(k) * (all.size() - 1) / (n - 1));
      if (!chosen.contains(all[at]))
        chosen << all[at];
    }
    for (int index : chosen) {
      const Element& e = elements[index];
      const QString where = QStringLiteral("%1 (%2 of %3)").arg(kind).arg(all.indexOf(index) + 1).arg(all.size());
      if (index > 0) {
        QString dropped = text;
        dropped.remove(e.start, e.end - e.start);
        copies.push_back({QStringLiteral("drop ") + where, dropped.toUtf8()});
      }
      for (const auto& [name, value] : e.attributes) {
        if (name.startsWith(QLatin1String("xmlns")))
          continue;
        const std::pair<const char*, QString> changes[] = {{"empty ", QString()},
                                                           {"change ", detail::changedValue(value)}};
        for (const auto& [how, to] : changes) {
          if (to == value)
            continue;
          QString damaged = text;
          if (detail::replaceAttribute(damaged, e, name, to.toHtmlEscaped()))
            copies.push_back({QString::fromLatin1(how) + where + QLatin1Char('@') + name, damaged.toUtf8()});
        }
        QString tagName;
        for (const auto& [n, v] : e.attributes)
          if (n == QLatin1String("Name"))
            tagName = v;
        if (!structuralnumbers::isStructural(e.name, name.section(QLatin1Char(':'), -1), tagName))
          continue;
        for (const QString& to : structuralnumbers::otherNumbers(value)) {
          QString damaged = text;
          if (detail::replaceAttribute(damaged, e, name, to.toHtmlEscaped()))
            copies.push_back({QStringLiteral("number ") + where + QLatin1Char('@') + name + QStringLiteral(" to ") + to,
                              damaged.toUtf8()});
        }
      }
    }
  }
  for (DamagedCopy& copy : detail::linkDamagedCopies(text, elements))
    copies.push_back(std::move(copy));
  return copies;
}

// Only the copies damaged in the links between objects (see
// detail::linkDamagedCopies); none for text that is no XML.
inline std::vector<DamagedCopy> linkDamagedCopies(const QByteArray& document) {
  const QString text = QString::fromUtf8(document);
  QList<detail::Element> elements;
  if (!detail::elementsOf(text, elements))
    return {};
  return detail::linkDamagedCopies(text, elements);
}

}  // namespace structuredamage
