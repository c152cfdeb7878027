// The printer profile settings page over its model: the form's tree and
// first state, the adaptation to the chart's colour space, the binding of
// every control to the settings record in both directions (presets, version
// items, the ink-limit rule, full black, the defaults) and the drops.
#include "printerprofile/PrinterProfileSettingsView.h"

#include "engine/tests/EngineTestSupport.h"

#include "formats/cxf3/CxfWrapper.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "settings/MessagePresenter.h"
#include "core/PlusNColorInfo.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One captured message: the presenter in SetUp files a Box where a dialog would otherwise appear,
// so a test can check kind, title and text. The parent widget handed to the presenter is dropped.
struct Box {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// Each test gets a fresh page over its own record, but the presenter, WorkflowModel's workflow
// type and WorkflowSettings are shared by the whole process. SetUp and TearDown handle the first
// two; a test that changes a WorkflowSettings value has to put it back itself.
class SettingsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    // The page already exists by now, since members are built before SetUp runs, and nothing here
    // signals it. Controls follow the record once a test emits sgProfileSettingsUpdated.
    settings.setDefaults(true);
    // The lambda captures this and sits in a static slot, so it must be replaced before the
    // fixture dies; TearDown does that.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({kind, title, text}); });
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    // The workflow type is static too, and without this reset the next test would start with the
    // colour space of the last one.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The workflow and chart the frame announces, then the page shown.
  void enter(int workflow, int colorSpace) {
    // The workflow is announced both to the WorkflowModel class and to the page's own model, and
    // before show(), because the page adapts its buttons when it is shown. Showing first would
    // adapt it to the previous workflow.
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), colorSpace);
    model.setWorkflowType(toWorkflowKind(workflow), colorSpace);
    page.show();
  }

  // A choice from the popup, as the combo box reports a user's choice.
  static void choose(QComboBox* box, int index) {
    // setCurrentIndex() by itself does not emit activated(), which Qt keeps for user choices, so
    // it is emitted by hand. Both overloads go out, the index and the text, so a slot bound to
    // either one is reached.
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->activated(box->itemText(index));
  }
  // The signal carries slider->data(), not the value passed in, so listeners get what the slider
  // accepted. Sliding to 100 on a slider with a lower limit of 120 reports 120.
  static void slide(TobrenStyleSliderWidget* slider, float value) {
    slider->setData(value);
    emit slider->dataChanged(slider->data());
  }

  // Declaration order matters: the model takes the addresses of settings, chart and rez, and the
  // page takes the model's. Members are destroyed in reverse, so the page goes before the model
  // and the model before its records.
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  REZInfo rez;
  PrinterProfileSettingsModel model{CxfWrapper::instance(), &settings, &chart, &rez, nullptr};
  PrinterProfileSettingsView page{&model};
  std::vector<Box> boxes;
};

// isVisibleTo() tells whether the widget would be visible if the page were, so a collapsed section
// is detected whether or not the page itself is on screen.
bool shown(QWidget* w, QWidget* page) { return w->isVisibleTo(page); }

}  // namespace

// Two objects are checked: a bare form straight after setupUi(), with no view logic run, and then
// the fixture's page, whose constructor has already applied stored states to the same kind of
// form.
TEST_F(SettingsPageTest, TheFormIsBuiltNamedAndStartsAsTheFormLeavesIt) {
  Ui::ProfileSettingsForm form;
  QWidget bare;
  form.setupUi(&bare);
  EXPECT_EQ(bare.objectName(), QStringLiteral("ProfileSettingsForm"));
  EXPECT_EQ(bare.styleSheet(), QStringLiteral("setuppage"));
  EXPECT_EQ(form._controlWidget->minimumWidth(), 450);
  EXPECT_EQ(form._controlWidget->maximumWidth(), 450);
  EXPECT_EQ(form._stackedWidget->currentWidget(), form._previewWidgetPage);
  EXPECT_EQ(form._imageStackedWidget->currentWidget(), form._customImagePage);
  EXPECT_EQ(form._aToBTableSizeComboBox->currentText(), QStringLiteral("Medium"));
  EXPECT_EQ(form._bitDepthComboBox->currentText(), QStringLiteral("16 Bit"));
  EXPECT_EQ(form._whitePointComboBox->itemText(3), QStringLiteral("From saved measurement"));
  // The trailing blanks belong to the caption, so a trimmed text fails here and on the next line.
  EXPECT_EQ(form._perceptualRenderingButton->text(), QStringLiteral("Perceptual   "));
  EXPECT_EQ(form._tablesButton->text(), QStringLiteral("Tables          "));
  EXPECT_EQ(form.imgDropHintLbl->styleSheet(), QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
  for (QPushButton* checked : {form._separationSettingsButton, form._perceptualRenderingButton, form._tablesButton,
                               form._advancedSettingsButton, form._cmyk0Button, form._previewButton,
                               form._previewButton2})
    EXPECT_TRUE(checked->isChecked()) << checked->objectName().toStdString();
  for (QPushButton* unchecked : {form._curveButton, form._cmyk1Button, form._combinedButton})
    EXPECT_FALSE(unchecked->isChecked()) << unchecked->objectName().toStdString();
  EXPECT_FALSE(form._label_L->pixmap() && !form.label_7->pixmap());
  // pixmap() returns a pointer that is null when the label has no picture; the ASSERT stops the
  // test before the next line dereferences it.
  ASSERT_NE(form.label_7->pixmap(), nullptr);
  EXPECT_FALSE(form.label_7->pixmap()->isNull());
  // An icon with no picture behind it reports no sizes, so this checks that the button's picture
  // was found.
  ASSERT_NE(form._curveButton->icon().availableSizes().size(), 0);

  // Help keys: a row's label and control share one; the B-to-A box has none.
  const std::vector<std::pair<QWidget*, const char*>> keys = {
      {form._inkCoverageLabel, "totalinkcoverage"}, {form._inkLimitTss, "totalinkcoverage"},
      {form._maxBlackCheckBox, "usemaximumblack"},  {form._separationRangeTss, "separationrange"},
      {form.label, "naturalizegrey"},               {form._aToBTableSizeComboBox, "sizeatob"},
      {form._bToATableSizeComboBox, ""},            {form.label_27, "sizebtoa"},
      {form._versionComboBox, "iccprofileversion"}, {form._whitePointComboBox, "profilewhitepoint"},
      {form.lblProfileWhitePoint, ""},              {form._illuminationWidget, "measurementcondition"},
      {form._smoothnessTss, ""}};
  for (const auto& [widget, key] : keys)
    EXPECT_EQ(widget->whatsThis(), QString::fromLatin1(key)) << widget->objectName().toStdString();

  // A page that has a name keeps it; the slots bind by the controls' names.
  EXPECT_EQ(page.objectName(), QStringLiteral("_profileSettingsView"));
  // The sections open as they were last left (the preview picture's choice
  // re-applies the stored states at construction).
  page.show();
  // The start state comes from WorkflowSettings and may be either, so it is read rather than
  // assumed. The two clicks toggle the section and toggle it back, which also leaves the stored
  // setting as it was found.
  const bool open = page._tablesButton->isChecked();
  EXPECT_EQ(open, WorkflowSettings::instance()->tablesNodeExpanded());
  page._tablesButton->click();
  EXPECT_EQ(page._tablesButton->isChecked(), !open);
  EXPECT_EQ(shown(page._tablesWidget, &page), !open);
  EXPECT_EQ(WorkflowSettings::instance()->tablesNodeExpanded(), !open);
  page._tablesButton->click();
  EXPECT_EQ(shown(page._tablesWidget, &page), open);
  EXPECT_EQ(WorkflowSettings::instance()->tablesNodeExpanded(), open);
}

// Runs the adaptation through four colour spaces on one page in a row, so each case also proves
// that the leftovers of the one before are undone: _KLabel is hidden for 0, visible for 1 and 3,
// and hidden again for -1.
TEST_F(SettingsPageTest, ThePageFollowsTheChartsColourSpace) {
  struct Case {
    int colorSpace;
    int page;  // -1: none chosen by the adaptation
    // Both lists hold object names that are looked up with findChild(). A misspelt name yields
    // null and crashes the test instead of failing an expectation.
    QStringList visible;
    QStringList hidden;
  };
  const std::vector<Case> cases = {
      {0, 3, {"_CLabel"}, {"_separationSettingsWidget", "_separationSettingsButton", "_defaultSeparationsCheckBox",
                            "line_15", "_maxBlackCheckBox", "_inkLimitTss", "_KLabel", "_curveButton"}},
      {1, 1, {"_KLabel", "_curveButton", "_previewButton", "_curveButton2", "_inkLimitTss", "_separationSettingsWidget"},
       {"_5Label", "_6Label", "_7Label", "_8Label", "_cmyk0Button", "_cmyk1Button"}},
      {3, 0, {"_KLabel", "_5Label", "_6Label", "_cmyk0Button", "_cmyk1Button", "_cmyk2Button", "_inkLimitTss"},
       {"_7Label", "_8Label", "_cmyk3Button", "_curveButton", "_previewButton"}},
      {-1, -1, {}, {"_separationSettingsWidget", "_inkLimitTss", "_maxBlackCheckBox", "_KLabel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorSpace);
    // Index 2 is a marker that no adapting case expects. For colour space 0 the stack moves from 2
    // to 3; for -1 it has to stay at 2, which shows that no page was chosen.
    page._stackedWidget->setCurrentIndex(2);
    // onColorSpaceChanged() takes no argument and works from the workflow type, so the type has to
    // be set before the call.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, c.colorSpace);
    page.onColorSpaceChanged();
    EXPECT_EQ(page._stackedWidget->currentIndex(), c.page == -1 ? 2 : c.page);
    // isHidden() is used because the page has not been shown yet: isVisible() would be false for
    // the whole tree, whereas isHidden() reports the widget's own state.
    for (const QString& name : c.visible)
      EXPECT_FALSE(page.findChild<QWidget*>(name)->isHidden()) << name.toStdString();
    for (const QString& name : c.hidden)
      EXPECT_TRUE(page.findChild<QWidget*>(name)->isHidden()) << name.toStdString();
  }
  // The same label stands for the first channel in both colour spaces. Going from 0 to 1 checks
  // that the second style replaces the first, red giving way to cyan.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  page.onColorSpaceChanged();
  EXPECT_EQ(page._CLabel->styleSheet(), QStringLiteral("background-color: rgb(180,0,0); border-radius: 3px;"));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  page.onColorSpaceChanged();
  EXPECT_TRUE(page._previewButton->isChecked());
  EXPECT_EQ(page._CLabel->styleSheet(), QStringLiteral("background-color: rgb(0, 213, 213); border-radius: 3px;"));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 3);
  page.onColorSpaceChanged();
  page.show();
  // The picture is saved for looking at; no expectation compares it.
  page.grab().save(vdt::test::picturePath(QStringLiteral("printer-profile-settings-cmyk2.png")));
  // Checked and visible are separate: for colour space 3 _curveButton is hidden, as the table
  // above says, yet it still has to be the checked one.
  EXPECT_TRUE(page._curveButton->isChecked());
  EXPECT_TRUE(page._curveButton2->isChecked());
  EXPECT_TRUE(page._cmyk0Button->isChecked());
}

// Colour space 3 is the case that shows _5Label and _6Label, so ink 1 is read from the first of
// them and ink 2 from the second.
TEST_F(SettingsPageTest, ExtraInksShowTheirOwnColours) {
  PlusNColorInfo inks;
  // The settings record is given the address of a local object, which is filled in afterwards. As
  // settings outlives this function, the last line of the test has to take the pointer back.
  settings.setPlusNColorInfo(&inks, false);
  inks.setColor(1, PlusNColor(1, QStringLiteral("Orange"), 65, 55, 70));
  inks.setColor(2, PlusNColor(2, QStringLiteral("Green"), 55, -60, 20));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 3);
  page.onColorSpaceChanged();
  const QString orange = page._5Label->styleSheet();
  const QString green = page._6Label->styleSheet();
  // The exact rgb numbers are not pinned, just the form of the style sheet and that the two inks
  // differ. The blank after the bracket sets this style apart from the fixed ones checked for
  // _CLabel.
  EXPECT_TRUE(orange.startsWith(QStringLiteral("background-color: rgb( "))) << orange.toStdString();
  EXPECT_NE(orange, green);
  const QImage icon = page._cmyk1Button->icon().pixmap(14, 14).toImage();
  // Pixel (7, 7) is the middle of a 14 by 14 icon, away from any border. For orange, red has to
  // exceed blue there; the first button has to be plain black.
  EXPECT_GT(qRed(icon.pixel(7, 7)), qBlue(icon.pixel(7, 7)));
  const QImage black = page._cmyk0Button->icon().pixmap(14, 14).toImage();
  EXPECT_EQ(black.pixel(7, 7), qRgb(0, 0, 0));
  // inks is about to go out of scope while the fixture's record lives on, so the pointer is
  // cleared here.
  settings.setPlusNColorInfo(nullptr, false);
}

// One record into the controls, and every control back into the record.
TEST_F(SettingsPageTest, TheBindingRoundTrips) {
  // The four functions run in member order: record changes the settings behind the page's back,
  // the signal then loads the controls, expectControls reads them, act works them as a user would,
  // and expectRecord reads the settings again.
  struct Case {
    const char* name;
    int colorSpace;
    std::function<void(ProfileSettingsInfo&)> record;
    std::function<void(PrinterProfileSettingsView&)> expectControls;
    std::function<void(PrinterProfileSettingsView&)> act;
    std::function<void(const ProfileSettingsInfo&)> expectRecord;
  };
  const std::vector<Case> cases = {
      {"ink limit within CMYK", 1, [](ProfileSettingsInfo& s) { s.setTotalInkLimit(300); },
       [](PrinterProfileSettingsView& p) {
         // The upper limit is 100 for each channel: 400 here, 500 for the case with one extra ink,
         // 300 for RGB. Colour space -1 has no channel count and gets 200.
         EXPECT_EQ(p._inkLimitTss->upperLimit(), 400);
         EXPECT_EQ(p._inkLimitTss->lowerLimit(), 120);
         EXPECT_EQ(p._inkLimitTss->data(), 300);
       },
       [](PrinterProfileSettingsView& p) { slide(p._inkLimitTss, 340); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.totalInkLimit(), 340); }},
      {"ink limit of CMYK+1 above the bar", 2, [](ProfileSettingsInfo& s) { s.setTotalInkLimit(450); },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._inkLimitTss->upperLimit(), 500);
         EXPECT_EQ(p._inkLimitTss->data(), 450);
       },
       [](PrinterProfileSettingsView& p) { slide(p._inkLimitTss, 100); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.totalInkLimit(), 120); }},
      {"ink limit without a chart", -1, [](ProfileSettingsInfo& s) { s.setTotalInkLimit(300); },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._inkLimitTss->upperLimit(), 200);
         // The record's 300 does not fit under the limit of 200, so the slider shows 200. The
         // later slide to 150 is in range and arrives unchanged.
         EXPECT_EQ(p._inkLimitTss->data(), 200);
       },
       [](PrinterProfileSettingsView& p) { slide(p._inkLimitTss, 150); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.totalInkLimit(), 150); }},
      {"ink limit of RGB", 0, [](ProfileSettingsInfo& s) { s.setTotalInkLimit(280); },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._inkLimitTss->upperLimit(), 300);
         EXPECT_EQ(p._inkLimitTss->data(), 280);
       },
       [](PrinterProfileSettingsView& p) { slide(p._inkLimitTss, 300); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.totalInkLimit(), 300); }},
      {"version 2", 1, [](ProfileSettingsInfo& s) { s.setIccVersion(2); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._versionComboBox->currentText(), "Version 2"); },
       [](PrinterProfileSettingsView& p) { choose(p._versionComboBox, 2); },
       [](const ProfileSettingsInfo& s) {
         // The third item sets two fields, and both are needed to recognise it again: the next
         // case loads 4 together with 5 and expects index 2. Choosing version 2 there sets the
         // embedded version back to -1.
         EXPECT_EQ(s.iccVersion(), 4);
         EXPECT_EQ(s.embeddedProfileVersion(), 5);
       }},
      {"version 4 for the compatible item", 1,
       [](ProfileSettingsInfo& s) {
         s.setIccVersion(4);
         s.setEmbeddedProfileVersion(5);
       },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._versionComboBox->currentIndex(), 2); },
       [](PrinterProfileSettingsView& p) { choose(p._versionComboBox, 0); },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.iccVersion(), 2);
         EXPECT_EQ(s.embeddedProfileVersion(), -1);
       }},
      {"any other version", 1, [](ProfileSettingsInfo& s) { s.setIccVersion(7); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._versionComboBox->currentText(), "Version 4 (default)"); },
       [](PrinterProfileSettingsView& p) { choose(p._versionComboBox, 1); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.iccVersion(), 4); }},
      {"a custom curve keeps the slider", 1, [](ProfileSettingsInfo& s) { s.setBlackCurveType(8); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._separationRangeTss->data(), 2); },
       [](PrinterProfileSettingsView& p) { slide(p._separationRangeTss, 5); },
       [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.blackCurveType(), 5); }},
      {"black start, maximum, width", 1,
       [](ProfileSettingsInfo& s) {
         s.setBlackStart(25);
         s.setMaxBlack(87.6);
         s.setBlackWidth(40);
       },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._blackStartHueLikenessTss->data(), 25);
         // The fraction is cut off, not rounded: 87.6 shows as 87, where rounding would give 88.
         EXPECT_EQ(p._maxBlackNeutralAmountTss->data(), 87);
         EXPECT_EQ(p._blackWidthTss->data(), 40);
       },
       [](PrinterProfileSettingsView& p) {
         slide(p._blackStartHueLikenessTss, 20);
         slide(p._maxBlackNeutralAmountTss, 90);
         slide(p._blackWidthTss, 60);
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.blackStart(), 20);
         EXPECT_EQ(s.maxBlack(), 90);
         EXPECT_EQ(s.blackWidth(), 60);
       }},
      {"Colorful preset", 1,
       [](ProfileSettingsInfo& s) {
         s.setContrast(60);
         s.setSaturation(45);
         s.setNeutralizeGray(10);
       },
       [](PrinterProfileSettingsView& p) {
         // Contrast and saturation are stored 50 above the slider's value: a stored 60 shows as 10
         // and 45 as -5. Grey is stored as it is shown, so 10 stays 10.
         EXPECT_EQ(p._contrastTss->data(), 10);
         EXPECT_EQ(p._saturationTss->data(), -5);
         EXPECT_EQ(p._neutralizeGrayTss->data(), 10);
         EXPECT_EQ(p._perceptualRenderingComboBox->currentText(), "Custom");
       },
       [](PrinterProfileSettingsView& p) {
         // Choosing a preset moves the three sliders itself, which is why they are checked inside
         // the action. Slider values of 40 then appear in the record as 90, while grey stays at
         // 75.
         choose(p._perceptualRenderingComboBox, 1);
         EXPECT_EQ(p._contrastTss->data(), 40);
         EXPECT_EQ(p._saturationTss->data(), 40);
         EXPECT_EQ(p._neutralizeGrayTss->data(), 75);
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.perceptualType(), 1);
         EXPECT_EQ(s.contrast(), 90);
         EXPECT_EQ(s.saturation(), 90);
         EXPECT_EQ(s.neutralizeGray(), 75);
       }},
      {"a slider after a preset is custom", 1, [](ProfileSettingsInfo& s) { s.setPerceptualType(2); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._perceptualRenderingComboBox->currentText(), "Saturation"); },
       [](PrinterProfileSettingsView& p) {
         // The preset is chosen first so that its values reach the record. The slide then changes
         // contrast alone, -20 being stored as 30, and turns the type to 0; saturation 75 and grey
         // 25 remain from the preset.
         choose(p._perceptualRenderingComboBox, 2);
         slide(p._contrastTss, -20);
         EXPECT_EQ(p._perceptualRenderingComboBox->currentText(), "Custom");
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.perceptualType(), 0);
         EXPECT_EQ(s.contrast(), 30);
         EXPECT_EQ(s.saturation(), 75);
         EXPECT_EQ(s.neutralizeGray(), 25);
       }},
      {"Optimize Size, then a custom size", 1,
       [](ProfileSettingsInfo& s) {
         s.setTableType(1);
         s.setAToBTableSize(2);
       },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._tableSizeComboBox->currentText(), "Optimize Quality");
         EXPECT_EQ(p._aToBTableSizeComboBox->currentText(), "Large");
       },
       [](PrinterProfileSettingsView& p) {
         // This preset drives three other boxes at once. The index in each size box is also the
         // stored value, so Small is 0 and Large is 2, while the bit depth is stored as 8 or 16.
         choose(p._tableSizeComboBox, 2);
         EXPECT_EQ(p._aToBTableSizeComboBox->currentText(), "Small");
         EXPECT_EQ(p._bToATableSizeComboBox->currentText(), "Small");
         EXPECT_EQ(p._bitDepthComboBox->currentText(), "8 Bit");
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.tableType(), 2);
         EXPECT_EQ(s.aToBTableSize(), 0);
         EXPECT_EQ(s.bToATableSize(), 0);
         EXPECT_EQ(s.tableBitDepth(), 8);
       }},
      {"a table size change is custom", 1, [](ProfileSettingsInfo& s) { s.setTableType(2); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._tableSizeComboBox->currentIndex(), 2); },
       [](PrinterProfileSettingsView& p) {
         // Touching a single size leaves the preset: the type goes back to 0, shown as Custom. The
         // bit depth case below ends at type 0 as well.
         choose(p._aToBTableSizeComboBox, 1);
         EXPECT_EQ(p._tableSizeComboBox->currentText(), "Custom");
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.tableType(), 0);
         EXPECT_EQ(s.aToBTableSize(), 1);
       }},
      {"bit depth", 1, [](ProfileSettingsInfo& s) { s.setTableBitDepth(8); },
       [](PrinterProfileSettingsView& p) { EXPECT_EQ(p._bitDepthComboBox->currentIndex(), 1); },
       [](PrinterProfileSettingsView& p) { choose(p._bitDepthComboBox, 0); },
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.tableBitDepth(), 16);
         EXPECT_EQ(s.tableType(), 0);
       }},
      {"smoothing and adaptation", 1,
       [](ProfileSettingsInfo& s) {
         s.useMedianSmoothing = true;
         s.setSmoothness(33.5);
         s.setChromaticAdaptation(2);
       },
       [](PrinterProfileSettingsView& p) {
         EXPECT_EQ(p._smoothingTypeCombo->currentIndex(), 1);
         // storedValue() is read because it keeps the fraction that data() drops.
         EXPECT_FLOAT_EQ(p._smoothnessTss->storedValue(), 33.5f);
         EXPECT_EQ(p._chromeAdaptComboBox->currentIndex(), 2);
       },
       [](PrinterProfileSettingsView& p) {
         // Plain setCurrentIndex() is enough for this box and for the adaptation box, as they
         // react to a change of index; choose() is needed where a slot waits for activated().
         p._smoothingTypeCombo->setCurrentIndex(0);
         // A new kind shows the default smoothness; the record keeps its own.
         EXPECT_EQ(p._smoothnessTss->data(), 50);
         p._chromeAdaptComboBox->setCurrentIndex(3);
       },
       [](const ProfileSettingsInfo& s) {
         EXPECT_FALSE(s.useMedianSmoothing);
         EXPECT_EQ(s.smoothness(), 33.5);
         EXPECT_EQ(s.chromaticAdaptation(), 3);
       }},
      {"intelligent black", 1, [](ProfileSettingsInfo& s) { s.setIntelligentBlack(false); },
       [](PrinterProfileSettingsView& p) { EXPECT_FALSE(p._intelligentBlackCheckBox->isChecked()); },
       [](PrinterProfileSettingsView& p) { p._intelligentBlackCheckBox->setChecked(true); },
       [](const ProfileSettingsInfo& s) { EXPECT_TRUE(s.intelligentBlack()); }},
      {"full black", 1, [](ProfileSettingsInfo& s) { s.useMaximumBlack = true; },
       [](PrinterProfileSettingsView& p) {
         EXPECT_TRUE(p._maxBlackCheckBox->isChecked());
         EXPECT_EQ(p._stackedWidget->currentWidget(), p._noEntryPage);
         // Full black disables the whole group at once and swaps the preview for the empty page.
         // The ink limit stays usable, so it must not become part of that group.
         for (QWidget* w : p.fullBlackGroup()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
         EXPECT_TRUE(p._inkLimitTss->isEnabled());
       },
       [](PrinterProfileSettingsView& p) {
         p._maxBlackCheckBox->setChecked(false);
         EXPECT_EQ(p._stackedWidget->currentWidget(), p._previewWidgetPage);
         for (QWidget* w : p.fullBlackGroup()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
       },
       [](const ProfileSettingsInfo& s) { EXPECT_FALSE(s.useMaximumBlack); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record and the page are shared by all cases, so each starts from the defaults, with the
    // two public flags set explicitly and the device colour space matching the workflow.
    settings.setDefaults(true);
    settings.useMaximumBlack = false;
    settings.useMedianSmoothing = false;
    settings.setDeviceColorSpace(c.colorSpace);
    enter(6, c.colorSpace);
    // Set without a signal, so the record does not hear of it. It gives the custom curve case a
    // known position to keep.
    page._separationRangeTss->setData(2);
    // The record is changed after the page is shown and before the signal, so what expectControls
    // sees was brought in by the signal.
    c.record(settings);
    emit model.sgProfileSettingsUpdated(settings);
    c.expectControls(page);
    c.act(page);
    c.expectRecord(settings);
    // show() does nothing on a visible widget. Hiding the page here lets the next enter() trigger
    // a real show.
    page.hide();
  }
}

// The page writes its model's record whatever record it was shown.
TEST_F(SettingsPageTest, ControlsWriteTheModelsRecordAndABlockedUpdateChangesNothing) {
  enter(6, 1);
  ProfileSettingsInfo other;
  other.setBlackWidth(10);
  // The controls take their values from other, here a black width of 10, but the slide writes
  // through the model into settings. Showing a foreign record therefore does not make it the
  // target.
  page.onProfileSettingsUpdated(other);
  EXPECT_EQ(page._blackWidthTss->data(), 10);
  slide(page._blackWidthTss, 70);
  EXPECT_EQ(settings.blackWidth(), 70);
  EXPECT_EQ(other.blackWidth(), 10);

  // The spy is created after the first slide, so its count covers this one slide: one change of a
  // control, one refresh of the preview.
  QSignalSpy refreshes(&model, &PrinterProfileSettingsModel::sgRefreshPreviewImage);
  slide(page._neutralizeGrayTss, 30);
  EXPECT_EQ(refreshes.count(), 1);

  // The title is kept back at first and reaches the label with the next record update, hence the
  // expectation on both sides of the signal.
  page.onSetProfileSettingsTitleString(QStringLiteral("Press A"));
  EXPECT_NE(page._printerProfileSettingsLabel->text(), QStringLiteral("Press A"));
  emit model.sgProfileSettingsUpdated(settings);
  EXPECT_EQ(page._printerProfileSettingsLabel->text(), QStringLiteral("Press A"));
}

// The values checked after the tick are first moved off their defaults, so a reset that skips one
// of them shows up: ink limit 250 has to become 400, black start 10 has to become 30, and so on.
TEST_F(SettingsPageTest, UseDefaultSeparationsOnCmyk) {
  enter(6, 1);
  settings.setTotalInkLimit(250);
  settings.useMaximumBlack = true;
  settings.setIntelligentBlack(false);
  settings.setBlackWidth(10);
  emit model.sgProfileSettingsUpdated(settings);
  model.setBlackCurveType(1);
  model.setBlackStart(10);
  model.setMaximumBlack(70);
  page._defaultSeparationsCheckBox->setChecked(true);
  EXPECT_EQ(settings.totalInkLimit(), 400);
  EXPECT_FALSE(settings.useMaximumBlack);
  EXPECT_TRUE(settings.intelligentBlack());
  EXPECT_EQ(settings.blackWidth(), 50);
  EXPECT_EQ(settings.blackCurveType(), 4);
  EXPECT_EQ(settings.blackStart(), 30);
  EXPECT_EQ(settings.maxBlack(), 100);
  // Curve type 4 appears in the slider's edit field as a word, so the control is checked along
  // with the record.
  EXPECT_EQ(page._separationRangeTss->lineEdit()->text(), QStringLiteral("med+"));
  // Resetting the values moves controls, and a moved control normally unticks this box. The
  // reset's own changes must not do that.
  EXPECT_TRUE(page._defaultSeparationsCheckBox->isChecked());
  // A change afterwards unticks the box.
  slide(page._blackWidthTss, 55);
  EXPECT_FALSE(page._defaultSeparationsCheckBox->isChecked());
  // overrideCursor() is null when each cursor that was set has been restored; a missing restore
  // would leave the application with a busy cursor.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 10 differs from the default width of 50 seen in the test above, so a reset would be noticed. The
// cursor has to be restored on this path too.
TEST_F(SettingsPageTest, UseDefaultSeparationsWithoutAChartChangesNothing) {
  enter(6, -1);
  settings.setBlackWidth(10);
  page._defaultSeparationsCheckBox->setChecked(true);
  EXPECT_EQ(settings.blackWidth(), 10);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SettingsPageTest, UseDefaultAdvancedByWorkflow) {
  for (int workflow : {6, 29}) {
    SCOPED_TRACE(workflow);
    settings.setDefaults(true);
    // The flag starts as the opposite of what is expected: true for workflow 6, which has to end
    // false, and false for 29, which has to end true. A tick that left it alone would fail in
    // both.
    settings.useMedianSmoothing = workflow == 6;
    settings.setSmoothness(20);
    settings.setChromaticAdaptation(3);
    settings.setIccVersion(2);
    enter(workflow, 1);
    // The first pass leaves the box ticked, and ticking a ticked box emits nothing. Clearing it
    // first makes the next line a real change.
    page._defaultAdvancedCheckBox->setChecked(false);
    page._defaultAdvancedCheckBox->setChecked(true);
    EXPECT_EQ(settings.useMedianSmoothing, workflow == 29);
    EXPECT_EQ(page._smoothingTypeCombo->currentText(), workflow == 29 ? "Advanced" : "Standard");
    EXPECT_EQ(settings.smoothness(), 50);
    EXPECT_EQ(settings.chromaticAdaptation(), 0);
    EXPECT_EQ(page._chromeAdaptComboBox->currentText(), "Bradford (default)");
    EXPECT_EQ(page._versionComboBox->currentText(), "Version 4 (default)");
    EXPECT_EQ(settings.iccVersion(), 4);
    EXPECT_TRUE(page._defaultAdvancedCheckBox->isChecked());
    page.hide();
  }
}

TEST_F(SettingsPageTest, TheShowAdaptsTheFilesButtonsToTheWorkflow) {
  // 29 and 30 show the import and export buttons, 6 and 8 do not. The order goes from hidden to
  // shown and back, so both directions are covered on one page.
  for (int workflow : {6, 29, 30, 8}) {
    SCOPED_TRACE(workflow);
    enter(workflow, 1);
    const bool transmissive = workflow == 29 || workflow == 30;
    EXPECT_EQ(page._importSettingsBtn->isVisible(), transmissive);
    EXPECT_EQ(page._exportSettingsBtn->isVisible(), transmissive);
    EXPECT_TRUE(page._separationSettingsButton->isChecked());
    // The bare form starts with this button unchecked, so it is the page that checks it.
    EXPECT_TRUE(page._combinedButton->isChecked());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    page.hide();
  }
}

TEST_F(SettingsPageTest, OnlyTiffPicturesAreTakenOnTheDropHint) {
  enter(6, 1);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("settingsdrops"));
  struct Case {
    const char* file;
    bool hintShown;
    const char* message;
  };
  // A TIFF passes the suffix check; this one is no picture the engine
  // accepts.
  const char* notTiff = "There was an error loading the specified image. Only tiff images are supported.";
  const char* notLoaded =
      "There was an error loading the specified image. Please make sure the image has an embedded profile.";
  // The upper-case suffix has to pass the suffix check, which the second message proves: a refused
  // suffix would give the first one. The third case repeats the png with the hint not shown and
  // expects no message at all.
  for (const Case& c : {Case{"picture.png", true, notTiff}, Case{"picture.TIFF", true, notLoaded},
                        Case{"picture.png", false, nullptr}}) {
    SCOPED_TRACE(c.file);
    boxes.clear();
    page._imageStackedWidget->setCurrentWidget(c.hintShown ? page._customImagePage : page._standardImagePage);
    QMimeData data;
    // The events keep a pointer to this object and do not own it, so it is declared before them
    // and outlives both.
    data.setUrls({QUrl::fromLocalFile(folder + "/" + c.file)});
    // From here to the end of the loop body this variable hides the fixture's enter().
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &enter);
    // Qt creates drag events as ignored, so acceptance comes from the page. It is expected in each
    // case, even where the drop that follows has no effect.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &drop);
    // sendEvent() returns after the page has handled the drop, so the messages are complete here.
    // The ASSERT protects the access to boxes[0] below.
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(boxes[0].kind, MessagePresenter::Kind::Critical);
      EXPECT_EQ(boxes[0].title, QStringLiteral("Loading image"));
      EXPECT_EQ(boxes[0].text, QString::fromLatin1(c.message));
    }
  }
}
