#pragma once
// One of the program's own documents as another writer might write it: its
// objects named otherwise and placed by their tags instead ("Location",
// "SampleID", as the main program writes them) or each reading named as its
// target, in another order. A reader that places each object by its links
// reads every such copy as the ordered one, and refuses a copy whose link
// points nowhere or two readings that claim one patch, naming the reading.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

namespace outsidedocs {

struct Object {
  int start = 0, end = 0;  // the object's text, its start tag to past its end tag
  QString type, name;
  int sample = 0;  // its patch's number: what its name numbers
};

// The objects of a document of the suite's layout (no object holds another).
inline QList<Object> objectsOf(const QString& text) {
  static const QRegularExpression object(
      QStringLiteral("<(\\w+:)?Object ObjectType=\"([^\"]*)\" Name=\"([^\"]*)\"[^>]*>.*?</\\1Object>"),
      QRegularExpression::DotMatchesEverythingOption);
  QList<Object> out;
  for (auto it = object.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    Object o{int(m.capturedStart()), int(m.capturedEnd()), m.captured(2), m.captured(3), 0};
    if (o.name.startsWith(o.type))
      o.sample = o.name.mid(o.type.size()).toInt();
    out << o;
  }
  return out;
}

// How another writer names and links each object numbered after its group.
enum class Naming {
  Tagged,         // "Patch <n> of <group>", tagged with SampleID <n>
  AsItsTarget,    // "Patch <n>", as its target is, untagged
};
inline QByteArray renamed(const QByteArray& document, Naming naming) {
  QString text = QString::fromUtf8(document);
  const QList<Object> objects = objectsOf(text);
  for (int i = objects.size() - 1; i >= 0; --i) {
    const Object& o = objects[i];
    if (o.sample < 1)
      continue;
    QString replaced = text.mid(o.start, o.end - o.start);
    const QString prefix = replaced.mid(1, replaced.indexOf(QLatin1String("Object")) - 1);
    const bool tagged = naming == Naming::Tagged;
    replaced.replace(QStringLiteral("Name=\"%1\"").arg(o.name),
                     tagged ? QStringLiteral("Name=\"Patch %1 of %2\"").arg(o.sample).arg(o.type)
                            : QStringLiteral("Name=\"Patch %1\"").arg(o.sample));
    if (tagged)
      replaced.insert(replaced.lastIndexOf(QLatin1Char('<')),
                      QStringLiteral("<%1TagCollection Name=\"Location\"><%1Tag Name=\"SampleID\" Value=\"%2\"/>"
                                     "</%1TagCollection>")
                          .arg(prefix)
                          .arg(o.sample));
    text.replace(o.start, o.end - o.start, replaced);
  }
  return text.toUtf8();
}

// The objects put into other places of the collection: reversed (the
// readings before their targets), every other one first, or the readings
// first, every other one first, before the targets in their order.
enum class Order { Reversed, Shuffled, ReadingsFirst };
inline QByteArray reordered(const QByteArray& document, Order order) {
  const QString text = QString::fromUtf8(document);
  const QList<Object> objects = objectsOf(text);
  QList<int> taken;
  if (order == Order::Reversed) {
    for (int i = objects.size() - 1; i >= 0; --i)
      taken << i;
  } else if (order == Order::ReadingsFirst) {
    QList<int> readings, targets;
    for (int i = 0; i < objects.size(); ++i)
      (objects[i].type.endsWith(QLatin1String("Target")) ? targets : readings) << i;
    for (int i = 1; i < readings.size(); i += 2)
      taken << readings[i];
    for (int i = 0; i < readings.size(); i += 2)
      taken << readings[i];
    taken << targets;
  } else {
    for (int i = 1; i < objects.size(); i += 2)
      taken << i;
    for (int i = 0; i < objects.size(); i += 2)
      taken << i;
  }
  QString out = text.left(objects.isEmpty() ? text.size() : objects.first().start);
  for (int slot = 0; slot < objects.size(); ++slot) {
    const Object& o = objects[taken[slot]];
    out += text.mid(o.start, o.end - o.start);
    const int next = slot + 1 < objects.size() ? objects[slot + 1].start : -1;
    out += next < 0 ? text.mid(objects[slot].end) : text.mid(objects[slot].end, next - objects[slot].end);
  }
  return out.toUtf8();
}

// What a reader made of a document: whether it took it, the model it left
// and the boxes it showed.
struct Reading {
  bool read = false;
  QString model;
  QStringList shown;
};

// The copy written as `text` and read by `load`: what it made of it, in
// `model`, and the boxes it showed (the program's records, cleared first).
inline Reading readCopy(const QString& copy, const QByteArray& text, QStringList& shown,
                        const std::function<bool(const QString&)>& load, const std::function<QString()>& model) {
  vdt::test::writeFile(copy, text);
  shown.clear();
  Reading out;
  out.read = load(copy);
  out.model = model();
  out.shown = shown;
  return out;
}

// The program's own document `sound`, read to `model`, as another writer
// might write it and read again: its objects named otherwise and tagged
// with their patches' SampleIDs, in their order, reversed and shuffled; or
// named as their targets, the readings before the targets and shuffled. Each
// reads to the same model. The first reading of `readings` tagged (or named)
// as a patch the file has no target of, or as the patch of the next reading,
// is refused with one box naming it and the file.
inline void expectPlacedByTheirLinks(const QByteArray& sound, const QString& model, const QString& readings,
                                     const QString& fileName, const std::function<Reading(const QByteArray&)>& read) {
  const QByteArray tagged = renamed(sound, Naming::Tagged), named = renamed(sound, Naming::AsItsTarget);
  ASSERT_NE(tagged, sound);
  ASSERT_NE(named, sound);
  const struct {
    const char* what;
    QByteArray text;
  } alike[] = {
      {"tagged, in the document's order", tagged},
      {"tagged, reversed, the readings before their targets", reordered(tagged, Order::Reversed)},
      {"tagged, shuffled", reordered(tagged, Order::Shuffled)},
      {"named as their targets, in the document's order", named},
      {"named as their targets, the readings first, shuffled", reordered(named, Order::ReadingsFirst)},
  };
  for (const auto& copy : alike) {
    SCOPED_TRACE(copy.what);
    const Reading r = read(copy.text);
    EXPECT_TRUE(r.read) << r.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.shown.isEmpty()) << r.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.model == model) << "read to another model";
  }
  QList<Object> ofGroup;
  for (const Object& o : objectsOf(QString::fromUtf8(sound)))
    if (o.type == readings)
      ofGroup << o;
  ASSERT_GE(ofGroup.size(), 2) << readings.toStdString();
  // The first reading's link in each copy, and what it is changed to.
  const QString taggedName = QStringLiteral("Patch %1 of %2").arg(ofGroup[0].sample).arg(readings);
  const auto retagged = [&](int sample) {
    QString text = QString::fromUtf8(tagged);
    const QString tag = QStringLiteral("Name=\"SampleID\" Value=\"%1\"").arg(ofGroup[0].sample);
    const int at = text.indexOf(tag, text.indexOf(QStringLiteral("Name=\"%1\"").arg(taggedName)));
    return at < 0 ? QByteArray()
                  : text.replace(at, tag.size(), QStringLiteral("Name=\"SampleID\" Value=\"%1\"").arg(sample)).toUtf8();
  };
  const auto renamed = [&](int sample) {
    const QByteArray from = QStringLiteral("ObjectType=\"%1\" Name=\"Patch %2\"").arg(readings).arg(ofGroup[0].sample).toUtf8();
    const QByteArray to = QStringLiteral("ObjectType=\"%1\" Name=\"Patch %2\"").arg(readings).arg(sample).toUtf8();
    return named.contains(from) ? QByteArray(named).replace(from, to) : QByteArray();
  };
  const struct {
    const char* what;
    QByteArray text;
    QString reading;  // as the box names it
  } refused[] = {
      {"a reading tagged as a patch of no target", retagged(9999), taggedName},
      {"two readings tagged as one patch", retagged(ofGroup[1].sample), taggedName},
      {"a reading named as no target", renamed(9999), QStringLiteral("Patch 9999")},
      {"two readings named as one target", renamed(ofGroup[1].sample),
       QStringLiteral("Patch %1").arg(ofGroup[1].sample)},
  };
  for (const auto& copy : refused) {
    SCOPED_TRACE(copy.what);
    ASSERT_FALSE(copy.text.isEmpty());
    const Reading r = read(copy.text);
    EXPECT_FALSE(r.read);
    const QString shown = r.shown.join(QLatin1Char('\n'));
    EXPECT_EQ(r.shown.size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"%1\"").arg(copy.reading))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"%1\"").arg(fileName))) << shown.toStdString();
  }
}

}  // namespace outsidedocs
