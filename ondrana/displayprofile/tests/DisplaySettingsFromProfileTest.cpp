// A display profile the engine built from a run measured on the virtual
// "DDC Panel" gives its display targets back to the options page's model and
// its profile settings to the profile settings step's model.

#include "displayprofile/tests/PanelLoopSupport.h"

#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "display/DisplayProfileEngine.h"
#include "build/DisplayProfileWrapper.h"
#include "displayprofile/tests/DisplaySettingsSupport.h"
#include "workflow/WorkflowModel.h"

namespace {

using namespace panelloop;

class DisplaySettingsFromProfile : public PanelMeasuringTest {};

}  // namespace

TEST_F(DisplaySettingsFromProfile, TheBuiltProfileGivesBackBothParts) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  DisplayProfileOptionsInfo options;
  setTargets(options, 1, 1);
  options.chromaticAdaptation = 1;
  options.veilguard = true;

  DisplayMeasurementInfo store;
  const QString cxf = measureRun(options, store);
  ASSERT_FALSE(cxf.isEmpty());
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile));
  const QString path = dir.filePath(QStringLiteral("panel.icc"));
  ASSERT_TRUE(DisplayProfileWrapper::buildProfile(options.displayProfileObject.get()));
  ASSERT_TRUE(DisplayProfileWrapper::saveProfile(options.displayProfileObject.get(), cxf, path));
  options.releaseDisplayProfileObject();

  DisplayProfileOptionsInfo loaded;
  DisplayMeasurementInfo loadedStore;
  DisplayProfileOptionsModel optionsModel(&loaded, &loadedStore);
  DisplayProfileSettingsModel settingsModel(&loaded);
  const QString defaultProfile = profileSettings(loaded);
  ASSERT_TRUE(optionsModel.loadDisplaySettingsFromProfile(path));
  EXPECT_EQ(displayTargets(loaded).toStdString(), displayTargets(options).toStdString());
  EXPECT_EQ(profileSettings(loaded), defaultProfile);
  ASSERT_TRUE(settingsModel.loadProfileSettingsFromProfile(path));
  EXPECT_EQ(profileSettings(loaded).toStdString(), profileSettings(options).toStdString());
}
