/*
 * Small lookups and checks in Utilities are run through tables of inputs and expected results,
 * with numbers outside the known range among them. Two tests cover calls that report to the user:
 * a RecordingPresenter is created before the call, and the message is then read from its list. The
 * colour space check also depends on the workflow type, which is shared state and is set first.
 */
#include "settings/tests/SettingsTestSupport.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

TEST(PatchUtilities, CxfMeasurementType) {
  // Modes 0, 2 and 4 give type 1, modes 5 and 6 give 0, and numbers outside the range give -1.
  const std::pair<int, int> cases[] = {{0, 1}, {2, 1}, {4, 1}, {5, 0}, {6, 0}, {7, -1}, {-1, -1}};
  for (const auto& [mode, type] : cases)
    EXPECT_EQ(Utilities::cxfMeasurementType(mode), type) << mode;
}

TEST(PatchUtilities, PrimariesLogNames) {
  // The texts are compared letter for letter, so the names used in logs cannot change unnoticed.
  // Numbers without a name give "Unknown".
  const std::pair<int, const char*> cases[] = {{0, "AdobeRGB"},  {1, "sRGB"},      {4, "DCIP3"},
                                               {7, "Custom_xy"}, {8, "Cusyom_uv"}, {10, "PAL-SECAM"},
                                               {11, "Unknown"},  {-1, "Unknown"}};
  for (const auto& [choice, name] : cases)
    EXPECT_EQ(Utilities::primariesLogName(choice), QString::fromLatin1(name)) << choice;
}

TEST(PatchUtilities, IsInsideCellKeepsEightMillimetresClear) {
  struct Case {
    int index, size;
    double position;
    bool inside;
  };
  // Cell 1 of size 20 has its centre at 20 and its edges at 10 and 30. With 8 kept clear on both
  // sides, positions between 18 and 22 remain, and the two limits themselves are outside. Cell 0
  // takes any position, even -500.
  const Case cases[] = {{0, 20, -500.0, true}, {0, 20, 1e6, true}, {1, 20, 18.0, false}, {1, 20, 18.001, true},
                        {1, 20, 21.999, true}, {1, 20, 22.0, false}, {2, 20, 40.0, true}, {2, 20, 30.0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::isInsideCell(c.index, c.size, c.position), c.inside) << c.index << " " << c.position;
}

TEST(PatchUtilities, IsDigits) {
  // A hyphen passes along with digits, but a decimal point, a space and an empty text do not.
  EXPECT_TRUE(Utilities::isDigits("12-3"));
  EXPECT_TRUE(Utilities::isDigits("0"));
  EXPECT_FALSE(Utilities::isDigits(""));
  EXPECT_FALSE(Utilities::isDigits("1.5"));
  EXPECT_FALSE(Utilities::isDigits("12 3"));
}

TEST(PatchUtilities, LightTemplateGrids) {
  struct Case {
    int code;
    bool known;
    int columns, rows;
  };
  // Codes 3 and 6 share one grid. Codes 8 and 14 lie between known ones and are still unknown.
  const Case cases[] = {{2, true, 6, 9},   {3, true, 9, 12},  {6, true, 9, 12},  {7, true, 8, 13},
                        {15, true, 7, 8},  {16, true, 5, 10}, {8, false, -7, -7}, {14, false, -7, -7},
                        {1, false, -7, -7}, {-1, false, -7, -7}};
  for (const Case& c : cases) {
    // -7 is no possible count, so finding it afterwards proves that an unknown code leaves both
    // outputs untouched.
    int columns = -7, rows = -7;
    EXPECT_EQ(lightTemplateNumberOfColumnsAndRows(c.code, columns, rows), c.known) << c.code;
    EXPECT_EQ(columns, c.columns) << c.code;
    EXPECT_EQ(rows, c.rows) << c.code;
  }
}

TEST(PatchUtilities, SpotInstrumentNames) {
  EXPECT_EQ(Utilities::spotInstrumentName(3), QStringLiteral("ZaDav"));
  EXPECT_EQ(Utilities::spotInstrumentName(5), QStringLiteral("QeTarvo"));
  EXPECT_EQ(Utilities::spotInstrumentName(10), QStringLiteral("QeTarvo (Compatibility Mode)"));
  // isNull() is stricter than a test for empty: an unknown number must give a null string.
  EXPECT_TRUE(Utilities::spotInstrumentName(0).isNull());
  EXPECT_TRUE(Utilities::isSpotInstrumentName("QeTarvo (Compatibility Mode)"));
  // The name must match exactly, upper and lower case included.
  EXPECT_FALSE(Utilities::isSpotInstrumentName("zadav"));
  EXPECT_FALSE(Utilities::isSpotInstrumentName(""));
}

TEST(PatchUtilities, MeasurementDeviceFromAttributes) {
  QMap<QString, QString> attributes;
  EXPECT_TRUE(Utilities::measurementDeviceAttribute(attributes).isNull());
  EXPECT_TRUE(Utilities::instrumentNameFromMap(attributes).isNull());
  attributes.insert(QStringLiteral("MeasurementDevice"), QStringLiteral("QeSorta"));
  // The attribute is returned as it stands, whatever it says. The name lookup below accepts known
  // spot instruments and gives null for this one.
  EXPECT_EQ(Utilities::measurementDeviceAttribute(attributes), QStringLiteral("QeSorta"));
  EXPECT_TRUE(Utilities::instrumentNameFromMap(attributes).isNull());
  // insert() replaces the value already stored under the same key.
  attributes.insert(QStringLiteral("MeasurementDevice"), QStringLiteral("ZaDav"));
  EXPECT_EQ(Utilities::instrumentNameFromMap(attributes), QStringLiteral("ZaDav"));
}

TEST(PatchUtilities, CheckMeasurementColorSpaceWarnsOnMismatch) {
  settingstest::RecordingPresenter presenter;
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  // 1 stands for CMYK, as in the workflow type set above, so the check passes without a message.
  chart.colorSpace = 1;
  EXPECT_TRUE(Utilities::checkMeasurementColorSpace(chart));
  EXPECT_TRUE(presenter.shown.empty());

  chart.colorSpace = 0;
  EXPECT_FALSE(Utilities::checkMeasurementColorSpace(chart));
  // Stops the test here if the list is not of size one, since the lines below read its first
  // entry.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(presenter.shown[0].title, QStringLiteral("Verdanto Display"));
  EXPECT_EQ(presenter.shown[0].text,
            QStringLiteral("Measurement color space (RGB) does not match the workflow color space (CMYK)."));

  // A number the table lacks has an empty name.
  chart.colorSpace = 9;
  EXPECT_FALSE(Utilities::checkMeasurementColorSpace(chart));
  // back() is used because the first warning is still in the list.
  EXPECT_EQ(presenter.shown.back().text,
            QStringLiteral("Measurement color space () does not match the workflow color space (CMYK)."));
}

// The instrument of a profile the engine built is read in the engine's build
// tests; here the profiles that carry no readable CxF3 data.
TEST(AnchorMeasurementDevice, AProfileWithoutCxfDataShowsTheErrorBoxAndKeepsTheWorkflow) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("anchor"));
  const QString notAProfile = folder + QStringLiteral("/notes.icc");
  // This file exists but has no profile content. Together with the missing path it shows that both
  // failures end in the same message.
  vdt::test::writeFile(notAProfile, "no profile at all");
  WorkFlow* current = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  for (const QString& path : {folder + QStringLiteral("/missing.icc"), notAProfile}) {
    // A new presenter for each path keeps the count at one message.
    settingstest::RecordingPresenter presenter;
    EXPECT_TRUE(Utilities::anchorMeasurementDevice(path).isNull()) << path.toStdString();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].kind, MessagePresenter::Kind::Critical);
    EXPECT_EQ(presenter.shown[0].title, QStringLiteral("Verdanto Display"));
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Error opening profile file: \n'%1'.").arg(path));
    // Reading a profile leaves the user's current workflow alone.
    EXPECT_EQ(WorkFlow::getInstance(), current);
  }
  // The workflow was created by this test, so it is removed here, after the last comparison with
  // it.
  delete current;
}
