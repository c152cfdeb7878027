/*
 * Builds the device-link settings page as a tree of Qt widgets: a left column of collapsible
 * sections and a right panel for the black curve. Small helpers make the repeated pieces (a
 * caption-and-control row, a slider, a section button, an ink button), and setupUi strings them
 * together from top to bottom. Controls handed to row() are made without a parent and get one
 * there, so the widget tree owns them. Combo boxes with a fixed list start with empty items whose
 * texts retranslateUi fills in by position, and the page's slots are bound by object name at the
 * very end.
 */
#include "devicelink/LinkProfileSettingsForm.h"
#include "common/Pictures.h"

#include "printerprofile/PrinterFormParts.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace linksettingsform {

using namespace Ui::formparts;

// A row of the left column: a 180-pixel caption, right-aligned, and its
// control; a "%" label after it when named.
QWidget* row(QWidget* parent, const char* name, const char* helpKey, QLabel*& caption, const char* captionName,
             QWidget* control, QLabel** percent = nullptr, const char* percentName = nullptr) {
  // The row is not placed by this function: the caller has to add the returned widget to its own
  // panel layout. The caption, and the percent label when asked for, come back through the
  // reference and pointer arguments, which is how the form's fields get set.
  auto* widget = make<QWidget>(parent, name, helpKey);
  widget->setMouseTracking(true);
  auto* layout = layoutOn<QHBoxLayout>(widget, "", 6, QMargins(0, 2, 0, 2));
  caption = make<QLabel>(widget, captionName);
  // Rows made here share one caption width, so their controls start at the same left edge in each
  // section.
  caption->setFixedWidth(180);
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(caption);
  // Controls arrive without a parent. From here on the row widget deletes them, and
  // connectSlotsByName can find them below the form.
  control->setParent(widget);
  layout->addWidget(control);
  // Rows without a unit pass null and get no label: the black width has none, while the black
  // start passes the address of label_5.
  if (percent) {
    *percent = make<QLabel>(widget, percentName);
    layout->addWidget(*percent);
  }
  layout->addItem(hspace(10, 10));
  return widget;
}

// Returns a slider without a parent, which nobody deletes unless it is handed to row(). The object
// name has to match the page's slot, as sliderBlackStart does with
// on_sliderBlackStart_dataChanged, since that is how the two are joined.
TobrenStyleSliderWidget* slider(const char* name) {
  auto* made = new TobrenStyleSliderWidget;
  made->setObjectName(QString::fromLatin1(name));
  made->setFixedWidth(232);
  return made;
}

// A section header that starts checked, meaning open. The checked state selects between the two
// pixmaps of one icon, so code that opens or closes a section has to set the button's state as
// well. setChecked does not emit clicked and therefore runs no clicked slot of the page.
QPushButton* expandable(QWidget* parent, const char* name, const char* helpKey) {
  auto* button = make<QPushButton>(parent, name, helpKey);
  button->setCheckable(true);
  button->setChecked(true);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  button->setFont(pointFont(-1, 75));
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  button->setIcon(icon);
  return button;
}

// Checkable, yet in no exclusive group: checking one ink leaves the others as they are, so the
// page has to uncheck them itself when the channel changes.
QPushButton* inkButton(QWidget* parent, const char* name, const char* iconPath) {
  auto* button = make<QPushButton>(parent, name);
  button->setFlat(true);
  button->setCheckable(true);
  button->setFixedSize(30, 30);
  button->setStyleSheet(QStringLiteral("inkbutton"));
  button->setIcon(pictures::icon(QString::fromLatin1(iconPath)));
  return button;
}

// No margins and no spacing: each row brings its own 2 pixels above and below, and the rows of a
// panel stay in line with the column around it.
QVBoxLayout* panelLayout(QWidget* panel) { return layoutOn<QVBoxLayout>(panel, "", 0, QMargins(0, 0, 0, 0)); }

}  // namespace linksettingsform

// Has to run before anything else touches the fields, which are null until then. Widgets are made
// in the order they appear, each added to the layout of its section; then the texts are set and
// the slots bound. Because binding comes last, states set while building, such as checked boxes,
// reach no slot of a half-built page.
void Ui_LinkProfileSettingsForm::setupUi(QWidget* form) {
  using namespace linksettingsform;
  // A page that has set its own name keeps it, as LinkProfileSettingsView does before calling. The
  // slots are bound by the names of the child widgets, so the page's name plays no part in that.
  if (form->objectName().isEmpty())
    form->setObjectName(QStringLiteral("LinkProfileSettingsForm"));
  // A single word instead of style rules, as in the other setStyleSheet calls of this form. Keep
  // the words exactly: nothing in the form spells out the style behind them.
  form->setStyleSheet(QStringLiteral("setuppage"));
  form->setMouseTracking(true);
  // Two columns side by side: the controls are added without a stretch factor and the curve panel
  // with factor 1, so extra width goes to the curve.
  auto* pageLayout = layoutOn<QHBoxLayout>(form, "horizontalLayout", 12, QMargins(20, 12, 20, 12));

  _controlWidget = make<QWidget>(form, "_controlWidget");
  _controlWidget->setMouseTracking(true);
  auto* column = layoutOn<QVBoxLayout>(_controlWidget, "verticalLayout", 2);

  // 1. Title.
  auto* title = nested<QHBoxLayout>("horizontalLayout_title", 6);
  label_4 = make<QLabel>(_controlWidget, "label_4");
  label_4->setMaximumSize(25, 25);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/DragIcons/DPSF-Icon-16x16.png")));
  title->addWidget(label_4);
  displayProfileSettingsTitleLabel =
      make<QLabel>(_controlWidget, "displayProfileSettingsTitleLabel", "devicelinkprofilesettings");
  displayProfileSettingsTitleLabel->setStyleSheet(QStringLiteral("headline"));
  title->addWidget(displayProfileSettingsTitleLabel);
  title->addItem(hspace(10, 10));
  column->addLayout(title);
  line_8 = imageLine(_controlWidget, "line_8");
  column->addWidget(line_8);

  // 3. Link type and 4. its black generation.
  auto* linkRow = nested<QHBoxLayout>("horizontalLayout_linkType", 6);
  btnLinkType = expandable(_controlWidget, "btnLinkType", "linkprofilesettings");
  // The same 180 pixels as the row captions, with the same spacing of 6, so the link type box
  // starts where the controls of the rows below it start.
  btnLinkType->setMinimumWidth(180);
  linkRow->addWidget(btnLinkType);
  cbLinkType = make<QComboBox>(_controlWidget, "cbLinkType", "blackgenoptions");
  cbLinkType->setMinimumWidth(270);
  // Five places for the five texts retranslateUi writes by index. setItemText does nothing for an
  // item that does not exist, so both counts have to change together. The settings page later
  // replaces this list with the types its two profiles allow.
  for (int i = 0; i < 5; ++i) cbLinkType->addItem(QString());
  linkRow->addWidget(cbLinkType);
  linkRow->addItem(hspace(10, 10));
  column->addLayout(linkRow);
  LinkTypeBlackGenWidget = make<QWidget>(_controlWidget, "LinkTypeBlackGenWidget", "linkprofilesettings");
  LinkTypeBlackGenWidget->setMouseTracking(true);
  auto* blackGen = panelLayout(LinkTypeBlackGenWidget);
  // Here the help key goes to the row, while the box gets only a name; the table size box further
  // down carries its key itself as well.
  chkMaxBlack = new QCheckBox;
  chkMaxBlack->setObjectName(QStringLiteral("chkMaxBlack"));
  fullBlackWidget = row(LinkTypeBlackGenWidget, "fullBlackWidget", "usemaximumblack", lblMaxBlack, "lblMaxBlack",
                        chkMaxBlack);
  blackGen->addWidget(fullBlackWidget);
  chkIntelligentBlack = new QCheckBox;
  chkIntelligentBlack->setObjectName(QStringLiteral("chkIntelligentBlack"));
  totalInkCoverageWidget_7 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_7", "useintelligentblack",
                                 lblIntelligentBlack, "lblIntelligentBlack", chkIntelligentBlack);
  blackGen->addWidget(totalInkCoverageWidget_7);
  sliderBlackStart = slider("sliderBlackStart");
  totalInkCoverageWidget_5 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_5", "klstart", labelBlackStart,
                                 "labelBlackStart", sliderBlackStart, &label_5, "label_5");
  blackGen->addWidget(totalInkCoverageWidget_5);
  sliderMaxiumBlack = slider("sliderMaxiumBlack");
  totalInkCoverageWidget_2 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_2", "klmaximum", label_35,
                                 "label_35", sliderMaxiumBlack, &label_6, "label_6");
  blackGen->addWidget(totalInkCoverageWidget_2);
  cbBlackCurve = new QComboBox;
  cbBlackCurve->setObjectName(QStringLiteral("cbBlackCurve"));
  // The position is what the page stores: LinkProfileSettingsModel reads 0, 1 and 2 as medium,
  // light and heavy.
  for (int i = 0; i < 3; ++i) cbBlackCurve->addItem(QString());
  totalInkCoverageWidget_3 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_3", "separationrange",
                                 labelBlackCurve, "labelBlackCurve", cbBlackCurve);
  blackGen->addWidget(totalInkCoverageWidget_3);
  sliderBlackWidth = slider("sliderBlackWidth");
  totalInkCoverageWidget_4 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_4", "blackwidth", label_37,
                                 "label_37", sliderBlackWidth);
  blackGen->addWidget(totalInkCoverageWidget_4);
  column->addWidget(LinkTypeBlackGenWidget);
  line_7 = imageLine(_controlWidget, "line_7");
  column->addWidget(line_7);

  // 6. and 7. The link preferences.
  generalSettingsButton = expandable(_controlWidget, "generalSettingsButton", "devicelinkprofilesettings");
  column->addWidget(generalSettingsButton);
  preferencesWidget = make<QWidget>(_controlWidget, "preferencesWidget", "devicelinkprofilesettings");
  preferencesWidget->setMouseTracking(true);
  auto* preferences = panelLayout(preferencesWidget);
  cbTableSize = make<QComboBox>(nullptr, "cbTableSize", "linktablesize");
  for (int i = 0; i < 5; ++i) cbTableSize->addItem(QString());
  // This row widget is kept in no field, so it can be reached only by its object name or as the
  // parent of its box.
  preferences->addWidget(row(preferencesWidget, "widgetTableSize", "linktablesize", label_24, "label_24", cbTableSize));
  // The warning has no caption and so does not use row(). The page shows it for table sizes above
  // index 2, Large and Very Large. Icon and text are separate widgets and have to be shown and
  // hidden together.
  auto* warning = nested<QHBoxLayout>("horizontalLayout_warning", 6);
  _tableSizeWarningIcon = make<QLabel>(preferencesWidget, "_tableSizeWarningIcon");
  _tableSizeWarningIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  warning->addItem(hspace(150, 10, false));
  warning->addWidget(_tableSizeWarningIcon);
  _tableSizeWarningLabel = make<QLabel>(preferencesWidget, "_tableSizeWarningLabel");
  // Wrapping lets the long text grow downward; without it the label would ask for the width of the
  // whole text and widen the left column.
  _tableSizeWarningLabel->setWordWrap(true);
  _tableSizeWarningLabel->setMinimumWidth(300);
  warning->addWidget(_tableSizeWarningLabel, 1);
  preferences->addLayout(warning);
  cbVersion = make<QComboBox>(nullptr, "cbVersion", "iccprofileversion");
  // At least 125 pixels, and as wide as its longest version name: the names
  // of the version list replace the form's own.
  cbVersion->setMinimumWidth(125);
  cbVersion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cbVersion->addItem(QString());
  cbVersion->addItem(QString());
  // The row gets no help key of its own; the key sits on the box.
  widgetVersion = row(preferencesWidget, "widgetVersion", nullptr, label_11, "label_11", cbVersion);
  preferences->addWidget(widgetVersion);
  cbColorMapping = new QComboBox;
  cbColorMapping->setObjectName(QStringLiteral("cbColorMapping"));
  cbColorMapping->setMinimumWidth(340);
  for (int i = 0; i < 4; ++i) cbColorMapping->addItem(QString());
  widgetColorMapping = row(preferencesWidget, "widgetColorMapping", "renderingintent", label_23, "label_23",
                           cbColorMapping);
  preferences->addWidget(widgetColorMapping);
  // No limits are set here: the page sets 140 as the lower one and takes the upper one from the
  // workflow.
  sliderTotalInkCoverage = slider("sliderTotalInkCoverage");
  totalInkCoverageWidget = row(preferencesWidget, "totalInkCoverageWidget", "totalinkcoverage", label_34,
                               "label_34", sliderTotalInkCoverage, &label_3, "label_3");
  preferences->addWidget(totalInkCoverageWidget);
  column->addWidget(preferencesWidget);
  line_6 = imageLine(_controlWidget, "line_6");
  column->addWidget(line_6);

  // 9. The channels and 10. their purity settings.
  auto* colorRow = nested<QHBoxLayout>("horizontalLayout_colors", 6);
  btnColorPurity = expandable(_controlWidget, "btnColorPurity", "channelsettings");
  btnColorPurity->setMinimumWidth(180);
  colorRow->addWidget(btnColorPurity);
  colorButtonsWidget = make<QWidget>(_controlWidget, "colorButtonsWidget");
  auto* buttons = layoutOn<QHBoxLayout>(colorButtonsWidget, "horizontalLayout_buttons", 2);
  btnBlack = inkButton(colorButtonsWidget, "btnBlack", ":/Qeg2style/minibuttons/Black-patch-14x14.png");
  btnCyan = inkButton(colorButtonsWidget, "btnCyan", ":/Qeg2style/minibuttons/Cyan-patch-14x14.png");
  btnMagenta = inkButton(colorButtonsWidget, "btnMagenta", ":/Qeg2style/minibuttons/Magenta-patch-14x14.png");
  btnYellow = inkButton(colorButtonsWidget, "btnYellow", ":/Qeg2style/minibuttons/Yellow-patch-14x14.png");
  btnRed = inkButton(colorButtonsWidget, "btnRed", ":/Qeg2style/minibuttons/Red-patch-14x14.png");
  btnGreen = inkButton(colorButtonsWidget, "btnGreen", ":/Qeg2style/minibuttons/Green-patch-14x14.png");
  btnBlue = inkButton(colorButtonsWidget, "btnBlue", ":/Qeg2style/minibuttons/Blue-patch-14x14.png");
  for (QPushButton* b : {btnBlack, btnCyan, btnMagenta, btnYellow, btnRed, btnGreen, btnBlue}) buttons->addWidget(b);
  // Black is also the first channel the page selects, so button and page agree from the start.
  btnBlack->setChecked(true);
  colorRow->addWidget(colorButtonsWidget);
  colorRow->addItem(hspace(10, 10));
  column->addLayout(colorRow);
  widgetColorPurity = make<QWidget>(_controlWidget, "widgetColorPurity", "channelsettings");
  widgetColorPurity->setMouseTracking(true);
  auto* purity = panelLayout(widgetColorPurity);
  chkPreserveColor = make<QCheckBox>(nullptr, "chkPreserveColor", "linkpreservecolor");
  // Checked before any slot is bound, so this line writes no preserve setting to a workflow.
  chkPreserveColor->setChecked(true);
  purity->addWidget(row(widgetColorPurity, "widgetPreserveChannel", nullptr, lblPreserveChannel,
                        "lblPreserveChannel", chkPreserveColor));
  // Wraps the mapping row and both range rows, so the page can grey them out with one call when
  // the channel is not preserved.
  widgetSpreadColor = make<QWidget>(widgetColorPurity, "widgetSpreadColor", "channelsettings");
  auto* spread = panelLayout(widgetSpreadColor);
  // Left without items: the choices depend on the channel, black having one more, and the page
  // fills them in on each channel change.
  cbSolidInkMapping = new QComboBox;
  cbSolidInkMapping->setObjectName(QStringLiteral("cbSolidInkMapping"));
  cbSolidInkMapping->setMinimumWidth(200);
  widgetPreservationMapping = row(widgetSpreadColor, "widgetPreservationMapping", "solidinkmapping",
                                  lblSolidInkMapping, "lblSolidInkMapping", cbSolidInkMapping);
  spread->addWidget(widgetPreservationMapping);
  // The slider named for the colour range stands in the tone-range row, and
  // the other way round; names and keys follow the sliders.
  sliderColorRange = slider("sliderColorRange");
  widgetSpreadAlongColor = row(widgetSpreadColor, "widgetSpreadAlongColor", "tonerange", lblToneRange,
                               "lblToneRange", sliderColorRange, &lblTonePercent, "lblTonePercent");
  spread->addWidget(widgetSpreadAlongColor);
  sliderToneRange = slider("sliderToneRange");
  widgetSpreadAwayColor = row(widgetSpreadColor, "widgetSpreadAwayColor", "colorrange", lblColorRange,
                              "lblColorRange", sliderToneRange, &lblColorPercent, "lblColorPercent");
  spread->addWidget(widgetSpreadAwayColor);
  purity->addWidget(widgetSpreadColor);
  column->addWidget(widgetColorPurity);
  column->addItem(vspace(10, 10));
  pageLayout->addWidget(_controlWidget);

  // The black-curve panel.
  _curveWidget = make<QWidget>(form, "_curveWidget");
  _curveWidget->setMinimumWidth(200);
  auto* curveColumn = layoutOn<QVBoxLayout>(_curveWidget, "verticalLayout_curve", 0);
  // Title bar of the curve panel, with a small colour patch and the caption. The patch gets its
  // colour from the page through a style sheet.
  widget_5 = make<QWidget>(_curveWidget, "widget_5");
  widget_5->setFixedHeight(24);
  widget_5->setStyleSheet(QStringLiteral("minititlebar"));
  auto* titleBar = layoutOn<QHBoxLayout>(widget_5, "horizontalLayout_curveTitle", 6, QMargins(6, 0, 6, 0));
  _inkCurveImageLabel = make<QLabel>(widget_5, "_inkCurveImageLabel");
  _inkCurveImageLabel->setFixedSize(16, 16);
  titleBar->addWidget(_inkCurveImageLabel);
  _inkCurveLabel = make<QLabel>(widget_5, "_inkCurveLabel");
  titleBar->addWidget(_inkCurveLabel, 1);
  curveColumn->addWidget(widget_5);
  // Two nested boxes: widget is the frame and widget_6 the padded inside. The page switches their
  // visibility by different conditions, so the curve is seen only when both are shown.
  widget = make<QWidget>(_curveWidget, "widget");
  widget->setStyleSheet(QStringLiteral("miniframe"));
  auto* frame = layoutOn<QVBoxLayout>(widget, "verticalLayout_frame", 0);
  widget_6 = make<QWidget>(widget, "widget_6");
  auto* inner = layoutOn<QVBoxLayout>(widget_6, "verticalLayout_inner", 0, QMargins(20, 20, 20, 20));
  // An empty holder: the page creates the plot and hands it over with setContentWidget.
  _reflectionContainerWidgetCurve = make<ReflectionContainerWidget>(widget_6, "_reflectionContainerWidgetCurve");
  _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
  _reflectionContainerWidgetCurve->setStyleSheet(QStringLiteral("diagram"));
  inner->addWidget(_reflectionContainerWidgetCurve);
  frame->addWidget(widget_6);
  curveColumn->addWidget(widget, 1);
  curveColumn->addItem(vspace(10, 10));
  pageLayout->addWidget(_curveWidget, 1);

  // Needs all the widgets above, as it writes to them without null checks. It also selects the
  // default table size, which thus happens before any slot is bound.
  retranslateUi(form);
  // Looks through the form's children for slots named on_, object name and signal, such as
  // on_btnCyan_clicked. Renaming an object without its slot breaks the connection with no compile
  // error.
  QMetaObject::connectSlotsByName(form);
}

// Works only after setupUi. It sets texts by position and puts back those the page has replaced,
// the link types and the curve caption among them, so after a later call the page has to refresh
// itself.
void Ui_LinkProfileSettingsForm::retranslateUi(QWidget*) {
  // Texts passed through this lambda are looked up under one context name; a catalogue entry filed
  // under another context is not found.
  auto tr = [](const char* text) { return QCoreApplication::translate("LinkProfileSettingsForm", text); };
  displayProfileSettingsTitleLabel->setText(tr("Custom Color Correction Preferences"));
  btnLinkType->setText(tr("Link Matching Type:"));
  // Positions here are not the type numbers: the page's own list has plain Color as 0, which puts
  // Spectral at 5, not at index 4.
  const char* linkTypes[] = {"Color, Use Destination Black Generation (default)", "Color, Use Source Black Generation",
                             "Color, Save Ink ", "Color, Custom Black Generation", "Spectral"};
  for (int i = 0; i < 5; ++i) cbLinkType->setItemText(i, tr(linkTypes[i]));
  lblMaxBlack->setText(tr("Full black separation:"));
  lblIntelligentBlack->setText(tr("Use Intelligent Black:"));
  labelBlackStart->setText(tr("Black Start:"));
  label_5->setText(QStringLiteral("%"));
  label_35->setText(tr("Maximum Black:"));
  label_6->setText(QStringLiteral("%"));
  labelBlackCurve->setText(tr("Black Curve:"));
  const char* curves[] = {"Medium (Default)", "Light", "Heavy"};
  for (int i = 0; i < 3; ++i) cbBlackCurve->setItemText(i, tr(curves[i]));
  label_37->setText(tr("Black Width:"));
  generalSettingsButton->setText(tr("Link Preferences"));
  label_24->setText(tr("Link Table Size:"));
  const char* sizes[] = {"Very Small", "Small", "Medium (Default)", "Large", "Very Large"};
  for (int i = 0; i < 5; ++i) cbTableSize->setItemText(i, tr(sizes[i]));
  // Index 2 is Medium; the page puts the recorded size in its place when it fills its controls.
  cbTableSize->setCurrentIndex(2);
  _tableSizeWarningLabel->setText(
      tr("Note that the use of large link table sizes may significantly increase profile creation time. This impact "
         "on performance will vary depending on your workstation specifications."));
  label_11->setText(tr("ICC profile version:"));
  cbVersion->setItemText(0, tr("Version 2"));
  cbVersion->setItemText(1, tr("Version 4"));
  label_23->setText(tr("Rendering Intent:"));
  // The page stores the chosen position as the record's colour mapping, so an entry inserted or
  // moved here would change the meaning of existing records.
  const char* intents[] = {"Relative Colorimetric with Black-Point Compensation (Default)", "Perceptual",
                           "Absolute Colorimetric", "Relative Colorimetric"};
  for (int i = 0; i < 4; ++i) cbColorMapping->setItemText(i, tr(intents[i]));
  label_34->setText(tr("Total Ink Coverage:"));
  label_3->setText(QStringLiteral("%"));
  btnColorPurity->setText(tr("Color Purity"));
  lblPreserveChannel->setText(tr("Preserve Black:"));
  lblSolidInkMapping->setText(tr("Solid Ink Mapping:"));
  // The line break keeps the long caption inside the 180-pixel label, which does not wrap by
  // itself.
  lblToneRange->setText(tr("Extend Tone Range\n from solid:"));
  lblTonePercent->setText(QStringLiteral("%"));
  lblColorRange->setText(tr("Extend Color Range\n from pure color:"));
  lblColorPercent->setText(QStringLiteral("%"));
  // Only a first text: the page sets its own caption whenever it refreshes the curve.
  _inkCurveLabel->setText(tr("KL Curve"));
}
