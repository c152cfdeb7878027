// Reference files as the reference model reads them: compressed files by
// their exact suffix, the agreement of reference and image kinds, the IT8
// list fitted to a reference without the extended columns, the HCT
// matching, and what a refused reference leaves behind.

#include "core/Logger.h"
#include "settings/OndranaSettings.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/tests/ScannerWorkflowSupport.h"
#include "scanner/tests/ScannedTargetSupport.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace scannerworkflowtest;
using namespace scantargettest;

// A log that cannot be opened gives an empty text, so a search for a line then fails.
QString logText() {
  QFile f(scannerLog()->filePath());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The Korvel reference without columns 20 to 22 of rows A to H: 264 patches.
QString writeShortIt8Reference(const QString& folder) {
  QFile full(referenceFile(2));
  full.open(QIODevice::ReadOnly | QIODevice::Text);
  QStringList out;
  for (const QString& line : QString::fromUtf8(full.readAll()).split(QLatin1Char('\n'))) {
    // The second tab field is the patch name: "A20" gives 20 and is dropped, "A19" stays. Header
    // words stay too, since toInt gives 0 for text that is no number. Eight rows lose three
    // patches each, 288 - 24 = 264.
    const QString name = line.section(QLatin1Char('\t'), 1, 1);
    if (name.size() >= 2 && name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('H') && name.mid(1).toInt() >= 20)
      continue;
    // The declared count must follow the rows left in, or the sheet would announce 288 sets and
    // hold 264.
    out << (line.startsWith(QLatin1String("NUMBER_OF_SETS")) ? QStringLiteral("NUMBER_OF_SETS\t264") : line);
  }
  const QString path = folder + QStringLiteral("/R2301_DRVR_short.txt");
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Text);
  file.write(out.join(QLatin1Char('\n')).toUtf8());
  return path;
}

// Tests get a new current workflow from workflowWith, with an image kind and a patch count for
// load to compare a reference with. The recorder shows which failures raise a message box.
class ScannerReference : public ::testing::Test {
 protected:
  // A second call replaces the current workflow, so a test goes on with the pointer of its latest
  // call and leaves the earlier one alone.
  ScannerProfileWorkflow* workflowWith(int imageType, int patchCount) {
    ScannerProfileWorkflow* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
    workflow->setTargetImage(targetOfKind(imageType));
    workflow->setPatches(rgbPatches(patchCount));
    return workflow;
  }
  void TearDown() override { WorkFlow::createInstance(WorkflowKind::PrinterProfilePro); }

  MessageRecorder boxes;
  QTemporaryDir folder;
};

TEST_F(ScannerReference, CompressedOnlyByTheLowerCaseSuffix) {
  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  // The name has two dots: the unpacked file below takes only the part before the first, giving
  // Target.tmp and not Target.2020.tmp.
  const QString packed = folder.filePath(QStringLiteral("Target.2020.qorf"));
  ASSERT_TRUE(QFile::copy(referencePath("R2301_DRVR_Korvel.qorf"), packed));
  QString error;
  ASSERT_TRUE(workflow->referenceModel().load(packed, error)) << error.toStdString();
  const QFileInfo unpacked(workflow->referenceModel().referenceFilePath());
  EXPECT_EQ(unpacked.fileName(), QStringLiteral("Target.tmp"));
  EXPECT_EQ(workflow->referenceModel().chosenFilePath(), packed);
  // In a folder of this process's own, not the shared temporary folder.
  EXPECT_NE(unpacked.absolutePath(), QDir(QDir::tempPath()).absolutePath());
  // The mask picks read and write for the group and for others; equality with an empty set of
  // flags means none of these four is on. Owner and execute bits are not looked at.
  EXPECT_EQ(QFileInfo(unpacked.absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther |
                                                                 QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
  EXPECT_TRUE(workflow->hasReferenceColors());
  EXPECT_TRUE(logText().contains(QStringLiteral("loading reference file for scanner ") + packed));

  // The same bytes under ".QORF" are read as text, which they are not.
  ScannerProfileWorkflow* other = workflowWith(2, 288);
  const QString capital = folder.filePath(QStringLiteral("Target.QORF"));
  ASSERT_TRUE(QFile::copy(referencePath("R2301_DRVR_Korvel.qorf"), capital));
  EXPECT_FALSE(other->referenceModel().load(capital, error));
  EXPECT_FALSE(error.startsWith(QStringLiteral("Failed to decompress"))) << error.toStdString();
  EXPECT_FALSE(other->referenceModel().isLoaded());

  // A damaged compressed file.
  const QString damaged = folder.filePath(QStringLiteral("Damaged.qorf"));
  QFile bad(damaged);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The length is given because the data holds a zero byte, where a plain C string would end after
  // three. Four escaped bytes, seven letters and the closing zero make 12.
  bad.write(QByteArray("\x1f\x8b\x08\x00garbage", 12));
  bad.close();
  EXPECT_FALSE(other->referenceModel().load(damaged, error));
  EXPECT_EQ(error, QStringLiteral("Failed to decompress the reference file: ") + damaged);
}

TEST_F(ScannerReference, KindsOfReferenceAndImageMustAgree) {
  // The kind numbers need not be equal: images of kind 8 and 9 both accept the sheet of type 9,
  // and 11 accepts 12. Refused rows also give a referenceType, because the message names the type
  // found in the file.
  const struct {
    int imageType;
    const char* file;
    bool accepted;
    int referenceType;
  } cases[] = {
      {8, "Varnholt_T2301_4x5.IT8", true, 9},   {9, "Varnholt_T2301_4x5.IT8", true, 9},
      {7, "Varnholt_T2301_4x5.IT8", false, 9},  {11, "LaserSoft_T2301_4x5.txt", true, 12},
      {10, "LaserSoft_T2301_4x5.txt", false, 12}, {2, "R2301_DRVR_Korvel.txt", true, 2},
      {1, "Tabula24.txt", false, 0},            {0, "Tabula24.txt", true, 0},
  };
  for (const auto& c : cases) {
    // The patch count goes with the image kind, so that a refusal comes from the kinds and not
    // from the number of colours.
    const int count = c.imageType == 0 ? 24 : c.imageType == 1 ? 140 : 288;
    ScannerProfileWorkflow* workflow = workflowWith(c.imageType, count);
    QString error;
    EXPECT_EQ(workflow->referenceModel().load(referencePath(c.file), error), c.accepted)
        << c.file << " " << c.imageType << " " << error.toStdString();
    if (c.accepted) {
      EXPECT_EQ(workflow->referenceModel().targetType(), c.referenceType) << c.file;
      EXPECT_TRUE(workflow->referenceModel().isLoaded());
    } else {
      EXPECT_EQ(error, QStringLiteral("Target type of the reference must agree with the target type that is "
                                      "loaded.\n\nReference target type: %1\n   Loaded target type: %2")
                           .arg(c.referenceType)
                           .arg(c.imageType));
      // The type was read, as the message shows, but a refused reference leaves none in force.
      EXPECT_FALSE(workflow->referenceModel().isLoaded());
      EXPECT_EQ(workflow->referenceModel().targetType(), -1);
    }
  }
}

TEST_F(ScannerReference, ExtendedIt8ListFittedOnlyToAnAcceptedReference) {
  const QString shortReference = writeShortIt8Reference(folder.path());
  // A Kodak image refuses the Korvel reference: its list stays whole.
  ScannerProfileWorkflow* refused = workflowWith(4, 288);
  QString error;
  EXPECT_FALSE(refused->referenceModel().load(shortReference, error));
  // A list cut down before the kinds were compared would have 264 patches here.
  EXPECT_EQ(refused->patches().size(), 288);

  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  ASSERT_TRUE(workflow->referenceModel().load(shortReference, error)) << error.toStdString();
  const QList<KvCT::Patch>& patches = workflow->patches();
  ASSERT_EQ(patches.size(), 264);
  QMap<int, int> perRow;
  // The field comes first: rows 1 to 8 keep 19 patches and rows 9 to 12 all 22, so 8 * 19 + 4 * 22
  // = 240.
  for (int i = 0; i < 240; ++i)
    ++perRow[patches[i].location().row()];
  for (int row = 1; row <= 12; ++row)
    EXPECT_EQ(perRow.value(row), row <= 8 ? 19 : 22) << row;
  // The grey patches follow, in their order.
  for (int i = 240; i < 264; ++i)
    EXPECT_EQ(patches[i].patchIndex(), 264 + (i - 240)) << i;
  // Patches keep the index from the whole list, so place 240 still carries 264. With the list cut
  // to the reference's 264 sets, the colours can be copied.
  EXPECT_TRUE(workflow->hasReferenceColors());
}

TEST_F(ScannerReference, RefusedColourCopyLeavesEverythingAsItWas) {
  // 140 patches against the 288 of the file: the size box, once; no
  // reference in force and no colours.
  ScannerProfileWorkflow* workflow = workflowWith(2, 140);
  // Filled beforehand, so that the empty text after the load shows that load cleared it. The
  // caller gets false with no text, and the box alone tells the user the reason.
  QString error = QStringLiteral("before");
  EXPECT_FALSE(workflow->referenceModel().load(referenceFile(2), error));
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Reference file specifies 288 colors.")));
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
  EXPECT_EQ(workflow->patches().size(), 140);
  EXPECT_FALSE(workflow->hasReferenceColors());
}

TEST_F(ScannerReference, MissingAndForeignFiles) {
  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  QString error;
  EXPECT_FALSE(workflow->referenceModel().load(QString(), error));
  EXPECT_EQ(error, QStringLiteral("Error finding reference file: \n\n"));
  const QString foreign = folder.filePath(QStringLiteral("notes.txt"));
  QFile file(foreign);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just some words\n");
  file.close();
  EXPECT_FALSE(workflow->referenceModel().load(foreign, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
}

// A valid reference sheet of a target type the program does not know tells
// the user which type it is, not only the log.
TEST_F(ScannerReference, AnUnknownTargetTypeIsNamedToTheUser) {
  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  const QString path = folder.filePath(QStringLiteral("unknown.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The sheet is complete, with five fields named and one set given, so that the unknown type is
  // what stops it. One set against 288 patches is not what the error reports.
  file.write("IT8.7/2\nDESCRIPTOR\t\"Q70R4 target\"\nNUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\n"
             "SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n"
             "1\tA01\t92.5\t-1.25\t3.5\nEND_DATA\n");
  file.close();
  QString error;
  EXPECT_FALSE(workflow->referenceModel().load(path, error));
  EXPECT_TRUE(error.contains(QStringLiteral("target type this program does not know: Q70R4 target")))
      << error.toStdString();
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
}

TEST(ScannerReferenceHct, MatchedByPlaceInTheReferencesOrder) {
  // Two rows of 29 cells, 58 in all. A place becomes a cell by (row - 1) * 29 + column - 1: (2, 3)
  // gives 31, (1, 30) gives 29 and (1, 1) gives 0.
  QList<KvCT::Patch> target = rgbPatches(2 * 29, 29);
  QList<KvCT::Patch> reference = labPatches(4);
  const int places[][2] = {{2, 3}, {0, 5}, {1, 30}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    reference[i].location().setRow(places[i][0]);
    reference[i].location().setColumn(places[i][1]);
  }
  QList<KvCT::Patch> result;
  ASSERT_TRUE(ScannerReferenceModel::matchHctPatches(target, reference, result));
  // Row 0 is left out; (1, 30) is cell 29, the first of row 2, inside the
  // target.
  ASSERT_EQ(result.size(), 3);
  // The order is that of the reference, 31, 29, 0, not that of the cells.
  EXPECT_EQ(result[0].patchIndex(), 29 + 2);
  EXPECT_EQ(result[1].patchIndex(), 29);
  EXPECT_EQ(result[2].patchIndex(), 0);
  // The patch takes the target's index but keeps the place the reference wrote, so column 30
  // stands although the rows have 29.
  EXPECT_EQ(result[1].location().row(), 1);
  EXPECT_EQ(result[1].location().column(), 30);
  for (const KvCT::Patch& patch : result)
    EXPECT_EQ(patch.measuredColorCount(), 1);

  // One more than the 58 cells of the target, which is refused outright.
  QList<KvCT::Patch> tooMany = labPatches(59);
  EXPECT_FALSE(ScannerReferenceModel::matchHctPatches(target, tooMany, result));
}

TEST(ScannerReferenceDefaults, BuiltInReferencesInstalledWhenMissingAndLoadedForTabula) {
  const QString resources = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources");
  const QString tabula24 = ScannerReferenceModel::builtInReferencePath(0);
  EXPECT_TRUE(tabula24.endsWith(QStringLiteral("/Tabula 24/Tabula24.txt"))) << tabula24.toStdString();
  QFile::remove(tabula24);
  ScannerReferenceModel::installBuiltInReferences(resources);
  ASSERT_TRUE(QFile::exists(tabula24));
  ASSERT_TRUE(QFile::exists(ScannerReferenceModel::builtInReferencePath(1)));
  // One already there is kept.
  QFile mine(tabula24);
  // One byte more makes the file differ in size from the one just installed, so an overwrite would
  // show below.
  ASSERT_TRUE(mine.open(QIODevice::Append));
  mine.write("\n");
  mine.close();
  const qint64 size = QFileInfo(tabula24).size();
  ScannerReferenceModel::installBuiltInReferences(resources);
  EXPECT_EQ(QFileInfo(tabula24).size(), size);

  MessageRecorder boxes;
  ScannerProfileWorkflow* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
  workflow->setTargetImage(targetOfKind(0));
  workflow->setPatches(rgbPatches(24, 6));
  workflow->loadDefaultReference(0);
  EXPECT_TRUE(workflow->referenceModel().isLoaded());
  EXPECT_EQ(QFileInfo(workflow->referenceModel().referenceFilePath()).fileName(), QStringLiteral("Tabula24.txt"));
  EXPECT_TRUE(workflow->hasReferenceColors());

  // An IT8 kind with nothing stored: an error line, nothing in force, no box.
  workflow->setTargetImage(targetOfKind(2));
  workflow->setPatches(rgbPatches(288));
  workflow->loadDefaultReference(2);
  // The Tabula reference loaded above must go too, or it would stay in force for an image of
  // another kind.
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
  EXPECT_EQ(workflow->referenceModel().targetType(), -1);
  EXPECT_TRUE(workflow->referenceModel().referenceFilePath().isEmpty());
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_TRUE(logText().contains(QStringLiteral("Error finding reference file")));

  // The stored one of the kind.
  OndranaSettings::instance()->setKorvelReflectiveReferenceFile(referenceFile(2));
  workflow->loadDefaultReference(2);
  EXPECT_TRUE(workflow->referenceModel().isLoaded());
  // The settings object is shared, and the step above relies on no path being stored for this
  // kind.
  OndranaSettings::instance()->setKorvelReflectiveReferenceFile(QString());
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
}

}  // namespace
