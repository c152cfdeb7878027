// The display QA run's readings: 24 references read from the "DDC Panel"
// after the loop built its profile, taken to L*a*b* against that profile's
// white; the refusals and failures of the conversion.

#include "display/tests/TestPatchLoopSupport.h"

#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"

#include "core/DeviceColorValues.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/ReadingConversion.h"
#include "core/SpectralColorValue.h"
#include "settings/MessagePresenter.h"
#include "VirtualMonitor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <array>
#include <vector>

namespace {

// 24 references: a grey ramp, primaries and mixtures, each with its RGB and
// an L*a*b* target.
QList<KvCT::Patch> qaReferences() {
  QList<KvCT::Patch> list;
  for (int i = 0; i < 24; ++i) {
    // The remainder keeps each channel within 0 to 255 while the colours spread out: i = 1 gives
    // 37, 91, 53 and i = 7 gives 3, 125, 115.
    const int r = (i * 37) % 256, g = (i * 91) % 256, b = (i * 53) % 256;
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(r, g, b));
    // The targets are plain numbers that the log check can predict: i = 0 gives 40, -12, 12.
    patch.addTargetColor(new KvCT::LabColorValue(40 + i, i - 12, 12 - i, KvCT::KvIlluminantType(1),
                                                 KvCT::KvObserverType(0)));
    list.append(patch);
  }
  // The white last: its L* comes back as 100 at most.
  KvCT::Patch white;
  white.addTargetColor(new KvCT::RgbColorValue(255, 255, 255));
  // Replaces the last entry, so the count stays 24. The white has an RGB target only, which leaves
  // 23 references with an L*a*b* target.
  list[23] = white;
  return list;
}

// Collects the texts of message boxes while it lives, so that a test can compare exactly what the
// user would be told.
struct RecordedBoxes {
  RecordedBoxes() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      texts << text;
    });
  }
  // The presenter holds a pointer to this object, so it must be taken out before the object goes;
  // a later message would otherwise write to a destroyed list.
  ~RecordedBoxes() { MessagePresenter::setPresenter({}); }
  QStringList texts;
};

// Runs the QA model against a simulated panel. A test fills qaRecord with references and a profile
// path, calls onPageShown, then feeds one reading per reference. The answer to the last reading is
// false, and by then the conversion has either stored its results in qaRecord or left an error in
// the model.
class QAPatchReadings : public testpatchloop::TestPatchLoop {
 protected:
  // Reads every reference as the page does; the last answer.
  bool readAll(DisplayMeasureQAPatchesModel& qa) {
    bool more = true;
    while (more) {
      // The colour has to be asked for before each reading is handed over, because
      // processMeasurement moves on to the next reference.
      const QColor c = qa.currentPatchColour();
      const panelloop::Vec3 xyz = read({double(c.red()), double(c.green()), double(c.blue())});
      more = qa.processMeasurement(testpatchloop::xyzReading(xyz[0], xyz[1], xyz[2]));
    }
    return more;
  }
  // The same with a spectrophotometer's readings: the panel's spectral
  // radiance of each colour, made a reading as the measuring page makes it.
  bool readAllAsSpectra(DisplayMeasureQAPatchesModel& qa) {
    const QPoint centre = QGuiApplication::screens().front()->geometry().center();
    bool more = true;
    while (more) {
      const QColor c = qa.currentPatchColour();
      // 36 values from 380 in steps of 10 end at 730; the buffer size, the count passed to the
      // panel model and the SpectralRange must agree.
      std::vector<double> radiance(36);
      EXPECT_EQ(VmModelSpectrum(0, c.red(), c.green(), c.blue(), centre.x(), centre.y(), radiance.data(), 36), VM_OK);
      KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
      auto* spectrum = new KvCT::SpectralColorValue(radiance, KvCT::SpectralRange(36, 380, 10), kCalibrationStandardUnknown);
      spectrum->setEmissive(true);
      reading.addColorValue(spectrum);
      // The reading thus carries an L*a*b* before the QA model sees it, unlike those in readAll.
      EXPECT_TRUE(KvCT::addEmissiveXyzAndLab(reading).ok);
      more = qa.processMeasurement(reading);
    }
    return more;
  }
  // Each reading's L*a*b* as the QA pages read it.
  std::vector<std::array<double, 3>> storedLabs() const {
    std::vector<std::array<double, 3>> labs;
    for (const KvCT::Patch& patch : qaRecord.displayPatches) {
      KvCT::MeasuredColorValue* emissive = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::LabColorValue* lab = nullptr;
      // The order matters: each call fills the pointer that the next one uses. A patch without an
      // emissive L*a*b* is skipped, so callers check the size of the list before they index it.
      if (patch.measuredColor(eIlluminationEmissive, emissive) && emissive->colorValue(KvCT::KvCS_Lab, value) &&
          value->toLab(lab))
        labs.push_back({lab->L(), lab->a(), lab->b()});
    }
    return labs;
  }
  // The 24 references of display 0 against a profile the loop built of
  // the panel; false when none was built.
  bool referencesAgainstAPanelProfile() {
    const QString profile = buildPanelProfile();
    qaRecord.referencePatches = qaReferences();
    qaRecord.activeProfilePath = profile;
    qaRecord.displayNumber = 0;
    return !profile.isEmpty();
  }
  // Shared between test and model: the model keeps its address, reads the references and the
  // profile path from it, and writes the measured patches, the profile's white and the adaptation
  // matrix back.
  DisplayQAReferenceInfo qaRecord;
};

}  // namespace

TEST_F(QAPatchReadings, TwentyFourReferencesAreStoredAsLabAgainstTheProfileWhite) {
  ASSERT_TRUE(referencesAgainstAPanelProfile());
  // Stands for the results of an earlier run, which onPageShown has to clear before new readings
  // arrive.
  qaRecord.displayPatches = qaReferences().mid(0, 3);
  DisplayMeasureQAPatchesModel qa(&qaRecord);
  // Connected before the first reading, so that the message for patch 1 is caught as well.
  QSignalSpy progress(&qa, &DisplayMeasureQAPatchesModel::sgStatusMessage);

  ASSERT_TRUE(qa.onPageShown());
  EXPECT_TRUE(qaRecord.displayPatches.isEmpty());
  EXPECT_EQ(qa.total(), 24);
  EXPECT_FALSE(readAll(qa));
  ASSERT_TRUE(qa.conversionSucceeded()) << qa.conversionError().toStdString();
  ASSERT_EQ(progress.size(), 24);
  EXPECT_EQ(progress.first().at(0).toString(), QStringLiteral("Processing patch 1 of 24"));
  EXPECT_EQ(progress.last().at(0).toString(), QStringLiteral("Processing patch 24 of 24"));

  ASSERT_EQ(qaRecord.displayPatches.size(), 24);
  for (int i = 0; i < 24; ++i) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(qaRecord.displayPatches[i].measuredColor(eIlluminationEmissive, emissive)) << i;
    ASSERT_TRUE(emissive->colorValue(KvCT::KvCS_Lab, lab)) << i;
  }
  KvCT::MeasuredColorValue* whiteReading = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::LabColorValue* white = nullptr;
  ASSERT_TRUE(qaRecord.displayPatches[23].measuredColor(eIlluminationEmissive, whiteReading));
  ASSERT_TRUE(whiteReading->colorValue(KvCT::KvCS_Lab, value) && value->toLab(white));
  // The display's white is the profile's white: L* 100, neutral.
  EXPECT_NEAR(white->L(), 100.0, 0.5);
  // A separate upper limit, since the tolerance above would also accept 100.5.
  EXPECT_LE(white->L(), 100.0);
  EXPECT_NEAR(white->a(), 0.0, 1.0);
  EXPECT_NEAR(white->b(), 0.0, 1.0);
  EXPECT_EQ(qaRecord.profileWhite.size(), 3);
  // The 3 by 3 matrix is kept as nine values in a row, next to the three of the white.
  EXPECT_EQ(qaRecord.profileAdaptationMatrix.size(), 9);

  const QStringList log = qa.measurementLogText().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(log.size(), 5 + 23 + 24 + 24 + 24 + 24);
  EXPECT_EQ(log[0], QStringLiteral("----------Reference Labs------------------- "));
  EXPECT_EQ(log[1], QStringLiteral("0\t40\t-12\t12"));
  EXPECT_EQ(log[24], QStringLiteral("----------Reference RGBS------------------- "));
  EXPECT_EQ(log[25], QStringLiteral("0\t0\t0\t0"));
  EXPECT_TRUE(displayLogHas("----------Measured lab values------------------- "));
}

TEST_F(QAPatchReadings, ASpectrophotometersReadingsAreTakenAgainstTheProfileWhiteAsTheColorimetersAre) {
  ASSERT_TRUE(referencesAgainstAPanelProfile());
  DisplayMeasureQAPatchesModel qa(&qaRecord);
  ASSERT_TRUE(qa.onPageShown());
  EXPECT_FALSE(readAll(qa));
  ASSERT_TRUE(qa.conversionSucceeded()) << qa.conversionError().toStdString();
  // Copied out now, because showing the page again clears the stored patches.
  const std::vector<std::array<double, 3>> byColorimeter = storedLabs();

  // The same model starts over from the first reference, so both runs use the same references and
  // profile.
  ASSERT_TRUE(qa.onPageShown());
  EXPECT_FALSE(readAllAsSpectra(qa));
  ASSERT_TRUE(qa.conversionSucceeded()) << qa.conversionError().toStdString();
  const std::vector<std::array<double, 3>> bySpectrum = storedLabs();
  ASSERT_EQ(byColorimeter.size(), 24u);
  ASSERT_EQ(bySpectrum.size(), 24u);
  // The same light gives the same colour, the white at L* 100, whichever
  // instrument read it; one L*a*b* per reading.
  EXPECT_NEAR(bySpectrum[23][0], 100.0, 0.5);
  for (size_t i = 0; i < 24; ++i) {
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(bySpectrum[i][size_t(k)], byColorimeter[i][size_t(k)], 0.5) << "patch " << i << " value " << k;
    KvCT::MeasuredColorValue* emissive = nullptr;
    ASSERT_TRUE(qaRecord.displayPatches[int(i)].measuredColor(eIlluminationEmissive, emissive));
    // The spectral readings arrived with an L*a*b* of their own. The one taken against the
    // profile's white must replace it; with two present, a page could pick up the wrong one.
    EXPECT_EQ(emissive->colorValueCount(KvCT::KvCS_Lab), 1) << i;
  }
}

TEST_F(QAPatchReadings, AnEmptyReferenceSetIsRefused) {
  DisplayMeasureQAPatchesModel qa(&qaRecord);
  // Set after the model is built, which shows that onPageShown does the clearing, and does it even
  // when it refuses to start.
  qaRecord.displayPatches = qaReferences().mid(0, 2);
  EXPECT_FALSE(qa.onPageShown());
  EXPECT_TRUE(qaRecord.displayPatches.isEmpty());
  // With no reference to show, the colour is black and a reading is turned down with false.
  EXPECT_EQ(qa.currentPatchColour(), QColor(Qt::black));
  EXPECT_FALSE(qa.processMeasurement(testpatchloop::xyzReading(1, 1, 1)));
  EXPECT_TRUE(displayLogHas("The QA reference set holds no patches to measure."));
}

TEST_F(QAPatchReadings, AnUnreadableProfileStoresNothingAndSaysWhy) {
  RecordedBoxes boxes;
  const QString missing = QStringLiteral("/nonexistent/display.icc");
  qaRecord.referencePatches = qaReferences().mid(0, 2);
  qaRecord.activeProfilePath = missing;
  DisplayMeasureQAPatchesModel qa(&qaRecord);
  // Showing the page succeeds although the profile does not exist; the path matters only once the
  // last reading is in.
  ASSERT_TRUE(qa.onPageShown());
  // True means that the second of the two references is still to be read.
  EXPECT_TRUE(qa.processMeasurement(testpatchloop::xyzReading(20, 21, 22)));
  EXPECT_FALSE(qa.processMeasurement(testpatchloop::xyzReading(50, 52, 54)));
  EXPECT_FALSE(qa.conversionSucceeded());
  EXPECT_EQ(qa.conversionError(),
            QStringLiteral("Failed to read the Luminance tag from the display profile - %1.").arg(missing));
  EXPECT_TRUE(qaRecord.displayPatches.isEmpty());
  // Exactly one box, with the same text as conversionError.
  EXPECT_EQ(boxes.texts, QStringList{qa.conversionError()});
}

TEST_F(QAPatchReadings, ReadingsThatDoNotConvertStoreNothingAndTellTheUser) {
  RecordedBoxes boxes;
  const QString profile = buildPanelProfile();
  // A real profile is needed here, so that the failure can come only from the readings and not
  // from the profile as in the test above.
  ASSERT_FALSE(profile.isEmpty());
  qaRecord.referencePatches = qaReferences().mid(0, 2);
  qaRecord.activeProfilePath = profile;
  DisplayMeasureQAPatchesModel qa(&qaRecord);
  ASSERT_TRUE(qa.onPageShown());
  // A reading with L*a*b* alone: neither a spectrum nor XYZ to convert.
  KvCT::MeasuredColorValue labOnly(eIlluminationEmissive, nullptr);
  labOnly.addColorValue(new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  EXPECT_TRUE(qa.processMeasurement(labOnly));
  // The model accepts both readings without complaint; that they cannot be converted shows only
  // after the last one.
  EXPECT_FALSE(qa.processMeasurement(labOnly));
  EXPECT_FALSE(qa.conversionSucceeded());
  EXPECT_EQ(qa.conversionError(), QStringLiteral("Neither spectrals nor XYZ data available"));
  EXPECT_TRUE(qaRecord.displayPatches.isEmpty());
  // The box wraps the reason in notConvertedText, whereas a profile that cannot be read is
  // reported with the bare error.
  EXPECT_EQ(boxes.texts,
            QStringList{DisplayMeasureQAPatchesModel::notConvertedText(QStringLiteral("Neither spectrals nor XYZ data available"))});
}
