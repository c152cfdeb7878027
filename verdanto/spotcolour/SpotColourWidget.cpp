#include "SpotColourWidget.h"

#include "App.h"
#include "GlobalAccess.h"
#include "KvColorRef.h"
#include "Localize.h"
#include "MenuBar1.h"
#include "Utilities.h"
#include "Vantor.h"

#include <QHeaderView>
#include <QMessageBox>

namespace {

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

void smallButton(kvSmallButton* button, qint64 type) {
  QObject::connect(button, &kvSmallButton::Opened, button, [button, type] {
    button->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    button->setButtonType(type);
  });
}

void pushButton(kvPushButton* button, const std::function<QString()>& caption) {
  QObject::connect(button, &kvPushButton::Initialization, button, [button, caption] {
    button->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    button->setCaption(caption());
  });
}

}  // namespace

SpotColourWidget::SpotColourWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  confirm = [this](const QString& message) { return Utilities::Confirm(message); };
  showMessage = [this](const QString& message) { QMessageBox::information(window(), QString(), message); };
  runAddColour = [](AddColour& dialog) { dialog.exec(); };

  spotPanel_ = new QStackedWidget(this);
  libraryPage_ = new QWidget(spotPanel_);
  calibrationPage_ = new QWidget(spotPanel_);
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

  for (QWidget* off : std::initializer_list<QWidget*>{removeColour_, addColourButton_, removeCollection_, ExportButton_,
                                                      exportToLibrary_, PickerButton_})
    off->setEnabled(false);
  listSettings(Collections_);
  Collections_->setColumnCount(1);
  Collections_->setHeading(Localize::klCollections());
  Collections_->setMultipleSelection(false);
  listSettings(Colours_);
  Colours_->setColumnWidths(QStringLiteral("30, 220"));
  Colours_->setHeading(QStringList{QStringLiteral(" "), Localize::klName(), Localize::klLabL(), Localize::klLabA(),
                                   Localize::klLabB()}
                           .join(QLatin1Char('\t')));
  Colours_->setMultipleSelection(true);
  setTabOrder(Collections_, Colours_);

  smallButton(removeColour_, 1);
  smallButton(addColourButton_, 0);
  smallButton(removeCollection_, 1);
  smallButton(addCollection_, 0);
  pushButton(ExportButton_, [] { return Localize::klExport(); });
  pushButton(ImportButton_, [] { return Localize::klImport(); });
  pushButton(PickerButton_, [] { return Localize::klPicker(); });
  connect(exportToLibrary_, &kvPushButton::Initialization, this, [this] {
    // Without the colour-library folder there is nothing to convert with.
    if (App::instance() && App::instance()->hasLibraryFolder()) {
      exportToLibrary_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
      exportToLibrary_->setCaption(Localize::klSendToConvert());
    } else {
      exportToLibrary_->setVisible(false);
      exportToLibrary_->setEnabled(false);
    }
  });
  Wallpaper1_->backgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };

  connect(removeColour_, &kvSmallButton::Action, this, &SpotColourWidget::removeColour_Action);
  connect(addColourButton_, &kvSmallButton::Action, this, &SpotColourWidget::addColourButton_Action);
  connect(PickerButton_, &kvPushButton::Action, this, &SpotColourWidget::PickerButton_Action);
  connect(removeCollection_, &kvSmallButton::Action, this, &SpotColourWidget::removeCollection_Action);
  connect(addCollection_, &kvSmallButton::Action, this, &SpotColourWidget::addCollection_Action);
  connect(Collections_, &kvListBox::Open, this, [this] { Collections_->Load(); });
  connect(Collections_, &kvListBox::Change, this, &SpotColourWidget::Collections_Change);
  connect(Colours_, &kvListBox::Change, this, &SpotColourWidget::Colours_Change);
  connect(Colours_, &ColourCollectionContents::passSelectionChanged, this, &SpotColourWidget::SelectionChanged);
  connect(Colours_, &ColourCollectionContents::DeviceMessage, this, &SpotColourWidget::Colours_DeviceMessage);
  connect(theDevSelection_, &TheDeviceSelection::QeCalibrationCalled, this,
          &SpotColourWidget::theDevSelection_QeCalibrationCalled);
  connect(theDevSelection_, &TheDeviceSelection::Setup, this, [this] {
    theDevSelection_->setDeviceType(3);
    theDevSelection_->SetSpotEnabled(false);
  });
  QeCal_->cancelled = [this] { QeCal_cancelled(); };
  QeCal_->getIsActive = [this] { return QeCal_getIsActive(); };
  QeCal_->Result = [this](bool success) { QeCal_Result(success); };
  layoutControls();
}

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
  addCollection_->setGeometry(0, 191 + bottom, 21, 21);
  removeCollection_->setGeometry(25, 191 + bottom, 21, 21);
  ImportButton_->setGeometry(58, 191 + bottom, 98, 31);
  addColourButton_->setGeometry(168, 191 + bottom, 21, 21);
  removeColour_->setGeometry(194, 191 + bottom, 21, 21);
  PickerButton_->setGeometry(217 + right, 191 + bottom, 107, 31);
  exportToLibrary_->setGeometry(327 + right, 191 + bottom, 169, 31);
  ExportButton_->setGeometry(499 + right, 191 + bottom, 117, 31);
  theDevSelection_->setGeometry(0, 229 + bottom, kDesignWidth + right, 62);
  QeCal_->setGeometry(0, 0, 478, 291);
  Wallpaper1_->setGeometry(477, 0, 93, 291);
}

void SpotColourWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutControls();
}

std::shared_ptr<ColourCollection> SpotColourWidget::getColours() const {
  return Collections_->collectionAt(Collections_->ListIndex());
}

void SpotColourWidget::SelectionChanged() { ExportButton_->setEnabled(HasSelection()); }

void SpotColourWidget::setMeasurementActive(bool active) { Colours_->setMeasurementActive(active); }

void SpotColourWidget::Collections_Change() {
  const auto collection = getColours();
  Colours_->SetCollection(collection);
  if (!collection)
    Collections_->setFocus();
  const bool selected = Collections_->ListIndex() >= 0;
  removeCollection_->setEnabled(selected);
  addColourButton_->setEnabled(selected);
  PickerButton_->setEnabled(selected);
  exportToLibrary_->setEnabled(selected && !exportToLibrary_->isHidden());
  SelectionChanged();
}

void SpotColourWidget::addCollection_Action() {
  Collections_->AddCollection(Localize::klUntitled(), true);
  SelectionChanged();
}

void SpotColourWidget::removeCollection_Action() {
  if (!confirm(Localize::klConfirmRemoveCollection()))
    return;
  Collections_->removeSelectedCollection();
  Collections_->setListIndex(-1);
  SelectionChanged();
}

void SpotColourWidget::addColourButton_Action() {
  Colours_->addLab(std::make_shared<KvColorRef>(QVector<double>{100, 0, 0}, Vantor::kvColorSpaceLab), true);
  SelectionChanged();
}

void SpotColourWidget::PickerButton_Action() {
  AddColour dialog(window());
  runAddColour(dialog);
  const KvColorRefPtr colour = dialog.colourRef;
  if (colour) {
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
  removeColour_->setEnabled(Colours_->ListIndex() >= 0);
  SelectionChanged();
}

void SpotColourWidget::Colours_DeviceMessage(qint64 message) {
  if (message != KvDeviceHelper::kvNeedsCalibration)
    return;
  spotPanel_->setCurrentIndex(1);
  QeCal_->updateCalibrationStatus();
}

void SpotColourWidget::theDevSelection_QeCalibrationCalled() { spotPanel_->setCurrentIndex(1); }

void SpotColourWidget::QeCal_cancelled() { spotPanel_->setCurrentIndex(0); }

bool SpotColourWidget::QeCal_getIsActive() {
  return spotPanel_->currentIndex() == 1 && myWorkflowActive && myWorkflowActive();
}

void SpotColourWidget::QeCal_Result(bool success) {
  if (success)
    spotPanel_->setCurrentIndex(0);
  else
    showMessage(Localize::klErrorCalibratingZaDav() + QLatin1Char('\n') + Localize::klErrorPleaseTryAgain());
}
