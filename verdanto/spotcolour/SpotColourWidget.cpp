/*
 * Runs a stack of two pages: the collections with their colours, and the calibration page that
 * comes forward when the instrument needs it. The selected row of the collection list is the state
 * the handlers share; getColours() looks it up on each call, and Collections_Change() passes it to
 * the colour list and the buttons. Imported colours are converted to Lab and added through the
 * colour list, while the exports read the collection itself. Questions, file dialogs and messages
 * go through replaceable functions set in the constructor. Open() has to follow construction, as
 * it opens the child controls.
 */
#include "SpotColourWidget.h"

#include "ACPalette.h"
#include "App.h"
#include "AppFileTypes.h"
#include "CustomFandeck.h"
#include "Errors.h"
#include "Extensions.h"
#include "FandeckCoverSelector.h"
#include "KvTransformRef.h"
#include "MarluneLibrary.h"
#include "GlobalAccess.h"
#include "KvColorRef.h"
#include "Localize.h"
#include "MenuBar1.h"
#include "PaletteExport.h"
#include "SaveReadBack.h"
#include "SimulationExport.h"
#include "Utilities.h"
#include "Vantor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// Shared by both lists, so they look and behave alike. With sorting off and a heading that takes
// no clicks, the user cannot reorder the rows.
void listSettings(kvListBox* list) {
  list->setFrameShape(QFrame::Box);
  list->setDefaultRowHeight(24);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setDragEnabled(false);
  list->setSortingEnabled(false);
  list->setHasHeading(true);
  list->horizontalHeader()->setSectionsClickable(false);
}

// The colour and type are set when the button reports Opened, not here, so they take effect once
// Open() has run. The button is also the context object, which ends the connection with it. Type 0
// is passed for the adding buttons and 1 for the removing ones.
void smallButton(kvSmallButton* button, qint64 type) {
  QObject::connect(button, &kvSmallButton::Opened, button, [button, type] {
    button->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    button->setButtonType(type);
  });
}

}  // namespace

// The replaceable functions come first, then the controls, their settings and their connections,
// and last the layout, which needs every control to exist.
SpotColourWidget::SpotColourWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  confirm = [this](const QString& message) { return Utilities::Confirm(message); };
  showMessage = [this](const QString& message) { QMessageBox::information(window(), QString(), message); };
  // Both dialogs start in the documents folder the program's other files go
  // to, not wherever the program was started from.
  chooseOpenFile = [this](const QString& filter) {
    return QFileDialog::getOpenFileName(window(), QString(), Extensions::getDocumentsFolder(), filter);
  };
  chooseSaveFile = [this](const QString& proposedName, const QString& filter) {
    const QString proposed = QDir(Extensions::getDocumentsFolder()).filePath(proposedName);
    return QFileDialog::getSaveFileName(window(), QString(), proposed, filter);
  };
  // These two only run the dialog; the caller reads the outcome from the dialog object afterwards.
  // A replacement can therefore fill in the fields without showing a window.
  runProfileSelector = [](ProfileSelector& chooser) { chooser.exec(); };
  runAddColour = [](AddColour& dialog) { dialog.exec(); };

  spotPanel_ = new QStackedWidget(this);
  libraryPage_ = new QWidget(spotPanel_);
  calibrationPage_ = new QWidget(spotPanel_);
  // The order of these two calls fixes the page numbers used further down: 0 is the library, 1 the
  // calibration.
  spotPanel_->addWidget(libraryPage_);
  spotPanel_->addWidget(calibrationPage_);
  spotPanel_->setCurrentIndex(0);

  removeColour_ = new kvSmallButton(libraryPage_);
  addColourButton_ = new kvSmallButton(libraryPage_);
  removeCollection_ = new kvSmallButton(libraryPage_);
  addCollection_ = new kvSmallButton(libraryPage_);
  Collections_ = new SpotColourCollection(libraryPage_);
  QeCal_ = new QeCalibration(calibrationPage_);
  theDevSelection_ = new TheDeviceSelection(libraryPage_);
  Wallpaper1_ = new Wallpaper(calibrationPage_);
  ExportButton_ = new kvPushButton(libraryPage_);
  exportToLibrary_ = new kvPushButton(libraryPage_);
  ImportButton_ = new kvPushButton(libraryPage_);
  PickerButton_ = new kvPushButton(libraryPage_);
  Colours_ = new ColourCollectionContents(libraryPage_);
  noCollectionLine_ = new QLabel(ColourCollectionContents::noCollectionMessage(), libraryPage_);
  noCollectionLine_->setObjectName(QStringLiteral("noCollectionLine"));
  noCollectionLine_->setAlignment(Qt::AlignCenter);
  noCollectionLine_->setWordWrap(true);
  // The label lies over the colour list, so mouse events have to pass through it to the rows
  // beneath.
  noCollectionLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
  noCollectionLine_->hide();

  // These need a selected collection or colour and stay off until a change handler turns them on.
  // Adding a collection and importing need neither and are left enabled.
  for (QWidget* off : std::initializer_list<QWidget*>{removeColour_, addColourButton_, removeCollection_, ExportButton_,
                                                      exportToLibrary_, PickerButton_})
    off->setEnabled(false);
  listSettings(Collections_);
  Collections_->setColumnCount(1);
  Collections_->setHeading(Localize::klCollections());
  Collections_->setMultipleSelection(false);
  listSettings(Colours_);
  Colours_->setColumnWidths(QStringLiteral("30, 220"));
  // The headings are joined with tabs, one part per column. The first is a blank, so that the
  // swatch column has a heading cell without text.
  Colours_->setHeading(QStringList{QStringLiteral(" "), Localize::klName(), Localize::klLabL(), Localize::klLabA(),
                                   Localize::klLabB()}
                           .join(QLatin1Char('\t')));
  Colours_->setMultipleSelection(true);
  setTabOrder(Collections_, Colours_);

  smallButton(removeColour_, 1);
  smallButton(addColourButton_, 0);
  smallButton(removeCollection_, 1);
  smallButton(addCollection_, 0);
  ExportButton_->captionOnInitialization([] { return Localize::klExport(); });
  ImportButton_->captionOnInitialization([] { return Localize::klImport(); });
  PickerButton_->captionOnInitialization([] { return Localize::klPicker(); });
  connect(exportToLibrary_, &kvPushButton::Initialization, this, [this] {
    // Without the colour-library folder there is nothing to convert with.
    if (App::instance() && App::instance()->hasLibraryFolder()) {
      exportToLibrary_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
      exportToLibrary_->setCaption(Localize::klSendToConvert());
    } else {
      // Collections_Change() asks isHidden() before it enables this button, so hiding it here also
      // keeps a later selection from switching it on again.
      exportToLibrary_->setVisible(false);
      exportToLibrary_->setEnabled(false);
    }
  });
  Wallpaper1_->backgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };

  connect(ImportButton_, &kvPushButton::Action, this, &SpotColourWidget::ImportButton_Action);
  connect(ExportButton_, &kvPushButton::Action, this, &SpotColourWidget::ExportButton_Action);
  connect(exportToLibrary_, &kvPushButton::Action, this, &SpotColourWidget::exportToLibrary_Action);
  connect(removeColour_, &kvSmallButton::Action, this, &SpotColourWidget::removeColour_Action);
  connect(addColourButton_, &kvSmallButton::Action, this, &SpotColourWidget::addColourButton_Action);
  connect(PickerButton_, &kvPushButton::Action, this, &SpotColourWidget::PickerButton_Action);
  connect(removeCollection_, &kvSmallButton::Action, this, &SpotColourWidget::removeCollection_Action);
  connect(addCollection_, &kvSmallButton::Action, this, &SpotColourWidget::addCollection_Action);
  // Load() appends without clearing, so the list should open once only; a second opening would
  // show each collection twice.
  connect(Collections_, &kvListBox::Open, this, [this] { Collections_->Load(); });
  connect(Collections_, &kvListBox::Change, this, &SpotColourWidget::Collections_Change);
  connect(Colours_, &kvListBox::Change, this, &SpotColourWidget::Colours_Change);
  connect(Colours_, &ColourCollectionContents::passSelectionChanged, this, &SpotColourWidget::SelectionChanged);
  connect(Colours_, &ColourCollectionContents::DeviceMessage, this, &SpotColourWidget::Colours_DeviceMessage);
  connect(Colours_, &ColourCollectionContents::refused, this, [this](const QString& message) { showMessage(message); });
  connect(Colours_, &ColourCollectionContents::readingNotKept, this, [this] {
    // Why the reading was not kept: no collection shown, or one that is kept
    // as it is.
    const auto collection = getColours();
    // A missing collection and one that refuses changes end in the same label with different
    // texts. An empty reason means there is nothing to explain, and the label stays as it was.
    const QString why = collection ? collection->keptAsItIs() : ColourCollectionContents::noCollectionMessage();
    if (why.isEmpty())
      return;
    noCollectionLine_->setText(why);
    // In the list's own colours, as it stands over the list (over its last
    // rows when the collection has colours).
    QPalette colours = noCollectionLine_->palette();
    colours.setColor(QPalette::WindowText, kvListBox::textCol);
    colours.setColor(QPalette::Window, kvListBox::backColor);
    noCollectionLine_->setPalette(colours);
    // Over a collection's rows the label needs a filled background to be readable; with no
    // collection there is nothing behind the text to cover.
    noCollectionLine_->setAutoFillBackground(collection != nullptr);
    // The layout has to follow setText(), because the label's height is worked out from its text.
    layoutControls();
    noCollectionLine_->show();
    noCollectionLine_->raise();
  });
  connect(theDevSelection_, &TheDeviceSelection::QeCalibrationCalled, this,
          &SpotColourWidget::theDevSelection_QeCalibrationCalled);
  connect(theDevSelection_, &TheDeviceSelection::Setup, this, [this] {
    theDevSelection_->setDeviceType(3);
    theDevSelection_->SetSpotEnabled(false);
  });
  QeCal_->cancelled = [this] { QeCal_cancelled(); };
  QeCal_->getIsActive = [this] { return QeCal_getIsActive(); };
  QeCal_->Result = [this](bool success) { QeCal_Result(success); };
  // Places the controls at once, without waiting for the first resize event.
  layoutControls();
}

// The child widgets are still whole here, as Qt deletes them later in the base class destructor,
// so both calls reach live objects.
SpotColourWidget::~SpotColourWidget() {
  // The lists and the calibration page stop listening before anything goes.
  Colours_->Close();
  QeCal_->Event_Close();
}

void SpotColourWidget::Open() {
  // The skinned controls open with their page, in the order they were made.
  for (kvCanvas* control : std::initializer_list<kvCanvas*>{removeColour_, addColourButton_, removeCollection_,
                                                            addCollection_, ExportButton_, exportToLibrary_,
                                                            ImportButton_, PickerButton_})
    control->Event_Open();
  theDevSelection_->Event_Open();
  QeCal_->Event_Open();
  Wallpaper1_->Event_Open();
  // The collection list opens before the colour list, and its Open handler from the constructor
  // fills it with the stored collections.
  Collections_->Event_Open();
  Colours_->Event_Open();
  AddMenuHandlers();
}

void SpotColourWidget::AddMenuHandlers() {
  MenuBar1::instance().setHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); }, this);
}

void SpotColourWidget::layoutControls() {
  const int w = width(), h = height();
  // Distances to the right and bottom edges as designed at 625 x 291.
  const int right = w - kDesignWidth, bottom = h - kDesignHeight;
  spotPanel_->setGeometry(0, 0, w, h);
  Collections_->setGeometry(0, 0, 156, 184 + bottom);
  Colours_->setGeometry(168, 0, 457 + right, 184 + bottom);
  // Over the empty list, under its heading row; a longer reason over the
  // list's lower part.
  if (getColours()) {
    // As high as its text needs, over the list's last rows, under the
    // heading at most.
    const int width = 449 + right, listBottom = 184 + bottom;
    // At the design size listBottom is 184. A text needing 40 gets 40 and starts at 140; one
    // needing 10 is raised to 24; a very long one is held at 152 and starts at 28, just below the
    // heading. The upper limit is applied last, so it wins over the minimum of 24 in a very low
    // window.
    const int height = std::min(std::max(noCollectionLine_->heightForWidth(width), 24), listBottom - 32);
    noCollectionLine_->setGeometry(172, listBottom - 4 - height, width, height);
  } else
    noCollectionLine_->setGeometry(176, 32, 441 + right, 48);
  addCollection_->setGeometry(0, 191 + bottom, 21, 21);
  removeCollection_->setGeometry(25, 191 + bottom, 21, 21);
  ImportButton_->setGeometry(58, 191 + bottom, 98, 31);
  addColourButton_->setGeometry(168, 191 + bottom, 21, 21);
  removeColour_->setGeometry(194, 191 + bottom, 21, 21);
  PickerButton_->setGeometry(217 + right, 191 + bottom, 107, 31);
  exportToLibrary_->setGeometry(327 + right, 191 + bottom, 169, 31);
  ExportButton_->setGeometry(499 + right, 191 + bottom, 117, 31);
  theDevSelection_->setGeometry(0, 229 + bottom, kDesignWidth + right, 62);
  // The calibration page keeps its designed size and does not follow the window.
  QeCal_->setGeometry(0, 0, 478, 291);
  Wallpaper1_->setGeometry(477, 0, 93, 291);
}

void SpotColourWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutControls();
}

// collectionAt() answers null for a row outside the list, so an index of -1 for no selection needs
// no test here. Callers have to test the result.
std::shared_ptr<ColourCollection> SpotColourWidget::getColours() const {
  return Collections_->collectionAt(Collections_->ListIndex());
}

// The export button follows the selection through this function. The handlers call it again after
// they alter a list, so the button does not depend on a change signal arriving.
void SpotColourWidget::SelectionChanged() { ExportButton_->setEnabled(HasSelection()); }

void SpotColourWidget::setMeasurementActive(bool active) { Colours_->setMeasurementActive(active); }

void SpotColourWidget::Collections_Change() {
  const auto collection = getColours();
  // This runs for a lost selection too, and the colour list is then handed a null collection, so
  // it does not go on working with the previous one.
  Colours_->SetCollection(collection);
  // What the line said was about the collection shown before.
  noCollectionLine_->hide();
  if (!collection)
    Collections_->setFocus();
  // A collection whose file was not read whole says so as it is shown.
  else if (!collection->keptAsItIs().isEmpty())
    showMessage(collection->keptAsItIs());
  const bool selected = Collections_->ListIndex() >= 0;
  removeCollection_->setEnabled(selected);
  addColourButton_->setEnabled(selected);
  PickerButton_->setEnabled(selected);
  // isHidden() tells whether the button itself was hidden, whatever its page does. isVisible()
  // would also be false while the calibration page is in front or the window is not yet shown, and
  // would wrongly leave the button off.
  exportToLibrary_->setEnabled(selected && !exportToLibrary_->isHidden());
  SelectionChanged();
}

void SpotColourWidget::addCollection_Action() {
  // The true selects the new row and opens its name for typing.
  Collections_->AddCollection(Localize::klUntitled(), true);
  SelectionChanged();
}

void SpotColourWidget::removeCollection_Action() {
  if (!confirm(Localize::klConfirmRemoveCollection()))
    return;
  Collections_->removeSelectedCollection();
  // The selection is cleared only after the removal, which works on the selected row. Clearing it
  // also keeps the row that moves up into the gap from becoming the target of the next removal.
  Collections_->setListIndex(-1);
  SelectionChanged();
}

void SpotColourWidget::addColourButton_Action() {
  // The new entry starts as Lab 100, 0, 0, which is white.
  Colours_->addLab(std::make_shared<KvColorRef>(QVector<double>{100, 0, 0}, Vantor::kvColorSpaceLab), true);
  SelectionChanged();
}

void SpotColourWidget::PickerButton_Action() {
  // Nothing entered for a collection that cannot take it.
  if (Colours_->refusesChanges())
    return;
  AddColour dialog(window());
  runAddColour(dialog);
  // A null colour means the dialog ended without one, and the collection is left alone.
  const KvColorRefPtr colour = dialog.colourRef;
  if (colour) {
    // A typed name travels with the colour as a named colour; without one, addLab() gets the bare
    // value, the same way the add button does it.
    if (!dialog.colourName.isEmpty())
      Colours_->addColour(std::make_shared<kvNamedColour>(colour, dialog.colourName, false), true);
    else
      Colours_->addLab(colour, true);
  }
  SelectionChanged();
}

void SpotColourWidget::removeColour_Action() {
  if (!confirm(Localize::ConfirmRemoveColor()))
    return;
  Colours_->removeSelectedColour();
  SelectionChanged();
}

void SpotColourWidget::Colours_Change() {
  // Removal needs a current row, while export goes by HasSelection(), so the two buttons are set
  // separately.
  removeColour_->setEnabled(Colours_->ListIndex() >= 0);
  SelectionChanged();
}

void SpotColourWidget::Colours_DeviceMessage(qint64 message) {
  // Other device messages do not concern this page. Only a need for calibration brings the
  // calibration page forward, with its status brought up to date.
  if (message != KvDeviceHelper::kvNeedsCalibration)
    return;
  spotPanel_->setCurrentIndex(1);
  QeCal_->updateCalibrationStatus();
}

void SpotColourWidget::theDevSelection_QeCalibrationCalled() { spotPanel_->setCurrentIndex(1); }

void SpotColourWidget::QeCal_cancelled() { spotPanel_->setCurrentIndex(0); }

bool SpotColourWidget::QeCal_getIsActive() {
  // The calibration counts as active only while its page is in front and the workflow says it is
  // active. An unset myWorkflowActive counts as inactive, and testing it first avoids calling an
  // empty std::function, which would throw.
  return spotPanel_->currentIndex() == 1 && myWorkflowActive && myWorkflowActive();
}

void SpotColourWidget::QeCal_Result(bool success) {
  // Success returns to the library page. After a failure the calibration page stays in front, so
  // the user can try again from there.
  if (success)
    spotPanel_->setCurrentIndex(0);
  else
    showMessage(Localize::klErrorCalibratingZaDav() + QLatin1Char('\n') + Localize::klErrorPleaseTryAgain());
}

// Works in two passes over the file. The first checks the values and notes which colour spaces
// occur, so that the profiles can be asked for in one dialog; the second converts each colour to
// Lab. The collection is created after both, so a refused file, a cancelled dialog or a file
// without a usable colour leaves no empty collection behind.
void SpotColourWidget::ImportButton_Action() {
  const QString file = chooseOpenFile(AppFileTypes::ASE().qtFilter());
  if (file.isEmpty())
    return;
  // The library decides the kind of file by its content, whatever its name.
  ACPalette palette(file);
  if (!palette.isValid()) {
    showMessage(QStringLiteral("\"%1\" could not be read as a colour file.").arg(QFileInfo(file).fileName()));
    return;
  }
  const int32_t count = palette.GetColorCount();
  if (count <= 0) {
    showMessage(QStringLiteral("\"%1\" holds no colours.").arg(QFileInfo(file).fileName()));
    return;
  }
  // Lab has no flag because it needs no profile. A file of Lab colours alone leaves all four false
  // and goes straight to the conversion without a dialog.
  bool hasRGB = false, hasCMYK = false, hasGray = false, hasOther = false;
  for (int32_t i = 0; i < count; ++i) {
    const ACColorPtr colour = palette.GetColorAtIndex(i);
    if (!colour)
      continue;
    // A value that is no finite number is no colour: the file is refused
    // before a collection is made.
    for (const double v : colour->CopyCoordinates()) {
      if (!std::isfinite(v)) {
        const ACStringPtr name = colour->CopyName();
        showMessage(QStringLiteral("\"%1\" could not be read as a colour file: colour %2 (\"%3\") holds a value "
                                   "that is not a finite number.")
                        .arg(QFileInfo(file).fileName())
                        .arg(i + 1)
                        .arg(name ? name->CopyCString() : QString()));
        return;
      }
    }
    switch (colour->GetColorSpace()) {
      case Swatchform::ACColorSpace::RGB: hasRGB = true; break;
      case Swatchform::ACColorSpace::CMYK: hasCMYK = true; break;
      case Swatchform::ACColorSpace::Gray: hasGray = true; break;
      case Swatchform::ACColorSpace::Lab: break;
      // HSB lands here as well, so such a file still opens the profile dialog, which is told that
      // some colours are of another kind.
      default: hasOther = true; break;
    }
  }

  std::shared_ptr<KvTransformRef> cmykTransform, rgbTransform, grayTransform;
  if (hasRGB || hasCMYK || hasGray || hasOther) {
    const KvProfileRefPtr labProfile = Vantor::getLabProfile();
    ProfileSelector chooser(hasCMYK, hasRGB, hasGray, hasOther, window());
    runProfileSelector(chooser);
    // Cancel imports nothing: the user chose not to go on.
    if (chooser.result() != QDialog::Accepted)
      return;
    // Builds a two-step transform from the source profile to Lab, with one rendering intent for
    // each profile in the chain.
    const auto toLab = [&labProfile](const KvProfileRefPtr& source) {
      return std::make_shared<KvTransformRef>(QVector<KvProfileRefPtr>{source, labProfile},
                                              QVector<Vantor::KvRenderingIntent>{1, 1}, false);
    };
    // A transform stays null when its space does not occur or no profile was chosen for it. In the
    // second case the colours of that space are reported as left out, and the rest of the import
    // goes on.
    if (hasCMYK && chooser.selectedCMYKProfile)
      cmykTransform = toLab(chooser.selectedCMYKProfile);
    if (hasRGB && chooser.selectedRGBProfile)
      rgbTransform = toLab(chooser.selectedRGBProfile);
    if (hasGray && chooser.selectedGrayscaleProfile)
      grayTransform = toLab(chooser.selectedGrayscaleProfile);
    chooser.close();
  }

  // Every colour that has a Lab value, or gets one through its profile, is
  // imported; the others are named to the user afterwards.
  struct Imported {
    KvColorRefPtr lab;
    QString name;
  };
  QVector<Imported> colours;
  QStringList leftOut;
  for (int32_t i = 0; i < count; ++i) {
    const ACColorPtr colour = palette.GetColorAtIndex(i);
    if (!colour)
      continue;
    const QVector<double> c = colour->CopyCoordinates();  // each 0..100
    const ACStringPtr nameText = colour->CopyName();
    const QString name = nameText ? nameText->CopyCString() : QString();
    // A missing transform gives a null colour instead of an error, so the check after the switch
    // treats it like a failed conversion.
    const auto through = [](const std::shared_ptr<KvTransformRef>& transform, const QVector<double>& values,
                            Vantor::KvColorSpace space) -> KvColorRefPtr {
      if (!transform)
        return nullptr;
      return transform->DoTransform(std::make_shared<KvColorRef>(values, space));
    };
    KvColorRefPtr lab;
    QString why;
    switch (colour->GetColorSpace()) {
      case Swatchform::ACColorSpace::Lab:
        // Lightness is used as it stands; a and b are stretched from 0..100 to -128..127. A stored
        // 0 becomes -128, 50 becomes -0.5 and 100 becomes 127. With fewer than three coordinates
        // lab stays null and the colour is left out.
        if (c.size() >= 3)
          lab = std::make_shared<KvColorRef>(QVector<double>{c[0], c[1] * 2.55 - 128, c[2] * 2.55 - 128},
                                             Vantor::kvColorSpaceLab);
        break;
      case Swatchform::ACColorSpace::CMYK:
        // The reason is set before the conversion is tried and stays empty when a transform
        // exists. If the conversion then fails, the general reason after the switch is used.
        why = cmykTransform ? QString() : Localize::lookup(QStringLiteral("SpotColourWidget.klNoCMYKProfile"),
                                                          QStringLiteral("CMYK, no profile chosen"));
        // The four inks are passed on as 0..100, unlike RGB and grey below, which are scaled.
        if (c.size() >= 4)
          lab = through(cmykTransform, {c[0], c[1], c[2], c[3]}, Vantor::kvColorSpaceCMYK);
        break;
      // The engine reads RGB and grey on 0..255.
      case Swatchform::ACColorSpace::RGB:
        why = rgbTransform ? QString() : Localize::lookup(QStringLiteral("SpotColourWidget.klNoRGBProfile"),
                                                         QStringLiteral("RGB, no profile chosen"));
        // Each channel is multiplied by 2.55, so 100 becomes 255 and 40 becomes 102.
        if (c.size() >= 3)
          lab = through(rgbTransform, {c[0] * 2.55, c[1] * 2.55, c[2] * 2.55}, Vantor::kvColorSpaceRGB);
        break;
      case Swatchform::ACColorSpace::Gray:
        why = grayTransform ? QString() : Localize::lookup(QStringLiteral("SpotColourWidget.klNoGrayProfile"),
                                                          QStringLiteral("gray, no profile chosen"));
        if (c.size() >= 1)
          lab = through(grayTransform, {c[0] * 2.55}, Vantor::kvColorSpaceGrey);
        break;
      case Swatchform::ACColorSpace::HSB:
        why = Localize::lookup(QStringLiteral("SpotColourWidget.klHSBNotImported"),
                               QStringLiteral("HSB, which is not imported"));
        break;
      default:
        why = Localize::lookup(QStringLiteral("SpotColourWidget.klSpaceNotImported"),
                               QStringLiteral("a colour space that is not imported"));
        break;
    }
    // Only a valid Lab value counts as imported; a reason noted earlier is then dropped unused.
    if (lab && lab->isValid()) {
      colours.append({lab, name});
      continue;
    }
    if (why.isEmpty())
      why = Localize::lookup(QStringLiteral("SpotColourWidget.klNotConverted"),
                             QStringLiteral("it could not be converted to Lab"));
    // Name and reason go in through one arg() call, so a percent sign with a digit in a colour's
    // name is not taken for a placeholder.
    leftOut << QStringLiteral("\"%1\" (%2)").arg(name, why);
  }
  const QString fileName = QFileInfo(file).fileName();
  // Built before the empty check because both outcomes use it: as the only message when nothing
  // was usable, or as a closing note. With 2 of 12 colours left out it starts "2 of the 12
  // colours". File name and list share one arg() call, so text such as "%4" in a file name stays
  // as it is.
  const QString leftOutText =
      Localize::lookup(QStringLiteral("SpotColourWidget.klColoursLeftOut"),
                       QStringLiteral("%1 of the %2 colours of \"%3\" could not be imported: %4."))
          .arg(leftOut.size())
          .arg(count)
          .arg(fileName, leftOut.join(QStringLiteral(", ")));
  if (colours.isEmpty()) {
    showMessage(leftOutText);
    return;
  }

  // The collection takes the file's name, extension included; a name that
  // cannot be a collection file is refused before anything is written.
  try {
    // The true also selects the new row. The loop below depends on that, since Colours_ adds to
    // the collection it is showing, and Collections_Change() switches it to the new one.
    Collections_->AddCollection(fileName, true);
  } catch (const ColourCollection::NameRefusedException& refused) {
    showMessage(QString::fromStdString(refused.what()));
    return;
  }
  for (const Imported& colour : colours)
    Colours_->addColour(std::make_shared<kvNamedColour>(colour.lab, colour.name, false), true);
  // The button is updated before the message, so it is already right while the message box is
  // open.
  SelectionChanged();
  if (!leftOut.isEmpty())
    showMessage(leftOutText);
}

void SpotColourWidget::ExportButton_Action() {
  const auto collection = getColours();
  if (!collection)
    return;
  // The collection's name is only a proposal. The empty check below relies on a cancelled dialog's
  // empty answer staying empty when the extension is added.
  const QString file = AppFileTypes::ASE().withExtension(
      chooseSaveFile(collection->GetName() + QStringLiteral(".ASE"), AppFileTypes::ASE().qtFilter()));
  if (file.isEmpty())
    return;
  QVector<PaletteExport::Colour> palette;
  for (int64_t i = 0; i < collection->Count(); ++i) {
    const kvNamedColourPtr named = collection->GetItemAtIndex(i);
    const KvColorRefPtr lab = named ? named->getLab() : nullptr;
    // A colour without a value has nothing a Lab swatch could carry.
    if (!lab || !lab->isValid())
      continue;
    const QVector<double> v = lab->getCoordinates();
    if (v.size() < 3)
      continue;
    // The writer takes each coordinate as 0..1, so lightness is divided by 100, and a and b are
    // shifted by 128 and divided by 255. Lab 50, 0, -128 becomes 0.5, about 0.502 and 0. The
    // import reverses this on its 0..100 scale: 50.2 * 2.55 - 128 is about 0 again.
    palette << PaletteExport::Colour{Swatchform::ACColorSpace::Lab, named->getName().trimmed(),
                                     {v[0] / 100, (v[1] + 128) / 255, (v[2] + 128) / 255}};
  }
  // With no usable colour nothing is written, and an existing file of the chosen name is left
  // untouched.
  if (palette.isEmpty())
    return;
  // Written beside the chosen file and read back there first: a failed
  // export leaves an older file of the name as it was.
  try {
    PaletteExport::writeASE(palette, file);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // A file that did not read back correctly has its own message, made from the error's details;
    // other failures to save share a general one.
    showMessage(SimulationExport::aseNotReadBackMessage(error));
  } catch (const vdt::shell::SaveFailedException&) {
    showMessage(Localize::klExportOfASEFailed());
  }
}

void SpotColourWidget::exportToLibrary_Action() {
  const auto collection = getColours();
  if (!collection)
    return;
  QString folder;
  try {
    folder = MarluneLibrary::getCustomFandeckFolder();
  } catch (const std::exception&) {
    return;
  }
  // The book is written only into a folder that already exists; this function does not create one.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return;
  const QString base = collection->GetName();
  QString title = base;
  QString target = Extensions::ChildFileByName(folder, title, QStringLiteral(".deck"));
  // A name that would leave the folder becomes no file at all.
  if (target.isEmpty()) {
    showMessage(QStringLiteral("\"%1\" cannot be the name of a colour book.").arg(base));
    return;
  }
  // An existing colour book is never overwritten: the suffix always goes on
  // the collection's own name.
  for (int n = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
    // With "Brand.deck" and "Brand_1.deck" present, the first free title is "Brand_2"; building on
    // base keeps it from becoming "Brand_1_2". The loop condition tests for links separately
    // because exists() follows a link and answers false when its target is gone, which would make
    // that name look free.
    title = base + QLatin1Char('_') + QString::number(n);
    target = Extensions::ChildFileByName(folder, title, QStringLiteral(".deck"));
  }
  try {
    // The book is given the title with its suffix, so the title stored with it and the file name
    // agree. A false result and a failed read-back are separate outcomes with separate messages.
    if (!CustomFandeck::Save(*collection, title, target)) {
      showMessage(Localize::KlProblemSavingCustomLibrary());
      return;
    }
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the book would not give these colours back: say why.
    showMessage(QStringLiteral("The colour book could not be saved: %1").arg(QString::fromUtf8(error.what())));
    return;
  }
  showMessage(Localize::klSavedCustomLibrary().replace(QLatin1String("%1"), title));
  // Reached only after a successful save, as the failures above return early, so the cover
  // selector is not told of a book that was not written.
  FandeckCoverSelector::CustomFandeckWritten(target);
}
