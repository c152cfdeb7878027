#include "widgets/DropAreaWidget.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtDebug>

const char* const kDropAreaColorArrayMimeType = "com.korvel.vantor.kvcolor.array";

namespace {

// Reads the <array> of <data> items up to its end tag.
bool dropAreaReadDataArray(QXmlStreamReader& xml, QList<QByteArray>& items) {
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("data"))
      return false;
    QByteArray text = xml.readElementText().toLatin1();
    if (xml.hasError())
      return false;
    text = text.simplified().replace(' ', QByteArray());
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
      return false;
    items.append(*decoded);
  }
  return !xml.hasError();
}

// Last made, first released.
void dropAreaReleaseColors(const KvColorVec_t& colors) {
  for (auto it = colors.crbegin(); it != colors.crend(); ++it) {
    try {
      vdt::binder::vantor().call(VDT_FN(KvColorRelease), *it);
    } catch (const vdt::binder::FunctionNotFoundException&) {
      return;  // without the engine there is nothing to release
    }
  }
}

}  // namespace

bool dropAreaColorArrayItems(const QByteArray& plist, QList<QByteArray>& items) {
  QXmlStreamReader xml(plist);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
    return false;
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("array"))
    return false;
  QList<QByteArray> found;
  if (!dropAreaReadDataArray(xml, found))
    return false;
  // Nothing but the one array may follow inside the property list.
  if (xml.readNextStartElement() || xml.hasError())
    return false;
  items = found;
  return true;
}

QByteArray dropAreaColorArrayPlist(const QList<QByteArray>& items) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("plist"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  xml.writeStartElement(QStringLiteral("array"));
  for (const QByteArray& item : items)
    xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(item.toBase64()));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

QStringList dropAreaLocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls())
    return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile())
      files.append(url.toLocalFile());
  return files;
}

bool dropAreaAccepts(const QMimeData* mime) {
  if (!mime)
    return false;
  return mime->hasFormat(QLatin1String(kDropAreaColorArrayMimeType)) || !dropAreaLocalFiles(mime).isEmpty();
}

DropAreaWidget::DropAreaWidget(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

void DropAreaWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (dropAreaAccepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DropAreaWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (dropAreaAccepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DropAreaWidget::dropEvent(QDropEvent* event) {
  const QMimeData* mime = event->mimeData();
  if (!dropAreaAccepts(mime)) {
    event->ignore();
    return;
  }
  const QString colorType = QLatin1String(kDropAreaColorArrayMimeType);
  if (mime->hasFormat(colorType)) {
    // Colours win: the files of the same drag are ignored, even when the
    // colours cannot be read.
    if (dropColors(mime->data(colorType)))
      event->acceptProposedAction();
    else
      event->ignore();
    return;
  }
  QStringList files = dropAreaLocalFiles(mime);
  for (const QString& path : files)
    qInfo().noquote() << "path:" << path;
  qInfo().noquote() << "received files:" << files.join(QStringLiteral(", "));
  emit filesDropped(files);
  event->acceptProposedAction();
}

bool DropAreaWidget::dropColors(const QByteArray& plist) {
  QList<QByteArray> items;
  if (!dropAreaColorArrayItems(plist, items))
    return false;
  KvColorVec_t colors;
  colors.reserve(items.size());
  for (const QByteArray& item : items) {
    int32_t status = -1;
    int64_t color = 0;
    try {
      color = vdt::binder::vantor().call(VDT_FN(KvColorCreateWithData), static_cast<const void*>(item.constData()), static_cast<int64_t>(item.size()),
          &status);
    } catch (const vdt::binder::FunctionNotFoundException&) {
      status = -1;
    }
    if (status != 0 || color == 0) {
      // One rejected colour fails the whole drop; the colours made before it
      // go back to the engine.
      dropAreaReleaseColors(colors);
      return false;
    }
    colors.append(color);
  }
  qInfo().noquote() << "received colors:" << colors.size();
  emit colorsDropped(colors);
  dropAreaReleaseColors(colors);
  return true;
}
