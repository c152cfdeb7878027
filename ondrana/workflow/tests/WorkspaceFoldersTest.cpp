// The workspace tree in the test's private XDG folders: every asset folder,
// the colour-space and transmissive levels, the profile search, copies into
// the workspace, file names, compressed reference files and the bundle version.
#include "engine/tests/EngineTestSupport.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

namespace {

// Reads XDG_DATA_HOME afresh on each call, so the result follows the environment the test is
// running in. It ends in a slash, which lets callers append a relative path directly.
QString workspaceRoot() {
  return QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Verdanto/Verdanto Display/");
}

// The call is kept as a function and not as its result. Calling a path method can make the folder,
// so a table of finished strings would have made the folders before the loop could see that they
// were absent.
struct FolderRow {
  std::function<QString()> call;
  const char* relative;
};

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton answer) {
  // A zero timer fires as soon as an event loop runs, here the one the modal box starts for
  // itself. Arm it right before the call that asks. If that call opens no box, the shot stays
  // pending and acts in the next event loop that runs. The ASSERT leaves just this lambda, not the
  // test.
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(answer)->click();
  });
}

// The ASSERT macros return from this helper alone, so a caller carries on after a failed write
// with the failure recorded. Level 1 in the mode string trades size for speed, which counts for
// the test that writes more than 64 MiB.
void writeGzip(const QString& path, const QByteArray& bytes) {
  gzFile file = gzopen(path.toUtf8().constData(), "wb1");
  ASSERT_NE(file, nullptr);
  qint64 written = 0;
  while (written < bytes.size()) {
    // Writes go out in pieces of at most 1 MiB, because gzwrite takes an unsigned length and
    // returns an int. An array of 3 MiB and 10 bytes takes four rounds, the last one with n = 10.
    // gzwrite returns 0 on an error, which the comparison with n catches since n is above zero
    // here.
    const int n = int(std::min<qint64>(bytes.size() - written, 1 << 20));
    ASSERT_EQ(gzwrite(file, bytes.constData() + written, unsigned(n)), n);
    written += n;
  }
  // Closing flushes what zlib still buffers and writes the gzip trailer. Without it the file would
  // end early and could not be read back whole.
  gzclose(file);
}

} // namespace

TEST(WorkspaceFolders, RootIsTheProductDataFolder) {
  EXPECT_EQ(FolderUtils::instance()->productDataFolder(), workspaceRoot());
}

TEST(WorkspaceFolders, EveryAssetFolderIsMadeWhereItBelongs) {
  // The paths depend on the workflow type held by WorkflowModel as well as on their arguments. A
  // printer type other than the transmissive one keeps the extra "Transmissive/" level out of the
  // expected paths.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // Colour spaces 0 to 5 stand for RGB, CMYK and CMYK+1 to CMYK+4. Row order matters, since a
  // folder must not exist before its own row runs: "DisplayUniformityMeasurements/" has to come
  // before "DisplayUniformityMeasurements/5_5/", because making the child would also make the
  // parent. For the same reason no folder may be listed twice. The index 99 has no scanner folder
  // of its own and falls back to the base folder.
  const FolderRow rows[] = {
      {[] { return WorkspaceUtilities::patchSetsPath(1); }, "ColorSpaceCMYK/PatchSets/"},
      {[] { return WorkspaceUtilities::optimizationPatchSetsPath(0); }, "ColorSpaceRGB/OptimizationPatchSets/"},
      {[] { return WorkspaceUtilities::controlPatchesPath(2); }, "ColorSpaceCMYK+1/ControlPatches/"},
      {[] { return WorkspaceUtilities::linearizationPatchSetsPath(3); }, "ColorSpaceCMYK+2/LinearizationPatchSets/"},
      {[] { return WorkspaceUtilities::testChartsPath(4); }, "ColorSpaceCMYK+3/TestCharts/"},
      {[] { return WorkspaceUtilities::optimizationTestChartsPath(5); }, "ColorSpaceCMYK+4/OptimizationTestCharts/"},
      {[] { return WorkspaceUtilities::linearizationTestChartsPath(1); }, "ColorSpaceCMYK/LinearizationTestCharts/"},
      {[] { return WorkspaceUtilities::wedgeLayoutsPath(1); }, "ColorSpaceCMYK/WedgeLayouts/"},
      {[] { return WorkspaceUtilities::measurementsPath(1); }, "ColorSpaceCMYK/Measurements/"},
      {[] { return WorkspaceUtilities::qaMeasurementsPath(1); }, "ColorSpaceCMYK/QAMeasurements/"},
      {[] { return WorkspaceUtilities::optimizationMeasurementsPath(1); }, "ColorSpaceCMYK/OptimizationMeasurements/"},
      {[] { return WorkspaceUtilities::referenceMeasurementsPath(1); }, "ColorSpaceCMYK/ReferenceMeasurements/"},
      {[] { return WorkspaceUtilities::linearizationMeasurementsPath(1); }, "ColorSpaceCMYK/LinearizationMeasurements/"},
      {[] { return WorkspaceUtilities::linearizationResultsPath(1); }, "ColorSpaceCMYK/LinearizationResults/"},
      {[] { return WorkspaceUtilities::rezParametersPath(1); }, "ColorSpaceCMYK/REZParameters/"},
      {[] { return WorkspaceUtilities::profileSettingsPath(1); }, "ColorSpaceCMYK/ProfileSettings/"},
      {[] { return WorkspaceUtilities::qaReportsPath(1); }, "ColorSpaceCMYK/QAReports/"},
      {[] { return WorkspaceUtilities::measureChartWorkflowsPath(1); }, "ColorSpaceCMYK/MeasureChartWorkflows/"},
      {[] { return WorkspaceUtilities::measureChartMeasurementsPath(1); }, "ColorSpaceCMYK/MeasureChartMeasurements/"},
      {[] { return WorkspaceUtilities::measureReferenceWorkflowsPath(1); }, "ColorSpaceCMYK/MeasureReferenceWorkflows/"},
      {[] { return WorkspaceUtilities::measureReferenceMeasurementsPath(1); },
       "ColorSpaceCMYK/MeasureReferenceMeasurements/"},
      {[] { return WorkspaceUtilities::printerQAWorkflowsPath(1); }, "ColorSpaceCMYK/PrinterQAWorkflows/"},
      {[] { return WorkspaceUtilities::tableTransmissivePatchSetsPath(1); },
       "Tarvo3Transmissive/ColorSpaceCMYK/PatchSets/"},
      {[] { return WorkspaceUtilities::tableTransmissiveTestChartsPath(0); },
       "Tarvo3Transmissive/ColorSpaceRGB/TestCharts/"},
      {[] { return WorkspaceUtilities::tableTransmissiveMeasurementsPath(1); },
       "Tarvo3Transmissive/ColorSpaceCMYK/Measurements/"},
      {[] { return WorkspaceUtilities::tableTransmissiveProfileSettingsPath(1); },
       "Tarvo3Transmissive/ColorSpaceCMYK/ProfileSettings/"},
      {[] { return WorkspaceUtilities::tableTransmissiveLightingParametersPath(); },
       "Tarvo3Transmissive/LightingParameters/"},
      {[] { return WorkspaceUtilities::lightingParametersPath(); }, "LightingParameters/"},
      {[] { return WorkspaceUtilities::transmissiveProfileSettingsPath(); }, "TransmissiveProfileSettings/"},
      {[] { return WorkspaceUtilities::dataAnalysisWorkflowsPath(); }, "DataAnalysisWorkflows/"},
      {[] { return WorkspaceUtilities::displayPatchSetsPath(); }, "DisplayPatchSets/"},
      {[] { return WorkspaceUtilities::displayQAReferenceMeasurementsPath(); }, "DisplayQAReferenceMeasurements/"},
      {[] { return WorkspaceUtilities::displayProfileOptionsPath(); }, "DisplayProfileOptions/"},
      {[] { return WorkspaceUtilities::displayProfileSettingsPath(); }, "DisplayProfileSettings/"},
      {[] { return WorkspaceUtilities::displayMeasurementsPath(); }, "DisplayMeasurements/"},
      {[] { return WorkspaceUtilities::displayUniformityMeasurementsPath(); }, "DisplayUniformityMeasurements/"},
      {[] { return WorkspaceUtilities::displayQATrendingPath(); }, "DisplayQATrending/"},
      {[] { return WorkspaceUtilities::displayWorkflowsPath(); }, "DisplayWorkflows/"},
      {[] { return WorkspaceUtilities::displayQAWorkflowsPath(); }, "DisplayQAWorkflows/"},
      {[] { return WorkspaceUtilities::projectorProfileOptionsPath(); }, "ProjectorProfileOptions/"},
      {[] { return WorkspaceUtilities::projectorProfileSettingsPath(); }, "ProjectorProfileSettings/"},
      {[] { return WorkspaceUtilities::projectorMeasurementsPath(); }, "ProjectorMeasurements/"},
      {[] { return WorkspaceUtilities::projectorWorkflowsPath(); }, "ProjectorWorkflows/"},
      {[] { return WorkspaceUtilities::deviceLinkProfileSettingsPath(); }, "DeviceLinkProfileSettings/"},
      {[] { return WorkspaceUtilities::deviceLinkProfilingWorkflowsPath(); }, "DeviceLinkProfilingWorkflows/"},
      {[] { return WorkspaceUtilities::calibrationsPath(); }, "Calibrations/"},
      {[] { return WorkspaceUtilities::displayUniformityMeasurementFileName(5); }, "DisplayUniformityMeasurements/5_5/"},
      {[] { return WorkspaceUtilities::scannerReferenceFilesPath(99); }, "ScannerReferenceFiles/"},
  };
  for (const FolderRow& row : rows) {
    const QString expected = workspaceRoot() + QString::fromUtf8(row.relative);
    // The absence check shows that the call itself makes the folder. It also means that the test
    // needs a workspace in which none of these folders exist yet.
    EXPECT_FALSE(QDir(expected).exists()) << row.relative;
    EXPECT_EQ(row.call(), expected);
    EXPECT_TRUE(QDir(expected).exists()) << row.relative;
  }
}

TEST(WorkspaceFolders, TransmissiveLevelOnlyWhileKind29) {
  // The extra level comes from the workflow type set here. The path methods below take no workflow
  // kind, so they can learn it only from this shared state.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 0);
  EXPECT_EQ(WorkspaceUtilities::patchSetsPath(0), workspaceRoot() + "Transmissive/ColorSpaceRGB/PatchSets/");
  EXPECT_EQ(WorkspaceUtilities::displayPatchSetsPath(), workspaceRoot() + "Transmissive/DisplayPatchSets/");
  // Both levels stack, with the table level outside and the transmissive level inside it.
  EXPECT_EQ(WorkspaceUtilities::tableTransmissivePatchSetsPath(1),
            workspaceRoot() + "Tarvo3Transmissive/Transmissive/ColorSpaceCMYK/PatchSets/");
  // Spot colours are built from the root itself and not made.
  EXPECT_EQ(WorkspaceUtilities::spotColorsPath(), workspaceRoot() + "SpotColors/");
  // This check has to come before createSpotColorsFolder, so that the pair of checks ties the new
  // folder to that call and not to the path method.
  EXPECT_FALSE(QDir(WorkspaceUtilities::spotColorsPath()).exists());
  WorkspaceUtilities::createSpotColorsFolder();
  EXPECT_TRUE(QDir(workspaceRoot() + "SpotColors").exists());
  // Kind 30 lies directly beside 29 and still gets no extra level, so the test is for that one
  // kind and not for a range. The paths change on the first call after the type is switched, which
  // shows that no earlier result is reused.
  for (int kind : {30, 6, 0}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 0);
    EXPECT_EQ(WorkspaceUtilities::patchSetsPath(0), workspaceRoot() + "ColorSpaceRGB/PatchSets/") << kind;
  }
}

TEST(WorkspaceFolders, ColourSpacesWithoutAFolderAddNoLevel) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // The values lie on both sides of the valid range 0 to 5, with -1 and 6 directly at its borders.
  // The colour-space level is dropped as a whole, so the four values share one folder and no empty
  // level or double slash appears in the path.
  for (int colorSpace : {-1, 6, 18, 42})
    EXPECT_EQ(WorkspaceUtilities::patchSetsPath(colorSpace), workspaceRoot() + "PatchSets/") << colorSpace;
}

TEST(WorkspaceFolders, PrinterWorkflowFoldersByKind) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // The kind is passed as an argument here while the type in WorkflowModel stays
  // PrinterProfilePro. That is why kind 29 gives "ColorSpaceCMYK/TransmissiveProfileWorkflows/"
  // without a "Transmissive/" level in front: that level follows the type that is set, not the
  // argument. Kinds 5 and 6 share a folder.
  const std::pair<int, const char*> rows[] = {{5, "PrinterProfileWorkflows"},
                                              {6, "PrinterProfileWorkflows"},
                                              {7, "PrinterProfileOptimizationWorkflows"},
                                              {8, "PrinterProfileREZWorkflows"},
                                              {9, "PrinterProfileLinearizationWorkflows"},
                                              {13, "PrinterQAWorkflows"},
                                              {29, "TransmissiveProfileWorkflows"}};
  for (const auto& [kind, folder] : rows)
    EXPECT_EQ(WorkspaceUtilities::workflowsPath(toWorkflowKind(kind), 1),
              workspaceRoot() + "ColorSpaceCMYK/" + QString::fromLatin1(folder) + "/")
        << kind;
  // Taken after the loop has made its folders, so that any difference in the second listing could
  // come only from the refused call.
  const QStringList before = QDir(workspaceRoot() + "ColorSpaceCMYK").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_EQ(WorkspaceUtilities::workflowsPath(WorkflowKind::DisplayQA, 1), QString());
  EXPECT_EQ(QDir(workspaceRoot() + "ColorSpaceCMYK").entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
  // The error has to be the newest entry, so nothing that logs may be put between the refused call
  // and this read. The text between the level at the start and the message at the end is left
  // open. The ASSERT protects last(), which must not be called on an empty list.
  const QStringList log = enginetest::mainLog();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("ERROR  ")));
  EXPECT_TRUE(log.last().endsWith(QStringLiteral(" : Undefined printer workflow type 10 used."))) << log.last().toStdString();
}

TEST(WorkspaceFolders, SharedAmbientFoldersLieBesideTheApplication) {
  // This is one level above workspaceRoot(). Two of the three folders share "AmbientMeasurements/"
  // and differ just in the last level.
  const QString company = QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + "/Verdanto/";
  EXPECT_EQ(WorkspaceUtilities::spectroAmbientMeasurementsPath(), company + "AmbientMeasurements/Za Dav/");
  EXPECT_EQ(WorkspaceUtilities::backlightAmbientMeasurementsPath(), company + "BacklightAmbientMeasurements/Za Dav/");
  EXPECT_EQ(WorkspaceUtilities::colorimeterAmbientMeasurementsPath(), company + "AmbientMeasurements/Qe Display/");
  EXPECT_TRUE(QDir(company + "AmbientMeasurements/Qe Display").exists());
}

TEST(WorkspaceFolders, ScannerReferenceFoldersAndFilters) {
  WorkflowModel::setWorkflowType(WorkflowKind::ScannerProfile, 0);
  const QString base = workspaceRoot() + "ScannerReferenceFiles/";
  // A folder with a name of its own is returned without a closing slash, while the fallback for 16
  // and -1 is the base path with one. A caller that appends a file name has to allow for both
  // forms.
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFilesPath(0), base + "Tabula 24");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFilesPath(2), base + "Drevlin_Reflective");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFilesPath(15), base + "HutchColor_35mm_Transmissive");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFilesPath(16), base);
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFilesPath(-1), base);
  EXPECT_TRUE(QDir(base).exists());
  // The base folder is made, but the named folder is merely returned. Code that wants to write
  // there cannot count on its existence.
  EXPECT_FALSE(QDir(base + "Tabula 24").exists());
  // Patterns are joined with ";;", the separator Qt file dialogs use between filter entries. An
  // index without an entry of its own, such as 16 below, gets "*.txt".
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFileFilter(2), "*DRVR*.txt;;*DRVR*.qorf;;*.txt");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFileFilter(5), "*E1*.Q60");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFileFilter(9), "*.IT8;;*.txt");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFileFilter(13), "*.*;;*.txt");
  EXPECT_EQ(WorkspaceUtilities::scannerReferenceFileFilter(16), "*.txt");
}

TEST(WorkspaceFolders, AssetCategoryMaskByKindAndColourSpace) {
  for (int kind : {5, 6, 7, 8, 9, 13, 14, 15, 25, 26, 29, 30}) {
    // The colour spaces take one bit each: 0 gives 4, 1 gives 8, and 5 gives 128. Bits 2 to 7 are
    // thus used up, which leaves 1 and 256 free for the other kinds checked below.
    for (int colorSpace = 0; colorSpace <= 5; ++colorSpace)
      EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(toWorkflowKind(kind), colorSpace), 4 << colorSpace) << kind;
    // Values outside 0 to 5 have to be caught before the shift. Shifting by -1 is undefined in
    // C++, and 4 << 6 would be 256, the very mask expected for device links.
    EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(toWorkflowKind(kind), -1), 0);
    EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(toWorkflowKind(kind), 6), 0);
  }
  // Colour space 1 would give 8 for the kinds above. The result 1 shows that the shift is not
  // applied to these kinds.
  for (int kind : {1, 2, 3, 4, 10, 12})
    EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(toWorkflowKind(kind), 1), 1) << kind;
  EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(WorkflowKind::DeviceLinkProfile, 1), 256);
  for (int kind : {0, 11, 16, 17, 18, 19, 21, 22, 23, 24, 27, 28, 31})
    EXPECT_EQ(WorkspaceUtilities::assetCategoryMask(toWorkflowKind(kind), 1), 0) << kind;
}

TEST(WorkspaceFolders, FindAssetFileTakesTheFirstBranchHoldingIt) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // The same name is put under colour spaces 2 and 4. The search has to return the folder for 2,
  // so the lower index wins.
  vdt::test::writeFile(WorkspaceUtilities::testChartsPath(2) + "chart.txf", "x");
  vdt::test::writeFile(WorkspaceUtilities::testChartsPath(4) + "chart.txf", "x");
  EXPECT_EQ(WorkspaceUtilities::findAssetFile("chart.txf", WorkflowKind::PrinterProfilePro, Step::TestChart),
            WorkspaceUtilities::testChartsPath(2));
  // When no folder holds the file, the last one searched is returned, here the one for colour
  // space 5. A result that is not empty is therefore no proof that the file was found, and callers
  // have to check for it.
  EXPECT_EQ(WorkspaceUtilities::findAssetFile("none.txf", WorkflowKind::PrinterProfilePro, Step::TestChart),
            WorkspaceUtilities::testChartsPath(5));
  vdt::test::writeFile(WorkspaceUtilities::optimizationMeasurementsPath(3) + "m.mxf", "x");
  EXPECT_EQ(WorkspaceUtilities::findAssetFile("m.mxf", WorkflowKind::PrinterProfileOptimization, Step::Measurement),
            WorkspaceUtilities::optimizationMeasurementsPath(3));
  // For data analysis the search goes to the measurement folders even though the step passed is
  // DeviceLinkProfile.
  vdt::test::writeFile(WorkspaceUtilities::measurementsPath(1) + "a.mxf", "x");
  EXPECT_EQ(WorkspaceUtilities::findAssetFile("a.mxf", WorkflowKind::DataAnalysis, Step::DeviceLinkProfile),
            WorkspaceUtilities::measurementsPath(1));
  // The file does exist among the measurements, but this pair of kind and step has no branch to
  // search, so the result is empty.
  EXPECT_EQ(WorkspaceUtilities::findAssetFile("a.mxf", WorkflowKind::PrinterProfilePro, Step::ProfileSettings),
            QString());
  // Searching has a side effect: each folder that is looked into is also made. Looking for a file
  // that is in none of them visits colour spaces 0 to 5, and all six folders exist afterwards. The
  // returned path does not matter here.
  EXPECT_FALSE(QDir(workspaceRoot() + "ColorSpaceRGB/PatchSets").exists());
  WorkspaceUtilities::findAssetFile("p.pxf", WorkflowKind::PrinterProfilePro, Step::PatchSet);
  for (int colorSpace = 0; colorSpace <= 5; ++colorSpace)
    EXPECT_TRUE(QDir(workspaceRoot() + WorkspaceUtilities::colorSpaceFolderName(colorSpace) + "/PatchSets").exists());
}

TEST(WorkspaceFolders, FileNamesWithAnyOfTheNineCharactersAreRefused) {
  const QString message =
      QStringLiteral("Filename contains one or more of the following illegal characters: <>:|\"/\\?*");
  for (QChar c : QStringLiteral("<>:|\"/\\?*")) {
    // Declared inside the loop, so each character has to produce the message itself and cannot
    // pass on text left by the one before.
    QString text;
    EXPECT_FALSE(WorkspaceUtilities::checkFileName(QStringLiteral("chart") + c + "1", text)) << QString(c).toStdString();
    EXPECT_EQ(text, message);
  }
  QString text;
  EXPECT_TRUE(WorkspaceUtilities::checkFileName(QStringLiteral("my-chart_1 (2).txf"), text));
  // The message is filled in for an accepted name too. Callers have to go by the return value and
  // not by whether the text is empty.
  EXPECT_EQ(text, message);
}

TEST(WorkspaceFolders, GzipTextIsReadWholeBeyondOneMebibyte) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("gz"));
  QByteArray big;
  // Each line carries its own number, so a lost, repeated or swapped block would show. Each also
  // holds a character of two UTF-8 bytes. If a reader decoded block by block, a border between
  // those two bytes would spoil the character, so the bytes have to be joined before they are
  // decoded.
  for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
    big += "CGATS line " + QByteArray::number(i) + " \xc3\xa9\n";
  writeGzip(folder + "/ref.qorf", big);
  // The old content shows that the text is replaced and not appended to.
  QString text = QStringLiteral("old");
  ASSERT_TRUE(readGzipText(folder + "/ref.qorf", text));
  EXPECT_EQ(text, QString::fromUtf8(big));

  // zlib passes a file without a gzip header through unchanged, so plain text works as well. The
  // length is given because the literal holds a zero byte: 10 characters, the zero and 4 more make
  // 15. The text is expected to end at that zero.
  vdt::test::writeFile(folder + "/plain.txt", QByteArray("plain text\0tail", 15));
  ASSERT_TRUE(readGzipText(folder + "/plain.txt", text));
  EXPECT_EQ(text, QStringLiteral("plain text"));

  // An empty file counts as a failure, the same as a missing one.
  vdt::test::writeFile(folder + "/empty.txt", QByteArray());
  EXPECT_FALSE(readGzipText(folder + "/empty.txt", text));
  // Set again so that the last check proves that a failed read clears the text.
  text = QStringLiteral("old");
  EXPECT_FALSE(readGzipText(folder + "/missing.qorf", text));
  EXPECT_TRUE(text.isEmpty());
}

TEST(WorkspaceFolders, GzipTextBeyondTheLimitIsRefusedWithAMessage) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("gz")) + "/huge.qorf";
  // One byte above the limit is the smallest size that must be refused. A run of equal bytes
  // compresses to a small file, so the limit has to be counted on the decompressed bytes and not
  // on the file size.
  writeGzip(path, QByteArray(int(kMaxGzipTextBytes) + 1, 'a'));
  QString text = QStringLiteral("old");
  EXPECT_FALSE(readGzipText(path, text));
  EXPECT_TRUE(text.isEmpty());
  const QStringList log = enginetest::mainLog();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().endsWith(path + QStringLiteral(" decompresses to more than 67108864 bytes; it was not read.")))
      << log.last().toStdString();
}

// Prepares a source folder outside the workspace and the CMYK test chart folder inside it. The
// destination is worked out after the workflow type is set, because the path depends on that type.
// Asking for the path also makes the folder, so tests can write into it at once.
class WorkspaceCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    outside = vdt::test::makeTempFolder(QStringLiteral("outside"));
    destination = WorkspaceUtilities::testChartsPath(1);
  }
  // Has no closing slash, unlike destination, so tests add one before the file name.
  QString outside;
  QString destination;
};

TEST_F(WorkspaceCopies, NewFileIsCopiedAfterYes) {
  vdt::test::writeFile(outside + "/chart.txf", "new chart");
  // Has to be armed before the copy, because copyFileToAssets does not return until the box is
  // answered.
  answerNextQuestion(QMessageBox::Yes);
  EXPECT_TRUE(WorkspaceUtilities::copyFileToAssets(destination, outside + "/chart.txf"));
  EXPECT_EQ(vdt::test::readFile(destination + "chart.txf"), QByteArray("new chart"));
}

TEST_F(WorkspaceCopies, ExistingFileIsReplacedWholeAfterYesAndKeptAfterNo) {
  vdt::test::writeFile(destination + "chart.txf", "old chart");
  vdt::test::writeFile(outside + "/chart.txf", "a newer and longer chart");
  // The refusal is tried first, while the old file is still there to be kept. Each answer serves
  // one box, so the second copy needs its own.
  answerNextQuestion(QMessageBox::No);
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(destination, outside + "/chart.txf"));
  EXPECT_EQ(vdt::test::readFile(destination + "chart.txf"), QByteArray("old chart"));
  answerNextQuestion(QMessageBox::Yes);
  EXPECT_TRUE(WorkspaceUtilities::copyFileToAssets(destination, outside + "/chart.txf"));
  EXPECT_EQ(vdt::test::readFile(destination + "chart.txf"), QByteArray("a newer and longer chart"));
  // Nothing is left beside it.
  EXPECT_EQ(QDir(destination).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.txf"});
}

TEST_F(WorkspaceCopies, FailedCopyLeavesTheExistingFile) {
  vdt::test::writeFile(destination + "chart.txf", "old chart");
  // A source that exists as a name but cannot be read as a file.
  QDir().mkpath(outside + "/sub/chart.txf");
  answerNextQuestion(QMessageBox::Yes);
  // The folder named like a chart makes the copy fail after the user has agreed. The old file must
  // survive that, so it may not be given up before the new content is in place.
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(destination, outside + "/sub/chart.txf"));
  EXPECT_EQ(vdt::test::readFile(destination + "chart.txf"), QByteArray("old chart"));
}

TEST_F(WorkspaceCopies, RefusedWithoutAsking) {
  // No answer is armed in this test, so a box that opened by mistake would wait and hold up the
  // run. The refusals cover a ".TXT" source, an empty destination, a source already inside the
  // workspace, even in another folder, and a profile from the user's ColorSync folder.
  vdt::test::writeFile(outside + "/notes.TXT", "x");
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(destination, outside + "/notes.TXT"));
  vdt::test::writeFile(outside + "/chart.txf", "x");
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(QString(), outside + "/chart.txf"));
  vdt::test::writeFile(WorkspaceUtilities::patchSetsPath(1) + "set.pxf", "x");
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(destination, WorkspaceUtilities::patchSetsPath(1) + "set.pxf"));
  const QString installed = WorkspaceUtilities::userColorSyncProfilesPath() + "mine.icc";
  vdt::test::writeFile(installed, "x");
  EXPECT_FALSE(WorkspaceUtilities::copyFileToAssets(destination, installed));
  EXPECT_FALSE(QFile::exists(destination + "mine.icc"));
}

TEST_F(WorkspaceCopies, QuestionTextsNameTheApplication) {
  vdt::test::writeFile(outside + "/chart.txf", "x");
  QString asked;
  // The shared helper is not used here, because the text has to be read before the click closes
  // the box. Capturing asked by reference works since the copy call below returns after the box is
  // answered, while the variable is still alive.
  QTimer::singleShot(0, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = box->text();
    box->button(QMessageBox::No)->click();
  });
  WorkspaceUtilities::copyFileToAssets(destination, outside + "/chart.txf");
  EXPECT_EQ(asked, QStringLiteral("Would you like to copy this file to the Verdanto Display Assets?"));
}

class WorkspaceProfiles : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    enginetest::installTechnologyTable();
    folder = vdt::test::makeTempFolder(QStringLiteral("search"));
  }
  // Makes the sub folders first, because QFile::copy does not create them. QFile::copy also
  // refuses to overwrite, so a relative name can be used once per test.
  void put(const QString& relative, const QString& profile) {
    QDir().mkpath(QFileInfo(folder + "/" + relative).path());
    ASSERT_TRUE(QFile::copy(profile, folder + "/" + relative));
  }
  QString folder;
};

TEST_F(WorkspaceProfiles, KeysAreLowerCaseNamesAndLaterFilesReplaceEarlier) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  const QString cmyk = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  // The same profile is stored under four names, so any difference in the result comes from the
  // names alone.
  put("Paper.icc", cmyk);
  put("PAPER.icm", cmyk);
  put("Other.v2.ICC", cmyk);
  put("notes.txt", cmyk);
  ProfileMap profiles;
  // Four files give two entries. "Paper.icc" and "PAPER.icm" both become "paper", "Other.v2.ICC"
  // loses just its last suffix and becomes "other.v2", and "notes.txt" is passed over although its
  // content is a valid profile.
  EXPECT_EQ(WorkspaceUtilities::findProfiles(folder, {kProfileKindCmykPrinter}, profiles, false, false), 2);
  ASSERT_TRUE(profiles.contains("paper"));
  ASSERT_TRUE(profiles.contains("other.v2"));
  // The later of the two in directory order.
  QDir dir(folder, QStringLiteral("*.icc *.icm"), QDir::Unsorted, QDir::Files);
  // The unsorted order depends on the file system, so the winner is worked out from a listing made
  // the same way and not written down as a fixed name.
  const QStringList order = dir.entryList();
  const QString later = order.indexOf("Paper.icc") > order.indexOf("PAPER.icm") ? "Paper.icc" : "PAPER.icm";
  EXPECT_EQ(profiles["paper"].fileName(), later);
  // The map holds the canonical path, so the expected path has any symbolic links in the temporary
  // folder resolved too.
  EXPECT_EQ(profiles["paper"].filePath(), QFileInfo(folder + "/" + later).canonicalFilePath());
}

TEST_F(WorkspaceProfiles, ClassBitsOwnProfilesAndSubFolders) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  put("foreign.icc", enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData));
  put("own.icc", enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {{"CreatorApp", "Ondrana"}}));
  put("rgb.icc", enginetest::writeProfile(cmsSigOutputClass, cmsSigRgbData, {{"CreatorApp", "Ondrana"}}));
  put("screen.icc", enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData));
  put("link.icc", enginetest::writeProfile(cmsSigLinkClass, cmsSigCmykData));
  // This profile carries both tags and lies one level down, so it serves the checks on recursion,
  // on own profiles and on the REZ type.
  put("deeper/rez.icc", enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData,
                                                 {{"CreatorApp", "Ondrana"}, {"CreatorType", "REZPrinter"}}));
  // Starts with an empty map on each call, so one search cannot add to the next, and checks that
  // the returned count equals the number of entries.
  const auto keys = [this](const QList<int>& bits, bool own, bool recursive) {
    ProfileMap profiles;
    const int n = WorkspaceUtilities::findProfiles(folder, bits, profiles, own, recursive);
    EXPECT_EQ(n, profiles.size());
    return profiles.keys();
  };
  EXPECT_EQ(keys({kProfileKindCmykPrinter}, false, false), (QStringList{"foreign", "own"}));
  EXPECT_EQ(keys({kProfileKindCmykPrinter}, false, true), (QStringList{"foreign", "own", "rez"}));
  EXPECT_EQ(keys({kProfileKindCmykPrinter}, true, true), (QStringList{"own", "rez"}));
  // "link.icc" carries no creator tag and is still listed when own profiles are asked for, while
  // "screen.icc" drops out. The restriction to own profiles thus does not hold back device links.
  EXPECT_EQ(keys({kProfileKindDeviceLink, kProfileKindDisplay}, true, false), (QStringList{"link"}));
  EXPECT_EQ(keys({kProfileKindDeviceLink, kProfileKindDisplay}, false, false), (QStringList{"link", "screen"}));
  // With the REZ type set, a search for own profiles narrows further to those whose CreatorType is
  // "REZPrinter". "own.icc" and "rgb.icc" match the requested classes but are left out.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_EQ(keys({kProfileKindCmykPrinter, kProfileKindRgbPrinter}, true, true), (QStringList{"rez"}));
  ProfileMap one;
  // The REZ type is still set, but own is false here, and "rgb.icc" is found. "screen.icc" holds
  // RGB data too, yet it is of the display class and so does not count as an RGB printer profile.
  EXPECT_EQ(WorkspaceUtilities::profilesForWorkflow(folder, kProfileKindRgbPrinter, one, false, false), 1);
  EXPECT_EQ(one.keys(), QStringList{"rgb"});
}

TEST(WorkspaceBundle, VersionFromTheInfoPlistTheBuildWrites) {
  // A version no build is expected to have, so that a read which changes nothing cannot pass the
  // check below.
  Utilities::setApplicationVersion(QStringLiteral("9.9.9.9"));
  EXPECT_TRUE(WorkspaceUtilities::bundleVersion(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Info.plist")));
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral(VDT_PROJECT_VERSION ".0"));
}

TEST(WorkspaceBundle, UnreadableBundlesAreLoggedAndLeaveTheVersion) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("bundle"));
  const QByteArray head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // The value looks like a version but belongs to another key. The reader has to go by the key and
  // may not take the first fitting string.
  vdt::test::writeFile(folder + "/other.plist", head + "<key>CFBundleName</key><string>2.3</string>\n</dict>\n</plist>\n");
  vdt::test::writeFile(folder + "/empty.plist", head + "<key>CFBundleVersion</key><string></string>\n</dict>\n</plist>\n");
  // Another key and string come first, so the value has to be the one that follows
  // CFBundleVersion.
  vdt::test::writeFile(folder + "/good.plist",
                       head + "<key>CFBundleName</key><string>x</string><key>CFBundleVersion</key>"
                              "<string>2.4.6.8</string>\n</dict>\n</plist>\n");
  Utilities::setApplicationVersion(QStringLiteral("1.2.3.4"));
  // Ties each file to the end of the log line it must cause. A missing file, a missing key and an
  // empty value are told apart by their messages.
  const struct {
    const char* file;
    const char* line;
  } rows[] = {
      {"/missing.plist", " : couldn't get main bundle CFBundleGetMainBundle() failed."},
      {"/other.plist", " : couldn't get type short string CFBundleGetValueForInfoDictionaryKey(mainBundle, "
                       "CFSTR(\"CFBundleVersion\")) failed."},
      {"/empty.plist", " : failed all attempts at converting version from CFString to c string"},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(WorkspaceUtilities::bundleVersion(folder + row.file)) << row.file;
    const QStringList log = enginetest::mainLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(QString::fromUtf8(row.line))) << log.last().toStdString();
    // Checked after each failure, so a failed read may not clear or half change the stored
    // version.
    EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("1.2.3.4"));
  }
  // Run last, to show that the failures before it do not stop a good file from being read and its
  // version from being stored.
  EXPECT_TRUE(WorkspaceUtilities::bundleVersion(folder + "/good.plist"));
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("2.4.6.8"));
}
