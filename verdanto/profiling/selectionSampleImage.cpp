/*
 * Builds the picker window and settles on one number through its list and two buttons. The
 * constructor loads the pictures up front and stores each in its row, the number under
 * Qt::UserRole and the image under the role after it. The row delegate calls back into the window
 * to paint from that data, and the selection handler reads the number from it. Both buttons hide
 * the window, after which the caller asks getSelection() for the result.
 */
#include "selectionSampleImage.h"

#include "DefaultLocalization.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "Localize.h"
#include "ProfileConfiguration.h"

#include <QDir>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Shared by the rows and the veil, so that the veil reaches over the full height of a row.
constexpr int kSampleRowHeight = 190;

// Paints each row through the window's handler, the list's own painting
// where the handler declines.
class SampleRowDelegate : public QStyledItemDelegate {
 public:
  // The owner is borrowed, not owned: the delegate is a child of the list, which itself sits
  // inside that window.
  SampleRowDelegate(const selectionSampleImage* owner, QObject* parent)
      : QStyledItemDelegate(parent), owner_(owner) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!owner_->theSelection_CellBackgroundPaint(painter, index.row(), index.column(), option.rect))
      QStyledItemDelegate::paint(painter, option, index);
    // A thin dotted line under every row.
    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // Gives back the old pen, since the same painter goes on to the next row.
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kSampleRowHeight);
  }

 private:
  const selectionSampleImage* owner_;
};

void fillWithWorkflowColour(QWidget* widget) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  widget->setPalette(palette);
}
} // namespace

selectionSampleImage::selectionSampleImage(int64_t current, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Localize::klPreviewIMage());
  // A title bar without a close button, which steers the user to the two buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(265, 432);
  fillWithWorkflowColour(this);

  Rectangle1 = new QFrame(this);
  Rectangle1->setGeometry(0, 0, 265, 432);
  Rectangle1->setFrameShape(QFrame::NoFrame);
  fillWithWorkflowColour(Rectangle1);
  theSelection = new QListWidget(Rectangle1);
  theSelection->setGeometry(0, 0, 265, 380);
  theSelection->setSelectionMode(QAbstractItemView::SingleSelection);
  theSelection->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  theSelection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the list measure one row for all of them, which holds because the delegate gives each the
  // same height.
  theSelection->setUniformItemSizes(true);
  theSelection->setItemDelegate(new SampleRowDelegate(this, theSelection));
  theOKbutton = new kvPushButton(Rectangle1);
  theOKbutton->setGeometry(145, 392, 100, 31);
  // Stays off until theSelection_Change finds a selected row.
  theOKbutton->setEnabled(false);
  kvPushButton1 = new kvPushButton(Rectangle1);
  kvPushButton1->setGeometry(20, 392, 100, 31);

  theOKbutton->captionOnInitialization([] { return QStringLiteral("OK"); });
  kvPushButton1->captionOnInitialization([] { return DefaultLocalization::klCancel(); });
  connect(theOKbutton, &kvPushButton::Action, this, [this] { theOKbutton_Action(); });
  connect(kvPushButton1, &kvPushButton::Action, this, [this] { kvPushButton1_Action(); });
  // Connected before the rows are added, because selecting the current picture further down
  // already has to run the handler, which enables OK and stores the number.
  connect(theSelection, &QListWidget::itemSelectionChanged, this, [this] { theSelection_Change(); });

  // The veil: white at an opacity of 155/255.
  screenimage = QImage(250, kSampleRowHeight, QImage::Format_ARGB32);
  screenimage.fill(QColor(255, 255, 255, 255 - 100));

  theOriginalNumber = current;
  const QString folder = ProfileConfiguration::sampleFolder();
  if (folder.isEmpty()) {
    // The window has not been shown yet, so close() cannot keep a caller from showing it
    // afterwards; the flag tells the caller not to.
    closedItself_ = true;
    close();
    return;
  }
  // Every ".tif" is listed, whatever its number, in the folder's order.
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (!name.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive))
      continue;
    const int64_t number = ProfileConfiguration::sampleNumber(name);
    auto* row = new QListWidgetItem(QStringLiteral(" "));
    // The cast gives QVariant its own 64-bit type, whatever int64_t is on the platform.
    row->setData(Qt::UserRole, qlonglong(number));
    row->setData(Qt::UserRole + 1, GraphicsLibrary::OpenImage(QDir(folder).filePath(name), QStringLiteral("tif")));
    theSelection->addItem(row);
    // The row has to be in the list before it can become current. If two files give the same
    // number, the later one ends up selected.
    if (number == current)
      theSelection->setCurrentItem(row);
  }
}

selectionSampleImage::~selectionSampleImage() = default;

void selectionSampleImage::theSelection_Change() {
  const QList<QListWidgetItem*> selected = theSelection->selectedItems();
  theOKbutton->setEnabled(!selected.isEmpty());
  // With nothing selected the result falls back to the number the window was given.
  theSelectionNumber =
      selected.isEmpty() ? theOriginalNumber : selected.constFirst()->data(Qt::UserRole).toLongLong();
}

bool selectionSampleImage::theSelection_CellBackgroundPaint(QPainter* g, int row, int column,
                                                             const QRect& cell) const {
  Q_UNUSED(column)
  if (!g || row < 0 || row >= theSelection->count())
    return false;
  const QListWidgetItem* item = theSelection->item(row);
  const QVariant tag = item->data(Qt::UserRole + 1);
  if (!tag.canConvert<QImage>())
    return false;
  const QImage picture = tag.value<QImage>();
  // A row without a usable picture is left to the list's own painting and can still be selected.
  if (picture.isNull())
    return false;
  // At its own size: a larger picture shows its top-left part only.
  g->save();
  // Keeps a picture larger than the cell from painting over its neighbours.
  g->setClipRect(cell);
  g->drawImage(cell.topLeft(), picture);
  if (!item->isSelected())
    g->drawImage(cell.topLeft(), screenimage);
  g->restore();
  return true;
}

void selectionSampleImage::theOKbutton_Action() {
  theSelection_Change();
  // Hiding ends a running exec() without marking the dialog accepted, and Cancel does the same.
  // The caller has to go by the number, not by the result of exec().
  hide();
}

void selectionSampleImage::kvPushButton1_Action() {
  theSelectionNumber = theOriginalNumber;
  hide();
}
