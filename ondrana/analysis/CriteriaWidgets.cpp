/*
 * Builds two panels in code: one shows a pass/fail verdict, the other lets the user choose
 * colour-difference formula, observer and illuminant. The verdict panel only receives: the page
 * calls its slots and it changes a text and an icon. The selector mostly sends: a choice in a
 * combo box reaches a private slot, which reads the item's data and emits it as a signal. Slots
 * are bound by object name at the end of each constructor, so the names given to the controls are
 * part of the wiring. The selector keeps the current formula in a member and announces it again
 * whenever it is shown.
 */
#include "analysis/CriteriaWidgets.h"
#include "common/Pictures.h"

#include "settings/CrossLibraryLinker.h"
#include "analysis/QualityStandards.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <mutex>

// Q_INIT_RESOURCE declares a global function, so it cannot be used inside a namespace. That is why
// this helper is static and stands ahead of the unnamed namespace.
static void initAnalysisImages() {
  Q_INIT_RESOURCE(AnalysisImages);
  // The fold button's pictures.
  Q_INIT_RESOURCE(LandingImages);
}

namespace {

// Both constructors call this, and the once-flag makes the second and later calls do nothing.
// Explicit registration matters when the resources sit in a static library, where the linker may
// drop their automatic registration.
void registerAnalysisImages() {
  static std::once_flag once;
  std::call_once(once, initAnalysisImages);
}

// The translation is looked up at the moment of the call, so a label keeps its text until it is
// set again. The context has to match the one under which the text is stored in the translation
// file.
QString formText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// A null help key leaves What's-This unset. The name becomes the object name, and ownership goes
// to the parent.
QLabel* helpLabel(QWidget* parent, const char* name, const char* help) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setMouseTracking(true);
  if (help)
    label->setWhatsThis(QLatin1String(help));
  return label;
}

}  // namespace

// ---- pass / fail ----------------------------------------------------------------

CriteriaPassFailWidget::CriteriaPassFailWidget(QWidget* parent) : QWidget(parent) {
  // Has to happen before the first verdict arrives, because onSetCriteriaResult loads its icons
  // from these resources.
  registerAnalysisImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("CriteriaPassFailForm"));
  resize(562, 62);
  setMouseTracking(true);
  auto* verticalLayout = new QVBoxLayout(this);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // A single style word, not a CSS rule; the same holds for the other style-sheet calls here.
  line->setStyleSheet(QStringLiteral("imageline"));
  verticalLayout->addWidget(line);
  auto* passFail = new QWidget(this);
  passFail->setObjectName(QStringLiteral("_passFailWidget"));
  passFail->setWhatsThis(QStringLiteral("mypassfailwidget"));
  auto* outer = new QHBoxLayout(passFail);
  outer->setObjectName(QStringLiteral("horizontalLayout_2"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("horizontalLayout"));
  row->setSpacing(0);
  row->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  // A plain label in spite of its name: it only carries the caption of the verdict and cannot be
  // clicked.
  _analysisPassFailButton = helpLabel(passFail, "_analysisPassFailButton", nullptr);
  _analysisPassFailButton->setMinimumSize(180, 24);
  _analysisPassFailButton->setStyleSheet(QStringLiteral("noneexpandablebutton"));
  row->addWidget(_analysisPassFailButton);
  row->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  _resultsPassFailValLabel = helpLabel(passFail, "_resultsPassFailValLabel", "analysiscriteria");
  _resultsPassFailValLabel->setFixedSize(80, 28);
  _resultsPassFailValLabel->setStyleSheet(QStringLiteral("datalabel"));
  row->addWidget(_resultsPassFailValLabel);
  // The one expanding item of the row, so it takes the spare width and keeps the icon near the
  // right edge. At the initial width of 562 the other items take 15 + 180 + 5 + 80 + 29 + 22 =
  // 331, which leaves 231 here if the caption stays at its minimum.
  row->addItem(new QSpacerItem(65, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  _resultsPassFailTestLbl = helpLabel(passFail, "_resultsPassFailTestLbl", "analysiscriteria");
  _resultsPassFailTestLbl->setFixedSize(29, 29);
  _resultsPassFailTestLbl->setFrameShape(QFrame::NoFrame);
  row->addWidget(_resultsPassFailTestLbl);
  row->addItem(new QSpacerItem(22, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  outer->addLayout(row);
  verticalLayout->addWidget(passFail);

  setWindowTitle(formText("CriteriaPassFailForm", "Form"));
  _analysisPassFailButton->setText(formText("CriteriaPassFailForm", "Result"));
  _resultsPassFailValLabel->setText(formText("CriteriaPassFailForm", "N/A"));
  QMetaObject::connectSlotsByName(this);
}

// The name has no "on_" prefix, so connecting by name passes over it and the page has to connect
// or call it itself. Text and icon change together so that they cannot contradict each other.
void CriteriaPassFailWidget::onSetCriteriaResult(bool pass) {
  _resultsPassFailValLabel->setText(formText("CriteriaPassFailWidget", pass ? "PASS" : "FAIL"));
  _resultsPassFailTestLbl->setPixmap(QPixmap(pass ? QStringLiteral(":/printerqa/Passed-Icon-Large-29x29.png")
                                                  : QStringLiteral(":/printerqa/Failed-Icon-Large-29x29.png")));
}

// Returns to the state the constructor leaves: "N/A" and no icon.
void CriteriaPassFailWidget::onClearCriteriaResult() {
  _resultsPassFailValLabel->setText(formText("CriteriaPassFailWidget", "N/A"));
  _resultsPassFailTestLbl->clear();
}

// ---- selector ---------------------------------------------------------------------

CriteriaSelectorWidget::CriteriaSelectorWidget(QWidget* parent) : QWidget(parent) {
  registerAnalysisImages();
  // Lets the formula type travel by name through queued connections, which sgSetDeltaEType would
  // need if its receiver lived in another thread.
  qRegisterMetaType<eDeltaEType>("eDeltaEType");
  setObjectName(QStringLiteral("CriteriaSelectorForm"));
  resize(470, 158);
  setMouseTracking(true);
  auto* verticalLayout2 = new QVBoxLayout(this);
  verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout2->setSpacing(0);
  verticalLayout2->setContentsMargins(0, 0, 0, 0);
  auto* line5 = new QFrame(this);
  line5->setObjectName(QStringLiteral("line_5"));
  line5->setMinimumHeight(10);
  line5->setFrameShape(QFrame::HLine);
  line5->setFrameShadow(QFrame::Sunken);
  line5->setStyleSheet(QStringLiteral("imageline"));
  verticalLayout2->addWidget(line5);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setObjectName(QStringLiteral("horizontalLayout_4"));
  buttonRow->setSpacing(0);
  _dataAnalysisButton = new QPushButton(this);
  _dataAnalysisButton->setObjectName(QStringLiteral("_dataAnalysisButton"));
  _dataAnalysisButton->setFlat(true);
  _dataAnalysisButton->setCheckable(true);
  // Checked means unfolded, which matches the criteria area being visible at the start. The fold
  // slot listens to clicked, which setChecked does not emit, so a later change from code must also
  // set the visibility.
  _dataAnalysisButton->setChecked(true);
  _dataAnalysisButton->setMinimumSize(180, 24);
  QFont bold = _dataAnalysisButton->font();
  bold.setWeight(75);
  _dataAnalysisButton->setFont(bold);
  _dataAnalysisButton->setMouseTracking(true);
  _dataAnalysisButton->setWhatsThis(QStringLiteral("analysiscriteria"));
  _dataAnalysisButton->setStyleSheet(QStringLiteral("expandablebutton"));
  QIcon fold;
  // The On picture belongs to the checked, unfolded state and the Off picture to the folded one;
  // the button swaps them without further code.
  fold.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  fold.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  _dataAnalysisButton->setIcon(fold);
  buttonRow->addWidget(_dataAnalysisButton);
  buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout2->addLayout(buttonRow);

  _criteriaWidget = new QWidget(this);
  _criteriaWidget->setObjectName(QStringLiteral("_criteriaWidget"));
  _criteriaWidget->setMouseTracking(true);
  auto* rows = new QVBoxLayout(_criteriaWidget);
  rows->setObjectName(QStringLiteral("verticalLayout"));
  rows->setSpacing(0);
  rows->setContentsMargins(0, 0, 0, 0);
  // Creates one caption and combo box line and hands both back through the reference parameters.
  // The combo name must fit the slot names: "_observerComboBox" is found by
  // on__observerComboBox_currentIndexChanged, hence the double underscore.
  const auto addRow = [&](const char* layoutName, const char* labelName, const char* comboName, QLabel*& label,
                          QComboBox*& combo) {
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(layoutName));
    row->setSpacing(0);
    label = helpLabel(_criteriaWidget, labelName, "analysiscriteria");
    label->setFixedSize(180, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    combo = new QComboBox(_criteriaWidget);
    combo->setObjectName(QLatin1String(comboName));
    combo->setMinimumSize(200, 22);
    combo->setMaximumHeight(22);
    combo->setMouseTracking(true);
    combo->setWhatsThis(QStringLiteral("analysiscriteria"));
    // Makes the Light colour fully transparent in all three states, leaving the other palette
    // colours alone.
    QPalette palette = combo->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setColor(group, QPalette::Light, QColor(255, 255, 255, 0));
    combo->setPalette(palette);
    row->addWidget(combo);
    row->addItem(new QSpacerItem(43, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addLayout(row);
  };
  // Needed only until the texts are set; the widgets themselves live on as children of
  // _criteriaWidget.
  QLabel* deltaELabel = nullptr;
  QLabel* observerLabel = nullptr;
  QLabel* illuminantLabel = nullptr;
  addRow("horizontalLayout_5", "_deltaELabel", "_deltaECbx", deltaELabel, _deltaECbx);
  addRow("horizontalLayout_6", "_observerLabel", "_observerComboBox", observerLabel, _observerComboBox);
  addRow("horizontalLayout_7", "_illuminantLabel", "_illuminantComboBox", illuminantLabel, _illuminantComboBox);
  verticalLayout2->addWidget(_criteriaWidget);
  verticalLayout2->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Fixed));

  setWindowTitle(formText("CriteriaSelectorForm", "Form"));
  _dataAnalysisButton->setText(formText("CriteriaSelectorForm", "Analysis Criteria"));
  deltaELabel->setText(formText("CriteriaSelectorForm", "\u2206E:"));
  observerLabel->setText(formText("CriteriaSelectorForm", "Observer:"));
  illuminantLabel->setText(formText("CriteriaSelectorForm", "Illuminant:"));
  for (QWidget* w : std::initializer_list<QWidget*>{deltaELabel, observerLabel, illuminantLabel, _deltaECbx,
                                                    _observerComboBox, _illuminantComboBox})
    w->setToolTip(QString());

  // The formulas, without the collective entry and the Japan Color rules.
  _deltaEType = QualityStandards::initialDeltaEType();
  // The first item added to an empty box moves its index from -1 to 0 and so signals a change.
  // This flag makes the slots ignore such changes while the boxes are being filled.
  _filling = true;
  _deltaECbx->clear();
  // A QMap iterates in ascending key order, so the formulas are listed by key and not by name.
  const QMap<int, QString>& names = CrossLibraryLinker::deltaEFormulaNames;
  for (auto it = names.constBegin(); it != names.constEnd(); ++it)
    if (it.key() != 0 && it.key() != 6 && it.key() != 7)
      _deltaECbx->addItem(it.value(), QVariant::fromValue(eDeltaEType(it.key())));
  // Compares the item data because position and key differ once keys are left out. With keys 0 to
  // 8, for example, key 8 would stand at position 5.
  for (int i = 0; i < _deltaECbx->count(); ++i)
    if (int(_deltaECbx->itemData(i).value<eDeltaEType>()) == _deltaEType)
      _deltaECbx->setCurrentIndex(i);
  // The item data, not the position, is what the signals carry: the angle for the observer, and 0
  // or 2 for the illuminant.
  _observerComboBox->addItem(QStringLiteral("2"), 2);
  _observerComboBox->addItem(QStringLiteral("10"), 10);
  _illuminantComboBox->addItem(QStringLiteral("D50"), 0);
  _illuminantComboBox->addItem(QStringLiteral("D65"), 2);
  _observerComboBox->setCurrentIndex(0);
  _illuminantComboBox->setCurrentIndex(0);
  _filling = false;
  // Comes last, since it can only find children that already exist and have their names.
  QMetaObject::connectSlotsByName(this);
}

// Tells the page the current formula each time the panel appears, with performAnalysis false
// because nothing was chosen anew.
void CriteriaSelectorWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit sgSetDeltaEType(eDeltaEType(_deltaEType), false);
}

// The formula box is left out on purpose of the switch: it stays usable when the other two are
// disabled.
void CriteriaSelectorWidget::on_set_comboboxes_enabled(bool enabled) {
  _observerComboBox->setEnabled(enabled);
  _illuminantComboBox->setEnabled(enabled);
}

// An emptied box reports index -1, which is ignored. Data that is no formula counts as 0. A choice
// by the user is sent with performAnalysis true, unlike the announcement in showEvent.
void CriteriaSelectorWidget::on__deltaECbx_currentIndexChanged(int index) {
  if (index < 0 || _filling)
    return;
  const QVariant data = _deltaECbx->itemData(index);
  _deltaEType = data.canConvert<eDeltaEType>() ? int(data.value<eDeltaEType>()) : 0;
  emit sgSetDeltaEType(eDeltaEType(_deltaEType), true);
}

void CriteriaSelectorWidget::on__observerComboBox_currentIndexChanged(int index) {
  if (index < 0 || _filling)
    return;
  emit sgSetObserverAngle(_observerComboBox->itemData(index).toInt());
}

// Index 1, "D65", emits 2 and not 1, because the value comes from the item data.
void CriteriaSelectorWidget::on__illuminantComboBox_currentIndexChanged(int index) {
  if (index < 0 || _filling)
    return;
  emit sgSetIlluminant(_illuminantComboBox->itemData(index).toInt());
}

void CriteriaSelectorWidget::on__dataAnalysisButton_clicked(bool checked) { _criteriaWidget->setVisible(checked); }
