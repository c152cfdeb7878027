#include "GuardedXml.h"

#include <QDomDocument>
#include <QFile>
#include <QIODevice>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QtDebug>

#include <algorithm>
#include <limits>

namespace vdt::desktop {

namespace {

QString shownName(const QString& fileName) {
  return fileName.isEmpty() ? QStringLiteral("The XML document") : QStringLiteral("\"%1\"").arg(fileName);
}

QString tooLarge(const QString& fileName, const XmlLimits& limits) {
  return QStringLiteral("%1 is larger than the %2 bytes an XML file may have.")
      .arg(shownName(fileName))
      .arg(limits.maxBytes);
}

// Qt's bound on what one entity reference expands into, nested references
// included; none of our formats declares an entity at all.
constexpr int kMaxSingleEntity = 64 * 1024;

// The least a read of a device asks for at once, where it cannot say what it holds.
constexpr qint64 kReadBlock = 64 * 1024;

// The most characters the document's references to its declared entities
// can expand into, counted before any is expanded: Qt's reader gathers all
// text between two tags into one string, so a count made while reading would
// come after the expansion. Every "&name;" in the text counts, also in
// comments and in the declarations themselves, which only errs on the safe
// side.
qint64 mostEntityGrowth(const QByteArray& bytes, const QXmlStreamReader& xml) {
  const QXmlStreamEntityDeclarations declarations = xml.entityDeclarations();
  if (declarations.isEmpty())
    return 0;
  QTextCodec* declared = QTextCodec::codecForName(xml.documentEncoding().toLatin1());
  QTextCodec* codec = QTextCodec::codecForUtfText(bytes, declared ? declared : QTextCodec::codecForName("UTF-8"));
  const QString text = codec->toUnicode(bytes);
  qint64 most = 0;
  for (const QXmlStreamEntityDeclaration& d : declarations) {
    if (!d.systemId().isEmpty() || !d.publicId().isEmpty())
      continue;  // external: Qt's reader never fetches it
    const QString reference = QLatin1Char('&') + d.name().toString() + QLatin1Char(';');
    // A value that refers to other entities may grow up to Qt's bound.
    const qint64 each = d.value().contains(QLatin1Char('&')) ? kMaxSingleEntity : d.value().size();
    most += each * text.count(reference);
  }
  return most;
}

bool fail(QString message, QString* error) {
  if (error)
    *error = std::move(message);
  else
    qWarning().noquote() << message;
  return false;
}

} // namespace

bool checkXml(const QByteArray& bytes, const QString& fileName, QString* error, bool namespaceProcessing,
              const XmlLimits& limits) {
  if (bytes.size() > limits.maxBytes)
    return fail(tooLarge(fileName, limits), error);
  QXmlStreamReader xml(bytes);
  xml.setNamespaceProcessing(namespaceProcessing);
  xml.setEntityExpansionLimit(int(std::min<qint64>(limits.maxEntityGrowth, kMaxSingleEntity)));
  const QString tooMuch = QStringLiteral("%1 expands entities to more than %2 characters (line %3).");
  // What the parser hands on, in characters. Without entities it cannot
  // exceed the bytes it was given; what it holds beyond them came from
  // expansion, markup and attribute defaults included.
  const qint64 budget = qint64(bytes.size()) + limits.maxEntityGrowth;
  qint64 produced = 0;
  int depth = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::DTD && mostEntityGrowth(bytes, xml) > limits.maxEntityGrowth)
      return fail(tooMuch.arg(shownName(fileName)).arg(limits.maxEntityGrowth).arg(xml.lineNumber()), error);
    switch (token) {
      case QXmlStreamReader::StartElement: {
        if (++depth > limits.maxDepth)
          return fail(QStringLiteral("%1 nests elements deeper than %2 levels (line %3).")
                          .arg(shownName(fileName))
                          .arg(limits.maxDepth)
                          .arg(xml.lineNumber()),
                      error);
        produced += xml.qualifiedName().size();
        for (const QXmlStreamAttribute& a : xml.attributes())
          produced += a.qualifiedName().size() + a.value().size();
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::ProcessingInstruction:
        produced += xml.text().size() + xml.processingInstructionData().size();
        break;
      default:
        break;
    }
    if (produced > budget)
      return fail(tooMuch.arg(shownName(fileName)).arg(limits.maxEntityGrowth).arg(xml.lineNumber()), error);
  }
  if (xml.hasError())
    return fail(QStringLiteral("%1 is not well-formed XML: %2 (line %3, column %4).")
                    .arg(shownName(fileName), xml.errorString())
                    .arg(xml.lineNumber())
                    .arg(xml.columnNumber()),
                error);
  return true;
}

bool readXmlDocument(const QByteArray& bytes, const QString& fileName, QDomDocument& document, QString* error,
                     bool namespaceProcessing, const XmlLimits& limits) {
  document = QDomDocument();
  if (!checkXml(bytes, fileName, error, namespaceProcessing, limits))
    return false;
  QString message;
  int line = 0, column = 0;
  if (!document.setContent(bytes, namespaceProcessing, &message, &line, &column)) {
    document = QDomDocument();
    return fail(QStringLiteral("%1 is not well-formed XML: %2 (line %3, column %4).")
                    .arg(shownName(fileName), message)
                    .arg(line)
                    .arg(column),
                error);
  }
  return true;
}

bool readXmlDocument(QIODevice& device, const QString& fileName, QDomDocument& document, QString* error,
                     bool namespaceProcessing, const XmlLimits& limits) {
  document = QDomDocument();
  if (!device.isReadable())
    return fail(QStringLiteral("%1 cannot be read: %2").arg(shownName(fileName), device.errorString()), error);
  // One byte past the bound tells a file that is too large without reading it all.
  // Read by what the device says it holds, not by the bound: a read of the
  // bound's size takes a buffer of it (64 MB) for every file, however small.
  QByteArray bytes;
  for (qint64 room = limits.maxBytes + 1; room > 0; room = limits.maxBytes + 1 - bytes.size()) {
    const QByteArray block = device.read(std::min(std::max(device.bytesAvailable(), kReadBlock), room));
    if (block.isEmpty())
      break;
    bytes += block;
  }
  if (bytes.size() > limits.maxBytes)
    return fail(tooLarge(fileName, limits), error);
  return readXmlDocument(bytes, fileName, document, error, namespaceProcessing, limits);
}

bool readXmlFile(const QString& path, QDomDocument& document, QString* error, bool namespaceProcessing,
                 const XmlLimits& limits) {
  document = QDomDocument();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("%1 cannot be read: %2").arg(shownName(path), file.errorString()), error);
  if (file.size() > limits.maxBytes)
    return fail(tooLarge(path, limits), error);
  return readXmlDocument(file, path, document, error, namespaceProcessing, limits);
}

} // namespace vdt::desktop
