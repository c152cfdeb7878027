// A display profile rebuilt from a run's measurement store, as after a
// display measurement file was loaded: the store is measured on the virtual
// "DDC Panel" with the engine's own object proposing the passes, then the
// options record builds a fresh object from the store alone; its profile,
// with its curves loaded into the panel, must give the white it states.

#include "displayprofile/tests/PanelLoopSupport.h"

#include "display/DisplayProfileEngine.h"
#include "build/DisplayProfileWrapper.h"

#include <QFile>

#include <cstdio>

namespace {

using namespace panelloop;

class DisplayProfileFromStore : public PanelMeasuringTest {};

}  // namespace

TEST_F(DisplayProfileFromStore, TheProfileBuiltFromTheStoreGivesTheRunsWhite) {
  DisplayProfileOptionsInfo options;
  setTargets(options, 1, 1);

  // The run.
  DisplayMeasurementInfo store;
  const QString cxf = measureRun(options, store);
  ASSERT_FALSE(cxf.isEmpty());

  // The profile from the store alone.
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile));
  ASSERT_NE(options.displayProfileObject.get(), 0);
  const QString path = dir.filePath(QStringLiteral("from-store.icc"));
  ASSERT_TRUE(DisplayProfileWrapper::buildProfile(options.displayProfileObject.get()));
  ASSERT_TRUE(DisplayProfileWrapper::saveProfile(options.displayProfileObject.get(), cxf, path));
  options.releaseDisplayProfileObject();
  Vec3 stated{};
  ASSERT_TRUE(profileWhite(path, stated));

  // The panel through the profile's curves.
  applyCurves(path);
  const Vec3 measured = read({255, 255, 255});
  const double dE = deltaE2000(labOf(stated, measured), labOf(measured, measured));
  std::printf("white: stated %.4f %.4f %.4f, measured %.4f %.4f %.4f, dE2000 %.4f\n", stated[0], stated[1],
              stated[2], measured[0], measured[1], measured[2], dE);
  EXPECT_LE(dE, 0.1);
}
