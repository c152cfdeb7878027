/*
 * Builds the lighting page's widget tree and fills in its visible texts. setupUi makes a
 * fixed-width control column on the left and an expanding column on the right, each around a stack
 * of alternative pages, and keeps the widgets in the form's pointers. It then runs retranslateUi,
 * which needs those widgets to exist, picks the starting pages and connects slots by object name
 * last. stackPage builds three of the left pages, picture the two instruction images, and text
 * looks up the translated strings. Switching pages after that is left to whoever uses the form.
 */
#include "printerprofile/LightingParametersForm.h"
#include "common/Pictures.h"

#include "printerprofile/PrinterFormParts.h"

#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Ui {
namespace lightingform {

// The context string is part of the lookup key, so it has to match the context in the translation
// files. When no translation is found, Qt hands back the source text itself, so a missing entry
// shows up as English and not as an empty label.
QString text(const char* source) { return QCoreApplication::translate("LightingParametersForm", source); }

using formparts::hspace;
using formparts::imageLine;
using formparts::layoutOn;
using formparts::make;
using formparts::nested;
using formparts::pointFont;
using formparts::vspace;

// A page of the left stack: the content widget with its row, a vertical
// spacer below.
QWidget* stackPage(QStackedWidget* stack, const char* name, const char* outer, QWidget*& content,
                   const char* contentName, const char* inner, QHBoxLayout*& row, const char* rowName, int spacerHeight) {
  // content and row are output parameters: setupUi passes its own pointers and fills the row after
  // the call. The two vertical layouts are not handed back, so setupUi fetches them through
  // layout() on the page and on the content widget.
  QWidget* page = make<QWidget>(stack, name);
  auto* outerLayout = layoutOn<QVBoxLayout>(page, outer);
  content = make<QWidget>(page, contentName);
  auto* innerLayout = layoutOn<QVBoxLayout>(content, inner);
  row = nested<QHBoxLayout>(rowName);
  innerLayout->addLayout(row);
  outerLayout->addWidget(content);
  // The spacer goes below the content, so the row sits at the top of the page. Its height is
  // chosen per page: a 24 pixel row with a spacer of 61 asks for 85 pixels before margins and
  // spacing.
  outerLayout->addItem(vspace(20, spacerHeight));
  // The page's index in the stack is the order of these calls. Code that selects pages by number
  // depends on that order, so a new page belongs at the end unless the indexes are changed too.
  stack->addWidget(page);
  return page;
}

// Makes an image label that can grow from 195 to 390 pixels each way, twice its minimum. The
// caller gives only the horizontal alignment; vertical centring is added here.
QLabel* picture(QWidget* parent, const char* name, const char* resource, Qt::Alignment alignment) {
  auto* label = make<QLabel>(parent, name);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Both pictures get the same stretch, so they share the spare width of their row evenly until
  // they reach their maximum size.
  policy.setHorizontalStretch(10);
  policy.setVerticalStretch(10);
  label->setSizePolicy(policy);
  label->setMinimumSize(195, 195);
  label->setMaximumSize(390, 390);
  // The image keeps its own size when the label grows, which avoids distortion. The alignment
  // below then decides where it sits inside the larger label.
  label->setScaledContents(false);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setPixmap(pictures::pixmap(QString::fromLatin1(resource)));
  return label;
}

}  // namespace lightingform

// Expects a page without a layout, since a widget can hold only one, and so is called once per
// page. The widgets and layouts end up owned by the page through their parents, so the form's
// pointers are valid only as long as the page lives.
void LightingParametersForm::setupUi(QWidget* page) {
  using namespace lightingform;
  // A name the caller has already given is kept. It matters because style rules and lookups can go
  // by object name.
  if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("LightingParametersForm"));
  page->resize(1335, 790);
  page->setMaximumSize(5600, 4500);
  // Mouse tracking delivers move events without a pressed button. Qt does not pass the setting on
  // to child widgets, so it is repeated below on the containers that need it.
  page->setMouseTracking(true);
  page->setStyleSheet(QStringLiteral("setuppage"));

  verticalLayout_3 = layoutOn<QVBoxLayout>(page, "verticalLayout_3");
  horizontalLayout = nested<QHBoxLayout>("horizontalLayout");
  horizontalLayout_4 = nested<QHBoxLayout>("horizontalLayout_4");
  // A margin of -1 means not set. For a layout nested in another one, Qt then uses zero, so these
  // rows add no border of their own.
  horizontalLayout_4->setContentsMargins(0, 0, 0, -1);
  horizontalLayout_6 = nested<QHBoxLayout>("horizontalLayout_6");
  horizontalLayout_6->setContentsMargins(0, 0, -1, -1);

  // ---- The control column
  _controlWidget = make<QWidget>(page, "_controlWidget");
  // The fixed width sends extra window width to the right-hand column. At the initial page width
  // of 1335 about 885 pixels remain for it, before margins and spacing.
  _controlWidget->setFixedWidth(450);
  _controlWidget->setMouseTracking(true);
  verticalLayout_4 = layoutOn<QVBoxLayout>(_controlWidget, "verticalLayout_4", 0, {10, 10, 5, 0});

  lightingTitleWidget = make<QWidget>(_controlWidget, "lightingTitleWidget");
  horizontalLayout_14 = layoutOn<QHBoxLayout>(lightingTitleWidget, "horizontalLayout_14", 6);
  // This layout is installed on a widget, so here -1 means the style's default margin. Only the
  // top margin is set, to 1 pixel.
  horizontalLayout_14->setContentsMargins(-1, 1, -1, -1);
  label_4 = make<QLabel>(lightingTitleWidget, "label_4");
  label_4->setMaximumSize(25, 25);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Lighting-Param-icon-16x16.png")));
  label_4->setScaledContents(false);
  horizontalLayout_14->addWidget(label_4);
  _lightingParametersLabel = make<QLabel>(lightingTitleWidget, "_lightingParametersLabel", "lightingparameters");
  _lightingParametersLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _lightingParametersLabel->setMinimumWidth(100);
  _lightingParametersLabel->setFixedHeight(26);
  _lightingParametersLabel->setFont(pointFont(8));
  _lightingParametersLabel->setStyleSheet(QStringLiteral("headline"));
  horizontalLayout_14->addWidget(_lightingParametersLabel);
  horizontalLayout_14->addItem(hspace(40, 20));
  verticalLayout_4->addWidget(lightingTitleWidget);

  importButtonWidget = make<QWidget>(_controlWidget, "importButtonWidget");
  horizontalLayout_10 = layoutOn<QHBoxLayout>(importButtonWidget, "horizontalLayout_10", -1, {0, -1, -1, 10});
  importDataBtn = make<QPushButton>(importButtonWidget, "importDataBtn");
  importDataBtn->setStyleSheet(QStringLiteral("btn_transmissive"));
  horizontalLayout_10->addWidget(importDataBtn);
  horizontalLayout_10->addItem(hspace(40, 20));
  verticalLayout_4->addWidget(importButtonWidget);

  line_3 = imageLine(_controlWidget, "line_3");
  verticalLayout_4->addWidget(line_3);

  illuminantWidget = make<QWidget>(_controlWidget, "illuminantWidget");
  illuminantWidget->setMouseTracking(true);
  horizontalLayout_9 = layoutOn<QHBoxLayout>(illuminantWidget, "horizontalLayout_9", 0, {0, 0, 0, 5});
  ambientLightButton = make<QPushButton>(illuminantWidget, "ambientLightButton", "lightingparameters");
  ambientLightButton->setMinimumWidth(180);
  ambientLightButton->setFixedHeight(24);
  ambientLightButton->setFont(pointFont(11, 75));
  // The button has to be checkable first: Qt ignores setChecked on a button that is not, and the
  // button would start unchecked.
  ambientLightButton->setCheckable(true);
  ambientLightButton->setChecked(true);
  ambientLightButton->setFlat(true);
  ambientLightButton->setStyleSheet(QStringLiteral("expandablebutton"));
  horizontalLayout_9->addWidget(ambientLightButton);
  // The fixed policy keeps the gap at exactly 7 pixels. The 180 wide button, this gap and the 232
  // wide combo box repeat the measures used in the CIE and colour temperature rows below.
  horizontalLayout_9->addItem(new QSpacerItem(7, 13, QSizePolicy::Fixed, QSizePolicy::Minimum));
  cbIlluminantType = make<QComboBox>(illuminantWidget, "cbIlluminantType", "lightingparameters");
  cbIlluminantType->setMinimumWidth(232);
  cbIlluminantType->setFixedHeight(22);
  cbIlluminantType->setFont(pointFont(11));
  // The list opens with up to 20 entries before it needs scrolling. No entries are added in this
  // form.
  cbIlluminantType->setMaxVisibleItems(20);
  formparts::transparentLight(cbIlluminantType);
  horizontalLayout_9->addWidget(cbIlluminantType);
  horizontalLayout_9->addItem(hspace(10, 20));
  verticalLayout_4->addWidget(illuminantWidget);

  // Pages are added in this order: 0 CIE illuminant, 1 saved measurements, 2 colour temperature, 3
  // device status, 4 from measurement. The stack's size hint is that of its largest page, so
  // switching pages does not shift the controls below it.
  stackedWidget = make<QStackedWidget>(_controlWidget, "stackedWidget");
  stackedWidget->setMouseTracking(true);
  ciePage = stackPage(stackedWidget, "ciePage", "verticalLayout_11", cieWidget, "cieWidget", "verticalLayout_9",
                      horizontalLayout_11, "horizontalLayout_11", 61);
  // The casts succeed because stackPage installs a QVBoxLayout on both widgets. If it used another
  // layout type, these pointers would become null without any error.
  verticalLayout_11 = qobject_cast<QVBoxLayout*>(ciePage->layout());
  verticalLayout_9 = qobject_cast<QVBoxLayout*>(cieWidget->layout());
  label = make<QLabel>(cieWidget, "label", "cieilluminant");
  label->setMinimumSize(180, 24);
  label->setMaximumSize(200, 24);
  label->setFont(pointFont(11, 75));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalLayout_11->addWidget(label);
  horizontalLayout_11->addItem(hspace(7, 20, false));
  cbCieIlluminants = make<QComboBox>(cieWidget, "cbCieIlluminants", "cieilluminant");
  cbCieIlluminants->setFixedSize(232, 22);
  cbCieIlluminants->setFont(pointFont(11, 50));
  // The empty entry reserves index 0 for retranslateUi, which sets its text. setItemText has no
  // effect on an index that does not exist. As the first entry of an empty list it also becomes
  // the current one.
  cbCieIlluminants->addItem(QString());
  horizontalLayout_11->addWidget(cbCieIlluminants);
  horizontalLayout_11->addItem(hspace(40, 20));

  saveMeasurementsPage =
      stackPage(stackedWidget, "saveMeasurementsPage", "verticalLayout_12", savedMeasurementsWidget,
                "savedMeasurementsWidget", "verticalLayout_8", horizontalLayout_3, "horizontalLayout_3", 61);
  verticalLayout_12 = qobject_cast<QVBoxLayout*>(saveMeasurementsPage->layout());
  verticalLayout_8 = qobject_cast<QVBoxLayout*>(savedMeasurementsWidget->layout());
  savedMeasurementsLabel = make<QLabel>(savedMeasurementsWidget, "savedMeasurementsLabel", "illuminantmeasurement");
  savedMeasurementsLabel->setMinimumSize(180, 24);
  savedMeasurementsLabel->setMaximumSize(200, 24);
  savedMeasurementsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_3->addWidget(savedMeasurementsLabel);
  horizontalLayout_3->addItem(hspace(7, 20, false));
  cbAmbientMeasurements = make<QComboBox>(savedMeasurementsWidget, "cbAmbientMeasurements", "illuminantmeasurement");
  // Narrower than the 232 of the other rows to leave room for the remove button: 205 plus the 7
  // gap plus 22 makes 234, so the row ends at nearly the same place.
  cbAmbientMeasurements->setFixedSize(205, 22);
  cbAmbientMeasurements->setFont(pointFont(11, 50));
  // Again a placeholder at index 0, which retranslateUi names "None".
  cbAmbientMeasurements->addItem(QString());
  horizontalLayout_3->addWidget(cbAmbientMeasurements);
  horizontalLayout_3->addItem(hspace(7, 0, false));
  removeMeasurementButton =
      make<QPushButton>(savedMeasurementsWidget, "removeMeasurementButton", "illuminantmeasurement");
  removeMeasurementButton->setFixedSize(22, 22);
  removeMeasurementButton->setFlat(true);
  removeMeasurementButton->setStyleSheet(QStringLiteral("btn_minus"));
  horizontalLayout_3->addWidget(removeMeasurementButton);
  horizontalLayout_3->addItem(hspace(1, 20));

  colorTempPage = stackPage(stackedWidget, "colorTempPage", "verticalLayout_13", colorTempWidget, "colorTempWidget",
                            "verticalLayout_7", horizontalLayout_2, "horizontalLayout_2", 20);
  verticalLayout_13 = qobject_cast<QVBoxLayout*>(colorTempPage->layout());
  verticalLayout_7 = qobject_cast<QVBoxLayout*>(colorTempWidget->layout());
  label_3 = make<QLabel>(colorTempWidget, "label_3", "colortemperature");
  label_3->setMinimumSize(180, 22);
  label_3->setMaximumSize(200, 22);
  label_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_2->addWidget(label_3);
  horizontalLayout_2->addItem(hspace(7, 21, false));
  colorTempTss = new TobrenStyleSliderWidget(colorTempWidget);
  colorTempTss->setObjectNames(QStringLiteral("colorTempTss"));
  colorTempTss->setWhatsThis(QStringLiteral("colortemperature"));
  colorTempTss->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  colorTempTss->setMinimumSize(232, 24);
  // Strong focus lets the slider be reached both with the Tab key and by clicking.
  colorTempTss->setFocusPolicy(Qt::StrongFocus);
  horizontalLayout_2->addWidget(colorTempTss);
  horizontalLayout_2->addItem(hspace(7, 20));

  // Built by hand and not with stackPage, because its row has a spacer in front of the content and
  // a bottom margin of its own.
  deviceStatusPage = make<QWidget>(stackedWidget, "deviceStatusPage");
  verticalLayout_14 = layoutOn<QVBoxLayout>(deviceStatusPage, "verticalLayout_14", 0, {0, 0, 0, 5});
  horizontalLayout_8 = nested<QHBoxLayout>("horizontalLayout_8");
  horizontalLayout_8->addItem(hspace(50, 20, false));
  deviceStatusWidget = make<QWidget>(deviceStatusPage, "deviceStatusWidget");
  // The minimum and maximum become equal, so the widget stays at 350 by 100 whatever its size
  // policy allows.
  deviceStatusWidget->setFixedSize(350, 100);
  deviceStatusWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // setupUi puts nothing into this layout. It gives a place where a status display can be inserted
  // without changing the page around it.
  verticalLayout_2 = layoutOn<QVBoxLayout>(deviceStatusWidget, "verticalLayout_2");
  horizontalLayout_8->addWidget(deviceStatusWidget);
  horizontalLayout_8->addItem(hspace(40, 20));
  verticalLayout_14->addLayout(horizontalLayout_8);
  stackedWidget->addWidget(deviceStatusPage);

  fromMeasurementPage = make<QWidget>(stackedWidget, "fromMeasurementPage");
  verticalLayout_16 = layoutOn<QVBoxLayout>(fromMeasurementPage, "verticalLayout_16");
  widget_2 = make<QWidget>(fromMeasurementPage, "widget_2");
  // Also left empty by setupUi, so the page shows no controls until something is added.
  verticalLayout_15 = layoutOn<QVBoxLayout>(widget_2, "verticalLayout_15");
  verticalLayout_16->addWidget(widget_2);
  stackedWidget->addWidget(fromMeasurementPage);
  verticalLayout_4->addWidget(stackedWidget);

  line_4 = imageLine(_controlWidget, "line_4");
  verticalLayout_4->addWidget(line_4);
  measurementsNeededLabel = make<QLabel>(_controlWidget, "measurementsNeededLabel");
  measurementsNeededLabel->setStyleSheet(QStringLiteral("datalabel"));
  verticalLayout_4->addWidget(measurementsNeededLabel);
  verticalLayout_4->addItem(vspace(20, 5, false));
  verticalLayout_20 = nested<QVBoxLayout>("verticalLayout_20", -1);
  verticalLayout_20->setContentsMargins(-1, -1, -1, 0);
  measureStatusWidget = make<QWidget>(_controlWidget, "measureStatusWidget");
  measureStatusWidget->setMinimumHeight(45);
  measureStatusWidget->setMaximumHeight(50);
  measureStatusWidget->setStyleSheet(QStringLiteral("measure_status"));
  verticalLayout_17 = layoutOn<QVBoxLayout>(measureStatusWidget, "verticalLayout_17");
  ambientLightMeasureStatus = new TransmissiveMeasurementsStatusWidget(measureStatusWidget);
  ambientLightMeasureStatus->setObjectName(QStringLiteral("ambientLightMeasureStatus"));
  ambientLightMeasureStatus->setMinimumHeight(50);
  verticalLayout_17->addWidget(ambientLightMeasureStatus);
  verticalLayout_20->addWidget(measureStatusWidget);
  verticalLayout_4->addLayout(verticalLayout_20);
  verticalLayout_4->addItem(vspace(20, 60));

  exportButtonWidget = make<QWidget>(_controlWidget, "exportButtonWidget");
  horizontalLayout_12 = layoutOn<QHBoxLayout>(exportButtonWidget, "horizontalLayout_12", -1, {0, -1, -1, 1});
  exportDataBtn = make<QPushButton>(exportButtonWidget, "exportDataBtn");
  exportDataBtn->setStyleSheet(QStringLiteral("btn_transmissive"));
  horizontalLayout_12->addWidget(exportDataBtn);
  horizontalLayout_12->addItem(hspace(40, 20));
  verticalLayout_4->addWidget(exportButtonWidget);
  verticalLayout_4->addItem(vspace(20, 20, false));
  horizontalLayout_6->addWidget(_controlWidget);

  // ---- The right-hand column
  _blackCurveWidget = make<QWidget>(page, "_blackCurveWidget");
  // Expanding both ways, with a minimum width of 300, this column takes the room the fixed control
  // column leaves.
  _blackCurveWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  _blackCurveWidget->setMinimumWidth(300);
  _blackCurveWidget->setMouseTracking(true);
  verticalLayout_19 = layoutOn<QVBoxLayout>(_blackCurveWidget, "verticalLayout_19", 0, {30, 30, 30, 0});
  // The pages on this side are 0 illuminant curve, 1 device and 2 instruction. The index set at
  // the end of setupUi relies on this order.
  illuminantStackedWidget = make<QStackedWidget>(_blackCurveWidget, "illuminantStackedWidget");
  illuminantStackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  illuminantStackedWidget->setStyleSheet(QStringLiteral("miniframe"));

  illuminantCurvePage = make<QWidget>(illuminantStackedWidget, "illuminantCurvePage");
  verticalLayout_5 = layoutOn<QVBoxLayout>(illuminantCurvePage, "verticalLayout_5");
  widget = make<QWidget>(illuminantCurvePage, "widget");
  widget->setStyleSheet(QStringLiteral("miniframe"));
  verticalLayout = layoutOn<QVBoxLayout>(widget, "verticalLayout", -1, {20, 20, 20, 20});
  horizontalLayout_5 = nested<QHBoxLayout>("horizontalLayout_5", -1);
  horizontalLayout_5->addItem(hspace(40, 20, false));
  _reflectionContainerWidget = new ReflectionContainerWidget(widget);
  _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
  _reflectionContainerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  _reflectionContainerWidget->setMinimumSize(100, 100);
  _reflectionContainerWidget->setFont(QFont(QStringLiteral("Arial"), 12));
  _reflectionContainerWidget->setStyleSheet(QString());
  horizontalLayout_5->addWidget(_reflectionContainerWidget);
  horizontalLayout_5->addItem(hspace(40, 20, false));
  verticalLayout->addLayout(horizontalLayout_5);
  verticalLayout_5->addWidget(widget);
  illuminantStackedWidget->addWidget(illuminantCurvePage);

  devicePage = make<QWidget>(illuminantStackedWidget, "devicePage");
  verticalLayout_6 = layoutOn<QVBoxLayout>(devicePage, "verticalLayout_6", -1, {-1, -1, -1, -1});
  // The grid is attached to the device page without any cells filled, ready for widgets to be
  // placed by row and column.
  gridLayout = nested<QGridLayout>("gridLayout", -1);
  verticalLayout_6->addLayout(gridLayout);
  illuminantStackedWidget->addWidget(devicePage);

  instructionPage = make<QWidget>(illuminantStackedWidget, "instructionPage");
  verticalLayout_18 = layoutOn<QVBoxLayout>(instructionPage, "verticalLayout_18", -1, {-1, -1, -1, -1});
  widget_10 = make<QWidget>(instructionPage, "widget_10");
  widget_10->setStyleSheet(QString());
  verticalLayout_27 = layoutOn<QVBoxLayout>(widget_10, "verticalLayout_27", -1, {-1, -1, -1, -1});
  horizontalLayout_31 = nested<QHBoxLayout>("horizontalLayout_31", -1);
  horizontalLayout_31->setContentsMargins(-1, -1, -1, 0);
  horizontalLayout_31->addItem(hspace(40, 20));
  horizontalLayout_31->addItem(hspace(40, 20));
  verticalLayout_27->addLayout(horizontalLayout_31);
  horizontalLayout_13 = nested<QHBoxLayout>("horizontalLayout_13");
  horizontalLayout_13->setContentsMargins(-1, -1, -1, 0);
  // A vertical spacer inside a horizontal row adds to the row's height: its 195 equals the minimum
  // height of the pictures.
  horizontalLayout_13->addItem(vspace(20, 195));
  // The left picture is aligned right and the other one left, so both images lie against the 10
  // pixel gap between them even when their labels are wider than the images.
  label_5 = picture(widget_10, "label_5", ":/TransmissiveTarvo3/ZaDav_Remove_ifrom_Tarvo.jpeg", Qt::AlignRight);
  horizontalLayout_13->addWidget(label_5);
  horizontalLayout_13->addItem(hspace(10, 0, false));
  label_6 = picture(widget_10, "label_6", ":/TransmissiveTarvo3/ZaDav_attach_USB.jpeg", Qt::AlignLeft);
  horizontalLayout_13->addWidget(label_6);
  verticalLayout_27->addLayout(horizontalLayout_13);
  verticalLayout_27->addItem(vspace(20, 10));
  horizontalLayout_7 = nested<QHBoxLayout>("horizontalLayout_7", -1);
  horizontalLayout_7->setContentsMargins(-1, -1, -1, 0);
  horizontalLayout_7->addItem(hspace(40, 20));
  label_2 = make<QLabel>(widget_10, "label_2");
  label_2->setStyleSheet(QStringLiteral("headline"));
  label_2->setAlignment(Qt::AlignCenter);
  label_2->setWordWrap(true);
  horizontalLayout_7->addWidget(label_2);
  horizontalLayout_7->addItem(hspace(40, 20));
  verticalLayout_27->addLayout(horizontalLayout_7);
  horizontalLayout_24 = nested<QHBoxLayout>("horizontalLayout_24");
  horizontalLayout_24->setContentsMargins(-1, 0, -1, 20);
  horizontalLayout_24->addItem(hspace(40, 20));
  instructionContinueBtn = make<QPushButton>(widget_10, "instructionContinueBtn");
  // Stretch 3 gives the button the row's spare width ahead of the spacers beside it, which have no
  // stretch. The fixed vertical policy keeps its height at the size hint.
  QSizePolicy continuePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  continuePolicy.setHorizontalStretch(3);
  instructionContinueBtn->setSizePolicy(continuePolicy);
  instructionContinueBtn->setMinimumWidth(100);
  instructionContinueBtn->setMaximumHeight(100);
  instructionContinueBtn->setStyleSheet(QStringLiteral("transmissive_btn"));
  horizontalLayout_24->addWidget(instructionContinueBtn);
  horizontalLayout_24->addItem(hspace(40, 20));
  verticalLayout_27->addLayout(horizontalLayout_24);
  verticalLayout_27->addItem(vspace(20, 40));
  verticalLayout_18->addWidget(widget_10);
  illuminantStackedWidget->addWidget(instructionPage);

  verticalLayout_19->addWidget(illuminantStackedWidget);
  verticalLayout_19->addItem(vspace(20, 40));
  horizontalLayout_6->addWidget(_blackCurveWidget);
  // The nested rows are joined from the inside out. Until the last of these calls they have no
  // link to the page, so leaving one out would keep both columns out of the page's layout.
  horizontalLayout_4->addLayout(horizontalLayout_6);
  horizontalLayout->addLayout(horizontalLayout_4);
  verticalLayout_3->addLayout(horizontalLayout);

  // Has to come after all widgets are built, because retranslateUi uses their pointers without
  // checking them.
  retranslateUi(page);
  // Minus one means that no illuminant type is selected. Once entries are added to the empty list,
  // Qt makes the first one current by itself.
  cbIlluminantType->setCurrentIndex(-1);
  stackedWidget->setCurrentIndex(0);
  // A stack shows the first page added to it by default, so index 2 is needed to start on the
  // instruction page.
  illuminantStackedWidget->setCurrentIndex(2);
  // Connects slots of the page named on_objectName_signal to the children with those names, so
  // renaming an object breaks its connection. Running it last means every child exists, and the
  // index changes above do not reach those slots.
  QMetaObject::connectSlotsByName(page);
}

// Sets the texts without creating anything, so it can run again after a language change. It may
// only be called once setupUi has built the widgets.
void LightingParametersForm::retranslateUi(QWidget* page) {
  using lightingform::text;
  page->setWindowTitle(text("Form"));
  page->setWhatsThis(QStringLiteral("lightingparameters"));
  _controlWidget->setWhatsThis(QString());
  label_4->setText(QString());
  _lightingParametersLabel->setText(text("Lighting"));
  importDataBtn->setText(text("Import Lighting Data"));
  ambientLightButton->setText(text("AMBIENT LIGHT"));
  label->setText(text("CIE ILLUMINANT:"));
  // Replaces the text of whatever entry is at index 0 at that moment. If the list has been filled
  // anew since setupUi, a later call overwrites its first entry; the same holds for the saved
  // measurements list below.
  cbCieIlluminants->setItemText(0, text("Premium Glossy in Corvane III"));
  savedMeasurementsLabel->setText(text("Saved Measurements:"));
  cbAmbientMeasurements->setItemText(0, text("None"));
  removeMeasurementButton->setText(QString());
  label_3->setText(text("Color temperature:"));
  measurementsNeededLabel->setText(text("MEASUREMENTS NEEDED"));
  exportDataBtn->setText(text("Export Lighting Data"));
  label_5->setText(QString());
  label_6->setText(QString());
  label_2->setText(text("Remove the ZaDav 3 device from the cradle, and connect to the computer"));
  instructionContinueBtn->setText(text("Continue"));
}

}  // namespace Ui
