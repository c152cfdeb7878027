/*
 * Runs the REZ page: it draws the grey chart, keeps the letter boxes and gloss buttons in
 * agreement with the REZ record, and handles loading, saving, printing and drops. The record is
 * reached through the model; item 0 of a letter box means no letter, so an item is one above the
 * index the record holds. Choices made in the boxes or by clicks in the scene are written to the
 * record, and updateChart and updateControls refresh the page from it. Printing and saving images
 * use the generator's current chart, so a finished grey chart is first laid out there.
 */
#include "printerprofile/REZParametersView.h"

#include "measurement/MeasurementWidgetForm.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "formats/cxf3/CxfFile.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartPrint.h"
#include "widgets/TestChartWrapper.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

#include <memory>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initREZPictures() { Q_INIT_RESOURCE(REZPictures); }

namespace rezview {

constexpr Step kREZStep = Step::REZ;

QString applicationName() { return Product::applicationName(); }

void inform(const QString& title, const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), title, text);
}

// Restores the cursor however the handler ends.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each one set here needs exactly one restore, which
  // the destructor gives on early returns and exceptions too.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Runs a handler's step; what it raises is logged and ends the handler.
void guarded(const std::function<void()>& step) {
  // Exceptions must not travel out of a slot into Qt's event loop. Results that the step writes to
  // captured variables keep the value they had when it was interrupted, so callers start them at
  // the failure value.
  try {
    step();
  } catch (const Exception&) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
  }
}

// Opens an REZ parameters file; none when it cannot be read.
std::unique_ptr<Cxf3REZParametersFile> openREZFile(const QString& path) {
  int version = 0;
  // The pointer that open returns is owned from here on and may be null;
  // loadMeasurementFileWithREZ logs a null document and answers false.
  return std::unique_ptr<Cxf3REZParametersFile>(Cxf3REZParametersFile::open(path, version));
}

// What the page says of a file that is no readable CxF3 document.
QString unreadableText(const QString& why, const QString& path) {
  // The two-argument form of arg fills both places in one pass, so a "%1" or "%2" that happens to
  // be part of the reason or the path is left as text.
  return REZParametersView::tr("The file cannot be read: %1.\n\n%2").arg(why, path);
}

// The image format of a chosen file name by its extension: 0 TIFF (also for
// any unknown one), 1 PDF, 2 EPS.
int imageFormatFor(const QString& path) {
  const QString extension = path.split(QLatin1Char('.')).last();
  // The position in this list is the format number, so the order must not change. "chart.v2.PDF"
  // gives "PDF" and 1; "chart" has no dot, is compared as a whole, matches nothing and falls
  // through to 0, as does "tiff".
  const QStringList formats = {QStringLiteral("tif"), QStringLiteral("pdf"), QStringLiteral("eps")};
  for (int i = 0; i < formats.size(); ++i)
    if (extension.compare(formats.at(i), Qt::CaseInsensitive) == 0) return i;
  return 0;
}

}  // namespace rezview

REZParametersView::REZParametersView(MeasurementModel* measurementModel, REZParametersModel* model)
    : QWidget(nullptr), model_(model), measurementModel_(measurementModel) {
  // The picture resources are registered before setupUi, so that they are available while the
  // widgets are built.
  initREZPictures();
  setupUi(this);
  chartView_ = new QGraphicsView(this);
  chartView_->setBackgroundBrush(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
  chartView_->setLineWidth(0);
  chartView_->setFrameStyle(0);
  chartView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chartView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setObjectName(QStringLiteral("_rezParametersView"));
  setAcceptDrops(true);
  printer_ = std::make_unique<TestChartPrint>();
  // The page starts with the standard scene. replaceScene picks the one that fits the record's
  // chart type when the page is shown or the type is changed.
  scene_ = new REZTestChartScene(chartView_);
  chartView_->setScene(scene_);
  _reflectionContainerWidget->setContentWidget(chartView_);
  // Item 0 stands for no letter, matching an index of -1 in the record.
  for (QComboBox* letters : {_N8ComboBox, _N65ComboBox, _N5ComboBox, _N35ComboBox}) letters->setCurrentIndex(0);
  _generateGreyChartButton->setEnabled(false);
  if (model_) {
    assertConnect(model_, SIGNAL(sgREZGreyChartThreadFinished(bool)), this, SLOT(onREZGreyChartThreadFinished(bool)));
    assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
  // The argument types are written without const and reference because that is the normalised form
  // in which Qt compares string signatures; it matches the slot's const QString& parameter.
  assertConnect(scene_, SIGNAL(sgGrayPatchLetterClicked(QString, REZColumnIndex)), this,
                SLOT(onGrayPatchLetterClicked(QString, REZColumnIndex)));
  // The page connects these signals to its own slots because setCurrentIndex does not emit
  // activated. Emitting sgSetN8Index from code takes the same path as a choice by the user: box,
  // record, scene, reflection and step colour.
  assertConnect(this, SIGNAL(sgSetN8Index(int)), this, SLOT(on__N8ComboBox_activated(int)));
  assertConnect(this, SIGNAL(sgSetN65Index(int)), this, SLOT(on__N65ComboBox_activated(int)));
  assertConnect(this, SIGNAL(sgSetN5Index(int)), this, SLOT(on__N5ComboBox_activated(int)));
  assertConnect(this, SIGNAL(sgSetN35Index(int)), this, SLOT(on__N35ComboBox_activated(int)));
}

REZParametersView::~REZParametersView() = default;

// ---- Drawing

void REZParametersView::replaceScene() {
  // The old scene's connections go with it, so the letter signal has to be connected again for
  // each new scene. The new scene is still empty; callers follow with updateChart to fill it.
  delete scene_;
  REZInfo* rez = model_ ? model_->rezInfo() : nullptr;
  if (rez && rez->getGrayChartType() == 1)
    scene_ = new REZZaDavGen2TestChartScene(chartView_);
  else
    scene_ = new REZTestChartScene(chartView_);
  chartView_->setScene(scene_);
  assertConnect(scene_, SIGNAL(sgGrayPatchLetterClicked(QString, REZColumnIndex)), this,
                SLOT(onGrayPatchLetterClicked(QString, REZColumnIndex)));
}

// Redraws the whole scene from the record and is cheap to call in any state: without a model or a
// scene it does nothing. It needs the view's current size, so each change of size has to come
// through here.
void REZParametersView::updateChart() {
  if (!model_ || !scene_)
    return;
  // This call also sets the generator's paper for the record's grey chart type, so the scene gets
  // the proportions of that paper rather than those of the view.
  const QSize size = model_->fitChartSize(chartView_->width(), chartView_->height());
  scene_->clear();
  scene_->setSceneRect(0, 0, size.width(), size.height());
  // While the worker runs the scene draws no patch colours.
  static const QList<KvCT::Patch> kNone;
  REZInfo* rez = model_->rezInfo();
  scene_->drawChart(rez && model_->greyChartState() != 0 ? rez->getPatchesRef() : kNone, model_->greyChartState());
  _reflectionContainerWidget->updateReflection();
}

// Brings the controls in line with the records without acting as the user: setChecked and
// setCurrentIndex do not emit clicked or activated, so none of the handlers for user input run
// from here.
void REZParametersView::updateControls() {
  if (!model_)
    return;
  REZInfo* rez = model_->rezInfo();
  TestChartInfo* chart = model_->testChartInfo();
  _rezParametersLabel->setText(chart ? chart->getTitle() : QString());
  // Gloss level 0 is high gloss, which is also shown when there is no record; any other level
  // shows as matte.
  if (!rez || rez->getGlossLevel() == 0)
    _highGlossRadioButton->setChecked(true);
  else
    _matteRadioButton->setChecked(true);
  _generateGreyChartButton->setEnabled(model_->canGenerateGreyChart());
  for (int column = 0; column < 4; ++column) {
    // Record index 2 becomes item 3, and -1 becomes item 0. setMatchingIndex writes the value back
    // as well, so an index beyond the letters of the box is reset to -1 in the record by this
    // refresh.
    const int index = rezIndex(column);
    setMatchingIndex(column, index >= 0 ? index + 1 : 0);
  }
  const bool grey = model_->hasGreyPatches();
  for (int column = 0; column < 4; ++column) lettersOf(column)->setEnabled(grey);
  // The step turns green when there are grey patches and a letter is chosen for N8; the other
  // three columns do not count.
  emit sgWorkflowStepSetGreen(rezview::kREZStep, grey && model_->hasN8Selection());
  QString paper, printer;
  model_->getPaperAndPrinterNames(paper, printer);
  _lblPaperName->setText(paper);
  _lblPrinterName->setText(printer);
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  _btnPrint->setVisible(colorSpace == 0 || colorSpace == 1);
}

// ---- Letters

QComboBox* REZParametersView::lettersOf(int column) const {
  // Column numbers 0 to 3 mean N8, N65, N5 and N35 here, in rezIndex and in setRezIndex, and the
  // three switches must keep the same order. The default branch takes any other number as N35, so
  // an unchecked column has to be tested by the caller, as onGrayPatchLetterClicked does.
  switch (column) {
    case 0: return _N8ComboBox;
    case 1: return _N65ComboBox;
    case 2: return _N5ComboBox;
    default: return _N35ComboBox;
  }
}

// Returns the index as the record holds it, -1 for no letter and also when there is no record. Add
// 1 to get the item of the letter box.
int REZParametersView::rezIndex(int column) const {
  REZInfo* rez = model_ ? model_->rezInfo() : nullptr;
  if (!rez) return -1;
  switch (column) {
    case 0: return rez->getN8Index();
    case 1: return rez->getN65Index();
    case 2: return rez->getN5Index();
    default: return rez->getN35Index();
  }
}

// Takes the record's index, not the item of the letter box: callers that hold an item subtract 1
// first.
void REZParametersView::setRezIndex(int column, int index) {
  REZInfo* rez = model_ ? model_->rezInfo() : nullptr;
  if (!rez) return;
  switch (column) {
    case 0: rez->setN8Index(index); break;
    case 1: rez->setN65Index(index); break;
    case 2: rez->setN5Index(index); break;
    default: rez->setN35Index(index); break;
  }
}

// Used after a letter has changed. Without a model the step is reported as not green.
void REZParametersView::reportStep11() {
  emit sgWorkflowStepSetGreen(rezview::kREZStep, model_ && model_->hasN8Selection());
}

// Takes an item of the letter box, where 0 is no letter, and sets box, record and scene together.
// With five items, item 5 or -1 is treated as 0 and the record gets -1.
void REZParametersView::setMatchingIndex(int column, int index) {
  QComboBox* letters = lettersOf(column);
  // An index from a file beyond the letters means no letter.
  if (index < 0 || index >= letters->count()) index = 0;
  letters->setCurrentIndex(index);
  setRezIndex(column, index - 1);
  // The letter is passed to the scene just in state 1; while patches are being computed or none
  // are available, box and record are still updated.
  if (model_ && model_->greyChartState() == 1 && scene_) scene_->selectLetter(letters->currentText(), column);
}

// The path of a user's choice. It adds to setMatchingIndex what a plain refresh leaves out, the
// new reflection picture and the step colour.
void REZParametersView::letterActivated(int column, int index) {
  setMatchingIndex(column, index);
  _reflectionContainerWidget->updateReflection();
  reportStep11();
}

// These four set a letter without touching the reflection or the step colour; the slots below do
// both.
void REZParametersView::setN8MatchingIndex(int index) { setMatchingIndex(0, index); }
void REZParametersView::setN65MatchingIndex(int index) { setMatchingIndex(1, index); }
void REZParametersView::setN5MatchingIndex(int index) { setMatchingIndex(2, index); }
void REZParametersView::setN35MatchingIndex(int index) { setMatchingIndex(3, index); }
// The slot names follow Qt's on_object_signal pattern, so "on_" is followed by the box's own
// leading underscore. Renaming a box in the form without its slot would break the connection
// silently at build time.
void REZParametersView::on__N8ComboBox_activated(int index) { letterActivated(0, index); }
void REZParametersView::on__N65ComboBox_activated(int index) { letterActivated(1, index); }
void REZParametersView::on__N5ComboBox_activated(int index) { letterActivated(2, index); }
void REZParametersView::on__N35ComboBox_activated(int index) { letterActivated(3, index); }

// Handles a click in the scene, which is why the letter is not sent back to the scene. If the
// letter is the text of item 3, the box moves to 3 and the record gets 2.
void REZParametersView::onGrayPatchLetterClicked(const QString& letter, REZColumnIndex column) {
  const int c = int(column);
  if (c >= 0 && c < 4) {
    QComboBox* letters = lettersOf(c);
    // A letter that the box does not contain gives -1, and then both box and record keep their
    // values.
    const int item = letters->findText(letter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
      letters->setCurrentIndex(item);
      setRezIndex(c, item - 1);
    }
  }
  reportStep11();
}

// ---- Controls

void REZParametersView::on__highGlossRadioButton_clicked(bool checked) {
  // Both gloss handlers set the other button and the record themselves: high gloss checked stores
  // level 0, matte checked stores level 1.
  _matteRadioButton->setChecked(!checked);
  if (REZInfo* rez = model_ ? model_->rezInfo() : nullptr) rez->setGlossLevel(checked ? 0 : 1);
}

void REZParametersView::on__matteRadioButton_clicked(bool checked) {
  _highGlossRadioButton->setChecked(!checked);
  if (REZInfo* rez = model_ ? model_->rezInfo() : nullptr) rez->setGlossLevel(checked ? 1 : 0);
}

void REZParametersView::on_basicConditionsButton_clicked(bool checked) { basicConditionsWidget->setVisible(checked); }
void REZParametersView::on_glossLevelButton_clicked(bool checked) { glossLevelWidget->setVisible(checked); }
void REZParametersView::on_uvConditionButton_clicked(bool checked) { uvConditionWidget->setVisible(checked); }

void REZParametersView::on__generateGreyChartButton_clicked() {
  // The button is disabled before the model is asked, so a second click cannot come in between.
  // The model's sgUpdateView then keeps it disabled while state 0 lasts.
  _generateGreyChartButton->setEnabled(false);
  if (model_) model_->generateGreyChart();
}

void REZParametersView::on__grayChartTypeComboBox_activated(int index) {
  if (!model_ || !model_->rezInfo())
    return;
  REZInfo* rez = model_->rezInfo();
  // The record has to change first: replaceScene chooses the scene class and updateChart the paper
  // by the chart type read from it. Any index other than 0 is stored as type 1.
  rez->onGrayChartUpdated(index != 0 ? 1 : 0);
  if (TestChartWrapper* wrapper = model_->chartWrapper()) wrapper->setREZLayout(index);
  replaceScene();
  updateChart();
  // The indices are read again after the record took the new type and are sent as items, so -1
  // arrives as 0. This comes after the redraw because the slots mark the letters in the new scene.
  emit sgSetN8Index(rez->getN8Index() + 1);
  emit sgSetN65Index(rez->getN65Index() + 1);
  emit sgSetN5Index(rez->getN5Index() + 1);
  emit sgSetN35Index(rez->getN35Index() + 1);
}

void REZParametersView::onREZGreyChartThreadFinished(bool ok) {
  // The model raises this signal after a computation and also after a document has filled the
  // records, so success alone is not enough and the patches are checked too.
  if (ok && model_ && model_->hasGreyPatches()) {
    _btnPrint->setEnabled(true);
    _btnSaveAs->setEnabled(true);
    reportStep11();
    // Columns with no letter in the record are skipped, so the text of item 0 is not sent to the
    // scene here.
    for (int column = 0; column < 4; ++column)
      if (rezIndex(column) >= 0 && scene_) scene_->selectLetter(lettersOf(column)->currentText(), column);
    // Names the record and makes the grey chart the generator's current
    // chart for printing and saving; the picture itself is not kept.
    model_->createGreyChartImage(1800, 2400);
    _reflectionContainerWidget->updateReflection();
  } else {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           rezview::applicationName(),
                           tr("An error occurred while generating the gray values.\nThere may be a problem with the "
                              "measurement data.\nPlease check the logfile for details."));
  }
  // Runs after failure as well, so that the drawing for the computing state is replaced by one for
  // the new state.
  updateChart();
}

void REZParametersView::onUpdateView() {
  // The chart is drawn before the controls are refreshed, since updateControls marks the chosen
  // letters in the scene.
  updateChart();
  updateControls();
}

// ---- Files

void REZParametersView::onMeasurementDropped(const QString& droppedPath) {
  // The tests run from left to right, so the user is asked about giving up the present readings
  // just when the drop would really be taken.
  const WorkflowKind kind = RunningWorkflow::kind();
  // The file's chart and readings take the place of those held.
  if (kind != WorkflowKind::PrinterProfileREZ || !model_ ||
      !MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Replace))
    return;
  QString path = droppedPath;
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  bool ok = false;
  // Refused before it is opened and told once with why: the document would
  // tell first, without it.
  QString unreadable;
  {
    // The block ends before any message is shown, so the wait cursor is gone by the time the user
    // has to answer one.
    rezview::WaitCursor wait;
    rezview::guarded([&] {
      // The return leaves the step alone, not the handler. ok is still false then, and unreadable
      // holds the text that the message below shows in place of the general one.
      if (CxfFile::refuseUnreadable(path, [&](const QString& why) { unreadable = rezview::unreadableText(why, path); }))
        return;
      std::unique_ptr<Cxf3REZParametersFile> document = rezview::openREZFile(path);
      ok = model_->loadMeasurementFileWithREZ(document.get());
      // Offered for the assets only once read: a broken file must not
      // replace one of the same name there.
      if (ok && WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::rezParametersPath(colorSpace), path))
        emit sgRebuildAssetView(kind);
    });
    if (ok) {
      emit sgWorkflowStepSetGreen(Step::PatchSet, true);
      emit sgWorkflowStepSetGreen(Step::TestChart, true);
      emit sgWorkflowStepSetGreen(Step::Measurement, true);
      emit sgREZMeasurementDropped(path);
    }
    _generateGreyChartButton->setEnabled(ok);
    updateChart();
  }
  if (ok) {
    // The readings have been taken over at this point; both notices are information and undo
    // nothing. Missing M0 readings are tested first, so at most one notice appears.
    TestChartInfo* chart = measurementModel_ ? measurementModel_->testChartInfo() : model_->testChartInfo();
    if (chart && !chart->hasM0Measurements())
      rezview::inform(tr("No M0 (UV-included) measurements detected"),
                      tr("Please load a measurement file containing M0 and M2 measurements"));
    else if (measurementModel_ && !measurementModel_->isOpticalBrightenerPresent())
      rezview::inform(tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
  } else {
    _generateGreyChartButton->setEnabled(false);
    emit sgWorkflowStepSetGreen(Step::TestChart, true);
    emit sgWorkflowStepSetGreen(Step::Measurement, false);
    emit sgWorkflowStepSetGreen(rezview::kREZStep, false);
    rezview::inform(rezview::applicationName(),
                    unreadable.isEmpty() ? tr("Please load a valid measurement file") : unreadable);
  }
}

void REZParametersView::onProfileDropped(const QString& profilePath) {
  if (!model_)
    return;
  rezview::guarded([&] {
    // The profile is tested against the colour space and the running workflow before the user is
    // asked, so an unsuitable profile never leads to the question about the readings.
    if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                               RunningWorkflow::kind()) ||
        !MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Replace))
      return;
    bool ok = false;
    {
      // The inner block limits the wait cursor and the document to the reading itself; both are
      // gone before the warning can appear.
      rezview::WaitCursor wait;
      int version = 0;
      std::unique_ptr<Cxf3REZParametersFile> document(Cxf3REZParametersFile::openFromProfile(profilePath, version));
      ok = model_->updateFromProfile(document.get());
    }
    if (ok) {
      updateChart();
      for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement, rezview::kREZStep})
        emit sgWorkflowStepSetGreen(step, true);
    } else {
      MessagePresenter::warning(MessagePresenter::ownerWindow(), rezview::applicationName(),
                                tr("Cannot load REZ measurement data from profile."));
    }
  });
}

void REZParametersView::onImportButtonPressed(Step step) {
  // Requests for any other workflow step are ignored, and the same test guards saving.
  if (step != rezview::kREZStep || !model_)
    return;
  rezview::guarded([&] {
    const QString path = WorkflowFileDialog::getOpenFileName(
        this, tr("Open REZ Parameters"), WorkspaceUtilities::rezParametersPath(RunningWorkflow::testChartColorSpace()),
        tr("REZ Parameters Files (*.oxf)"));
    // A cancelled dialog gives an empty path, which ends the import before the question about the
    // present readings is asked.
    if (path.isEmpty() || !MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Replace))
      return;
    // Refused before it is opened, as a drop is, and told once with why
    // after the page is updated; the document would tell first, without it.
    QString unreadable;
    {
      rezview::WaitCursor wait;
      bool loaded = false;
      // refuseUnreadable answers true when it refuses the file and passes the reason to the
      // callback. loaded stays false then, and the page is updated as for a failed load before the
      // message appears.
      if (!CxfFile::refuseUnreadable(path, [&](const QString& why) { unreadable = rezview::unreadableText(why, path); })) {
        std::unique_ptr<Cxf3REZParametersFile> document = rezview::openREZFile(path);
        loaded = model_->loadMeasurementFileWithREZ(document.get());
      }
      if (loaded) {
        updateControls();
        emit sgWorkflowStepSetGreen(Step::TestChart, true);
        emit sgWorkflowStepSetGreen(Step::Measurement, true);
        _generateGreyChartButton->setEnabled(false);
        emit sgREZMeasurementDropped(path);
      } else {
        emit sgWorkflowStepSetGreen(rezview::kREZStep, false);
        _generateGreyChartButton->setEnabled(true);
      }
      updateChart();
    }
    if (!unreadable.isEmpty())
      rezview::inform(rezview::applicationName(), unreadable);
  });
}

void REZParametersView::onSaveButtonPressed(Step step) {
  if (step != rezview::kREZStep || !model_)
    return;
  const QString folder = WorkspaceUtilities::rezParametersPath(RunningWorkflow::testChartColorSpace());
  const QString title = _rezParametersLabel->text();
  // The title shown on the page becomes the proposed file name: "Sample" gives "Sample.oxf", and
  // an empty title gives the translated default name.
  const QString name = (title.isEmpty() ? tr("My REZ parameters") : title) + QStringLiteral(".oxf");
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save REZ parameters"), folder + name,
                                                           tr("REZ parameters files (*.oxf)"));
  if (path.isEmpty())
    return;
  // Stays false when no document could be made, when saving fails and when an exception is caught,
  // so the single message below covers all three.
  bool saved = false;
  {
    rezview::WaitCursor wait;
    rezview::guarded([&] {
      std::unique_ptr<Cxf3REZParametersFile> document(Cxf3REZParametersFile::create(path, 3));
      // The running session is handed to the document before saveREZParameters writes it, because
      // the save takes no session of its own.
      if (document)
        document->setSession(RunningWorkflow::session());
      saved = document && document->saveREZParameters(*model_);
    });
  }
  if (saved)
    emit sgRebuildAssetView(RunningWorkflow::kind());
  else
    rezview::inform(rezview::applicationName(), tr("Error saving file: %1").arg(name));
}

void REZParametersView::onPageSetupButton_clicked() {
  TestChartInfo* chart = model_ ? model_->testChartInfo() : nullptr;
  printer_->pageSetup(RunningWorkflow::testChartColorSpace(), 0, chart ? chart->getPrinterName() : QString());
}

void REZParametersView::on__btnPrint_clicked() {
  if (!model_)
    return;
  // What gets printed is the generator's current chart. A page count other than 1, including the 0
  // of a missing generator, is taken as a sign that the grey chart has to be made again.
  if (model_->numberOfChartPages() != 1) {
    rezview::inform(rezview::applicationName(), tr("Please regenerate the gray chart before printing"));
    return;
  }
  // The page images go into a folder of this print alone, removed after it.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Qechart_XXXXXX"));
  const QString base = folder.path() + QStringLiteral("/Qechart");
  // If the temporary folder could not be created nothing is written, and the 0 leads to the same
  // message as a failed write.
  const int written = folder.isValid() ? model_->saveChartImages(base + QStringLiteral(".tif"), 0) : 0;
  if (written <= 0) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save images to %1.").arg(QDir::toNativeSeparators(base + ".tif")));
    return;
  }
  QStringList files;
  if (written == 1) {
    files << QDir::toNativeSeparators(base + QStringLiteral(".tif"));
  } else {
    // Rebuilds the names of a chart written as several files: with two files they are
    // "Qechart_1_2.tif" and "Qechart_2_2.tif". A single file keeps the plain name.
    for (int k = 1; k <= written; ++k)
      files << QDir::toNativeSeparators(base + QStringLiteral("_%1_%2").arg(k).arg(written) + QStringLiteral(".tif"));
  }
  TestChartInfo* chart = model_->testChartInfo();
  // The folder is deleted with its images when this method returns, so the printing call has to be
  // finished with the files by then.
  rezview::guarded([&] {
    printer_->printTestChart(files, RunningWorkflow::testChartColorSpace(), 0,
                             chart ? chart->getPrinterName() : QString());
  });
}

void REZParametersView::on__btnSaveAs_clicked() {
  if (!model_)
    return;
  // The generator's current chart is what gets written, so the page count is tested as it is
  // before printing.
  if (model_->numberOfChartPages() != 1) {
    rezview::inform(rezview::applicationName(), tr("Please regenerate the gray chart before saving the image"));
    return;
  }
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  const QString filter = TabDelimitedInfo::getChartImageFilters(colorSpace).join(QLatin1Char('\n'));
  const QString title = _rezParametersLabel->text();
  const QString name = (title.isEmpty() ? tr("Default gray chart") : title) + QStringLiteral(".tif");
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save gray chart image as"),
                                                           WorkspaceUtilities::testChartsPath(colorSpace) + name, filter);
  if (path.isEmpty())
    return;
  // The extension the user typed or kept decides the format, not the chosen filter: "grey.eps" is
  // written as EPS, and a name without a known extension as TIFF.
  if (model_->saveChartImages(path, rezview::imageFormatFor(path)) == 0)
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save images to %1.").arg(path));
}

// ---- Events

void REZParametersView::resizeEvent(QResizeEvent* event) {
  // The size of the chart is derived from the view, so a new size of the page needs a new drawing.
  QWidget::resizeEvent(event);
  updateChart();
}

// Every drag is accepted here whatever it holds; the choice by file name is made in dropEvent.
void REZParametersView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void REZParametersView::dropEvent(QDropEvent* event) {
  const QString path = FolderUtils::filePathFromDrop(event);
  // Files with another extension are ignored without a message. The test does not mind case, so
  // "A.OXF" is taken.
  if (path.endsWith(QStringLiteral(".oxf"), Qt::CaseInsensitive)) onMeasurementDropped(path);
}

void REZParametersView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!model_)
    return;
  _generateGreyChartButton->setEnabled(model_->canGenerateGreyChart());
  // The chart type in the record may have changed while the page was hidden, so the scene is
  // chosen anew. Then it is drawn, and after that the controls mark their letters in it.
  replaceScene();
  updateChart();
  updateControls();
  _matteRadioButton->setFocus(Qt::OtherFocusReason);
  const bool available = model_->greyChartState() == 1;
  // Printing and saving need a finished chart, so both buttons are off while one is being computed
  // as well as when there is none.
  _btnPrint->setEnabled(available);
  _btnSaveAs->setEnabled(available);
  if (model_->greyChartState() == -1)
    _grayChartTypeComboBox->setCurrentIndex(model_->rezInfo() && model_->rezInfo()->getGrayChartType() == 1 ? 1 : 0);
}
