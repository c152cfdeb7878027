/*
 * Builds the widget tree of the UV test chart page and fills in its texts. setupUi creates two
 * columns, a fixed-width one of controls in three sections and a stretching one with the chart and
 * its print and save buttons, then calls retranslateUi for the translatable strings and finally
 * connects slots by object name. The small builders in rezform give rows of one kind the same
 * size, font and alignment, so a change there reaches the rows built with them. Combo box entries
 * are created empty in setupUi and named by index in retranslateUi, so the counts in the two
 * methods have to agree.
 */
#include "printerprofile/REZParametersForm.h"
#include "common/Pictures.h"

#include "printerprofile/PrinterFormParts.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rezform {

using Ui::formparts::layoutOn;
using Ui::formparts::make;
using Ui::formparts::nested;
using Ui::formparts::pointFont;
using Ui::formparts::transparentLight;

// Looks the string up under the context REZParametersForm, which has to match the context in the
// translation files. When no translation is found, Qt returns the source text, so the English
// wording is the fallback.
QString text(const char* source) { return QCoreApplication::translate("REZParametersForm", source); }

// Width comes first, then height, followed by the policies in the same order. The item has no
// owner until a layout's addItem takes it.
QSpacerItem* spacer(int w, int h, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
  return new QSpacerItem(w, h, horizontal, vertical);
}

// The three collapsible section buttons.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* helpKey) {
  // The shared builder does the main work; only the height is set here, to the same 24 pixels as
  // the captions.
  QPushButton* button = Ui::chartform::sectionButton(parent, name, helpKey);
  button->setFixedHeight(24);
  return button;
}

// Holds the contents of one section in a single widget, so that showing or hiding this widget
// affects the whole section at once while its button, which sits outside, stays visible.
QWidget* sectionBody(QWidget* parent, const char* name) {
  auto* body = make<QWidget>(parent, name);
  // Mouse tracking applies to a single widget and is not passed on to its children, which is why
  // the builders here turn it on for each widget they make. Without it, move events arrive only
  // while a button is held down.
  body->setMouseTracking(true);
  return body;
}

// The right-aligned captions of the first column.
QLabel* caption(QWidget* parent, const char* name, const char* helpKey) {
  // The 180 pixel minimum keeps the first column aligned between rows, although each row is a
  // layout of its own. The grey-standard rows and the hint text in setupUi repeat this width, so
  // change them together.
  auto* label = make<QLabel>(parent, name, helpKey);
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  policy.setHorizontalStretch(180);
  label->setSizePolicy(policy);
  label->setMinimumWidth(180);
  label->setFixedHeight(24);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFont(pointFont(11));
  transparentLight(label);
  label->setMouseTracking(true);
  return label;
}

// The help key is fixed to that of the basic information section, so a value label for another
// section needs a different key.
QLabel* dataLabel(QWidget* parent, const char* name) {
  auto* label = make<QLabel>(parent, name, "basicconditions");
  label->setFont(pointFont(11, 75));
  label->setStyleSheet(QStringLiteral("datalabel"));
  transparentLight(label);
  label->setMouseTracking(true);
  return label;
}

// The button gets no text; the wording stands in a separate caption to its left. Its help key is
// that of the paper gloss section.
QRadioButton* radio(QWidget* parent, const char* name) {
  auto* button = make<QRadioButton>(parent, name, "glosslevelofprintingsubstrate");
  button->setFont(pointFont(0, 75));
  transparentLight(button);
  button->setMouseTracking(true);
  return button;
}

QFrame* line(QWidget* parent, const char* name) { return Ui::chartform::separator(parent, name); }

}  // namespace rezform

// Records the item in spacers and hands it back, so that it can be wrapped around the argument of
// addItem. The layout that receives the item owns it, so the recorded pointer is valid only as
// long as that layout keeps the item.
QSpacerItem* Ui_REZParametersForm::keep(QSpacerItem* spacer) {
  spacers << spacer;
  return spacer;
}

// Lays out caption, fixed gap of 7, value and an expanding spacer. The last one takes up spare
// width so that the value stays next to its caption; trailingWidth is only its preferred width,
// not a limit.
void Ui_REZParametersForm::captionRow(QHBoxLayout* row, QLabel* caption, QWidget* value, int trailingWidth) {
  row->addWidget(caption);
  row->addItem(keep(rezform::spacer(7, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)));
  row->addWidget(value);
  row->addItem(keep(rezform::spacer(trailingWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)));
}

// Assigns the widget and layout members, so they must not be used before this has run. Widgets are
// created in reading order, which also gives the default tab order, since no other order is set
// here.
void Ui_REZParametersForm::setupUi(QWidget* page) {
  using namespace rezform;
  using P = QSizePolicy;
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("REZParametersForm"));
  page->resize(840, 587);
  page->setMinimumSize(640, 0);
  page->setMaximumSize(4800, 2800);
  page->setMouseTracking(true);
  page->setStyleSheet(QStringLiteral("setuppage"));

  verticalLayout_3 = layoutOn<QVBoxLayout>(page, "verticalLayout_3");
  horizontalLayout = nested<QHBoxLayout>("horizontalLayout");
  verticalLayout = nested<QVBoxLayout>("verticalLayout");
  // A margin of -1 is not a pixel count: it leaves that side unset, so Qt uses its default.
  verticalLayout->setContentsMargins(0, 0, 0, -1);
  horizontalLayout_6 = nested<QHBoxLayout>("horizontalLayout_6");
  horizontalLayout_6->setContentsMargins(0, 0, -1, -1);

  // ---- The control column
  _controlWidget = make<QWidget>(page, "_controlWidget");
  // With the width fixed, resizing the page changes only the chart column. At the initial page
  // width of 840, at most 390 pixels are left for that column, before margins and spacing.
  _controlWidget->setFixedWidth(450);
  _controlWidget->setMouseTracking(true);
  verticalLayout_6 = layoutOn<QVBoxLayout>(_controlWidget, "verticalLayout_6", 0, {10, 10, 5, 0});

  horizontalLayout_14 = nested<QHBoxLayout>("horizontalLayout_14", 6);
  horizontalLayout_14->setContentsMargins(-1, 0, -1, -1);
  label_4 = make<QLabel>(_controlWidget, "label_4");
  label_4->setMaximumSize(25, 25);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/UV-settings-icon-16x16.png")));
  // The icon keeps its own size inside the label instead of being stretched to fill it.
  label_4->setScaledContents(false);
  horizontalLayout_14->addWidget(label_4);
  _rezParametersLabel = make<QLabel>(_controlWidget, "_rezParametersLabel");
  _rezParametersLabel->setFixedHeight(26);
  _rezParametersLabel->setStyleSheet(QStringLiteral("headline"));
  horizontalLayout_14->addWidget(_rezParametersLabel);
  fileLoadedLabel = make<QLabel>(_controlWidget, "fileLoadedLabel");
  fileLoadedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fileLoadedLabel->setStyleSheet(QString());
  horizontalLayout_14->addWidget(fileLoadedLabel);
  horizontalLayout_14->addItem(keep(spacer(40, 0, P::Expanding, P::Minimum)));
  verticalLayout_6->addLayout(horizontalLayout_14);

  _ultraVioletLineFrame = line(_controlWidget, "_ultraVioletLineFrame");
  verticalLayout_6->addWidget(_ultraVioletLineFrame);

  // Basic information
  horizontalLayout_12 = nested<QHBoxLayout>("horizontalLayout_12");
  basicConditionsButton = sectionButton(_controlWidget, "basicConditionsButton", "basicconditions");
  horizontalLayout_12->addWidget(basicConditionsButton);
  horizontalLayout_12->addItem(keep(spacer(40, 0, P::Expanding, P::Minimum)));
  verticalLayout_6->addLayout(horizontalLayout_12);

  basicConditionsWidget = sectionBody(_controlWidget, "basicConditionsWidget");
  verticalLayout_2 = layoutOn<QVBoxLayout>(basicConditionsWidget, "verticalLayout_2");
  horizontalLayout_16 = nested<QHBoxLayout>("horizontalLayout_16");
  label_15 = caption(basicConditionsWidget, "label_15", "basicconditions");
  _lblPrinterName = dataLabel(basicConditionsWidget, "_lblPrinterName");
  captionRow(horizontalLayout_16, label_15, _lblPrinterName, 40);
  verticalLayout_2->addLayout(horizontalLayout_16);
  horizontalLayout_17 = nested<QHBoxLayout>("horizontalLayout_17");
  label_16 = caption(basicConditionsWidget, "label_16", "basicconditions");
  _lblPaperName = dataLabel(basicConditionsWidget, "_lblPaperName");
  captionRow(horizontalLayout_17, label_16, _lblPaperName, 40);
  verticalLayout_2->addLayout(horizontalLayout_17);
  // The closing line belongs to the section body, so it disappears together with the body.
  basicConditionLine = line(basicConditionsWidget, "basicConditionLine");
  verticalLayout_2->addWidget(basicConditionLine);
  verticalLayout_6->addWidget(basicConditionsWidget);

  // Paper gloss
  horizontalLayout_18 = nested<QHBoxLayout>("horizontalLayout_18");
  glossLevelButton = sectionButton(_controlWidget, "glossLevelButton", "glosslevelofprintingsubstrate");
  horizontalLayout_18->addWidget(glossLevelButton);
  horizontalLayout_18->addItem(keep(spacer(40, 20, P::Expanding, P::Minimum)));
  verticalLayout_6->addLayout(horizontalLayout_18);

  glossLevelWidget = sectionBody(_controlWidget, "glossLevelWidget");
  verticalLayout_4 = layoutOn<QVBoxLayout>(glossLevelWidget, "verticalLayout_4");
  horizontalLayout_2 = nested<QHBoxLayout>("horizontalLayout_2");
  lblMattePapper = caption(glossLevelWidget, "lblMattePapper", "glosslevelofprintingsubstrate");
  // Both radio buttons have glossLevelWidget as parent, and Qt makes radio buttons with the same
  // parent exclude each other. That is why there is no button group; moving one into a container
  // of its own would let both be checked.
  _matteRadioButton = radio(glossLevelWidget, "_matteRadioButton");
  _matteRadioButton->setMaximumWidth(24);
  _matteRadioButton->setChecked(false);
  captionRow(horizontalLayout_2, lblMattePapper, _matteRadioButton, 113);
  verticalLayout_4->addLayout(horizontalLayout_2);
  horizontalLayout_3 = nested<QHBoxLayout>("horizontalLayout_3");
  label_20 = caption(glossLevelWidget, "label_20", "glosslevelofprintingsubstrate");
  _highGlossRadioButton = radio(glossLevelWidget, "_highGlossRadioButton");
  // Glossy paper is the initial choice, so one of the two options is selected from the start.
  _highGlossRadioButton->setChecked(true);
  captionRow(horizontalLayout_3, label_20, _highGlossRadioButton, 113);
  verticalLayout_4->addLayout(horizontalLayout_3);
  horizontalLayout_13 = nested<QHBoxLayout>("horizontalLayout_13");
  // Equal expanding spacers on both sides of the button keep it centred in the row.
  horizontalLayout_13->addItem(keep(spacer(40, 0, P::Expanding, P::Minimum)));
  _generateGreyChartButton = make<QPushButton>(glossLevelWidget, "_generateGreyChartButton",
                                               "glosslevelofprintingsubstrate");
  _generateGreyChartButton->setMinimumWidth(160);
  _generateGreyChartButton->setFixedHeight(22);
  _generateGreyChartButton->setStyleSheet(QStringLiteral("btn_workflow"));
  _generateGreyChartButton->setFlat(true);
  transparentLight(_generateGreyChartButton);
  _generateGreyChartButton->setMouseTracking(true);
  horizontalLayout_13->addWidget(_generateGreyChartButton);
  horizontalLayout_13->addItem(keep(spacer(40, 0, P::Expanding, P::Minimum)));
  verticalLayout_4->addLayout(horizontalLayout_13);
  glossLevelLine = line(glossLevelWidget, "glossLevelLine");
  verticalLayout_4->addWidget(glossLevelLine);
  verticalLayout_6->addWidget(glossLevelWidget);

  // UV correction values
  horizontalLayout_19 = nested<QHBoxLayout>("horizontalLayout_19");
  uvConditionButton = sectionButton(_controlWidget, "uvConditionButton", "uvconditions");
  horizontalLayout_19->addWidget(uvConditionButton);
  horizontalLayout_19->addItem(keep(spacer(40, 0, P::Expanding, P::Minimum)));
  verticalLayout_6->addLayout(horizontalLayout_19);

  uvConditionWidget = sectionBody(_controlWidget, "uvConditionWidget");
  verticalLayout_5 = layoutOn<QVBoxLayout>(uvConditionWidget, "verticalLayout_5");
  horizontalLayout_22 = nested<QHBoxLayout>("horizontalLayout_22");
  label_17 = caption(uvConditionWidget, "label_17", "basicconditions");
  _grayChartTypeComboBox = make<QComboBox>(uvConditionWidget, "_grayChartTypeComboBox");
  _grayChartTypeComboBox->setSizePolicy(P::Expanding, P::Fixed);
  _grayChartTypeComboBox->setMinimumWidth(75);
  // Two empty entries, named in retranslateUi at index 0 and 1. The first one added becomes the
  // current entry.
  _grayChartTypeComboBox->addItem(QString());
  _grayChartTypeComboBox->addItem(QString());
  captionRow(horizontalLayout_22, label_17, _grayChartTypeComboBox, 40);
  verticalLayout_5->addLayout(horizontalLayout_22);
  horizontalLayout_4 = nested<QHBoxLayout>("horizontalLayout_4");
  // Indents the hint to where the values start in the other rows: 180 for the caption plus the gap
  // of 7 gives 187.
  horizontalLayout_4->addItem(keep(spacer(187, 0, P::Fixed, P::Minimum)));
  label_8 = make<QLabel>(uvConditionWidget, "label_8");
  label_8->setSizePolicy(P::Expanding, P::Preferred);
  label_8->setMinimumHeight(24);
  label_8->setFont(pointFont(11));
  label_8->setWordWrap(true);
  horizontalLayout_4->addWidget(label_8);
  verticalLayout_5->addLayout(horizontalLayout_4);

  // The grey-standard rows: caption widget (name, picture, colon), letters.
  struct Row {
    // The references bind to the form's own pointer members, so an assignment in the loop below
    // fills the member itself. The const on the table does not prevent this, because it does not
    // extend to what a reference refers to.
    QHBoxLayout*& row;
    const char* rowName;
    QWidget*& holder;
    const char* holderName;
    QHBoxLayout*& inner;
    const char* innerName;
    QLabel*& name;
    const char* nameName;
    // Shown exactly as written here, without going through text(), so it is the same in every
    // language.
    const char* standard;
    QLabel*& picture;
    const char* pictureName;
    const char* resource;
    QLabel*& colon;
    const char* colonName;
    QComboBox*& letters;
    const char* lettersName;
  };
  // The entries are matched to the fields by position. Several neighbours have the same type, so
  // swapping two labels, for instance label_10 and label in the first row, would still compile but
  // put the wrong widget in each member.
  const Row rows[] = {
      {horizontalLayout_5, "horizontalLayout_5", widget, "widget", horizontalLayout_7, "horizontalLayout_7", label_10,
       "label_10", "N 8", label, "label", ":/Qeg2style/N8.png", label_21, "label_21", _N8ComboBox, "_N8ComboBox"},
      {horizontalLayout_8, "horizontalLayout_8", widget_2, "widget_2", horizontalLayout_9, "horizontalLayout_9",
       label_22, "label_22", "N 6.5", label_2, "label_2", ":/Qeg2style/N6_5.png", label_23, "label_23", _N65ComboBox,
       "_N65ComboBox"},
      {horizontalLayout_10, "horizontalLayout_10", widget_3, "widget_3", horizontalLayout_11, "horizontalLayout_11",
       label_24, "label_24", "N 5", label_3, "label_3", ":/Qeg2style/N5.png", label_25, "label_25", _N5ComboBox,
       "_N5ComboBox"},
      {horizontalLayout_20, "horizontalLayout_20", widget_4, "widget_4", horizontalLayout_21, "horizontalLayout_21",
       label_26, "label_26", "N 3.5", label_5, "label_5", ":/Qeg2style/N3_5.png", label_27, "label_27", _N35ComboBox,
       "_N35ComboBox"},
  };
  // The table order is the order on the page, from N 8 at the top to N 3.5 at the bottom.
  for (const Row& r : rows) {
    r.row = nested<QHBoxLayout>(r.rowName);
    r.holder = make<QWidget>(uvConditionWidget, r.holderName);
    // Same policy and minimum width as in caption(), so these composite captions line up with the
    // plain ones above.
    QSizePolicy policy(P::Fixed, P::Preferred);
    policy.setHorizontalStretch(180);
    r.holder->setSizePolicy(policy);
    r.holder->setMinimumWidth(180);
    r.holder->setMouseTracking(true);
    r.inner = layoutOn<QHBoxLayout>(r.holder, r.innerName);
    // Pushes name, picture and colon to the right edge, matching the right-aligned text of the
    // other captions.
    r.inner->addItem(keep(spacer(13, 0, P::Expanding, P::Minimum)));
    r.name = make<QLabel>(r.holder, r.nameName, "uvconditions");
    r.name->setSizePolicy(P::Preferred, P::Preferred);
    r.name->setFixedHeight(24);
    r.name->setFont(pointFont(11));
    r.name->setAlignment(Qt::AlignCenter);
    r.name->setText(QString::fromLatin1(r.standard));
    transparentLight(r.name);
    r.name->setMouseTracking(true);
    r.inner->addWidget(r.name);
    r.inner->addItem(keep(spacer(7, 24, P::Fixed, P::Minimum)));
    r.picture = make<QLabel>(r.holder, r.pictureName, "uvconditions");
    r.picture->setPixmap(pictures::pixmap(QString::fromLatin1(r.resource)));
    r.picture->setMouseTracking(true);
    r.inner->addWidget(r.picture);
    r.inner->addItem(keep(spacer(2, 24, P::Fixed, P::Minimum)));
    r.colon = make<QLabel>(r.holder, r.colonName);
    r.colon->setSizePolicy(P::Preferred, P::Preferred);
    r.colon->setAlignment(Qt::AlignCenter);
    r.colon->setText(QStringLiteral(":"));
    r.inner->addWidget(r.colon);
    r.row->addWidget(r.holder);
    r.row->addItem(keep(spacer(7, 21, P::Fixed, P::Minimum)));
    r.letters = make<QComboBox>(uvConditionWidget, r.lettersName, "uvconditions");
    r.letters->setMinimumWidth(75);
    r.letters->setFixedHeight(22);
    transparentLight(r.letters);
    r.letters->setMouseTracking(true);
    // One entry for "no choice" and 19 letters. retranslateUi names index 0 to 19, and the first
    // entry is current at the start.
    for (int i = 0; i < 20; ++i) r.letters->addItem(QString());
    r.row->addWidget(r.letters);
    r.row->addItem(keep(spacer(128, 0, P::Expanding, P::Minimum)));
    verticalLayout_5->addLayout(r.row);
  }
  verticalLayout_6->addWidget(uvConditionWidget);

  // This line is a child of the control column and not of uvConditionWidget, so unlike the lines
  // closing the other two sections it stays when its section is hidden.
  glossLevelLine_2 = line(_controlWidget, "glossLevelLine_2");
  verticalLayout_6->addWidget(glossLevelLine_2);
  // Absorbs the spare height below the sections, so they stay at the top when the page is tall or
  // a section is hidden.
  verticalLayout_6->addItem(keep(spacer(20, 1, P::Minimum, P::Expanding)));
  horizontalLayout_6->addWidget(_controlWidget);

  // ---- The chart column
  _colorChartWidget = make<QWidget>(page, "_colorChartWidget");
  _colorChartWidget->setSizePolicy(P::Expanding, P::Preferred);
  _colorChartWidget->setMinimumWidth(250);
  _3 = layoutOn<QHBoxLayout>(_colorChartWidget, "_3", -1, {30, 30, 30, 60});
  widget_5 = make<QWidget>(_colorChartWidget, "widget_5");
  widget_5->setStyleSheet(QStringLiteral("miniframe"));
  verticalLayout_7 = layoutOn<QVBoxLayout>(widget_5, "verticalLayout_7", 20, {20, 20, 20, 20});
  _reflectionContainerWidget = make<ReflectionContainerWidget>(widget_5, "_reflectionContainerWidget");
  _reflectionContainerWidget->setWhatsThis(QString());
  verticalLayout_7->addWidget(_reflectionContainerWidget);
  widget_6 = make<QWidget>(widget_5, "widget_6");
  // The height limit on the button bar leaves added height to the chart container above it.
  widget_6->setMaximumHeight(25);
  horizontalLayout_15 = layoutOn<QHBoxLayout>(widget_6, "horizontalLayout_15");
  // The expanding spacers at both ends centre the two buttons as a pair, with the fixed spacer of
  // 10 between them.
  horizontalLayout_15->addItem(keep(spacer(53, 20, P::Expanding, P::Minimum)));
  _btnPrint = make<QPushButton>(widget_6, "_btnPrint");
  _btnPrint->setMinimumWidth(100);
  _btnPrint->setStyleSheet(QStringLiteral("mac_btn_single"));
  _btnPrint->setFlat(true);
  horizontalLayout_15->addWidget(_btnPrint);
  horizontalLayout_15->addItem(keep(spacer(10, 20, P::Fixed, P::Minimum)));
  _btnSaveAs = make<QPushButton>(widget_6, "_btnSaveAs");
  _btnSaveAs->setMinimumWidth(100);
  _btnSaveAs->setStyleSheet(QStringLiteral("mac_btn_single"));
  _btnSaveAs->setFlat(true);
  horizontalLayout_15->addWidget(_btnSaveAs);
  horizontalLayout_15->addItem(keep(spacer(52, 20, P::Expanding, P::Minimum)));
  verticalLayout_7->addWidget(widget_6);
  _3->addWidget(widget_5);
  horizontalLayout_6->addWidget(_colorChartWidget);

  // The nested layouts are joined from the inside out and reach the page with the last call. The
  // two columns were created with the page as parent, so joining the layouts does not move them to
  // another one.
  verticalLayout->addLayout(horizontalLayout_6);
  horizontalLayout->addLayout(verticalLayout);
  verticalLayout_3->addLayout(horizontalLayout);

  // Has to follow the creation of the widgets, because it uses their pointers without checking
  // them and names combo box entries that must already exist.
  retranslateUi(page);
  // Looks for slots of the page named on_objectName_signalName and connects them to the children
  // with those object names. It therefore runs once the children exist, and renaming an object
  // silently breaks its connection.
  QMetaObject::connectSlotsByName(page);
}

// Creates nothing, so it can be called again after a language change. Such a call also puts the
// printer and paper names back to "None" and empties the file label, so values shown there have to
// be set again afterwards. Combo box selections survive, since only the entry texts are replaced.
void Ui_REZParametersForm::retranslateUi(QWidget* page) {
  using rezform::text;
  page->setWindowTitle(text("Form"));
  label_4->setText(QString());
  _rezParametersLabel->setText(text("UV test chart"));
  fileLoadedLabel->setText(QString());
  fileLoadedLabel->setAccessibleDescription(QString());
  basicConditionsButton->setText(text("Basic information"));
  label_15->setText(text("Printer:"));
  _lblPrinterName->setText(text("None"));
  label_16->setText(text("Paper:"));
  _lblPaperName->setText(text("None"));
  glossLevelButton->setText(text("Paper gloss"));
  lblMattePapper->setText(text("Matte paper:"));
  _matteRadioButton->setText(QString());
  label_20->setText(text("Glossy paper:"));
  _highGlossRadioButton->setText(QString());
  _generateGreyChartButton->setText(text("Generate gray chart"));
  uvConditionButton->setText(text("UV correction values"));
  label_17->setText(text("Reference Standard :"));
  // The index is the only link to the entries added in setupUi; setting the text of an index that
  // does not exist has no effect.
  _grayChartTypeComboBox->setItemText(0, text("REZ Standards"));
  _grayChartTypeComboBox->setItemText(1, text("Tabula PROOF"));
  label_8->setText(text("Using the four Korvel REZ gray standards, find the closest match in each column of your "
                        "printed chart and select the letter here. \n"));
  for (QComboBox* letters : {_N8ComboBox, _N65ComboBox, _N5ComboBox, _N35ComboBox}) {
    // Index 0 stands for no letter chosen, so code reading the selection must not treat it as a
    // letter.
    letters->setItemText(0, text("-"));
    for (int k = 1; k < 20; ++k) {
      // Builds a one-letter string with its terminating zero. Index 1 gives 'A' + 0, which is A,
      // and index 19 gives 'A' + 18, which is S; the letter's position in the alphabet therefore
      // equals its index.
      const char code[2] = {char('A' + k - 1), 0};
      letters->setItemText(k, text(code));
    }
  }
  _btnPrint->setText(text("Print..."));
  _btnSaveAs->setText(text("Save as..."));
}
