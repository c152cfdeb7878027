/*
 * Reads display entries from an XML file into a map and answers lookups with a chain of fallbacks.
 * The shared instance parses when it is constructed, so its table is filled before the first
 * lookup. A missing file counts as success with nothing added, while an unreadable or malformed
 * one is logged and reported.
 */
#include "display/MatrixXMLParser.h"

#include "core/FolderUtils.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

MatrixXMLParser* MatrixXMLParser::instance() {
  // The file name is appended as it is, so the folder must end with a separator. The object has no
  // parent and is not deleted, so the pointer stays valid for the whole run.
  static MatrixXMLParser* parser =
      new MatrixXMLParser(FolderUtils::instance()->productDataFolder() + QStringLiteral("displayTechTypes.xml"));
  return parser;
}

MatrixXMLParser::MatrixXMLParser(const QString& path, QObject* parent) : QObject(parent), path_(path) {
  QString error;
  // The error text is dropped here because parse has already logged it.
  parse(path_, error);
}

bool MatrixXMLParser::parse(const QString& path, QString& errorText) {
  QFile file(path);
  if (!file.exists()) {
    // The table is optional data: without it every display keeps its stored
    // technology or gets the generic one.
    logDisplayInfo(QStringLiteral("No display technology table at %1: the displays keep their stored technology.")
                       .arg(path));
    return true;
  }
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to parse xml file %1").arg(path));
    errorText = QCoreApplication::translate("MatrixXMLParser", "Failed to parse xml file %1").arg(path);
    return false;
  }
  QXmlStreamReader reader(&file);
  while (!reader.atEnd() && !reader.hasError()) {
    // Matches the element at whatever depth it stands, with its name compared by exact case.
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Display"))
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    // Type is required even when InternalKey is present, so an entry lacking it is skipped without
    // a message.
    if (!attributes.hasAttribute(QStringLiteral("Key")) || !attributes.hasAttribute(QStringLiteral("Type")))
      continue;
    const QString id = attributes.value(QStringLiteral("Key")).toString();
    // InternalKey wins where given. Otherwise Type="3" yields "Generic Type 3".
    const QString key = attributes.hasAttribute(QStringLiteral("InternalKey"))
                            ? attributes.value(QStringLiteral("InternalKey")).toString()
                            : QStringLiteral("Generic Type %1").arg(attributes.value(QStringLiteral("Type")));
    logDisplayInfo(id + QLatin1Char(' ') + key);
    // A repeated Key replaces the earlier entry. Since the table is not cleared first, parsing
    // another file adds to it.
    table_.insert(id, key);
  }
  if (reader.hasError()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Error parsing xml: %1").arg(reader.errorString()));
    errorText = QCoreApplication::translate("MatrixXMLParser", "Error parsing xml: %1").arg(reader.errorString());
    return false;
  }
  return true;
}

QString MatrixXMLParser::technologyKey(const QString& hardwareId, const QString& storedChoice) const {
  // A scan instead of a map lookup, because the map's own order is case-sensitive. If two keys
  // differ only in case, the one sorted first wins.
  for (auto it = table_.constBegin(); it != table_.constEnd(); ++it)
    if (it.key().compare(hardwareId, Qt::CaseInsensitive) == 0)
      return it.value();
  if (!storedChoice.isEmpty())
    return storedChoice;
  return QStringLiteral("Generic Type 9");
}
