// The catalogue of workspace files in the test's private workspace: every
// list by folder and extension, the profile lookup, the tree items and the
// catalogue the program's model factory makes.
#include "assets/tests/AssetTestSupport.h"
#include "assets/AssetsModel.h"
#include "assets/KorvelStandardItem.h"
#include "app/ModelFactory.h"
#include "workflow/StringsFactory.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using assettest::touch;

// The current colour space of the tests below, and the one they pass.
constexpr int kCurrent = 2;
// Differs from kCurrent, so a list that ignored its argument and used the current colour space
// would read folder 2 instead of 3 and its row would fail.
constexpr int kGiven = 3;

// One call on the catalogue with the folder it has to read and the file ending it has to match.
// The call and the folder are held as functions, so a row runs against the model and the workspace
// as they are when the test loop reaches it.
struct ListRow {
  const char* name;
  std::function<QStringList(const AssetsModel&)> list;
  std::function<QString()> folder;
  // Written in lower case, because the test makes its second file from the upper-case form and
  // expects both to be listed.
  const char* extension;  // "" lists every file
};

using W = WorkspaceUtilities;

// Rows that pass no colour space expect folder 2, the one set by the fixture, and rows that pass
// kGiven expect folder 3. Some lists take no colour space and expect a fixed one instead:
// referenceMeasurementFiles, linearizationMeasurementFiles, linearizationResultFiles and
// printerQAWorkflowFiles read folder 1 although 2 is current. A new list in AssetsModel needs a
// row here to be covered by the loop below.
std::vector<ListRow> listRows() {
  // For the numbered lists, 1 picks the first ending and another number the second:
  // lightBoxMeasurementFiles gives .lb1xf for 1 but .lb2xf for 0 and for 2, and
  // transmissiveMeasurementFiles gives .tm2xf even for 7. Several rows share a folder and differ
  // by ending alone, such as the .mxf, .lb1xf and .tm1xf rows of measurementsPath(kCurrent).
  return {
      {"patchSetFiles", [](const AssetsModel& m) { return m.patchSetFiles(); }, [] { return W::patchSetsPath(kCurrent); }, ".pxf"},
      {"patchSetFiles(folder)", [](const AssetsModel& m) { return m.patchSetFiles(W::controlPatchesPath(0)); },
       [] { return W::controlPatchesPath(0); }, ".pxf"},
      {"optimizationPatchSetFiles", [](const AssetsModel& m) { return m.optimizationPatchSetFiles(); },
       [] { return W::optimizationPatchSetsPath(kCurrent); }, ".pxf"},
      {"linearizationPatchSetFiles", [](const AssetsModel& m) { return m.linearizationPatchSetFiles(); },
       [] { return W::linearizationPatchSetsPath(kCurrent); }, ".pxf"},
      {"testChartFiles", [](const AssetsModel& m) { return m.testChartFiles(); }, [] { return W::testChartsPath(kCurrent); }, ".txf"},
      {"optimizationTestChartFiles", [](const AssetsModel& m) { return m.optimizationTestChartFiles(); },
       [] { return W::optimizationTestChartsPath(kCurrent); }, ".txf"},
      {"linearizationTestChartFiles", [](const AssetsModel& m) { return m.linearizationTestChartFiles(); },
       [] { return W::linearizationTestChartsPath(kCurrent); }, ".txf"},
      {"wedgeLayoutFiles", [](const AssetsModel& m) { return m.wedgeLayoutFiles(); }, [] { return W::wedgeLayoutsPath(kCurrent); }, ".txf"},
      {"transmissiveTestChartFiles(1)", [](const AssetsModel& m) { return m.transmissiveTestChartFiles(1); },
       [] { return W::testChartsPath(kCurrent); }, ".t1xf"},
      {"transmissiveTestChartFiles(2, given)", [](const AssetsModel& m) { return m.transmissiveTestChartFiles(2, kGiven); },
       [] { return W::testChartsPath(kGiven); }, ".t2xf"},
      {"chartMeasurementFiles", [](const AssetsModel& m) { return m.chartMeasurementFiles(); },
       [] { return W::measurementsPath(kCurrent); }, ".mxf"},
      {"chartMeasurementFiles(given)", [](const AssetsModel& m) { return m.chartMeasurementFiles(kGiven); },
       [] { return W::measurementsPath(kGiven); }, ".mxf"},
      {"chartMeasurementFilesWithExtension", [](const AssetsModel& m) { return m.chartMeasurementFilesWithExtension(kGiven, ".lb1xf"); },
       [] { return W::measurementsPath(kGiven); }, ".lb1xf"},
      {"lightBoxMeasurementFiles(1)", [](const AssetsModel& m) { return m.lightBoxMeasurementFiles(1); },
       [] { return W::measurementsPath(kCurrent); }, ".lb1xf"},
      {"lightBoxMeasurementFiles(0)", [](const AssetsModel& m) { return m.lightBoxMeasurementFiles(0); },
       [] { return W::measurementsPath(kCurrent); }, ".lb2xf"},
      {"lightBoxMeasurementFiles(2, given)", [](const AssetsModel& m) { return m.lightBoxMeasurementFiles(2, kGiven); },
       [] { return W::measurementsPath(kGiven); }, ".lb2xf"},
      {"transmissiveMeasurementFiles(1)", [](const AssetsModel& m) { return m.transmissiveMeasurementFiles(1); },
       [] { return W::measurementsPath(kCurrent); }, ".tm1xf"},
      {"transmissiveMeasurementFiles(7)", [](const AssetsModel& m) { return m.transmissiveMeasurementFiles(7); },
       [] { return W::measurementsPath(kCurrent); }, ".tm2xf"},
      {"measurementFiles(folder)", [](const AssetsModel& m) { return m.measurementFiles(W::calibrationsPath()); },
       [] { return W::calibrationsPath(); }, ".mxf"},
      {"qaMeasurementFiles", [](const AssetsModel& m) { return m.qaMeasurementFiles(kGiven); },
       [] { return W::qaMeasurementsPath(kGiven); }, ".mxf"},
      {"optimizationMeasurementFiles", [](const AssetsModel& m) { return m.optimizationMeasurementFiles(); },
       [] { return W::optimizationMeasurementsPath(kCurrent); }, ".mxf"},
      {"optimizationMeasurementFiles(given)", [](const AssetsModel& m) { return m.optimizationMeasurementFiles(kGiven); },
       [] { return W::optimizationMeasurementsPath(kGiven); }, ".mxf"},
      {"referenceMeasurementFiles", [](const AssetsModel& m) { return m.referenceMeasurementFiles(); },
       [] { return W::referenceMeasurementsPath(1); }, ".mxf"},
      {"linearizationMeasurementFiles", [](const AssetsModel& m) { return m.linearizationMeasurementFiles(); },
       [] { return W::linearizationMeasurementsPath(1); }, ".mxf"},
      {"linearizationResultFiles", [](const AssetsModel& m) { return m.linearizationResultFiles(); },
       [] { return W::linearizationResultsPath(1); }, ".rxf"},
      {"displayQAReferenceMeasurementFiles", [](const AssetsModel& m) { return m.displayQAReferenceMeasurementFiles(); },
       [] { return W::displayQAReferenceMeasurementsPath(); }, ".mxf"},
      {"rezParameterFiles", [](const AssetsModel& m) { return m.rezParameterFiles(); }, [] { return W::rezParametersPath(kCurrent); }, ".oxf"},
      {"measureChartMeasurementFiles", [](const AssetsModel& m) { return m.measureChartMeasurementFiles(kGiven); },
       [] { return W::measureChartMeasurementsPath(kGiven); }, ".cmxf"},
      {"measureChartWorkflowFiles", [](const AssetsModel& m) { return m.measureChartWorkflowFiles(kGiven); },
       [] { return W::measureChartWorkflowsPath(kGiven); }, ".cwxf"},
      {"measureReferenceMeasurementFiles", [](const AssetsModel& m) { return m.measureReferenceMeasurementFiles(kGiven); },
       [] { return W::measureReferenceMeasurementsPath(kGiven); }, ".rmxf"},
      {"measureReferenceWorkflowFiles", [](const AssetsModel& m) { return m.measureReferenceWorkflowFiles(kGiven); },
       [] { return W::measureReferenceWorkflowsPath(kGiven); }, ".rwxf"},
      {"deviceLinkWorkflowFiles", [](const AssetsModel& m) { return m.deviceLinkWorkflowFiles(); },
       [] { return W::deviceLinkProfilingWorkflowsPath(); }, ".lwxf"},
      {"deviceLinkProfileSettingsFiles", [](const AssetsModel& m) { return m.deviceLinkProfileSettingsFiles(); },
       [] { return W::deviceLinkProfileSettingsPath(); }, ".lsxf"},
      {"workflowFiles", [](const AssetsModel& m) { return m.workflowFiles(WorkflowKind::PrinterProfileREZ, kGiven, ".abc"); },
       [] { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, kGiven); }, ".abc"},
      {"printerWorkflowFiles", [](const AssetsModel& m) { return m.printerWorkflowFiles(WorkflowKind::PrinterProfilePro, kGiven); },
       [] { return W::workflowsPath(WorkflowKind::PrinterProfilePro, kGiven); }, ".pwxf"},
      {"printerQAWorkflowFiles", [](const AssetsModel& m) { return m.printerQAWorkflowFiles(); },
       [] { return W::printerQAWorkflowsPath(1); }, ".pwxf"},
      {"projectorWorkflowFiles", [](const AssetsModel& m) { return m.projectorWorkflowFiles(); },
       [] { return W::projectorWorkflowsPath(); }, ".pjxf"},
      {"displayWorkflowFiles", [](const AssetsModel& m) { return m.displayWorkflowFiles(); },
       [] { return W::displayWorkflowsPath(); }, ".dwxf"},
      {"displayQAWorkflowFiles", [](const AssetsModel& m) { return m.displayQAWorkflowFiles(); },
       [] { return W::displayQAWorkflowsPath(); }, ""},
      {"qaReportFiles", [](const AssetsModel& m) { return m.qaReportFiles(); }, [] { return W::qaReportsPath(kCurrent); }, ""},
      {"lightingParameterFiles", [](const AssetsModel& m) { return m.lightingParameterFiles(); },
       [] { return W::lightingParametersPath(); }, ".lxf"},
      {"profileSettingsFiles", [](const AssetsModel& m) { return m.profileSettingsFiles(); },
       [] { return W::profileSettingsPath(kCurrent); }, ".sxf"},
      {"displayProfileOptionsFiles", [](const AssetsModel& m) { return m.displayProfileOptionsFiles(); },
       [] { return W::displayProfileOptionsPath(); }, ".dpxf"},
      {"displayProfileSettingsFiles", [](const AssetsModel& m) { return m.displayProfileSettingsFiles(); },
       [] { return W::displayProfileSettingsPath(); }, ".dpsf"},
      {"displayPatchSetFiles", [](const AssetsModel& m) { return m.displayPatchSetFiles(); },
       [] { return W::displayPatchSetsPath(); }, ".dptf"},
      {"displayMeasurementFiles", [](const AssetsModel& m) { return m.displayMeasurementFiles(); },
       [] { return W::displayMeasurementsPath(); }, ".dmxf"},
      {"displayUniformityFiles", [](const AssetsModel& m) { return m.displayUniformityFiles(); },
       [] { return W::displayUniformityMeasurementsPath(); }, ".duxf"},
      {"uniformityMeasurementFiles(5)", [](const AssetsModel& m) { return m.uniformityMeasurementFiles(5); },
       [] { return W::displayUniformityMeasurementFileName(5); }, ".duxf"},
      {"projectorProfileOptionsFiles", [](const AssetsModel& m) { return m.projectorProfileOptionsFiles(); },
       [] { return W::projectorProfileOptionsPath(); }, ".ppxf"},
      {"projectorProfileSettingsFiles", [](const AssetsModel& m) { return m.projectorProfileSettingsFiles(); },
       [] { return W::projectorProfileSettingsPath(); }, ".ppsf"},
      {"projectorMeasurementFiles", [](const AssetsModel& m) { return m.projectorMeasurementFiles(); },
       [] { return W::projectorMeasurementsPath(); }, ".pmxf"},
      {"lightingParametersFilesIn", [](const AssetsModel& m) { return m.lightingParametersFilesIn(W::calibrationsPath(), ".lxf"); },
       [] { return W::calibrationsPath(); }, ".lxf"},
      {"profileSettingsFilesIn", [](const AssetsModel& m) { return m.profileSettingsFilesIn(W::calibrationsPath(), ".sxf"); },
       [] { return W::calibrationsPath(); }, ".sxf"},
  };
}

// The lists without a colour space argument read the current one from WorkflowModel, which is
// static state shared by the whole test process. The fixture therefore sets it before each test
// and resets it afterwards.
class AssetsModelTest : public ::testing::Test {
 protected:
  // With this, patchSetFiles() without an argument reads patchSetsPath(2).
  void SetUp() override { WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, kCurrent); }
  // Puts back a neutral kind and colour space, so a later test that forgets to set its own does
  // not pass by leaning on the 2 left here.
  void TearDown() override { WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1); }
  // GoogleTest builds a new fixture for each test, so a profile map set in one test is gone in the
  // next.
  AssetsModel model;
};

} // namespace

// Each row goes through the same cycle: empty the folder, see an empty list, create files that
// should and should not match, then compare the whole list. Comparing whole lists checks the order
// and the absence of extra names at the same time.
TEST_F(AssetsModelTest, EveryListHoldsTheFilesOfItsFolderAndExtension) {
  for (const ListRow& row : listRows()) {
    // The rows share their assertions, so a failure can be told apart only by the row name that
    // this adds to the message.
    SCOPED_TRACE(row.name);
    const QString folder = row.folder();
    // Has to stop the test, not just report: a QDir made from an empty path means the current
    // folder, and the next loop would delete the files there.
    ASSERT_FALSE(folder.isEmpty());
    QDir dir(folder);
    // Rows that share a folder would otherwise see each other's files. Hidden entries are asked
    // for as well, because the rows leave a .hidden file behind that a plain listing would miss.
    // Subfolders stay, since only files are removed.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) dir.remove(entry);
    // Checked before any file is created, so the names found below can come only from the files
    // made for this row.
    EXPECT_TRUE(row.list(model).isEmpty());

    const QString extension = QString::fromLatin1(row.extension);
    // Two rows have no ending, displayQAWorkflowFiles and qaReportFiles. They must return visible
    // files of different endings, sorted by name and not in the order of creation, without the
    // hidden one. The steps after this branch build names from an ending, so the loop moves on
    // from here.
    if (extension.isEmpty()) {
      touch(folder + "report b.html");
      touch(folder + "A report.pdf");
      touch(folder + ".hidden");
      EXPECT_EQ(row.list(model), (QStringList{"A report.pdf", "report b.html"}));
      continue;
    }
    // The file that sorts last is created first, so a list in order of creation would not match
    // the expected one.
    touch(folder + "b" + extension);
    // For .pxf this makes A.PXF: the ending has to match whatever its case, and the name must come
    // back spelled as it is on disk.
    touch(folder + "A" + extension.toUpper());
    // Holds the ending in the middle, as in c.pxf.bak, which catches a filter that looks for the
    // ending anywhere in the name.
    touch(folder + "c" + extension + ".bak");
    // Has the right ending but must be left out because it is hidden.
    touch(folder + ".hidden" + extension);
    touch(folder + "other.zzz");
    // A folder whose name ends like a matching file, such as folder.pxf, must not be taken for
    // one.
    dir.mkdir("folder" + extension);
    // For .pxf the six entries made above come down to A.PXF and b.pxf.
    EXPECT_EQ(row.list(model), (QStringList{"A" + extension.toUpper(), "b" + extension}));
  }
}

// A folder that does not exist is an ordinary case for the catalogue: the caller gets an empty
// list and needs no check of its own beforehand.
TEST_F(AssetsModelTest, AMissingFolderListsNothing) {
  EXPECT_TRUE(model.filesOfFolder(QDir::tempPath() + "/no such folder/", ".pxf").isEmpty());
}

TEST_F(AssetsModelTest, AKindWithoutSavedWorkflowFolderListsNothingNotTheWorkingFolder) {
  QTemporaryDir working;
  ASSERT_TRUE(working.isValid());
  // The current folder belongs to the whole process, so it is remembered here and put back at the
  // end for the tests that follow.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(working.path()));
  touch(working.path() + "/stray.pwxf");
  EXPECT_TRUE(model.workflowFiles(WorkflowKind::DisplayProfile, 1, ".pwxf").isEmpty());
  EXPECT_TRUE(model.printerWorkflowFiles(WorkflowKind::Unknown, 1).isEmpty());
  // Runs before the temporary folder is removed at the end of the scope, as some systems refuse to
  // delete a folder that is still current. The checks above are EXPECTs, which do not leave the
  // test, so a failing one does not skip this line.
  QDir::setCurrent(previous);
}

TEST_F(AssetsModelTest, UniformityGridsListOnlyTheirOwnFolder) {
  // The listing table leaves its files in these folders.
  QDir(FolderUtils::instance()->productDataFolder()).removeRecursively();
  // In spite of its name, the function gives a folder path here: the file name is appended
  // straight to it, and the list below has to return that name alone.
  touch(W::displayUniformityMeasurementFileName(5) + "five.duxf");
  touch(W::displayUniformityMeasurementFileName(3) + "three.duxf");
  touch(W::displayUniformityMeasurementsPath() + "top.duxf");
  // Each grid number reads its own folder, so 5 must not show three.duxf and 3 must not show
  // five.duxf.
  EXPECT_EQ(model.uniformityMeasurementFiles(5), QStringList{"five.duxf"});
  EXPECT_EQ(model.uniformityMeasurementFiles(3), QStringList{"three.duxf"});
  // The general list returns the file directly in its folder and none of the two grid files.
  EXPECT_EQ(model.displayUniformityFiles(), QStringList{"top.duxf"});
}

// One model object is asked twice with a change of colour space in between and no refresh call. A
// folder remembered from the first call would make the second one return rgb.pxf again.
TEST_F(AssetsModelTest, ListsFollowTheCurrentColourSpaceAtEachCall) {
  // The whole lists are compared below, so these two folders must hold no other .pxf file when the
  // test starts. The listing table uses folder 2 for this list and does not touch them.
  touch(W::patchSetsPath(0) + "rgb.pxf");
  touch(W::patchSetsPath(1) + "cmyk.pxf");
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  EXPECT_EQ(model.patchSetFiles(), QStringList{"rgb.pxf"});
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(model.patchSetFiles(), QStringList{"cmyk.pxf"});
}

// The lookup goes by the file name inside the stored QFileInfo, with its exact case, and not by
// the key of the map.
TEST_F(AssetsModelTest, AListedProfileGivesItsFolderByExactFileName) {
  const QString folder = W::userColorSyncProfilesPath();
  // The folder must exist before canonicalPath is asked for below, because Qt returns an empty
  // string for a path that does not exist.
  QDir().mkpath(folder);
  touch(folder + "/Press.icc");
  ProfileMap map;
  // The key is the lower-case name without ending, while the value keeps the real spelling. The
  // canonical path is stored so that a link in the temporary path cannot make the result differ
  // from the expected folder.
  map.insert("press", QFileInfo(QDir(folder).canonicalPath() + "/Press.icc"));
  model.setProfileMap(map);
  // The folder comes back with the separators of the platform and a closing one, ready for a file
  // name to be appended.
  const QString expected = QDir::toNativeSeparators(QDir(folder).canonicalPath()) + QDir::separator();
  EXPECT_EQ(model.assetFolderOf("Press.icc"), expected);
  // Fails to match although the key "press" is in the map, since the file on record is called
  // Press.icc.
  EXPECT_TRUE(model.assetFolderOf("press.icc").isEmpty());
  EXPECT_TRUE(model.assetFolderOf("Other.icc").isEmpty());
  // The two failed lookups above must leave the map as it was; a lookup that inserts missing keys
  // would raise the size.
  EXPECT_EQ(model.profileMap().size(), 1);
  // Setting a map replaces the earlier one, so an empty map makes the profile unknown again.
  model.setProfileMap({});
  EXPECT_TRUE(model.assetFolderOf("Press.icc").isEmpty());
}

TEST_F(AssetsModelTest, ItemsAreAppendedWithTheDragTip) {
  QStandardItemModel items;
  // An existing row shows that addAssetItems appends: plain.pxf lands in row 1 and the next two
  // files in rows 2 and 3.
  items.invisibleRootItem()->appendRow(new QStandardItem("first"));
  // Dropping the strings first gives the case without a loaded text, where the item is still added
  // but has an empty tool tip.
  StringsFactory::deleteInstance();
  model.addAssetItems(items.invisibleRootItem(), {"plain.pxf"}, QIcon());
  EXPECT_TRUE(items.item(1)->toolTip().isEmpty());

  StringsFactory::instance()->loadStrings();
  model.addAssetItems(items.invisibleRootItem(), {"b.pxf", "a.pxf"}, QIcon());
  // An ASSERT, because item(2) and item(3) are null if the rows are missing and the checks below
  // would dereference them.
  ASSERT_EQ(items.rowCount(), 4);
  // The order given by the caller is kept: b.pxf stays before a.pxf, so sorting is left to whoever
  // makes the list.
  EXPECT_EQ(items.item(2)->text(), "b.pxf");
  EXPECT_EQ(items.item(3)->text(), "a.pxf");
  // The file name is filled into the loaded text. The space at the end belongs to that text and is
  // compared too.
  EXPECT_EQ(items.item(2)->toolTip(),
            "Drag the file b.pxf to the desired workflow button below or double click on it to load the data ");
  EXPECT_FALSE(items.item(3)->isEditable());
  EXPECT_TRUE(items.item(3)->isEnabled());
  // Leaves no strings loaded in the shared instance for the tests that run after this one.
  StringsFactory::deleteInstance();
}

// Covers both constructors: the one from a text and an enabled flag, used here for a blank
// disabled row, and the one for a saved workflow, which stores its kind and colour space under
// roles of its own.
TEST(KorvelStandardItem, ConstructorsSetTextRolesAndState) {
  KorvelStandardItem spacer(QString(), false);
  EXPECT_TRUE(spacer.text().isEmpty());
  EXPECT_FALSE(spacer.isEnabled());
  EXPECT_FALSE(spacer.isEditable());
  EXPECT_TRUE(spacer.toolTip().isEmpty());

  KorvelStandardItem workflow(QIcon(), WorkflowKind::PrinterQA, 1, "qa.pwxf", "tip");
  // The kind is stored as a plain number, 13 for PrinterQA, and readers of the role turn it back
  // into a WorkflowKind.
  EXPECT_EQ(workflow.data(KorvelStandardItem::WorkflowTypeRole).toInt(), 13);
  EXPECT_EQ(workflow.data(KorvelStandardItem::ColorSpaceRole).toInt(), 1);
  EXPECT_EQ(workflow.toolTip(), "tip");
  EXPECT_TRUE(workflow.isEnabled());
  EXPECT_FALSE(workflow.isEditable());
}

TEST(AssetsModelRegistration, TheProgramsFactoryMakesTheCatalogue) {
  ModelFactory factory(nullptr, nullptr);
  // The object comes back without a parent, so the caller owns it; the unique_ptr deletes it when
  // the test ends.
  std::unique_ptr<QObject> made(factory.createObject(ModelFactory::Model::Assets));
  // qobject_cast gives null both for a null pointer and for an object of another class, so one
  // check covers a factory that makes nothing and one that makes the wrong model.
  ASSERT_NE(qobject_cast<AssetsModel*>(made.get()), nullptr);
  EXPECT_EQ(made->parent(), nullptr);
}
