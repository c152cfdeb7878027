// The patch viewer over the program's lighting model and a chart record:
// its form, the target panel, the measured-colour panels in each colour
// space and density standard, the sections it shows and the choices it
// keeps.
#include "printerprofile/PatchViewerWidget.h"

#include "engine/tests/ChartParamsTestSupport.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/PlusNColor.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace patchviewertest {

using chartparams::addReading;
using chartparams::makeValue;

// A spectrum with the same value in all 36 bands gives that value back through any normalised
// filter, so the expected densities follow from the level alone: 0.1 gives 1.00 in every filter.
// Each call allocates a new object, so two patches never get the same pointer.
KvCT::ColorValue* flat(double level) {
  return new KvCT::SpectralColorValue(std::vector<double>(36, level), eDeviceCalibrationStandard(0));
}

// With a null target no target colour is added at all, which is not the same as a target of zeros,
// and an empty list of readings leaves the patch unmeasured. Each pair becomes one reading under
// its own condition.
KvCT::Patch patchWith(std::initializer_list<std::pair<eIlluminationMode, KvCT::ColorValue*>> readings,
                      KvCT::ColorValue* target = nullptr) {
  KvCT::Patch patch;
  if (target) patch.addTargetColor(target);
  for (const auto& [condition, value] : readings) addReading(patch, condition, {value});
  return patch;
}

// Rounds as the labels do, to two decimals: 0.1 gives "1.00", 0.25 gives "0.60" and 0.08 gives
// "1.10". The reflectance has to be above 0, as the logarithm of 0 is infinite.
QString density(double reflectance) { return QString::number(-std::log10(reflectance), 'f', 2); }

class PatchViewer : public ::testing::Test {
 protected:
  // The workflow and the settings are shared by the whole process, so each test sets them anew.
  // This comes before the viewer is built, because its constructor takes the density standard from
  // the settings; "Status T" puts it at index 0.
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    OndranaSettings::instance()->setSelectedDensityType(QStringLiteral("Status T"));
    lighting = std::make_unique<LightingParametersModel>(&chart);
    viewer = std::make_unique<PatchViewerWidget>(lighting.get(), 0);
  }
  // The viewer goes first, while the lighting model and the chart it was built on are still alive.
  // Some tests switch to another workflow, so the usual one is put back for whatever runs next in
  // the process.
  void TearDown() override {
    viewer.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  QStringList texts(std::initializer_list<QLabel*> labels) {
    QStringList out;
    for (QLabel* label : labels) out << label->text();
    return out;
  }
  // QComboBox sends activated only for a choice the user makes, not for setCurrentIndex(), so
  // setting the index alone would miss the slots connected to it. The index is set first, then the
  // signal is sent by name in its int and its QString form, so a slot on either form runs and
  // finds the box at the new entry.
  void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, index));
    QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, box->itemText(index)));
  }

  // Declared in order of dependence: the lighting model is given the chart's address, the viewer
  // the lighting model's pointer. Members are destroyed in reverse, so none outlives what it was
  // built on.
  TestChartInfo chart;
  std::unique_ptr<LightingParametersModel> lighting;
  std::unique_ptr<PatchViewerWidget> viewer;
};

}  // namespace patchviewertest

using namespace patchviewertest;

TEST(PatchViewerForm, BuildsEverySectionExpandedAndKeepsAGivenObjectName) {
  struct Case {
    QString name, expected;
  };
  for (const Case& c : {Case{QString(), QStringLiteral("PatchViewerWidgetForm")},
                        Case{QStringLiteral("mine"), QStringLiteral("mine")}}) {
    // The form is set up on a plain QWidget, without the viewer's constructor, so the checks below
    // see only what setupUi() itself creates.
    QWidget page;
    page.setObjectName(c.name);
    Ui::PatchViewerWidgetForm form;
    form.setupUi(&page);
    EXPECT_EQ(page.objectName(), c.expected);
    for (QPushButton* button : {form._targetButton, form._sampleVisualizationButton, form._reflectanceButton,
                                form._cieLabButton, form._cieXYZButton, form._densityButton}) {
      EXPECT_TRUE(button->isCheckable() && button->isChecked()) << button->objectName().toStdString();
      EXPECT_EQ(button->styleSheet(), QStringLiteral("expandablebutton"));
    }
    EXPECT_EQ(form._cbCieObservers->itemText(0), QString::fromUtf8("2\u00b0"));
    EXPECT_EQ(form._cbCieObservers->itemText(1), QString::fromUtf8("10\u00b0 "));
    // The form leaves the illuminants empty and has "Visual" as its fifth density entry. In the
    // finished viewer there are 12 illuminants and the fifth standard is "Status M", so the form's
    // entries are not the final ones.
    EXPECT_EQ(form._cbCieIlluminants->count(), 0);
    EXPECT_EQ(form._cbDensityStandards->itemText(4), QStringLiteral("Visual"));
    for (QLabel* value : {form._labelM0VISUAL_val, form._labelM1RED_val, form._labelM2BLUE_val})
      EXPECT_EQ(value->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form._labelM2L_val->text(), QString());
    EXPECT_EQ(form.label_35->text(), QStringLiteral("M2"));
    EXPECT_EQ(form.label_30->styleSheet(), QStringLiteral("background-color: rgb( 255, 0, 0 );"));
    EXPECT_EQ(form._sampleLabel->text(), QStringLiteral("ID:         Name:"));
  }
}

TEST_F(PatchViewer, ListsTheIlluminantsAndTheDensityStandardsOfTheProgram) {
  EXPECT_EQ(viewer->objectName(), QStringLiteral("_patchViewerWidget"));
  ASSERT_EQ(viewer->_cbCieIlluminants->count(), 12);
  EXPECT_EQ(viewer->_cbCieIlluminants->itemText(0), QStringLiteral("D50"));
  // The item data is the illuminant's type number, not its row: row 1 carries 3, the number
  // illuminantType() returns once that row is chosen.
  EXPECT_EQ(viewer->_cbCieIlluminants->itemData(1).toInt(), 3);
  EXPECT_EQ(viewer->_cbCieIlluminants->itemText(11), QStringLiteral("F12"));
  QStringList standards;
  for (int i = 0; i < viewer->_cbDensityStandards->count(); ++i) standards << viewer->_cbDensityStandards->itemText(i);
  EXPECT_EQ(standards, (QStringList{"Status T", "Status E", "Status I", "Status A", "Status M", "Type 1", "Type 2"}));
}

// "Selected Density Type" chooses the standard at start; an unknown name
// opens on the first and stays stored; a choice is stored.
TEST_F(PatchViewer, KeepsTheSelectedDensityType) {
  struct Case {
    const char* stored;
    int index;
  };
  for (const Case& c : {Case{"Status A", 3}, Case{"Type 2", 6}, Case{"Status Q", 0}}) {
    OndranaSettings::instance()->setSelectedDensityType(QString::fromLatin1(c.stored));
    // Each name needs a viewer of its own, built after the setting is changed, as the fixture's
    // viewer was constructed while "Status T" was stored.
    PatchViewerWidget other(lighting.get(), 0);
    EXPECT_EQ(other.densityStatusIndex(), c.index) << c.stored;
    EXPECT_EQ(other._cbDensityStandards->currentIndex(), c.index) << c.stored;
    EXPECT_EQ(OndranaSettings::instance()->selectedDensityType(), QString::fromLatin1(c.stored));
  }
  choose(viewer->_cbDensityStandards, 4);
  EXPECT_EQ(viewer->densityStatusIndex(), 4);
  EXPECT_EQ(OndranaSettings::instance()->selectedDensityType(), QStringLiteral("Status M"));
}

// Title, names and values follow the target's coordinate count; the chart's
// extra inks name channels 5 to 8, a missing or empty name its number.
TEST_F(PatchViewer, TheTargetPanelFollowsTheCoordinateCount) {
  // Ink numbers start at 1 and follow on from C, M, Y and K, so ink 1 names the fifth label
  // "Orange:" and ink 2 the sixth "Green:". Inks 3 and 4 have no name and give "7:" and "8:", the
  // channel's number rather than the ink's.
  chart.setPlusNColor(1, PlusNColor(1, QStringLiteral("Orange"), 60, 50, 70));
  chart.setPlusNColor(2, PlusNColor(2, QStringLiteral("Green"), 60, -60, 30));
  chart.setPlusNColor(3, PlusNColor(3, QString(), 50, 0, -40));
  chart.setPlusNColor(4, PlusNColor(4, QString(), 40, 10, -50));
  struct Case {
    KvCT::KvColorSpace space;
    std::vector<double> values;
    QString title;
    QStringList names, shown;
  };
  // Each row lists all eight labels, so the positions past the coordinate count are checked to be
  // blank as well. Values are rounded to two decimals: 33.333 gives "33.33" and 8.005 gives
  // "8.01".
  const Case cases[] = {
      {KvCT::KvCS_RGB, {0, 100, 33.333}, "RGB", {"R:", "G:", "B:", "", "", "", "", ""},
       {"0.00", "100.00", "33.33", "", "", "", "", ""}},
      {KvCT::KvCS_CMYK, {10, 20, 30, 40}, "CMYK", {"C:", "M:", "Y:", "K:", "", "", "", ""},
       {"10.00", "20.00", "30.00", "40.00", "", "", "", ""}},
      {KvCT::KvCS_6Color, {1, 2, 3, 4, 5, 6}, "6 Color", {"C:", "M:", "Y:", "K:", "Orange:", "Green:", "", ""},
       {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "", ""}},
      {KvCT::KvCS_8Color, {1, 2, 3, 4, 5, 6, 7, 8.005}, "8 Color",
       {"C:", "M:", "Y:", "K:", "Orange:", "Green:", "7:", "8:"},
       {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    viewer->showPatch(patchWith({}, makeValue(c.space, c.values)));
    EXPECT_FALSE(viewer->_targetWidget->isHidden());
    EXPECT_EQ(viewer->_targetButton->text(), c.title);
    EXPECT_EQ(texts({viewer->_label1Color, viewer->_label2Color, viewer->_label3Color, viewer->_label4Color,
                     viewer->_label5Color, viewer->_label6Color, viewer->_label7Color, viewer->_label8Color}),
              c.names);
    EXPECT_EQ(texts({viewer->_label1Color_val, viewer->_label2Color_val, viewer->_label3Color_val,
                     viewer->_label4Color_val, viewer->_label5Color_val, viewer->_label6Color_val,
                     viewer->_label7Color_val, viewer->_label8Color_val}),
              c.shown);
    EXPECT_TRUE(viewer->_targetColorLabel->styleSheet().startsWith(QStringLiteral("background-color:rgb(")));
  }
}

// In "Measure Print Chart", or for a target of 36 or 2 coordinates, the
// panel hides and keeps what it showed.
TEST_F(PatchViewer, HidesTheTargetPanelItCannotFill) {
  // Fills the panel first, so that there is something to keep: through all the cases the first
  // value must stay "10.00" and the swatch must keep this style.
  viewer->showPatch(patchWith({}, makeValue(KvCT::KvCS_CMYK, {10, 20, 30, 40})));
  const QString swatch = viewer->_targetColorLabel->styleSheet();
  struct Case {
    int workflow;
    KvCT::ColorValue* target;
  };
  // The target of the first case could be shown, so there only workflow 18 hides the panel; if it
  // were written, the first value would turn into "90.00". The other cases run in workflow 6 with
  // a target the panel has no form for, or with none.
  const Case cases[] = {{18, makeValue(KvCT::KvCS_CMYK, {90, 90, 90, 90})}, {6, flat(0.5)},
                        {6, makeValue(KvCT::KvCS_xy, {0.3, 0.3})}, {6, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workflow);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    viewer->showPatch(patchWith({}, c.target));
    EXPECT_TRUE(viewer->_targetWidget->isHidden());
    EXPECT_TRUE(viewer->_targetButton->isHidden());
    EXPECT_EQ(viewer->_label1Color_val->text(), QStringLiteral("10.00"));
    EXPECT_EQ(viewer->_targetColorLabel->styleSheet(), swatch);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  viewer->showPatch(patchWith({}, makeValue(KvCT::KvCS_CMYK, {10, 20, 30, 40})));
  EXPECT_FALSE(viewer->_targetWidget->isHidden());
  EXPECT_TRUE(viewer->_targetButton->isChecked());
}

// Without a place the identity reads N/A, row and column 0, page -1; a
// sample id of 0 is shown.
TEST_F(PatchViewer, ShowsTheSampleIdentityAndPlace) {
  viewer->showPatch(KvCT::Patch());
  EXPECT_EQ(viewer->_sampleLabel->text(), QStringLiteral("ID: N/A    Name: N/A"));
  EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: 0    Column: 0    Page:-1"));
  KvCT::Patch placed;
  KvCT::PatchLocation at;
  at.setSampleId(0);
  at.setSampleName(QStringLiteral("A1"));
  // Rows and columns are stored from 0 and shown from 1, while the page is shown as stored: row 2
  // and column 4 read 3 and 5, page 1 stays 1.
  at.setRow(2);
  at.setColumn(4);
  at.setPage(1);
  placed.setLocation(at);
  viewer->showPatch(placed);
  EXPECT_EQ(viewer->_sampleLabel->text(), QStringLiteral("ID: 0    Name: A1"));
  EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: 3    Column: 5    Page:1"));
}

// Stored values: L*a*b* and LCh with 2 decimals, XYZ and xyY with 3, a
// negative number with its sign.
TEST_F(PatchViewer, WritesEachColourSpaceWithItsDecimals) {
  struct Case {
    int labIndex, xyzIndex;
    QStringList labRows, xyzRows;
  };
  const Case cases[] = {
      {0, 0, {"L:", "a:", "b:"}, {"X:", "Y:", "Z:"}},
      {1, 1, {"L:", "c:", "h:"}, {"x:", "y:", "Y:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labIndex);
    viewer->_cbLabLch->setCurrentIndex(c.labIndex);
    viewer->_cbXYZxyY->setCurrentIndex(c.xyzIndex);
    viewer->showPatch(patchWith({{eIlluminationM1, new KvCT::LabColorValue(52.3, -3.004, 4.0, 1, 0)}}));
    EXPECT_EQ(texts({viewer->_labelM1L, viewer->_labelM1a, viewer->_labelM1b}), c.labRows);
    EXPECT_EQ(texts({viewer->_labelM1X, viewer->_labelM1Y, viewer->_labelM1Z}), c.xyzRows);
    // Equal to the reading in the patch. The expected numbers come from the program's own
    // conversion, so this test is about which number stands in which label and with how many
    // decimals, not about colour arithmetic.
    KvCT::LabColorValue lab(52.3, -3.004, 4.0, 1, 0);
    if (c.labIndex == 0) {
      EXPECT_EQ(texts({viewer->_labelM1L_val, viewer->_labelM1a_val, viewer->_labelM1b_val}),
                (QStringList{"52.30", "-3.00", "4.00"}));
    } else {
      KvCT::LchColorValue lch;
      ASSERT_TRUE(lab.convertTo(lch));
      EXPECT_EQ(viewer->_labelM1a_val->text(), QString::number(lch.c(), 'f', 2));
      EXPECT_EQ(viewer->_labelM1b_val->text(), QString::number(lch.h(), 'f', 2));
    }
    KvCT::XYZColorValue xyz;
    ASSERT_TRUE(lab.convertTo(xyz));
    // With xyY chosen the second row holds y, for which no expected number is computed here. Then
    // only the digits after the point are counted: a text such as "20.500" leaves "500", which is
    // three.
    const QString second = c.xyzIndex == 0 ? QString::number(xyz.Y(), 'f', 3) : QString();
    if (c.xyzIndex == 0) EXPECT_EQ(viewer->_labelM1Y_val->text(), second);
    EXPECT_EQ(viewer->_labelM1Y_val->text().section('.', 1).size(), 3);
    // A reading under M1 only: the first column keeps its header and texts.
    EXPECT_EQ(viewer->label_29->text(), QStringLiteral("M0"));
    EXPECT_EQ(viewer->_labelM0L_val->text(), QString());
  }
  // Only a stored XYZ: the XYZ rows change, the L*a*b* rows keep theirs.
  viewer->_cbXYZxyY->setCurrentIndex(0);
  // The loop's last pass left LCh chosen, which is why the second L*a*b* header still reads "c:"
  // below. The XYZ numbers are rounded, not cut: 12.3456 gives "12.346".
  viewer->showPatch(patchWith({{eIlluminationM1, makeValue(KvCT::KvCS_XYZ, {12.3456, 20.5, 30.25})}}));
  EXPECT_EQ(texts({viewer->_labelM1X_val, viewer->_labelM1Y_val, viewer->_labelM1Z_val}),
            (QStringList{"12.346", "20.500", "30.250"}));
  EXPECT_EQ(viewer->_labelM1L->text(), QStringLiteral("L:"));
  EXPECT_EQ(viewer->_labelM1a->text(), QStringLiteral("c:"));
}

// Densities of a flat reflectance are -log10 of it in every filter: the
// visual row and C, M, Y of a Status standard, one row for Type 1 and 2.
TEST_F(PatchViewer, WritesTheVisualDensityAndTheChosenStandard) {
  // The two levels differ, so that a value in the wrong column shows up: 1.00 under M0 and 0.60
  // under M2. The patch is shown once, before the loop, so each new text comes from the choice of
  // a standard and not from a new patch.
  viewer->showPatch(patchWith({{eIlluminationM0, flat(0.1)}, {eIlluminationM2, flat(0.25)}}));
  struct Case {
    int index;
    QStringList names;
    bool oneRow;
  };
  // The last case goes back to "Status T" after "Type 2", to see that the three rows emptied by a
  // one-row standard get their names and values again.
  const Case cases[] = {{0, {"Visual:", "C:", "M:", "Y:"}, false}, {1, {"Visual:", "C:", "M:", "Y:"}, false},
                        {2, {"Visual:", "C:", "M:", "Y:"}, false}, {3, {"Visual:", "C:", "M:", "Y:"}, false},
                        {4, {"Visual:", "C:", "M:", "Y:"}, false}, {5, {"Type 1:", "", "", ""}, true},
                        {6, {"Type 2:", "", "", ""}, true},        {0, {"Visual:", "C:", "M:", "Y:"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    choose(viewer->_cbDensityStandards, c.index);
    EXPECT_EQ(texts({viewer->_labelM0VISUAL, viewer->_labelM0RED, viewer->_labelM0GREEN, viewer->_labelM0BLUE}),
              c.names);
    const QStringList m0 = texts({viewer->_labelM0VISUAL_val, viewer->_labelM0RED_val, viewer->_labelM0GREEN_val,
                                  viewer->_labelM0BLUE_val});
    const QStringList m2 = texts({viewer->_labelM2VISUAL_val, viewer->_labelM2RED_val, viewer->_labelM2GREEN_val,
                                  viewer->_labelM2BLUE_val});
    if (c.oneRow) {
      EXPECT_EQ(m0, (QStringList{density(0.1), "", "", ""}));
      EXPECT_EQ(m2, (QStringList{density(0.25), "", "", ""}));
    } else {
      EXPECT_EQ(m0, (QStringList{density(0.1), density(0.1), density(0.1), density(0.1)}));
      EXPECT_EQ(m2, (QStringList{density(0.25), density(0.25), density(0.25), density(0.25)}));
    }
  }
}

// Minus Paper subtracts the chart's paper under the column's condition; a
// paper without that reading unchecks and disables the box, stores it off
// and shows the plain densities.
TEST_F(PatchViewer, MinusPaperSubtractsThePaperOrTurnsItselfOff) {
  QList<KvCT::Patch> core;
  // The paper is the core patch whose target has no ink. It lacks the M2 reading that the sample
  // below has.
  core << patchWith({{eIlluminationM0, flat(0.8)}}, makeValue(KvCT::KvCS_CMYK, {0, 0, 0, 0}));
  chart.setCorePatches(core);
  const KvCT::Patch sample =
      patchWith({{eIlluminationM0, flat(0.08)}, {eIlluminationM2, flat(0.5)}}, makeValue(KvCT::KvCS_CMYK, {50, 0, 0, 0}));
  viewer->showPatch(sample);
  ASSERT_TRUE(viewer->_checkBoxMinusPaper->isEnabled());
  viewer->_checkBoxMinusPaper->setChecked(true);
  // The box is already unchecked again when setChecked(true) returns. One condition missing from
  // the paper gives up the whole subtraction: M0 shows the plain 1.10, although the paper has an
  // M0 reading that would make it 1.00.
  EXPECT_FALSE(viewer->_checkBoxMinusPaper->isChecked());
  EXPECT_FALSE(viewer->_checkBoxMinusPaper->isEnabled());
  EXPECT_FALSE(OndranaSettings::instance()->minusPaper());
  EXPECT_EQ(viewer->_labelM2VISUAL_val->text(), density(0.5));
  EXPECT_EQ(viewer->_labelM0VISUAL_val->text(), density(0.08));

  // The paper read under M0 and M2: both columns less the paper.
  core.clear();
  core << patchWith({{eIlluminationM0, flat(0.8)}, {eIlluminationM2, flat(0.5)}},
                    makeValue(KvCT::KvCS_CMYK, {0, 0, 0, 0}));
  chart.setCorePatches(core);
  // The sample is shown again after the chart has changed and before the box is ticked. The
  // paper's 0.8 has a density of 0.10 and the sample's 0.08 one of 1.10, which leaves 1.00; under
  // M2 both are 0.5, which leaves 0.00.
  viewer->showPatch(sample);
  viewer->_checkBoxMinusPaper->setChecked(true);
  EXPECT_TRUE(viewer->_checkBoxMinusPaper->isChecked());
  EXPECT_TRUE(OndranaSettings::instance()->minusPaper());
  EXPECT_EQ(viewer->_labelM0VISUAL_val->text(), QString::number(-std::log10(0.08) + std::log10(0.8), 'f', 2));
  EXPECT_EQ(viewer->_labelM0BLUE_val->text(), QStringLiteral("1.00"));
  EXPECT_EQ(viewer->_labelM2RED_val->text(), QStringLiteral("0.00"));
  // A patch darker than nothing: a negative number.
  viewer->showPatch(patchWith({{eIlluminationM0, flat(0.9)}}));
  // The patch reflects more than the paper, 0.9 against 0.8, so 0.05 less 0.10 gives "-0.05"; the
  // result is not cut off at 0. The paper's additional M2 reading does not hinder the subtraction
  // for a patch with M0 alone.
  EXPECT_EQ(viewer->_labelM0VISUAL_val->text(), QString::number(-std::log10(0.9) + std::log10(0.8), 'f', 2));
  EXPECT_TRUE(viewer->_labelM0VISUAL_val->text().startsWith('-'));

  // No paper in the chart: the box is disabled.
  chart.setCorePatches({});
  viewer->showPatch(sample);
  EXPECT_FALSE(viewer->_checkBoxMinusPaper->isEnabled());
}

// A spectrum follows the chosen illuminant and observer; a patch without
// one resets both boxes to their first entries and disables them.
TEST_F(PatchViewer, IlluminantAndObserverResetWithoutASpectrum) {
  KvCT::Patch measured = patchWith({{eIlluminationM0, flat(0.5)}});
  viewer->showPatch(measured);
  EXPECT_TRUE(viewer->_cbCieIlluminants->isEnabled());
  choose(viewer->_cbCieIlluminants, 1);
  choose(viewer->_cbCieObservers, 1);
  // These return type numbers, not rows: the second illuminant is 3, and the first, after the
  // reset below, is 1. For the observers row and type agree, 0 and 1.
  EXPECT_EQ(viewer->illuminantType(), 3);
  EXPECT_EQ(viewer->observerType(), 1);
  KvCT::LabColorValue expected;
  const KvCT::SpectralColorValue spectrum(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0));
  ASSERT_TRUE(spectrum.convertTo(expected, 3, 1));
  EXPECT_EQ(viewer->_labelM0L_val->text(), QString::number(expected.L(), 'f', 2));

  // A stored L*a*b* already belongs to one illuminant and observer, and without a spectrum it
  // cannot be computed for others. So it is shown as it stands, "40.00", and the earlier choice is
  // dropped.
  viewer->showPatch(patchWith({{eIlluminationM0, new KvCT::LabColorValue(40, 1, 2, 1, 0)}}));
  EXPECT_EQ(viewer->_cbCieIlluminants->currentIndex(), 0);
  EXPECT_EQ(viewer->_cbCieObservers->currentIndex(), 0);
  EXPECT_FALSE(viewer->_cbCieIlluminants->isEnabled());
  EXPECT_FALSE(viewer->_cbCieObservers->isEnabled());
  EXPECT_EQ(viewer->illuminantType(), 1);
  EXPECT_EQ(viewer->observerType(), 0);
  EXPECT_EQ(viewer->_labelM0L_val->text(), QStringLiteral("40.00"));
}

// A section the user collapsed stays collapsed while the next patches carry
// the same data; a patch without the data hides it, the next with it shows
// it expanded again.
TEST_F(PatchViewer, ReappliesASectionOnlyWhenItsFlagChanges) {
  viewer->showPatch(patchWith({{eIlluminationM0, flat(0.5)}}));
  viewer->_cieLabButton->click();
  EXPECT_FALSE(viewer->_cieLabButton->isChecked());
  EXPECT_TRUE(viewer->_cieLabWidget->isHidden());
  // The other level makes this a new patch with the same kinds of data, so no section's flag
  // changes and the collapsed state has to survive.
  viewer->showPatch(patchWith({{eIlluminationM0, flat(0.3)}}));
  EXPECT_TRUE(viewer->_cieLabWidget->isHidden());
  EXPECT_FALSE(viewer->_cieLabButton->isChecked());
  // A stored XYZ brings no L*a*b*, spectrum or density, so those flags go off. The XYZ section was
  // already on with the spectrum and stays.
  viewer->showPatch(patchWith({{eIlluminationM0, makeValue(KvCT::KvCS_XYZ, {20, 20, 20})}}));
  EXPECT_TRUE(viewer->_cieLabButton->isHidden());
  EXPECT_TRUE(viewer->_cbLabLch->isHidden());
  EXPECT_TRUE(viewer->_spectralWidget->isHidden());
  EXPECT_TRUE(viewer->_densityWidget->isHidden());
  EXPECT_FALSE(viewer->_cieXYZWidget->isHidden());
  viewer->showPatch(patchWith({{eIlluminationM0, flat(0.3)}}));
  EXPECT_FALSE(viewer->_cieLabButton->isHidden());
  EXPECT_TRUE(viewer->_cieLabButton->isChecked());
  EXPECT_FALSE(viewer->_cieLabWidget->isHidden());
}

// M3 readings stand in the first column under "M3"; emissive ones in the
// first column of the sample, L*a*b* and XYZ sections, none of density.
TEST_F(PatchViewer, ShowsM3AndEmissiveReadingsInTheFirstColumn) {
  struct Case {
    eIlluminationMode condition;
    QStringList headers;
    bool densityShown;
  };
  // The headers are those of the sample, L*a*b*, XYZ and density sections, in this order. The
  // emissive case runs second on the same viewer, so its "M0" over the densities has to replace
  // the "M3" of the first case.
  const Case cases[] = {{eIlluminationM3, {"M3", "M3", "M3", "M3"}, true},
                        {eIlluminationEmissive, {"Emissive", "Emissive", "Emissive", "M0"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    viewer->showPatch(patchWith({{c.condition, flat(0.4)}}));
    EXPECT_EQ(texts({viewer->label_16, viewer->label_29, viewer->label_38, viewer->label_56}), c.headers);
    for (QWidget* first : {viewer->_widgetVisualSampleM0, viewer->_widgetLabM0, viewer->_widgetXxzM0})
      EXPECT_FALSE(first->isHidden()) << first->objectName().toStdString();
    EXPECT_EQ(viewer->_widgetDensityM0->isHidden(), !c.densityShown);
    for (QWidget* other : {viewer->_widgetLabM1, viewer->_widgetLabM2, viewer->_widgetDensityM1})
      EXPECT_TRUE(other->isHidden());
    EXPECT_EQ(viewer->illuminationModes().size(), 1);
    // This holds for the emissive case too: the density is still written as "0.40" into the first
    // column, although that column is hidden then.
    EXPECT_EQ(viewer->_labelM0VISUAL_val->text(), density(0.4));
  }
  // In the transmissive workflow an emissive reading brings the L*a*b*
  // section even without L*a*b* data.
  viewer->showPatch(patchWith({{eIlluminationM0, makeValue(KvCT::KvCS_XYZ, {20, 20, 20})}}));
  // The starting point: in the usual workflow an XYZ reading under M0 leaves the section hidden.
  // The same numbers bring it back below, once the workflow is transmissive and the reading
  // emissive.
  EXPECT_TRUE(viewer->_cieLabWidget->isHidden());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  viewer->showPatch(patchWith({{eIlluminationEmissive, makeValue(KvCT::KvCS_XYZ, {20, 20, 20})}}));
  EXPECT_FALSE(viewer->_cieLabWidget->isHidden());
  EXPECT_FALSE(viewer->_cieLabButton->isHidden());
}

// The frame's by-name calls: a null patch is ignored; the emissive kind
// names the spectral section.
TEST_F(PatchViewer, AnswersTheFramesCallsByName) {
  KvCT::Patch patch = patchWith({{eIlluminationM0, flat(0.5)}});
  // invokeMethod() looks a method up at run time by its name and the spelling of its argument
  // types, and returns false when none matches. A renamed slot or argument type therefore fails
  // here and not in the compiler.
  ASSERT_TRUE(QMetaObject::invokeMethod(viewer.get(), "showPatch", Q_ARG(KvCT::Patch*, &patch)));
  EXPECT_EQ(viewer->_labelM0VISUAL_val->text(), density(0.5));
  ASSERT_TRUE(QMetaObject::invokeMethod(viewer.get(), "showPatch", Q_ARG(KvCT::Patch*, nullptr)));
  ASSERT_TRUE(QMetaObject::invokeMethod(viewer.get(), "setEmissive", Q_ARG(bool, true)));
  EXPECT_EQ(viewer->_reflectanceButton->text(), QStringLiteral("Emittance"));
  EXPECT_EQ(viewer->measurementKind(), 1);
  ASSERT_TRUE(QMetaObject::invokeMethod(viewer.get(), "setEmissive", Q_ARG(bool, false)));
  EXPECT_EQ(viewer->_reflectanceButton->text(), QStringLiteral("Reflectance"));
}

// Which sections a patch's data bring: an Ambient reading alone is no
// measurement; a spectrum alone brings L*a*b*, XYZ and densities.
TEST_F(PatchViewer, TheDataOfAPatchChooseItsSections) {
  struct Case {
    const char* name;
    eIlluminationMode condition;
    bool spectral;
    bool sample, spectrum, lab, xyz, density;
  };
  const Case cases[] = {
      {"ambient", eIlluminationAmbient, true, false, true, true, true, true},
      {"spectrum", eIlluminationM2, true, true, true, true, true, true},
      {"stored XYZ", eIlluminationM0, false, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer->showPatch(
        patchWith({{c.condition, c.spectral ? flat(0.5) : makeValue(KvCT::KvCS_XYZ, {20, 20, 20})}}));
    EXPECT_EQ(!viewer->_sampleVisualizationWidget->isHidden(), c.sample);
    EXPECT_EQ(!viewer->_spectralWidget->isHidden(), c.spectrum);
    EXPECT_EQ(!viewer->_cieLabWidget->isHidden(), c.lab);
    EXPECT_EQ(!viewer->_cieXYZWidget->isHidden(), c.xyz);
    EXPECT_EQ(!viewer->_densityWidget->isHidden(), c.density);
    // The box needs a spectrum under a condition other than Ambient, so of the three cases only
    // the M2 spectrum enables it. The ambient one shows its computed sections and still leaves the
    // box disabled.
    EXPECT_EQ(viewer->_cbCieIlluminants->isEnabled(), c.spectral && c.condition != eIlluminationAmbient);
  }
}
