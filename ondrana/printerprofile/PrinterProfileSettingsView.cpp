/*
 * Presents the settings record as a page of sliders, combo boxes, ink swatches and a curve or
 * preview area. The constructor builds the widgets, connects them to the model's signals and fills
 * the choices from the record; after that the page follows those signals. The colour space of the
 * running workflow's chart decides which swatches, ink buttons and stack page appear. Each time
 * the page is shown it announces the record again and repaints the ink colours, so changes made
 * while it was hidden appear. Without a model nothing is built, which is why the event handlers
 * test for one first.
 */
#include "printerprofile/PrinterProfileSettingsView.h"

#include "core/BaseSettings.h"
#include "common/ConnectionHelpers.h"
#include "core/DeviceColorValues.h"
#include "core/FolderUtils.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LabColorValue.h"
#include "settings/MessagePresenter.h"
#include "settings/OptionLists.h"
#include "core/OverrideCursor.h"
#include "core/PlusNColor.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/Settings.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers,
// which must not end up inside a namespace.
static void initProfileSettingsPageImages() {
  // Resources linked in from a static library are not registered until their initialiser is called
  // by name; image paths into them would then find nothing.
  Q_INIT_RESOURCE(ProfileSettingsImages);
  Q_INIT_RESOURCE(AssetIcons);
  Q_INIT_RESOURCE(LandingImages);
  Q_INIT_RESOURCE(ImagePatchSetImages);
  Q_INIT_RESOURCE(DisplayQAImages);
  Q_INIT_RESOURCE(UniformityResultsImages);
}

namespace profilesettingsview {

void registerProfileSettingsPageImages() {
  // Each page built with a model asks for the images, but only the first call runs the
  // initialisers; a call from another thread in the meantime waits until they are done.
  static std::once_flag once;
  std::call_once(once, initProfileSettingsPageImages);
}

// Red 255, green 0 and blue 128 give "rgb( 255, 0, 128)"; an alpha value in the colour is dropped.
QString swatchStyle(const QColor& colour) {
  return QStringLiteral("background-color: rgb( %1, %2, %3); border-radius: 3px;")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue());
}

QColor inkColour(const PlusNColor& ink) {
  KvCT::LabColorValue lab(ink.lab);
  KvCT::RgbColorValue rgb;
  // An ink whose Lab value has no sRGB conversion is shown white instead of in an undefined
  // colour.
  if (!lab.convertToSrgb(rgb)) return Qt::white;
  return QColor(rgb);
}

QIcon solidIcon(const QColor& colour) {
  // The size matches the 14 by 14 icon size set on the ink buttons, so the square is not scaled.
  QImage image(14, 14, QImage::Format_RGB32);
  image.fill(colour.rgb());
  return QIcon(QPixmap::fromImage(image));
}

// The combo item of a map's keys in key order, its key as user data.
// Filling writes nothing into the record.
void fillWithKeys(QComboBox* box, const QMap<int, QString>& names, int chosenKey) {
  // Clearing and adding items changes the current index; with signals blocked, no slot takes that
  // for a choice by the user. The blocker lifts itself at the end of the function.
  const QSignalBlocker quiet(box);
  box->clear();
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) box->addItem(it.value(), it.key());
  // The item is found by its text, so of two keys with the same name the first is chosen. A key
  // missing from the map looks up an empty name; the contains() test keeps that from selecting
  // anything, and the box stays on its first item.
  const int index = box->findText(names.value(chosenKey), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0 && names.contains(chosenKey)) box->setCurrentIndex(index);
}

}  // namespace profilesettingsview

using namespace profilesettingsview;

PrinterProfileSettingsView::PrinterProfileSettingsView(PrinterProfileSettingsModel* settingsModel, QWidget* parent)
    : QWidget(parent), model(settingsModel), titleString(tr("Default Settings")) {
  // A page without a model keeps its bare widget: none of the form's members exist, so nothing may
  // touch them.
  if (!model) return;
  // Has to come before setupUi(), so that the form finds its images registered when it loads them.
  registerProfileSettingsPageImages();
  setupUi(this);
  // Switched to words here; setupSliders() supplies them further down.
  _separationRangeTss->setUseText(true);
  setupCurvePlot();
  setupPreviewLabel();
  setupWhitePoint();
  setObjectName(QStringLiteral("_profileSettingsView"));

  // Emptied first, so that the box holds the names of the option list and nothing the form may
  // have put there.
  _versionComboBox->clear();
  for (const QString& name : OptionLists::iccVersionNames()) _versionComboBox->addItem(name);

  assertConnect(model, SIGNAL(sgColorSpaceChanged()), this, SLOT(onColorSpaceChanged()));
  assertConnect(model, SIGNAL(sgProfileSettingsUpdated(const ProfileSettingsInfo&)), this,
                SLOT(onProfileSettingsUpdated(const ProfileSettingsInfo&)));
  assertConnect(model, SIGNAL(sgShowBlackgenerationControls(bool)), this, SLOT(onShowBlackgenerationControls(bool)));
  assertConnect(_inkLimitTss, SIGNAL(dataChanged(float)), this, SLOT(onInkLimitDataChanged(float)));
  assertConnect(_smoothnessTss, SIGNAL(dataChanged(float)), this, SLOT(onSmoothnessDataChanged(float)));
  assertConnect(_contrastTss, SIGNAL(dataChanged(float)), this, SLOT(onContrastDataChanged(float)));
  assertConnect(_saturationTss, SIGNAL(dataChanged(float)), this, SLOT(onSaturationDataChanged(float)));
  assertConnect(_neutralizeGrayTss, SIGNAL(dataChanged(float)), this, SLOT(onNeutralizeGrayDataChanged(float)));
  assertConnect(_blackStartHueLikenessTss, SIGNAL(dataChanged(float)), this,
                SLOT(onBlackStartHueLikenessDataChanged(float)));
  assertConnect(_separationRangeTss, SIGNAL(dataChanged(float)), this, SLOT(onSeparationsRangeDataChanged(float)));
  assertConnect(_maxBlackNeutralAmountTss, SIGNAL(dataChanged(float)), this,
                SLOT(onMaxBlackNeutralAmountDataChanged(float)));
  assertConnect(_blackWidthTss, SIGNAL(dataChanged(float)), this, SLOT(onBlackWidthDataChanged(float)));

  for (QPushButton* ink : {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button})
    ink->setIconSize(QSize(14, 14));
  setupSliders();
  // Button groups are exclusive by default: checking one button unchecks the others of its group.
  // The code that later checks a single button relies on this. The two curve and preview pairs
  // have separate groups, so each pair keeps its own choice.
  channelGroup = new QButtonGroup(this);
  for (QPushButton* b : {_combinedButton, _cyanButton, _magentaButton, _yellowButton, _blackButton})
    channelGroup->addButton(b);
  curvePreviewGroup = new QButtonGroup(this);
  curvePreviewGroup->addButton(_curveButton);
  curvePreviewGroup->addButton(_previewButton);
  curvePreviewGroup2 = new QButtonGroup(this);
  curvePreviewGroup2->addButton(_curveButton2);
  curvePreviewGroup2->addButton(_previewButton2);
  inkGroup = new QButtonGroup(this);
  for (QPushButton* ink : {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button})
    inkGroup->addButton(ink);

  // The chromatic adaptation starts on key 0, while the table size and the perceptual style start
  // on the record's present values.
  fillWithKeys(_chromeAdaptComboBox, BaseSettings::chromaticAdaptationNames(), 0);
  fillWithKeys(_tableSizeComboBox, Settings::profileSizeChoices(), record().tableType());
  fillWithKeys(_perceptualRenderingComboBox, profileStyleNames(), record().perceptualType());

  setupPreviewImages();
  setAcceptDrops(true);
}

PrinterProfileSettingsView::~PrinterProfileSettingsView() = default;

// Neither pointer is tested: callers need a model that holds a record.
ProfileSettingsInfo& PrinterProfileSettingsView::record() const { return *model->profileSettings(); }

void PrinterProfileSettingsView::setupSliders() {
  struct Limits {
    TobrenStyleSliderWidget* slider;
    float lower;
    float upper;
  };
  // Contrast and saturation run to both sides of 0, the other sliders start at 0.
  for (const Limits& l : {Limits{_blackWidthTss, 0, 100}, Limits{_blackStartHueLikenessTss, 0, 90},
                          Limits{_maxBlackNeutralAmountTss, 0, 100}, Limits{_separationRangeTss, 0, 7},
                          Limits{_contrastTss, -50, 50}, Limits{_saturationTss, -50, 50},
                          Limits{_neutralizeGrayTss, 0, 100}, Limits{_smoothnessTss, 0, 100}}) {
    l.slider->setLowerLimit(l.lower);
    l.slider->setUpperLimit(l.upper);
  }
  // Eight words for the eight whole values from 0 to 7, so 0 reads "min", 3 "med" and 7 "max". A
  // changed limit needs a changed list.
  _separationRangeTss->setTextValues({tr("min"), tr("light"), tr("light+"), tr("med"), tr("med+"), tr("heavy"),
                                      tr("heavy+"), tr("max")});
  _separationsLabel->setText(tr("Black curve:"));
  // The help keys stay out of tr(), unlike the label texts, so they are the same in every
  // language.
  _separationsLabel->setWhatsThis(QStringLiteral("separationrange"));
  _maxBlackNeutralAmountLabel->setText(tr("Maximum black:"));
  _maxBlackNeutralAmountLabel->setWhatsThis(QStringLiteral("klmaximum"));
  _blackStartHueLikenessLabel->setText(tr("Black start:"));
  _blackStartHueLikenessLabel->setWhatsThis(QStringLiteral("klstart"));
}

// The curve and the preview are whatever the page has put into their
// containers.
QList<QWidget*> PrinterProfileSettingsView::blackGenerationGroup() const {
  // The widgets that appear and disappear together with the black channel. The two containers are
  // asked on each call because their content can be exchanged, and an empty container adds
  // nothing.
  QList<QWidget*> group = {_inkCoverageLabel,         _inkLimitTss,       _useMaxBlackLabel,
                           _intelligentBlackLabel,    _intelligentBlackCheckBox, _blackStartHueLikenessLabel,
                           _blackStartHueLikenessTss, _maxBlackNeutralAmountLabel, _maxBlackNeutralAmountTss,
                           _separationsLabel,         _separationRangeTss, _blackWidthLabel,
                           _blackWidthTss,            _inkCurveLabel};
  for (QWidget* content :
       {_reflectionContainerWidgetCurve->contentWidget(), _reflectionContainerWidgetImage->contentWidget()})
    if (content) group << content;
  return group;
}

QList<QWidget*> PrinterProfileSettingsView::fullBlackGroup() const {
  // A part of the group above: the ink limit, the maximum black and the black width are left out,
  // so they stay usable when onEnableBlackgenerationControls(false) greys out the rest.
  QList<QWidget*> group = {_separationsLabel,      _separationRangeTss,         _intelligentBlackLabel,
                           _intelligentBlackCheckBox, _blackStartHueLikenessLabel, _blackStartHueLikenessTss};
  for (QWidget* content :
       {_reflectionContainerWidgetCurve->contentWidget(), _reflectionContainerWidgetImage->contentWidget()})
    if (content) group << content;
  return group;
}

void PrinterProfileSettingsView::onSetProfileSettingsTitleString(const QString& title) { titleString = title; }

void PrinterProfileSettingsView::onShowBlackgenerationControls(bool show) {
  for (QWidget* w : blackGenerationGroup()) w->setVisible(show);
}

// Changes only whether the controls can be used; whether they are visible is settled separately by
// onShowBlackgenerationControls.
void PrinterProfileSettingsView::onEnableBlackgenerationControls(bool enable) {
  for (QWidget* w : fullBlackGroup()) w->setEnabled(enable);
}

void PrinterProfileSettingsView::onColorSpaceChanged() {
  if (!model) return;
  // The colour space comes from the running workflow's chart, not from the settings record.
  const int cs = RunningWorkflow::testChartColorSpace();
  QLabel* swatches[] = {_CLabel, _MLabel, _YLabel, _KLabel, _5Label, _6Label, _7Label, _8Label};
  QLabel* extraSwatches[] = {_5Label, _6Label, _7Label, _8Label};
  QPushButton* inks[] = {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};

  // Everything optional is hidden first and each case below shows only what it needs, so nothing
  // remains from the previous colour space. A value outside 0 to 5 leaves just the first three
  // swatches.
  for (QPushButton* b : {_curveButton, _previewButton, _curveButton2, _previewButton2}) b->hide();
  for (QLabel* s : swatches) {
    // An effect can belong to one widget only, so each swatch needs its own. Setting a new one
    // deletes the one before, so repeated calls do not pile up shadows.
    auto* shadow = new QGraphicsDropShadowEffect(s);
    shadow->setOffset(3, 3);
    s->setGraphicsEffect(shadow);
  }
  // The ink colours are set on every call because colour space 0 repaints these three swatches
  // red, green and blue.
  _CLabel->setStyleSheet(QStringLiteral("background-color: rgb(0, 213, 213); border-radius: 3px;"));
  _MLabel->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 128); border-radius: 3px;"));
  _YLabel->setStyleSheet(QStringLiteral("background-color: rgb(234, 234, 0); border-radius: 3px;"));
  _KLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;"));
  _KLabel->hide();
  for (QLabel* s : extraSwatches) s->hide();
  for (QPushButton* b : inks) b->hide();

  QList<PlusNColor> extraInks;
  if (cs == 0) {
    _stackedWidget->setCurrentWidget(_emptyWidgetPage);
    _CLabel->setStyleSheet(QStringLiteral("background-color: rgb(180,0,0); border-radius: 3px;"));
    _MLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,180,0); border-radius: 3px;"));
    _YLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,180); border-radius: 3px;"));
  } else if (cs == 1) {
    for (QPushButton* b : {_curveButton, _previewButton, _curveButton2, _previewButton2}) b->show();
    _stackedWidget->setCurrentWidget(_previewWidgetPage);
    _inkCurveImageLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;"));
    _KLabel->show();
    _previewButton->setChecked(true);
  } else if (cs >= 2 && cs <= 5) {
    // Colour space 2 has one extra ink and 5 has four. For 3, two extra swatches are shown and
    // three ink buttons, as button 0 stands for black, and the colours of channels 1 and 2 are
    // fetched from the model.
    const int extra = cs - 1;
    _stackedWidget->setCurrentWidget(_curveWidgetPage);
    _KLabel->show();
    for (int k = 0; k < extra; ++k) extraSwatches[k]->show();
    for (int k = 0; k <= extra; ++k) inks[k]->show();
    for (int k = 1; k <= extra; ++k) extraInks << model->plusNColor(k);
  }

  _cmyk0Button->setIcon(solidIcon(Qt::black));
  _cmyk0Button->setIconSize(QSize(14, 14));
  // Ink k sits at k - 1 in the list and among the extra swatches but at k among the buttons, whose
  // first place is black. With no extra inks the loop does not run.
  for (int k = extraInks.size(); k >= 1; --k) {
    const QColor colour = inkColour(extraInks.at(k - 1));
    inks[k]->setIcon(solidIcon(colour));
    extraSwatches[k - 1]->setStyleSheet(swatchStyle(colour));
  }

  const bool show = cs > 0;
  onShowBlackgenerationControls(show);
  // A braced list in a range-based for needs one common element type, hence the casts to QWidget*.
  for (QWidget* w : {static_cast<QWidget*>(_maxBlackCheckBox), static_cast<QWidget*>(_separationSettingsWidget),
                     static_cast<QWidget*>(_separationSettingsButton),
                     static_cast<QWidget*>(_defaultSeparationsCheckBox), static_cast<QWidget*>(line_15)})
    w->setVisible(show);

  // In colour space 1 the preview is up first, with extra inks the curve of the black button. The
  // exclusive groups uncheck the other buttons.
  if (cs == 1) {
    _previewButton->setChecked(true);
  } else if (cs > 1) {
    _curveButton->setChecked(true);
    _curveButton2->setChecked(true);
    _cmyk0Button->setChecked(true);
  }
}

void PrinterProfileSettingsView::applyInkColorsAtShow() {
  QPushButton* inks[] = {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};
  QLabel* extraSwatches[] = {_5Label, _6Label, _7Label, _8Label};
  // Black takes the colour of a default PlusNColor, the extra inks that of the model. All five are
  // painted whatever the colour space is; buttons and swatches hidden by onColorSpaceChanged stay
  // hidden.
  for (int k = 0; k <= 4; ++k) {
    const QColor colour = k == 0 ? inkColour(PlusNColor()) : inkColour(model->plusNColor(k));
    inks[k]->setIcon(solidIcon(colour));
    const QString style = swatchStyle(colour);
    if (k == 0) {
      _inkCurveImageLabel->setStyleSheet(style);
      _KLabel->setStyleSheet(style);
    } else {
      extraSwatches[k - 1]->setStyleSheet(style);
    }
  }
}

void PrinterProfileSettingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!model) return;
  // The wait cursor lasts until this object goes out of scope at the end of the function.
  ScopedWaitCursor wait;
  // The model's own signal is emitted from here, so every listener, this page included, takes over
  // the record as it stands now.
  emit model->sgProfileSettingsUpdated(record());
  const int cs = RunningWorkflow::testChartColorSpace();
  // Colour space 0 has no black curve to draw.
  if (cs > 0) model->updateCurve(0);
  const WorkflowKind workflow = RunningWorkflow::kind();
  const bool transmissive =
      workflow == WorkflowKind::PrinterTransmissiveProfile || workflow == WorkflowKind::PrinterTarvoTransmissiveProfile;
  // Importing and exporting settings is offered only in the two transmissive workflows.
  _importSettingsBtn->setVisible(transmissive);
  _exportSettingsBtn->setVisible(transmissive);
  _cmyk0Button->setChecked(true);
  // Comes after the curve update and repaints the swatches with the inks as the model now holds
  // them.
  applyInkColorsAtShow();
  _separationSettingsButton->setChecked(true);
  _separationSettingsWidget->show();
  if (cs == 1) {
    _previewButton->setChecked(true);
    _combinedButton->setChecked(true);
  }
  _separationSettingsButton->setFocus();
}

// Every drag is accepted here; what it carries is examined only when it is dropped.
void PrinterProfileSettingsView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

// Only a custom preview picture is dropped here; settings files and
// profiles arrive through the frame's signals.
void PrinterProfileSettingsView::dropEvent(QDropEvent* event) {
  // While another picture page is up, a drop is ignored without a message.
  if (!model || _imageStackedWidget->currentWidget() != _customImagePage) return;
  const QString path = FolderUtils::filePathFromDrop(event);
  // Lower case lets "PHOTO.TIF" pass as well. Only the ending is tested here, not the content, and
  // a path without one ends in the error message too.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("tif") && suffix != QLatin1String("tiff")) {
    MessagePresenter::show(
        MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
        QCoreApplication::translate("QObject", "Loading image"),
        QCoreApplication::translate(
            "QObject", "There was an error loading the specified image. Only tiff images are supported."));
    return;
  }
  updateImage(path);
}
