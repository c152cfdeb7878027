/*
 * Writes small IT8.7 and HCT reference texts to a temporary file and checks what CGATSFile makes
 * of them. Each test builds its text with it8Text or hctText and passes it to the fixture's load,
 * which lets openFile choose the reader from the file and then runs loadReference on a list the
 * caller owns. The result code, the target kind, the production date and the patches are then
 * compared with a table of cases. Several cases break a valid text by replacing an exact
 * substring, so the literals in the two builders and in the tests have to change together.
 */
#include "formats/cgats/CGATSFile.h"
#include "core/ColorEngine.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An IT8.7 reference file: identifier, header lines, three L*a*b* patches
// after BEGIN_DATA or, for the Q60 layout, after a "#ID" line.
QByteArray it8Text(const QByteArray& identifier, const QByteArray& headerLines, bool idLayout = false) {
  // The header lines are joined on as they are, so each must end with its own newline; without it,
  // NUMBER_OF_FIELDS would run into the last header line.
  QByteArray text = identifier + "\n" + headerLines +
                    "NUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\n"
                    "END_DATA_FORMAT\nNUMBER_OF_SETS\t3\n";
  // In the "#ID" layout neither BEGIN_DATA nor END_DATA is written, so the rows simply run to the
  // end of the text.
  text += idLayout ? "#ID\n" : "BEGIN_DATA\n";
  // Three rows of eight fields, matching the NUMBER_OF_SETS and NUMBER_OF_FIELDS above. Other
  // tests look for whole rows such as the one of A02 in order to damage them, and a replace that
  // finds nothing leaves the text valid.
  text += "1\tA01\t80\t82\t70\t92.5\t-1.25\t3.5\n2\tA02\t40\t42\t30\t70\t10\t-20\n3\tA03\t1\t1\t1\t5\t0\t0\n";
  if (!idLayout) text += "END_DATA\n";
  return text;
}

// The patch count is taken from the ids, so "A1 a1 L22" gives PATCHES_ACTIVE 3 and three rows. The
// date is either empty or whole lines with their newlines.
QByteArray hctText(const QByteArray& type, const QByteArray& size, const QByteArray& date, const QByteArray& ids) {
  QList<QByteArray> samples = ids.split(' ');
  QByteArray text = "HCT\nROWS_ALPHA\t12\nPATCHES_ACTIVE\t" + QByteArray::number(samples.size()) + "\nMEDIA_TYPE\t" + type +
                    "\nMEDIA_SIZE\t" + size + "\n" + date +
                    "BEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
                    "BEGIN_DATA\n";
  // Only the id differs between rows. The common tail with 50, 4 and -6 lets one replace change
  // the L* of all rows at once.
  for (const QByteArray& id : samples) text += id + "\tname\t1\t2\t3\t50\t4\t-6\n";
  return text + "END_DATA\n";
}

class CGATSReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Detects, makes the reader and loads the reference.
  int load(const QByteArray& text, std::unique_ptr<CGATSFile>& file, QList<KvCT::Patch>& patches) {
    const QString path = dir_.filePath(QStringLiteral("reference.txt"));
    QFile out(path);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this method
    // returns an int.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
    // Closing flushes the buffered text; the reader opens the file by its path and could otherwise
    // find it empty or cut short.
    out.close();
    CGATSOptionsInfo options;
    file.reset(CGATSFile::openFile(path, options));
    // Kept apart from the 0 and 2 that the tests compare with, so that a file no reader accepts is
    // not taken for a load or for a refused reference. The file pointer is null in that case.
    if (!file) return -100;
    return file->loadReference(path, patches);
  }
  QTemporaryDir dir_;
};

// The kind follows from the identifier line together with the descriptor, the originator and the
// manufacturer. Two cases differ in a comma alone: "IT8.7/1 Q60E1" is one part and gives the Q60
// kind 7, while in "IT8.7/1, Q60E1" the identifier stands in an earlier part and gives 5.
TEST_F(CGATSReferenceTest, IT8TargetKindsFromDescriptorAndMaker) {
  struct Case {
    const char* name;
    QByteArray identifier;
    QByteArray header;
    int kind;
  } cases[] = {
      {"Q60R2", "IT8.7/2", "DESCRIPTOR\t\"Q60R2 target\"\n", 6},
      {"Q60 before the identifier in one part", "IT8.7/1", "DESCRIPTOR\t\"IT8.7/1 Q60E1\"\n", 7},
      {"identifier in an earlier part", "IT8.7/1", "DESCRIPTOR\t\"IT8.7/1, Q60E1\"\n", 5},
      {"Q60E3", "IT8.7/1", "DESCRIPTOR\t\"Q60E3\"\n", 8},
      {"reflective IT8.7/2", "IT8.7/2", "DESCRIPTOR\t\"IT8.7/2 chart\"\n", 4},
      {"Varnholt transmissive, any case", "IT8.7/1", "ORIGINATOR\t\"VARNHOLT\"\nDESCRIPTOR\t\"film\"\n", 11},
      {"Varnholt reflective", "IT8.7/2", "ORIGINATOR\t\"Varnholt\"\n", 9},
      {"manufacturer decides after another originator", "IT8.7/2",
       "ORIGINATOR\t\"Someone\"\nMANUFACTURER\t\"LaserSoft\"\n", 12},
      {"LaserSoft transmissive", "IT8.7/1", "MANUFACTURER\t\"lasersoft\"\n", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    // The Q60 and IT8.7 descriptor kinds keep their data after "#ID".
    ASSERT_EQ(load(it8Text(c.identifier, c.header, c.kind <= 8), file, patches), 0);
    EXPECT_EQ(file->targetKind(), c.kind);
    ASSERT_EQ(patches.size(), 3);
  }
}

TEST_F(CGATSReferenceTest, IT8PatchesCarryIdNameAndLabOfNoCondition) {
  std::unique_ptr<CGATSFile> file;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(load(it8Text("IT8.7/2", "DESCRIPTOR\t\"Q60R1\"\nPROD_DATE\t\"2019:05\"\n", true), file, patches), 0);
  EXPECT_EQ(file->targetKind(), 6);
  EXPECT_EQ(file->productionDate(), QStringLiteral("2019:05"));
  ASSERT_EQ(patches.size(), 3);
  const KvCT::Patch& first = patches.first();
  EXPECT_EQ(first.location().sampleId(), 1);
  EXPECT_EQ(first.location().sampleName(), QStringLiteral("A01"));
  // The name A01 is kept as a name and not turned into a place, unlike the ids of the HCT reader
  // and the names in a sheet of unknown type.
  EXPECT_EQ(first.location().row(), -1);
  EXPECT_EQ(first.patchIndex(), 0);
  KvCT::ColorValue* target = nullptr;
  // A reference holds readings alone, so there is no target colour to find; the values hang under
  // the condition eIlluminationNone instead.
  EXPECT_FALSE(first.targetColor(target));
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(first.measuredColor(eIlluminationNone, measured));
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
  // Exact comparison works here because 92.5, -1.25 and 3.5 have exact binary forms; a value such
  // as 0.1 would call for a tolerance if it were calculated on the way.
  EXPECT_EQ(lab->coordinates(), (std::vector<double>{92.5, -1.25, 3.5}));
}

// A quoted date gives the text between the quotes, and one whose closing quote is missing gives
// all that follows the opening one. Without quotes the whole line comes back, keyword included.
TEST_F(CGATSReferenceTest, ProductionDateForms) {
  struct Case {
    QByteArray header;
    QString date;
  } cases[] = {{"PROD_DATE\t\"2009:07\"\n", QStringLiteral("2009:07")},
               {"PROD_DATE 2009\n", QStringLiteral("PROD_DATE 2009")},
               {"PROD_DATE \"2011\n", QStringLiteral("2011")}};
  for (const Case& c : cases) {
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(load(it8Text("IT8.7/2", "ORIGINATOR\t\"Varnholt\"\n" + c.header), file, patches), 0);
    EXPECT_EQ(file->productionDate(), c.date) << c.header.constData();
  }
}

TEST_F(CGATSReferenceTest, BadReferencesFailAndLeaveTheListAlone) {
  // A text that loads as it stands. The cases damage copies of it in one place each, so that the
  // refusal can be put down to that place.
  const QByteArray varnholt = it8Text("IT8.7/2", "ORIGINATOR\t\"Varnholt\"\n");
  const QByteArray cases[] = {
      it8Text("IT8.7/2", "DESCRIPTOR\t\"Q60R1\"\n"),                            // Q60 without "#ID"
      QByteArray(varnholt).replace("3\tA03\t1\t1\t1\t5\t0\t0", "3\tA03\t1"),      // short data line
      QByteArray(varnholt).replace("NUMBER_OF_SETS\t3", "NUMBER_OF_SETS\t0"),      // no patches
      QByteArray(varnholt).replace("NUMBER_OF_SETS\t3", "NUMBER_OF_SETS\t2000000000"),
      hctText("REFLECTION", "x", "", "A1 A2").replace("PATCHES_ACTIVE\t2", "PATCHES_ACTIVE\t-1"),
  };
  for (const QByteArray& text : cases) {
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    // The list starts with one patch so that both clearing it and appending to it before the
    // failure would show in its size.
    patches.append(KvCT::Patch());
    EXPECT_EQ(load(text, file, patches), 2) << text.constData();
    EXPECT_EQ(patches.size(), 1);
  }
}

// A reference value that is no finite number refuses the reference and
// leaves the list alone, in the IT8.7 and the HCT readers alike.
TEST_F(CGATSReferenceTest, AValueThatIsNoFiniteNumberRefusesTheReference) {
  // The value with a zero byte needs its length of 3 given, as a plain C string would end after
  // the 7. Its literal is in two pieces because "\00" would be read as one octal escape. 1e999
  // overflows a double, and 70abc starts as a number but does not end as one.
  const QByteArray values[] = {"nan", "inf", "-Infinity", "1e999", QByteArray("7\0" "0", 3), "70abc"};
  for (const QByteArray& value : values) {
    const QByteArray it8 = it8Text("IT8.7/2", "ORIGINATOR\t\"Varnholt\"\n")
                               .replace("2\tA02\t40\t42\t30\t70\t10\t-20", "2\tA02\t40\t42\t30\t" + value + "\t10\t-20");
    const QByteArray hct = hctText("REFLECTION", "x", "", "A1 A2").replace("\t50\t4\t-6\n", "\t50\t" + value + "\t-6\n");
    for (const QByteArray& text : {it8, hct}) {
      // Shows that the replace above found its row; an undamaged text would load and the failure
      // would point at the reader.
      ASSERT_TRUE(text.contains(value)) << text.constData();
      std::unique_ptr<CGATSFile> file;
      QList<KvCT::Patch> patches;
      patches.append(KvCT::Patch());
      // The zero byte is spelled out for the message, which would otherwise stop at it.
      EXPECT_NE(load(text, file, patches), 0) << QByteArray(value).replace('\0', "\\0").constData();
      EXPECT_EQ(patches.size(), 1);
    }
  }
}

// The media type and size choose the kind, and day, month and year are joined as month/day/year. A
// day of 0 gives no date, though month and year are present.
TEST_F(CGATSReferenceTest, HCTKindsDatesAndLocations) {
  struct Case {
    const char* name;
    QByteArray type, size, date;
    int kind;
    QString production;
  } cases[] = {
      {"reflective", "REFLECTION", "8x10", "DAY\t4\nMONTH\t7\nYEAR\t2009\n", 15, QStringLiteral("7/4/2009")},
      {"4x5", "TRANSMISSION", "4x5", "DAY\t0\nMONTH\t7\nYEAR\t2009\n", 16, QString()},
      {"35 mm", "TRANSMISSION", "35mm", "", 17, QString()},
      {"6x7", "TRANSMISSION", "6X7", "", 17, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(load(hctText(c.type, c.size, c.date, "A1 a1 L22"), file, patches), 0);
    EXPECT_EQ(file->targetKind(), c.kind);
    EXPECT_EQ(file->productionDate(), c.production);
    ASSERT_EQ(patches.size(), 3);
    // Upper-case letters count from 1 and the lower-case ones lie 32 further on, as in ASCII: A is
    // row 1, a is 1 + 32 = 33 and L is 12. The digits are the column.
    const int expected[][2] = {{1, 1}, {33, 1}, {12, 22}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(patches.at(i).location().page(), 1) << i;
      EXPECT_EQ(patches.at(i).location().row(), expected[i][0]) << i;
      EXPECT_EQ(patches.at(i).location().column(), expected[i][1]) << i;
    }
  }
  std::unique_ptr<CGATSFile> file;
  QList<KvCT::Patch> patches;
  // The capital X makes the difference to the case "4x5" above, which loads as kind 16.
  EXPECT_EQ(load(hctText("TRANSMISSION", "4X5", "", "A1"), file, patches), 2);
}

TEST_F(CGATSReferenceTest, HCTLocationCodesThatFailSwitchLocationsOffForTheFile) {
  // No column 0, no number at all, the digit first, and a letter outside ASCII given as two bytes.
  // The last literal is split because the 3 would otherwise be taken as part of the hexadecimal
  // escape.
  for (const QByteArray& bad : {QByteArray("A0"), QByteArray("A"), QByteArray("1A"), QByteArray("\xc5\x81" "3")}) {
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    // The bad code stands between two good ones, so the test sees both a patch read before it and
    // one read after it lose their places. The load itself still succeeds.
    ASSERT_EQ(load(hctText("REFLECTION", "x", "", "A1 " + bad + " B2"), file, patches), 0) << bad.constData();
    ASSERT_EQ(patches.size(), 3);
    for (const KvCT::Patch& patch : patches) {
      EXPECT_EQ(patch.location().row(), -1) << bad.constData();
      EXPECT_EQ(patch.location().column(), -1) << bad.constData();
    }
  }
}

}  // namespace

// A valid reference sheet of a target type the reader does not know is read
// as a table of its fields and sample names; the reader tells which type it
// is, so that a page that cannot use such a sheet tells the user more than
// the log does. The HCT reader, whose layout is its target's, still refuses
// one.
TEST_F(CGATSReferenceTest, AnUnknownTargetTypeIsNamed) {
  // The descriptor is named before the originator, so "Someone" does not appear in the first case.
  // In the third the identifier is only part of the first line, which keeps the otherwise known
  // maker Varnholt from being recognised. The HCT name is the media type and size joined by a
  // blank.
  struct Case {
    const char* name;
    QByteArray text;
    const char* type;
    int result;
  } cases[] = {
      {"IT8 descriptor", it8Text("IT8.7/2", "DESCRIPTOR\t\"Q70R4 target\"\nORIGINATOR\t\"Someone\"\n"), "Q70R4 target", 0},
      {"IT8 originator only", it8Text("IT8.7/1", "ORIGINATOR\t\"Another Maker\"\n"), "Another Maker", 0},
      {"a maker without the identifier", it8Text("CGATS IT8.7/2 reference", "ORIGINATOR\t\"Varnholt\"\n"), "Varnholt",
       0},
      {"HCT media", hctText("PAPER", "A4", "", "1 2"), "PAPER A4", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGATSFile> file;
    QList<KvCT::Patch> patches;
    EXPECT_EQ(load(c.text, file, patches), c.result);
    // Checked before the result is looked at, as the type has to be named even when the load is
    // refused.
    EXPECT_EQ(file->unknownTargetType(), QString::fromLatin1(c.type));
    if (c.result != 0) {
      EXPECT_TRUE(patches.isEmpty());
      continue;
    }
    EXPECT_EQ(file->targetKind(), -1);
    ASSERT_EQ(patches.size(), 3);
    // By the fields' names: the XYZ on the percent scale, the L*a*b*, the
    // names A01 to A03 laying out one row.
    EXPECT_EQ(patches.at(0).location().sampleName(), QStringLiteral("A01"));
    // Here the name A03 does become a place, row A and column 3, unlike in the sheets of a known
    // kind.
    EXPECT_EQ(patches.at(2).location().column(), 3);
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patches.at(1).measuredColorByIndex(0, measured));
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
    EXPECT_EQ(lab->coordinates(), (std::vector<double>{70, 10, -20}));
    KvCT::ColorValue* xyz = nullptr;
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_XYZ, xyz));
    // The Y of the second row is 42 on the percent scale, kept as 42 / 100 = 0.42.
    EXPECT_NEAR(xyz->coordinates().at(1), 0.42, 1e-12);
  }
  // A known type names none.
  std::unique_ptr<CGATSFile> file;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(load(it8Text("IT8.7/2", "DESCRIPTOR\t\"Q60R1\"\n", true), file, patches), 0);
  EXPECT_EQ(file->unknownTargetType(), QString());
}
