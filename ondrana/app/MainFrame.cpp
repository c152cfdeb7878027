/*
 * Builds the main window in its constructor, joins models, pages and buttons together, and takes
 * them apart in the destructor. Pages go through keepPage into a record, and later steps look them
 * up in _pages and have to allow for a null there. Order matters: the form exists before its
 * widgets are touched, the printer and display views come before the workflow model, and signals
 * are connected before the device list is filled. The chosen device then drives the stored
 * selection, the enabled workflow buttons, the workflow type and sgColorSpaceChanged.
 */
#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "app/LandingsView.h"
#include "app/HelpView.h"
#include "assets/AssetView.h"
#include "assets/InfoView.h"
#include "assets/WorkflowAssetView.h"
#include "assets/launcher/LauncherUI.h"
#include "charts/EasyModePrinterSelectView.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/PatchViewerWidget.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "common/Pictures.h"

#include "assets/AssetsModel.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "app/Customization.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "measurement/DefinePatchChartView.h"
#include "settings/MainFrameFlags.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/REZParametersModel.h"
#include "app/DisplayModelFactory.h"
#include "core/LogMessageObserver.h"
#include "core/Logger.h"
#include "app/MainFramePages.h"
#include "app/ModelFactory.h"
#include "core/MultiLogger.h"
#include "settings/OndranaSettings.h"
#include "app/MainFramePageMakers.h"
#include "charts/PrinterListUtil.h"
#include "engine/ProductVersion.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/Settings.h"
#include "settings/Tracker.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
#include "core/WorkflowSettings.h"
#include "widgets/iPhotoButton.h"

#include "Screens.h"

#include <QDataStream>
#include <QEasingCurve>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// The file name is the application name with "Logger.txt" put straight after it, the same name
// that openLogStreams builds for stream 0, so page errors and the MAIN stream share one log.
Logger* mainFrameLog() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"));
}

// The device choice's pictures by test-chart colour space 0 to 5.
QString mainFrameColorSpacePicture(int colorSpace) {
  static const char* const pictures[] = {
      ":/Qeg2style/LandingPage/Colorspace-RGB-93x10.png",     ":/Qeg2style/LandingPage/Colorspace-CMYK-93x10.png",
      ":/Qeg2style/LandingPage/Colorspace-CMYK1-93x10.png",   ":/Qeg2style/LandingPage/Colorspace-CMYK12-93x10.png",
      ":/Qeg2style/LandingPage/Colorspace-CMYK123-93x10.png", ":/Qeg2style/LandingPage/Colorspace-CMYK1234-93x10.png"};
  // A value outside the table falls back to entry 0, the RGB picture, so the array is not read
  // past its end: 6 or -1 both show RGB.
  if (colorSpace < 0 || colorSpace > 5) colorSpace = 0;
  return QString::fromLatin1(pictures[colorSpace]);
}

// Where the window stood when its geometry was saved: the normal geometry's
// top left in the toolkit's saved form (a magic number, two version
// numbers, the frame's rectangle, then the normal one's).
bool savedTopLeft(const QByteArray& geometry, QPoint& at) {
  QDataStream stream(geometry);
  // The stream version decides how the rectangles are decoded. It has to match the one the toolkit
  // uses when it saves a geometry, or the fields after the magic number would be read wrongly.
  stream.setVersion(QDataStream::Qt_4_0);
  quint32 magic = 0;
  quint16 major = 0, minor = 0;
  QRect frame, normal;
  stream >> magic >> major >> minor >> frame >> normal;
  // One check after all the reads is enough, because a stream that runs out keeps its error
  // status. Empty, cut-off or foreign bytes end here, and the caller's point keeps its old value.
  if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || !normal.isValid())
    return false;
  at = normal.topLeft();
  return true;
}

// Whether the kept geometry was saved where nothing framed the window: its
// frame is the window itself.
bool savedWithoutAFrame(const QByteArray& geometry) {
  // Reads the same layout as savedTopLeft, so a change to the field order or stream version has to
  // be made in both.
  QDataStream stream(geometry);
  stream.setVersion(QDataStream::Qt_4_0);
  quint32 magic = 0;
  quint16 major = 0, minor = 0;
  QRect frame, normal;
  stream >> magic >> major >> minor >> frame >> normal;
  // A title bar or border makes the frame larger than the window. A window of 800x600 at (0,0)
  // saved with a frame of 800x600 at (0,0) gives true; with a 30-pixel title bar the two
  // rectangles differ and the answer is false. Unreadable bytes also give false, which leaves the
  // restored place alone.
  return stream.status() == QDataStream::Ok && magic == 0x1D9D0CB && normal.isValid() && frame == normal;
}

} // namespace

// The window has no parent, so whoever makes it also has to delete it. The display factory is
// tested for null where this code calls it directly; when there is one, the destructor uses it
// once more to stop the measurement form following its records.
MainFrame::MainFrame(ModelFactory* factory, DisplayModelFactory* displayFactory, CxfWrapper* cxf)
    : QMainWindow(nullptr), _modelFactory(factory), _displayModelFactory(displayFactory) {
  // The scanning-table transmissive workflow object is the first thing made.
  keepPage(FRAME_PAGE(tarvo3TransmissiveWorkflow), framepages::makeTarvo3TransmissiveWorkflow(this));
  _cxfWrapper = cxf;

  // Set this early so that whatever runs from here on and reads the global finds this frame,
  // though it is still only partly built.
  gMainFrame = this;
  Customization* customization = Customization::instance();

  // The buttons, containers and splitters named below do not exist before this call.
  setupUi(this);

  // The form made the workflow frame and the help dock, so both are recorded as not owned. The
  // window deletes them as its children.
  gWorkflowView = _workflowFrame;
  keepPage(FRAME_PAGE(workflowView), _workflowFrame, false);
  keepPage(FRAME_PAGE(helpDockWidget), _helpDockWidget, false);
  using K = WorkflowKind;
  // Leads from a workflow kind to its button. Basic and advanced variants are separate kinds with
  // separate buttons: BasicDisplayProfile leads to _displayProfilingButton and DisplayProfile to
  // btnDisplayProfiling. A new workflow button needs an entry here to be found by its kind.
  _workflowButtons = {
      {K::DisplayProfile, btnDisplayProfiling},
      {K::ProjectorProfile, btnProjectorProfiling},
      {K::BasicDisplayProfile, _displayProfilingButton},
      {K::BasicProjectorProfile, _projectorProfilingButton},
      {K::PrinterProfileEasy, _printerProfilingButton},
      {K::PrinterProfilePro, btnPrinterProfiling},
      {K::PrinterProfileOptimization, btnPrinterProfileOptimization},
      {K::PrinterProfileREZ, btnPrinterREZProfiling},
      {K::PrinterProfileLinearization, btnPrinterLinearization},
      {K::DisplayQA, btnDisplayQA},
      {K::DisplayUniformity, btnDisplayUniformity},
      {K::ProjectorQA, btnProjectorQA},
      {K::PrinterQA, btnPrinterQA},
      {K::TabulaProof, btnTabulaProof},
      {K::DataAnalysis, btnDataAnalysis},
      {K::BasicScannerProfile, _scannerProfilingButton},
      {K::ScannerProfile, btnScannerProfiling},
      {K::MeasureChart, btnPrinterMeasureChart},
      {K::MeasureReferenceChart, btnPrinterMeasureReference},
      {K::DeviceLinkProfile, btnLinkProfiling},
      {K::Lighting, btnLighting},
      {K::PatchSetEditor, btnPatchSetEditor},
      {K::LoadCalibration, btnLoadCalibration},
      {K::AdvancedCalibrationEditor, btnAdvancedEditor},
      {K::PrinterTransmissiveProfile, btnTransmissiveProfiling},
      {K::PrinterTarvoTransmissiveProfile, btnTarvoTransmissiveProfiling},
  };

  // The browsers of the left pane and the information panel sit in the
  // form's containers.
  placeFormPage(FRAME_PAGE(savedWorkflowView), framepages::makeSavedWorkflowView(this), _savedWorkflowView);
  placeFormPage(FRAME_PAGE(assetView), framepages::makeAssetView(this), _assetView);
  placeFormPage(FRAME_PAGE(infoDetails), framepages::makeInfoDetails(this), _infoDetails);

  {
    // The customisation's organisation and application names choose the store, so customisations
    // with different names keep separate window places.
    QSettings settings(customization->organizationName(), customization->applicationName());
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    // A value that does not restore leaves the form's size, not a window
    // half moved to what the broken value held; like a first start, the
    // window then takes its opening size when first shown.
    _firstStart = geometry.isEmpty() || !restoreGeometry(geometry);
    // The restore leaves room for a title bar above a window saved at the
    // screen's top; where no window manager draws one, the window goes back
    // where it was, or each start would open it lower.
    // A place no screen shows any more stays as the restore moved it.
    QPoint saved;
    // The move is made only if the whole window, at its restored size, fits the screen's free
    // area. A 1200x800 window saved at (0,0) goes back there when that area is 1920x1040 from
    // (0,0), but not when a 30-pixel panel at the top makes the area start at (0,30).
    if (!_firstStart && !vdt::desktop::windowManagerFrames() && !isMaximized() && !isFullScreen() &&
        savedTopLeft(geometry, saved))
      if (const QScreen* there = QGuiApplication::screenAt(saved);
          there && there->availableGeometry().contains(QRect(saved, size())))
        move(saved);
    // Kept where no manager framed the window and opened under one: the
    // manager's title bar and border were never counted, so the manager
    // places the window, and once framed it is fitted into the screen whole
    // (the move that framing makes, as at a first start).
    if (!_firstStart && vdt::desktop::windowManagerFrames() && !isMaximized() && !isFullScreen() &&
        savedWithoutAFrame(geometry))
      setAttribute(Qt::WA_Moved, false);
    // Runs only for a stored value that was refused. With nothing stored the form's size was not
    // touched and needs no reset.
    if (!geometry.isEmpty() && _firstStart) resize(kFormWidth, kFormHeight);
    const QByteArray state = settings.value(QStringLiteral("state")).toByteArray();
    // The toolkit matches docks and toolbars to the saved state by object name, so this has to
    // follow setupUi, which makes them.
    if (!state.isEmpty()) restoreState(state);
  }

  // These two calls come before the workflow model is made, because its constructor takes models
  // out of _pages.
  createPrinterViews(factory, displayFactory ? displayFactory->qaReferenceInfo() : nullptr);
  createDisplayViews(displayFactory);

  // The printer workflow files are written and read by the printer
  // workflow file model; the display ones reach the workflow model through
  // the display workflow model's own registration.
  auto* referenceQA = _pages.referenceQASettingsModel.data();
  // The pointers are read at this moment: a model recorded later would reach the workflow model as
  // null. A missing reference QA model is allowed for and passes null in place of its information.
  gWorkflowModel = new WorkflowModel(referenceQA ? referenceQA->printerQAInfo() : nullptr, nullptr,
                                     _pages.createProfileWorkflowModel.data());
  // Recorded as a page, so that once it is deleted the entry in _pages turns null and the
  // destructor can tell that the global has to be cleared.
  keepPage(FRAME_PAGE(workflowModel), gWorkflowModel);
  _workflowFrame->setWorkflowModel(gWorkflowModel);
  // The information panel finds profiles' folders through the catalogue.
  if (auto* info = _pages.infoDetails.data())
    info->assetsModel = _pages.assetsModel;

  keepPage(FRAME_PAGE(easyModePrinterSelectView), framepages::makeEasyModePrinterSelectView(this));

  createLinkProfileViews(factory);
  createScannerViews();

  // Needs the patch-set page to be recorded already, since the Help button is connected to it only
  // if it is found. It also has to precede applyCustomization, which hides five of the bar's
  // buttons.
  createNavigationBar();

  _settingsLabel->setToolTip(tr("Load or save page data."));
  _importButton->setToolTip(tr("Load data for this page."));
  _saveButton->setToolTip(tr("Save data from this page."));

  // The pane with stretch 1 takes the extra room when the window grows, and the one with 0 keeps
  // its size: the second pane grows in splitter, the first in splitter_2.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter_2->setStretchFactor(0, 1);
  splitter_2->setStretchFactor(1, 0);
  leftAssetStackWidget->setAnimation(QEasingCurve::InOutCubic);

  _helpTimer = new QTimer(this);
  // One start gives at most one update, and a new start while the timer runs puts that update off,
  // so a burst of mouse moves does not rebuild the help again and again.
  _helpTimer->setSingleShot(true);
  // Mouse moves start the timer; the help panel follows the hovered widget.
  connect(_helpTimer, &QTimer::timeout, this, &MainFrame::updateHelp);

  // Filling the device list ends in sgColorSpaceChanged. Connected after that, a receiver would
  // miss the first colour space.
  connectSignals();

  fillDeviceCombo();
  applyCustomization();
  openLogStreams();

  setFocusPolicy(Qt::WheelFocus);
  setWorkflowButtonTexts();

  // The page arrives as a plain QObject, so it is put into the layout only if it proves to be a
  // widget. If it is not, it is still recorded but not shown.
  if (QObject* viewer = keepPage(FRAME_PAGE(patchViewerWidget), framepages::makePatchViewerWidget(this))) {
    if (auto* widget = qobject_cast<QWidget*>(viewer)) patchViewerPage->layout()->addWidget(widget);
  }
}

// The order is deliberate. The help timer goes first so that it cannot fire on pages that are
// being deleted, then the pages go, and only then are the globals compared with _pages, whose
// entries have turned null by that time. The log observers go late, so messages written while
// pages are deleted still reach the logs.
MainFrame::~MainFrame() {
  if (TrackerHolder* tracker = Tracker::instance()) tracker->shutdown();
  if (_helpTimer) {
    _helpTimer->stop();
    delete _helpTimer;
    _helpTimer = nullptr;
  }
  deleteMadePages();
  // The leave question follows this frame's display records no longer.
  if (_displayModelFactory)
    MeasurementWidgetForm::stopFollowingDisplayRuns(_displayModelFactory->measurementInfo());

  // A null entry in _pages means the object is gone and the global would dangle. If the object is
  // still alive, the global is left as it is.
  if (gWorkflowModel && !_pages.workflowModel) gWorkflowModel = nullptr;
  if (gLandingsView && !_pages.landingsView) gLandingsView = nullptr;

  // The toolkit's streams live on; they must not keep observers that go.
  for (int id = 0; id < static_cast<int>(_logObservers.size()); ++id) {
    // The position in _logObservers is the stream number, because openLogStreams adds one observer
    // for each number. Detaching has to come before the delete, or the stream would write to a
    // deleted observer.
    if (LogStream* stream = KvCT::ColorToolsLogger::getStream(id)) stream->detach(_logObservers[id]);
    delete _logObservers[id];
  }
  _logObservers.clear();

  // Cleared only while they still point to this frame, so that the end of an older frame does not
  // wipe the globals of a newer one.
  if (gWorkflowView == _workflowFrame) gWorkflowView = nullptr;
  if (gMainFrame == this) gMainFrame = nullptr;
}

// The names come in the order of recording. A page that could not be made is not among them,
// because recordPage puts it in _missingPages instead.
QStringList MainFrame::pageNames() const {
  QStringList names;
  for (const MadePage& made : _madePages) names << made.name;
  return names;
}

// The leading :: picks the free function. Without it the method would call itself without end.
QString MainFrame::productVersionText() { return ::productVersionText(); }

// A null object does not stop the construction: its name is listed once as missing, and an error
// is logged on each call. An owned object is entered twice, in _madePages for its name and in
// _ownedPages for its deletion; one that is not owned appears only in the first.
void MainFrame::recordPage(const char* name, QObject* object, bool owned) {
  const QString member = QString::fromLatin1(name);
  if (!object) {
    if (!_missingPages.contains(member)) _missingPages << member;
    mainFrameLog()->error(LOG_LOCATION, QStringLiteral("Page \"%1\" is missing: what it is made over was not made.").arg(member));
    return;
  }
  _madePages.push_back({member, object});
  if (owned) _ownedPages.emplace_back(object);
}

// The container has to have a layout already. Adding the page also makes the container its parent;
// a null page is passed over, so a page that could not be made leaves its place empty.
void MainFrame::placeInForm(QWidget* page, QWidget* container) {
  if (page) container->layout()->addWidget(page);
}

// Deletes the object only if it is found among the owned pages. One that belongs to the form, or
// is not recorded at all, is left untouched.
void MainFrame::deleteOwned(QObject* object) {
  if (!object) return;
  for (auto it = _ownedPages.begin(); it != _ownedPages.end(); ++it) {
    if (*it != object) continue;
    delete it->data();
    // The entry goes together with its object, and the loop stops at once because the erase makes
    // its iterator invalid.
    _ownedPages.erase(it);
    break;
  }
}

void MainFrame::createNavigationBar() {
  // The name is written in full because QMainWindow has a statusBar function, and the plain name
  // would be ambiguous between it and the form's member.
  Ui::MainFrameForm::statusBar->setFixedHeight(48);
  // The buttons start without a parent. Putting them into the rows below hands them to the row's
  // widget, which then deletes them, so a button made here has to be placed in a row.
  auto makeButton = [](const char* name, const char* picture, const char* pressed, const QString& caption) {
    auto* button = new iPhotoButton(nullptr, QString::fromLatin1(picture), QString::fromLatin1(pressed), caption, false);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  _fullScreenButton = makeButton("fullScreenButton", ":/Qeg2style/BarNavigator/Full-screen-mode-32x20.png",
                                 ":/Qeg2style/BarNavigator/Full-screen-mode-pushed-32x20.png", tr("Full Screen"));
  _helpButton = makeButton("_helpButton", ":/Qeg2style/BarNavigator/Help-32x20.png",
                           ":/Qeg2style/BarNavigator/Help-pushed32x20.png", tr("Help"));
  _helpButton->setFixedWidth(45);
  _homeButton = makeButton("_homeButton", ":/Qeg2style/BarNavigator/Home-32x20.png",
                           ":/Qeg2style/BarNavigator/Home-pushed32x20.png", tr("Home"));
  _assetsButton = makeButton("_assetsButton", ":/Qeg2style/BarNavigator/Assets-32x20.png",
                             ":/Qeg2style/BarNavigator/Assets-pushed32x20.png", tr("Assets"));
  _loadWorkflowButton =
      makeButton("_loadWorkflowButton", ":/Qeg2style/BarNavigator/Import-workflow-32x20.png",
                 ":/Qeg2style/BarNavigator/Import-workflow-pushed32x20.png", tr("Load Workflow"));
  _saveWorkflowButton = makeButton("_saveWorkflowButton", ":/Qeg2style/BarNavigator/Save-workflow-32x20.png",
                                   ":/Qeg2style/BarNavigator/Save-workflow-pushed32x20.png", tr("Save Workflow"));

  auto* left = new QWidget;
  left->setObjectName(QStringLiteral("navigationLeftWidget"));
  auto* leftRow = new QHBoxLayout(left);
  leftRow->setContentsMargins(0, 0, 0, 0);
  leftRow->setSpacing(15);
  leftRow->addSpacing(30);
  leftRow->addWidget(_fullScreenButton);
  leftRow->addWidget(_assetsButton);
  leftRow->addWidget(_helpButton);
  leftRow->addWidget(_homeButton);
  leftRow->addSpacing(50);
  // If the launcher could not be made, the bar simply goes without it.
  if (KvLauncher* launcher = keepPage(FRAME_PAGE(launcher), framepages::makeLauncher(this))) {
    // The launcher brings its own layout; a launcher without one goes in as
    // the widget it is.
    if (QLayout* layout = launcher->getLayout())
      leftRow->addLayout(layout);
    else
      leftRow->addWidget(launcher);
  }
  // The stretch at the end keeps this row packed to the left; the right row begins with one, which
  // pushes its two buttons to the right.
  leftRow->addStretch();
  // The left part, the status label and the right part all have stretch 1, so they share the spare
  // width equally. The right part is added as permanent, so temporary messages do not cover it.
  Ui::MainFrameForm::statusBar->addWidget(left, 1);

  _statusLabel = new QLabel(Ui::MainFrameForm::statusBar);
  _statusLabel->setObjectName(QStringLiteral("_statusLabel"));
  Ui::MainFrameForm::statusBar->addWidget(_statusLabel, 1);

  auto* right = new QWidget;
  right->setObjectName(QStringLiteral("navigationRightWidget"));
  auto* rightRow = new QHBoxLayout(right);
  rightRow->addStretch();
  rightRow->addWidget(_loadWorkflowButton);
  rightRow->addWidget(_saveWorkflowButton);
  rightRow->addSpacing(10);
  Ui::MainFrameForm::statusBar->addPermanentWidget(right, 1);

  // The slots live with the window behaviour, switching and file routing.
  const std::pair<iPhotoButton*, void (MainFrame::*)()> targets[] = {
      {_fullScreenButton, &MainFrame::onMaxButtonClicked},          {_helpButton, &MainFrame::onHelpButtonClicked},
      {_homeButton, &MainFrame::onHomeButtonPressed},               {_assetsButton, &MainFrame::onAssetsButtonClicked},
      {_loadWorkflowButton, &MainFrame::onLoadWorkFlowButtonClicked}, {_saveWorkflowButton, &MainFrame::onSaveWorkFlowButtonClicked}};
  // The toolkit calls slots in the order they were connected, so this loop has to stay ahead of
  // the patch-set connection below.
  for (const auto& [button, slot] : targets) connect(button, &iPhotoButton::sgClicked, this, slot);
  // Help also reaches the printer patch-set page, after the frame's own slot.
  if (auto* patchSetView = _pages.patchSetView.data())
    connect(_helpButton, &iPhotoButton::sgClicked, patchSetView, &PatchSetView::onHelpButtonClicked);
}

// Each entry carries a bool: true for a printer kind, false for a named printer, while the
// separator carries none. The two methods below tell entries apart by it. With six kinds and two
// printers, the kinds take 0 to 5, the separator 6 and the printers 7 and 8. Clearing first lets
// the list be filled again.
void MainFrame::fillDeviceCombo() {
  cbColorSpace->clear();
  const QMap<int, QString> kinds = Settings::printerTypeNames();
  for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) cbColorSpace->addItem(it.value(), true);
  const QList<PrinterInfo> printers = PrinterListUtil::instance()->getPrinterList();
  if (!printers.isEmpty()) {
    cbColorSpace->insertSeparator(cbColorSpace->count());
    for (const PrinterInfo& printer : printers) cbColorSpace->addItem(printer.printerName, false);
  }
  restoreDeviceSelection();
}

void MainFrame::restoreDeviceSelection() {
  OndranaSettings* settings = OndranaSettings::instance();
  int index = settings->lastDeviceSelectionIndex();
  // A stored index that names no printer kind (a printer, the separator or
  // nothing at all) is found again by the stored printer name.
  const QVariant data = (index >= 0 && index < cbColorSpace->count()) ? cbColorSpace->itemData(index) : QVariant();
  // Only a printer kind is trusted by its index, since the kinds come first in the list. A printer
  // can shift: one stored at 8 moves to 9 when another is listed ahead of it, and the name still
  // finds it.
  if (!(data.type() == QVariant::Bool && data.toBool())) {
    const QString name = settings->lastDeviceSelection();
    // The first entry stands if the name is not found, for example because that printer has been
    // removed from the list.
    index = 0;
    for (int i = 0; i < cbColorSpace->count(); ++i) {
      if (cbColorSpace->itemData(i).type() == QVariant::Bool && cbColorSpace->itemText(i) == name) {
        index = i;
        break;
      }
    }
  }
  // Setting the index in code does not send the activated signal, which is for the user's choice.
  // The slot is therefore called directly, to bring the buttons, picture and workflow type into
  // line.
  cbColorSpace->setCurrentIndex(index);
  on_cbColorSpace_activated(index);
}

// Runs for the user's choice and for the restored one. The index is stored in both cases but the
// name only for a printer, so choosing a kind keeps the last printer's name.
void MainFrame::on_cbColorSpace_activated(int index) {
  OndranaSettings* settings = OndranaSettings::instance();
  settings->setLastDeviceSelectionIndex(index);
  const QString text = cbColorSpace->itemText(index);
  int colorSpace = 0;
  if (cbColorSpace->itemData(index).toBool()) {
    // The same map filled the list, so the entry's text leads back to its key. Without a match the
    // colour space stays 0.
    const QMap<int, QString> kinds = Settings::printerTypeNames();
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
      if (it.value() == text) {
        colorSpace = it.key();
        break;
      }
    }
  } else {
    settings->setLastDeviceSelection(text);
    // A named printer gives only two results: 1 if it is listed as CMYK, otherwise 0.
    colorSpace = PrinterListUtil::instance()->isListedCMYKPrinter(text) ? 1 : 0;
  }
  lblColorSpacePixmap->setPixmap(QPixmap(mainFrameColorSpacePicture(colorSpace)));
  // With 1 (CMYK) all six buttons are enabled. With 0 (RGB) linearization and printer quality are
  // off, and with 4 only device link profiling stays on.
  btnPrinterREZProfiling->setEnabled(colorSpace < 2);
  btnTransmissiveProfiling->setEnabled(colorSpace < 2);
  btnTarvoTransmissiveProfiling->setEnabled(colorSpace < 2);
  btnPrinterLinearization->setEnabled(colorSpace == 1);
  btnPrinterQA->setEnabled(colorSpace == 1);
  btnLinkProfiling->setEnabled(colorSpace < 6);
  // The workflow kind is kept and only the colour space changes. This comes before the signal, so
  // that a receiver that asks the workflow model finds the new value.
  WorkflowModel::setWorkflowType(WorkflowModel::workflowKind(), colorSpace);
  emit sgColorSpaceChanged(colorSpace);
}

QWidget* MainFrame::workflowSelectorPage() const {
  // The edition is tested first, so the easy-mode setting has no say in the Lanterna edition.
  if (Product::isLanternaEdition())
    return lanternaWorkflowPage;
  return WorkflowSettings::instance()->useEasyMode() ? basicPage : workflowPage;
}

void MainFrame::applyCustomization() {
  Customization* customization = Customization::instance();
  QWidget* target = workflowSelectorPage();
  if (Product::isLanternaEdition())
    leftAssetStackWidget->slideInIdx(leftAssetStackWidget->indexOf(lanternaWorkflowPage));
  // Also over a slide still running, whose end would show its page again.
  leftAssetStackWidget->showPageAtOnce(target);

  // Without a workflow model the step counts as unknown. In that case, and on the start page, the
  // asset selection and the help flag stay as they are; on another step both are reset, because
  // the left pane has just gone back to the workflow choice.
  const Step step = gWorkflowModel ? gWorkflowModel->step() : Step::Unknown;
  if (step != Step::Unknown && step != Step::LandingsPage) {
    if (auto* assets = _pages.assetView.data()) assets->clearSelection();
    gHelpPaneShown = false;
  }

  // The full-screen button is not in this list and keeps its state.
  for (iPhotoButton* button : {_loadWorkflowButton, _saveWorkflowButton, _assetsButton, _homeButton, _helpButton})
    if (button) button->hide();

  // The sections follow one pattern: one flag shows the section, and a second sets both the header
  // button and the content below it. Those two have to use the same flag, or the header would show
  // open over a closed section.
  displaySectionWidget->setVisible(customization->showDisplaySection());
  displayWidgetButton->setChecked(customization->isDisplaySectionExpanded());
  displayWidget->setVisible(customization->isDisplaySectionExpanded());
  _displayProfilingButton->setVisible(customization->showDisplayProfilingButton());
  // The display pictures come from the customisation's own resource prefix under fixed file names,
  // so a new prefix has to provide both the large icon and the section icon set at the end.
  const QString prefix = customization->landingPageResourcePrefix();
  _displayProfilingButton->setIcon(pictures::icon(prefix + QStringLiteral("Display_Icon_large_87x70.png")));

  projectorSectionWidget->setVisible(customization->showProjectorSection());
  projectorWidgetButton->setChecked(customization->isProjectorSectionExpanded());
  projectorWidget->setVisible(customization->isProjectorSectionExpanded());
  _projectorProfilingButton->setVisible(customization->showProjectorProfilingButton());

  printerSectionWidget->setVisible(customization->showPrinterSection());
  printerWidgetButton->setChecked(customization->isPrinterSectionExpanded());
  printerWorkflows->setVisible(customization->isPrinterSectionExpanded());
  _printerProfilingButton->setVisible(customization->showPrinterProfilingButton());

  scannerSectionWidget->setVisible(customization->showScannerSection());
  scannerWidgetButton->setChecked(customization->isScannerSectionExpanded());
  // This section has no container for its content, so the expanded flag acts on the button itself.
  btnScannerProfiling->setVisible(customization->isScannerSectionExpanded());
  _scannerProfilingButton->setVisible(customization->showScannerProfilingButton());

  toolsSectionWidget->setVisible(customization->showToolsSection());
  toolsWidgetButton->setChecked(customization->isToolsSectionExpanded());
  toolsWidget->setVisible(customization->isToolsSectionExpanded());
  btnPatchSetEditor->setVisible(customization->showPatchSetEditor());

  lblDisplaySectionIcon->setPixmap(QPixmap(prefix + QStringLiteral("Display-icon-39x30.png")));
}

// Besides the texts this settles the visibility of three items, so it is more than a change of
// language.
void MainFrame::setWorkflowButtonTexts() {
  btnDisplayProfiling->setLabelText(tr("Profiling"));
  btnDisplayQA->setLabelText(tr("Quality"));
  btnDisplayUniformity->setLabelText(tr("Uniformity"));
  btnLoadCalibration->setLabelText(tr("Load Calibration"));
  DisplayLoadCalibration->setVisible(Customization::instance()->showLoadCalibration());
  btnAdvancedEditor->setLabelText(tr("Advanced Calibration Editor"));
  // Hidden for every customisation, unlike Load Calibration just above, which asks the
  // customisation.
  DisplayAdvancedEditor->hide();
  btnPrinterQA->setLabelText(tr("Quality"));
  btnProjectorProfiling->setLabelText(tr("Profiling"));
  btnProjectorQA->setLabelText(tr("Quality"));
  btnPrinterLinearization->setLabelText(tr("Linearization"));
  btnPrinterProfiling->setLabelText(tr("Profiling"));
  btnPrinterREZProfiling->setLabelText(tr("REZ Profiling"));
  btnPrinterProfileOptimization->setLabelText(tr("Optimization"));
  btnPrinterMeasureChart->setLabelText(tr("Measure Chart"));
  btnPrinterMeasureReference->setLabelText(tr("Measure Reference Chart"));
  btnLinkProfiling->setLabelText(tr("Device Link Profiling"));
  btnTabulaProof->setLabelText(tr("Tabula Proof"));
  btnDataAnalysis->setLabelText(tr("Data Analysis"));
  btnLighting->setLabelText(tr("Lighting"));
  // Hidden but still in _workflowButtons, so a lookup for the Lighting kind finds a button that is
  // not shown.
  btnLighting->hide();
  btnPatchSetEditor->setLabelText(tr("Patch Set Editor"));
  btnScannerProfiling->setLabelText(tr("Basic Profiling"));
  btnTransmissiveProfiling->setLabelText(tr("Transmissive Profiling with ZaDav 3 PLUS"));
  btnTarvoTransmissiveProfiling->setLabelText(tr("Transmissive Profiling with QeTarvo 3 PLUS"));
}

void MainFrame::openLogStreams() {
  // The position in this table is the stream number, from MAIN at 0 to QUALITY at 5, so reordering
  // the entries would send messages to the wrong file. Stream 3 of an application named Foo goes
  // to FooScannerLogger.txt.
  static const std::pair<const char*, const char*> streams[] = {
      {"MAIN", "Logger.txt"},           {"DISPLAY", "DisplayLogger.txt"},         {"LINKPROFILE", "LinkLogger.txt"},
      {"SCANNER", "ScannerLogger.txt"}, {"MEASUREMENT", "MeasurementLogger.txt"}, {"QUALITY", "QualityLogger.txt"}};
  KvCT::ColorToolsLogger* logger = KvCT::ColorToolsLogger::getInstance();
  // The toolkit names its streams itself when it makes them first; naming
  // is then a no-op.
  for (int id = 0; id < 6; ++id)
    if (logger) logger->addStream(id, QString::fromLatin1(streams[id].first));
  const QString application = Customization::instance()->applicationName();
  for (int id = 0; id < 6; ++id) {
    LogStream* stream = KvCT::ColorToolsLogger::getStream(id);
    // The observer is made and kept even if there is no such stream. Skipping one would shift the
    // later positions, and the destructor would detach the wrong observers.
    auto* observer = new LogMessageObserver(Logger::instance(application + QString::fromLatin1(streams[id].second)));
    if (stream) stream->attach(observer);
    _logObservers.push_back(observer);
  }
}
