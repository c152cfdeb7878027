#pragma once
// The one way the programs read an XML file into a DOM.
//
// Qt's DOM parser recurses once per nesting level and expands entities
// without bound: a small hostile file overflows the stack or runs for
// minutes. Every document is therefore first read with QXmlStreamReader,
// which keeps no call stack per level, and refused when it nests deeper than
// a limit, grows by entity expansion past a budget, is larger than the
// reader's size bound or is not well-formed. Only a document that passes is
// handed to the DOM. The message of a refusal names the file.

#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

namespace vdt::desktop {

struct XmlLimits {
  // Deepest element nesting. The programs' own formats go about a dozen
  // levels deep; the DOM's recursion and ours stay far from the stack's end.
  int maxDepth = 256;
  // Characters a document may gain by entity expansion (what its text,
  // names and values hold beyond the bytes of the file). None of our formats
  // declares entities; a megabyte leaves room for any honest use.
  qint64 maxEntityGrowth = qint64(1) << 20;
  // Bytes of the whole document: a DOM takes some twenty times its file.
  qint64 maxBytes = qint64(64) << 20;
};

// True when the document passes the checks above; otherwise false with the
// reason, naming fileName (the file's path or name as the user knows it).
bool checkXml(const QByteArray& bytes, const QString& fileName, QString* error, bool namespaceProcessing = false,
              const XmlLimits& limits = XmlLimits());

// Reads the document into `document` once it passes checkXml. On failure the
// document is left empty and the message goes to *error, or to the log when
// error is null.
bool readXmlDocument(const QByteArray& bytes, const QString& fileName, QDomDocument& document,
                     QString* error = nullptr, bool namespaceProcessing = false,
                     const XmlLimits& limits = XmlLimits());
// The same from an open device, read from its current position to its end;
// a device holding more than limits.maxBytes is refused without reading on.
bool readXmlDocument(QIODevice& device, const QString& fileName, QDomDocument& document, QString* error = nullptr,
                     bool namespaceProcessing = false, const XmlLimits& limits = XmlLimits());
// The same from the file at path; a file that cannot be opened fails too.
bool readXmlFile(const QString& path, QDomDocument& document, QString* error = nullptr,
                 bool namespaceProcessing = false, const XmlLimits& limits = XmlLimits());

} // namespace vdt::desktop
