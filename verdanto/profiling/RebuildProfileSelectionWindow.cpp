/*
 * Lists the session files of one folder and hands the chosen one, parsed, to the caller. The
 * constructor builds the controls and fills the list; from then on the selection drives both
 * Select and Delete, which find their file through the path stored on the selected row. Select
 * closes the window only after the session was read, while every failure leaves it open for
 * another choice. A caller that gets no setSession call can take the window as cancelled.
 */
#include "RebuildProfileSelectionWindow.h"

#include "DefaultLocalization.h"
#include "FileActions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "SessionFileName.h"
#include "Utilities.h"
#include "Extensions.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>

namespace {
// Item data role under which the first cell of a row carries the absolute path of its file; the
// visible text alone could not lead back to it.
constexpr int kFileRole = Qt::UserRole + 1;
}

// The caller is held as a plain pointer and not owned, so it must outlive the window or be cleared
// first.
RebuildProfileSelectionWindow::RebuildProfileSelectionWindow(SessionReceiver* caller, QWidget* parent)
    : QDialog(parent), CallingWidget(caller) {
  setWindowTitle(Localize::klSelectProfileToRebuild());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setModal(true);
  resize(677, 511);
  setMinimumSize(300, 300);
  setMaximumSize(3200, 32000);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColourDark());
  setPalette(palette);

  Rectangle1 = new QFrame(this);
  Rectangle1->setGeometry(18, 14, 639, 477);
  Rectangle1->setFrameShape(QFrame::Box);
  Rectangle1->setLineWidth(1);
  Rectangle1->setAutoFillBackground(true);
  QPalette fill = Rectangle1->palette();
  fill.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  fill.setColor(QPalette::WindowText, QColor(0, 0, 0));
  Rectangle1->setPalette(fill);

  theList = new kvListBox(this);
  theList->setGeometry(38, 34, 599, 417);
  theList->setColumnCount(2);
  theList->horizontalHeader()->setVisible(false);
  theList->verticalHeader()->setVisible(false);
  theList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  theList->setSelectionMode(QAbstractItemView::SingleSelection);
  theList->setSelectionBehavior(QAbstractItemView::SelectRows);
  theList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  theList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  theDeleteButton = new kvPushButton(this);
  theDeleteButton->setGeometry(38, 455, 125, 22);
  theDeleteButton->setEnabled(false);
  theCanceLbutton = new kvPushButton(this);
  theCanceLbutton->setGeometry(375, 455, 125, 22);
  theSelectButton = new kvPushButton(this);
  theSelectButton->setGeometry(512, 455, 125, 22);
  theSelectButton->setEnabled(false);
  const std::pair<kvPushButton*, QString> buttons[] = {{theDeleteButton, Localize::klDelete()},
                                                       {theCanceLbutton, DefaultLocalization::klCancel()},
                                                       {theSelectButton, Localize::klSelect()}};
  for (const auto& [button, caption] : buttons) {
    button->setCaption(caption);
    button->captionOnInitialization([text = caption] { return text; });
  }

  // These defaults are in place before the constructor returns, so a replacement has to be
  // assigned afterwards. Filling the list calls none of them.
  confirm = [](const QString& message) { return Utilities::Confirm(message, nullptr); };
  moveToTrash = [](const QString& path) { return vdt::desktop::moveToTrash(path); };
  showMessage = [this](const QString& message) { QMessageBox::warning(this, QString(), message); };

  connect(theList, &QTableWidget::itemSelectionChanged, this, &RebuildProfileSelectionWindow::theList_Change);
  connect(theDeleteButton, &kvPushButton::Action, this, &RebuildProfileSelectionWindow::theDeleteButton_Action);
  connect(theCanceLbutton, &kvPushButton::Action, this, &RebuildProfileSelectionWindow::theCanceLbutton_Action);
  connect(theSelectButton, &kvPushButton::Action, this, &RebuildProfileSelectionWindow::theSelectButton_Action);
  // Comes last because filling the list ends in theList_Change, which touches the Select and
  // Delete buttons.
  theList_Open();
}

RebuildProfileSelectionWindow::~RebuildProfileSelectionWindow() = default;

void RebuildProfileSelectionWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Growth against the 677 x 511 layout, negative when the window is smaller. At a width of 777,
  // dw is 100: the list becomes 699 wide, Cancel moves to x 475 and Select to 612, while Delete
  // stays at 38.
  const int dw = width() - 677, dh = height() - 511;
  Rectangle1->resize(639 + dw, 477 + dh);
  theList->resize(599 + dw, 417 + dh);
  theDeleteButton->move(38, 455 + dh);
  theCanceLbutton->move(375 + dw, 455 + dh);
  theSelectButton->move(512 + dw, 455 + dh);
}

QString RebuildProfileSelectionWindow::dateText(double seconds) {
  const QDateTime date = SessionFileName::dateFrom1904(seconds);
  const QLocale locale = QLocale::system();
  return locale.toString(date.date(), QLocale::LongFormat) + QStringLiteral(" - ") +
         locale.toString(date.time(), QLocale::LongFormat);
}

// Rebuilds all rows from the folder. Without a usable folder the list is simply left empty.
void RebuildProfileSelectionWindow::theList_Open() {
  theList->setRowCount(0);
  const QString folder = GlobalAccess::getSessionFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir())
      continue;
    const QString name = entry.fileName();
    // Only the last four characters count, in either case, so "A.XML" is listed too.
    if (name.right(4).compare(QStringLiteral(".xml"), Qt::CaseInsensitive) != 0)
      continue;
    // "86400__Coated__2__.xml" splits into "86400", "Coated", "2" and ".xml": the description is
    // "Coated", the date 2 January 1904, and the counter is not shown. A name without "__" gives
    // one field, so at(0) is still valid and the description stays empty.
    const QStringList fields = name.split(QStringLiteral("__"));
    const QString description = fields.size() > 1 ? fields.at(1) : QString();
    const double seconds = Extensions::LeadingNumber(fields.at(0));
    theList->AddRow({description, dateText(seconds)});
    // Relies on AddRow having appended the row at the end.
    const int row = theList->rowCount() - 1;
    if (QTableWidgetItem* item = theList->item(row, 0))
      item->setData(kFileRole, entry.absoluteFilePath());
  }
  theList->clearSelection();
  theList->setCurrentCell(-1, -1);
  // Called directly because the selection signal fires only on a change, and the selection may
  // have been empty already.
  theList_Change();
}

// Whole rows are selected, so the first selected item may lie in either column; the path is always
// read from column 0 of its row. Empty when nothing is selected.
QString RebuildProfileSelectionWindow::selectedFile() const {
  const QList<QTableWidgetItem*> items = theList->selectedItems();
  if (items.isEmpty())
    return QString();
  const QTableWidgetItem* first = theList->item(items.first()->row(), 0);
  return first ? first->data(kFileRole).toString() : QString();
}

void RebuildProfileSelectionWindow::theList_Change() {
  const bool selected = !theList->selectedItems().isEmpty();
  theSelectButton->setEnabled(selected);
  theDeleteButton->setEnabled(selected);
}

void RebuildProfileSelectionWindow::theSelectButton_Action() {
  const QString file = selectedFile();
  if (file.isEmpty())
    return;
  const QString name = QFileInfo(file).fileName();
  kvSessionDataPtr session;
  // A damaged file raises ParseError, whereas a missing or foreign one shows only in wasRead()
  // below, which is why both are checked.
  try {
    session = std::make_shared<kvSessionData>(file);
  } catch (const kvSessionData::ParseError& error) {
    showMessage(QStringLiteral("The session file \"%1\" is damaged and cannot be used: %2")
                    .arg(name, QString::fromUtf8(error.what())));
    return;
  }
  if (!session->wasRead()) {
    // Looks at the disk again to tell a file of another kind from one removed since the list was
    // filled.
    showMessage(QFileInfo::exists(file)
                    ? QStringLiteral("The file \"%1\" is not a profiling session.").arg(name)
                    : QStringLiteral("The session file \"%1\" no longer exists.").arg(name));
    return;
  }
  // The session is delivered before close(), so it is already in place when the caller's exec()
  // returns.
  if (CallingWidget)
    CallingWidget->setSession(session);
  CallingWidget = nullptr;
  close();
}

void RebuildProfileSelectionWindow::theDeleteButton_Action() {
  // An unset confirm counts as a refusal, so nothing is moved without a yes.
  if (!confirm || !confirm(Localize::klConfirmDeleteSessionData()))
    return;
  const QList<QTableWidgetItem*> items = theList->selectedItems();
  if (items.isEmpty())
    return;
  const int row = items.first()->row();
  // Read while the row still exists, since the path is stored on the row itself.
  const QString file = selectedFile();
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  // The row goes only after the move succeeded; on failure the file stays listed and selected.
  if (!moveToTrash || !moveToTrash(file)) {
    showMessage(QStringLiteral("The session file \"%1\" could not be moved to the Trash.")
                    .arg(QFileInfo(file).fileName()));
    return;
  }
  theList->removeRow(row);
  // Leaves no neighbouring row selected, so a second press of Delete cannot hit a file the user
  // did not pick.
  theList->clearSelection();
  theList_Change();
}

void RebuildProfileSelectionWindow::theCanceLbutton_Action() {
  CallingWidget = nullptr;
  close();
}
