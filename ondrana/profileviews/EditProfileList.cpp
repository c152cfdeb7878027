/*
 * Runs the dialog that loads, lists, shows and deletes the extra profiles of the ICC profile page.
 * Parallel vectors indexed by slot hold the widgets of a row, and _slotFree tells which slots are
 * taken; row numbers are not stored but counted from those flags. Add checks for a free slot and a
 * readable file, then leaves the loading to the page, while addRow fills a slot and its table row.
 * Delete turns the selected row back into a slot, frees it, and drops the gamut at the same
 * position of the page's list before the gamut window repaints.
 */
#include "profileviews/EditProfileList.h"

#include "common/ConnectionHelpers.h"
#include "core/GamutDescription.h"
#include "engine/VantorSDKWrapper.h"
#include "profileviews/GamutWindow.h"
#include "profileviews/IccProfileView.h"
#include "settings/MessagePresenter.h"
#include "widgets/WorkflowFileDialog.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Ui {

void EditProfileListForm::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("EditProfileListForm"));
  dialog->resize(662, 418);
  dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  const QMargins margins = verticalLayout->contentsMargins();
  verticalLayout->setContentsMargins(margins.left(), margins.top(), margins.right(), 19);
  tableWidget = new QTableWidget(dialog);
  tableWidget->setObjectName(QStringLiteral("tableWidget"));
  verticalLayout->addWidget(tableWidget);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  label->setMinimumHeight(100);
  label->setWordWrap(true);
  verticalLayout->addWidget(label);
  // Built without a parent; addLayout below hands its ownership to verticalLayout.
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  _btnAddGamut = new QPushButton(dialog);
  _btnAddGamut->setObjectName(QStringLiteral("_btnAddGamut"));
  _btnAddGamut->setMinimumWidth(100);
  horizontalLayout->addWidget(_btnAddGamut);
  _btnDeleteGamut = new QPushButton(dialog);
  _btnDeleteGamut->setObjectName(QStringLiteral("_btnDeleteGamut"));
  _btnDeleteGamut->setMinimumWidth(100);
  horizontalLayout->addWidget(_btnDeleteGamut);
  horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout->addLayout(horizontalLayout);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  verticalLayout->addWidget(buttonBox);
  // Needs the label and buttons created above, because it sets their texts through the members.
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Binds on__btnAddGamut_clicked and on__btnDeleteGamut_clicked to the buttons by object name, so
  // renaming a button or its slot silently cuts the connection. The names must be set before this
  // call.
  QMetaObject::connectSlotsByName(dialog);
}

void EditProfileListForm::retranslateUi(QDialog* dialog) {
  auto tr = [](const char* text) { return QCoreApplication::translate("EditProfileListForm", text); };
  dialog->setWindowTitle(tr("Edit Profile List"));
  label->setText(tr("To show an ICC profile in the gamut viewer, select the checkbox in the Show column next to "
                    "the ICC profile. To compare with other ICC profiles, click the Add button and select a "
                    "profile. To remove an ICC profile, select one row and click the Delete button."));
  _btnAddGamut->setText(tr("Add"));
  _btnDeleteGamut->setText(tr("Delete"));
}

} // namespace Ui

EditProfileList::EditProfileList(IccProfileView* page, QWidget* parent) : QDialog(parent), _page(page) {
  ui.setupUi(this);
  // Freezes the dialog at the size setupUi gave it, so this has to follow setupUi.
  setFixedSize(size());
  initSlots();
  setupTable();
}

EditProfileList::~EditProfileList() { releaseAll(); }

void EditProfileList::initSlots() {
  for (int i = 0; i < kSlots; ++i) {
    _slotFree.append(true);
    _showCheckBoxes.append(nullptr);
    _nameLabels.append(nullptr);
    _cellLayouts.append(nullptr);
    _cellWidgets.append(nullptr);
    _checkBoxPalettes.append(nullptr);
  }
}

void EditProfileList::releaseAll() {
  // The cell widgets own their layouts and check boxes, and the table its
  // cell widgets: each object is deleted once, from the innermost out.
  for (int slot = 0; slot < _slotFree.size(); ++slot)
    releaseSlotWidgets(slot);
  _slotFree.clear();
  _showCheckBoxes.clear();
  _nameLabels.clear();
  _cellLayouts.clear();
  _cellWidgets.clear();
  _checkBoxPalettes.clear();
}

// Frees what one slot holds, children before their parents: a deleted QObject leaves its parent,
// so the parent does not delete it again. Pointers are nulled, and deleting null does nothing, so
// an unused slot or a second call is harmless. _slotFree is left to the caller.
void EditProfileList::releaseSlotWidgets(int slot) {
  if (slot < 0 || slot >= _slotFree.size())
    return;
  delete _showCheckBoxes[slot];
  _showCheckBoxes[slot] = nullptr;
  delete _nameLabels[slot];
  _nameLabels[slot] = nullptr;
  delete _cellLayouts[slot];
  _cellLayouts[slot] = nullptr;
  delete _cellWidgets[slot];
  _cellWidgets[slot] = nullptr;
  delete _checkBoxPalettes[slot];
  _checkBoxPalettes[slot] = nullptr;
}

void EditProfileList::setupTable() {
  QTableWidget* table = ui.tableWidget;
  table->setRowCount(0);
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels({tr("Show"), tr("Name")});
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table->verticalHeader()->hide();
  table->setShowGrid(true);
  // Delete works on a whole row, so a click selects the row rather than one cell.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// The vectors must be emptied first, since initSlots appends: without that they would grow from 4
// entries to 8. The table's rows stay; removeAllRows deals with those.
void EditProfileList::reset() {
  releaseAll();
  initSlots();
}

void EditProfileList::removeAllRows() {
  while (ui.tableWidget->rowCount() > 0)
    ui.tableWidget->removeRow(0);
}

int EditProfileList::firstFreeSlot() const {
  for (int slot = 0; slot < _slotFree.size(); ++slot)
    if (_slotFree[slot])
      return slot;
  return -1;
}

// Finds the slot behind a row by counting the used slots. With slots 0, 2 and 3 used, row 1 gives
// slot 2. A negative row or one past the last used slot gives -1.
int EditProfileList::slotForRow(int row) const {
  int used = 0;
  for (int slot = 0; slot < _slotFree.size(); ++slot) {
    if (_slotFree[slot])
      continue;
    if (used == row)
      return slot;
    ++used;
  }
  return -1;
}

// The inverse of slotForRow: the number of used slots below slot n is the row where slot n
// belongs. An n beyond the vector counts the whole vector.
int EditProfileList::usedSlotsBefore(int n) const {
  int used = 0;
  for (int slot = 0; slot < std::min(n, int(_slotFree.size())); ++slot)
    if (!_slotFree[slot])
      ++used;
  return used;
}

// Expects a free slot, because pointers already stored there would be overwritten without being
// deleted. An index outside the vectors is ignored.
void EditProfileList::addRow(int slot, const QString& name, bool shown) {
  if (slot < 0 || slot >= _slotFree.size())
    return;
  QTableWidget* table = ui.tableWidget;
  // The rows list the used slots in slot order.
  const int row = usedSlotsBefore(slot);
  // Inserting pushes later rows down: with slots 0 and 2 used, slot 1 goes in at row 1 and slot 2
  // moves to row 2.
  table->insertRow(row);
  auto* label = new QLabel(name);
  table->setCellWidget(row, 1, label);
  _nameLabels[slot] = label;
  auto* box = new QCheckBox();
  box->setChecked(shown);
  box->setMinimumHeight(12);
  // clicked fires on user action but not on setChecked, so setting a box from code does not reach
  // the page through this slot.
  assertConnect(box, SIGNAL(clicked(bool)), this, SLOT(on_displayCheckBox_clicked(bool)), Qt::AutoConnection);
  _showCheckBoxes[slot] = box;
  auto* cell = new QWidget();
  auto* layout = new QHBoxLayout(cell);
  layout->addWidget(box);
  layout->setAlignment(box, Qt::AlignCenter);
  _cellLayouts[slot] = layout;
  _cellWidgets[slot] = cell;
  table->setCellWidget(row, 0, cell);
  // setPalette stores its own copy; this heap object is kept in the slot so that
  // releaseSlotWidgets can delete it.
  auto* palette = new QPalette(box->palette());
  palette->setBrush(QPalette::All, QPalette::Base, QBrush(Qt::red));
  box->setPalette(*palette);
  _checkBoxPalettes[slot] = palette;
  _slotFree[slot] = false;
  _page->updateChannelButtonsEnabled();
}

void EditProfileList::on_displayCheckBox_clicked(bool checked) {
  // The position of the sending box in the vector is its slot, and the page's channelButtons use
  // the same numbering.
  const int slot = _showCheckBoxes.indexOf(qobject_cast<QCheckBox*>(sender()));
  if (slot >= 0 && slot < _page->channelButtons.size())
    _page->channelButtons[slot]->setChecked(checked);
}

// Tests run from cheap to costly: a cancelled file dialog, a full list, an unreadable file, then
// the load itself. Nothing here touches the slots or the table.
void EditProfileList::on__btnAddGamut_clicked() {
  const QString path = WorkflowFileDialog::getOpenFileName(
      this, tr("Select Profile"), WorkspaceUtilities::colorSyncProfilesPath(1), tr("Profiles (*.icc *.icm)"));
  if (path.isEmpty())
    return;
  if (firstFreeSlot() < 0) {
    // The 4 is part of the translated text and has to be changed together with kSlots.
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Add profile error"),
                              tr("4 profiles are allowed to load. Delete profiles before loading."));
    return;
  }
  // A file cut short or damaged is told once, with what is wrong with it,
  // before the page looks for its data.
  const QString why = VantorSDKWrapper::instance()->unreadableProfileReason(path);
  if (!why.isEmpty()) {
    // The two-argument arg fills both places in one pass, so a percent sign in the reason or the
    // path is not taken for a placeholder.
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Add profile error"),
                              tr("Cannot load this profile: %1.\n\n%2").arg(why, path));
    return;
  }
  if (!_page->loadProfileData(path, false))
    MessagePresenter::warning(MessagePresenter::ownerWindow(),
                              tr("Add profile error"), tr("Cannot load this profile."));
}

void EditProfileList::on__btnDeleteGamut_clicked() {
  QTableWidget* table = ui.tableWidget;
  // currentRow is -1 while no cell is current, which ends in the warning below.
  const int row = table->currentRow();
  const int slot = row >= 0 ? slotForRow(row) : -1;
  if (slot < 0) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Delete profile error"),
                              tr("Select a profile to delete."));
    return;
  }
  // The slot had to be looked up before this flag flips, since slotForRow skips free slots and
  // would then point at the next profile.
  _slotFree[slot] = true;
  _page->updateChannelButtonsEnabled();
  // The table would delete the cell widgets it holds; the slot's vectors
  // own them, so they are taken out first.
  table->removeCellWidget(row, 0);
  table->removeCellWidget(row, 1);
  // Later rows move up by one, which agrees with usedSlotsBefore now that the slot is free.
  table->removeRow(row);
  // The row serves as the index into the page's list, so that list must keep its gamuts in row
  // order.
  if (row < _page->gamutList.size())
    delete _page->gamutList.takeAt(row);
  releaseSlotWidgets(slot);
  // The window's own list may still hold the deleted gamut's pointer; it has to be replaced before
  // the repaint on the next line.
  _page->gamutWindow()->setGamutList(_page->gamutList);
  _page->gamutWindow()->updateGL();
}
