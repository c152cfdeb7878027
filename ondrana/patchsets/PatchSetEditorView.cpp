/*
 * Keeps a table of patches and the model's patch list in step: table row i shows list element i,
 * and edits go through patches(), which hands out the model's own list. Code that fills cells
 * first disconnects the table's signals, so that its own writes are not taken for typed input. A
 * choice of colour space is stored in RunningWorkflow, empties the list and rebuilds the columns;
 * the other methods read the space back from there, so it has to be stored first. Extra inks are
 * edited one at a time, with editedChannel naming the open one and 0 meaning none.
 */
#include "patchsets/PatchSetEditorView.h"
#include "common/Pictures.h"

#include "widgets/ChartFileDialog.h"
#include "core/ColorValue.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LabColorValue.h"
#include "widgets/LockLabel.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "patchsets/PatchSetEditorModel.h"
#include "core/PlusNColor.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <memory>

namespace patchseteditorview {

// The swatch column paints each patch's display colour over its whole cell,
// from the colour its item holds, as an opaque swatch that selection and
// focus do not mark. A label per row cost a widget and a style sheet each,
// and every refill left thousands of them to be deleted through the event
// queue, each deletion searching the whole queue.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // QTableWidgetItem::setBackground stores a QBrush under BackgroundRole, which is what showSwatch
  // fills in. A cell without one, such as that of a row whose patch has no target colour, falls
  // back to the normal painting.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant colour = index.data(Qt::BackgroundRole);
    if (!colour.canConvert<QBrush>()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->fillRect(option.rect, colour.value<QBrush>().color());
  }
};

// The display colour on every screen once, so each is cached; the last one
// is shown.
QColor displayColor(KvCT::ColorValue& value) {
  // Taken as at least 1, so the loop runs once even when Qt reports no screen and the returned
  // colour has been set by displayRGB.
  const int screens = std::max(1, int(QGuiApplication::screens().size()));
  QColor color;
  for (int screen = 0; screen < screens; ++screen) color = value.displayRGB(screen);
  return color;
}

QString applicationName() { return Product::applicationName(); }

// A device value of n channels (3 to 8); null for any other count.
KvCT::ColorValue* newDeviceValue(const std::vector<double>& values) {
  // The number of values alone picks the class: 3 values make an RGB value, 4 a CMYK value, 6 a
  // six-colour value. The caller owns the returned object and has to check for null.
  const double* data = values.data();
  const unsigned long count = values.size();
  switch (values.size()) {
    case 3: return new KvCT::RgbColorValue(data, count);
    case 4: return new KvCT::CmykColorValue(data, count);
    case 5: return new KvCT::FiveColorValue(data, count);
    case 6: return new KvCT::SixColorValue(data, count);
    case 7: return new KvCT::SevenColorValue(data, count);
    case 8: return new KvCT::EightColorValue(data, count);
    default: return nullptr;
  }
}

} // namespace patchseteditorview

namespace pev = patchseteditorview;

// setupUi comes first because every later step works on its widgets. The sliders get their limits
// before their start values, which are L 100, a 0 and b 0, the L*a*b* white. The table signals are
// connected before setupTable, whose cell work at this point meets a table without patches.
PatchSetEditorView::PatchSetEditorView(PatchSetEditorModel* editorModel, QWidget* parent)
    : QWidget(parent), model(editorModel) {
  ui.setupUi(this);
  ui.tableWidget->setTabKeyNavigation(true);
  // The table does not take ownership of a delegate, so it is also given as the parent, which
  // deletes the delegate with the table.
  ui.tableWidget->setItemDelegateForColumn(0, new pev::SwatchDelegate(ui.tableWidget));
  ui._LSlider->setNumDecimal(1);
  ui._LSlider->setLowerLimit(1);
  ui._LSlider->setUpperLimit(100);
  ui._LSlider->setData(100);
  for (TobrenStyleSliderWidget* slider : {ui._ASlider, ui._BSlider}) {
    slider->setNumDecimal(1);
    slider->setLowerLimit(-120);
    slider->setUpperLimit(120);
    slider->setData(0);
  }
  ui.lblC->setShownText(QStringLiteral("C"));
  ui.lblM->setShownText(QStringLiteral("M"));
  ui.lblY->setShownText(QStringLiteral("Y"));
  ui.lblK->setShownText(QStringLiteral("K"));
  // The slot takes the number as a row of the colour space box and finds the colour space itself
  // from that row's text.
  assertConnect(model, SIGNAL(sgColorSpaceChanged(int)), this, SLOT(on_cbColorSpace_activated(int)));
  assertConnect(model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  connectTableSignals();
  setupTable(true);
  fillColorSpaceBox();
}

PatchSetEditorView::~PatchSetEditorView() = default;

// A reference to the model's list, not a copy: a change made through it is a change to the model
// at once. A reference to one element holds only until the list is next changed in size.
QList<KvCT::Patch>& PatchSetEditorView::patches() { return model->corePatches(); }

// Pairs with disconnectTableSignals. Qt calls a slot once for each connection made, so the two
// have to alternate. They do not nest: the first connect after several disconnects turns both
// slots on again.
void PatchSetEditorView::connectTableSignals() {
  assertConnect(ui.tableWidget, SIGNAL(cellChanged(int,int)), this, SLOT(onCellChanged(int,int)));
  assertConnect(ui.tableWidget, SIGNAL(currentCellChanged(int,int,int,int)), this,
                SLOT(onCurrentCellChanged(int,int,int,int)));
}

void PatchSetEditorView::disconnectTableSignals() {
  disconnect(ui.tableWidget, SIGNAL(cellChanged(int,int)), this, SLOT(onCellChanged(int,int)));
  disconnect(ui.tableWidget, SIGNAL(currentCellChanged(int,int,int,int)), this,
             SLOT(onCurrentCellChanged(int,int,int,int)));
}

// ---- The table

void PatchSetEditorView::fillColorSpaceBox() {
  ui.cbColorSpace->clear();
  const QMap<int, QString> names = Settings::printerTypeNames();
  // QMap iterates in key order, so the rows follow the colour space numbers, but a row equals its
  // number only if the keys have no gaps. The stored true marks a row that
  // on_cbColorSpace_activated accepts.
  for (auto it = names.cbegin(); it != names.cend(); ++it) ui.cbColorSpace->addItem(it.value(), true);
}

// With reset false, the chart's colour space, the ink indicator and the channel buttons are
// updated while rows and columns stay. With reset true, the table also ends up empty with new
// columns, and the caller has to fill the rows again.
void PatchSetEditorView::setupTable(bool reset) {
  const int cs = RunningWorkflow::testChartColorSpace();
  model->testChartInfo().colorSpace = cs;
  ui._colorSpaceIndicatorWidget->setVisible(cs > 1);
  const int n = Settings::deviceChannelCount(cs);
  // The same range that newDeviceValue can build. Outside it the table keeps its old columns,
  // although the chart info already has the new colour space.
  if (n < 3 || n > 8) return;
  // One label per column, the swatch column first. With 6 channels that makes 1 blank, 4 process
  // inks and 2 extra inks: 7 labels for the n + 1 columns set below.
  QStringList labels{QStringLiteral(" ")};
  if (cs == 0) {
    labels << tr("Red") << tr("Green") << tr("Blue");
  } else {
    labels << tr("Cyan") << tr("Magenta") << tr("Yellow") << tr("Black");
    for (int ink = 1; ink <= n - 4; ++ink) labels << model->getPlusNColor(ink).getName();
  }
  if (cs > 1) {
    setupChannelButtons(n - 4);
    // With the ink editor on screen, ink 1 is opened and nothing from the ink edited before is
    // stored. applyExtraInkEdit hides the editor before it calls this method, which keeps this
    // branch from opening an ink again.
    if (ui._plusNColorWidget->isVisible()) {
      editExtraInk(1, false);
      ui._5Button->setEnabled(true);
    }
  }
  if (!reset) return;
  // clear() drops the items and header texts but keeps the table's dimensions, so the row count is
  // set to 0 separately.
  ui.tableWidget->clear();
  ui.tableWidget->setRowCount(0);
  ui.tableWidget->setColumnCount(n + 1);
  ui.tableWidget->setColumnWidth(0, 30);
  // Sorting has to stay off: the row number is used as the index into the patch list, and a sorted
  // table would break that match.
  ui.tableWidget->setSortingEnabled(false);
  ui.tableWidget->setHorizontalHeaderLabels(labels);
  // Only the last channel stretches: a column that stretched for another
  // kind would squeeze its neighbours.
  for (int column = 0; column < n; ++column)
    ui.tableWidget->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Interactive);
  ui.tableWidget->horizontalHeader()->setSectionResizeMode(n, QHeaderView::Stretch);
  ui.tableWidget->setShowGrid(true);
  ui.tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
  ui.tableWidget->setSelectionBehavior(QAbstractItemView::SelectItems);
  updateMoveButtons(0);
}

// Returns false and leaves the row's cells as they are when the patch has no target colour. The
// cells it writes raise cellChanged, so callers switch the table's signals off first.
bool PatchSetEditorView::fillPatchRow(int row, const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) return false;
  showSwatch(row, pev::displayColor(*target));
  const std::vector<double>& values = target->coordinates();
  // Coordinate i goes to column i + 1, as column 0 is the swatch. The text is a rounded form of
  // the number; the patch keeps the exact one.
  for (size_t i = 0; i < values.size(); ++i)
    ui.tableWidget->setItem(row, int(i) + 1, new QTableWidgetItem(QString("%1").arg(values[i], 0, 'g', -1)));
  return true;
}

// The table owns the new item and deletes the one it replaces. When the signals are connected,
// this raises cellChanged for column 0, which onCellChanged ignores.
void PatchSetEditorView::showSwatch(int row, const QColor& color) {
  auto* swatch = new QTableWidgetItem;
  swatch->setBackground(color);
  ui.tableWidget->setItem(row, 0, swatch);
}

void PatchSetEditorView::insertPatchRow(int row, const KvCT::Patch& patch) {
  // The row has to exist before it is filled, since setItem on a row beyond the table's row count
  // places nothing.
  ui.tableWidget->insertRow(row);
  fillPatchRow(row, patch);
}

void PatchSetEditorView::removeAllRows() {
  while (ui.tableWidget->rowCount() > 0) ui.tableWidget->removeRow(0);
}

void PatchSetEditorView::setRowHeaderWidth() {
  const int count = patches().size();
  // The header shows the row numbers, so its width follows their digits: 99 patches give 30
  // pixels, 100 give 34 and 1000 give 38.
  ui.tableWidget->verticalHeader()->setFixedWidth(count < 100 ? 30 : count < 1000 ? 34 : 38);
}

void PatchSetEditorView::refillRows() {
  disconnectTableSignals();
  // QList shares its data on copying, so this is cheap, and reading through the const copy does
  // not detach the model's list.
  const QList<KvCT::Patch> rows = patches();
  // All rows at once and no repaint until they are filled: thousands of
  // single inserts would each relayout the table.
  ui.tableWidget->setUpdatesEnabled(false);
  // Going through 0 deletes the old items, so a row whose patch has no target colour does not keep
  // cells from the patch shown there before.
  ui.tableWidget->setRowCount(0);
  ui.tableWidget->setRowCount(rows.size());
  for (int row = 0; row < rows.size(); ++row) fillPatchRow(row, rows[row]);
  ui.tableWidget->setUpdatesEnabled(true);
  connectTableSignals();
  setRowHeaderWidth();
}

void PatchSetEditorView::onUpdateView() {
  OverrideCursor wait(Qt::WaitCursor);
  // The columns have to match the colour space before rows are filled, because cells beyond the
  // column count would be dropped.
  setupTable(true);
  refillRows();
}

// Takes a typed value into the patch: it is checked against the channel's range, written into the
// target colour, stored in the list and the chart info, and shown as a new swatch. A refused entry
// is put back to the value the patch still holds.
void PatchSetEditorView::onCellChanged(int row, int column) {
  QList<KvCT::Patch>& list = patches();
  // The swatch column holds no value: there is no coordinate before the
  // first channel.
  if (column < 1) return;
  if (row < 0 || row >= list.size()) {
    updateMoveButtons(row);
    return;
  }
  QTableWidgetItem* item = ui.tableWidget->item(row, column);
  if (!item) return;
  bool isNumber = false;
  const double value = item->data(Qt::DisplayRole).toDouble(&isNumber);
  KvCT::Patch& patch = list[row];
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) {
    updateMoveButtons(row);
    return;
  }
  // The whole value is read from the patch and one coordinate is changed, so the other channels
  // keep their exact numbers instead of the rounded texts in the table.
  std::vector<double> values = target->coordinates();
  // Column k holds coordinate k - 1, so a value with fewer than k coordinates has nothing to
  // change here.
  if (int(values.size()) < column) {
    updateMoveButtons(row);
    return;
  }
  const double limit = RunningWorkflow::testChartColorSpace() == 0 ? 255.0 : 100.0;
  // In RGB, typing 300 or a word into column 2 brings back values[1]; 0 and 255 themselves are
  // accepted. In the ink spaces the upper end is 100.
  if (!isNumber || value > limit || value < 0) {
    // Runs this slot again with the old value, which stores it unchanged.
    item->setData(Qt::DisplayRole, values[column - 1]);
    return;
  }
  values[column - 1] = value;
  target->setCoordinates(values);
  // The display colours are worked out from the new coordinates before the target goes back to the
  // patch, the same order as in on__btnAddPatch_clicked.
  const QColor color = pev::displayColor(*target);
  patch.setTargetColor(target);
  model->testChartInfo().setPatches(list, KvCT::kPatchKindCore);
  showSwatch(row, color);
  updateMoveButtons(row);
}

void PatchSetEditorView::onCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn) {
  const int n = Settings::deviceChannelCount(RunningWorkflow::testChartColorSpace());
  const int rows = ui.tableWidget->rowCount();
  // Column n is the last one, as column 0 is the swatch. With 4 channels and 10 rows, this is the
  // step from cell (9, 4) to cell (0, 0), where Tab wraps round. With no previous cell Qt passes
  // -1, which matches neither branch.
  if (previousRow == rows - 1 && previousColumn == n && currentRow == 0 && currentColumn == 0) {
    // Tab past the last cell appends a patch.
    on__btnAddPatch_clicked();
  } else if (previousColumn == n && previousRow + 1 < rows) {
    // Leaving the last channel goes to the first channel of the next row,
    // never to the swatch column.
    ui.tableWidget->setCurrentCell(previousRow + 1, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
  }
  updateMoveButtons(currentRow);
}

void PatchSetEditorView::updateMoveButtons(int row) {
  const int rows = ui.tableWidget->rowCount();
  bool up = false, down = false;
  // A row of -1, meaning no current cell, or one past the end leaves both buttons off. With three
  // rows, row 0 can go down, row 1 both ways and row 2 up.
  if (row >= 0 && row < rows) {
    up = row > 0;
    down = row < rows - 1;
  }
  if (patches().size() <= 1) up = down = false;
  ui._btnMoveUp->setEnabled(up);
  ui._btnMoveDown->setEnabled(down);
}

// ---- Editing buttons

void PatchSetEditorView::on__btnAddPatch_clicked() {
  const int n = Settings::deviceChannelCount(RunningWorkflow::testChartColorSpace());
  // A new patch is white in RGB, with 255 in each channel, and without ink in the other spaces.
  // The count is held at 0 or more before the cast, since a negative number would turn into a huge
  // size_t.
  const std::vector<double> values(size_t(std::max(n, 0)), n == 3 ? 255.0 : 0.0);
  std::unique_ptr<KvCT::ColorValue> target(pev::newDeviceValue(values));
  // A channel count that newDeviceValue does not know gives null, and then neither the list nor
  // the table is touched. Otherwise the target stays owned by this method and is deleted on
  // return.
  if (!target) return;
  // The returned colour is dropped on purpose: the call is made so that the value has its display
  // colours before the patch takes it.
  pev::displayColor(*target);
  KvCT::Patch patch;
  patch.setTargetColor(target.get());
  QList<KvCT::Patch>& list = patches();
  list.append(patch);
  setRowHeaderWidth();
  model->testChartInfo().setPatches(list, KvCT::kPatchKindCore);
  // Read before the insertion, the row count is the index of the new last row, which matches the
  // patch just appended to the list.
  const int row = ui.tableWidget->rowCount();
  disconnectTableSignals();
  insertPatchRow(row, patch);
  // Connected again before setCurrentCell, so that onCurrentCellChanged runs for the new cell.
  connectTableSignals();
  emit sgEnableSaveButton(true);
  ui.tableWidget->setCurrentCell(row, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
  emit sgUpdateMetaInfo(QString::number(patches().size()));
}

void PatchSetEditorView::on__btnDeletePatch_clicked() {
  const int row = ui.tableWidget->currentRow();
  QList<KvCT::Patch>& list = patches();
  if (row < 0 || row > list.size()) {
    updateMoveButtons(0);
    return;
  }
  // The list shrinks before the table does. Removing the row can move the current cell, and the
  // slot this starts then already counts the shortened list. A table row just past the list's end
  // has no patch to remove.
  if (row < list.size()) list.removeAt(row);
  ui.tableWidget->removeRow(row);
  if (list.isEmpty()) emit sgEnableSaveButton(false);
  updateMoveButtons(row);
  emit sgUpdateMetaInfo(QString::number(list.size()));
}

// Both indices have to lie inside the list, which the two callers check. The patches change places
// in the model's list and both rows are then written again from it, with the signals off so that
// the texts do not come back through onCellChanged.
void PatchSetEditorView::swapPatches(int first, int second) {
  QList<KvCT::Patch>& list = patches();
  KvCT::Patch kept;
  kept = list[first];
  list[first] = list[second];
  list[second] = kept;
  disconnectTableSignals();
  fillPatchRow(second, list[second]);
  fillPatchRow(first, list[first]);
  connectTableSignals();
}

void PatchSetEditorView::on__btnMoveUp_clicked() {
  const int row = ui.tableWidget->currentRow();
  if (row < 0 || row >= patches().size()) {
    updateMoveButtons(0);
    return;
  }
  ui._btnMoveDown->setEnabled(true);
  if (row == 0) return;
  swapPatches(row, row - 1);
  ui.tableWidget->setCurrentCell(row - 1, 1);
  // The patch that was in row 1 is now in row 0 and has nothing above it.
  if (row == 1) ui._btnMoveUp->setEnabled(false);
}

void PatchSetEditorView::on__btnMoveDown_clicked() {
  const int row = ui.tableWidget->currentRow();
  const int count = patches().size();
  if (row < 0 || row >= count) {
    updateMoveButtons(0);
    return;
  }
  ui._btnMoveUp->setEnabled(true);
  if (row >= count - 1) return;
  swapPatches(row, row + 1);
  ui.tableWidget->setCurrentCell(row + 1, 1);
  // With 5 patches, a move down from row 3 ends in row 4, the last: 3 + 2 equals 5.
  if (row + 2 == count) ui._btnMoveDown->setEnabled(false);
}

void PatchSetEditorView::on__btnClearPatches_clicked() {
  bool proceed = false;
  {
    // The block limits the arrow cursor to the time the question is open; leaving it restores the
    // cursor that was set before.
    OverrideCursor arrow(Qt::ArrowCursor);
    proceed = MessagePresenter::askOkCancel(
        this, pev::applicationName(),
        tr("This action will remove all patches from the editor.\nAre you sure you want to proceed?"));
  }
  if (!proceed) return;
  disconnectTableSignals();
  // This also removes the header texts, which setupTable puts back further down. The signals are
  // off because removing rows moves the current cell.
  ui.tableWidget->clear();
  removeAllRows();
  connectTableSignals();
  model->testChartInfo().setPatches({}, KvCT::kPatchKindCore);
  emit sgEnableSaveButton(false);
  setupTable(true);
  emit sgUpdateMetaInfo(QString::number(patches().size()));
}

// ---- Colour space

void PatchSetEditorView::onColorSpaceChanged(int cs) {
  // Has to come before setupTable, which reads the colour space from RunningWorkflow and not from
  // an argument.
  RunningWorkflow::set(WorkflowKind::PatchSetEditor, cs);
  showColorSpaceImage(cs);
  ui._plusNColorWidget->setVisible(cs > 1);
  const bool plusN = cs > 1;
  ui._plusNColorWidget->drawBackground = plusN;
  // The picture for ink 1, the ink that setupTable opens when it finds the editor visible.
  if (plusN) ui._plusNColorWidget->backgroundImagePath = QStringLiteral(":/1.png");
  for (LockLabel* lock : {ui.lblC, ui.lblM, ui.lblY, ui.lblK}) {
    lock->setLocked(plusN);
    lock->update();
  }
  for (QLabel* label : {ui.lblR, ui.lblG, ui.lblB}) label->setVisible(cs == 0);
  for (LockLabel* lock : {ui.lblC, ui.lblM, ui.lblY, ui.lblK}) lock->setVisible(cs > 0);
  // A negative number hides both sets of labels but leaves the patches and the table as they are.
  if (cs < 0) return;
  // The patches hold device values of the old colour space, whose channels do not fit the new
  // columns, so a change of space discards them.
  patches().clear();
  setupTable(true);
  emit sgRebuildAssetView(RunningWorkflow::kind());
}

void PatchSetEditorView::on_cbColorSpace_activated(int index) {
  const QString text = ui.cbColorSpace->itemText(index);
  // Needed when the call comes from the model's signal, where the box still shows the old row.
  // setCurrentIndex does not emit activated, so the slot is not started again.
  ui.cbColorSpace->setCurrentIndex(index);
  // An index outside the box gives an invalid QVariant, which reads as false, so it ends here too.
  if (!ui.cbColorSpace->itemData(index).toBool()) return;
  const QMap<int, QString> names = Settings::printerTypeNames();
  int cs = 0;
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    if (it.value() == text) {
      cs = it.key();
      break;
    }
  onColorSpaceChanged(cs);
}

void PatchSetEditorView::showColorSpaceImage(int cs) {
  static const char* const kImages[] = {
      ":/Qeg2style/LandingPage/Colorspace-RGB-93x10.png",     ":/Qeg2style/LandingPage/Colorspace-CMYK-93x10.png",
      ":/Qeg2style/LandingPage/Colorspace-CMYK1-93x10.png",   ":/Qeg2style/LandingPage/Colorspace-CMYK12-93x10.png",
      ":/Qeg2style/LandingPage/Colorspace-CMYK123-93x10.png", ":/Qeg2style/LandingPage/Colorspace-CMYK1234-93x10.png"};
  // The colour space is the index into the pictures: 0 is RGB, 1 is CMYK, and 3 is CMYK with two
  // extra inks. Any other number keeps the picture shown before.
  if (cs < 0 || cs > 5) return;
  ui.lblColorSpacePixmap->setPixmap(pictures::pixmap(QString::fromLatin1(kImages[cs])));
}

void PatchSetEditorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const int cs = RunningWorkflow::testChartColorSpace();
  // Showing the page takes the same path as choosing a colour space, so for a space of 0 or more
  // the patch list is emptied here.
  onColorSpaceChanged(cs);
  // value() gives an empty string for a number without a name, and the loop then leaves the box as
  // it is.
  const QString name = Settings::printerTypeNames().value(cs);
  for (int i = 0; i < ui.cbColorSpace->count(); ++i)
    if (!name.isEmpty() && ui.cbColorSpace->itemText(i) == name) {
      ui.cbColorSpace->setCurrentIndex(i);
      break;
    }
  setupTable(true);
  emit sgEnableSaveButton(!patches().isEmpty());
}

// ---- Extra inks

KvGlossyButton* PatchSetEditorView::channelButton(int channel) const {
  // Extra inks count from 1 and follow the four process inks, so ink 1 has the button of device
  // channel 5 and ink 4 that of channel 8. Other numbers give null.
  switch (channel) {
    case 1: return ui._5Button;
    case 2: return ui._6Button;
    case 3: return ui._7Button;
    case 4: return ui._8Button;
    default: return nullptr;
  }
}

void PatchSetEditorView::setupChannelButtons(int inkCount) {
  // All four are hidden first, so that going from four extra inks to two does not leave buttons 3
  // and 4 behind.
  for (int channel = 1; channel <= 4; ++channel) channelButton(channel)->hide();
  for (int channel = 1; channel <= std::min(inkCount, 4); ++channel) {
    KvGlossyButton* button = channelButton(channel);
    button->show();
    button->setText(QString::number(channel));
    // The screen colour needs the window's screen: a page not shown yet
    // (the frame builds it at start) gets it when it is shown.
    if (!isVisible()) continue;
    KvCT::LabColorValue lab(model->getPlusNColor(channel).lab);
    button->setProperty("color", lab.displayRGB(-1));
  }
  Utilities::pumpDeviceEvents();
}

void PatchSetEditorView::openExtraInkButton(int channel) {
  // Set before the early return, so the picture follows the button even when that ink is already
  // open. Ink 2 gives :/2.png.
  ui._plusNColorWidget->backgroundImagePath = QStringLiteral(":/%1.png").arg(channel);
  if (editedChannel == channel) return;
  editExtraInk(channel, true);
  channelButton(channel)->setEnabled(true);
}

void PatchSetEditorView::on__5Button_clicked() { openExtraInkButton(1); }
void PatchSetEditorView::on__6Button_clicked() { openExtraInkButton(2); }
void PatchSetEditorView::on__7Button_clicked() { openExtraInkButton(3); }
void PatchSetEditorView::on__8Button_clicked() { openExtraInkButton(4); }

void PatchSetEditorView::editExtraInk(int channel, bool applyPrevious) {
  // Moving to another ink stores the one being left, without rebuilding the rows. editedChannel is
  // changed only afterwards, because applyExtraInkEdit stores into the ink it still names and then
  // sets it to 0.
  if (editedChannel != 0 && editedChannel != channel && applyPrevious) applyExtraInkEdit(false);
  editedChannel = channel;
  PlusNColor ink = model->getPlusNColor(channel);
  ink.setChannelNumber(channel);
  ui.showExtraInk(ink, model->isDefaultPlusNColor(channel));
}

void PatchSetEditorView::updateColorPreview() { ui.updateColorPreview(); }

// The slot does not use the new value. The a and b sliders pass through here too, so moving one of
// the three refreshes the preview and hides the drop label and icon.
void PatchSetEditorView::on__LSlider_dataChanged(float) {
  updateColorPreview();
  ui.dropBoxLabel->hide();
  ui.dropIconLabel->hide();
}
void PatchSetEditorView::on__ASlider_dataChanged(float data) { on__LSlider_dataChanged(data); }
void PatchSetEditorView::on__BSlider_dataChanged(float data) { on__LSlider_dataChanged(data); }

void PatchSetEditorView::applyExtraInkEdit(bool rebuildTable) {
  OverrideCursor wait(Qt::WaitCursor);
  // Starts from the model's ink and replaces its name and L*a*b* value, so whatever else the ink
  // holds is kept. editedChannel has to name an open ink when this is called.
  PlusNColor ink = model->getPlusNColor(editedChannel);
  ink.setChannelNumber(editedChannel);
  ink.setName(ui._plusNColorNameLineEdit->text());
  ink.lab = KvCT::LabColorValue(ui._LSlider->data(), ui._ASlider->data(), ui._BSlider->data(),
                                KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  applyExtraInkColor(ink);
  // Hidden before setupTable, which would otherwise see a visible editor and open ink 1.
  ui._plusNColorWidget->hide();
  editedChannel = 0;
  setupTable(rebuildTable);
  // setupTable(true) has emptied the table, so the rows have to come back from the list. With
  // false they were never removed.
  if (rebuildTable) refillRows();
}

void PatchSetEditorView::applyExtraInkColor(const PlusNColor& ink) {
  KvCT::LabColorValue lab(ink.lab);
  KvCT::RgbColorValue rgb;
  // If the conversion fails, the error is logged and the ink does not reach the model, which keeps
  // its previous colour and name.
  if (!lab.convertToSrgb(rgb)) {
    logError(LOG_LOCATION, QStringLiteral("lab.convertToSrgb(rgb) failed."));
    return;
  }
  const std::vector<double>& values = rgb.coordinates();
  // Adding 0.5 before the cut to int rounds, and the bounds catch colours outside sRGB: 127.6
  // becomes 128, -3.2 becomes 0 and 255.7 becomes 255.
  if (KvGlossyButton* button = channelButton(ink.getChannelNumber()); button && values.size() >= 3)
    button->setProperty("color", QColor(qBound(0, int(values[0] + 0.5), 255), qBound(0, int(values[1] + 0.5), 255),
                                        qBound(0, int(values[2] + 0.5), 255)));
  model->setPlusNColor(ink.getChannelNumber(), ink);
  // Runs after setPlusNColor, so the patch colours are refreshed with the new ink already in the
  // model.
  model->refreshPatchColors();
}

void PatchSetEditorView::on__applyButton_clicked() { applyExtraInkEdit(true); }

void PatchSetEditorView::on__cancelButton_clicked() {
  // Nothing is written to the model, so the name and slider values in the editor are given up.
  editedChannel = 0;
  ui._plusNColorWidget->hide();
  for (int channel = 1; channel <= 4; ++channel) channelButton(channel)->setEnabled(true);
}

// ---- Loading and saving

void PatchSetEditorView::showFileNameAsTitle(const QString& path) { ui._titleLabel->setText(QFileInfo(path).fileName()); }

void PatchSetEditorView::onPatchSetDropped(const QString& patchSetPath, const QString& strSelected) {
  // A drop that arrives while another workflow is running is ignored without a message.
  if (RunningWorkflow::kind() != WorkflowKind::PatchSetEditor) return;
  if (model->loadPatchSet(patchSetPath, strSelected)) {
    showFileNameAsTitle(model->getTitle());
    emit sgEnableSaveButton(true);
  } else if (!model->lastLoadCancelled()) {
    // The reason after the page's own words, as the reference-chart import
    // gives it.
    const QString reason = model->lastLoadReason();
    MessagePresenter::warning(this, pev::applicationName(),
                              reason.isEmpty() ? tr("Cannot load patch set file")
                                               : tr("Cannot load patch set file\n\n%1").arg(reason));
  }
  emit sgUpdateMetaInfo(QString::number(patches().size()));
}

void PatchSetEditorView::onPatchSetDropped(const QString& patchSetPath) { onPatchSetDropped(patchSetPath, QString()); }

void PatchSetEditorView::onProfileDropped(const QString& profilePath) {
  // A profile that the check turns down ends the call here, with the patches, the count and the
  // save button unchanged.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  bool loaded = false;
  {
    // The wait cursor ends with this block, so the warning below appears with the normal one.
    OverrideCursor wait(Qt::WaitCursor);
    loaded = model->loadPatchSetFromProfile(profilePath);
  }
  if (!loaded) MessagePresenter::warning(this, pev::applicationName(), tr("Cannot load patch set from profile."));
  emit sgUpdateMetaInfo(QString::number(patches().size()));
  emit sgEnableSaveButton(loaded);
}

void PatchSetEditorView::onLoadInPatchSetEditorPage(const QString& fullFileName) {
  // Routes by file extension without regard to case: a name ending in .ICC is loaded as a profile,
  // and one ending in .pxf or .txt as a patch set.
  if (fullFileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
      fullFileName.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    onProfileDropped(fullFileName);
  else
    onPatchSetDropped(fullFileName, QString());
}

void PatchSetEditorView::onImportButtonPressed(Step step) {
  if (step != Step::PatchSetEditor) return;
  QString selected;
  // The chosen filter travels with the path because two filters share *.txt, CGATS and
  // tab-delimited text, so the extension cannot tell them apart. An empty path means the dialog
  // was cancelled.
  const QString path = ChartFileDialog::getOpenFileName(
      this, tr("Select patch set"), WorkspaceUtilities::patchSetsPath(RunningWorkflow::testChartColorSpace()),
      tr("Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf);;Tessvane XML files (*.xml);;Tab Delimited "
         "Text files (TDT) (*.txt)"),
      &selected);
  if (!path.isEmpty()) onPatchSetDropped(path, selected);
}

void PatchSetEditorView::onSaveButtonPressed(Step step) {
  if (step != Step::PatchSetEditor) return;
  QString name = ui._titleLabel->text();
  if (name.isEmpty()) name = tr("My patch set");
  // Folder and name are simply joined, so patchSetsPath has to end with a separator.
  const QString proposed =
      WorkspaceUtilities::patchSetsPath(RunningWorkflow::testChartColorSpace()) + name + QStringLiteral(".pxf");
  QString selected;
  // Several of the filters write *.txt in different layouts, so savePatchSet is given the chosen
  // filter as well as the path.
  const QString path = ChartFileDialog::getSaveFileName(
      this, tr("Save patch set"), proposed,
      tr("Patch set files (*.pxf);;Cxf files (*.cxf);;Ondrana CGATS(*.txt);;Custom CGATS(*.txt);;Gravenor5 "
         "CGATS(*.txt);;Tab Delimited Text files (TDT) (*.txt)"),
      &selected);
  if (path.isEmpty()) return;
  bool saved = false;
  {
    OverrideCursor wait(Qt::WaitCursor);
    saved = model->savePatchSet(path, selected);
  }
  if (saved) {
    // completeBaseName removes only the last extension: my.set.pxf becomes my.set, which the next
    // save offers as its name.
    ui._titleLabel->setText(QFileInfo(path).completeBaseName());
    emit sgRebuildAssetView(RunningWorkflow::kind());
  } else if (!model->saveCancelled()) {
    // A cancelled export wrote nothing and has nothing to tell.
    MessagePresenter::show(MessagePresenter::Kind::Information, this, tr("Error"), tr("Unable to save patch set file."));
  }
}
