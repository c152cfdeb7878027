/*
 * Lets the user choose a book, narrow its colours by name and pick several of them. Choosing a
 * book runs LoadDeck, which keeps all its colours in swatches; FilterColorsWithText then builds
 * the visible rows from these, again at each change of the filter text, without going back to the
 * book. Each row carries its swatch as a tag, which painting and OK rely on instead of an index.
 * resultColors is filled only by DoOkAction and emptied by a change of book or selection and by
 * cancelling.
 */
#include "MarluneColorPickerWindow.h"

#include "BridgeStats.h"
#include "DefaultLocalization.h"
#include "FandeckCoverSelector.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"
#include "MarluneLibrary.h"
#include "Vantor.h"
#include "kvListBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

MarluneColorPickerWindow::MarluneColorPickerWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Localize::klChooseAColor());
  resize(544, 296);
  setMinimumSize(64, 64);
  setWindowModality(Qt::WindowModal);

  fandeckList = new kvListBox(this);
  fandeckList->setGeometry(0, 43, 189, 208);
  fandeckList->setColumnCount(1);
  fandeckList->setHeading(Localize::klFandeck());
  fandeckList->setHasHeading(true);

  colorList = new kvListBox(this);
  colorList->setGeometry(188, 43, 356, 208);
  colorList->setColumnCount(2);
  colorList->setColumnWidths(QStringLiteral("20,*"));
  colorList->setDefaultRowHeight(20);
  colorList->setMultipleSelection(true);
  // The list calls this while painting its cells, so the lambda may use colorList, which is
  // already set by then.
  colorList->CellBackgrounPaint = [this](QPainter& g, int row, int column) {
    return colorList_CellBackgroundPaint(g, row, column);
  };

  cancelButton = new QPushButton(DefaultLocalization::klCancel(), this);
  cancelButton->setAutoDefault(false);
  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setDefault(true);
  // Nothing is selected yet; colorList_Change enables the button once a colour is.
  okButton->setEnabled(false);
  searchField = new QLineEdit(this);
  searchField->setPlaceholderText(Localize::KLFilter());

  setTabOrder(fandeckList, colorList);
  setTabOrder(colorList, cancelButton);
  setTabOrder(cancelButton, okButton);
  setTabOrder(okButton, searchField);

  connect(fandeckList, &kvListBox::Change, this, &MarluneColorPickerWindow::fandeckList_Change);
  connect(colorList, &kvListBox::Change, this, &MarluneColorPickerWindow::colorList_Change);
  connect(colorList, &kvListBox::DoubleClick, this, &MarluneColorPickerWindow::colorList_DoubleClick);
  connect(cancelButton, &QPushButton::clicked, this, &MarluneColorPickerWindow::cancelButton_Action);
  connect(okButton, &QPushButton::clicked, this, &MarluneColorPickerWindow::okButton_Action);
  connect(searchField, &QLineEdit::textChanged, this, &MarluneColorPickerWindow::searchField_TextChange);

  // Must stay last: selecting the first book is meant to reach fandeckList_Change, and LoadDeck
  // uses both the OK button and the filter field.
  Event_Open();
}

void MarluneColorPickerWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The lists grow with the window; buttons keep to the bottom right and the
  // filter to the top right.
  const int w = width(), h = height();
  // The 88 is the 43 above the lists plus 45 below: a height of 296 gives 208. At the minimum
  // height of 64 the difference is -24, hence the lower bound of 0.
  fandeckList->setGeometry(0, 43, 189, std::max(0, h - 88));
  colorList->setGeometry(188, 43, std::max(0, w - 188), std::max(0, h - 88));
  // At a width of 544 Cancel starts at 360 and OK at 452, so OK ends at 532, 12 from the edge, in
  // line with the end of the filter field.
  cancelButton->setGeometry(w - 184, h - 34, 80, 20);
  okButton->setGeometry(w - 92, h - 34, 80, 20);
  searchField->setGeometry(w - 184, 11, 172, 22);
}

void MarluneColorPickerWindow::Event_Open() {
  const QVector<FandeckPtr>& books = MarluneLibrary::loadFandecks();
  for (int i = 0; i < books.size(); ++i) {
    fandeckList->AddRow({books[i]->getListedTitle()});
    fandeckList->setRowTag(fandeckList->LastIndex(), QVariant::fromValue(books[i]));
    // The first book is selected only after its row has its tag, because the change handler takes
    // the book from that tag.
    if (i == 0)
      fandeckList->setListIndex(0);
  }
}

void MarluneColorPickerWindow::fandeckList_Change() {
  for (int row = 0; row < fandeckList->RowCount(); ++row) {
    if (fandeckList->Selected(row)) {
      LoadDeck(fandeckList->RowTag(row).value<FandeckPtr>());
      return;
    }
  }
  // With no row selected the colour list is emptied.
  LoadDeck(nullptr);
}

// The old book's colours and results are dropped first, so a null book leaves an empty list with
// OK disabled.
void MarluneColorPickerWindow::LoadDeck(const FandeckPtr& book) {
  resultColors.clear();
  swatches.clear();
  okButton->setEnabled(false);
  colorList->clearSelection();
  colorList->DeleteAllRows();
  if (!book)
    return;
  // Opening a book does not read its colours, so this has to come before the count. Repeated
  // choices of the same book read it only once.
  book->load();
  const int64_t count = book->GetSwatchCount();
  swatches.reserve(int(count));
  for (int64_t i = 0; i < count; ++i)
    swatches << book->GetSwatch(i);
  // The filter text stays in force when the book changes.
  FilterColorsWithText(searchField->text());
}

void MarluneColorPickerWindow::FilterColorsWithText(const QString& text) {
  // Clearing the selection first makes the emptied list report its change,
  // so OK and the result follow it.
  colorList->clearSelection();
  colorList->DeleteAllRows();
  const QString term = text.trimmed();
  // Points into the member swatches, which does not change while this function runs, and so saves
  // copying the shared pointers.
  QVector<const SwatchPtr*> listed;
  QStringList numbers;
  for (const SwatchPtr& swatch : swatches) {
    // GetSwatch can give none for an index; such entries get no row.
    if (!swatch)
      continue;
    const QString number = swatch->GetName();
    // The term may stand anywhere in the name, in any case: "blu" keeps "Sky Blue". An empty term
    // keeps every colour.
    if (!term.isEmpty() && !number.contains(term, Qt::CaseInsensitive))
      continue;
    listed << &swatch;
    numbers << number;
  }
  // The rows are made in one go: added one by one, a book of thousands of
  // colours costs the table a resize per row at each keystroke.
  colorList->setUpdatesEnabled(false);
  colorList->setRowCount(int(listed.size()));
  for (int row = 0; row < listed.size(); ++row) {
    colorList->setCellText(row, 0, QString());
    // Row numbers follow the filtered list and not swatches, so the tag is what links a row to its
    // colour.
    colorList->setRowTag(row, QVariant::fromValue(*listed[row]));
    colorList->setCellText(row, 1, numbers[row]);
  }
  colorList->setUpdatesEnabled(true);
}

void MarluneColorPickerWindow::searchField_TextChange() { FilterColorsWithText(searchField->text()); }

bool MarluneColorPickerWindow::colorList_CellBackgroundPaint(QPainter& g, int row, int column) {
  // Only the narrow first column shows a colour sample; the name column is left alone.
  if (!g.isActive() || row < 0 || row >= colorList->RowCount() || column != 0)
    return false;
  const SwatchPtr swatch = colorList->RowTag(row).value<SwatchPtr>();
  if (!swatch)
    return false;
  const auto transformer = Vantor::getLab2SRGBTransform();
  const QColor screen = transformer ? transformer->doTransform(swatch->GetLab()) : QColor(255, 255, 255);
  // With the row height of 20 the box is 18 high and leaves one pixel clear above and below.
  const QRect box(1, 1, g.device()->width() - 2, colorList->DefaultRowHeight() - 2);
  g.fillRect(box, screen);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::NoBrush);
  // One less each way, because the pen's outline reaches one pixel beyond the rectangle.
  g.drawRect(box.adjusted(0, 0, -1, -1));
  return true;
}

void MarluneColorPickerWindow::colorList_Change() {
  bool any = false;
  // Stops at the first selected row, since one is enough to enable OK.
  for (int row = 0; row < colorList->RowCount() && !any; ++row)
    any = colorList->Selected(row);
  okButton->setEnabled(any);
  // Any earlier result belongs to another selection; DoOkAction builds a new one.
  resultColors.clear();
}

void MarluneColorPickerWindow::colorList_DoubleClick() { DoOkAction(); }

void MarluneColorPickerWindow::okButton_Action() { DoOkAction(); }

void MarluneColorPickerWindow::cancelButton_Action() { reject(); }

void MarluneColorPickerWindow::reject() {
  // Escape and the close box cancel too.
  resultColors.clear();
  // The results are already empty when the base class reports the closing.
  QDialog::reject();
}

// Shared by the OK button and a double click. The colours come out in row order, whatever the
// order in which they were selected, and rows hidden by the filter are not included.
void MarluneColorPickerWindow::DoOkAction() {
  resultColors.clear();
  for (int row = 0; row < colorList->RowCount(); ++row) {
    if (!colorList->Selected(row))
      continue;
    // Not tested for null, because FilterColorsWithText makes rows only for real swatches; any new
    // way of adding rows has to keep to that.
    const SwatchPtr swatch = colorList->RowTag(row).value<SwatchPtr>();
    resultColors << std::make_shared<kvNamedColour>(swatch->GetLab(), swatch->GetName(), false);
  }
  accept();
}

QVector<kvNamedColourPtr> MarluneColorPickerWindow::pick(QWidget* parent) {
  MarluneColorPickerWindow window(parent);
  window.exec();
  // The list is empty after Cancel, so callers need no separate sign of it.
  return window.resultColors;
}
