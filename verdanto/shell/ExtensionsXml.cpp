// Dictionary-XML files and the small XML helpers of the module Extensions.
#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "SaveReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace Extensions {
namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

// The one conversion from a value to its text, used for writing dictionary files, for checking
// them and for number lists; a change here alters all three.
QString ValueText(const QVariant& value) {
  switch (int(value.type())) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
      return QString::number(value.toLongLong());
    // Unsigned types have their own branch because values above the signed 64-bit maximum would
    // turn negative in the one above.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
      return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // Infinity and NaN are written as 0.
      if (!std::isfinite(d))
        return QStringLiteral("0");
      // At most seven significant digits: a computed 1.2 (1.2000000000000002)
      // reads 1.2, as users and the files' readers expect. QString::number
      // never uses the user's locale.
      return QString::number(d, 'g', 7);
    }
    case QMetaType::QColor: {
      const QColor c = value.value<QColor>();
      // Only red, green and blue are written; alpha is lost.
      return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    default:
      return value.toString();
  }
}

namespace {

QByteArray documentText(const QDomDocument& document) {
  QByteArray bytes = document.toByteArray(2);
  // The declaration is added only when the document has none, since a second one would make the
  // XML malformed.
  if (!bytes.startsWith("<?xml"))
    bytes.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  return bytes;
}

// How the dictionary file read back differs from the dictionary saved: each
// entry under its key in small letters with its text, and none more. By the
// format's rules an entry of blank text is none, and of two keys alike in
// small letters the later one holds.
QString dictionaryDifference(const Dictionary& saved, const QString& written) {
  const std::optional<Dictionary> read = XMLFileToDict(written);
  if (!read)
    return QStringLiteral("it does not read as a dictionary.");
  // The expected entries are built by the reader's own rules, since comparing with the raw
  // dictionary would report blank values and mixed-case keys as differences.
  Dictionary expected;
  for (int i = 0; i < saved.count(); ++i)
    if (const QString text = ValueText(saved.valueAt(i)); !text.trimmed().isEmpty())
      expected.setValue(saved.keyAt(i).toLower(), text);
  for (int i = 0; i < expected.count(); ++i) {
    const QString key = expected.keyAt(i), text = expected.valueAt(i).toString();
    if (!read->hasKey(key))
      return QStringLiteral("its entry \"%1\" does not read.").arg(key);
    if (read->value(key).toString() != text)
      return QStringLiteral("its entry \"%1\" reads \"%2\", not \"%3\".")
          .arg(key, read->value(key).toString().left(80), text.left(80));
  }
  // Every expected entry has been found by now, so a different count means the file holds extra
  // ones.
  if (read->count() != expected.count())
    return QStringLiteral("it reads %1 entries, not %2.").arg(read->count()).arg(expected.count());
  // A null string means no difference.
  return QString();
}

} // namespace

void SaveXMLDocument(const QDomDocument& document, const QString& file) {
  if (file.isEmpty())
    throw vdt::shell::MissingObjectException("no file to save the XML document to");
  // QSaveFile writes to a temporary file and replaces the target only at commit, so a failure
  // before that leaves the earlier file as it was.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    throw vdt::shell::SaveFailedException("cannot write " + file.toStdString() + ": " +
                                          out.errorString().toStdString());
  const QByteArray bytes = documentText(document);
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    throw vdt::shell::SaveFailedException("cannot write " + file.toStdString());
  }
  if (!out.commit())
    throw vdt::shell::SaveFailedException("cannot write " + file.toStdString() + ": " +
                                          out.errorString().toStdString());
}

// Builds one entry element per dictionary item and, if a file is named, saves it as well. An empty
// file name only builds the document; a null dictionary gives no document and writes nothing.
std::optional<QDomDocument> DictToXML(const Dictionary* dict, const QString& file) {
  if (!dict)
    return std::nullopt;
  QDomDocument doc;
  QDomElement root = doc.createElement(QStringLiteral("dictionary"));
  doc.appendChild(root);
  for (int i = 0; i < dict->count(); ++i) {
    QDomElement entry = doc.createElement(QStringLiteral("entry"));
    root.appendChild(entry);
    entry.setAttribute(QStringLiteral("key"), dict->keyAt(i).toLower());
    // Blank values are written too, though XMLtoDict skips them on reading.
    entry.setAttribute(QStringLiteral("value"), ValueText(dict->valueAt(i)));
  }
  // A dictionary file is saved once it reads back entry by entry.
  if (!file.isEmpty())
    vdt::shell::saveReadingBack(file, documentText(doc), QStringLiteral("its entries"),
                                [dict](const QString& written) { return dictionaryDifference(*dict, written); });
  return doc;
}

void DictToFile(const Dictionary* dict, const QString& file) {
  if (!dict)
    return;
  // The returned document is dropped, so with an empty file name this call has no lasting effect.
  DictToXML(dict, file);
}

// No value means there is no dictionary element at the top level; an empty Dictionary means there
// is one without usable entries. Elements that are not well-formed entries, or have a blank key,
// are appended to unread if the caller passes a list.
std::optional<Dictionary> XMLtoDict(const QDomDocument* document, QVector<QDomElement>* unread) {
  if (!document || document->isNull())
    return std::nullopt;
  QDomNode root;
  // The top level is searched because a declaration or comments may stand before the root element.
  for (QDomNode n = document->firstChild(); !n.isNull(); n = n.nextSibling()) {
    if (sameName(n.nodeName(), QStringLiteral("dictionary"))) {
      root = n;
      break;
    }
  }
  if (root.isNull())
    return std::nullopt;
  Dictionary dict;
  for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
    if (!n.isElement())
      continue;
    const QDomElement e = n.toElement();
    if (!sameName(n.nodeName(), QStringLiteral("entry")) || !e.hasAttribute(QStringLiteral("key")) ||
        !e.hasAttribute(QStringLiteral("value"))) {
      if (unread)
        unread->append(e);
      continue;
    }
    const QString key = e.attribute(QStringLiteral("key"));
    const QString value = e.attribute(QStringLiteral("value"));
    if (key.trimmed().isEmpty()) {
      if (unread)
        unread->append(e);
      continue;
    }
    // A blank value counts as no entry and, unlike a blank key, is not reported in unread.
    if (value.trimmed().isEmpty())
      continue;
    // Values come back as text whatever their type was when saved, so callers convert them
    // themselves.
    dict.setValue(key.toLower(), value);
  }
  return dict;
}

// An empty name, a file that cannot be opened, unreadable XML and a missing dictionary element all
// give no value; the caller cannot tell them apart.
std::optional<Dictionary> XMLFileToDict(const QString& file, QVector<QDomElement>* unread) {
  if (file.isEmpty())
    return std::nullopt;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return std::nullopt;
  QDomDocument doc;
  if (!vdt::desktop::readXmlDocument(in, file, doc))
    return std::nullopt;
  return XMLtoDict(&doc, unread);
}

// Looks at direct children only, ignoring case, and returns the first match or a null node. A null
// parent throws.
QDomNode getChildWithName(const QDomNode& node, const QString& name) {
  if (node.isNull())
    throw vdt::shell::MissingObjectException("getChildWithName: no node");
  for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling())
    if (sameName(n.nodeName(), name))
      return n;
  return QDomNode();
}

QString getChildTextNodeValue(const QDomNode& node, const QString& name) {
  const QDomNode child = getChildWithName(node, name);
  if (child.isNull())
    return QString();
  const QDomNode first = child.firstChild();
  // Only the first child node is looked at: if a comment or element stands before the text, the
  // result is a null string, the same as for a missing child.
  if (first.isNull() || !first.isText())
    return QString();
  return first.nodeValue();
}

// The node is passed by value, but QDom nodes are handles to shared data, so the new element
// appears in the caller's tree.
void addTextNode(QDomNode node, const QString& name, const QString& text) {
  if (node.isNull())
    throw vdt::shell::MissingObjectException("addTextNode: no node");
  QDomDocument doc = node.isDocument() ? node.toDocument() : node.ownerDocument();
  QDomElement element = doc.createElement(name);
  node.appendChild(element);
  // A text node is escaped when the document is written, so the text may contain < or &.
  element.appendChild(doc.createTextNode(text));
}

} // namespace Extensions
