// The measurement model's own documents: saving the chart as a measurement
// file, reading one back into the chart, the data of a profile and the
// choice of the measurement condition.
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "measurement/tests/MeasurementModelTestSupport.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <memory>

namespace fileloadingtest {

// CMYK targets (or none) with an L*a*b* reading under M0 and M2 each.
QList<KvCT::Patch> labPatches(int count, bool withTargets) {
  // Patch i reads L* 90 - i under M0 and 89 - i under M2, and the tests compute their expected
  // values from this. Counts should stay at 90 or below: patch 90 would read 89 - 90 = -1 under
  // M2, which is also what labL returns for a missing reading.
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // The modulo keeps both inks between 0 and 99 for any count. Patch 20, for instance, gets cyan
    // 20 and magenta 140 % 100 = 40.
    if (withTargets)
      patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{double(i % 100), double((i * 7) % 100), 0, 0}));
    patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(90 - i, 1, 2, 1, 0));
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(89 - i, 1, -2, 1, 0));
    patches.append(patch);
  }
  return patches;
}

// Returns the L* read under the condition, or -1 when the patch has no reading there or the
// reading has no L*a*b* form. A real L* is not negative, so a comparison with an expected value
// then fails instead of crashing. The order of the two lookups matters, because measured is still
// null until the first one succeeds.
double labL(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* lab = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Lab, lab)) return -1;
  return lab->coordinates().at(0);
}

// Files are written from separate local charts, while model_ loads into chart_. Patches found in
// chart_ after a load therefore come from the file, and tests of a refusal give chart_ a different
// patch count beforehand to tell the two apart.
class MeasurementFileLoading : public measurementtest::PrinterWorkflowTest {
 protected:
  // Overwrites the colour space, device, core patches and calibration standard, so a test that
  // needs another value must set it after this call. The calibration standard 1 is the number the
  // loading tests expect back from sgSetMeasurementCalibration.
  void fill(TestChartInfo& chart, int count, bool withTargets = true) {
    chart.colorSpace = 1;
    chart.setMeasurementDevice(1);
    chart.setPatches(labPatches(count, withTargets), KvCT::kPatchKindCore);
    chart.setCalibrationStandard(1, WorkflowKind::PrinterProfilePro);
  }
  // A file written by the model of another chart.
  QString savedFile(const QString& name, int count, const QMap<QString, QString>& attributes = {}) {
    TestChartInfo chart;
    fill(chart, count);
    const QString path = QDir(folder_).filePath(name);
    // The model's save takes a path alone, so a file with chosen attributes has to be written
    // through the document class instead.
    if (attributes.isEmpty()) {
      MeasurementModel writer(nullptr, &chart);
      EXPECT_TRUE(writer.saveMeasurementFile(path));
    } else {
      // Attributes of another program's file.
      std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, 3));
      // A failed creation or a document of another class both end as a null pointer here, and the
      // check below reports it before any call is made through it. EXPECT is used because gtest's
      // ASSERT macros cannot return from a function that yields a value.
      auto* full = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
      EXPECT_TRUE(full && full->saveMeasurementsAndWrite(chart, attributes));
    }
    return path;
  }
  // The caller owns the document. The version that open reports is dropped, and callers assert the
  // pointer before they dereference it.
  std::unique_ptr<Cxf3MeasurementFile> opened(const QString& path) {
    int version = 0;
    return std::unique_ptr<Cxf3MeasurementFile>(Cxf3MeasurementFile::open(path, version));
  }

};

TEST_F(MeasurementFileLoading, SavedChartReadsBackWithItsReadings) {
  const QString path = savedFile("full.mxf", 20);
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  // The spies have to exist before the load, since a QSignalSpy records just what is emitted after
  // its construction.
  QSignalSpy animate(model_.get(), &MeasurementModel::sgAnimateUpdate);
  QSignalSpy loaded(model_.get(), &MeasurementModel::sgMeasurementFileLoaded);
  QSignalSpy calibration(model_.get(), &MeasurementModel::sgSetMeasurementCalibration);
  QString error;
  ASSERT_TRUE(model_->deSerializeAndUpdate(*document, error));
  ASSERT_EQ(chart_.getCorePatches().size(), 20);
  // Patch 4 was written with 90 - 4 = 86 under M0 and 89 - 4 = 85 under M2, so swapped conditions
  // would show up here.
  EXPECT_DOUBLE_EQ(labL(chart_.getCorePatches().at(4), eIlluminationM0), 86);
  EXPECT_DOUBLE_EQ(labL(chart_.getCorePatches().at(4), eIlluminationM2), 85);
  EXPECT_TRUE(model_->hasDeviceValues());
  // The count is asserted first because at(i) on a shorter list would be out of range. The first
  // three steps announced must be 6, 7 and 8 in that order; later ones are left open.
  ASSERT_GE(animate.count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toNumber(animate.at(i).first().value<Step>()), 6 + i);
  EXPECT_EQ(loaded.count(), 1);
  ASSERT_GE(calibration.count(), 1);
  EXPECT_EQ(calibration.last().first().toInt(), 1);
}

TEST_F(MeasurementFileLoading, ReadingsWithoutTargetsAreSavedAsMeasurementsOnly) {
  // A print chart described as a grid has readings and no targets.
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  fill(chart_, 9, false);
  // This is the precondition of the whole test: with targets present the save would not be one of
  // measurements alone.
  ASSERT_FALSE(model_->hasDeviceValues());
  const QString path = QDir(folder_).filePath("only.mxf");
  ASSERT_TRUE(model_->saveMeasurementFile(path));
  // One colour group per condition, and no targets.
  const QByteArray text = vdt::test::readFile(path);
  // The written text is searched directly, without reading the file back. The quotes are part of
  // the last pattern, so a longer word containing Target does not count as a match.
  EXPECT_TRUE(text.contains("M0_Measurement"));
  EXPECT_TRUE(text.contains("M2_Measurement"));
  EXPECT_FALSE(text.contains("\"Target\""));
  // An unwritable place writes nothing and says so: the file and the
  // reason, for the box that says the measurements were not saved.
  const QString unwritable = QDir(folder_).filePath("absent/folder/x.mxf");
  EXPECT_FALSE(model_->saveMeasurementFile(unwritable));
  EXPECT_TRUE(model_->saveFailure().startsWith(QStringLiteral("\"%1\" cannot be written: ").arg(unwritable)))
      << model_->saveFailure().toStdString();
  // The fixed wording adds 22 characters to the path, two quotes and 20 for the rest. A size above
  // path + 24 therefore means a reason of at least three characters follows the colon.
  EXPECT_GT(model_->saveFailure().size(), unwritable.size() + 24) << model_->saveFailure().toStdString();
  // A successful save must also clear the failure text, or the reason of the earlier attempt would
  // still be reported.
  ASSERT_TRUE(model_->saveMeasurementFile(path));
  EXPECT_TRUE(model_->saveFailure().isEmpty());
}

TEST_F(MeasurementFileLoading, AFileOfAnotherColourSetupLeavesTheRecord) {
  const QString path = savedFile("cmyk.mxf", 12);
  cxfimporttest::RecordedMessages messages;
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  fill(chart_, 5);
  // Must follow fill, which sets the colour space to 1. The file was written with 1, and this
  // difference is what the load has to refuse.
  chart_.colorSpace = 0;
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QString error;
  EXPECT_FALSE(model_->deSerializeAndUpdate(*document, error));
  // The refusal is shown to the user as one message, so the recorder has to be in place before the
  // load. Five patches afterwards, not the file's twelve, show that the chart was left alone.
  EXPECT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(chart_.getCorePatches().size(), 5);
  EXPECT_EQ(chart_.colorSpace, 0);
}

TEST_F(MeasurementFileLoading, AFileOfADiscontinuedInstrumentIsReformatted) {
  // An empty name would leave a gap in the expected warning and make the comparison below say
  // little.
  const QString instrument = Utilities::spotInstrumentName(3);
  ASSERT_FALSE(instrument.isEmpty());
  const QString path = savedFile("old.mxf", 12, {{QStringLiteral("MeasurementDevice"), instrument}});
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QSignalSpy warning(model_.get(), &MeasurementModel::sgDisplayDiscontinuedWarning);
  QString error;
  ASSERT_TRUE(model_->deSerializeAndUpdate(*document, error));
  ASSERT_EQ(warning.count(), 1);
  // The warning names the file without folder or extension, so old.mxf appears as "old", and it
  // carries the instrument name taken from the file's attribute.
  EXPECT_EQ(warning.first().first().toString(),
            QStringLiteral("The file \"old\" was created by the %1 device, which is no longer supported in Ondrana. "
                           "The measurement data will be reformatted for the ZaDav 3 device.")
                .arg(instrument));
  EXPECT_EQ(chart_.measurementDeviceCode(), 0);
}

TEST_F(MeasurementFileLoading, AProfileWithoutMeasurementDataIsRefused) {
  fill(chart_, 5);
  const QString notAProfile = QDir(folder_).filePath("plain.icc");
  vdt::test::writeFile(notAProfile, QByteArray(200, 'x'));
  // Two ways to fail: a file that exists but holds 200 bytes that are no profile, and a path with
  // no file. Both run on the same chart, so the first refusal must leave the five patches for the
  // second.
  for (const QString& path : {notAProfile, QDir(folder_).filePath("absent.icc")}) {
    EXPECT_FALSE(model_->loadFromProfile(path));
    EXPECT_EQ(chart_.getCorePatches().size(), 5);
  }
}

// An ICC profile carrying the measurement file's text in its CxF3 tag.
QString profileCarrying(const QString& path, const QByteArray& cxf) {
  // An L*a*b* profile is enough as a carrier, because the measurement data sits in a tag of its
  // own. It has no device colour space, which the optimisation test below makes use of.
  cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
  // The ICC data type starts with its signature, four reserved bytes and a flag of 1 for binary
  // data, 12 bytes in all. The length is passed explicitly because the literal contains zero
  // bytes, and without it the array would end after "data".
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += cxf;
  // A raw write stores the bytes as they are, so the type header has to be part of them already.
  // The profile must be saved before it is closed, since closing frees the handle.
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

TEST_F(MeasurementFileLoading, AProfilesMeasurementDataIsLoaded) {
  const QString profile =
      profileCarrying(QDir(folder_).filePath("measured.icc"), vdt::test::readFile(savedFile("inside.mxf", 15)));
  QSignalSpy calibration(model_.get(), &MeasurementModel::sgSetMeasurementCalibration);
  ASSERT_TRUE(model_->loadFromProfile(profile));
  ASSERT_EQ(chart_.getCorePatches().size(), 15);
  // Patch 7 was written with 89 - 7 = 82 under M2, so the readings survive the way through the
  // profile tag.
  EXPECT_DOUBLE_EQ(labL(chart_.getCorePatches().at(7), eIlluminationM2), 82);
  ASSERT_GE(calibration.count(), 1);
  EXPECT_EQ(calibration.last().first().toInt(), 1);
}

TEST_F(MeasurementFileLoading, TheChosenConditionIsTheChartsAndTheWorkflows) {
  fill(chart_, 6);
  QSignalSpy view(model_.get(), &MeasurementModel::sgUpdateView);
  model_->setSelectedMeasurementCondition(0);
  EXPECT_EQ(chart_.getSelectedMeasurementCondition(), 0);
  EXPECT_EQ(WorkFlow::getInstance()->measurementCondition(0), 0);
  KvCT::IlluminationModeList modes;
  WorkFlow::getInstance()->illuminationModes(0, modes);
  // Two modes are expected, matching the M0 and M2 readings that labPatches gives the chart.
  EXPECT_EQ(modes.size(), 2);
  EXPECT_EQ(view.count(), 1);
  // A second, different choice shows that the workflow follows the change and does not merely hold
  // a value that happened to be 0.
  model_->setSelectedMeasurementCondition(2);
  EXPECT_EQ(WorkFlow::getInstance()->measurementCondition(0), 2);
}

TEST_F(MeasurementFileLoading, AnOptimisationWhoseProfileDoesNotLoadKeepsTheRecord) {
  const QString path = savedFile("optimise.mxf", 12);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  fill(chart_, 5);
  // The measurement file itself is sound; the missing profile is what makes the load fail. It is
  // set after fill, and the path must still be there afterwards, as must the five patches.
  chart_.setOptimizeProfile(QDir(folder_).filePath("absent.icc"));
  cxfimporttest::RecordedMessages messages;
  QSignalSpy loaded(model_.get(), &MeasurementModel::sgMeasurementFileLoaded);
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QString error;
  EXPECT_FALSE(model_->deSerializeAndUpdate(*document, error));
  EXPECT_EQ(loaded.count(), 0);
  EXPECT_EQ(chart_.getCorePatches().size(), 5);
  EXPECT_EQ(chart_.getOptimizeProfile(), QDir(folder_).filePath("absent.icc"));
}

TEST_F(MeasurementFileLoading, OptimisationTargetsChangeOnlyWhenEveryOneConverts) {
  // The profile to optimise reads (it carries measurement data) but has no
  // device space to convert L*a*b* into.
  const QString profile =
      profileCarrying(QDir(folder_).filePath("optimise.icc"), vdt::test::readFile(savedFile("inside.mxf", 6)));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 6; ++i) {
    KvCT::Patch patch;
    // The targets are L*a*b* instead of CMYK, so an optimisation would want to convert them.
    // Readings lie one above their targets, 41 against 40 for the first patch, so a target
    // overwritten by its reading would be noticed.
    patch.addTargetColor(KvCT::LabColorValue(40 + 5 * i, 2, 3, 1, 0));
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(41 + 5 * i, 2, 3, 1, 0));
    patches.append(patch);
  }
  chart_.colorSpace = 1;
  chart_.setPatches(patches, KvCT::kPatchKindCore);
  chart_.setOptimizeProfile(profile);
  QSignalSpy groups(model_.get(), &MeasurementModel::sgUpdateColorGroupsView);
  QSignalSpy loaded(model_.get(), &MeasurementModel::sgMeasurementFileLoaded);
  // Targets that cannot be converted do not make the update fail: it still succeeds and announces
  // the groups and the loaded file once each.
  ASSERT_TRUE(model_->updateFromTestChart());
  EXPECT_EQ(groups.count(), 1);
  EXPECT_EQ(loaded.count(), 1);
  ASSERT_EQ(chart_.getCorePatches().size(), 6);
  for (int i = 0; i < 6; ++i) {
    KvCT::ColorValue* target = nullptr;
    // Looking the target up as L*a*b* proves that it was not replaced by a device colour. The
    // values run from 40 to 65 in steps of 5.
    ASSERT_TRUE(chart_.getCorePatches().at(i).targetColor(KvCT::KvCS_Lab, target)) << i;
    EXPECT_DOUBLE_EQ(target->coordinates().at(0), 40 + 5 * i);
  }
}

// ---- Print QA: the dropped chart must be a supported control wedge.

class PrintQALoading : public MeasurementFileLoading {
 protected:
  // The base class is set up first and the workflow type is chosen after it. The settings model
  // works on the same chart_ as model_ and is published as the shared instance for code that looks
  // it up there.
  void SetUp() override {
    MeasurementFileLoading::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
    qa_ = std::make_unique<ReferenceQASettingsModel>(nullptr, &chart_, &printerQA_);
    ReferenceQASettingsModel::setInstance(qa_.get());
  }
  void TearDown() override {
    // The shared instance is cleared before the object is destroyed, so that nothing can reach a
    // deleted settings model through it.
    ReferenceQASettingsModel::setInstance(nullptr);
    qa_.reset();
    MeasurementFileLoading::TearDown();
  }
  // A measured chart of the wedge type's targets (or of count plain
  // patches), as an instrument of the device code saved it.
  QString wedgeFile(const QString& name, int type, int device, int count = 0,
                    const QMap<QString, QString>& attributes = {}) {
    TestChartInfo chart;
    // A negative type selects plain patches, which already have readings. For type 15 the paper
    // positions are removed from the end of the list backwards, so that with ascending positions a
    // removal does not shift those still to come. Positions count from 1, hence the - 1: position
    // 1505 is index 1504.
    QList<KvCT::Patch> patches = type >= 0 ? ReferenceQASettingsModel::controlWedgeTargets(type) : labPatches(count, true);
    // The proof chart's table holds the paper patches that are never measured.
    if (type == 15)
      for (int i = ReferenceQASettingsModel::paperPatchPositions().size() - 1; i >= 0; --i)
        patches.removeAt(ReferenceQASettingsModel::paperPatchPositions().at(i) - 1);
    for (int i = 0; i < patches.size(); ++i) {
      // Patches are laid out ten to a row on page 1, counted from zero: index 23 goes to row 2,
      // column 3.
      patches[i].location().setRow(i / 10);
      patches[i].location().setColumn(i % 10);
      patches[i].location().setPage(1);
      if (type >= 0) {
        // Every wedge patch gets the same readings, since a wedge is recognised by its patch count
        // and targets, not by what was measured.
        patches[i].addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(50, 1, 2, 1, 0));
        patches[i].addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 1, 1, 1, 0));
      }
    }
    chart.colorSpace = 1;
    chart.setMeasurementDevice(device);
    chart.setPatches(patches, KvCT::kPatchKindCore);
    chart.setCalibrationStandard(1, WorkflowKind::PrinterQA);
    const QString path = QDir(folder_).filePath(name);
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, 3));
    auto* full = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
    EXPECT_TRUE(full && full->saveMeasurementsAndWrite(chart, attributes));
    return path;
  }

  // Declared before qa_, which is given its address: members are destroyed in reverse order, so
  // the settings model goes first.
  PrinterQAInfo printerQA_;
  std::unique_ptr<ReferenceQASettingsModel> qa_;
};

TEST_F(PrintQALoading, AChartOfNoSupportedWedgeIsRefusedAndStillChecked) {
  const QString instrument = Utilities::spotInstrumentName(5);
  const QString path = wedgeFile("plain.mxf", -1, 1, 12, {{QStringLiteral("MeasurementDevice"), instrument}});
  fill(chart_, 5);
  QSignalSpy warning(model_.get(), &MeasurementModel::sgDisplayDiscontinuedWarning);
  QSignalSpy dropped(model_.get(), &MeasurementModel::sgControlWedgeMeasurementDropped);
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QString error;
  EXPECT_FALSE(model_->deSerializeAndUpdate(*document, error));
  EXPECT_EQ(error, QStringLiteral("The patch count and target color values do not match those of a supported "
                                  "control wedge."));
  // The instrument is checked although the chart is refused, so the warning still comes once. No
  // wedge is announced, and the chart keeps its five patches.
  EXPECT_EQ(warning.count(), 1);
  EXPECT_EQ(dropped.count(), 0);
  EXPECT_EQ(chart_.getCorePatches().size(), 5);
}

TEST_F(PrintQALoading, TheWedgeOf2009IsRefusedAtOnce) {
  const QString path =
      wedgeFile("old.mxf", 17, 1, 0, {{QStringLiteral("MeasurementDevice"), Utilities::spotInstrumentName(5)}});
  fill(chart_, 5);
  QSignalSpy warning(model_.get(), &MeasurementModel::sgDisplayDiscontinuedWarning);
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QString error;
  EXPECT_FALSE(model_->deSerializeAndUpdate(*document, error));
  EXPECT_EQ(error, QStringLiteral("The IDEAlliance ISO 12647-7 2009 color control wedge is no longer supported."));
  // The file names the same instrument that raises the warning in the test above. No warning here
  // means that this wedge is refused before the instrument is looked at.
  EXPECT_EQ(warning.count(), 0);
  EXPECT_EQ(chart_.getCorePatches().size(), 5);
}

TEST_F(PrintQALoading, TheProofChartGainsItsPaperPatches) {
  const QString path = wedgeFile("proof.mxf", 15, 11);
  QSignalSpy dropped(model_.get(), &MeasurementModel::sgControlWedgeMeasurementDropped);
  std::unique_ptr<Cxf3MeasurementFile> document = opened(path);
  ASSERT_TRUE(document);
  QString error;
  ASSERT_TRUE(model_->deSerializeAndUpdate(*document, error)) << error.toStdString();
  const QList<KvCT::Patch>& core = chart_.getCorePatches();
  // The file was written without the paper patches, so the full count is reached only if loading
  // puts them back.
  ASSERT_EQ(core.size(), 1679);
  for (int position : {1505, 1540, 1575, 1610, 1645}) {
    // The positions count from 1, so position 1505 is index 1504 and its predecessor, used below,
    // is index 1503.
    const KvCT::Patch& paper = core.at(position - 1);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(paper.targetColor(KvCT::KvCS_CMYK, target)) << position;
    EXPECT_EQ(target->coordinates(), (std::vector<double>{0, 0, 0, 0})) << position;
    // wedgeFile writes 50 for every reading, so an L* of 100 must have been supplied during
    // loading.
    EXPECT_DOUBLE_EQ(labL(paper, eIlluminationM0), 100) << position;
    EXPECT_DOUBLE_EQ(labL(paper, eIlluminationM2), 100) << position;
    // A paper patch sits directly below the patch before it. With the place wedgeFile gave index
    // 1503, row 150 and column 3, that means row 151, column 3 for position 1505.
    EXPECT_EQ(paper.location().row(), core.at(position - 2).location().row() + 1) << position;
    EXPECT_EQ(paper.location().column(), core.at(position - 2).location().column()) << position;
  }
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.first().first().toInt(), 15);
  EXPECT_EQ(chart_.getControlWedgeType(), 15);
}

TEST_F(PrintQALoading, ChoosingAConditionAnnouncesTheWedge) {
  QList<KvCT::Patch> patches = ReferenceQASettingsModel::controlWedgeTargets(11);
  for (KvCT::Patch& patch : patches) {
    patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(50, 1, 2, 1, 0));
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 1, 1, 1, 0));
  }
  chart_.colorSpace = 1;
  chart_.setMeasurementDevice(1);
  chart_.setPatches(patches, KvCT::kPatchKindCore);
  // Done before the spies are created, so that the counts below cover the model's own calls alone.
  qa_->referenceChart()->setSelectedMeasurementCondition(2);
  QSignalSpy dropped(model_.get(), &MeasurementModel::sgControlWedgeMeasurementDropped);
  QSignalSpy view(model_.get(), &MeasurementModel::sgUpdateView);
  model_->setSelectedMeasurementCondition(0);
  // One choice of a condition sends both signals, and the first carries the type of the wedge
  // found in the chart.
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.first().first().toInt(), 11);
  EXPECT_EQ(view.count(), 1);
  EXPECT_EQ(chart_.getSelectedMeasurementCondition(), 0);
  // A chart of no wedge announces none.
  chart_.setPatches(labPatches(7, true), KvCT::kPatchKindCore);
  model_->setSelectedMeasurementCondition(2);
  // The count stays at 1 from the earlier choice, while the view is updated a second time.
  EXPECT_EQ(dropped.count(), 1);
  EXPECT_EQ(view.count(), 2);
}

}  // namespace fileloadingtest
