/*
 * Reads the list by recursive descent over one QXmlStreamReader. readDictionary and readValue call
 * each other, and each leaves the reader at the end of the element it was given, so that the
 * caller's next readNextStartElement finds the following sibling.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

namespace vdt::desktop {

namespace {

QVariant readValue(QXmlStreamReader& xml);

QVariantMap readDictionary(QXmlStreamReader& xml) {
  QVariantMap map;
  QString key;
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("key")) {
      // Remembered for the value element that follows: <key>A</key><integer>3</integer> stores 3
      // under A.
      key = xml.readElementText();
      continue;
    }
    map.insert(key, readValue(xml));
  }
  return map;
}

QVariant readValue(QXmlStreamReader& xml) {
  const QStringRef name = xml.name();
  if (name == QLatin1String("string")) return xml.readElementText();
  if (name == QLatin1String("true") || name == QLatin1String("false")) {
    // Worked out before the skip, which moves the reader off the element that `name` refers to.
    const bool value = name == QLatin1String("true");
    xml.skipCurrentElement();
    return value;
  }
  if (name == QLatin1String("integer")) return xml.readElementText().trimmed().toLongLong();
  if (name == QLatin1String("real")) return xml.readElementText().trimmed().toDouble();
  if (name == QLatin1String("date")) return QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
  if (name == QLatin1String("data")) return QByteArray::fromBase64(xml.readElementText().toLatin1());
  if (name == QLatin1String("dict")) return readDictionary(xml);
  if (name == QLatin1String("array")) {
    QVariantList list;
    while (xml.readNextStartElement()) list << readValue(xml);
    return list;
  }
  // An unknown element is skipped with all its children, and its invalid QVariant still takes its
  // place in the map or array.
  xml.skipCurrentElement();
  return QVariant();
}

} // namespace

bool readPropertyList(const QString& path, QVariantMap& dictionary) {
  dictionary.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist")) return false;
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict")) return false;
  QVariantMap read = readDictionary(xml);
  // Malformed XML ends the loops just as an end tag does; only this check tells a cut-off
  // dictionary from a whole one.
  if (xml.hasError()) return false;
  dictionary = read;
  return true;
}

} // namespace vdt::desktop
