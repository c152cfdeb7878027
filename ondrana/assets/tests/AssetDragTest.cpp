// Dragging files out of the asset browser: the kind sent for each file kind
// and workflow kind, the path and picture the drag carries, files the drag
// refuses, and the drag's data dropped on a workflow step button.
#include "assets/tests/AssetTestSupport.h"

#include "settings/MessagePresenter.h"
#include "workflow/WorkflowButton.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class AssetDrag : public AssetBrowserTest {};

} // namespace

// Runs one table of cases through the browser: each row enters a workflow kind, selects a file and
// compares the drag's path, picture and type with the row. The same suffix may appear under
// several kinds with different results: "a.rxf" can be dragged in kind 9 but not in 6, and "a.lxf"
// has another picture and type in kind 30 than in 6.
TEST_F(AssetDrag, EachFileKindCarriesItsPathPictureAndKind) {
  struct Case {
    int kind;
    const char* name;
    // A function and not a string, so the folder is worked out when the row is checked, after its
    // workflow kind has been entered.
    std::function<QString()> folder;  // null: no drag
    // The part of the resource name that varies: "PXF" stands for
    // ":/DragIcons/PXF-Icon-32x32.png". It need not match the file's suffix, as "a.dptf" is
    // expected with "PXF".
    const char* picture;
    int type;
  };
  // A const int set from a constant can be read in the lambdas below without being captured.
  const int cs = 1;
  const std::vector<Case> cases = {
      {6, "a.pxf", [] { return W::patchSetsPath(cs); }, "PXF", AssetPatchSet},
      {9, "a.txf", [] { return W::linearizationTestChartsPath(cs); }, "TXF", AssetTestChart},
      {6, "a.mxf", [] { return W::measurementsPath(cs); }, "MXF", AssetMeasurement},
      {13, "a.mxf", [] { return W::qaMeasurementsPath(cs); }, "MXF", AssetMeasurement},
      {18, "a.cmxf", [] { return W::measureChartMeasurementsPath(cs); }, "MXF", AssetMeasurement},
      {18, "a.cwxf", [] { return W::measureChartWorkflowsPath(cs); }, "MXF", AssetProfileOrWorkflow},
      {19, "a.rwxf", [] { return W::measureReferenceWorkflowsPath(cs); }, "MXF", AssetProfileOrWorkflow},
      {29, "a.t1xf", [] { return W::testChartsPath(cs); }, "MXF", AssetTransTestChart1},
      {29, "a.tm2xf", [] { return W::measurementsPath(cs); }, "MXF", AssetTransMeasurement2},
      {6, "a.lxf", [] { return W::lightingParametersPath(); }, "MXF", AssetLightingParameters},
      {9, "a.rxf", [] { return W::linearizationResultsPath(cs); }, "RXF", AssetLinearizationResults},
      {6, "a.rxf", nullptr, "", AssetNone},
      {8, "a.oxf", [] { return W::rezParametersPath(cs); }, "OXF", AssetRezParameters},
      {6, "a.sxf", [] { return W::profileSettingsPath(cs); }, "SXF", AssetProfileSettings},
      {8, "a.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, cs); }, "PWXF",
       AssetProfileOrWorkflow},
      {1, "a.pwxf", nullptr, "", AssetNone},
      {20, "a.lsxf", [] { return W::deviceLinkProfileSettingsPath(); }, "SXF", AssetDeviceLinkSettings},
      {1, "a.dpxf", [] { return W::displayProfileOptionsPath(); }, "DPXF", AssetDisplayProfileOptions},
      {1, "a.dpsf", [] { return W::displayProfileSettingsPath(); }, "DPSF", AssetDisplayProfileSettings},
      {1, "a.dptf", [] { return W::displayPatchSetsPath(); }, "PXF", AssetDisplayPatchSet},
      {1, "a.dmxf", [] { return W::displayMeasurementsPath(); }, "DMXF", AssetDisplayMeasurement},
      {1, "a.dwxf", [] { return W::displayWorkflowsPath(); }, "DWXF", AssetProfileOrWorkflow},
      {2, "a.ppxf", [] { return W::projectorProfileOptionsPath(); }, "PPSF", AssetDisplayProfileOptions},
      {2, "a.pmxf", [] { return W::projectorMeasurementsPath(); }, "PMXF", AssetDisplayMeasurement},
      {2, "a.ppsf", [] { return W::projectorProfileSettingsPath(); }, "PPSF", AssetDisplayProfileSettings},
      {2, "a.pjxf", [] { return W::projectorWorkflowsPath(); }, "PJXF", AssetProfileOrWorkflow},
      {6, "a.zzz", nullptr, "", AssetNone},
      {6, "unlisted.icc", nullptr, "", AssetNone},
      {30, "a.pxf", [] { return W::tableTransmissivePatchSetsPath(cs); }, "PXF", AssetTarvo3PatchSet},
      {30, "a.smxf", [] { return W::tableTransmissiveMeasurementsPath(cs); }, "MXF", AssetTarvo3SpotMeasurement},
      {30, "a.lbxf", [] { return W::tableTransmissiveMeasurementsPath(cs); }, "MXF", AssetTarvo3LightBoxMeasurement},
      {30, "a.lxf", [] { return W::tableTransmissiveLightingParametersPath(); }, "LXF", AssetTarvo3Lighting},
      {30, "a.sxf", [] { return W::profileSettingsPath(cs); }, "MXF", AssetTarvo3ProfileSettings},
      {30, "a.zzz", nullptr, "", AssetNone},
  };
  for (const Case& c : cases) {
    // Adds the row to any failure message, for example "6 a.pxf", since all rows share the same
    // checks.
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
    enter(toWorkflowKind(c.kind), cs);
    select({QString::fromLatin1(c.name)});
    const BaseAssetTreeView::AssetDrag drag = tree()->assetDrag(QString::fromLatin1(c.name));
    // For a refused file just the start flag is checked; the row's picture and type are not
    // compared.
    if (!c.folder) {
      EXPECT_FALSE(drag.start);
      continue;
    }
    EXPECT_TRUE(drag.start);
    // The name is appended directly, so the folder functions must return paths that end with a
    // separator.
    EXPECT_EQ(drag.path, c.folder() + c.name);
    EXPECT_EQ(drag.picture, QStringLiteral(":/DragIcons/%1-Icon-32x32.png").arg(c.picture));
    // Loads the picture, so a name that is well formed but missing from the resources fails too.
    EXPECT_FALSE(QPixmap(drag.picture).isNull());
    EXPECT_EQ(drag.assetType, c.type);
  }
}

TEST_F(AssetDrag, ProfilesInLinkProfilingAreSentByTheirClass) {
  ProfileMap profiles;
  // No such file is needed: the drag takes its path from the map, and under printer profiling its
  // type is set without the profile being readable.
  profiles.insert("press", QFileInfo("/nowhere/Press.icc"));
  assets.setProfileMap(profiles);
  enter(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(tree()->assetDrag("Press.icc").assetType, AssetProfileOrWorkflow);
  EXPECT_EQ(tree()->assetDrag("Press.icc").path, "/nowhere/Press.icc");
  // An unreadable profile has no class: no kind is sent, the drag starts.
  enter(WorkflowKind::DeviceLinkProfile, 1);
  // The same file as above, but here the type depends on the profile's class, which cannot be
  // read.
  const BaseAssetTreeView::AssetDrag link = tree()->assetDrag("Press.icc");
  EXPECT_TRUE(link.start);
  EXPECT_EQ(link.assetType, AssetNone);
}

TEST_F(AssetDrag, ReferenceMeasurementsAndMultipleMeasurements) {
  enter(WorkflowKind::PrinterQA, 1);
  // The file is created in the reference folder, and the drag must then carry that folder's path
  // and the reference type, not the plain measurement type.
  touch(W::referenceMeasurementsPath(1) + "ref.mxf");
  select({"ref.mxf", "b.mxf"});
  // Checked before the drag, because assetDrag() itself reduces the selection; otherwise the
  // single file found afterwards would prove nothing.
  ASSERT_EQ(tree()->selectedFiles().size(), 2);
  const BaseAssetTreeView::AssetDrag drag = tree()->assetDrag("ref.mxf");
  EXPECT_EQ(drag.assetType, AssetReferenceMeasurement);
  EXPECT_EQ(drag.path, W::referenceMeasurementsPath(1) + "ref.mxf");
  // Printer QA drags only the file under the pointer.
  EXPECT_EQ(tree()->selectedFiles(), QStringList{"ref.mxf"});
  enter(WorkflowKind::PrinterProfilePro, 1);
  select({"a.mxf", "b.mxf"});
  // The result is not used: the call is made for its effect on the selection, which must keep both
  // files here.
  tree()->assetDrag("a.mxf");
  EXPECT_EQ(tree()->selectedFiles().size(), 2);
}

TEST_F(AssetDrag, TheDragsDataReachesAStepButtonAsTheFilesPath) {
  enter(WorkflowKind::DataAnalysis, 1);
  // The folder is the one for 0 although the browser is entered with 1; under data analysis the
  // drag is expected to find the file there.
  const QString folder = W::measurementsPath(0);
  // The space and the "#" test the way through a URL, where an unescaped "#" would begin a
  // fragment and cut the name short.
  touch(folder + "my file #1.mxf");
  select({"my file #1.mxf"});
  const BaseAssetTreeView::AssetDrag drag = tree()->assetDrag("my file #1.mxf");
  ASSERT_TRUE(drag.start);
  // In a real drag QDrag takes over the data. None is made here, so the test owns it, and it must
  // outlive the drop event, which merely points to it.
  std::unique_ptr<QMimeData> data(BaseAssetTreeView::dragMimeData(drag.path));
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_EQ(data->urls().first().toLocalFile(), folder + "my file #1.mxf");

  WorkflowButton button;
  // The step has to be set before the drop, since the signal expected below is the one for data
  // set A.
  button.step = Step::DataSetA;
  QSignalSpy dropped(&button, &WorkflowButton::sgDataSetADropped);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // QObject::event() is public while the widget's is protected; the virtual call still ends in the
  // button's own handler.
  static_cast<QObject&>(button).event(&drop);
  ASSERT_EQ(dropped.count(), 1);
  // The button must send the plain local path, with the URL's escapes undone.
  EXPECT_EQ(dropped.at(0).at(0).toString(), folder + "my file #1.mxf");
}

TEST_F(AssetDrag, AShortMoveOrEmptySpaceStartsNothing) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  select({"a.pxf"});
  view->resize(300, 300);
  QSignalSpy dragged(tree(), &BaseAssetTreeView::sgAssetDragged);
  // With the view at 300 by 300 this point lies near the lower edge, away from the rows at the
  // top.
  const QPoint far(200, 280);
  QMouseEvent press(QEvent::MouseButtonPress, far, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(tree()->viewport())->event(&press);
  // Forty pixels are more than Qt's default drag distance of 10, so what must prevent this drag is
  // the lack of a file under the pointer. A move names no button of its own; the held one is in
  // the buttons argument.
  QMouseEvent move(QEvent::MouseMove, far + QPoint(40, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(tree()->viewport())->event(&move);
  // One pixel from the press is below the drag distance as well.
  QMouseEvent shortMove(QEvent::MouseMove, far + QPoint(1, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(tree()->viewport())->event(&shortMove);
  EXPECT_EQ(dragged.count(), 0);
}
