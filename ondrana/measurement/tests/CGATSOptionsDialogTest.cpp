/*
 * Exercises the CGATS options dialog in two ways: built directly over a small in-memory chart, and
 * opened by the wrapper's export through the current dialog runner. The direct tests set up
 * settings and given options first, build the dialog, then compare what it shows with what its
 * options return. The export test scripts the dialog's answer, writes into a temporary folder and
 * reads the sheets back. Settings, workflow type and current runner are shared by the whole
 * process, so the fixture sets the last two afresh for each test.
 */
#include "core/TestChartInfo.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "formats/cgats/CGATSFile.h"
#include "widgets/CGATSOptionsDialog.h"
#include "formats/cgats/CGATSWrapper.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace {

// Three CMYK patches measured under M1, as a spectrum or as L*a*b* alone.
TestChartInfo chartMeasuredAs(KvCT::KvColorSpace space) {
  TestChartInfo chart;
  // The dialog labels this value CMYK, which matches the CMYK targets given to the patches below.
  chart.colorSpace = 1;
  chart.setNumberPatchRows(1);
  chart.setNumberPatchColumns(3);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch;
    KvCT::PatchLocation location;
    // Page, row and column count from 0 here, so the three patches fill columns 0 to 2 of the
    // single row.
    location.setPage(0);
    location.setRow(0);
    location.setColumn(i);
    patch.setLocation(location);
    // The first channel runs 0, 30, 60. Later checks rely on it: the patch at index 2 must still
    // read 60, and the one at index 1 is looked for in the sheet as 30,00.
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{30.0 * i, 0, 0, 0}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    // The spectra are flat, 36 bands at 0.2, 0.4 or 0.6; otherwise L* is 40, 41 or 42. A chart
    // built the second way has no spectrum for the dialog to offer.
    if (space == KvCT::KvCS_Spectral)
      measured->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.2 + 0.2 * i),
                                                           eDeviceCalibrationStandard(1)));
    else
      measured->addColorValue(
          new KvCT::LabColorValue(40.0 + i, 1, 2, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

// Answers the export's dialog with what the test does to it.
struct ScriptedRunner : CGATSDialogRunner {
  // Must be set before an export that opens the dialog, since calling an empty std::function
  // throws.
  std::function<int(CGATSOptionsDialog&)> answer;
  // Counts dialogs over one whole test, so a check after a later export includes the earlier ones.
  int shown = 0;
  int run(QDialog& dialog) override {
    ++shown;
    // The cast gives null for any other kind of dialog. That is recorded as a failure and answered
    // as a rejection, so the script never receives a null dialog. EXPECT is used because ASSERT
    // can't return from a function with a result.
    auto* options = qobject_cast<CGATSOptionsDialog*>(&dialog);
    EXPECT_NE(options, nullptr);
    return options ? answer(*options) : QDialog::Rejected;
  }
};

// GoogleTest builds a new fixture for each test, so the folder starts empty and the runner's count
// at 0.
class CGATSOptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Set for every test because the export test ends with the workflow set to Unknown.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
    CGATSDialogRunner::setCurrent(&runner_);
  }
  // The runner is a member and dies with the fixture, so the static pointer to it has to be
  // cleared first.
  void TearDown() override { CGATSDialogRunner::setCurrent(nullptr); }
  QTemporaryDir dir_;
  ScriptedRunner runner_;
};

// The options hand the writer the density standard of the setting, and the
// one chosen in the dialog.
TEST_F(CGATSOptionsDialogTest, TheOptionsCarryTheSettingsDensityStandardAndTheOneChosen) {
  TestChartInfo chart = chartMeasuredAs(KvCT::KvCS_Spectral);
  // Set before the dialog is built, because the options are compared straight after construction.
  OndranaSettings::instance()->setSelectedDensityType(QStringLiteral("Status E"));
  CGATSOptionsDialog dialog(&chart, CGATSOptionsInfo{}, nullptr);
  EXPECT_EQ(dialog.options().densityType, QStringLiteral("Status E"));
  const int typeOne = dialog._densityStandardsComboBox->findText(QStringLiteral("Type 1"));
  ASSERT_GE(typeOne, 0);
  dialog._densityStandardsComboBox->setCurrentIndex(typeOne);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends the
  // signal itself. The choice reaches the settings at once, without the dialog being accepted.
  emit dialog._densityStandardsComboBox->activated(QStringLiteral("Type 1"));
  EXPECT_EQ(dialog.options().densityType, QStringLiteral("Type 1"));
  EXPECT_EQ(OndranaSettings::instance()->selectedDensityType(), QStringLiteral("Type 1"));
  OndranaSettings::instance()->setSelectedDensityType(QStringLiteral("Status T"));
}

TEST_F(CGATSOptionsDialogTest, OpensShapedByTheFirstPatchAndAlwaysTheCustomDialect) {
  TestChartInfo chart = chartMeasuredAs(KvCT::KvCS_Spectral);
  CGATSOptionsInfo given;
  given.selectedCGATSVersion = 0;
  given.selectedMeasurementCondition = 1;
  given.writeDensity = true;
  given.writeLab = false;
  // Starts as true so that the false found afterwards can only come from opening the dialog.
  OndranaSettings::instance()->setIncludeDensity(true);
  CGATSOptionsDialog dialog(&chart, given, nullptr);
  EXPECT_EQ(dialog.options().selectedCGATSVersion, 2);
  EXPECT_EQ(dialog._measurementConditionComboBox->count(), 2);
  EXPECT_EQ(dialog._measurementConditionComboBox->currentText(), QStringLiteral("M1 (D50)"));
  EXPECT_EQ(dialog.options().selectedMeasurementCondition, 1);
  // The density box always opens unchecked, and says so to the settings.
  EXPECT_FALSE(dialog._densityCheckBox->isChecked());
  EXPECT_FALSE(dialog.options().writeDensity);
  EXPECT_FALSE(OndranaSettings::instance()->includeDensity());
  // A stored choice against L*a*b* stays although the data allow it.
  EXPECT_TRUE(dialog._LabCheckBox->isEnabled());
  EXPECT_FALSE(dialog.options().writeLab);
  EXPECT_TRUE(dialog.options().writeSpectrum);
  // The dialog is never shown, so isVisible would be false for every child; isHidden tells whether
  // this one was hidden explicitly.
  EXPECT_TRUE(dialog._generateTargetColorsButton->isHidden());
  EXPECT_EQ(dialog.lblColorSpace->text(), QStringLiteral("CMYK"));
  EXPECT_EQ(dialog._cbCieIlluminants->count(), 12);
  // The entry's data, not its row, becomes the illuminant: row 1 carries 3, so activating row 1
  // below must give 3.
  EXPECT_EQ(dialog._cbCieIlluminants->itemData(1).toInt(), 3);

  dialog._spectrumCheckBox->setChecked(false);
  EXPECT_FALSE(dialog._380To730RadioButton->isEnabled());
  EXPECT_FALSE(dialog._400To700RadioButton->isEnabled());
  emit dialog._cbCieObservers->activated(1);
  EXPECT_EQ(dialog.options().observer, 1);
  emit dialog._cbCieIlluminants->activated(1);
  EXPECT_EQ(dialog.options().illuminant, 3);
  EXPECT_TRUE(dialog._commaNoteLabel->isHidden());
  dialog._commaRadioButton->click();
  EXPECT_FALSE(dialog.options().usePeriodSeparator);
  // The comma is no CGATS number: the dialog says other programs may not
  // read such a file.
  EXPECT_FALSE(dialog._commaNoteLabel->isHidden());
  EXPECT_TRUE(dialog._commaNoteLabel->text().contains(QStringLiteral("other programs may not read")));
  dialog._periodRadioButton->click();
  EXPECT_TRUE(dialog._commaNoteLabel->isHidden());
}

TEST_F(CGATSOptionsDialogTest, ConditionsTheChartLacksAndDataItLacksClearTheirChoices) {
  TestChartInfo chart = chartMeasuredAs(KvCT::KvCS_Lab);
  CGATSOptionsInfo given;
  // The chart was measured under M1 only, so asking for 0 finds no match: the list falls back to
  // its first entry and the option becomes -1.
  given.selectedMeasurementCondition = 0;
  given.writeXYZ = true;
  given.writeSpectrum = true;
  CGATSOptionsDialog dialog(&chart, given, nullptr);
  EXPECT_EQ(dialog._measurementConditionComboBox->currentIndex(), 0);
  EXPECT_EQ(dialog.options().selectedMeasurementCondition, -1);
  EXPECT_FALSE(dialog.options().writeSpectrum);
  EXPECT_FALSE(dialog._spectrumCheckBox->isEnabled());
  // Stays checked although there is nothing to compute it from.
  EXPECT_FALSE(dialog._xyzCheckBox->isEnabled());
  EXPECT_TRUE(dialog.options().writeXYZ);
}

TEST_F(CGATSOptionsDialogTest, AProfileThatCannotBeReadLeavesTheTargets) {
  TestChartInfo chart = chartMeasuredAs(KvCT::KvCS_Lab);
  CGATSOptionsInfo given;
  given.writeInkColorValues = false;
  CGATSOptionsDialog dialog(&chart, given, nullptr);
  EXPECT_FALSE(dialog._generateTargetColorsButton->isHidden());
  EXPECT_FALSE(dialog.generateTargetColors(dir_.filePath(QStringLiteral("missing.icc"))));
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(chart.getCorePatches().at(2).targetColor(target));
  // The third patch keeps its target of 30 * 2 = 60, so the failed call replaced nothing.
  EXPECT_DOUBLE_EQ(target->coordinates()[0], 60.0);
  EXPECT_EQ(chart.colorSpace, 1);
}

TEST_F(CGATSOptionsDialogTest, ExportsByTheFileTypeAndCancellingTheCustomOptionsWritesNothing) {
  TestChartInfo chart = chartMeasuredAs(KvCT::KvCS_Spectral);
  const QString cancelled = dir_.filePath(QStringLiteral("cancelled.txt"));
  runner_.answer = [](CGATSOptionsDialog&) { return int(QDialog::Rejected); };
  CGATSWrapper wrapper;
  // Nothing written is no save.
  EXPECT_FALSE(wrapper.exportWithOptions(cancelled, chart, WorkflowSession{}, QStringLiteral("Ondrana CGATS Custom (*.txt)"), &CGATSOptionsDialog::chooseCustomOptions));
  // Shows that the false result followed a dialog that was really opened and rejected.
  EXPECT_EQ(runner_.shown, 1);
  EXPECT_FALSE(QFileInfo::exists(cancelled));

  const QString custom = dir_.filePath(QStringLiteral("custom.txt"));
  runner_.answer = [](CGATSOptionsDialog& dialog) {
    dialog._commaRadioButton->click();
    // Checked explicitly so that the spectral columns expected below don't depend on how the
    // dialog opens.
    dialog._spectrumCheckBox->setChecked(true);
    return int(QDialog::Accepted);
  };
  ASSERT_TRUE(wrapper.exportWithOptions(custom, chart, WorkflowSession{}, QStringLiteral("Ondrana CGATS Custom (*.txt)"), &CGATSOptionsDialog::chooseCustomOptions));
  QFile written(custom);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  EXPECT_TRUE(text.contains("   30,00\t")) << text.constData();
  // The measurement columns chosen in the dialog are written.
  EXPECT_TRUE(text.contains("SPECTRAL_NM")) << text.constData();
  // Our own reader reads the comma file back as numbers.
  {
    CGATSOptionsInfo detected;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(custom, detected));
    ASSERT_TRUE(reader);
    CGATSHeaderInfo header;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(reader->loadPatches(custom, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
    ASSERT_EQ(patches.size(), 3);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches.at(1).targetColor(target));
    // Searches all channels for the value, so the check doesn't depend on the order in which the
    // reader returns them.
    const std::vector<double> read = target->coordinates();
    EXPECT_NE(std::find(read.begin(), read.end(), 30.0), read.end()) << "30,00 reads as 30";
  }

  const QString plain = dir_.filePath(QStringLiteral("plain.txt"));
  ASSERT_TRUE(wrapper.exportWithOptions(plain, chart, WorkflowSession{}, QStringLiteral("Ondrana CGATS (*.txt)"), &CGATSOptionsDialog::chooseCustomOptions));
  // Still 2, one for the cancelled and one for the custom export: the plain file type is written
  // without opening the dialog.
  EXPECT_EQ(runner_.shown, 2);
  CGATSOptionsInfo detected;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(plain, detected));
  ASSERT_TRUE(reader);
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(reader->loadPatches(plain, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(patches.size(), 3);

  // The earlier product's targets need a current workflow.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  const QString earlier = dir_.filePath(QStringLiteral("earlier.txt"));
  EXPECT_FALSE(wrapper.exportWithOptions(earlier, chart, WorkflowSession{}, QStringLiteral("Gravenor5 CGATS (*.txt)"), &CGATSOptionsDialog::chooseCustomOptions));
  EXPECT_FALSE(QFileInfo::exists(earlier));
}

}  // namespace
