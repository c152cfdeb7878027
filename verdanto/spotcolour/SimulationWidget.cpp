/*
 * Runs the three steps of the spot-colour conversion on one page: choose a book, simulate it on a
 * CMYK profile, export the result. Stepping from 0 to 1 calls UpdateBridge, which hands the
 * selected book, profile, colour-difference method and tolerance to theBridgeStats_; the exports
 * later take the book from there, not from the cover list. Changing the method or the profile runs
 * UpdateBridge again, while the tolerance and the print-safe box only adjust the statistics.
 * Tolerance and method live in the user preferences, read in the constructor and written at each
 * change. Notify tells the navigation when what canStepForward answers may have changed.
 */
#include "SimulationWidget.h"

#include "Extensions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "NavigationNotifier.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>

namespace {

// These keys serve both the reading at opening and the writing at each change, so a renamed key
// loses the value users have stored.
const QString kToleranceKey = QStringLiteral("LastSimulationDeTolerance");
const QString kMethodKey = QStringLiteral("LastDEMethodSelected");

// Right-aligned, so each text ends just before the control it names: the tolerance label ends at
// 291 + 64 = 355, and its field starts at 365.
QLabel* simulationLabel(QWidget* parent, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
  // Small enough that "Tolerance" fits its 64 pixels.
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  return label;
}

// Unlocks the navigation when UpdateBridge leaves, also by an error: the
// page is told first so Back, Next and Home are read again either way.
class NavigationLock {
 public:
  explicit NavigationLock(SimulationWidget* page) : page_(page) { NavigationBar::SetLocked(true); }
  // Without release, this is the error path. An exception from Notify is swallowed because one
  // that leaves a destructor ends the program.
  ~NavigationLock() {
    if (!done_) {
      try {
        page_->Notify();
      } catch (...) {
      }
      NavigationBar::SetLocked(false);
    }
  }
  // The normal end of the work; done_ keeps the destructor from notifying and unlocking a second
  // time.
  void release() {
    done_ = true;
    page_->Notify();
    NavigationBar::SetLocked(false);
  }
  // A copy would carry its own done_ and unlock the navigation while the first lock still holds
  // it.
  NavigationLock(const NavigationLock&) = delete;
  NavigationLock& operator=(const NavigationLock&) = delete;

 private:
  SimulationWidget* page_;
  bool done_ = false;
};

}  // namespace

SimulationWidget::SimulationWidget(QWidget* parent) : kvContainerControl(parent) {
  // Runs before the child controls exist. Qt delivers the resize event of a hidden widget only
  // when it is about to be shown, so resizeEvent then finds them all created.
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  // The page fills itself with the workflow colour when it opens (an opaque
  // widget to Qt): it may not also be see-through, or what the previous page
  // left on the screen stays where none of its controls paints.
  confirm = [](const QString& message) { return Utilities::Confirm(message); };
  showMessage = [](const QString& message) { QMessageBox::information(nullptr, QString(), message); };
  // The export handlers do nothing when this pointer is null; the dialogs take this page as their
  // parent.
  exportDialogs = std::make_shared<SimulationExportQtDialogs>(this);

  subStepPanel_ = new RefreshingPanel(this);
  subStepPanel_->setGeometry(0, 0, kDesignWidth, kDesignHeight);
  // Added in step order, so that pages[0] to pages[2] match the sub-step index given to
  // DoSetPanel.
  QWidget* pages[3];
  for (auto*& page : pages) {
    page = new QWidget(subStepPanel_);
    subStepPanel_->addWidget(page);
  }

  // Step 0: the covers.
  fandeckSelection_ = new FandeckCoverSelector(pages[0]);
  fandeckSelection_->setGeometry(20, 14, 520, 260);
  Wallpaper1_ = new Wallpaper(pages[0]);
  Wallpaper1_->setGeometry(552, 14, 97, 279);
  Wallpaper1_->backgroundColour = [this] { return Wallpaper1_backgroundColour(); };
  removeCustomLibrary_ = new kvSmallButton(pages[0]);
  removeCustomLibrary_->setGeometry(20, 278, 21, 21);
  // Stays disabled until fandeckSelection_Change finds a user's own book selected.
  removeCustomLibrary_->setEnabled(false);

  // Step 1: the simulation.
  theBridgeStats_ = new BridgeStats(pages[1]);
  theBridgeStats_->setGeometry(20, 14, 629, 251);
  // The text here is only a start value: TheTolerance_Open replaces it before the constructor
  // ends, with the stored tolerance or 4.
  TheTolerance_ = new QLineEdit(QStringLiteral("1.5"), pages[1]);
  TheTolerance_->setGeometry(365, 277, 38, 20);
  TheTolerance_->setStyleSheet(QStringLiteral("color: black; background: white;"));
  StaticText9_ = simulationLabel(pages[1], Localize::klTolerance(), QRect(291, 275, 64, 20));
  BuildPreferences_ = new kvPopupMenu(pages[1]);
  BuildPreferences_->setGeometry(175, 277, 104, 20);
  CMYKProfileSelection_ = new ProfilePopup(pages[1]);
  CMYKProfileSelection_->setGeometry(20, 277, 150, 20);
  CMYKProfileSelection_->repress = [this] { return CMYKProfileSelection_repress(); };
  printSafe_ = new kvCheckButton(pages[1]);
  printSafe_->setGeometry(632, 277, 17, 17);
  StaticText10_ = simulationLabel(pages[1], Localize::klPrintSafe(), QRect(398, 275, 222, 20));

  // Step 2: the export options on their background.
  Wallpaper4_ = new Wallpaper(pages[2]);
  Wallpaper4_->setGeometry(0, 16, 649, 277);
  Wallpaper4_->backgroundColour = [this] { return Wallpaper4_backgroundColour(); };
  ExportSpotColours1_ = new ExportSpotColours(Wallpaper4_);
  // A child of the wallpaper, so the place counts from the wallpaper's corner: (1, 1) here is (1,
  // 17) on the page.
  ExportSpotColours1_->setGeometry(1, 1, 426, 161);
  exportedTo_ = new QLabel(Wallpaper4_);
  exportedTo_->setGeometry(21, 166, 608, 96);
  exportedTo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  exportedTo_->setWordWrap(true);
  // A file name may contain characters that look like markup, such as <b>; plain text shows them
  // as they are.
  exportedTo_->setTextFormat(Qt::PlainText);
  exportedTo_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
  QFont small = exportedTo_->font();
  small.setPixelSize(12);
  exportedTo_->setFont(small);

  // Focus follows the order of the layout within each step.
  setTabOrder(CMYKProfileSelection_, BuildPreferences_);
  setTabOrder(BuildPreferences_, TheTolerance_);
  setTabOrder(TheTolerance_, printSafe_);

  // Chosen before Change is connected, so selecting the first page does not call
  // subStepPanel_Change.
  subStepPanel_->DoSetPanel(0);
  connect(subStepPanel_, &RefreshingPanel::Change, this, &SimulationWidget::subStepPanel_Change);
  connect(fandeckSelection_, &kvListBox::Change, this, &SimulationWidget::fandeckSelection_Change);
  connect(removeCustomLibrary_, &kvSmallButton::Opened, this, &SimulationWidget::removeCustomLibrary_Open);
  connect(removeCustomLibrary_, &kvSmallButton::Action, this, &SimulationWidget::removeCustomLibrary_Action);
  connect(printSafe_, &kvCheckButton::Action, this, &SimulationWidget::printSafe_Action);
  connect(ExportSpotColours1_, &ExportSpotColours::doExportAdobeSwatchExchange, this,
          &SimulationWidget::ExportSpotColours1_doExportAdobeSwatchExchange);
  connect(ExportSpotColours1_, &ExportSpotColours::doExportNCP, this, &SimulationWidget::ExportSpotColours1_doExportNCP);
  connect(CMYKProfileSelection_, &ProfilePopup::Opened, this, &SimulationWidget::CMYKProfileSelection_Open);
  connect(CMYKProfileSelection_, &ProfilePopup::ProfileSelected, this,
          &SimulationWidget::CMYKProfileSelection_ProfileSelected);

  // The controls open with the page: the tolerance and the method come from
  // the preferences, the profiles are listed with "None" chosen.
  TheTolerance_Open();
  // Connected after the stored text is set, so that opening the page does not count as an edit and
  // write the value straight back.
  connect(TheTolerance_, &QLineEdit::textChanged, this, &SimulationWidget::TheTolerance_TextChange);
  connect(BuildPreferences_, &kvPopupMenu::Change, this, &SimulationWidget::BuildPreferences_Change);
  BuildPreferences_Open();
  CMYKProfileSelection_->Event_Open();
}

SimulationWidget::~SimulationWidget() {
  if (closed_)
    return;
  // The child controls still exist here, since Qt deletes them in the base destructor after this
  // body. The close methods can therefore still read the field and the pop-up.
  closed_ = true;
  try {
    TheTolerance_Close();
    BuildPreferences_Close();
  } catch (...) {
    // Nothing may leave a destructor; the values were kept as they changed.
  }
}

void SimulationWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // dx and dy are the growth over the design size. At 40 pixels taller the cover list becomes 300
  // high and the controls below move from y 277 to 317. At 300 pixels shorter 260 - 300 would be
  // negative, so std::max holds the height at 0.
  const int dx = width() - kDesignWidth, dy = height() - kDesignHeight;
  subStepPanel_->setGeometry(rect());
  fandeckSelection_->setGeometry(20, 14, 520, std::max(0, 260 + dy));
  Wallpaper1_->setGeometry(552, 14, std::max(0, 97 + dx), std::max(0, 279 + dy));
  removeCustomLibrary_->move(20, 278 + dy);
  theBridgeStats_->setGeometry(20, 14, 629, std::max(0, 251 + dy));
  TheTolerance_->move(365, 277 + dy);
  StaticText9_->move(291, 275 + dy);
  BuildPreferences_->move(175, 277 + dy);
  CMYKProfileSelection_->move(20, 277 + dy);
  // The print-safe box and its label follow the right edge through dx; the other controls of this
  // row keep their distance from the left.
  printSafe_->move(632 + dx, 277 + dy);
  StaticText10_->move(398 + dx, 275 + dy);
  Wallpaper4_->setGeometry(0, 16, std::max(0, 649 + dx), std::max(0, 277 + dy));
  exportedTo_->setGeometry(21, 166, std::max(0, 608 + dx), std::max(0, 96 + dy));
}

QColor SimulationWidget::Wallpaper1_backgroundColour() const { return GlobalAccess::workflowBackgroundColour(); }
QColor SimulationWidget::Wallpaper4_backgroundColour() const { return GlobalAccess::workflowBackgroundColour(); }

// ---- Steps ------------------------------------------------------------------

bool SimulationWidget::canStepForward() {
  switch (getSubStepIndex()) {
    case 0: {
      // A book that cannot be read has nothing to simulate.
      const auto book = fandeckSelection_->getSelectedFandeck();
      return book && !book->isUnreadable();
    }
    case 1: {
      // Asks the book the statistics hold, which is the one the exports write. They raise an error
      // for a colour without a simulation, so the review has to wait for one.
      const auto book = theBridgeStats_->getFandeck();
      return book && book->getHasDigitalBridge();
    }
    default:
      return getSubStepIndex() < lastStep();
  }
}

void SimulationWidget::setSubStepIndex(qint64 index) {
  // An index outside the steps is ignored without a message.
  if (index < 0 || index > lastStep())
    return;
  // Simulates before the panel turns, so an exception leaves the user on step 0. Coming back from
  // step 2 to 1 keeps the simulation already made.
  if (index == 1 && getSubStepIndex() == 0)
    UpdateBridge();
  // A review opened again has exported nothing yet.
  if (index != getSubStepIndex())
    exportedTo_->clear();
  subStepPanel_->DoSetPanel(int(index));
}

void SimulationWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

// ---- Step 0: the colour book ------------------------------------------------

void SimulationWidget::fandeckSelection_Change() {
  // Notifies even when no book is selected, because Next depends on the selection in this step.
  const auto book = fandeckSelection_->getSelectedFandeck();
  removeCustomLibrary_->setEnabled(book && book->getIsUserFandeck());
  Notify();
}

void SimulationWidget::removeCustomLibrary_Open() {
  removeCustomLibrary_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  removeCustomLibrary_->setButtonType(1);
}

void SimulationWidget::removeCustomLibrary_Action() {
  const auto book = fandeckSelection_->getSelectedFandeck();
  // An unset confirm below counts as a refusal, so nothing is deleted without a yes.
  if (!book || !book->getIsUserFandeck())
    return;
  if (!confirm || !confirm(Localize::klConfirmRemoveFandeck()))
    return;
  // Three cases remove the row: a book without a location, a file deleted now, and a file that was
  // already gone. QFileInfo::exists follows links and is false for a dangling one, hence the
  // separate isSymLink test.
  const QString file = book->getLocation();
  // A book whose file stays keeps its row, and the user is told: the row
  // would otherwise come back at the next start.
  if (!file.isEmpty() && !QFile::remove(file) && (QFileInfo::exists(file) || QFileInfo(file).isSymLink())) {
    if (showMessage)
      showMessage(QStringLiteral("The colour book \"%1\" could not be removed.").arg(book->GetTitle()));
    return;
  }
  fandeckSelection_->RemoveRow(fandeckSelection_->ListIndex());
  Notify();
}

// ---- Step 1: the simulation settings ------------------------------------------

double SimulationWidget::toleranceValue() const { return Extensions::LeadingNumber(TheTolerance_->text().trimmed()); }

void SimulationWidget::TheTolerance_Open() {
  // A missing preference, zero, a negative number or NaN all become 4; the negated comparison is
  // what catches NaN.
  double stored = Preferences::userPrefs ? Preferences::userPrefs->DoubleValue(kToleranceKey) : 0.0;
  if (!(stored > 0))
    stored = 4.0;
  // Fifteen significant digits keep a stored 2.3 reading as "2.3", without the binary rounding
  // tail that 17 digits would show.
  TheTolerance_->setText(QString::number(stored, 'g', 15));
}

void SimulationWidget::TheTolerance_TextChange() {
  // Only the limit is passed on here; the colours are not simulated again at each keystroke.
  theBridgeStats_->UpdateTolerance(toleranceValue());
  // Kept as it changes, so the save at quit holds the last value whatever
  // order the windows are taken down in.
  storeTolerance();
}

void SimulationWidget::TheTolerance_Close() { storeTolerance(); }

// DoubleValue reads with one argument and writes with two; IntegerValue is used the same way for
// the method.
void SimulationWidget::storeTolerance() const {
  if (Preferences::userPrefs)
    Preferences::userPrefs->DoubleValue(kToleranceKey, toleranceValue());
}

void SimulationWidget::BuildPreferences_Open() {
  BuildPreferences_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // The preference stores the row number, not the method: a stored 2 selects the klDE94 row.
  // Inserting or reordering rows would change what existing preferences mean.
  const std::pair<QString, Vantor::KvDeltaEType> rows[] = {{Localize::klDECieLab(), Vantor::kvDeltaE1976},
                                                          {Localize::klDECMC(), Vantor::kvDeltaECMC},
                                                          {Localize::klDE94(), Vantor::kvDeltaE1994},
                                                          {Localize::klDE2000(), Vantor::kvDeltaE2000}};
  for (const auto& row : rows) {
    BuildPreferences_->addRow(row.first);
    // The tag goes to the row just added, the last one. UpdateBridge reads it back as the same
    // type, so both places must agree on KvDeltaEType.
    BuildPreferences_->setRowTag(BuildPreferences_->ListCount() - 1,
                                 kvTag::of(std::make_shared<Vantor::KvDeltaEType>(row.second)));
  }
  BuildPreferences_->setListIndex(Preferences::userPrefs ? Preferences::userPrefs->IntegerValue(kMethodKey) : 0);
}

void SimulationWidget::BuildPreferences_Change() {
  // Stored first, so the choice is kept even if the simulation then raises.
  storeMethod();
  UpdateBridge();
}

void SimulationWidget::BuildPreferences_Close() { storeMethod(); }

void SimulationWidget::storeMethod() const {
  if (Preferences::userPrefs)
    Preferences::userPrefs->IntegerValue(kMethodKey, BuildPreferences_->ListIndex());
}

void SimulationWidget::CMYKProfileSelection_Open() {
  CMYKProfileSelection_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  CMYKProfileSelection_->SetType(QStringLiteral("prtr"));
  CMYKProfileSelection_->SetVantorOnly(true);
  CMYKProfileSelection_->SetColorSpace(Vantor::kvColorSpaceCMYK);
  // Comes after the class, filter and colour space are set, so that the update works with all of
  // them.
  CMYKProfileSelection_->Update();
}

void SimulationWidget::CMYKProfileSelection_ProfileSelected() {
  // A selection reported while isActive is false starts no simulation; entering step 1 from step 0
  // reads the chosen row anyway.
  if (isActive)
    UpdateBridge();
}

// The box changes the statistics view only. The exports read it again themselves, so the
// simulation need not be repeated.
void SimulationWidget::printSafe_Action() { theBridgeStats_->SetPrintSafe(printSafe_->Value()); }

void SimulationWidget::UpdateBridge() {
  const auto book = fandeckSelection_->getSelectedFandeck();
  // Must stay a named local: its destructor is what unlocks the navigation when anything below
  // raises.
  NavigationLock lock(this);
  KvProfileRefPtr profile;
  const qint64 profileRow = CMYKProfileSelection_->ListIndex();
  // Without a selected row the profile stays null and is passed on as such; without a usable
  // method tag the method stays kvDeltaE1976.
  if (profileRow >= 0)
    profile = CMYKProfileSelection_->RowTag(profileRow).as<KvProfileRef>();
  Vantor::KvDeltaEType method = Vantor::kvDeltaE1976;
  const qint64 methodRow = BuildPreferences_->ListIndex();
  if (methodRow >= 0)
    if (const auto tag = BuildPreferences_->RowTag(methodRow).as<Vantor::KvDeltaEType>())
      method = *tag;
  theBridgeStats_->setFandeck(book, profile, method, toleranceValue());
  lock.release();
}

// ---- Step 2: the exports ------------------------------------------------------

// Both export the book the statistics hold, as last simulated, with the
// print-safe filter as the box shows it.
void SimulationWidget::ExportSpotColours1_doExportAdobeSwatchExchange(qint64 dataType) {
  if (!exportDialogs)
    return;
  // Stays empty unless the export succeeds, so showExported needs no separate look at the result.
  // dataType is passed on as a DataCode: 0 writes the device Lab, 1 the original Lab, 2 the CMYK
  // values.
  QString file;
  SimulationExport::exportAdobeSwatchExchange(theBridgeStats_->getFandeck(), printSafe_->Value(), dataType,
                                              *exportDialogs, &file);
  showExported(file);
}

void SimulationWidget::ExportSpotColours1_doExportNCP(qint64 dataType, Vantor::KvICCProfileVersion version) {
  if (!exportDialogs)
    return;
  // Here dataType only chooses the Lab values, 1 for the original and any other code for the
  // device Lab; the CMYK values are written in either case.
  QString file;
  SimulationExport::exportNamedColourProfile(theBridgeStats_->getFandeck(), printSafe_->Value(), dataType, version,
                                             *exportDialogs, &file);
  showExported(file);
}

// The line names the file the last export wrote; a cancelled or failed
// export leaves the line of an earlier one, whose file is still there.
void SimulationWidget::showExported(const QString& file) {
  if (file.isEmpty())
    return;
  // A long path may break after any of its separators.
  QString shown = QDir::toNativeSeparators(file);
  // Adds a zero-width space after each separator, so "/a/b.ASE" can wrap after either slash. The
  // label's text is therefore for display only and does not work as a path; file itself is
  // unchanged.
  shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
  exportedTo_->setText(Localize::lookup(QStringLiteral("SimulationWidget.klExportedTo"),
                                        QStringLiteral("The colors were exported to \u201C%1\u201D."))
                           .replace(QLatin1String("%1"), shown));
}
