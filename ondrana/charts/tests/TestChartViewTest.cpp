// The printer test chart page as built: the form's controls, the by-name
// connections (the page's own handlers only, also for a variant) and the
// sections' opening state from the workflow settings.
#include "widgets/KvShrinkWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "charts/TestChartView.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The settings store is shared by the whole process, so a section state written by one test would
// decide how the next test's page opens. Tests call this before building a page, and those that
// write a state call it again at the end.
void forgetChartSections() {
  QSettings* store = WorkflowSettings::instance()->store();
  for (const char* key : {"DeviceNodeExpanded", "PaperNodeExpanded", "PatchNodeExpanded"})
    store->remove(QLatin1String(key));
}

// A closed section is hidden, also on a page not shown yet.
bool chartSectionOpening(const KvShrinkWidget* section) { return !section->isHidden(); }

// On a shown page a section closes at the end of its animation.
bool chartSectionClosedAfterAnimation(KvShrinkWidget* section) {
  // Jumping to the total duration finishes the closing animation at once, so the check needs no
  // event loop and no waiting. Without the jump the section would still count as open here.
  section->animation()->setCurrentTime(section->animation()->totalDuration());
  return section->isHidden();
}

// One expected row of the form. An empty help or style means the widget must have none, while a
// null style means the style sheet is not compared.
struct ChartFormControl {
  const char* name;
  const char* className;
  const char* text;
  const char* help;
  const char* style;
};

// A combo box answers with its first entry, not the selected one: the size box gives "Small " here
// although "Medium" is current. Plain widgets, frames and sliders fall through to a null string,
// which compares equal to the empty text in their rows.
QString chartControlText(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->itemText(0);
  return QString();
}

// A derived page whose slot follows Qt's on_object_signal naming, so a by-name connection that
// looked at the derived class would find it and raise the counter. Q_OBJECT in a source file needs
// the moc include at the end of this file.
class SpotHandlingChartPage : public TestChartView {
  Q_OBJECT
 public:
  SpotHandlingChartPage() : TestChartView(nullptr) {}
  int spotClicks = 0;
 public slots:
  void on_spotMode_clicked(bool) { ++spotClicks; }
};

}  // namespace

TEST(TestChartView, FormControlsCarryTheirNamesTextsHelpKeysAndStyleWords) {
  TestChartView page(nullptr);
  EXPECT_EQ(page.objectName(), QStringLiteral("_testChartView"));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Form"));
  EXPECT_EQ(page.styleSheet(), QStringLiteral("setuppage"));
  EXPECT_EQ(page.maximumSize(), QSize(4400, 2200));
  EXPECT_TRUE(page.hasMouseTracking());

  // Spacing is part of the expectation, as in "Small " with its trailing blank and "Print
  // Mirrored" with two blanks.
  const ChartFormControl controls[] = {
      {"_testChartLabel", "ElidingLabel", "Default test chart", "", "headline"},
      {"deviceSetupButton", "QPushButton", "Device setup", "devicesetup", "expandablebutton"},
      {"deviceTypeComboBox", "QComboBox", "QeSorta", "devicesetup", ""},
      {"lblLegacyCharts", "QLabel", "Use legacy charts:", "legacycharts", ""},
      {"lblSaveSettings", "QLabel", "Saving your settings is required before printing test chart", "", ""},
      {"MModeWidget", "QWidget", "", "measurementmode", ""},
      {"dualScan", "QRadioButton", "Dual scan (M0,M1,M2 and REZ)", "measurementmode", "setuppage"},
      {"_printerComboBox", "QComboBox", "No Printer connected", "selectPrinter", ""},
      {"_testChartSizeComboBox", "QComboBox", "Small ", "selecttestchartsize", ""},
      {"paperSetupButton", "QPushButton", "Page setup", "printsetup", "expandablebutton"},
      {"paperFormatComboBox", "QComboBox", "Custom Paper Size ...", "papersize", ""},
      {"_portraitButton", "QPushButton", "", "pageorientation", "btn_workflow"},
      {"label_10", "QLabel", "Test chart margins: ", "testchartmargins", ""},
      {"_topMarginSlider", "TobrenStyleSliderWidget", "", "testchartmargins", nullptr},
      {"_unitLabePatchHeight", "QLabel", "mm", "patchheight", ""},
      {"_unitLabePatchWidth", "QLabel", "mm", "", ""},
      {"headerLengthTss", "TobrenStyleSliderWidget", "", "headerlength", nullptr},
      {"label_6", "QLabel", "Units", "units", "noneexpandablebutton"},
      {"printOptionsButton", "QPushButton", "Print options", "printoptions", "expandablebutton"},
      {"printMirroredCheckBox", "QCheckBox", "Print  Mirrored", "", ""},
      {"_pageLabel", "QLabel", "Page %1 of %2", "", ""},
      {"pageBackButton", "QPushButton", "", "", "minibutton_left"},
      {"_btnSaveAs", "QPushButton", "Save as...", "", "mac_btn_single"},
      {"widget_2", "QWidget", "", "", "minititlebar"},
      {"_ultraVioletLineFrame", "QFrame", "", "", "imageline"},
  };
  for (const ChartFormControl& c : controls) {
    SCOPED_TRACE(c.name);
    // The search goes through all descendants, so a control may move to another container without
    // failing its row. A name that is not found ends the test here, before the pointer is used.
    auto* w = page.findChild<QWidget*>(QLatin1String(c.name));
    ASSERT_NE(w, nullptr);
    // This is the widget's most derived class with its own meta object, so replacing a control by
    // a subclass that declares Q_OBJECT fails the row even if it behaves alike.
    EXPECT_STREQ(w->metaObject()->className(), c.className);
    EXPECT_EQ(chartControlText(w), QString::fromUtf8(c.text));
    EXPECT_EQ(w->whatsThis(), QLatin1String(c.help));
    // The sliders keep the look they give themselves.
    if (c.style) EXPECT_EQ(w->styleSheet(), QLatin1String(c.style));
  }

  const Ui::TestChartForm& ui = page.form();
  EXPECT_EQ(ui._testChartSizeComboBox->currentText(), QStringLiteral("Medium"));
  EXPECT_EQ(ui._testChartSizeComboBox->count(), 3);
  // The count is asserted first because the next checks rely on position: entry 0 is the custom
  // size and entry 16, the second to last, is Letter.
  ASSERT_EQ(ui.paperFormatComboBox->count(), 18);
  EXPECT_EQ(ui.paperFormatComboBox->currentIndex(), 16);
  EXPECT_EQ(ui.paperFormatComboBox->currentText(), QStringLiteral("Paper Size Letter"));
  EXPECT_TRUE(ui._patchWidthWarningLabel->text().endsWith(QChar(0x201D)));
  EXPECT_EQ(ui._topMarginSlider->numDecimal(), 1);
  // The slider's inner line edit takes the slider's object name plus "_lineEdit", which keeps it
  // distinct from the line edits of other sliders.
  EXPECT_EQ(ui._patchWidthSlider->lineEdit()->objectName(), QStringLiteral("_patchWidthSlider_lineEdit"));
  EXPECT_EQ(ui.deviceSetupButton->font().pointSize(), 11);
  EXPECT_TRUE(ui.deviceSetupButton->font().bold());
  EXPECT_EQ(ui._unitLabelTop->font().family(), QStringLiteral("Calibri"));
  // Equal minimum and maximum widths fix the control column at 450 pixels, whatever the page's
  // size.
  EXPECT_EQ(ui._controlWidget->maximumWidth(), 450);
  EXPECT_EQ(ui._controlWidget->minimumWidth(), 450);
  EXPECT_EQ(ui.paperFormatComboBox->palette().color(QPalette::Disabled, QPalette::Light), QColor(255, 255, 255, 0));
}

TEST(TestChartView, ConstructorLeavesTheInitialState) {
  forgetChartSections();
  TestChartView page(nullptr);
  const Ui::TestChartForm& ui = page.form();
  // The page is not shown in this test, so isVisible() would be false for all its children.
  // isHidden() tells the explicitly hidden ones from those that merely wait for their parent.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           ui._easyModePrinterSelectWidget, ui._deviceLabel, ui._paperWidthSlider, ui._paperHeightLabel,
           ui._unitLabelWidth, ui._patchWidthWarningIcon, ui._patchWidthWarningLabel, ui._paperSizeWarningIcon,
           ui._paperSizeWarningLabel}) {
    SCOPED_TRACE(hidden->objectName().toStdString());
    EXPECT_TRUE(hidden->isHidden());
  }
  // Unlike the width warning label above, the height warning label is not hidden by the
  // constructor.
  EXPECT_FALSE(ui._patchHeightWarningLabel->isHidden());
  EXPECT_FALSE(ui._portraitButton->isHidden());
  for (QRadioButton* mode : {ui.spotMode, ui.singleScan, ui.dualSpotMode, ui.dualScan}) EXPECT_FALSE(mode->isChecked());
  EXPECT_FALSE(ui.chbLegacyCharts->isChecked());
  EXPECT_FALSE(ui.printMirroredCheckBox->isChecked());
  EXPECT_TRUE(ui.deviceSetupButton->isEnabled());
  // The preview label exists from the start but holds a null pixmap until a chart is drawn, so
  // code reading it must allow for an empty picture.
  ASSERT_NE(page.preview(), nullptr);
  EXPECT_TRUE(ui._reflectionContainerWidget->isAncestorOf(page.preview()));
  EXPECT_EQ(page.preview()->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(page.preview()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_EQ(page.currentDeviceCode(), -1);
  EXPECT_FALSE(page.isDevicePresent());
  EXPECT_TRUE(page.devicesAvailable().isEmpty());
}

TEST(TestChartView, SectionsOpenAsTheWorkflowSettingsSay) {
  struct Case {
    bool device, paper, patch;
  };
  // Across the three cases each flag is seen both set and unset, and device differs from the other
  // two, so a page that mixed up the device section with another would fail.
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.device << c.paper << c.patch);
    // The setters below are called just for true flags, so the store must be emptied per case.
    // Otherwise the device flag of the second case would still be set in the third, which expects
    // it closed.
    forgetChartSections();
    WorkflowSettings* settings = WorkflowSettings::instance();
    if (c.device) settings->setDeviceNodeExpanded(true);
    if (c.paper) settings->setPaperNodeExpanded(true);
    if (c.patch) settings->setPatchNodeExpanded(true);
    // The page is built after the settings are written because it takes its opening state from
    // them during construction.
    TestChartView page(nullptr);
    const Ui::TestChartForm& ui = page.form();
    EXPECT_EQ(ui.deviceSetupButton->isChecked(), c.device);
    EXPECT_EQ(ui.paperSetupButton->isChecked(), c.paper);
    EXPECT_EQ(ui.patchLayoutButton->isChecked(), c.patch);
    EXPECT_EQ(chartSectionOpening(ui.deviceSetupWidget), c.device);
    EXPECT_EQ(chartSectionOpening(ui.paperSetupWidget), c.paper);
    EXPECT_EQ(chartSectionOpening(ui.patchLayoutWidget), c.patch);
    // The print options section starts open in all three cases, independent of the stored flags.
    EXPECT_TRUE(ui.printOptionsButton->isChecked());
    EXPECT_TRUE(chartSectionOpening(ui.printOptionsWidget));
  }
  forgetChartSections();
}

TEST(TestChartView, SectionButtonsConnectByNameAndRememberTheirState) {
  forgetChartSections();
  TestChartView page(nullptr);
  page.show();
  const Ui::TestChartForm& ui = page.form();
  // With the store emptied the section starts closed, so the first click opens it and the second
  // closes it. The setting changes with the click itself, while hiding waits for the animation.
  ui.deviceSetupButton->click();
  EXPECT_TRUE(WorkflowSettings::instance()->deviceNodeExpanded());
  EXPECT_TRUE(chartSectionOpening(ui.deviceSetupWidget));
  ui.deviceSetupButton->click();
  EXPECT_FALSE(WorkflowSettings::instance()->deviceNodeExpanded());
  EXPECT_TRUE(chartSectionClosedAfterAnimation(ui.deviceSetupWidget));
  ui.patchLayoutButton->click();
  EXPECT_TRUE(WorkflowSettings::instance()->patchNodeExpanded());
  ui.paperSetupButton->click();
  EXPECT_TRUE(WorkflowSettings::instance()->paperNodeExpanded());
  // The print options section is not remembered.
  ui.printOptionsButton->click();
  // This section starts open, so a single click is enough to close it.
  EXPECT_FALSE(ui.printOptionsButton->isChecked());
  EXPECT_TRUE(chartSectionClosedAfterAnimation(ui.printOptionsWidget));
  EXPECT_FALSE(WorkflowSettings::instance()->store()->contains(QStringLiteral("PrintNodeExpanded")));
  forgetChartSections();
}

// The derived slot matches the naming pattern but must stay unconnected: a count of 1 would mean
// the lookup reached the derived class. A variant that wants such a signal has to connect it
// explicitly.
TEST(TestChartView, AVariantsOwnHandlersAreNotConnectedByName) {
  forgetChartSections();
  SpotHandlingChartPage page;
  page.show();
  page.form().spotMode->click();
  EXPECT_EQ(page.spotClicks, 0);
  // The base page's own handlers are.
  page.form().paperSetupButton->click();
  EXPECT_TRUE(WorkflowSettings::instance()->paperNodeExpanded());
  forgetChartSections();
}

#include "TestChartViewTest.moc"
