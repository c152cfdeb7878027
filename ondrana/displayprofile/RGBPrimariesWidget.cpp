/*
 * Lets the user pick RGB primaries from a list of presets or set them on sliders, as x, y under
 * key 7 or as u', v' under key 8. currentKey_ holds the choice and decides which slider set the
 * primary getters read, with a conversion when the caller wants the other coordinates. A choice in
 * the list, setPrimaries and showEvent all pass through showCustomPage, which selects the slider
 * page and emits sgUseCustomColorSpace. The choice and both slider sets are loaded from
 * WorkflowSettings on show and stored there on hide.
 */
#include "displayprofile/RGBPrimariesWidget.h"

#include "core/Product.h"
#include "displayprofile/OptionsFormParts.h"
#include "core/RGBPrimaries.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/WorkflowSettings.h"
#include "core/YxyColorValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Those of Adobe RGB (1998): red, green, blue as x, y.
constexpr double kDefaultPrimariesXy[6] = {0.64, 0.33, 0.21, 0.71, 0.15, 0.06};

// Sliders run red, green, blue with the first coordinate before the second, so colour i has its
// pair at 2 * i and 2 * i + 1: blue x is entry 4 and blue y entry 5. The default values and the
// stored settings follow the same order, so none of them can be reordered alone.
const char* const kXySliderNames[6] = {"redxTss", "redyTss", "greenxTss", "greenyTss", "bluexTss", "blueyTss"};
const char* const kUvSliderNames[6] = {"reduTss", "redvTss", "greenuTss", "greenvTss", "blueuTss", "bluevTss"};
// One label more than there are sliders: entry 0 stands beside the check box, entry k + 1 beside
// slider k.
const char* const kXyLabelNames[7] = {"label_41", "label_34", "label_35", "label_36", "label_37", "label_38", "label_39"};
const char* const kUvLabelNames[7] = {"label_40", "label_28", "label_29", "label_30", "label_31", "label_32", "label_33"};
const char* const kHelpKey = "displayrgbprimaries";

// The default primaries in u', v', computed with the CIE 1976 formulas.
void defaultPrimariesUv(double out[6]) {
  // Red, for example, has 3 - 2x + 12y = 5.68, so u' is 4 * 0.64 / 5.68, about 0.451, and v' is 9
  // * 0.33 / 5.68, about 0.523.
  for (int k = 0; k < 3; ++k)
    RGBPrimariesWidget::xyToUv(out[2 * k], out[2 * k + 1], kDefaultPrimariesXy[2 * k], kDefaultPrimariesXy[2 * k + 1]);
}

// True only if all six sliders lie within 0.001 of the values. An equality test would fail even on
// untouched defaults, because setSliders passes them through float and 0.64 does not come back as
// the same double.
bool slidersOnValues(TobrenStyleSliderWidget* const sliders[6], const double values[6]) {
  for (int k = 0; k < 6; ++k)
    if (std::fabs(double(sliders[k]->data()) - values[k]) >= 0.001) return false;
  return true;
}

void setSliders(TobrenStyleSliderWidget* const sliders[6], const double values[6]) {
  for (int k = 0; k < 6; ++k) sliders[k]->setData(float(values[k]));
}

// Fills one page of the stack and hands the check box, labels and sliders back through the
// arguments. They are children of the panel, which belongs to the page, so Qt deletes them
// together. The page must not have a layout yet, as one is installed here.
QWidget* primariesPanel(QWidget* page, const char* panelName, const char* layoutName, QCheckBox*& useDefaults,
                        const char* checkName, QLabel* labels[7], const char* const labelNames[7],
                        TobrenStyleSliderWidget* sliders[6], const char* const sliderNames[6]) {
  auto* pageLayout = OptionsFormParts::tightLayout(new QVBoxLayout(page), "");
  auto* panel = new QWidget(page);
  panel->setObjectName(QString::fromLatin1(panelName));
  OptionsFormParts::setHelp(panel, kHelpKey);
  auto* grid = OptionsFormParts::tightLayout(new QGridLayout(panel), layoutName);
  for (int row = 0; row < 7; ++row) {
    labels[row] = OptionsFormParts::rowLabel(panel, labelNames[row]);
    grid->addWidget(labels[row], row, 0);
  }
  useDefaults = new QCheckBox(panel);
  useDefaults->setObjectName(QString::fromLatin1(checkName));
  grid->addWidget(useDefaults, 0, 1);
  // Row 0 is taken by the check box, so slider 2, the green one of the first coordinate, goes to
  // row 3 beside label 3.
  for (int k = 0; k < 6; ++k) {
    sliders[k] = OptionsFormParts::slider(panel, sliderNames[k], kHelpKey);
    sliders[k]->setMinimumWidth(232);
    sliders[k]->setMaximumHeight(22);
    grid->addWidget(sliders[k], k + 1, 1);
  }
  pageLayout->addWidget(panel);
  return panel;
}

}  // namespace

void RGBPrimariesWidget::Form::setupUi(QWidget* widget) {
  if (widget->objectName().isEmpty()) widget->setObjectName(QStringLiteral("RGBPrimariesWidget"));
  widget->resize(627, 192);
  auto* root = OptionsFormParts::tightLayout(new QVBoxLayout(widget), "verticalLayout_12");

  auto* header = new QHBoxLayout;
  header->setObjectName(QStringLiteral("horizontalLayout_20"));
  rgbPrimariesButton = OptionsFormParts::sectionButton(widget, "rgbPrimariesButton", kHelpKey);
  // sectionButton fixes the size at 180 x 24. These two calls free the width again, so the button
  // can grow with a longer text, while the height stays at 24.
  rgbPrimariesButton->setMinimumWidth(180);
  rgbPrimariesButton->setMaximumWidth(QWIDGETSIZE_MAX);
  header->addWidget(rgbPrimariesButton);
  header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  cbColorSpaces = new QComboBox(widget);
  cbColorSpaces->setObjectName(QStringLiteral("cbColorSpaces"));
  cbColorSpaces->setMinimumSize(200, 22);
  OptionsFormParts::setHelp(cbColorSpaces, kHelpKey);
  header->addWidget(cbColorSpaces);
  header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  root->addLayout(header);

  customPrimariesStackedWidget = new QStackedWidget(widget);
  customPrimariesStackedWidget->setObjectName(QStringLiteral("customPrimariesStackedWidget"));
  xyPage = new QWidget;
  xyPage->setObjectName(QStringLiteral("xyPage"));
  xyPrimariesWidget = primariesPanel(xyPage, "xyPrimariesWidget", "gridLayout_xy", chkUseDefaultsXY,
                                     "chkUseDefaultsXY", xyLabels, kXyLabelNames, xySliders, kXySliderNames);
  uvPrimePage = new QWidget;
  uvPrimePage->setObjectName(QStringLiteral("uvPrimePage"));
  uvPrimariesWidget = primariesPanel(uvPrimePage, "uvPrimariesWidget", "gridLayout_uv", chkUseDefaultsUV,
                                     "chkUseDefaultsUV", uvLabels, kUvLabelNames, uvSliders, kUvSliderNames);
  // The pages were made without a parent, and addWidget gives them to the stack. This has to
  // happen within setupUi, because connectSlotsByName searches the widget's children and would
  // otherwise miss the two check boxes.
  customPrimariesStackedWidget->addWidget(xyPage);
  customPrimariesStackedWidget->addWidget(uvPrimePage);
  customPrimariesStackedWidget->setCurrentIndex(0);
  root->addWidget(customPrimariesStackedWidget);

  line_5 = OptionsFormParts::separator(widget, "line_5");
  root->addWidget(line_5);
  retranslateUi(widget);
}

void RGBPrimariesWidget::Form::retranslateUi(QWidget* widget) {
  auto tr = [](const char* text) { return QCoreApplication::translate("RGBPrimariesWidget", text); };
  widget->setWindowTitle(tr("Form"));
  rgbPrimariesButton->setText(tr("RGB Primaries"));
  const char* const xyTexts[7] = {"Use defaults:", "Red x:", "y:", "Green x:", "y:", "Blue x:", "y:"};
  const char* const uvTexts[7] = {"Use defaults:", "Red u':", "v':", "Green u':", "v':", "Blue u':", "v':"};
  for (int k = 0; k < 7; ++k) {
    xyLabels[k]->setText(tr(xyTexts[k]));
    uvLabels[k]->setText(tr(uvTexts[k]));
  }
}

RGBPrimariesWidget::RGBPrimariesWidget(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Form>()) {
  ui_->setupUi(this);
  // Joins the on_<object name>_<signal> slots to the children of that name. It must follow
  // setupUi, and renaming cbColorSpaces, chkUseDefaultsXY or chkUseDefaultsUV there without
  // renaming the slots would silently cut the connection.
  QMetaObject::connectSlotsByName(this);
  ui_->customPrimariesStackedWidget->hide();
  fillColorSpaces();
  for (TobrenStyleSliderWidget* s : ui_->xySliders) {
    // Three decimals match the 0.001 tolerance of slidersOnValues.
    s->setNumDecimal(3);
    s->setLowerLimit(0);
    s->setUpperLimit(0.9f);
  }
  for (TobrenStyleSliderWidget* s : ui_->uvSliders) {
    s->setNumDecimal(3);
    s->setLowerLimit(0);
    s->setUpperLimit(0.6f);
  }
}

RGBPrimariesWidget::~RGBPrimariesWidget() = default;

void RGBPrimariesWidget::fillColorSpaces() {
  ui_->cbColorSpaces->clear();
  const QMap<int, QString>& names = RGBPrimaries::primariesNames();
  // Each entry carries its key as item data, because a preset that is left out shifts the rows:
  // with keys counted from 0 and key 3 missing, key 4 sits in row 3. Code that needs the key must
  // therefore read the data, not the index.
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    if (Product::offersPrimariesPreset(it.key())) ui_->cbColorSpaces->addItem(it.value(), it.key());
}

void RGBPrimariesWidget::setPrimaries(const RGBPrimaries& primaries) {
  currentKey_ = primaries.choice;
  // A preset that is not in the list gives -1 and leaves the box without a selection, but
  // currentKey_ still keeps the key.
  ui_->cbColorSpaces->setCurrentIndex(ui_->cbColorSpaces->findData(currentKey_));
  if (primaries.isCustom()) {
    const double values[6] = {primaries.redX,   primaries.redY,  primaries.greenX,
                              primaries.greenY, primaries.blueX, primaries.blueY};
    // For key 8 the X and Y fields go to the u', v' sliders as they are, without conversion.
    setSliders(currentKey_ == 8 ? ui_->uvSliders : ui_->xySliders, values);
  }
  showCustomPage(currentKey_);
}

void RGBPrimariesWidget::selectCustomKind(int key) {
  currentKey_ = key;
  const QString name = RGBPrimaries::primariesNames().value(key);
  // An unknown key has an empty name and clears the selection without a text search. A name that
  // is missing from the list ends at -1 as well.
  ui_->cbColorSpaces->setCurrentIndex(name.isEmpty() ? -1 : ui_->cbColorSpaces->findText(name));
  if (key == 7 || key == 8) {
    showCustomPage(key);
    return;
  }
  // Unlike a choice in the list, native primaries never count as custom here.
  ui_->customPrimariesStackedWidget->hide();
  emit sgUseCustomColorSpace(false);
}

// Emits the signal exactly once on either path. Key 6 has no sliders to show, yet it still reports
// a custom space where the product offers native primaries; other keys without a page report
// false.
void RGBPrimariesWidget::showCustomPage(int key) {
  if (key == 7 || key == 8) {
    ui_->customPrimariesStackedWidget->setCurrentWidget(key == 8 ? ui_->uvPrimePage : ui_->xyPage);
    ui_->customPrimariesStackedWidget->show();
    emit sgUseCustomColorSpace(true);
    return;
  }
  ui_->customPrimariesStackedWidget->hide();
  emit sgUseCustomColorSpace(key == 6 && Product::offersNativePrimaries());
}

bool RGBPrimariesWidget::xyToUv(double& u, double& v, double x, double y) {
  KvCT::UVPrimeColorValue value;
  // u and v are written only after a successful conversion, so on failure the caller's variables
  // keep what they held.
  if (!value.fromxy(x, y)) return false;
  u = value.u();
  v = value.v();
  return true;
}

bool RGBPrimariesWidget::uvToXy(double& x, double& y, double u, double v) {
  return KvCT::UVPrimeColorValue({u, v}).convertToxy(x, y);
}

// Gives the x, y of colour index, 0 to 2; green, index 1, reads sliders 2 and 3. Key 7 is read
// directly and key 8 is converted. Any other key returns false and leaves x and y alone, as the
// sliders do not describe a preset, so callers must test the result before using the values.
bool RGBPrimariesWidget::primary(int index, double& x, double& y) const {
  if (currentKey_ == 7) {
    x = ui_->xySliders[2 * index]->data();
    y = ui_->xySliders[2 * index + 1]->data();
    return true;
  }
  if (currentKey_ == 8)
    return uvToXy(x, y, ui_->uvSliders[2 * index]->data(), ui_->uvSliders[2 * index + 1]->data());
  return false;
}

// The mirror of primary: key 8 is read directly, key 7 goes through xyToUv, and other keys return
// false with u and v unchanged.
bool RGBPrimariesWidget::primaryUv(int index, double& u, double& v) const {
  if (currentKey_ == 8) {
    u = ui_->uvSliders[2 * index]->data();
    v = ui_->uvSliders[2 * index + 1]->data();
    return true;
  }
  if (currentKey_ == 7)
    return xyToUv(u, v, ui_->xySliders[2 * index]->data(), ui_->xySliders[2 * index + 1]->data());
  return false;
}

bool RGBPrimariesWidget::redPrimary(double& x, double& y) const { return primary(0, x, y); }
bool RGBPrimariesWidget::greenPrimary(double& x, double& y) const { return primary(1, x, y); }
bool RGBPrimariesWidget::bluePrimary(double& x, double& y) const { return primary(2, x, y); }
bool RGBPrimariesWidget::redPrimaryUv(double& u, double& v) const { return primaryUv(0, u, v); }
bool RGBPrimariesWidget::greenPrimaryUv(double& u, double& v) const { return primaryUv(1, u, v); }
bool RGBPrimariesWidget::bluePrimaryUv(double& u, double& v) const { return primaryUv(2, u, v); }

void RGBPrimariesWidget::on_cbColorSpaces_activated(int index) {
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex. That is why
  // setPrimaries and showEvent set currentKey_ and call showCustomPage themselves.
  currentKey_ = ui_->cbColorSpaces->itemData(index).toInt();
  showCustomPage(currentKey_);
}

void RGBPrimariesWidget::on_chkUseDefaultsXY_stateChanged(int state) {
  // Clearing the box leaves the sliders alone, so checkXyDefaults can uncheck it without losing
  // the values it has just compared.
  if (state != Qt::Checked) return;
  setSliders(ui_->xySliders, kDefaultPrimariesXy);
  emit sgUseCustomColorSpace(true);
}

void RGBPrimariesWidget::on_chkUseDefaultsUV_stateChanged(int state) {
  if (state != Qt::Checked) return;
  double uv[6];
  // Computed from the x, y defaults on each use, so there is only one table of defaults to
  // maintain.
  defaultPrimariesUv(uv);
  setSliders(ui_->uvSliders, uv);
  emit sgUseCustomColorSpace(true);
}

void RGBPrimariesWidget::checkXyDefaults() {
  // Going from unchecked to checked also runs the stateChanged slot, which writes the exact
  // defaults over values that were merely within the tolerance. If the state stays the same, Qt
  // emits nothing and the sliders are not written.
  ui_->chkUseDefaultsXY->setChecked(slidersOnValues(ui_->xySliders, kDefaultPrimariesXy));
  emit sgUseCustomColorSpace(true);
}

void RGBPrimariesWidget::checkUvDefaults() {
  double uv[6];
  defaultPrimariesUv(uv);
  ui_->chkUseDefaultsUV->setChecked(slidersOnValues(ui_->uvSliders, uv));
  emit sgUseCustomColorSpace(true);
}

void RGBPrimariesWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  WorkflowSettings* settings = WorkflowSettings::instance();
  const int last = settings->lastRGBPrimary();
  QComboBox* box = ui_->cbColorSpaces;
  // A stored preset that is not in the list gives -1 from findData, and the first entry is taken
  // instead, as it is when nothing was stored (-1). With an empty list nothing is selected and the
  // key becomes 0.
  int index = last == -1 ? -1 : box->findData(last);
  if (index < 0) index = 0;
  box->setCurrentIndex(box->count() ? index : -1);
  currentKey_ = box->count() ? box->itemData(index).toInt() : 0;
  showCustomPage(currentKey_);

  // Both slider sets are loaded whatever the key is, since the user can change to either page
  // while the widget is shown.
  double xy[6];
  if (settings->lastRGBPrimaryXy(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5])) {
    setSliders(ui_->xySliders, xy);
    checkXyDefaults();
  } else {
    // With no stored values, checking the box brings in the defaults by way of its stateChanged
    // slot.
    ui_->chkUseDefaultsXY->setChecked(true);
  }
  double uv[6];
  if (settings->lastRGBPrimaryUv(uv[0], uv[1], uv[2], uv[3], uv[4], uv[5])) {
    setSliders(ui_->uvSliders, uv);
    checkUvDefaults();
  } else {
    ui_->chkUseDefaultsUV->setChecked(true);
  }
  // Must stay last: restoring the sliders and check boxes above can emit true even when a preset
  // is selected, and for a stored 0 or 1 this final signal takes that back.
  emit sgUseCustomColorSpace(last != 0 && last != 1);
}

void RGBPrimariesWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  WorkflowSettings* settings = WorkflowSettings::instance();
  settings->setLastRGBPrimary(currentKey_);
  double xy[6], uv[6];
  // Both sets are collected, including the one on the page not in view, so that the next showEvent
  // does not overwrite it with older values.
  for (int k = 0; k < 6; ++k) {
    xy[k] = ui_->xySliders[k]->data();
    uv[k] = ui_->uvSliders[k]->data();
  }
  settings->setLastRGBPrimaryXy(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]);
  settings->setLastRGBPrimaryUv(uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]);
}
