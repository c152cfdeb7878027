// The options' display profile object on the bundled engine: made, handed
// newer parameters, fed from the measurement store, built and saved.

#include "Binder.h"
#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "build/DisplayProfileWrapper.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {

class DisplayProfileObject : public BundledEngineTest {};

// Builds a patch with a target, a reading, both or neither; a null pointer leaves that side out.
// The reading is wrapped in an emissive measured value, as for a light-emitting display. Callers
// pass values made with new for that one call and keep no pointer to them.
KvCT::Patch patchWith(KvCT::ColorValue* target, KvCT::ColorValue* reading) {
  KvCT::Patch patch;
  if (target)
    patch.addTargetColor(target);
  if (reading) {
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
    measured->addColorValue(reading);
    patch.addMeasuredColor(measured);
  }
  return patch;
}

}  // namespace

TEST_F(DisplayProfileObject, TheOptionsKeepOneObjectAndHandItNewerParameters) {
  DisplayProfileOptionsInfo options;
  const int64_t first = DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile);
  ASSERT_NE(first, 0);
  options.luminance = 160.0;
  // The same handle comes back after the luminance change, so handles held elsewhere stay usable
  // when newer parameters are handed over.
  EXPECT_EQ(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), first);
  // Parameters that cannot be built leave the object as it was.
  options.profileVersion = 7;
  EXPECT_EQ(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), first);
  options.profileInstalled = true;
  // Releasing clears the installed flag together with the handle, because the flag describes the
  // profile of the object that is now gone. It is set just before so that the change can be seen.
  options.releaseDisplayProfileObject();
  EXPECT_EQ(options.displayProfileObject.get(), 0);
  EXPECT_FALSE(options.profileInstalled);
  // Without an object, no parameters means no object.
  EXPECT_EQ(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), 0);
  EXPECT_TRUE(displayLogHas(QStringLiteral("Cannot init display profile object with NULL params reference.")));
}

TEST_F(DisplayProfileObject, PatchesTheObjectRefuses) {
  DisplayProfileOptionsInfo options;
  const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile);
  ASSERT_NE(object, 0);
  struct Case {
    QList<KvCT::Patch> patches;
    QString logged;
  };
  // Each case gets past the check of the one before it: no patches, then a reading without a
  // target RGB, then a target RGB whose reading is Lab. Lab alone is refused because the engine
  // asks for XYZ or spectral readings.
  Case cases[] = {
      {{}, QStringLiteral("Bad Parameters.")},
      {{patchWith(nullptr, new KvCT::XYZColorValue(1, 1, 1))},
       QStringLiteral("No RGB data available in patch list patches")},
      {{patchWith(new KvCT::RgbColorValue(255, 255, 255),
                  new KvCT::LabColorValue({50.0, 0.0, 0.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)))},
       QStringLiteral("No XYZ or Spectral data available in measurement patches")},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.logged.toStdString());
    EXPECT_FALSE(DisplayProfileWrapper::setPatches(object, c.patches));
    EXPECT_TRUE(displayLogHas(c.logged));
  }
  // A zero handle stands for "no object" or "no parameters" and must be refused rather than passed
  // on as a real one.
  EXPECT_EQ(DisplayProfileWrapper::create(0), 0);
  EXPECT_FALSE(DisplayProfileWrapper::modifyParameters(0, 0));
  // No measured patches yet: the engine cannot name targets for colours.
  QList<KvCT::Patch> colors{patchWith(
      new KvCT::LabColorValue({50.0, 10.0, 10.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)), nullptr)};
  EXPECT_TRUE(DisplayProfileWrapper::targetsForColors(object, colors).isEmpty());
  EXPECT_TRUE(displayLogHas(QStringLiteral("Failed to get optimized display target. Error Code:")));
}

TEST_F(DisplayProfileObject, BuiltFromTheMeasurementStoreAndSaved) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  // An empty store leaves the options without an object.
  ASSERT_NE(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), 0);
  // The call returns true although no object is left, so success alone does not mean there is a
  // profile to work with. Callers must also look at the handle, as the checks further down do.
  EXPECT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile));
  EXPECT_EQ(options.displayProfileObject.get(), 0);

  measureFirstPass(options, store);
  // The first pass must leave exactly 11 patches in the store; the build that follows works from
  // these.
  ASSERT_EQ(store.patches(0).size(), 11);
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile));
  // The handle is read again after the build, since the empty store dropped the earlier object.
  const int64_t object = options.displayProfileObject.get();
  ASSERT_NE(object, 0);

  // Colours the user wants shown get display RGB once patches are measured.
  QList<KvCT::Patch> colors{patchWith(
      new KvCT::LabColorValue({50.0, 10.0, 10.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)), nullptr)};
  // The same kind of request came back empty on an object without measured patches; here it must
  // yield one patch for the one colour asked for.
  const QList<KvCT::Patch> targets = DisplayProfileWrapper::targetsForColors(object, colors);
  ASSERT_EQ(targets.size(), 1);
  KvCT::ColorValue* rgb = nullptr;
  EXPECT_TRUE(targets[0].targetColor(KvCT::KvColorSpace(5), rgb));

  ASSERT_TRUE(DisplayProfileWrapper::buildProfile(object));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("screen.icc"));
  ASSERT_TRUE(DisplayProfileWrapper::saveProfile(object, QString(), path));
  // An ICC profile starts with a header of 128 bytes, so a larger file holds more than the bare
  // header.
  EXPECT_GT(QFileInfo(path).size(), 128);
}
