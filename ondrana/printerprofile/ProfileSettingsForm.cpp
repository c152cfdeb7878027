/*
 * Builds the widget tree of the profile settings page in code: a fixed-width control column beside
 * a preview area made of stacked pages. Small helpers create rows, sliders, combo boxes and
 * buttons of matching size, and setupUi strings them together, storing widgets and layouts in
 * members as it goes. Combo box entries are first added as blanks, and their wording comes from
 * retranslateUi, which setupUi calls once the tree is complete. Initial selections follow, and
 * slots are connected by object name at the very end, so names, entries and page order have to be
 * in place before those steps.
 */
#include "printerprofile/ProfileSettingsForm.h"
#include "common/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "widgets/ChartFormParts.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

namespace Ui::profilesettingsform {

using chartform::box;
using chartform::hspace;
using chartform::named;
using chartform::points;
using chartform::transparentLight;

// Shared width in pixels of the sliders and most combo boxes. With the 180 px label and 7 px gap
// of a setting row it adds up to 180 + 7 + 232 = 419, which fits the 450 px control column.
constexpr int kControlWidth = 232;

// Looks a string up under the context "ProfileSettingsForm". Context and source text together form
// the key into the translation catalogue, so changing either one loses existing translations;
// without a match Qt returns the source text itself.
QString text(const char* source) { return QCoreApplication::translate("ProfileSettingsForm", source); }

// Creates a layout of type L and hands it to an enclosing one, which takes ownership. The new
// layout goes to the end of `into`, so the order of calls decides the order on screen.
template <class L>
L* nestedIn(QBoxLayout* into, int spacing = 0) {
  auto* l = new L();
  // A negative spacing is a request to leave the value unset, in which case Qt takes the spacing
  // from the enclosing layout. The default argument of 0 packs items tightly, and gaps are then
  // added by explicit spacers.
  if (spacing >= 0) l->setSpacing(spacing);
  into->addLayout(l);
  return l;
}

// A gap that neither grows nor shrinks, unlike a plain hspace call, which the rows use to soak up
// leftover width.
void fixedSpace(QBoxLayout* l, int width) { hspace(l, width, QSizePolicy::Fixed); }

// The right-aligned, word-wrapped label of a setting row.
QLabel* rowLabel(QWidget* parent, const char* name, const char* key, bool fixedPolicy, bool clearLight) {
  // The key passed here is the one the row's control normally gets too, so both halves of a row
  // lead to the same help topic.
  auto* l = named<QLabel>(parent, name, key, nullptr, true);
  // When this is skipped the label keeps its default policy, which lets a caller install one of
  // its own afterwards, as is done for label_19 and label_10.
  if (fixedPolicy) l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  // Equal minimum and maximum widths pin the label to 180 px whatever its size policy says, which
  // keeps the controls of all such rows in one vertical line. Height may grow from 24 to 48 px,
  // leaving room for a longer translation to wrap.
  l->setMinimumSize(180, 24);
  l->setMaximumSize(180, 48);
  l->setFont(points(11));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setWordWrap(true);
  if (clearLight) transparentLight(l);
  return l;
}

// Creates a slider at the shared control width. It names the widget through setObjectNames rather
// than QObject::setObjectName, so the slider class itself decides how the name is applied.
TobrenStyleSliderWidget* slider(QWidget* parent, const char* name, const char* key) {
  auto* s = new TobrenStyleSliderWidget(parent);
  s->setObjectNames(QString::fromLatin1(name));
  // A null key leaves the What's This text untouched instead of turning a null pointer into a
  // string.
  if (key) s->setWhatsThis(QString::fromLatin1(key));
  s->setMinimumWidth(kControlWidth);
  s->setMaximumWidth(kControlWidth);
  // Strong focus accepts both Tab and a click, and mouse tracking delivers move events even while
  // no button is held.
  s->setFocusPolicy(Qt::StrongFocus);
  s->setMouseTracking(true);
  return s;
}

// Creates a combo box at the shared width with `items` blank entries.
QComboBox* combo(QWidget* parent, const char* name, const char* key, int items) {
  auto* c = named<QComboBox>(parent, name, key, nullptr, true);
  c->setFixedSize(kControlWidth, 22);
  c->setFont(points(11));
  // The blanks are placeholders that retranslateUi fills by index, so `items` must cover the
  // highest index used there: _whitePointComboBox asks for 4 and gets texts for 0 to 3. A count of
  // 0 leaves the list empty with no current entry.
  for (int i = 0; i < items; ++i) c->addItem(QString());
  return c;
}

// A setting row: label, 7 px, the control, an expanding spacer.
QHBoxLayout* settingRow(QBoxLayout* into, QLabel* label, QWidget* control) {
  // The row joins `into` before it has any content, so its position is settled by when this
  // function is called. The trailing spacer absorbs spare width and keeps label and control
  // together at the start of the row.
  auto* row = nestedIn<QHBoxLayout>(into);
  row->addWidget(label);
  fixedSpace(row, 7);
  row->addWidget(control);
  hspace(row);
  return row;
}

// A label and slider row sharing one help key.
void sliderRow(QWidget* parent, QBoxLayout* into, QHBoxLayout*& row, QLabel*& label, const char* labelName,
               TobrenStyleSliderWidget*& control, const char* sliderName, const char* key, bool fixedPolicy,
               bool clearLight) {
  // The three reference parameters are outputs: label, control and row are written straight into
  // the caller's members. Widgets come first because settingRow needs both of them to assemble the
  // row.
  label = rowLabel(parent, labelName, key, fixedPolicy, clearLight);
  control = slider(parent, sliderName, key);
  row = settingRow(into, label, control);
}

// The head button of a section. Its 180 px width equals that of the row labels, so whatever
// follows it after a 7 px gap lines up with the controls inside the section.
QPushButton* headButton(QWidget* parent, const char* name, const char* key) {
  auto* b = chartform::sectionButton(parent, name, key);
  b->setFixedSize(180, 24);
  return b;
}

// Fixes just the height, to match the 24 px head button beside it; the width stays free for the
// translated caption.
QCheckBox* useDefaultBox(QWidget* parent, const char* name, const char* key) {
  auto* c = named<QCheckBox>(parent, name, key, nullptr, true);
  c->setFixedHeight(24);
  c->setFont(points(11));
  return c;
}

// Creates the container for a section's rows and returns its layout through the reference. The
// container is not placed anywhere yet: the caller fills it and then adds it to the surrounding
// layout, and that later call determines where the section appears.
KvShrinkWidget* sectionBody(QWidget* parent, const char* name, QVBoxLayout*& layout) {
  auto* body = named<KvShrinkWidget>(parent, name, nullptr, nullptr, true);
  // A minimum of 0 x 0 means no explicit minimum in Qt, so the container imposes no floor beyond
  // what its layout asks for.
  body->setMinimumSize(0, 0);
  layout = box<QVBoxLayout>(body, 0);
  return body;
}

// A horizontal rule between sections. As with sectionBody, the caller still has to add it to a
// layout.
QFrame* separator(QWidget* parent, const char* name) {
  auto* f = named<QFrame>(parent, name, nullptr, "imageline");
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  f->setMinimumHeight(10);
  return f;
}

// A small 16 x 16 px label for one entry of the row above the ink buttons; it gets no content
// here.
QLabel* swatch(QWidget* parent, const char* name) {
  auto* l = named<QLabel>(parent, name);
  l->setFixedSize(16, 16);
  return l;
}

// One of the five ink view buttons. They share a single help key, and their individual meaning
// comes from the tool tips assigned in retranslateUi.
QPushButton* inkButton(QWidget* parent, const char* name) {
  auto* b = named<QPushButton>(parent, name, "separationinks", "inkbutton", true);
  b->setFixedSize(25, 25);
  b->setCheckable(true);
  // With auto-exclusion off, Qt does not release the other buttons when one is pressed. Whatever
  // handles the clicks has to keep the checked states consistent.
  b->setAutoExclusive(false);
  b->setFlat(true);
  return b;
}

// A button of the preview title bars: fixed, checkable, flat, textless.
QPushButton* miniButton(QWidget* parent, const char* name, const char* word, int width, const char* icon,
                        QSize iconSize, bool tracked) {
  // `tracked` switches several things together: the help key, the last argument of named, and the
  // extra resets below. The curve and image buttons pass true, the five colour view buttons pass
  // false.
  auto* b = named<QPushButton>(parent, name, tracked ? "separationinks" : nullptr, word, tracked);
  b->setFixedSize(width, 22);
  QIcon i;
  // Just the Off state gets a pixmap. QIcon falls back to it when asked for the On state, so a
  // checked button shows the same picture and must be told apart by its styling.
  i.addPixmap(pictures::pixmap(QString::fromLatin1(icon)), QIcon::Normal, QIcon::Off);
  b->setIcon(i);
  b->setIconSize(iconSize);
  b->setCheckable(true);
  b->setAutoExclusive(false);
  b->setFlat(true);
  if (!tracked) {
    b->setAutoFillBackground(false);
    b->setWhatsThis(QString());
  }
  return b;
}

// Shows a picture at the centre of the label. The pixmap is not scaled, so extra room becomes
// empty space around it.
QLabel* centredPicture(QWidget* parent, const char* name, const char* resource) {
  auto* l = named<QLabel>(parent, name);
  l->setPixmap(pictures::pixmap(QString::fromLatin1(resource)));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace Ui::profilesettingsform

// Builds the whole page and stores the widgets in members. Meant to run once per page, since a
// second call would create another set of children and redirect the members to it. Each section
// follows the same pattern: head row into verticalLayout, body filled separately, body added, then
// a separator.
void Ui_ProfileSettingsForm::setupUi(QWidget* page) {
  using namespace Ui::profilesettingsform;
  // A name already given by the host is kept; the default is for a page that has none.
  if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("ProfileSettingsForm"));
  // At this starting width the fixed 450 px column leaves at most 954 - 450 = 504 px for the
  // preview, just above its 460 px minimum.
  page->resize(954, 1003);
  page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  page->setMinimumSize(850, 0);
  page->setMaximumSize(4400, 2200);
  page->setMouseTracking(true);
  page->setStyleSheet(QStringLiteral("setuppage"));

  horizontalLayout = box<QHBoxLayout>(page, 0);
  // Holds the two halves of the page. The control column is added to it first and the preview
  // second, which fixes their left-to-right order.
  horizontalLayout_2 = nestedIn<QHBoxLayout>(horizontalLayout);

  // ---- The control column
  _controlWidget = named<QWidget>(page, "_controlWidget", nullptr, nullptr, true);
  // Minimum and maximum widths are equal, so widening the page benefits the preview alone, while
  // the column may still grow in height.
  _controlWidget->setMinimumSize(450, 0);
  _controlWidget->setMaximumSize(450, QWIDGETSIZE_MAX);
  horizontalLayout_3 = box<QHBoxLayout>(_controlWidget, 0, 10, 10, 5, 0);
  verticalLayout = nestedIn<QVBoxLayout>(horizontalLayout_3);
  verticalLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
  // A margin of -1 leaves that side at the layout's default instead of setting it; the same
  // convention is used in the other margin calls.
  verticalLayout->setContentsMargins(0, 0, 0, -1);
  QWidget* column = _controlWidget;

  // 1 title
  horizontalLayout_4 = nestedIn<QHBoxLayout>(verticalLayout, 6);
  label_7 = named<QLabel>(column, "label_7");
  label_7->setMaximumSize(25, 25);
  label_7->setPixmap(pictures::pixmap(QStringLiteral(":/Profile-settings-icon-16x16.png")));
  // Keeps the icon at its natural size rather than stretching it to the label.
  label_7->setScaledContents(false);
  horizontalLayout_4->addWidget(label_7);
  _printerProfileSettingsLabel = named<QLabel>(column, "_printerProfileSettingsLabel", nullptr, "headline", true);
  _printerProfileSettingsLabel->setFixedHeight(26);
  horizontalLayout_4->addWidget(_printerProfileSettingsLabel);
  hspace(horizontalLayout_4);

  // 2 import
  horizontalLayout_5 = nestedIn<QHBoxLayout>(verticalLayout);
  // Sets 10 px above and below the import button and leaves the sides alone.
  horizontalLayout_5->setContentsMargins(-1, 10, -1, 10);
  _importSettingsBtn = named<QPushButton>(column, "_importSettingsBtn", nullptr, "btn_transmissive");
  horizontalLayout_5->addWidget(_importSettingsBtn);
  hspace(horizontalLayout_5);

  line_15 = separator(column, "line_15");
  verticalLayout->addWidget(line_15);

  // 4, 5 separations
  horizontalLayout_6 = nestedIn<QHBoxLayout>(verticalLayout);
  _separationSettingsButton = headButton(column, "_separationSettingsButton", "separations");
  horizontalLayout_6->addWidget(_separationSettingsButton);
  fixedSpace(horizontalLayout_6, 7);
  _defaultSeparationsCheckBox = useDefaultBox(column, "_defaultSeparationsCheckBox", "separations");
  horizontalLayout_6->addWidget(_defaultSeparationsCheckBox);
  hspace(horizontalLayout_6);

  // Rows from here on are parented to this container and added to verticalLayout_2, not to the
  // column, so showing, hiding or shrinking the container affects them as one group.
  _separationSettingsWidget = sectionBody(column, "_separationSettingsWidget", verticalLayout_2);
  QWidget* sep = _separationSettingsWidget;
  horizontalLayout_7 = nestedIn<QHBoxLayout>(verticalLayout_2, 5);
  // Places the swatches beneath the end of the 180 px head button and its gap, roughly where the
  // controls of the rows below begin.
  fixedSpace(horizontalLayout_7, 188);
  // The array holds addresses of the member pointers, because the widgets do not exist yet and the
  // loop has to assign them. Names are matched by position, so both arrays must keep the same
  // order: index 3 creates _KLabel under the name "_KLabel".
  QLabel** swatches[] = {&_CLabel, &_MLabel, &_YLabel, &_KLabel, &_5Label, &_6Label, &_7Label, &_8Label};
  const char* swatchNames[] = {"_CLabel", "_MLabel", "_YLabel", "_KLabel", "_5Label", "_6Label", "_7Label", "_8Label"};
  for (int i = 0; i < 8; ++i) {
    *swatches[i] = swatch(sep, swatchNames[i]);
    horizontalLayout_7->addWidget(*swatches[i]);
  }
  _CLabel->setFrameShape(QFrame::StyledPanel);
  _CLabel->setFrameShadow(QFrame::Raised);
  hspace(horizontalLayout_7);

  horizontalLayout_8 = nestedIn<QHBoxLayout>(verticalLayout_2);
  horizontalLayout_8->setContentsMargins(0, 5, 0, 5);
  // Stays without text and serves as a 180 px placeholder, so that with the 7 px gap the ink
  // buttons start at 187 px, level with the sliders below.
  label_3 = named<QLabel>(sep, "label_3");
  label_3->setFixedWidth(180);
  horizontalLayout_8->addWidget(label_3);
  fixedSpace(horizontalLayout_8, 7);
  // Same scheme as the swatches. The order also has to agree with the tool tips in retranslateUi,
  // where index 0 is the black ink curve and index 4 is CMYK+4.
  QPushButton** inks[] = {&_cmyk0Button, &_cmyk1Button, &_cmyk2Button, &_cmyk3Button, &_cmyk4Button};
  const char* inkNames[] = {"_cmyk0Button", "_cmyk1Button", "_cmyk2Button", "_cmyk3Button", "_cmyk4Button"};
  for (int i = 0; i < 5; ++i) {
    *inks[i] = inkButton(sep, inkNames[i]);
    horizontalLayout_8->addWidget(*inks[i]);
  }
  // Exactly one button starts out checked, which has to be done by hand because the group is not
  // exclusive.
  _cmyk0Button->setChecked(true);
  hspace(horizontalLayout_8);

  sliderRow(sep, verticalLayout_2, horizontalLayout_9, _inkCoverageLabel, "_inkCoverageLabel", _inkLimitTss,
            "_inkLimitTss", "totalinkcoverage", false, true);

  // Label and check box are built separately since sliderRow handles sliders only; settingRow
  // still supplies the common geometry. The caption sits in the label, and the check box itself
  // has an empty text.
  _useMaxBlackLabel = rowLabel(sep, "_useMaxBlackLabel", "usemaximumblack", true, true);
  _maxBlackCheckBox = named<QCheckBox>(sep, "_maxBlackCheckBox", "usemaximumblack", nullptr, true);
  _maxBlackCheckBox->setMinimumSize(0, 0);
  horizontalLayout_10 = settingRow(verticalLayout_2, _useMaxBlackLabel, _maxBlackCheckBox);

  _intelligentBlackLabel = rowLabel(sep, "_intelligentBlackLabel", "useintelligentblack", true, true);
  _intelligentBlackCheckBox = named<QCheckBox>(sep, "_intelligentBlackCheckBox", "useintelligentblack", nullptr, true);
  _intelligentBlackCheckBox->setMinimumSize(0, 0);
  horizontalLayout_11 = settingRow(verticalLayout_2, _intelligentBlackLabel, _intelligentBlackCheckBox);

  sliderRow(sep, verticalLayout_2, horizontalLayout_12, _blackStartHueLikenessLabel, "_blackStartHueLikenessLabel",
            _blackStartHueLikenessTss, "_blackStartHueLikenessTss", "klstart", true, true);

  sliderRow(sep, verticalLayout_2, horizontalLayout_13, _maxBlackNeutralAmountLabel, "_maxBlackNeutralAmountLabel",
            _maxBlackNeutralAmountTss, "_maxBlackNeutralAmountTss", "klmaximum", true, true);

  sliderRow(sep, verticalLayout_2, horizontalLayout_14, _separationsLabel, "_separationsLabel", _separationRangeTss,
            "_separationRangeTss", "separationrange", true, true);

  sliderRow(sep, verticalLayout_2, horizontalLayout_15, _blackWidthLabel, "_blackWidthLabel", _blackWidthTss,
            "_blackWidthTss", "blackwidth", true, true);
  // The body goes into the column after its head row, which was inserted when horizontalLayout_6
  // was created. Adding anything to verticalLayout between those two points would separate the
  // head from its section.
  verticalLayout->addWidget(_separationSettingsWidget);

  line_19 = separator(column, "line_19");
  verticalLayout->addWidget(line_19);

  // 7, 8 perceptual rendering
  horizontalLayout_16 = nestedIn<QHBoxLayout>(verticalLayout);
  _perceptualRenderingButton = headButton(column, "_perceptualRenderingButton", "perceptual");
  horizontalLayout_16->addWidget(_perceptualRenderingButton);
  fixedSpace(horizontalLayout_16, 7);
  // Three entries, worded in retranslateUi as "Custom", "Colorful" and "Saturation" in that order.
  // Code that reads the current index depends on this order.
  _perceptualRenderingComboBox = combo(column, "_perceptualRenderingComboBox", "perceptual", 3);
  horizontalLayout_16->addWidget(_perceptualRenderingComboBox);
  hspace(horizontalLayout_16);

  _perceptualRenderingWidget = sectionBody(column, "_perceptualRenderingWidget", verticalLayout_3);
  QWidget* perc = _perceptualRenderingWidget;
  sliderRow(perc, verticalLayout_3, horizontalLayout_17, label_14, "label_14", _contrastTss, "_contrastTss", "contrast",
            true, false);
  sliderRow(perc, verticalLayout_3, horizontalLayout_18, label_15, "label_15", _saturationTss, "_saturationTss",
            "saturation", true, false);
  sliderRow(perc, verticalLayout_3, horizontalLayout_19, label, "label", _neutralizeGrayTss, "_neutralizeGrayTss",
            "naturalizegrey", false, false);
  verticalLayout->addWidget(_perceptualRenderingWidget);

  line_16 = separator(column, "line_16");
  verticalLayout->addWidget(line_16);

  // 10, 11 tables
  horizontalLayout_20 = nestedIn<QHBoxLayout>(verticalLayout);
  _tablesButton = headButton(column, "_tablesButton", "tables");
  // The fixed 180 x 24 size from headButton stays in force, because explicit minimum and maximum
  // sizes outweigh a size policy.
  _tablesButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  horizontalLayout_20->addWidget(_tablesButton);
  fixedSpace(horizontalLayout_20, 7);
  _tableSizeComboBox = combo(column, "_tableSizeComboBox", "tables", 3);
  horizontalLayout_20->addWidget(_tableSizeComboBox);
  hspace(horizontalLayout_20);

  _tablesWidget = sectionBody(column, "_tablesWidget", verticalLayout_4);
  QWidget* tables = _tablesWidget;
  label_22 = rowLabel(tables, "label_22", "sizeatob", false, false);
  _aToBTableSizeComboBox = combo(tables, "_aToBTableSizeComboBox", "sizeatob", 3);
  horizontalLayout_21 = settingRow(verticalLayout_4, label_22, _aToBTableSizeComboBox);
  label_27 = rowLabel(tables, "label_27", "sizebtoa", false, false);
  _bToATableSizeComboBox = combo(tables, "_bToATableSizeComboBox", nullptr, 3);
  horizontalLayout_22 = settingRow(verticalLayout_4, label_27, _bToATableSizeComboBox);
  label_19 = rowLabel(tables, "label_19", "granularity", false, false);
  // Replaces the default policy that rowLabel left in place. The stretch factor of 160 claims
  // spare width for the label, but the 180 px maximum set in rowLabel still caps it, so the row
  // keeps its alignment.
  QSizePolicy granularity(QSizePolicy::Preferred, QSizePolicy::Preferred);
  granularity.setHorizontalStretch(160);
  label_19->setSizePolicy(granularity);
  _bitDepthComboBox = combo(tables, "_bitDepthComboBox", "granularity", 2);
  horizontalLayout_23 = settingRow(verticalLayout_4, label_19, _bitDepthComboBox);
  verticalLayout->addWidget(_tablesWidget);

  _inkLimitingLine = separator(column, "_inkLimitingLine");
  verticalLayout->addWidget(_inkLimitingLine);

  // 13, 14 advanced
  horizontalLayout_24 = nestedIn<QHBoxLayout>(verticalLayout);
  _advancedSettingsButton = headButton(column, "_advancedSettingsButton", "advanced");
  _advancedSettingsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  horizontalLayout_24->addWidget(_advancedSettingsButton);
  fixedSpace(horizontalLayout_24, 7);
  _defaultAdvancedCheckBox = useDefaultBox(column, "_defaultAdvancedCheckBox", "advanced");
  horizontalLayout_24->addWidget(_defaultAdvancedCheckBox);
  hspace(horizontalLayout_24);

  _advancedSettingsWidget = sectionBody(column, "_advancedSettingsWidget", verticalLayout_5);
  QWidget* adv = _advancedSettingsWidget;
  horizontalLayout_25 = nestedIn<QHBoxLayout>(verticalLayout_5, -1);
  horizontalLayout_25->setContentsMargins(-1, -1, -1, 0);
  // Groups the smoothness combo box and its slider as two stacked lines forming a single entry of
  // the advanced section.
  verticalLayout_6 = nestedIn<QVBoxLayout>(horizontalLayout_25, -1);
  verticalLayout_6->setContentsMargins(-1, -1, -1, 0);
  horizontalLayout_26 = nestedIn<QHBoxLayout>(verticalLayout_6);
  _smoothnessLabel = named<QLabel>(adv, "_smoothnessLabel");
  _smoothnessLabel->setFixedSize(180, 24);
  _smoothnessLabel->setFont(points(11));
  _smoothnessLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_26->addWidget(_smoothnessLabel);
  fixedSpace(horizontalLayout_26, 7);
  // Made without combo(), so it gets neither the help key nor the 11 point font, but has the same
  // 232 x 22 size. The two blanks become "Standard" and "Advanced".
  _smoothingTypeCombo = named<QComboBox>(adv, "_smoothingTypeCombo");
  _smoothingTypeCombo->setFixedSize(kControlWidth, 22);
  _smoothingTypeCombo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _smoothingTypeCombo->addItem(QString());
  _smoothingTypeCombo->addItem(QString());
  horizontalLayout_26->addWidget(_smoothingTypeCombo);
  hspace(horizontalLayout_26);
  horizontalLayout_27 = nestedIn<QHBoxLayout>(verticalLayout_6);
  // 187 px is the 180 px label plus the 7 px gap, which puts the slider directly under the combo
  // box of the line above.
  fixedSpace(horizontalLayout_27, 187);
  // Constructed directly rather than through slider(), so the focus policy, mouse tracking and
  // help text keep the defaults of the slider class, and the height is fixed as well.
  _smoothnessTss = new TobrenStyleSliderWidget(adv);
  _smoothnessTss->setObjectNames(QStringLiteral("_smoothnessTss"));
  _smoothnessTss->setFixedSize(kControlWidth, 22);
  horizontalLayout_27->addWidget(_smoothnessTss);
  hspace(horizontalLayout_27);

  label_2 = rowLabel(adv, "label_2", "chromaticadaptation", false, false);
  // Starts with one placeholder entry; retranslateUi labels it as being loaded dynamically.
  _chromeAdaptComboBox = combo(adv, "_chromeAdaptComboBox", "chromaticadaptation", 1);
  _chromeAdaptComboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  horizontalLayout_28 = settingRow(verticalLayout_5, label_2, _chromeAdaptComboBox);

  label_10 = rowLabel(adv, "label_10", "iccprofileversion", false, false);
  QSizePolicy version(QSizePolicy::Preferred, QSizePolicy::Preferred);
  version.setHorizontalStretch(120);
  label_10->setSizePolicy(version);
  // Created empty, and retranslateUi gives it no entries either. Until something is added the
  // current index is -1, which readers of the selection must expect.
  _versionComboBox = combo(adv, "_versionComboBox", "iccprofileversion", 0);
  horizontalLayout_29 = settingRow(verticalLayout_5, label_10, _versionComboBox);

  horizontalLayout_30 = nestedIn<QHBoxLayout>(verticalLayout_5);
  lblProfileWhitePoint = named<QLabel>(adv, "lblProfileWhitePoint");
  lblProfileWhitePoint->setFixedSize(180, 24);
  lblProfileWhitePoint->setFont(points(11));
  lblProfileWhitePoint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_30->addWidget(lblProfileWhitePoint);
  fixedSpace(horizontalLayout_30, 7);
  _whitePointComboBox = combo(adv, "_whitePointComboBox", "profilewhitepoint", 4);
  // Narrower than the shared width to make room for the load button in the same row: 180 + 7 + 215
  // + 27 = 429 px at most, within the 450 px column. The fixed size overrides the expanding policy
  // set next.
  _whitePointComboBox->setFixedSize(215, 22);
  _whitePointComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  horizontalLayout_30->addWidget(_whitePointComboBox);
  // Placed before the button this time, so the spare width pushes the button to the far end of the
  // row.
  hspace(horizontalLayout_30);
  _loadWhitePointButton = named<QPushButton>(adv, "_loadWhitePointButton", nullptr, "minibutton_single");
  _loadWhitePointButton->setMinimumSize(24, 22);
  _loadWhitePointButton->setMaximumSize(27, 22);
  _loadWhitePointButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  horizontalLayout_30->addWidget(_loadWhitePointButton);

  // A section inside a section: being a child of _advancedSettingsWidget, it disappears whenever
  // the advanced section is hidden, whatever its own state.
  _whitePointWidget = sectionBody(adv, "_whitePointWidget", verticalLayout_7);
  _whitePointWidget->setWhatsThis(QStringLiteral("profilewhitepoint"));
  _whitePointWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Builds one line of caption, value label and slider, writing all four objects to members
  // through references. It adds to verticalLayout_7, so it may run only after sectionBody has
  // created that layout.
  auto valueRow = [&](QHBoxLayout*& row, QLabel*& name, const char* nameName, QLabel*& value, const char* valueName,
                      TobrenStyleSliderWidget*& s, const char* sliderName, bool fixedPolicy) {
    row = nestedIn<QHBoxLayout>(verticalLayout_7);
    name = named<QLabel>(_whitePointWidget, nameName, "profilewhitepoint", nullptr, true);
    name->setFixedSize(180, 24);
    name->setFont(points(11));
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (fixedPolicy) name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(name);
    fixedSpace(row, 7);
    value = named<QLabel>(_whitePointWidget, valueName, "profilewhitepoint", nullptr, true);
    // Reserves room for the number even while the label is empty, which is how retranslateUi
    // leaves it.
    value->setMinimumWidth(68);
    row->addWidget(value);
    s = slider(_whitePointWidget, sliderName, "profilewhitepoint");
    row->addWidget(s);
    hspace(row);
  };
  valueRow(horizontalLayout_31, _label_L, "_label_L", _Llabel, "_Llabel", _LSlider, "_LSlider", true);
  valueRow(horizontalLayout_32, _label_A, "_label_A", _Alabel, "_Alabel", _ASlider, "_ASlider", true);
  valueRow(horizontalLayout_33, _label_B, "_label_B", _Blabel, "_Blabel", _BSlider, "_BSlider", false);
  // Shares the container with the three value rows, below them; which of these are visible at a
  // given moment is not decided here.
  _illuminationWidget =
      named<IlluminationConditionWidget>(_whitePointWidget, "_illuminationWidget", "measurementcondition", "", true);
  verticalLayout_7->addWidget(_illuminationWidget);
  verticalLayout_5->addWidget(_whitePointWidget);
  verticalLayout->addWidget(_advancedSettingsWidget);

  line_18 = separator(column, "line_18");
  verticalLayout->addWidget(line_18);
  // Takes up the free height of the column, which keeps the sections together at the top and the
  // export row at the bottom, also when sections shrink.
  verticalSpacer = new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);

  // 17 export
  horizontalLayout_34 = nestedIn<QHBoxLayout>(verticalLayout);
  horizontalLayout_34->setContentsMargins(-1, -1, -1, 0);
  _exportSettingsBtn = named<QPushButton>(column, "_exportSettingsBtn", nullptr, "btn_transmissive");
  horizontalLayout_34->addWidget(_exportSettingsBtn);
  hspace(horizontalLayout_34);
  // Fixed distance of 20 px between the export button and the lower edge of the column.
  verticalSpacer_2 = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  verticalLayout->addItem(verticalSpacer_2);
  horizontalLayout_2->addWidget(_controlWidget);

  // ---- The preview side
  widget_3 = named<QWidget>(page, "widget_3");
  widget_3->setMinimumWidth(460);
  verticalLayout_8 = box<QVBoxLayout>(widget_3, 0, 30, 30, 30, 60);
  // Pages are numbered in the order they are added: 0 curve, 1 image preview, 2 not available, 3
  // empty. The pages are created without a parent and become children of the stack through
  // addWidget. Inserting or moving one shifts the numbers used with setCurrentIndex.
  _stackedWidget = named<QStackedWidget>(widget_3, "_stackedWidget", nullptr, "");
  _stackedWidget->setMinimumSize(400, 300);

  // page 0: the black ink curve
  _curveWidgetPage = named<QWidget>(nullptr, "_curveWidgetPage");
  verticalLayout_9 = box<QVBoxLayout>(_curveWidgetPage, 0);
  _curveWidget = named<QWidget>(_curveWidgetPage, "_curveWidget");
  _curveWidget->setMinimumWidth(200);
  verticalLayout_10 = box<QVBoxLayout>(_curveWidget, 0);
  widget_5 = named<QWidget>(_curveWidget, "widget_5", nullptr, "minititlebar");
  widget_5->setFixedHeight(24);
  horizontalLayout_35 = box<QHBoxLayout>(widget_5, 0, -1, 0, -1, 0);
  fixedSpace(horizontalLayout_35, 4);
  // The pair of curve and image buttons exists twice, here and on page 1, because each page has
  // its own title bar. A change of state has to be applied to both copies to keep them alike.
  _curveButton2 = miniButton(widget_5, "_curveButton2", "minibutton_left", 28,
                             ":/Qeg2style/minibuttons/Curve-icon-24x16.png", QSize(24, 16), true);
  horizontalLayout_35->addWidget(_curveButton2);
  _previewButton2 = miniButton(widget_5, "_previewButton2", "minibutton_right", 27,
                               ":/Qeg2style/minibuttons/Image-icon-24x16.png", QSize(24, 16), true);
  // Both copies of the image button start checked, in line with page 1 being the one shown at the
  // start.
  _previewButton2->setChecked(true);
  horizontalLayout_35->addWidget(_previewButton2);
  hspace(horizontalLayout_35);
  _inkCurveImageLabel = named<QLabel>(widget_5, "_inkCurveImageLabel");
  _inkCurveImageLabel->setFixedSize(16, 16);
  horizontalLayout_35->addWidget(_inkCurveImageLabel);
  fixedSpace(horizontalLayout_35, 6);
  _inkCurveLabel = named<QLabel>(widget_5, "_inkCurveLabel");
  _inkCurveLabel->setMinimumWidth(248);
  _inkCurveLabel->setMaximumHeight(24);
  horizontalLayout_35->addWidget(_inkCurveLabel);
  hspace(horizontalLayout_35);
  verticalLayout_10->addWidget(widget_5);
  widget = named<QWidget>(_curveWidget, "widget", nullptr, "miniframe");
  widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  verticalLayout_11 = box<QVBoxLayout>(widget, 0);
  widget_6 = named<QWidget>(widget, "widget_6");
  widget_6->setMinimumHeight(20);
  verticalLayout_12 = box<QVBoxLayout>(widget_6, 0, 20, 20, 20, 20);
  horizontalLayout_36 = nestedIn<QHBoxLayout>(verticalLayout_12, -1);
  horizontalLayout_36->setContentsMargins(-1, 0, -1, 0);
  // This spacer and the one after the diagram expand equally, which keeps the diagram centred.
  hspace(horizontalLayout_36);
  _reflectionContainerWidgetCurve =
      named<ReflectionContainerWidget>(widget_6, "_reflectionContainerWidgetCurve", nullptr, "diagram");
  _reflectionContainerWidgetCurve->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
  horizontalLayout_36->addWidget(_reflectionContainerWidgetCurve);
  hspace(horizontalLayout_36);
  verticalLayout_11->addWidget(widget_6);
  verticalLayout_10->addWidget(widget);
  verticalLayout_9->addWidget(_curveWidget);
  _stackedWidget->addWidget(_curveWidgetPage);

  // page 1: the image preview
  _previewWidgetPage = named<QWidget>(nullptr, "_previewWidgetPage");
  _previewWidgetPage->setMinimumWidth(400);
  verticalLayout_13 = box<QVBoxLayout>(_previewWidgetPage, 0);
  _previewWidget = named<QWidget>(_previewWidgetPage, "_previewWidget", nullptr, "miniframe");
  _previewWidget->setMinimumWidth(300);
  verticalLayout_14 = box<QVBoxLayout>(_previewWidget, 0);
  widget_2 = named<QWidget>(_previewWidget, "widget_2", nullptr, "minititlebar");
  widget_2->setMinimumSize(400, 28);
  // The height is fixed at 28 px, while the maximum width is so large that it sets no practical
  // limit.
  widget_2->setMaximumSize(100000, 28);
  horizontalLayout_37 = box<QHBoxLayout>(widget_2, 0);
  fixedSpace(horizontalLayout_37, 4);
  _curveButton = miniButton(widget_2, "_curveButton", "minibutton_left", 28,
                            ":/Qeg2style/minibuttons/Curve-icon-24x16.png", QSize(24, 16), true);
  horizontalLayout_37->addWidget(_curveButton);
  _previewButton = miniButton(widget_2, "_previewButton", "minibutton_right", 27,
                              ":/Qeg2style/minibuttons/Image-icon-24x16.png", QSize(24, 16), true);
  _previewButton->setChecked(true);
  horizontalLayout_37->addWidget(_previewButton);
  hspace(horizontalLayout_37);
  _cbPreviewImages = named<QComboBox>(widget_2, "_cbPreviewImages");
  _cbPreviewImages->setMinimumSize(200, 22);
  horizontalLayout_37->addWidget(_cbPreviewImages);
  fixedSpace(horizontalLayout_37, 5);
  // The first of five adjoining buttons. Their style words run left, center, center, center, right
  // and their widths 28, 26, 26, 26, 27, so moving or removing an end button means adapting its
  // neighbour.
  _combinedButton = miniButton(widget_2, "_combinedButton", "minibutton_left", 28,
                               ":/Qeg2style/minibuttons/CMYK-patch-14x14.png", QSize(14, 14), false);
  _combinedButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  horizontalLayout_37->addWidget(_combinedButton);
  _cyanButton = miniButton(widget_2, "_cyanButton", "minibutton_center", 26,
                           ":/Qeg2style/minibuttons/Cyan-patch-14x14.png", QSize(14, 14), false);
  horizontalLayout_37->addWidget(_cyanButton);
  _magentaButton = miniButton(widget_2, "_magentaButton", "minibutton_center", 26,
                              ":/Qeg2style/minibuttons/Magenta-patch-14x14.png", QSize(14, 14), false);
  horizontalLayout_37->addWidget(_magentaButton);
  _yellowButton = miniButton(widget_2, "_yellowButton", "minibutton_center", 26,
                             ":/Qeg2style/minibuttons/Yellow-patch-14x14.png", QSize(14, 14), false);
  horizontalLayout_37->addWidget(_yellowButton);
  _blackButton = miniButton(widget_2, "_blackButton", "minibutton_right", 27,
                            ":/Qeg2style/minibuttons/Black-patch-14x14.png", QSize(14, 14), false);
  horizontalLayout_37->addWidget(_blackButton);
  fixedSpace(horizontalLayout_37, 10);
  verticalLayout_14->addWidget(widget_2);

  // A second stack inside page 1: index 0 shows an image, index 1 the hint for dropping a file.
  // The title bar above and the button row below lie outside it and stay put when it switches.
  _imageStackedWidget = named<QStackedWidget>(_previewWidget, "_imageStackedWidget");
  _imageStackedWidget->setMinimumHeight(30);
  _standardImagePage = named<QWidget>(nullptr, "_standardImagePage");
  verticalLayout_15 = box<QVBoxLayout>(_standardImagePage, 20, 20, 20, 20, 20);
  _reflectionContainerWidgetImage = named<ReflectionContainerWidget>(
      _standardImagePage, "_reflectionContainerWidgetImage", nullptr, "background-color: transparent;");
  _reflectionContainerWidgetImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  _reflectionContainerWidgetImage->setMinimumSize(220, 220);
  verticalLayout_15->addWidget(_reflectionContainerWidgetImage);
  _imageStackedWidget->addWidget(_standardImagePage);
  _customImagePage = named<QWidget>(nullptr, "_customImagePage");
  // Created directly instead of through box, so the style's default margins and spacing apply.
  verticalLayout_16 = new QVBoxLayout(_customImagePage);
  // Three expanding spacers, above, between and below the picture and the hint, divide the free
  // height among themselves and keep the group near the middle.
  verticalLayout_16->addItem(new QSpacerItem(332, 89, QSizePolicy::Minimum, QSizePolicy::Expanding));
  label_8 = centredPicture(_customImagePage, "label_8", ":/DropImageHint_144x39.png");
  verticalLayout_16->addWidget(label_8);
  verticalLayout_16->addItem(new QSpacerItem(332, 88, QSizePolicy::Minimum, QSizePolicy::Expanding));
  imgDropHintLbl =
      named<QLabel>(_customImagePage, "imgDropHintLbl", nullptr, "color: rgb(80, 80, 80);\nfont: bold 14px;");
  QFont hint;
  hint.setBold(true);
  hint.setItalic(false);
  imgDropHintLbl->setFont(hint);
  // The hint contains line breaks, which plain text shows as they are. It also keeps Qt from
  // interpreting a translation that looks like markup as rich text.
  imgDropHintLbl->setTextFormat(Qt::PlainText);
  imgDropHintLbl->setAlignment(Qt::AlignCenter);
  imgDropHintLbl->setWordWrap(true);
  verticalLayout_16->addWidget(imgDropHintLbl);
  verticalLayout_16->addItem(new QSpacerItem(332, 89, QSizePolicy::Minimum, QSizePolicy::Expanding));
  _imageStackedWidget->addWidget(_customImagePage);
  verticalLayout_14->addWidget(_imageStackedWidget);

  _loadResetBtnWidget = named<QWidget>(_previewWidget, "_loadResetBtnWidget");
  _loadResetBtnWidget->setMinimumHeight(22);
  horizontalLayout_38 = box<QHBoxLayout>(_loadResetBtnWidget, 0);
  // Together with the spacer at the end of this row it centres the two buttons, which stay 25 px
  // apart.
  hspace(horizontalLayout_38);
  btnLoadImage = named<QPushButton>(_loadResetBtnWidget, "btnLoadImage", nullptr, "mac_btn_single");
  btnLoadImage->setMinimumWidth(125);
  btnLoadImage->setFlat(true);
  horizontalLayout_38->addWidget(btnLoadImage);
  fixedSpace(horizontalLayout_38, 25);
  btnResetImage = named<QPushButton>(_loadResetBtnWidget, "btnResetImage", nullptr, "mac_btn_single");
  btnResetImage->setMinimumWidth(125);
  btnResetImage->setFlat(true);
  horizontalLayout_38->addWidget(btnResetImage);
  hspace(horizontalLayout_38);
  verticalLayout_14->addWidget(_loadResetBtnWidget);
  verticalLayout_14->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
  verticalLayout_13->addWidget(_previewWidget);
  _stackedWidget->addWidget(_previewWidgetPage);

  // page 2: preview not available
  _noEntryPage = named<QWidget>(nullptr, "_noEntryPage", nullptr, "miniframe");
  verticalLayout_17 = new QVBoxLayout(_noEntryPage);
  label_4 = centredPicture(_noEntryPage, "label_4", ":/Preview-Not-available-70x70.png");
  verticalLayout_17->addWidget(label_4);
  _stackedWidget->addWidget(_noEntryPage);

  // page 3: empty
  _emptyWidgetPage = named<QWidget>(nullptr, "_emptyWidgetPage");
  // This page holds an empty widget with an empty layout, giving the stack a blank page to show.
  verticalLayout_18 = new QVBoxLayout(_emptyWidgetPage);
  _emptyWidget = named<QWidget>(_emptyWidgetPage, "_emptyWidget");
  verticalLayout_19 = new QVBoxLayout(_emptyWidget);
  horizontalLayout_39 = new QHBoxLayout();
  verticalLayout_19->addLayout(horizontalLayout_39);
  verticalLayout_18->addWidget(_emptyWidget);
  _stackedWidget->addWidget(_emptyWidgetPage);

  verticalLayout_8->addWidget(_stackedWidget);
  // Lets the preview give up height below the stack instead of forcing the stack to fill the
  // entire side.
  verticalSpacer_3 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_8->addItem(verticalSpacer_3);
  horizontalLayout_2->addWidget(widget_3);

  // Has to come after the last widget is created, because it dereferences the members without
  // checking them.
  retranslateUi(page);
  // Index 1 is "Medium" in both table size lists. Without these calls they would remain on the
  // first entry, "Small".
  _aToBTableSizeComboBox->setCurrentIndex(1);
  _bToATableSizeComboBox->setCurrentIndex(1);
  // Opens on the image preview, and within it on the drop hint, since no image has been loaded at
  // this point.
  _stackedWidget->setCurrentIndex(1);
  _imageStackedWidget->setCurrentIndex(1);
  // Connects slots of the page named on_<object name>_<signal> to matching children. It finds
  // children by name among the page's descendants, so the stack pages must already be attached.
  // Running it last also means that the initial selections above do not trigger those slots.
  QMetaObject::connectSlotsByName(page);
}

// Writes the visible wording into existing widgets and creates nothing, so it can be called again
// after a language change. Combo box entries are changed in place by index, which leaves the
// current selection as it was.
void Ui_ProfileSettingsForm::retranslateUi(QWidget* page) {
  using Ui::profilesettingsform::text;
  page->setWindowTitle(text("Form"));
  label_7->setText(QString());
  _printerProfileSettingsLabel->setText(text("Default Profile Settings"));
  _importSettingsBtn->setText(text("Import Settings"));
  _separationSettingsButton->setText(text("Separations"));
  _defaultSeparationsCheckBox->setText(text("Use Default"));
  // Plain pointers are enough here, unlike in setupUi, because the labels already exist and are
  // merely read from the members.
  for (QLabel* l : {_CLabel, _MLabel, _YLabel, _KLabel, _5Label, _6Label, _7Label, _8Label}) {
    l->setWhatsThis(QString());
    l->setText(QString());
  }
  label_3->setText(QString());
  // Matched to the buttons by position; the buttons show no text, so the tool tip is what tells
  // them apart.
  const char* inkTips[] = {"Black ink curve view", "CMYK+1 ink curve view", "CMYK+2 ink curve view",
                           "CMYK+3 ink curve view", "CMYK+4 ink curve view"};
  QPushButton* inks[] = {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};
  for (int i = 0; i < 5; ++i) {
    inks[i]->setToolTip(text(inkTips[i]));
    inks[i]->setText(QString());
  }
  _inkCoverageLabel->setText(text("Total ink coverage:"));
  _useMaxBlackLabel->setText(text("Full black separation:"));
  _maxBlackCheckBox->setText(QString());
  _intelligentBlackLabel->setText(text("Use intelligent black:"));
  _intelligentBlackCheckBox->setText(QString());
  _blackStartHueLikenessLabel->setText(text("Black start:"));
  _maxBlackNeutralAmountLabel->setText(text("Maximum black:"));
  _separationsLabel->setText(text("Black curve:"));
  _blackWidthLabel->setText(text("Black width:"));
  // The trailing spaces here and in the "Tables" and "Advanced" captions belong to the lookup key.
  // Trimming them would stop existing translations from being found.
  _perceptualRenderingButton->setText(text("Perceptual   "));
  _perceptualRenderingComboBox->setItemText(0, text("Custom"));
  _perceptualRenderingComboBox->setItemText(1, text("Colorful"));
  _perceptualRenderingComboBox->setItemText(2, text("Saturation"));
  label_14->setText(text("Contrast:"));
  label_15->setText(text("Saturation:"));
  label->setText(text("Neutralize gray:"));
  _tablesButton->setText(text("Tables          "));
  _tableSizeComboBox->setItemText(0, text("Custom"));
  _tableSizeComboBox->setItemText(1, text("Optimize Quality"));
  _tableSizeComboBox->setItemText(2, text("Optimize Size"));
  label_22->setText(text("Size A to B:"));
  // Both lists use the same three sizes, so one loop keeps their indexes equal in meaning.
  for (QComboBox* sizes : {_aToBTableSizeComboBox, _bToATableSizeComboBox}) {
    sizes->setItemText(0, text("Small"));
    sizes->setItemText(1, text("Medium"));
    sizes->setItemText(2, text("Large"));
  }
  label_27->setText(text("Size B to A:"));
  label_19->setText(text("Granularity:"));
  _bitDepthComboBox->setItemText(0, text("16 Bit"));
  _bitDepthComboBox->setItemText(1, text("8 Bit"));
  _advancedSettingsButton->setText(text("Advanced     "));
  _defaultAdvancedCheckBox->setText(text("Use Default"));
  _smoothnessLabel->setText(text("Smoothness:"));
  _smoothingTypeCombo->setItemText(0, text("Standard"));
  _smoothingTypeCombo->setItemText(1, text("Advanced"));
  label_2->setText(text("Chromatic adaptation:"));
  // The check covers a later call made while the list is empty, when there is no entry to rename.
  if (_chromeAdaptComboBox->count() > 0) _chromeAdaptComboBox->setItemText(0, text("(loaded dynamically)"));
  label_10->setText(text("ICC profile version:"));
  lblProfileWhitePoint->setText(text("Profile White Point:"));
  _whitePointComboBox->setItemText(0, text("Default (recommended)"));
  _whitePointComboBox->setItemText(1, text("Custom"));
  _whitePointComboBox->setItemText(2, text("From saved ICC profile"));
  _whitePointComboBox->setItemText(3, text("From saved measurement"));
  _loadWhitePointButton->setText(text("..."));
  _label_L->setText(text("L* :"));
  _label_A->setText(text("a* :"));
  _label_B->setText(text("b* :"));
  // Clears the displayed numbers, so after a repeated call they have to be written again from the
  // current values.
  for (QLabel* value : {_Llabel, _Alabel, _Blabel}) value->setText(QString());
  _exportSettingsBtn->setText(text("Export Settings"));
  for (QPushButton* b : {_curveButton2, _curveButton}) {
    b->setToolTip(text("Black ink curve view"));
    b->setText(QString());
  }
  for (QPushButton* b : {_previewButton2, _previewButton}) {
    b->setToolTip(text("Image preview"));
    b->setText(QString());
  }
  _inkCurveImageLabel->setText(QString());
  _inkCurveLabel->setText(text("KL Curve"));
  _combinedButton->setToolTip(text("CMYK Combined view"));
  _cyanButton->setToolTip(text("Cyan view"));
  _magentaButton->setToolTip(text("Magenta view"));
  _yellowButton->setToolTip(text("Yellow view"));
  _blackButton->setToolTip(text("Black view"));
  for (QPushButton* b : {_cyanButton, _magentaButton, _yellowButton, _blackButton}) b->setText(QString());
  label_8->setText(QString());
  // The double line break leaves a blank line between the two sentences; translations need to
  // carry their own breaks to look the same.
  imgDropHintLbl->setText(text("Drop an image file here\n\nor load an image file by clicking the button below."));
  btnLoadImage->setText(text("Load Image..."));
  btnResetImage->setText(text("Reset Image"));
  label_4->setText(QString());
}
