// Saved ambient measurements taken as white point or luminance by the options
// page's model, and the measurement files it writes back after a load.

#include "displayprofile/tests/BundledEngine.h"
#include "core/CalibrationStandardNames.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/LightingInfo.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The 36 values are the count the tests look for when they check that a spectrum was loaded.
const std::vector<double> kFlatSpectrum(36, 0.01);

// Saves a measurement under the name in the spectrophotometer's or the
// colorimeter's folder.
void saveAmbient(const QString& name, bool spectro, double Y, double lux = -1.0, bool withSpectrum = false) {
  // Each part is optional: a Y of 0 stores no Yxy, and a negative lux stores no lux, so that 0 lux
  // can still be stored.
  KvCT::MeasuredColorValue m(eIlluminationEmissive, nullptr);
  if (withSpectrum)
    m.addColorValue(new KvCT::SpectralColorValue(kFlatSpectrum, kCalibrationStandardKvGA));
  if (Y > 0)
    m.addColorValue(new KvCT::YxyColorValue(Y, 0.31, 0.32));
  if (lux >= 0)
    m.setLux(lux);
  const QString folder = spectro ? WorkspaceUtilities::spectroAmbientMeasurementsPath()
                                 : WorkspaceUtilities::colorimeterAmbientMeasurementsPath();
  // A failed save is reported but ends only this helper; the calling test goes on.
  ASSERT_TRUE(saveMeasuredColorToCxf(m, folder + name + ".cxf"));
}

class AmbientMeasurements : public BundledEngineTest {
 protected:
  // The members below are constructed before SetUp runs, so the model already exists when the
  // engine is reset and the workflow type is set.
  void SetUp() override {
    BundledEngineTest::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  }
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  // Holds pointers to the two members above and has to stay below them: it is then built after
  // them and destroyed before them.
  DisplayProfileOptionsModel model{&options, &store};
};

}  // namespace

// The same file is loaded twice, first as white point (true), then as luminance (false).
TEST_F(AmbientMeasurements, ASavedMeasurementBecomesWhiteOrLuminance) {
  saveAmbient("Room", false, 80, 200);
  const QString path = WorkspaceUtilities::colorimeterAmbientMeasurementsPath() + "Room.cxf";
  QSignalSpy white(&model, &DisplayProfileOptionsModel::sgWhitePointMeasured);
  QSignalSpy luminance(&model, &DisplayProfileOptionsModel::sgLuminanceMeasured);
  model.loadAmbientMeasurement("Room", true);
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::MeasuredFile);
  ASSERT_EQ(options.whiteYxy.size(), 3);
  EXPECT_NEAR(options.whiteYxy[0], 80, 1e-4);
  EXPECT_NEAR(options.whiteYxy[1], 0.31, 1e-6);
  EXPECT_EQ(options.measuredWhiteName, path);
  // The file was saved without a spectrum, so there are no spectral values to take over.
  EXPECT_TRUE(options.measuredWhiteValues.isEmpty());
  ASSERT_EQ(white.count(), 1);
  // The second argument of the signal is y; the first is x.
  EXPECT_NEAR(white.at(0).at(1).toDouble(), 0.32, 1e-6);
  EXPECT_EQ(model.lastIlluminantSelectionFile(), "Room");

  model.loadAmbientMeasurement("Room", false);
  EXPECT_NEAR(options.luminance, 80, 1e-4);
  EXPECT_EQ(options.ambientLux, 200);
  EXPECT_EQ(options.measuredLuminanceName, path);
  EXPECT_EQ(luminance.count(), 1);
  EXPECT_EQ(model.lastLuminanceSelectionFile(), "Room");
}

TEST_F(AmbientMeasurements, TheSpectrophotometersFolderComesFirst) {
  // The stored luminance wins over the spectrum's Y.
  saveAmbient("Both", true, 150, -1, true);
  // Same name, other folder, and a Y of 60 instead of 150, so that the loaded luminance tells
  // which file was used.
  saveAmbient("Both", false, 60);
  saveAmbient("Spectrum", true, 0, -1, true);
  // The name stands once for each folder, and the colorimeter's comes last. The order within the
  // spectrophotometer's folder is left open, hence the sort below.
  EXPECT_EQ(model.ambientMeasurementNames().mid(2), QStringList{"Both"});
  QStringList spectroNames = model.ambientMeasurementNames().mid(0, 2);
  spectroNames.sort();
  EXPECT_EQ(spectroNames, (QStringList{"Both", "Spectrum"}));

  model.loadAmbientMeasurement("Both", false);
  // 150 rules out both the colorimeter's 60 and a value computed from the spectrum.
  EXPECT_EQ(options.luminance, 150);
  EXPECT_EQ(options.measuredLuminanceValues.size(), 36);
  // Without a stored luminance the spectrum's own Y counts.
  model.loadAmbientMeasurement("Spectrum", false);
  EXPECT_GT(options.luminance, 0);
  // Rules out that the luminance of the load before was simply kept.
  EXPECT_NE(options.luminance, 150);

  QSignalSpy names(&model, &DisplayProfileOptionsModel::sgUpdateAmbientFilenames);
  // Only the first match is deleted; the colorimeter's file of the same name stays, which leaves
  // something to load in its place.
  model.removeAmbientMeasurement("Both", true);
  EXPECT_FALSE(QFile::exists(WorkspaceUtilities::spectroAmbientMeasurementsPath() + "Both.cxf"));
  EXPECT_TRUE(QFile::exists(WorkspaceUtilities::colorimeterAmbientMeasurementsPath() + "Both.cxf"));
  EXPECT_EQ(names.count(), 1);
  // The first name left was loaded as white.
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::MeasuredFile);
}

TEST_F(AmbientMeasurements, PathsAndNamesThatLoadNothing) {
  saveAmbient("Only", false, 90);
  QSignalSpy updated(&model, &DisplayProfileOptionsModel::sgUpdateView);
  // Only the base name counts: the 90 comes from the measurement saved in the colorimeter's
  // folder, and the ending is accepted in capitals.
  model.loadMeasurementFile("/elsewhere/Only.CXF", false, true);
  EXPECT_EQ(options.luminance, 90);
  EXPECT_EQ(updated.count(), 1);
  // A value unlike the file's 90, so that a load by the next call would show.
  options.luminance = 120;
  model.loadMeasurementFile("/elsewhere/Only.txt", false, true);
  EXPECT_EQ(options.luminance, 120);
  EXPECT_EQ(updated.count(), 1);

  model.loadAmbientMeasurement("Nowhere", true);
  EXPECT_TRUE(displayLogHas("Ambient Data file not found - Nowhere"));
  // A name with a path in it loads nothing either: the white point kind is still Illuminant.
  model.loadAmbientMeasurement("../Qe Display/Only", true);
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  model.removeAmbientMeasurement("Nowhere", true);
  EXPECT_TRUE(displayLogHas("Failed to find ambient file."));

  // Removing the only one deletes it, loads nothing and still says so.
  QSignalSpy names(&model, &DisplayProfileOptionsModel::sgUpdateAmbientFilenames);
  model.removeAmbientMeasurement("Only", true);
  EXPECT_TRUE(model.ambientMeasurementNames().isEmpty());
  // With no name left there is no other measurement to fall back on, unlike after the removal of
  // "Both".
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  EXPECT_EQ(names.count(), 1);
}

// The measurement file names of a loaded file or profile are someone else's
// paths: a missing one is written again only in the ambient folders, under
// its base name, and never over a file.
TEST_F(AmbientMeasurements, MissingMeasurementFilesComeBackOnlyInTheAmbientFolders) {
  QTemporaryDir outside;
  // The folder "sub" is never created, so the file is certain to be missing, and a write to the
  // foreign path would show up there.
  const QString foreign = outside.filePath("sub/Window.cxf");
  options.whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
  options.whiteYxy = {100, 0.3127, 0.329};
  options.measuredWhiteName = foreign;
  options.measuredWhiteValues = QList<double>(kFlatSpectrum.begin(), kFlatSpectrum.end());
  model.onDisplayMeasurementsUpdated("Run");
  EXPECT_EQ(options.name, "Run");
  EXPECT_FALSE(QFile::exists(foreign));
  // The options carry a spectrum, and the file comes back in the spectrophotometer's folder.
  const QString restored = WorkspaceUtilities::spectroAmbientMeasurementsPath() + "Window.cxf";
  ASSERT_TRUE(QFile::exists(restored));
  // The record now names the restored file instead of the foreign path.
  EXPECT_EQ(options.measuredWhiteName, restored);
  model.loadAmbientMeasurement("Window", true);
  // Loading it again shows that the spectrum itself was written, not just a file of that name.
  EXPECT_EQ(options.measuredWhiteValues.size(), 36);

  // A saved measurement of that name stays as it is.
  saveAmbient("Lamp", false, 55);
  const QString lamp = WorkspaceUtilities::colorimeterAmbientMeasurementsPath() + "Lamp.cxf";
  QFile file(lamp);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The saved Lamp holds only a Yxy value while the options below carry a spectrum, so overwriting
  // it would change these bytes.
  const QByteArray before = file.readAll();
  file.close();
  // The second half takes the luminance side, where the same rule has to hold.
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceFromFile;
  options.measuredLuminanceName = outside.filePath("Lamp.cxf");
  options.measuredLuminanceValues = QList<double>(kFlatSpectrum.begin(), kFlatSpectrum.end());
  model.onDisplayMeasurementsUpdated("Run");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_FALSE(QFile::exists(outside.filePath("Lamp.cxf")));
}
