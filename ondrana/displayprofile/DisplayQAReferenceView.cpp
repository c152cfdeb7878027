/*
 * Drives the reference page of the display and projector QA workflows: a chosen display goes to
 * the model, whose sgUpdateView brings back the profile name and whether QA is allowed. A standard
 * target then loads in two delayed steps, first the standard and then its printing condition. Sets
 * reported by the patch-set views, and those of the spot and image models, meet in
 * onPatchesChanged, which stores them in the model and takes back the measurement steps. Choices
 * that would replace the reference under existing readings ask WidgetHooks::readingsMayGo first.
 * The delayed steps take their input from selectedStandard_ and referenceFileName_, so these must
 * be set before the timer starts.
 */
#include "displayprofile/DisplayQAReferenceView.h"
#include "common/Pictures.h"

#include "core/ColorValue.h"
#include "core/Product.h"
#include "widgets/CustomPatchSetModel.h"
#include "widgets/CustomPatchSetView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayQAPrintingConditions.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "engine/Exception.h"
#include "widgets/GenericPatchSetView.h"
#include "widgets/ImagePatchSetModel.h"
#include "widgets/ImagePatchSetView.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "widgets/MeasurementFormParts.h"
#include "settings/MessagePresenter.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "widgets/SpotColorPatchSetView.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "widgets/WidgetHooks.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace displayqareferenceview {
// Both numbers are cast to KvCT::KvColorSpace in takeTargetsAsReadings, so they have to agree with
// that enumeration.
constexpr int kColorSpaceLab = 1;
constexpr int kColorSpaceSpectral = 12;
constexpr int kComboMinimumHeight = 22;
const char* const kReferenceSuffix = ".mxf";

bool isQAWorkflow(WorkflowKind type) { return type == WorkflowKind::DisplayQA || type == WorkflowKind::ProjectorQA; }

// Texts of the form are looked up under the context "DisplayQAReferenceForm", while tr() in the
// view uses the view's own class name. Moving a text from one to the other loses its translation.
QString formText(const char* text) { return QCoreApplication::translate("DisplayQAReferenceForm", text); }

// A 180-wide, right-aligned row label of the given look.
QLabel* rowLabel(const char* name, const char* text, const char* tag, QWidget* parent) {
  QLabel* label = measurementform::label(name, formText(text), parent);
  label->setFixedWidth(180);
  label->setMinimumHeight(kComboMinimumHeight);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setWhatsThis(QLatin1String(tag));
  return label;
}

// The object name is more than a label: connectSlotsByName builds on it, so "_standardComboBox" is
// what leads to on__standardComboBox_activated, with two underscores.
QComboBox* rowCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setMinimumSize(230, kComboMinimumHeight);
  combo->setWhatsThis(QStringLiteral("patchsettype"));
  return combo;
}

// A row of label, a fixed 7-pixel gap and the field, with a spacer behind.
QWidget* fieldRow(const char* name, QWidget* parent, QLabel* label, QWidget* field, bool tracking) {
  // Filled in by measurementform::row through its reference argument; the row is only usable for
  // adding widgets after that call.
  QHBoxLayout* layout = nullptr;
  QWidget* row = measurementform::row(name, parent, layout);
  layout->setSpacing(0);
  row->setMouseTracking(tracking);
  // Label and field come in with another parent and move into the row here, so the row deletes
  // them from now on.
  label->setParent(row);
  field->setParent(row);
  layout->addWidget(label);
  layout->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  layout->addWidget(field);
  layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}

// Qt keeps mouse tracking per widget and does not pass it on to children, so each container that
// needs move events without a pressed button has to go through here.
QWidget* tracked(QWidget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  widget->setMouseTracking(true);
  return widget;
}

void showBox(MessagePresenter::Kind kind, const QString& title, const QString& text) {
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(), title, text);
}

}  // namespace displayqareferenceview

using namespace displayqareferenceview;

// ---- The form ---------------------------------------------------------------

void DisplayQAReferenceForm::setupUi(QWidget* page) {
  // A name the caller gave the page is kept. The page is then built as two columns: the controls
  // on the left, the colour chart on the right.
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("DisplayQAReferenceForm"));
  page->setWindowTitle(formText("Form"));
  page->resize(866, 647);
  page->setMaximumSize(5600, 4500);
  page->setMouseTracking(true);
  page->setWhatsThis(QStringLiteral("setuppage"));
  auto* horizontalLayout = new QHBoxLayout(page);
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(0);
  horizontalLayout->setContentsMargins(0, 0, 0, 0);

  controlWidget = tracked(new QWidget(page), "controlWidget");
  // At least 450 wide, and as wide as its rows ask: a standard target's
  // name shows whole in its list with the program's font.
  controlWidget->setMinimumWidth(450);
  // Fixed sideways, the column stays at the width its rows ask for, and extra page width goes to
  // the chart, which is added with stretch 1.
  controlWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  controlWidget->setMaximumHeight(4500);
  auto* column = new QVBoxLayout(controlWidget);
  column->setObjectName(QStringLiteral("verticalLayout_4"));
  column->setSpacing(6);
  column->setContentsMargins(10, 10, 5, 0);

  auto* title = new QHBoxLayout;
  title->setObjectName(QStringLiteral("horizontalLayout_15"));
  title->setSpacing(6);
  lblQAReferenceIcon = measurementform::label("lblQAReferenceIcon", QString(), controlWidget);
  lblQAReferenceIcon->setMaximumSize(25, 25);
  lblQAReferenceIcon->setScaledContents(true);
  lblQAReferenceIcon->setPixmap(pictures::pixmap(QStringLiteral(":/PrinterQA-reference-75x75.png")));
  displayQAReferenceTitleLabel =
      measurementform::label("displayQAReferenceTitleLabel", formText("Reference"), controlWidget);
  displayQAReferenceTitleLabel->setMinimumHeight(26);
  QFont titleFont = displayQAReferenceTitleLabel->font();
  titleFont.setPointSize(8);
  titleFont.setBold(false);
  displayQAReferenceTitleLabel->setFont(titleFont);
  displayQAReferenceTitleLabel->setMouseTracking(true);
  displayQAReferenceTitleLabel->setWhatsThis(QStringLiteral("headline"));
  title->addWidget(lblQAReferenceIcon);
  title->addWidget(displayQAReferenceTitleLabel);
  title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  column->addLayout(title);
  QFrame* line4 = measurementform::separator("line_4", controlWidget);
  line4->setMinimumSize(400, 10);
  column->addWidget(line4);

  multipleDisplayWidget = new MultipleDisplaySelectorWidget(controlWidget);
  multipleDisplayWidget->setObjectName(QStringLiteral("multipleDisplayWidget"));
  column->addWidget(multipleDisplayWidget);

  {
    // Built by hand rather than with fieldRow, because the label takes stretch 1 here: a long
    // profile file name gets the rest of the row, where fieldRow would put an expanding spacer.
    auto* profileRow = new QHBoxLayout;
    profileRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    profileRow->setSpacing(0);
    QLabel* caption = rowLabel("lblMeasurementCondition_5", "Current display profile:", "currentdisplayprofile",
                               controlWidget);
    displayProfileLabel = measurementform::label("displayProfileLabel", formText("Default profile name"),
                                                 controlWidget);
    displayProfileLabel->setWhatsThis(QStringLiteral("currentdisplayprofile"));
    profileRow->addWidget(caption);
    profileRow->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    profileRow->addWidget(displayProfileLabel, 1);
    column->addLayout(profileRow);
  }

  QWidget* instrument = tracked(new QWidget(controlWidget), "measurementInstrumentWidget");
  auto* instrumentLayout = new QVBoxLayout(instrument);
  instrumentLayout->setObjectName(QStringLiteral("verticalLayout_2"));
  instrumentLayout->setSpacing(0);
  instrumentLayout->setContentsMargins(0, 0, 0, 0);
  patchSetTypeComboBox = rowCombo("_patchSetTypeComboBox", instrument);
  // The order is that of PatchSetType, as the index is used directly as the type: 0 standard, 1
  // spot, 2 image. "Custom" is not listed; a loaded measurement file appends it as index 3.
  patchSetTypeComboBox->addItems({formText("Standard"), formText("Spot"), formText("Image")});
  patchSetTypeWidget = fieldRow("_patchSetTypeWidget", instrument,
                                rowLabel("_lblPatchSetType", "Patch Set Type:", "patchsettype", instrument),
                                patchSetTypeComboBox, true);
  instrumentLayout->addWidget(patchSetTypeWidget);
  column->addWidget(instrument);

  standardWidget = tracked(new QWidget(controlWidget), "_standardWidget");
  auto* standardLayout = new QVBoxLayout(standardWidget);
  standardLayout->setObjectName(QStringLiteral("verticalLayout"));
  standardLayout->setContentsMargins(0, 0, 0, 0);
  standardComboBox = rowCombo("_standardComboBox", standardWidget);
  // The position in this list is the number handed to loadStandard and printingConditionNames, so
  // 3 stands for IT8.7-3. Inserting or sorting items would load the wrong target; onUpdateView may
  // append one more at index 5.
  standardComboBox->addItems({formText("IDEAlliance ISO 12647-7 2009"), formText("Ugra/Fogra Media Wedge CMYK v3"),
                              formText("IT8.7-4 CMYK Visual"), formText("IT8.7-3 CMYK Visual"),
                              formText("Korvel Tabula\u00ae Classic")});
  standardLayout->addWidget(fieldRow("IndustryStandardWidget", standardWidget,
                                     rowLabel("lblStandard", "Industry Standard Targets:", "patchsettype",
                                              standardWidget),
                                     standardComboBox, true));
  referencesComboBox = rowCombo("_referencesComboBox", standardWidget);
  lblReferences = rowLabel("_lblReferences", "References:", "patchsettype", standardWidget);
  standardLayout->addWidget(fieldRow("ReferencesWidget", standardWidget, lblReferences, referencesComboBox, true));
  column->addWidget(standardWidget);
  column->addWidget(measurementform::separator("line", controlWidget));
  column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  horizontalLayout->addWidget(controlWidget);

  colorChartWidget = new QWidget(page);
  colorChartWidget->setObjectName(QStringLiteral("_colorChartWidget"));
  colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  colorChartWidget->setMinimumWidth(300);
  colorChartWidget->setMouseTracking(false);
  colorChartWidget->setWhatsThis(QStringLiteral("n_color_flat"));
  auto* chartLayout = new QVBoxLayout(colorChartWidget);
  chartLayout->setObjectName(QStringLiteral("verticalLayout_5"));
  chartLayout->setSpacing(0);
  chartLayout->setContentsMargins(30, 30, 30, 60);
  auto* displayWidget = new QWidget(colorChartWidget);
  displayWidget->setObjectName(QStringLiteral("_displayWidget"));
  displayWidget->setWhatsThis(QStringLiteral("miniframe"));
  auto* displayLayout = new QVBoxLayout(displayWidget);
  displayLayout->setObjectName(QStringLiteral("verticalLayout_6"));
  displayLayout->setSpacing(0);
  displayLayout->setContentsMargins(20, 20, 20, 20);
  reflectionContainerWidget = new ReflectionContainerWidget(displayWidget);
  reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
  reflectionContainerWidget->setWhatsThis(QStringLiteral("miniframe"));
  stackWidget = new QStackedWidget(reflectionContainerWidget);
  stackWidget->setObjectName(QStringLiteral("_stackWidget"));
  displayLayout->addWidget(reflectionContainerWidget);
  chartLayout->addWidget(displayWidget);
  horizontalLayout->addWidget(colorChartWidget, 1);
}

// ---- Construction -----------------------------------------------------------

DisplayQAReferenceView::DisplayQAReferenceView(DisplayQAReferenceModel* model, CxfWrapper* cxfWrapper,
                                               QWidget* parent)
    : QWidget(parent), model_(model), cxfWrapper_(cxfWrapper) {
  // The form comes first: the pages below go into its stack, and connectSlotsByName finds only
  // children that exist already. Filling the combo boxes in here also runs before any slot is
  // connected, so it starts no loading.
  ui_.setupUi(this);
  ui_.lblQAReferenceIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() +
              QStringLiteral("PrinterQA-reference-75x75.png")));

  // The models get no parent and are deleted by the destructor. The views start as children of
  // this page and move to the stack when added to it.
  standardModel_ = new DisplayStandardPatchSetModel;
  standardView_ = new GenericPatchSetView(standardModel_, this);
  spotModel_ = new SpotColorPatchSetModel(cxfWrapper_);
  spotView_ = new SpotColorPatchSetView(spotModel_, this);
  imageModel_ = new ImagePatchSetModel;
  imageView_ = new ImagePatchSetView(imageModel_, this);
  customModel_ = new CustomPatchSetModel;
  customView_ = new CustomPatchSetView(customModel_, this);
  // Pages are added in the order of PatchSetType, since setCurrentIndex is called with the type
  // itself. The list type is spelled out because the four pointers have different types.
  for (QWidget* view : std::initializer_list<QWidget*>{standardView_, spotView_, imageView_, customView_})
    ui_.stackWidget->addWidget(view);
  ui_.stackWidget->setCurrentIndex(Standard);
  ui_.reflectionContainerWidget->setContentWidget(ui_.stackWidget);

  // Connects the slots named on_<object name>_<signal>. Renaming a widget or such a slot breaks
  // the link at run time, not when building.
  QMetaObject::connectSlotsByName(this);
  connect(model_, &DisplayQAReferenceModel::sgUpdateView, this, &DisplayQAReferenceView::onUpdateView);
  connect(model_, &DisplayQAReferenceModel::sgWorkflowChanged, this, &DisplayQAReferenceView::onWorkflowChanged);
  connect(model_, &DisplayQAReferenceModel::sgReferencePatchesUpdated, this,
                        &DisplayQAReferenceView::onReferencePatchesUpdated);
  // All four views report a new set straight to onPatchesChanged. The spot and image models below
  // have slots of their own, because their target colours must first be copied into readings.
  for (BasePatchSetView* view : std::initializer_list<BasePatchSetView*>{standardView_, spotView_, imageView_,
                                                                        customView_})
    connect(view, &BasePatchSetView::sgViewPatchesChanged, this, &DisplayQAReferenceView::onPatchesChanged);
  connect(spotModel_, &BasePatchSetModel::sgPatchesChanged, this, &DisplayQAReferenceView::onSpotPatchesChanged);
  connect(imageModel_, &BasePatchSetModel::sgPatchesChanged, this, &DisplayQAReferenceView::onImagePatchesChanged);
}

// The views were made over the models, so a model must outlive its view. Left to QWidget, the
// views would go only after this body, when the models are already gone. A deleted view leaves the
// stack by itself, so nothing is deleted twice.
DisplayQAReferenceView::~DisplayQAReferenceView() {
  // Each view before its model, standard first.
  delete standardView_;
  delete standardModel_;
  delete spotView_;
  delete spotModel_;
  delete imageView_;
  delete imageModel_;
  delete customView_;
  delete customModel_;
  // A load still waiting on its timer does not run once the page is gone, so its endBusy never
  // comes. The override cursor belongs to the whole application and would stay on without this
  // loop.
  while (busy_ > 0)
    endBusy();
}

void DisplayQAReferenceView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (model_->referencePatches().isEmpty())
    ui_.multipleDisplayWidget->show();
}

// Qt stacks override cursors, so each call needs its own endBusy. Two quick choices of a standard
// give busy_ 2, and the two delayed loads bring it back to 0.
void DisplayQAReferenceView::beginBusy() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ++busy_;
}

// The guard keeps the page from taking off a cursor that another part of the program has set.
void DisplayQAReferenceView::endBusy() {
  if (busy_ <= 0)
    return;
  --busy_;
  QGuiApplication::restoreOverrideCursor();
}

// Both workflows' steps are named, so callers need not ask which of the two is running.
void DisplayQAReferenceView::markMeasurementStepsNotDone() {
  emit sgWorkflowStepSetGreen(kDisplayMeasurementStep, false);
  emit sgWorkflowStepSetGreen(kProjectorMeasurementStep, false);
}

// ---- Display and profile ----------------------------------------------------

void DisplayQAReferenceView::on_multipleDisplayWidget_displaySelected(const DisplayInfo& display) {
  // False means nothing changed, and readings and steps stay as they are. On a change the model
  // sends sgUpdateView from within this call, so onUpdateView has already run when the next line
  // is reached.
  if (!model_->selectDisplay(display.name, display.displayIndex))
    return;
  markMeasurementStepsNotDone();
  // A standard load that onUpdateView started is still waiting on its timer here, so it runs after
  // the models have the new profile path.
  const QString profile = model_->activeProfilePath();
  standardModel_->setTargetColorProfilePath(profile);
  spotModel_->setTargetColorProfilePath(profile);
  imageModel_->setTargetColorProfilePath(profile);
  customModel_->setTargetColorProfilePath(profile);
  // The empty name tells listeners that no reference file is chosen at present; a printing
  // condition that loads later sends its own name.
  emit sgReferenceFileSelected(QString());
}

void DisplayQAReferenceView::onUpdateView(bool canQA) {
  QString fileName = model_->activeProfileFileName();
  QString baseName;
  if (!fileName.isEmpty()) {
    // Only the last extension is cut: "desk.left.icc" becomes "desk.left".
    baseName = QFileInfo(fileName).completeBaseName();
  } else {
    fileName = baseName = tr("(No active profile)");
  }
  ui_.displayProfileLabel->setText(fileName);
  ui_.displayQAReferenceTitleLabel->setText(baseName);
  if (DisplayProfileOptionsInfo* options = model_->optionsInfo())
    options->name = baseName;
  ui_.standardWidget->setEnabled(canQA);
  ui_.patchSetTypeWidget->setEnabled(canQA);
  ui_.referencesComboBox->setEnabled(canQA);
  // Spot, image and custom sets do not depend on a standard, so nothing is loaded for them and
  // their patches stay.
  if (model_->patchSetType() != Standard) {
    ui_.standardWidget->hide();
    return;
  }
  ui_.standardWidget->show();
  // The index comes from the standard model, not from the combo box. Setting it in code does not
  // send activated, which is why chooseStandard is called outright at the end.
  const int index = standardModel_->standardPatchSetType();
  ui_.standardComboBox->setCurrentIndex(index);
  const QString mini = tr("Korvel Tabula\u00ae Classic Mini");
  // This slot runs again with each display change, so the item is added only when its text is not
  // in the list yet. It follows the five fixed ones and gets index 5.
  if (Product::offersTabulaClassicMini() &&
      ui_.standardComboBox->findText(mini, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    ui_.standardComboBox->addItem(mini);
  chooseStandard(index);
}

// ---- Standards and printing conditions --------------------------------------

void DisplayQAReferenceView::on__standardComboBox_activated(int index) {
  // activated is sent even when the shown item is picked again. The same standard is then loaded
  // afresh without a question. A refusal puts the old index back, which sends no activated and so
  // does not come back here.
  if (index != selectedStandard_ && !WidgetHooks::readingsMayGo()) {
    ui_.standardComboBox->setCurrentIndex(selectedStandard_);
    return;
  }
  chooseStandard(index);
}

void DisplayQAReferenceView::chooseStandard(int index) {
  // Read by loadStandardFile when the timer fires. If a second choice comes in before that, both
  // waiting calls load the later one.
  selectedStandard_ = index;
  model_->setStandardName(ui_.standardComboBox->itemText(index));
  beginBusy();
  emit sgAnimateUpdate(kDisplayReferenceStep);
  emit sgAnimateUpdate(kProjectorReferenceStep);
  // Later, so that the cursor and the animation show first.
  QTimer::singleShot(1, this, &DisplayQAReferenceView::loadStandardFile);
}

// Second half of chooseStandard. endBusy comes before the early return, so the cursor is restored
// on failure too.
void DisplayQAReferenceView::loadStandardFile() {
  bool hasReferenceFiles = false;
  const bool loaded = standardModel_->loadStandard(selectedStandard_, &hasReferenceFiles);
  endBusy();
  // Cleared in every case, so that conditions of the previous standard never remain, even for a
  // standard that has none.
  ui_.referencesComboBox->clear();
  ui_.lblReferences->setVisible(hasReferenceFiles);
  ui_.referencesComboBox->setVisible(hasReferenceFiles);
  if (!hasReferenceFiles || !loaded)
    return;
  // QMap lists its values in key order, so names.first() is the item the refilled combo box shows.
  // It must be chosen here, because filling the box does not send activated.
  const QMap<int, QString> names = printingConditionNames(selectedStandard_);
  ui_.referencesComboBox->addItems(names.values());
  if (!names.isEmpty())
    chooseReference(names.first());
}

void DisplayQAReferenceView::on__referencesComboBox_activated(const QString& fileName) {
  if (fileName != referenceFileName_ && !WidgetHooks::readingsMayGo()) {
    // The slot carries a text, so the earlier choice is found again by its name. This sends no
    // activated, and the question is not repeated.
    ui_.referencesComboBox->setCurrentIndex(
        ui_.referencesComboBox->findText(referenceFileName_, Qt::MatchExactly | Qt::MatchCaseSensitive));
    return;
  }
  chooseReference(fileName);
}

// Works like chooseStandard: the name is kept for the delayed load, and beginBusy is matched by
// the endBusy in loadReferenceFile.
void DisplayQAReferenceView::chooseReference(const QString& fileName) {
  referenceFileName_ = fileName;
  beginBusy();
  emit sgAnimateUpdate(kDisplayReferenceStep);
  emit sgAnimateUpdate(kProjectorReferenceStep);
  QTimer::singleShot(1, this, &DisplayQAReferenceView::loadReferenceFile);
}

void DisplayQAReferenceView::loadReferenceFile() {
  // The wait cursor is taken off before the result is looked at, so the warning does not open
  // under it. Listeners hear the file name only after it has loaded.
  const bool loaded = standardModel_->loadReference(referenceFileName_);
  endBusy();
  if (loaded)
    emit sgReferenceFileSelected(referenceFileName_);
  else
    showBox(MessagePresenter::Kind::Warning, Product::applicationName(),
            tr("Cannot accept data set."));
}

// ---- Patch-set types --------------------------------------------------------

void DisplayQAReferenceView::on__patchSetTypeComboBox_currentIndexChanged(int type) {
  // Another type over a check read whole: the question first, and kept,
  // the type it was made against is chosen again.
  if (!settingPatchSetType_ && type != model_->patchSetType() && !WidgetHooks::readingsMayGo()) {
    // Without the blocker, putting the old index back would re-enter this slot. The type would
    // then equal the model's, no question would be asked, and the set would be stored again,
    // dropping the very readings the user chose to keep.
    const QSignalBlocker quiet(ui_.patchSetTypeComboBox);
    ui_.patchSetTypeComboBox->setCurrentIndex(model_->patchSetType());
    return;
  }
  // Set before the patches are passed on. For the first three types the set their model already
  // holds becomes the reference at once, so switching back and forth does not lose a spot or image
  // selection.
  model_->setPatchSetType(type);
  switch (type) {
    case Standard:
      onPatchesChanged(standardModel_->patchSetName(), standardModel_->patches());
      ui_.standardWidget->show();
      break;
    case Spot:
      onPatchesChanged(spotModel_->patchSetName(), spotModel_->patches());
      ui_.standardWidget->hide();
      break;
    case Image:
      onPatchesChanged(imageModel_->patchSetName(), imageModel_->patches());
      ui_.standardWidget->hide();
      break;
    case Custom:
      // The "Custom" item stays while its set is shown.
      ui_.standardWidget->hide();
      // No set is passed on here; loadDroppedMeasurement has run by the time onMeasurementDropped
      // selects this item.
      ui_.stackWidget->setCurrentIndex(Custom);
      return;
    default:
      ui_.standardWidget->hide();
      break;
  }
  // Leaving custom drops its item: going from 3 to 1 removes index 3 and leaves three items, which
  // is the count onMeasurementDropped tests before adding it again. The item lies behind the
  // current one, so the index does not change and this slot is not called again.
  const int custom = ui_.patchSetTypeComboBox->findText(tr("Custom"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (custom >= 0)
    ui_.patchSetTypeComboBox->removeItem(custom);
  if (type >= Standard && type <= Image)
    ui_.stackWidget->setCurrentIndex(type);
}

// The common end of all sources. Storing a set makes the model drop earlier display readings, so
// the measurement steps lose their green mark along with it.
void DisplayQAReferenceView::onPatchesChanged(const QString& patchSetName, KvCT::PatchList_t& patches) {
  model_->setReferencePatches(patchSetName, patches);
  markMeasurementStepsNotDone();
}

// Each patch gets a new reading holding copies of its target colours, while the targets stay with
// the patch. Spot sets pass withSpectra as true and get Lab and spectrum where present; image sets
// get Lab only.
void DisplayQAReferenceView::takeTargetsAsReadings(KvCT::PatchList_t& patches, bool withSpectra) {
  for (KvCT::Patch& patch : patches) {
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM2, nullptr);
    bool added = false;
    // A missing colour space is simply skipped. The copy belongs to the reading once addColorValue
    // accepts it, and is deleted here when it is refused.
    auto addCopy = [&](int space) {
      KvCT::ColorValue* target = nullptr;
      if (!patch.targetColor(KvCT::KvColorSpace(space), target) || !target)
        return;
      KvCT::ColorValue* copy = KvCT::ColorValue::colorValueFactory(target);
      if (!copy)
        return;
      if (measured->addColorValue(copy))
        added = true;
      else
        delete copy;
    };
    addCopy(kColorSpaceLab);
    if (withSpectra)
      addCopy(kColorSpaceSpectral);
    // With no colour added, setMeasuredColor is not called at all and the patch keeps what it had.
    // The reading passes to the patch only on success; otherwise it is deleted here.
    if (!added || !patch.setMeasuredColor(measured))
      delete measured;
  }
}

void DisplayQAReferenceView::onSpotPatchesChanged() {
  // The readings go in before the set is handed to the model; in the other order, the stored
  // reference could lack them.
  takeTargetsAsReadings(spotModel_->patches(), true);
  onPatchesChanged(spotModel_->patchSetName(), spotModel_->patches());
}

void DisplayQAReferenceView::onImagePatchesChanged() {
  takeTargetsAsReadings(imageModel_->patches(), false);
  onPatchesChanged(imageModel_->patchSetName(), imageModel_->patches());
}

void DisplayQAReferenceView::onReferencePatchesUpdated() {
  emit sgUpdateMetaInfo(QString::number(model_->referencePatches().size()));
}

void DisplayQAReferenceView::onWorkflowChanged(WorkflowKind) {
  // Starts the page afresh: the steps are taken back and the sets emptied before the standard type
  // is selected, so that no colours of the previous run become the new reference.
  markMeasurementStepsNotDone();
  imageModel_->clearPatches(true);
  spotModel_->clearPatches(true);
  standardModel_->reset();
  // The combo box calls its slot during setCurrentIndex, so the flag needs to be set only around
  // that line. It marks the change as the page's own and keeps the question away.
  settingPatchSetType_ = true;
  ui_.patchSetTypeComboBox->setCurrentIndex(Standard);
  settingPatchSetType_ = false;
  const int index = standardModel_->standardPatchSetType();
  ui_.standardComboBox->setCurrentIndex(index);
  // Needed even after the type was set: when the box already showed the standard type, it sent no
  // signal and nothing was started.
  chooseStandard(index);
  emit sgReferenceFileSelected(QString());
}

// ---- Files ------------------------------------------------------------------

void DisplayQAReferenceView::onImportButtonPressed(Step step) {
  if (step != kDisplayReferenceStep && step != kProjectorReferenceStep)
    return;
  if (!isQAWorkflow(RunningWorkflow::kind()))
    return;
  // A cancelled dialog gives an empty path and ends the import. A chosen file takes the same way
  // as a dropped one, including the question about existing readings.
  const QString path = WorkflowFileDialog::getOpenFileName(
      this, tr("Select Reference File"), WorkspaceUtilities::displayQAReferenceMeasurementsPath(),
      tr("Reference Files (*%1)").arg(QLatin1String(kReferenceSuffix)));
  if (!path.isEmpty())
    onMeasurementDropped(path);
}

void DisplayQAReferenceView::onMeasurementDropped(const QString& fullFilePath) {
  // Read once, so that the steps, the asset view and the check all refer to the same workflow for
  // the whole call.
  const WorkflowKind workflowType = RunningWorkflow::kind();
  if (!isQAWorkflow(workflowType))
    return;
  // The file's references replace those a check read whole was made
  // against: the question first.
  if (!WidgetHooks::readingsMayGo())
    return;
  const bool display = workflowType == WorkflowKind::DisplayQA;
  emit sgAnimateUpdate(display ? kDisplayReferenceStep : kProjectorReferenceStep);
  emit sgAnimateUpdate(display ? kDisplayMeasurementStep : kProjectorMeasurementStep);
  // Read before the copy is offered: a file the page refuses never lands
  // among the reference measurements.
  if (!customView_->loadDroppedMeasurement(fullFilePath))
    return;
  // The set is already loaded at this point, so a failed copy is only logged and the page goes on
  // with it. The asset view is rebuilt only when the copy reports true.
  try {
    if (WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::displayQAReferenceMeasurementsPath(), fullFilePath))
      emit sgRebuildAssetView(workflowType);
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
  }
  const QString custom = tr("Custom");
  // Three items mean that "Custom" is not listed. A second file in a row finds four and uses the
  // existing one.
  if (ui_.patchSetTypeComboBox->count() == 3)
    ui_.patchSetTypeComboBox->addItem(custom);
  // The question was asked at the top of this method; without the flag the type slot would ask it
  // a second time.
  settingPatchSetType_ = true;
  ui_.patchSetTypeComboBox->setCurrentIndex(
      ui_.patchSetTypeComboBox->findText(custom, Qt::MatchExactly | Qt::MatchCaseSensitive));
  settingPatchSetType_ = false;
  emit sgWorkflowStepSetGreen(display ? kDisplayReferenceStep : kProjectorReferenceStep, true);
  emit sgWorkflowStepSetGreen(display ? kDisplayMeasurementStep : kProjectorMeasurementStep, false);
  emit sgReferenceFileSelected(QFileInfo(fullFilePath).fileName());
}

void DisplayQAReferenceView::onSaveButtonPressed(Step step) {
  if (step != kDisplayReferenceStep && step != kProjectorReferenceStep)
    return;
  // Nothing is put between folder and name, so the folder path has to end with a separator. A
  // reference named "Press" is suggested as "Press.mxf" in that folder.
  const QString suggested = WorkspaceUtilities::displayQAReferenceMeasurementsPath() + model_->referenceName() +
                            QLatin1String(kReferenceSuffix);
  const QString path = WorkflowFileDialog::getSaveFileName(
      this, tr("Save Reference File"), suggested, tr("Reference files (*%1)").arg(QLatin1String(kReferenceSuffix)));
  // Besides a cancelled dialog, this turns down a name that is only a suffix: ".mxf" has an empty
  // base name, and nothing is written.
  if (path.isEmpty() || QFileInfo(path).completeBaseName().isEmpty())
    return;
  beginBusy();
  const bool saved = model_->saveReference(path);
  if (saved)
    emit sgRebuildAssetView(RunningWorkflow::kind());
  else
    showBox(MessagePresenter::Kind::Information, tr("Error"), tr("Unable to save the reference data."));
  endBusy();
}
