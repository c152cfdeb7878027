/*
 * Builds the page that judges a display's uniformity, keeps its three tolerances and picks the
 * saved result file to judge. The form creates the controls first, and the view's constructor then
 * binds slots to them by object name, so names and order both matter. Each show or model update
 * lists the files that fit the display, loads the newest unless the grid held is in no file, and
 * builds a fresh grid widget over the measurements. A new grey level, result type or tolerance
 * goes through the same rebuild, while the 3-D view reads the tolerances through pointers and is
 * repainted.
 */
#include "uniformity/DisplayUniformityResultsView.h"
#include "common/Pictures.h"

#include "core/Step.h"

#include "assets/AssetsModel.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResult3DView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "engine/Exception.h"
#include "display/GridWidget.h"
#include "core/Logger.h"
#include "widgets/KvShrinkWidget.h"
#include "settings/MessagePresenter.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/WidgetHooks.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initUniformityResultsImages() { Q_INIT_RESOURCE(UniformityResultsImages); }

namespace uniformityresults {
constexpr Step kStepMeasure = Step::DisplayUniformityMeasurement;
// Used when the settings hold no value, or one that is not a finite number. The view's threshold
// members start at the same 10.0.
constexpr double kDefaultThreshold = 10.0;

// The context has to stay the one the translations are filed under; with no match, translate gives
// back the source text, so the page then shows the English wording.
QString formText(const char* text) { return QCoreApplication::translate("DisplayUniformityResultsForm", text); }

QWidget* namedPart(const char* name, QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QFrame* imageLine(const char* name, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// The check state picks the picture: On shows the close image, Off the open one. The button starts
// checked, so it starts with the close image.
QPushButton* expandableButton(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  button->setCheckable(true);
  button->setChecked(true);
  button->setFlat(true);
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  button->setIcon(icon);
  return button;
}

// An empty image name is allowed and leaves the button without a picture until the caller sets an
// icon, as setupUi does for _dataGridButton.
QPushButton* miniButton(const char* name, const QString& image, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(QIcon(image));
  button->setIconSize(QSize(24, 16));
  button->setCheckable(true);
  button->setFlat(true);
  return button;
}

// One threshold row: a right-aligned label of 180 and a slider of 232.
TobrenStyleSliderWidget* thresholdRow(const char* labelName, QLabel*& label, const char* sliderName, QWidget* parent,
                                      QVBoxLayout* rows) {
  // Hands back two widgets: the slider as the result and the label through the reference, so that
  // retranslateUi can set its text later. Both belong to parent; the row layout only places them.
  auto* row = new QHBoxLayout;
  label = new QLabel(parent);
  label->setObjectName(QLatin1String(labelName));
  label->setFixedWidth(180);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(label);
  auto* slider = new TobrenStyleSliderWidget(parent);
  slider->setObjectName(QLatin1String(sliderName));
  slider->setFixedWidth(232);
  row->addWidget(slider);
  row->addStretch(1);
  rows->addLayout(row);
  return slider;
}

QComboBox* titleCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setMinimumSize(200, 22);
  return combo;
}

// Newest last: by time written, then by the counter of a save within the
// same second; names of another shape stand before them in name order.
struct ResultFileOrder {
  QString name;
  // The fields below mean something only when this is true; the sort in resultFilesOf tests it
  // before it reads them.
  bool parsed = false;
  Cxf3UniformityFile::AssetFileName fields;
};
}  // namespace uniformityresults

// Must run once, before connectSlotsByName, because slots are found by object name:
// on__dataGridButton_toggled is "on_", then "_dataGridButton", then "_toggled". Renaming a control
// here without its slot leaves that slot unconnected, with no compile error.
void DisplayUniformityResultsForm::setupUi(QWidget* page) {
  using namespace uniformityresults;
  // A name given by the caller is kept. The view has none at this point, gets this one, and
  // replaces it with its own after setupUi.
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("DisplayUniformityResultsForm"));
  page->resize(1280, 662);
  page->setMinimumWidth(850);
  page->setMaximumSize(4400, 2200);
  page->setStyleSheet(QStringLiteral("setuppage"));
  auto* pageLayout = new QHBoxLayout(page);

  // The control column.
  _controlWidget = namedPart("_controlWidget", page);
  // The column keeps 450 pixels at any page size; the results beside it are added with stretch 1
  // and take up the rest.
  _controlWidget->setFixedWidth(450);
  auto* column = new QVBoxLayout(_controlWidget);
  column->setContentsMargins(10, 10, 5, 0);
  auto* titleRow = new QHBoxLayout;
  lblDataAnalysisIcon = new QLabel(_controlWidget);
  lblDataAnalysisIcon->setObjectName(QStringLiteral("lblDataAnalysisIcon"));
  lblDataAnalysisIcon->setMaximumSize(25, 25);
  lblDataAnalysisIcon->setScaledContents(true);
  lblDataAnalysisIcon->setPixmap(pictures::pixmap(QStringLiteral(":/IconQAReport.png")));
  titleRow->addWidget(lblDataAnalysisIcon);
  _displayNameLabel = new QLabel(_controlWidget);
  _displayNameLabel->setObjectName(QStringLiteral("_displayNameLabel"));
  _displayNameLabel->setFixedHeight(26);
  _displayNameLabel->setStyleSheet(QStringLiteral("headline"));
  titleRow->addWidget(_displayNameLabel, 1);
  column->addLayout(titleRow);

  _selectMeasurementLine = imageLine("_selectMeasurementLine", _controlWidget);
  column->addWidget(_selectMeasurementLine);
  auto* selectRow = new QHBoxLayout;
  _selectMeasurementButton = expandableButton("_selectMeasurementButton", _controlWidget);
  _selectMeasurementButton->setFixedSize(180, 24);
  QFont bold = _selectMeasurementButton->font();
  bold.setBold(true);
  bold.setPointSize(11);
  _selectMeasurementButton->setFont(bold);
  selectRow->addWidget(_selectMeasurementButton);
  _dateTimeLabel = new QLabel(_controlWidget);
  _dateTimeLabel->setObjectName(QStringLiteral("_dateTimeLabel"));
  _dateTimeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  selectRow->addWidget(_dateTimeLabel, 1);
  column->addLayout(selectRow);
  _selectMeasurementWidget = new KvShrinkWidget(_controlWidget);
  _selectMeasurementWidget->setObjectName(QStringLiteral("_selectMeasurementWidget"));
  auto* selectLayout = new QHBoxLayout(_selectMeasurementWidget);
  label_14 = new QLabel(_selectMeasurementWidget);
  label_14->setObjectName(QStringLiteral("label_14"));
  label_14->setFixedWidth(180);
  label_14->setMinimumHeight(24);
  label_14->setMaximumHeight(48);
  QFont eleven = label_14->font();
  eleven.setPointSize(11);
  label_14->setFont(eleven);
  label_14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label_14->setWordWrap(true);
  selectLayout->addWidget(label_14);
  _loadFileTss = new TobrenStyleSliderWidget(_selectMeasurementWidget);
  _loadFileTss->setObjectName(QStringLiteral("_loadFileTss"));
  _loadFileTss->setFixedWidth(232);
  selectLayout->addWidget(_loadFileTss);
  column->addWidget(_selectMeasurementWidget);

  line_17 = imageLine("line_17", _controlWidget);
  column->addWidget(line_17);
  _advancedSettingsButton = expandableButton("_advancedSettingsButton", _controlWidget);
  column->addWidget(_advancedSettingsButton);
  _advancedSettingsWidget = new KvShrinkWidget(_controlWidget);
  _advancedSettingsWidget->setObjectName(QStringLiteral("_advancedSettingsWidget"));
  auto* thresholds = new QVBoxLayout(_advancedSettingsWidget);
  _deltaLThresholdSlider = thresholdRow("label", label, "_deltaLThresholdSlider", _advancedSettingsWidget, thresholds);
  _deltaEThresholdSlider =
      thresholdRow("label_2", label_2, "_deltaEThresholdSlider", _advancedSettingsWidget, thresholds);
  _deltaEabThresholdSlider =
      thresholdRow("label_3", label_3, "_deltaEabThresholdSlider", _advancedSettingsWidget, thresholds);
  column->addWidget(_advancedSettingsWidget);
  line_18 = imageLine("line_18", _controlWidget);
  column->addWidget(line_18);
  column->addStretch(1);
  pageLayout->addWidget(_controlWidget);

  // The results: a title bar over the page stack.
  widget_3 = namedPart("widget_3", page);
  auto* results = new QVBoxLayout(widget_3);
  widget_7 = namedPart("widget_7", widget_3);
  widget_7->setStyleSheet(QStringLiteral("minititlebar"));
  auto* titleBar = new QHBoxLayout(widget_7);
  _dataGridButton = miniButton("_dataGridButton", QString(), widget_7);
  QIcon gridIcon;
  gridIcon.addPixmap(pictures::pixmap(QStringLiteral(":/IconGenPatches_15x11.png")), QIcon::Normal);
  gridIcon.addPixmap(pictures::pixmap(QStringLiteral(":/IconGenPatchesDisabled_15x11.png")), QIcon::Disabled);
  _dataGridButton->setIcon(gridIcon);
  // Set before any slot is connected, so this check does not run on__dataGridButton_toggled.
  _dataGridButton->setChecked(true);
  _dataGridButton->setAutoExclusive(true);
  titleBar->addWidget(_dataGridButton);
  _dataGrid3DButton =
      miniButton("_dataGrid3DButton", QStringLiteral(":/Qeg2style/minibuttons/Curve-icon-24x16.png"), widget_7);
  // Auto-exclusive buttons with the same parent form one group, so checking this one unchecks
  // _dataGridButton and the other way round. _dataGridButton2 has another parent and stays outside
  // the group, which is why the toggle slots set it by hand.
  _dataGrid3DButton->setAutoExclusive(true);
  titleBar->addWidget(_dataGrid3DButton);
  titleBar->addStretch(1);
  _cbGreyLevels = titleCombo("_cbGreyLevels", widget_7);
  titleBar->addWidget(_cbGreyLevels);
  _cbResultsType = titleCombo("_cbResultsType", widget_7);
  titleBar->addWidget(_cbResultsType);
  results->addWidget(widget_7);

  _stackedWidget = new QStackedWidget(widget_3);
  _stackedWidget->setObjectName(QStringLiteral("_stackedWidget"));
  _trendViewPage = namedPart("_trendViewPage", _stackedWidget);
  auto* trend = new QVBoxLayout(_trendViewPage);
  auto* trendBar = new QHBoxLayout;
  _dataGridButton2 = miniButton("_dataGridButton2", QStringLiteral(":/IconGenPatches_15x11.png"), _trendViewPage);
  trendBar->addWidget(_dataGridButton2);
  _trendViewButton =
      miniButton("_trendViewButton", QStringLiteral(":/Qeg2style/minibuttons/Curve-icon-24x16.png"), _trendViewPage);
  trendBar->addWidget(_trendViewButton);
  trendBar->addStretch(1);
  trend->addLayout(trendBar);
  auto* trendRow = new QHBoxLayout;
  _inkCurveLabel = new QLabel(_trendViewPage);
  _inkCurveLabel->setObjectName(QStringLiteral("_inkCurveLabel"));
  trendRow->addWidget(_inkCurveLabel);
  _reflectionContainerWidgetCurve = new ReflectionContainerWidget(_trendViewPage);
  _reflectionContainerWidgetCurve->setObjectName(QStringLiteral("_reflectionContainerWidgetCurve"));
  trendRow->addWidget(_reflectionContainerWidgetCurve, 1);
  trend->addLayout(trendRow, 1);
  _stackedWidget->addWidget(_trendViewPage);

  _dataGridPage = namedPart("_dataGridPage", _stackedWidget);
  auto* gridPage = new QVBoxLayout(_dataGridPage);
  _dataGridWidget = namedPart("_dataGridWidget", _dataGridPage);
  auto* gridHost = new QVBoxLayout(_dataGridWidget);
  _imageStackedWidget = new QStackedWidget(_dataGridWidget);
  _imageStackedWidget->setObjectName(QStringLiteral("_imageStackedWidget"));
  _customImagePage = namedPart("_customImagePage", _imageStackedWidget);
  auto* custom = new QVBoxLayout(_customImagePage);
  _measurementGridWidget = namedPart("_measurementGridWidget", _customImagePage);
  // No pointer is kept because the layout is installed on the widget itself. rebuildGrid fetches
  // it with layout() to place each new grid, and that call would give null without this line.
  new QVBoxLayout(_measurementGridWidget);
  custom->addWidget(_measurementGridWidget, 1);
  _imageStackedWidget->addWidget(_customImagePage);
  gridHost->addWidget(_imageStackedWidget, 1);
  gridPage->addWidget(_dataGridWidget, 1);
  // Sits below the grid's host, not inside it, so it outlives the grid widgets that rebuildGrid
  // deletes; each new grid is handed this same label.
  gridWarningLabel = GridWidget::makeUnmeasuredLabel(_dataGridPage);
  gridPage->addWidget(gridWarningLabel);
  _stackedWidget->addWidget(_dataGridPage);

  _dataGrid3DPage = namedPart("_dataGrid3DPage", _stackedWidget);
  auto* surface = new QVBoxLayout(_dataGrid3DPage);
  surface->setContentsMargins(0, 0, 0, 0);
  _dataGrid3DView = new DisplayUniformityResult3DView(_dataGrid3DPage);
  _dataGrid3DView->setObjectName(QStringLiteral("_dataGrid3DView"));
  surface->addWidget(_dataGrid3DView, 1);
  _stackedWidget->addWidget(_dataGrid3DPage);

  _noEntryPage = namedPart("_noEntryPage", _stackedWidget);
  auto* noEntry = new QVBoxLayout(_noEntryPage);
  auto* notAvailable = new QLabel(_noEntryPage);
  notAvailable->setPixmap(pictures::pixmap(QStringLiteral(":/Preview-Not-available-70x70.png")));
  notAvailable->setAlignment(Qt::AlignCenter);
  noEntry->addWidget(notAvailable);
  _stackedWidget->addWidget(_noEntryPage);
  _emptyWidgetPage = namedPart("_emptyWidgetPage", _stackedWidget);
  _stackedWidget->addWidget(_emptyWidgetPage);
  // A stacked widget shows the first page added to it, here the trend page, until told otherwise.
  _stackedWidget->setCurrentWidget(_dataGridPage);
  results->addWidget(_stackedWidget, 1);
  pageLayout->addWidget(widget_3, 1);

  // Comes last because it writes into labels and buttons that must all exist by then.
  retranslateUi(page);
}

// Also resets the name label to its placeholder text. A call on a page already in use therefore
// needs showDisplayName after it to bring the display's name back.
void DisplayUniformityResultsForm::retranslateUi(QWidget* page) {
  using uniformityresults::formText;
  page->setWindowTitle(formText("Form"));
  _displayNameLabel->setText(formText("Display Name"));
  _selectMeasurementButton->setText(formText("Select"));
  label_14->setText(formText("Select Measurement"));
  _advancedSettingsButton->setText(formText("Tolerance Level     "));
  label->setText(formText("Luminance % \u2206:"));
  label_2->setText(formText("\u2206E (2000):"));
  label_3->setText(formText("\u2206Eab:"));
  _dataGridButton->setToolTip(formText("Numeric Results"));
  _dataGrid3DButton->setToolTip(formText("3D View"));
  _dataGridButton2->setToolTip(formText("Numeric Results"));
  _trendViewButton->setToolTip(formText("Trend View"));
  _inkCurveLabel->setText(formText("Trends"));
}

// The constructor, the destructor and the three slots all go through these keys. A changed key
// would leave the stored tolerance behind, and the page would start from 10 again.
const char* const DisplayUniformityResultsView::kDeltaLKey = "UniformityThresholdDeltaL";
const char* const DisplayUniformityResultsView::kDeltaEKey = "UniformityThresholdDeltaE";
const char* const DisplayUniformityResultsView::kDeltaEabKey = "UniformityThresholdDeltaEab";

// The model must not be null, since the page reads its uniformityInfo without a test. With null
// files the page still works, but each load ends in the "unable to load" message. No result is
// read here; the first show does that.
DisplayUniformityResultsView::DisplayUniformityResultsView(DisplayUniformityResultsModel* model,
                                                           DisplayUniformityMeasurementModel* files, QWidget* parent)
    : QWidget(parent), model_(model), files_(files) {
  // Registers the compiled-in images before setupUi starts to load pixmaps from resource paths.
  initUniformityResultsImages();
  ui_.setupUi(this);
  ui_.lblDataAnalysisIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() + QStringLiteral("IconQAReport.png")));
  // These controls are hidden but still exist, so code that sets their text, range or check state
  // keeps working. Hiding _selectMeasurementWidget hides the file slider inside it too. The casts
  // give the list a single element type, which the loop needs.
  for (QWidget* hidden : {static_cast<QWidget*>(ui_._selectMeasurementLine),
                          static_cast<QWidget*>(ui_._selectMeasurementWidget),
                          static_cast<QWidget*>(ui_._selectMeasurementButton),
                          static_cast<QWidget*>(ui_._dateTimeLabel), static_cast<QWidget*>(ui_._trendViewButton),
                          static_cast<QWidget*>(ui_._dataGrid3DButton)})
    hidden->hide();

  const QSettings store(Product::organizationName(), Product::applicationName());
  // Ties each slider to its upper limit, settings key and member. A new tolerance needs a row
  // here, a slot of its own and a line in the destructor.
  const struct {
    TobrenStyleSliderWidget* slider;
    float upper;
    const char* key;
    double* field;
  } thresholds[] = {{ui_._deltaLThresholdSlider, 40.0f, kDeltaLKey, &deltaLThreshold_},
                    {ui_._deltaEThresholdSlider, 20.0f, kDeltaEKey, &deltaEThreshold_},
                    {ui_._deltaEabThresholdSlider, 20.0f, kDeltaEabKey, &deltaEabThreshold_}};
  for (const auto& t : thresholds) {
    t.slider->setLowerLimit(0.0f);
    t.slider->setUpperLimit(t.upper);
    bool ok = false;
    // A missing key gives the default directly; text such as "abc" clears ok, and a stored
    // infinity or NaN is caught by isfinite. Both of those also end at 10.
    const double stored = store.value(QLatin1String(t.key), uniformityresults::kDefaultThreshold).toDouble(&ok);
    *t.field = ok && std::isfinite(stored) ? stored : uniformityresults::kDefaultThreshold;
    // The sliders are connected further down, so filling them here neither writes the settings
    // back nor rebuilds a grid.
    t.slider->setData(static_cast<float>(*t.field));
  }

  setObjectName(QStringLiteral("_displayUniformityResultsView"));
  // Binds the four slots named on__..., for the two view buttons and the two combo boxes. The
  // sliders' slots do not follow that pattern and are connected by hand below.
  QMetaObject::connectSlotsByName(this);
  assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(ui_._deltaLThresholdSlider, SIGNAL(dataChanged(float)), this, SLOT(onDeltaLThresholdChanged(float)));
  assertConnect(ui_._deltaEThresholdSlider, SIGNAL(dataChanged(float)), this, SLOT(onDeltaEThresholdChanged(float)));
  assertConnect(ui_._deltaEabThresholdSlider, SIGNAL(dataChanged(float)), this,
                SLOT(onDeltaEabThresholdChanged(float)));

  ui_._stackedWidget->setCurrentWidget(ui_._dataGridPage);
  ui_._dataGrid3DView->setModel(model_);
  // The 3-D view gets the addresses of the members, not copies. A later change to a tolerance is
  // seen at its next paint, whereas the grid widget gets copies and has to be rebuilt.
  ui_._dataGrid3DView->luminanceThreshold = &deltaLThreshold_;
  ui_._dataGrid3DView->deltaEThreshold = &deltaEThreshold_;
  ui_._dataGrid3DView->deltaEabThreshold = &deltaEabThreshold_;

  const struct {
    QComboBox* combo;
    QMap<int, QString> entries;
  } combos[] = {{ui_._cbGreyLevels, DisplayUniformityInfo::grayLevels()},
                {ui_._cbResultsType, DisplayUniformityInfo::resultTypes()}};
  // The map's key travels as item data, and the slots read it back from there, because a key need
  // not equal its position in the list. Entries appear in rising key order. setCurrentIndex sends
  // no activated signal, so greyLevel_ and resultType_ stay 0 until the user chooses.
  for (const auto& c : combos) {
    c.combo->clear();
    for (auto it = c.entries.cbegin(); it != c.entries.cend(); ++it)
      c.combo->addItem(it.value(), it.key());
    c.combo->setCurrentIndex(0);
  }
}

// Every change is stored as it is made; this only repeats the last values.
DisplayUniformityResultsView::~DisplayUniformityResultsView() {
  QSettings store(Product::organizationName(), Product::applicationName());
  store.setValue(QLatin1String(kDeltaLKey), deltaLThreshold_);
  store.setValue(QLatin1String(kDeltaEKey), deltaEThreshold_);
  store.setValue(QLatin1String(kDeltaEabKey), deltaEabThreshold_);
}

void DisplayUniformityResultsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  onUpdateView();
}

void DisplayUniformityResultsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  adjustLayout();
}

// loadListedFile appends a file name to this directly, so the text has to end with a separator.
QString DisplayUniformityResultsView::resultFolder() const {
  return WorkspaceUtilities::displayUniformityMeasurementFileName(model_->uniformityInfo()->gridSize);
}

// The name recorded with the measurement wins over that of the chosen display, which is shown only
// when the former is empty.
void DisplayUniformityResultsView::showDisplayName() {
  const DisplayUniformityInfo* info = model_->uniformityInfo();
  ui_._displayNameLabel->setText(info->measuredDisplayName.isEmpty() ? info->displayName : info->measuredDisplayName);
}

// With a display name given, a file name that does not parse is dropped; with an empty one every
// name is kept. The order counts, because onUpdateView takes the last entry as the newest. Files
// written at 9:59:59, at 10:00:00 with counter 1 and at 10:00:00 with counter 2 come out in just
// that order.
QStringList DisplayUniformityResultsView::resultFilesOf(const QStringList& names, const QString& displayName) {
  using uniformityresults::ResultFileOrder;
  // The display is matched on the name field the writer puts there, not on
  // a part of the name: "Studio 2" must not take the files of "Studio 27".
  const QString wanted = Cxf3UniformityFile::displayNamePart(displayName);
  std::vector<ResultFileOrder> kept;
  for (const QString& name : names) {
    ResultFileOrder entry;
    entry.name = name;
    entry.parsed = Cxf3UniformityFile::parseAssetFileName(name, entry.fields);
    if (displayName.isEmpty() || (entry.parsed && entry.fields.displayPart == wanted))
      kept.push_back(entry);
  }
  // Names that do not parse go first, so one of them can be last only if no name parses. Names
  // that differ only in case compare as equal and keep their incoming order, thanks to the stable
  // sort.
  std::stable_sort(kept.begin(), kept.end(), [](const ResultFileOrder& a, const ResultFileOrder& b) {
    if (a.parsed != b.parsed)
      return !a.parsed;
    if (a.parsed && a.fields.written != b.fields.written)
      return a.fields.written < b.fields.written;
    if (a.parsed && a.fields.counter != b.fields.counter)
      return a.fields.counter < b.fields.counter;
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  QStringList files;
  for (const ResultFileOrder& entry : kept)
    files.append(entry.name);
  return files;
}

// Runs on each show and each sgUpdateView. The files are matched by the chosen display's name, not
// the measured one. With no file listed nothing is loaded, and the page judges whatever the
// measurement list already holds.
void DisplayUniformityResultsView::onUpdateView() {
  DisplayUniformityInfo* info = model_->uniformityInfo();
  showDisplayName();
  resultFiles_ = resultFilesOf(AssetsModel().uniformityMeasurementFiles(info->gridSize), info->displayName);
  if (!resultFiles_.isEmpty()) {
    // The slider counts from 1 and the list from 0: with three files it runs from 1 to 3 and
    // stands at 3, while position 2 is loaded.
    ui_._loadFileTss->setLowerLimit(1.0f);
    ui_._loadFileTss->setUpperLimit(static_cast<float>(resultFiles_.size()));
    ui_._loadFileTss->setData(static_cast<float>(resultFiles_.size()));
    // Showing the step never puts a file in the place of a grid that no
    // file keeps (its save failed): the page judges the grid held.
    if (!info->holdsUnkeptGrid())
      loadListedFile(resultFiles_.size() - 1);
  } else {
    ui_._loadFileTss->setLowerLimit(0.0f);
    ui_._loadFileTss->setUpperLimit(0.0f);
  }
  ui_._dataGrid3DView->setGridSize(info->gridSize);
  // A successful load has already rebuilt the grid; this call serves the other cases, where no
  // file was listed, the load failed or an unkept grid was left in place.
  rebuildGrid();
  adjustLayout();
  ui_._dataGrid3DView->refreshData();
}

// lastIndex is a position in resultFiles_ counted from 0: with three files 0 to 2 go on, and -1 or
// 3 is ignored. If the user declines to give up the readings, nothing changes.
void DisplayUniformityResultsView::onLoadFileDataChanged(int lastIndex) {
  if (lastIndex < 0 || lastIndex >= resultFiles_.size())
    return;
  // A file chosen over a grid no file keeps: the question first.
  if (model_->uniformityInfo()->holdsUnkeptGrid() && !WidgetHooks::readingsMayGo())
    return;
  loadListedFile(lastIndex);
}

// Asks nothing, so callers must first settle what happens to an unkept grid, as both callers here
// do. If the load fails, the grid widget, date and name stay as they were.
void DisplayUniformityResultsView::loadListedFile(int lastIndex) {
  if (lastIndex < 0 || lastIndex >= resultFiles_.size())
    return;
  const QString path = resultFolder() + resultFiles_.at(lastIndex);
  if (!loadResultFile(path))
    return;
  rebuildGrid();
  const QFileInfo file(path);
  // Some file systems record no creation time; the time of the last change then stands in for it.
  const QDateTime created = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
  ui_._dateTimeLabel->setText(created.toString(Qt::TextDate));
  showDisplayName();
}

// Has two kinds of failure. A file that is gone returns false with no message and no signal, so
// the measuring step's mark stays as it was. Every other failure shows one message and emits the
// signal with false. Success emits it with true, after the grid has been marked as kept.
bool DisplayUniformityResultsView::loadResultFile(const QString& path) {
  // A file listed but gone by now: nothing to say.
  if (!QFileInfo::exists(path))
    return false;
  bool loaded = false;
  // The version is read quietly first: opening a file that is no CxF
  // document at all would put up a box of its own before this page's.
  QFile file(path);
  // If the file can't be opened, the comparison is skipped and the result is false, which leads to
  // the same message as a wrong version.
  const bool isCurrent = file.open(QIODevice::ReadOnly) &&
                         Cxf3UniformityFile1_1::fileVersionOfText(QString::fromUtf8(file.readAll())) ==
                             Cxf3UniformityFile1_1::kVersion1_1;
  // Closed before the document is opened by path, so this method holds no handle on the file
  // during the second read.
  file.close();
  try {
    int version = 0;
    // Only a version 1.1 document opens; the reader fills the shared list
    // only when every grey level of the file fits the current grid.
    std::unique_ptr<Cxf3UniformityFile1_1> document(isCurrent ? Cxf3UniformityFile1_1::open(path, version)
                                                               : nullptr);
    // Without a document or a model to fill, loaded stays false and the message below follows. A
    // caught exception ends the same way, with a log entry added.
    if (document && files_)
      loaded = document->loadAssetFile(path, *files_);
  } catch (const Exception& caught) {
    // Gone or changed between the two reads.
    logDisplayError(LOG_LOCATION, caught.message());
  }
  if (loaded)
    // The grid now is the file's: leaving loses nothing of it.
    model_->uniformityInfo()->keepGridAsItStands();
  else
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to load the measurements."));
  emit sgWorkflowStepSetGreen(uniformityresults::kStepMeasure, loaded);
  return loaded;
}

// Replaces the grid widget instead of updating it, so a pointer taken from gridWidget() is dead
// after the next rebuild. With no cells it returns early and gridWidget_ stays as it is, null if
// none was built yet.
void DisplayUniformityResultsView::rebuildGrid() {
  // Has to be a reference: the widget keeps working on the address passed below, and a local copy
  // would be gone when this method returns.
  QList<QMap<int, KvCT::Patch>>& cells = model_->measurements();
  if (cells.isEmpty())
    return;
  delete gridWidget_;
  gridWidget_ = new GridWidget(ui_._measurementGridWidget, &cells);
  // A new widget knows nothing of earlier choices, so value kinds, grey level and tolerances are
  // handed over each time.
  gridWidget_->setValueKinds(valueKinds_);
  gridWidget_->greyLevel = greyLevel_;
  // The grid judges with the thresholds as set, fractions included.
  gridWidget_->luminanceThreshold = deltaLThreshold_;
  gridWidget_->deltaEThreshold = deltaEThreshold_;
  gridWidget_->deltaEabThreshold = deltaEabThreshold_;
  gridWidget_->setBasePatch();
  ui_._measurementGridWidget->layout()->addWidget(gridWidget_);
  gridWidget_->reportUnmeasured(ui_.gridWarningLabel);
  // A child added to a page already shown would appear only after a pass
  // of the event loop; on a page not shown it comes with the page.
  if (ui_._measurementGridWidget->isVisible())
    gridWidget_->show();
}

// Limits the curve area's width to its content height, or to the stack's width less 30 if that is
// smaller. A stack 800 wide with a height of 500 gives min(770, 500) = 500; a stack 20 wide gives
// -10, which is raised to 0 because a widget can't have a negative width.
void DisplayUniformityResultsView::adjustLayout() {
  const int width = ui_._stackedWidget->width() - 30;
  const int height = ui_._reflectionContainerWidgetCurve->contentAreaSize().height();
  ui_._reflectionContainerWidgetCurve->setFixedWidth(std::max(0, std::min(width, height)));
}

// Shared by the three slots; field is one of the view's members, so the 3-D view sees the new
// value through its pointer. The text step keeps six significant digits: 10.4 comes back as 10.4,
// and 12.3456789 as 12.3457. Neither conversion depends on the locale, so a decimal comma can't
// break it.
void DisplayUniformityResultsView::thresholdChanged(double& field, const char* key, float value) {
  // The slider holds a float: 10.4 typed is 10.3999996 as a double, which a
  // difference of exactly 10.4 % would fail. The float's own decimal digits
  // are the threshold.
  field = QString::number(static_cast<double>(value), 'g', std::numeric_limits<float>::digits10).toDouble();
  // Stored at once: a program that ends without closing this page keeps it.
  QSettings(Product::organizationName(), Product::applicationName()).setValue(QLatin1String(key), field);
  rebuildGrid();
  ui_._dataGrid3DView->repaint();
}

// Each of these slots pairs a member with its key. The pairs must match the constructor's table,
// or a tolerance would come back under another slider at the next start.
void DisplayUniformityResultsView::onDeltaLThresholdChanged(float value) {
  thresholdChanged(deltaLThreshold_, kDeltaLKey, value);
}

void DisplayUniformityResultsView::onDeltaEThresholdChanged(float value) {
  thresholdChanged(deltaEThreshold_, kDeltaEKey, value);
}

void DisplayUniformityResultsView::onDeltaEabThresholdChanged(float value) {
  thresholdChanged(deltaEabThreshold_, kDeltaEabKey, value);
}

// The grid is rebuilt in either mode. The 3-D view gets the level only while it is on show;
// otherwise on__dataGrid3DButton_toggled passes it on later.
void DisplayUniformityResultsView::on__cbGreyLevels_activated(int index) {
  greyLevel_ = ui_._cbGreyLevels->itemData(index).toInt();
  rebuildGrid();
  if (displayMode_ == 1) {
    ui_._dataGrid3DView->greyLevel = greyLevel_;
    ui_._dataGrid3DView->refreshData();
    ui_._dataGrid3DView->repaint();
  }
}

// A type without a case gives an empty list of value kinds. Type 0 gives the same pair the view
// starts with. The 3-D view needs only a repaint here, where a new grey level also needs its data
// refreshed.
void DisplayUniformityResultsView::on__cbResultsType_activated(int index) {
  resultType_ = ui_._cbResultsType->itemData(index).toInt();
  switch (resultType_) {
    case 0: valueKinds_ = {0, 2}; break;
    case 6: valueKinds_ = {6, 7}; break;
    case 8: valueKinds_ = {8, 9}; break;
    default: valueKinds_.clear(); break;
  }
  rebuildGrid();
  if (displayMode_ == 1) {
    ui_._dataGrid3DView->resultType = resultType_;
    ui_._dataGrid3DView->repaint();
  }
}

void DisplayUniformityResultsView::on__dataGrid3DButton_toggled(bool checked) {
  if (checked) {
    displayMode_ = 1;
    ui_._dataGrid3DView->resultType = resultType_;
    // Catches up with a choice made while the grid was on show: if the level went from 0 to 3
    // there, the 3-D view still holds 0, takes 3 and refreshes. An equal level skips the refresh.
    if (ui_._dataGrid3DView->greyLevel != greyLevel_) {
      ui_._dataGrid3DView->greyLevel = greyLevel_;
      ui_._dataGrid3DView->refreshData();
    }
    ui_._dataGrid3DView->repaint();
    ui_._stackedWidget->setCurrentWidget(ui_._dataGrid3DPage);
  } else {
    displayMode_ = 0;
    ui_._stackedWidget->setCurrentWidget(ui_._dataGridPage);
  }
  // Setting a button to the state it already has sends no toggled signal, so the two toggle slots
  // can set each other's buttons without calling back and forth endlessly.
  ui_._dataGridButton->setChecked(!checked);
  ui_._dataGridButton2->setChecked(!checked);
  ui_._dataGrid3DButton->setChecked(checked);
}

// A switch between the views runs both toggle slots, and they set the same mode and page, so it
// doesn't matter which runs first. This one passes no level or type to the 3-D view; that is left
// to the other slot, which runs when the 3-D button becomes checked.
void DisplayUniformityResultsView::on__dataGridButton_toggled(bool checked) {
  displayMode_ = checked ? 0 : 1;
  ui_._stackedWidget->setCurrentWidget(checked ? ui_._dataGridPage : ui_._dataGrid3DPage);
  ui_._dataGridButton->setChecked(checked);
  ui_._dataGridButton2->setChecked(checked);
  ui_._dataGrid3DButton->setChecked(!checked);
}
