#pragma once
// Copies of one of the program's own documents, each damaged in its
// structure in one place: one copy per element with that element dropped,
// and one per attribute with its value emptied or changed in one letter,
// and, where it holds a structural number (StructuralNumbers.h), changed to
// plausible other numbers.
// The damages are found in the document, not listed: every distinct kind of
// element and attribute is damaged, and the repeated ones (the objects of a
// group, their values) in a few of their places only.

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include "StructuralNumbers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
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

}  // namespace detail

// At most `perKind` places of each kind are damaged: the first, the last and
// those between at even steps.
inline std::vector<DamagedCopy> damagedCopies(const QByteArray& document, int perKind) {
  using detail::Element;
  const QString text = QString::fromUtf8(document);
  QList<Element> elements;
  {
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
        open << elements.size();
        elements << e;
      } else if (token == QXmlStreamReader::EndElement) {
        elements[open.takeLast()].end = int(reader.characterOffset());
        path.removeLast();
        groups.removeLast();
      }
    }
    if (reader.hasError())
      return {};
  }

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
  return copies;
}

// What a reader made of a patch list: each patch's targets and, per
// measured colour, its condition and every value it holds.
inline QString readingsSummary(const QList<KvCT::Patch>& patches) {
  QStringList out;
  for (const KvCT::Patch& patch : patches) {
    QStringList values;
    auto add = [&values](const KvCT::ColorValue* value) {
      values << QStringLiteral("s%1").arg(int(value->colorSpace()));
      for (double v : value->coordinates())
        values << QString::number(v, 'g', 10);
    };
    for (int t = 0; t < patch.targetCount(); ++t) {
      KvCT::ColorValue* value = nullptr;
      if (patch.targetColorByIndex(t, value) && value)
        add(value);
    }
    for (int m = 0; m < patch.measuredColorCount(); ++m) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(m, measured) || !measured)
        continue;
      values << QStringLiteral("M%1").arg(int(measured->measurementCondition()));
      for (int k = 0; k < measured->colorValueCount(); ++k) {
        KvCT::ColorValue* value = nullptr;
        if (measured->colorValueByIndex(k, value) && value)
          add(value);
      }
    }
    out << values.join(QLatin1Char(' '));
  }
  return out.join(QLatin1Char('|'));
}

}  // namespace structuredamage
