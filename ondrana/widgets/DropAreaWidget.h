#pragma once
// A drop area for colours and files dragged in from other applications.
//
// Colours arrive as "com.korvel.vantor.kvcolor.array": an XML property list
// whose array holds one base64 <data> item per colour, each serialised by
// the colour engine and decoded by it into a colour handle. Files arrive as
// local paths of a text/uri-list. Colours win when a drag carries both; a
// drag with neither is refused.

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <cstdint>

class QByteArray;
class QMimeData;

// Colour-engine colour handles, in the dragged array's order.
using KvColorVec_t = QVector<int64_t>;

// The pasteboard type of a dragged colour array.
extern const char* const kDropAreaColorArrayMimeType;

// The serialised colours of a colour-array property list, in order; false
// (items untouched) when the bytes are no property list holding one array of
// base64 data items.
bool dropAreaColorArrayItems(const QByteArray& plist, QList<QByteArray>& items);

// The property list of serialised colours, as a colour drag carries it.
QByteArray dropAreaColorArrayPlist(const QList<QByteArray>& items);

// The local files of a drag, in its order (non-ASCII names intact).
QStringList dropAreaLocalFiles(const QMimeData* mime);

// Whether a drag brings something the drop area takes: a colour array, or at
// least one local file.
bool dropAreaAccepts(const QMimeData* mime);

class DropAreaWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DropAreaWidget(QWidget* parent = nullptr);

 signals:
  void filesDropped(QStringList& flist);
  // The handles pass to the receivers: a receiver keeps a handle by taking it
  // out of the vector; whatever is left after the emission is released here.
  void colorsDropped(KvColorVec_t& clist);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool dropColors(const QByteArray& plist);
};
