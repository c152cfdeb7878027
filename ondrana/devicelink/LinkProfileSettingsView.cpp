/*
 * Runs the device-link settings page: it shows the current workflow's link record in the form's
 * controls and writes changes made there back to it. Edits follow one path: a slot stores the new
 * value, then onUpdateView works out which controls are visible, enabled and listed, and ends by
 * asking the model for a new black curve, which returns through a signal to the plot. The fields
 * channel_ and linkType_ hold the selection between calls. The page is connected to the workflow's
 * model from showEvent to hideEvent. Settings can also be saved to and loaded from a file.
 */
#include "devicelink/LinkProfileSettingsView.h"

#include "printerprofile/BlackCurvePlot.h"
#include "common/ConnectionHelpers.h"
#include "devicelink/DeviceLinkPagesRegistration.h"
#include "core/Product.h"
#include "core/WorkflowKind.h"
#include "formats/cxf3/Cxf3LinkProfileSettingsFile.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "core/Logger.h"
#include "settings/OptionLists.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <vector>

namespace linksettings {

constexpr Step kSettingsStep = Step::DeviceLinkProfileSettings;
// Channel numbers follow kChannels and the button array in selectChannel: 0 to 3 are cyan,
// magenta, yellow and black, 4 to 6 red, green and blue.
constexpr int kBlack = 3;
constexpr int kRed = 4;
// Serves both as the key of the Preserve Text entry and as its position in the box; the two agree
// because keys 0 and 1 come before it.
constexpr int kPreserveText = 2;
const QString kSuffix = QStringLiteral(".lsxf");

struct Channel {
  const char* caption;
};
// The captions are only marked for translation here and translated by tr() when a channel is
// selected, so a language loaded after start-up still applies. The position in the array is the
// channel number.
const Channel kChannels[7] = {{QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Cyan:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Magenta:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Yellow:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Black:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Red:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Green:")},
                              {QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Blue:")}};

// Codes 9 and 16 themselves count as ink; 5 and 29, which the page tests separately, do not.
bool inkBased(int colorSpace) { return colorSpace >= 9 && colorSpace <= 16; }

// A slider's value as the record stores it: truncated toward zero.
int sliderValue(const TobrenStyleSliderWidget* slider) { return int(std::trunc(slider->data())); }

int codeOf(LinkProfileWorkflow* link, int side) {
  // 29 stays in place if the call below leaves the variable alone; it is also the code
  // LinkProfileReader gives without a link.
  int colorSpace = 29;
  link->profileColorSpace(side, colorSpace);
  return colorSpace;
}

// The item whose text is the name of `key` in `names`; 0 when none.
int itemFor(const QComboBox* box, const QMap<int, QString>& names, int key) {
  // A missing key selects the first item instead of leaving the box without a selection.
  if (!names.contains(key))
    return 0;
  // The search goes by text because positions and keys differ as soon as an entry is left out:
  // with keys 1, 3 and 4, key 4 stands at index 2. The match is exact, so "Color" is not taken for
  // one of the longer names that begin with it.
  const int index = box->findText(names.value(key), Qt::MatchExactly | Qt::MatchCaseSensitive);
  return index < 0 ? 0 : index;
}

} // namespace linksettings

using namespace linksettings;

// The order matters here. The images are loaded before the form asks for its pictures, and the
// plot has to exist before a channel is selected: selecting one can change the preserve box, whose
// slot runs onUpdateView, and that uses plot_.
LinkProfileSettingsView::LinkProfileSettingsView(QWidget* parent) : QWidget(parent) {
  loadDeviceLinkPageImages();
  setObjectName(QStringLiteral("gLinkProfileSettingsView"));
  ui.setupUi(this);
  fillVersionList();
  // Emitting sgUpdateView thus ends in this page's own refresh; the functions that take over
  // loaded settings use it.
  assertConnect(this, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()), Qt::AutoConnection);
  ui.label_4->hide();
  plot_ = new BlackCurvePlot(this);
  ui._reflectionContainerWidgetCurve->setContentWidget(plot_);
  plot_->setStyleSheet(QString());
  plot_->setupPlot();
  // Only the lower limit is fixed; onUpdateView sets the upper one from the workflow.
  ui.sliderTotalInkCoverage->setLowerLimit(140);
  on_btnBlack_clicked();
}

QWidget* LinkProfileSettingsView::curvePlot() const { return plot_; }

// Only black has a third choice. The keys run 0, 1, 2 without a gap, which allows
// on_cbSolidInkMapping_activated to store the box's index as the mapping; a new entry has to keep
// that.
QMap<int, QString> LinkProfileSettingsView::solidInkMappingNames(int channel) {
  QMap<int, QString> names;
  names.insert(0, QObject::tr("Use Color Managed Solid"));
  names.insert(1, QObject::tr("Force 100% Solid"));
  if (channel == kBlack)
    names.insert(kPreserveText, QObject::tr("Preserve Text"));
  return names;
}

// The keys are the values stored as blackGenerationType. The page shows black-generation rows for
// 3 and 4, and the curve for 4 alone.
QMap<int, QString> LinkProfileSettingsView::allLinkTypeNames() {
  return {{0, QObject::tr("Color")},
          {1, QObject::tr("Color, Use Destination Black Generation (default)")},
          {2, QObject::tr("Color, Use Source Black Generation")},
          {3, QObject::tr("Color, Save Ink")},
          {4, QObject::tr("Color, Custom Black Generation")},
          {5, QObject::tr("Spectral")}};
}

// Replaces the form's two items by the names from OptionLists, in ascending key order. The
// record's version is used as a position in that list, not looked up by key.
void LinkProfileSettingsView::fillVersionList() {
  ui.cbVersion->clear();
  const QMap<int, QString> names = OptionLists::iccVersionNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) ui.cbVersion->addItem(it.value());
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    ui.cbVersion->setCurrentIndex(link->record().profileVersion);
}

// ---- Showing

void LinkProfileSettingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  // A page can be shown many times. The flag keeps the connection single, since Qt would otherwise
  // call the slot once per connection. The workflow's step is set only together with a new
  // connection.
  if (link && !curveConnected_) {
    assertConnect(&link->linkSettingsModel(), SIGNAL(sgUpdateCurve(QList<BlackCoordinate>)), this,
                  SLOT(onUpdateCurve(QList<BlackCoordinate>)), Qt::AutoConnection);
    curveConnected_ = true;
    link->setCurrentStep(kSettingsStep);
  }
  // Filling comes first because onUpdateView works from linkType_, which is read from the workflow
  // here. The connection above has to be in place by then, or the curve announced at the end of
  // the refresh would not reach the plot.
  updateControlsFromWorkflow();
  onUpdateView();
}

// Undoes the connection made in showEvent, so a hidden page draws no curves and the next show
// connects to the workflow that is current then.
void LinkProfileSettingsView::hideEvent(QHideEvent* event) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (link && curveConnected_) {
    assertDisconnect(&link->linkSettingsModel(), SIGNAL(sgUpdateCurve(QList<BlackCoordinate>)), this,
                     SLOT(onUpdateCurve(QList<BlackCoordinate>)));
    curveConnected_ = false;
  }
  QWidget::hideEvent(event);
}

// ---- Filling and refreshing

void LinkProfileSettingsView::updateControlsFromWorkflow() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const LinkProfileInfo& record = link->record();
  ui.cbColorMapping->setCurrentIndex(record.colorMapping);
  // The type is taken from the workflow's method, not from the record's field, and kept in
  // linkType_, on which the refresh relies.
  linkType_ = link->blackGenerationType();
  ui.cbLinkType->setCurrentIndex(itemFor(ui.cbLinkType, linkTypeNames_, linkType_));
  {
    // Without the blocker a change of the box would run its slot, which refreshes the whole page
    // while the controls below still show old values.
    const QSignalBlocker block(ui.chkPreserveColor);
    ui.chkPreserveColor->setChecked(link->preserveColor(channel_));
  }
  // Level belongs to sliderToneRange and spread to sliderColorRange; the two slots,
  // updatePreserveColor and applySolidInkMapping use the same pairs.
  ui.sliderToneRange->setData(float(link->preserveColorLevel(channel_)));
  ui.sliderColorRange->setData(float(link->preserveColorSpread(channel_)));
  ui.sliderBlackStart->setUpperLimit(90);
  ui.sliderBlackStart->setData(float(record.blackStart));
  ui.sliderMaxiumBlack->setData(float(record.maxBlack));
  ui.cbBlackCurve->setCurrentIndex(record.blackCurve);
  ui.sliderBlackWidth->setData(float(record.blackWidth));
  // A change here does run the box's slot; it writes back the value just read and refreshes the
  // page, so this field stays the same.
  ui.chkIntelligentBlack->setChecked(record.intelligentBlack);
  ui.sliderTotalInkCoverage->setData(float(record.totalInkCoverage));
  ui.cbTableSize->setCurrentIndex(record.linkTableSize);
  // Index 2 is Medium, so the warning belongs to the two larger sizes.
  showTableSizeWarning(record.linkTableSize > 2);
}

// Brings the page in line with the record and the two profiles. It runs after every edit of the
// record and can be entered again through the preserve box's slot, so a repeated pass has to
// settle on the same state. Lists are rebuilt before an item is selected in them, and the curve
// comes last.
void LinkProfileSettingsView::onUpdateView() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const int src = codeOf(link, 0);
  const int dst = codeOf(link, 1);
  const bool inkSrc = inkBased(src);
  const bool inkDst = inkBased(dst);
  // Type 3 saves ink and type 4 is custom; the black rows need one of these and an ink
  // destination. Type 4 with a destination of code 5, for example, hides them.
  const bool blackGeneration = linkType_ == 3 || linkType_ == 4;
  const bool e = inkDst && blackGeneration;
  const LinkProfileInfo& record = link->record();
  // An embedded version of 2 decides what the box shows, whatever version is recorded; the record
  // itself is not changed.
  ui.cbVersion->setCurrentIndex(record.embeddedProfileVersion == 2 ? 2 : record.profileVersion);
  updateLinkTypeList();
  // The list was emptied and refilled just before, which loses the selection. A type that is no
  // longer offered shows the first entry, while linkType_ keeps its number.
  ui.cbLinkType->setCurrentIndex(itemFor(ui.cbLinkType, linkTypeNames_, linkType_));
  ui.btnLinkType->setChecked(e);
  ui.LinkTypeBlackGenWidget->setVisible(e);
  ui.widget_6->setVisible(e);
  ui._inkCurveImageLabel->setEnabled(e);
  updateSolidInkMappingList();
  ui.totalInkCoverageWidget->setVisible(inkDst);
  // For an ink destination, type 3 shows these rows greyed out and type 4 makes them editable. The
  // maximum and the width are not in the loop and stay enabled for both.
  const bool custom = linkType_ == 4 && inkDst;
  for (QWidget* w : {static_cast<QWidget*>(ui.labelBlackCurve), static_cast<QWidget*>(ui.cbBlackCurve),
                     static_cast<QWidget*>(ui.lblIntelligentBlack), static_cast<QWidget*>(ui.chkIntelligentBlack),
                     static_cast<QWidget*>(ui.labelBlackStart), static_cast<QWidget*>(ui.sliderBlackStart)})
    w->setEnabled(custom);
  plot_->setVisible(custom);
  // The curve's caption and frame go with the curve: without one they would
  // stand empty. The column keeps its place, so the settings keep theirs.
  ui.widget_5->setVisible(custom);
  ui.widget->setVisible(custom);
  updatePreserveColor();
  // With no ink on either side black cannot stay selected, so the page moves to red before the
  // button goes grey. Testing for an enabled button keeps later refreshes from doing it again,
  // which would throw the user off the channel just chosen.
  if (!inkSrc && !inkDst && ui.btnBlack->isEnabled())
    on_btnRed_clicked();
  ui.btnBlack->setEnabled(inkSrc || inkDst);
  // The ceiling is set before the value, so the recorded figure goes onto the slider under the
  // limit that holds now.
  ui.sliderTotalInkCoverage->setUpperLimit(float(link->maxTotalInkCoverage()));
  ui.sliderTotalInkCoverage->setData(float(record.totalInkCoverage));
  updateCurvePanel();
}

// Decides which link types the two profiles allow. A destination of code 5, or code 29 on either
// side, leaves plain Color. Otherwise type 1 needs a destination with printer parameters, type 2 a
// source other than 5, while 3 and 4 are offered without further conditions. Spectral joins when
// both sides have printer parameters. For source 5 and an ink destination with parameters the keys
// are 1, 3 and 4, plus 5 if the source has them too.
void LinkProfileSettingsView::updateLinkTypeList() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const int src = codeOf(link, 0);
  const int dst = codeOf(link, 1);
  const bool bothOwn = link->hasPrinterParameters(0) && link->hasPrinterParameters(1);
  const QMap<int, QString> all = allLinkTypeNames();
  linkTypeNames_.clear();
  if (dst == 5 || dst == 29 || src == 29) {
    linkTypeNames_.insert(0, all.value(0));
  } else {
    if (link->hasPrinterParameters(1))
      linkTypeNames_.insert(1, all.value(1));
    if (src != 5)
      linkTypeNames_.insert(2, all.value(2));
    linkTypeNames_.insert(3, all.value(3));
    linkTypeNames_.insert(4, all.value(4));
  }
  if (bothOwn)
    linkTypeNames_.insert(5, all.value(5));
  ui.cbLinkType->clear();
  for (auto it = linkTypeNames_.cbegin(); it != linkTypeNames_.cend(); ++it) ui.cbLinkType->addItem(it.value());
}

// Rebuilds the list for channel_ and then applies the choice, since leaving black drops the
// Preserve Text entry. Without a workflow, mapping 0 is shown.
void LinkProfileSettingsView::updateSolidInkMappingList() {
  solidInkNames_ = solidInkMappingNames(channel_);
  ui.cbSolidInkMapping->clear();
  for (auto it = solidInkNames_.cbegin(); it != solidInkNames_.cend(); ++it)
    ui.cbSolidInkMapping->addItem(it.value());
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  const int mapping = link ? link->preserveColorMapping(channel_) : 0;
  ui.cbSolidInkMapping->setCurrentIndex(itemFor(ui.cbSolidInkMapping, solidInkNames_, mapping));
  applySolidInkMapping();
}

void LinkProfileSettingsView::applySolidInkMapping() {
  // Index 2 is in the list only for black, so the fixed kBlack below is the selected channel
  // whenever this is true.
  const bool preserveText = ui.cbSolidInkMapping->currentIndex() == kPreserveText;
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (preserveText) {
    ui.sliderColorRange->setData(0);
    ui.sliderToneRange->setData(0);
    // The zeros also go into the workflow, so black's earlier spread and level do not come back
    // when another mapping is chosen later.
    if (link) {
      link->setPreserveColorSpread(kBlack, 0);
      link->setPreserveColorLevel(kBlack, 0);
    }
  } else if (link) {
    ui.sliderColorRange->setData(float(link->preserveColorSpread(channel_)));
    ui.sliderToneRange->setData(float(link->preserveColorLevel(channel_)));
  }
  for (QWidget* w : {static_cast<QWidget*>(ui.sliderColorRange), static_cast<QWidget*>(ui.lblToneRange),
                     static_cast<QWidget*>(ui.lblTonePercent), static_cast<QWidget*>(ui.sliderToneRange),
                     static_cast<QWidget*>(ui.lblColorRange), static_cast<QWidget*>(ui.lblColorPercent)})
    w->setEnabled(!preserveText);
}

void LinkProfileSettingsView::updatePreserveColor() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const int src = codeOf(link, 0);
  const int dst = codeOf(link, 1);
  // False only for black with code 5 on both sides. For source 10 and destination 5 the second
  // half is true, so black may be preserved.
  const bool allowed = !(channel_ == kBlack && dst == 5) || src != 5;
  // The box's own handler runs on a change and refreshes; the nesting ends
  // because the second pass finds the box in its state.
  ui.chkPreserveColor->setChecked(link->preserveColor(channel_) && allowed);
  ui.widgetSpreadColor->setEnabled(ui.chkPreserveColor->isChecked());
  // What the box shows is written back, so a combination that is not allowed also clears the
  // setting in the workflow.
  link->setPreserveColor(channel_, ui.chkPreserveColor->isChecked());
  ui.sliderToneRange->setData(float(link->preserveColorLevel(channel_)));
  ui.sliderColorRange->setData(float(link->preserveColorSpread(channel_)));
}

void LinkProfileSettingsView::updateCurvePanel() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  plot_->setCurveColors(QColor(0, 0, 0), QColor(255, 255, 255));
  // The curve comes back inside this call: the model emits sgUpdateCurve, which runs onUpdateCurve
  // directly as long as the page is connected.
  link->linkSettingsModel().updateCurve();
  ui._inkCurveLabel->setText(codeOf(link, 0) == 5 && codeOf(link, 1) == 5 ? QString() : tr("Black curve"));
  plot_->setYAxisTitle(QStringLiteral("K%"));
  ui._inkCurveImageLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;"));
}

void LinkProfileSettingsView::onUpdateCurve(QList<BlackCoordinate> curveVals) {
  std::vector<double> x, y;
  x.reserve(size_t(curveVals.size()));
  y.reserve(size_t(curveVals.size()));
  for (const BlackCoordinate& point : curveVals) {
    // The axes are exchanged: a point's y runs along the plot's horizontal axis and its x goes
    // upward, on the axis titled K%.
    x.push_back(point.y());
    y.push_back(point.x());
  }
  plot_->setSplineValues(x.data(), y.data(), int(x.size()));
}

void LinkProfileSettingsView::showTableSizeWarning(bool shown) {
  ui._tableSizeWarningIcon->setVisible(shown);
  ui._tableSizeWarningLabel->setVisible(shown);
}

// ---- Channels

void LinkProfileSettingsView::selectChannel(int channel) {
  // The channel has to be set first, as the helpers below read channel_. The button is checked
  // last because resetChannelButtons unchecks all seven.
  channel_ = channel;
  updateSolidInkMappingList();
  ui.lblPreserveChannel->setText(tr(kChannels[channel].caption));
  resetChannelButtons();
  QPushButton* buttons[7] = {ui.btnCyan, ui.btnMagenta, ui.btnYellow, ui.btnBlack, ui.btnRed, ui.btnGreen, ui.btnBlue};
  buttons[channel]->setChecked(true);
}

void LinkProfileSettingsView::resetChannelButtons() {
  // Choosing a channel also opens the purity section, so its settings come into view even if it
  // was collapsed.
  ui.widgetColorPurity->show();
  ui.btnColorPurity->setChecked(true);
  for (QPushButton* b : {ui.btnCyan, ui.btnMagenta, ui.btnYellow, ui.btnBlack, ui.btnRed, ui.btnGreen, ui.btnBlue})
    b->setChecked(false);
  updatePreserveColor();
}

void LinkProfileSettingsView::on_btnCyan_clicked() { selectChannel(0); }
void LinkProfileSettingsView::on_btnMagenta_clicked() { selectChannel(1); }
void LinkProfileSettingsView::on_btnYellow_clicked() { selectChannel(2); }
void LinkProfileSettingsView::on_btnBlack_clicked() { selectChannel(3); }
void LinkProfileSettingsView::on_btnRed_clicked() { selectChannel(4); }
void LinkProfileSettingsView::on_btnGreen_clicked() { selectChannel(5); }
void LinkProfileSettingsView::on_btnBlue_clicked() { selectChannel(6); }

// ---- Sections

void LinkProfileSettingsView::on_generalSettingsButton_clicked(bool checked) {
  ui.preferencesWidget->setVisible(checked);
}

void LinkProfileSettingsView::on_btnColorPurity_clicked(bool checked) { ui.widgetColorPurity->setVisible(checked); }

void LinkProfileSettingsView::on_btnLinkType_clicked(bool checked) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  const bool inkDst = link && inkBased(codeOf(link, 1));
  // The section opens only under the conditions onUpdateView uses; otherwise a click changes just
  // the button's own state. Without a workflow inkDst is false and the rows stay hidden.
  ui.LinkTypeBlackGenWidget->setVisible((linkType_ == 3 || linkType_ == 4) && inkDst && checked);
}

// ---- Editors of the record

void LinkProfileSettingsView::on_chkPreserveColor_stateChanged(int) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  // The setting has to be stored before the refresh, which reads it back and would otherwise
  // return the box to its old state.
  link->setPreserveColor(channel_, ui.chkPreserveColor->isChecked());
  onUpdateView();
}

// activated comes only from a choice by the user, so filling the box in code does not end up here;
// the same holds for the other combo box slots.
void LinkProfileSettingsView::on_cbVersion_activated(const QString& versionSelected) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->setProfileVersion(versionSelected);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_cbColorMapping_activated(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // The position itself is the stored value, so it depends on the item order in the form.
    link->record().colorMapping = ui.cbColorMapping->currentIndex();
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_cbSolidInkMapping_activated(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->setPreserveColorMapping(channel_, ui.cbSolidInkMapping->currentIndex());
    // Preserve Text has to zero both ranges before the refresh reads them back.
    applySolidInkMapping();
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_cbLinkType_activated(int index) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  const QString text = ui.cbLinkType->itemText(index);
  // The index cannot be stored, since types left out shift the positions: with keys 1, 3 and 4,
  // the second item is type 3. A text that is not found gives 0.
  int type = 0;
  for (auto it = linkTypeNames_.cbegin(); it != linkTypeNames_.cend(); ++it) {
    if (it.value() == text) {
      type = it.key();
      break;
    }
  }
  // Both copies are set: onUpdateView works from linkType_, while the record keeps the choice in
  // the workflow.
  linkType_ = type;
  link->record().blackGenerationType = type;
  onUpdateView();
}

void LinkProfileSettingsView::on_cbBlackCurve_activated(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // Stored as the position 0 to 2; the engine's own numbers appear only in the model.
    link->record().blackCurve = ui.cbBlackCurve->currentIndex();
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_cbTableSize_activated(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->record().linkTableSize = ui.cbTableSize->currentIndex();
    showTableSizeWarning(ui.cbTableSize->currentIndex() > 2);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderToneRange_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->setPreserveColorLevel(channel_, sliderValue(ui.sliderToneRange));
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderColorRange_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->setPreserveColorSpread(channel_, sliderValue(ui.sliderColorRange));
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderTotalInkCoverage_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // A slider at 299.6 is stored as 299, and the refresh then puts 299 back on the slider.
    link->record().totalInkCoverage = sliderValue(ui.sliderTotalInkCoverage);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderMaxiumBlack_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->record().maxBlack = sliderValue(ui.sliderMaxiumBlack);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderBlackStart_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // A start of 0 makes the model drop the first control point of the curve.
    link->record().blackStart = sliderValue(ui.sliderBlackStart);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_sliderBlackWidth_dataChanged(float) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->record().blackWidth = sliderValue(ui.sliderBlackWidth);
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_chkMaxBlack_stateChanged(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    // maximumBlack is this box's yes or no, not to be confused with maxBlack, the number from the
    // slider.
    link->record().maximumBlack = ui.chkMaxBlack->isChecked();
    onUpdateView();
  }
}

void LinkProfileSettingsView::on_chkIntelligentBlack_stateChanged(int) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->record().intelligentBlack = ui.chkIntelligentBlack->isChecked();
    onUpdateView();
  }
}

// ---- Settings files

void LinkProfileSettingsView::logLinkError(const QString& location, const QString& message, const QString& path) {
  Logger::instance(Product::applicationName() + QStringLiteral("LinkLogger.txt"))
      ->error(location, QStringLiteral("%1\n\n%2").arg(message, path));
}

void LinkProfileSettingsView::onSaveButtonPressed(Step step) {
  // The request carries the step it is meant for; one for another step is ignored.
  if (step != kSettingsStep)
    return;
  QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save Device Link Profile Settings"),
                                                     WorkspaceUtilities::deviceLinkProfileSettingsPath(),
                                                     tr("Device Link Profile Settings (*%1)").arg(kSuffix));
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  // An empty path means no file was chosen, which is no error and shows no message.
  if (!link || path.isEmpty())
    return;
  // The platform's dialogs add no suffix of their own.
  if (!path.endsWith(kSuffix, Qt::CaseInsensitive))
    path += kSuffix;
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  // The file is written only if the settings went into the document; a failure of either leads to
  // the same message.
  if (document->saveProfileSettings(*link, false) && document->writeFile(path)) {
    emit sgRebuildAssetView(WorkflowKind::DeviceLinkProfile);
    return;
  }
  const QString message = tr("Error saving device link settings file");
  WorkFlow::showError(message);
  logLinkError(LOG_LOCATION, message, path);
}

void LinkProfileSettingsView::onImportButtonPressed(Step step) {
  if (step != kSettingsStep)
    return;
  // Takes the same way as a dropped file, including the check that ends quietly on an empty path.
  onProfileSettingsDropped(WorkflowFileDialog::getOpenFileName(this, tr("Load Device Link Profile Settings"),
                                                               WorkspaceUtilities::deviceLinkProfileSettingsPath(),
                                                               tr("Device Link Profile Settings (*%1)").arg(kSuffix)));
}

void LinkProfileSettingsView::onProfileSettingsDropped(const QString& path) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link || path.isEmpty())
    return;
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  // Read into a copy: a file that fails halfway leaves the record as it was.
  const LinkProfileInfo before = link->record();
  if (document->loadProfileSettings(*link, false)) {
    // Only a file that was read joins the assets: a broken one must not
    // replace settings of the same name there.
    if (WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::deviceLinkProfileSettingsPath(), path))
      emit sgRebuildAssetView(RunningWorkflow::kind());
    // The record is new, so linkType_ must be read again before sgUpdateView starts the refresh.
    updateControlsFromWorkflow();
    emit sgUpdateView();
    return;
  }
  // The controls have not been touched on this way, so putting the record back is enough and no
  // refresh is needed.
  link->setRecord(before);
  const QString message = tr("Error loading device link settings file");
  WorkFlow::showError(message);
  logLinkError(LOG_LOCATION, message, path);
}

// For settings that already exist as a record: no file is read and nothing is added to the assets.
void LinkProfileSettingsView::onProfileSettingsDropped(const LinkProfileInfo& info) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  link->setRecord(info);
  updateControlsFromWorkflow();
  emit sgUpdateView();
}
