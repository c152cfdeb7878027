// The device-link reader and the PostScript calibration file over links
// LittleCMS wrote: channel counts, curves and table as the link holds them,
// the job's text against a golden file, the edge cases of its grid and curve
// texts, refused links and names, and Ghostscript running the job against
// recorders of the printer's two resources.
#include "devicelink/tests/CalibrationJobSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "devicelink/LinkProfileReader.h"
#include "TestSupport.h"
#include "devicelink/VCDUtil.h"
#include "links/LittleCmsLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVector>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace linkpostscript {

// Gives each test a temporary folder of its own for the links it makes and the jobs written from
// them. The two log helpers read log files that successive calls add to, so a test that expects
// silence takes the size first and compares it after the call.
class LinkPostScript : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    folder = vdt::test::makeTempFolder(QStringLiteral("link-postscript"));
  }
  // Writes a link into the test's folder and returns its path. Links of one test need different
  // names, as they share that folder. A gamma of 2.0 gives input curves of x squared, which the
  // reader test relies on.
  QString link(const QString& name, cmsColorSpaceSignature in, cmsColorSpaceSignature out, int grid, double gamma = 0) {
    return QString::fromStdString(lcmslinks::makeLink((folder + QLatin1Char('/') + name).toStdString(), in, out, grid, gamma));
  }
  static QStringList linkLog() { return enginetest::logLines(QStringLiteral("LinkLog.txt")); }
  static QStringList lanternaLog() { return enginetest::logLines(QStringLiteral("LanternaLog.txt")); }
  QString folder;
};

// The upper byte of each node's 16-bit value, as the link stores it.
QByteArray tableBytes(int inputs, int outputs, int grid) {
  QByteArray bytes;
  // The table has grid to the power of inputs nodes: four inputs at 3 points give 81 nodes and,
  // with four outputs, 324 bytes.
  int nodes = 1;
  for (int i = 0; i < inputs; ++i)
    nodes *= grid;
  std::vector<double> at(static_cast<size_t>(inputs));
  for (int node = 0; node < nodes; ++node) {
    // The node number is taken apart as digits in base grid, from the last input back, so the last
    // input runs fastest. With three inputs at 4 points, node 27 gives the digits 1, 2, 3 and the
    // position 1/3, 2/3, 1. The grid must be at least 2, because the digits are divided by grid -
    // 1.
    int rest = node;
    for (int i = inputs - 1; i >= 0; --i) {
      at[static_cast<size_t>(i)] = static_cast<double>(rest % grid) / (grid - 1);
      rest /= grid;
    }
    // Rounding is done at 16 bits and the low byte then dropped, which is not the same as rounding
    // to 8 bits: 0.003 becomes 197 and so byte 0, where 0.003 * 255 would round to 1.
    for (int c = 0; c < outputs; ++c)
      bytes.append(static_cast<char>(std::lround(lcmslinks::nodeValue(c, at) * 65535) >> 8));
  }
  return bytes;
}

} // namespace linkpostscript

using linkpostscript::LinkPostScript;

// Takes one reader through closed, open, failed open, reopened and refused, in that order. Each
// block starts from the state the one before it left, so the blocks cannot be moved about.
TEST_F(LinkPostScript, ReaderHandsOutTheLinksSidesCurvesAndTable) {
  LinkProfileReader reader;
  // With no link open both sides answer 29 and the count is -1. The same 29 must come back further
  // down, after the printer profile was refused.
  EXPECT_EQ(reader.inputColorSpaceCode(), 29);
  EXPECT_EQ(reader.outputColorSpaceCode(), 29);
  EXPECT_EQ(reader.inputChannelCount(), -1);
  EXPECT_TRUE(reader.close());
  // The 7 is a marker: a read on a closed reader must return false and leave the caller's list
  // untouched.
  QList<double> values{7};
  int grid = 3;
  EXPECT_FALSE(reader.inputCurves(values));
  EXPECT_FALSE(reader.renderedData(values, grid));
  EXPECT_EQ(values, QList<double>{7});
  // One line for each of the two failed reads; the questions and the close before them add none.
  EXPECT_EQ(linkLog().filter(QStringLiteral("Link profile is not open.")).size(), 2);

  ASSERT_TRUE(reader.open(link(QStringLiteral("rgb.icc"), cmsSigRgbData, cmsSigCmykData, 4, 2.0)));
  EXPECT_EQ(reader.inputChannelCount(), 3);
  EXPECT_EQ(reader.outputChannelCount(), 4);
  ASSERT_TRUE(reader.inputCurves(values));
  // 256 samples for each of the three inputs, interleaved by channel. Index 128 * 3 + 1 is
  // therefore sample 128 of the second channel, about 0.252 for a gamma of 2.0.
  ASSERT_EQ(values.size(), 256 * 3);
  EXPECT_NEAR(values.at(128 * 3 + 1), std::pow(128 / 255.0, 2.0), 2e-3);
  ASSERT_TRUE(reader.renderedData(values, grid));
  EXPECT_EQ(grid, 4);
  // Three inputs at 4 points make 64 nodes of four outputs, 256 values. The grid passed in as 3 is
  // overwritten with the link's own.
  ASSERT_EQ(values.size(), 64 * 4);
  const QByteArray expected = linkpostscript::tableBytes(3, 4, 4);
  // The values go through the same rounding and shift as in tableBytes, so a value only has to
  // fall in the same upper byte. The loop stops at the first that does not.
  for (int i = 0; i < values.size(); ++i)
    ASSERT_EQ(static_cast<char>(std::lround(values.at(i) * 65535) >> 8), expected.at(i)) << i;

  // A missing file: false, nothing logged, the open link kept.
  const int lines = linkLog().size();
  EXPECT_FALSE(reader.open(folder + QStringLiteral("/missing.icc")));
  EXPECT_EQ(linkLog().size(), lines);
  EXPECT_EQ(reader.inputChannelCount(), 3);

  // RGB output counts -1; a printer profile is no link, and the link open
  // before it is closed first.
  ASSERT_TRUE(reader.open(link(QStringLiteral("to rgb.icc"), cmsSigCmykData, cmsSigRgbData, 3)));
  EXPECT_EQ(reader.inputChannelCount(), 4);
  EXPECT_EQ(reader.outputChannelCount(), -1);
  EXPECT_EQ(reader.outputColorSpaceCode(), 5);
  const QString printer = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  EXPECT_FALSE(reader.open(printer));
  // The code is back to 29 and not 9 or 5, which shows that the earlier link was let go although
  // the new one was refused.
  EXPECT_EQ(reader.inputColorSpaceCode(), 29);
  EXPECT_EQ(linkLog().filter(QStringLiteral("Failed to open the link profile. Error code: 31")).size(), 1);
  // Closing is allowed when nothing is open, and more than once.
  EXPECT_TRUE(reader.close());
  EXPECT_TRUE(reader.close());
}

// The whole job must equal the golden file byte for byte, so a change to the template, the number
// texts or the line breaks shows here. The table is also checked against values computed from the
// node function, so a golden file renewed from a wrong job would still fail.
TEST_F(LinkPostScript, ThreePointCmykLinkMatchesTheGoldenFile) {
  const QString profile = link(QStringLiteral("three.icc"), cmsSigCmykData, cmsSigCmykData, 3);
  const QString out = folder + QStringLiteral("/ThreePointLink.ps");
  ASSERT_TRUE(VCDUtil::instance()->createPSFile(profile, out));
  const QByteArray job = vdt::test::readFile(out);
  EXPECT_EQ(job, vdt::test::readFile(QStringLiteral(DEVICELINK_TEST_DATA "/ThreePointLink.ps")));
  EXPECT_FALSE(job.contains('\r'));
  EXPECT_TRUE(job.contains("    [ 3 3 3 3 ]"));
  EXPECT_TRUE(job.contains("/TransformInputSpace /dccCMYK"));
  calibrationjob::expectSameBytes(calibrationjob::hexTable(job), linkpostscript::tableBytes(4, 4, 3));
}

TEST_F(LinkPostScript, GridAndCurveTexts) {
  // 0.5 * 65535 rounds to 32768, upper byte 80. 0.0039 * 65535 is 255.6 and rounds to 256, upper
  // byte 01; cutting it off instead would give 00.
  EXPECT_EQ(VCDUtil::renderTableText({1.0, 0.5, 0.0, 0.0039}, 4), QStringLiteral(" ff800001"));
  // Three values do not fill a node of four inks, and a negative channel count has no nodes: both
  // give an empty text, not a partial one.
  EXPECT_EQ(VCDUtil::renderTableText({1.0, 0.5, 0.0}, 4), QString());
  EXPECT_EQ(VCDUtil::renderTableText({1.0, 0.5, 0.0, 0.0}, -1), QString());
  // 24 points a line; none after the last.
  const QString fortyEight = VCDUtil::renderTableText(QVector<double>(48 * 4, 0.0).toList(), 4);
  EXPECT_EQ(fortyEight.count(QStringLiteral(">\n<")), 1);
  EXPECT_TRUE(fortyEight.endsWith(QStringLiteral(" 00000000")));
  // Each point takes nine characters, a space and eight hex digits, and the single line break
  // three: 48 * 9 + 3 = 435.
  EXPECT_EQ(fortyEight.size(), 48 * 9 + 3);
  // One point more than two full lines: the second break is now written because a point follows
  // it, and the last line holds that point alone.
  const QString fortyNine = VCDUtil::renderTableText(QVector<double>(49 * 4, 1.0).toList(), 4);
  EXPECT_EQ(fortyNine.count(QStringLiteral(">\n<")), 2);
  EXPECT_TRUE(fortyNine.endsWith(QStringLiteral(">\n< ffffffff")));

  // The list is interleaved by channel, so with two channels the first curve takes values 0 and 2
  // and the second 1 and 3. Each curve gets a bracketed line, with short numbers of up to six
  // significant digits.
  EXPECT_EQ(VCDUtil::encodeTableText({1.0, 0.5, 0.00392157, 1e-05}, 2), QStringLiteral("[1 0.00392157 ]\n[0.5 1e-05 ]\n"));
  EXPECT_EQ(VCDUtil::encodeTableText({1.0}, 0), QString());
  // 48 values for two channels are 24 samples each. The first curve takes the even k, so its
  // second sample is 2/47, written 0.0425532.
  QList<double> curve;
  for (int k = 0; k < 48; ++k)
    curve << k / 47.0;
  const QString lines = VCDUtil::encodeTableText(curve, 2);
  // Each curve has a newline after its 24th sample and one after its bracket. Unlike the table
  // text, the curve text does break after a full last line, so the bracket stands on a line of its
  // own.
  EXPECT_EQ(lines.count(QLatin1Char('\n')), 2 * 2);
  EXPECT_TRUE(lines.startsWith(QStringLiteral("[0 0.0425532 ")));
  EXPECT_TRUE(lines.contains(QStringLiteral(" \n]\n[")));

  // A name goes into a PostScript string in parentheses, where a loose parenthesis or backslash
  // would change where the string ends or what it says. Those get a backslash; control characters
  // and the bytes of UTF-8 letters become three octal digits, so é, the bytes C3 A9, is written
  // \303\251.
  struct Name {
    const char* given;
    const char* written;
  };
  for (const Name& n : {Name{"My.Link", "My.Link"}, Name{"a) run (b", "a\\) run \\(b"}, Name{"back\\slash", "back\\\\slash"},
                        Name{"line\nend", "line\\012end"}, Name{"caf\xc3\xa9", "caf\\303\\251"}})
    EXPECT_EQ(VCDUtil::postScriptStringText(QString::fromUtf8(n.given)), QLatin1String(n.written)) << n.given;
}

TEST_F(LinkPostScript, SeventeenAndSixPointLinksAndAnRgbInput) {
  {
    const QString out = folder + QStringLiteral("/My.Link.ps");
    ASSERT_TRUE(VCDUtil::instance()->createPSFile(link(QStringLiteral("17.icc"), cmsSigCmykData, cmsSigCmykData, 17), out));
    const QByteArray job = vdt::test::readFile(out);
    EXPECT_TRUE(job.contains("[ 17 17 17 17 ]"));
    // Only the last suffix is taken off the file name, so the dot inside My.Link stays. The four
    // places include the two paths checked below.
    EXPECT_EQ(job.count("My.Link"), 4);
    EXPECT_TRUE(job.contains("(init/late/My.Link.ps) (w+) file"));
    EXPECT_TRUE(job.contains("(init/late/My.Link.ps) run"));
    // 17 to the fourth power is 83521 nodes. Divided by 24 that is 3480 full lines and one point
    // over, so there are 3480 breaks.
    EXPECT_EQ(calibrationjob::hexTable(job).size(), 83521 * 4);
    EXPECT_EQ(job.count(">\n<"), 83521 / 24);
    EXPECT_TRUE(job.contains("\t[0 "));
    EXPECT_EQ(job.count("\n["), 3);  // four bracketed curves, the first after the tab
  }
  {
    const QString out = folder + QStringLiteral("/six.ps");
    ASSERT_TRUE(VCDUtil::instance()->createPSFile(link(QStringLiteral("6.icc"), cmsSigCmykData, cmsSigCmykData, 6), out));
    const QByteArray job = vdt::test::readFile(out);
    // 6 to the fourth power is 1296, exactly 54 lines of 24. A break stands only between lines, so
    // there are 53.
    EXPECT_EQ(job.count(">\n<"), 1296 / 24 - 1);
    // Nine characters back from the closing line is the space before the last point's eight hex
    // digits. The size check keeps that index inside the text.
    const int last = job.indexOf("\n    >");
    ASSERT_GT(last, 9);
    EXPECT_NE(job.at(last - 9), '<');
    EXPECT_EQ(job.at(last - 9), ' ');
  }
  {
    // RGB input: the RGB template, three curves, the grid by the four outputs.
    const QString out = folder + QStringLiteral("/rgb.ps");
    ASSERT_TRUE(VCDUtil::instance()->createPSFile(
        link(QStringLiteral("rgb.icc"), cmsSigRgbData, cmsSigCmykData, 5, 2.2), out));
    const QByteArray job = vdt::test::readFile(out);
    EXPECT_TRUE(job.contains("/TransformInputSpace /dccCMY\n"));
    EXPECT_TRUE(job.contains("/Encode [\n\t["));
    const int encode = job.indexOf("/Encode [");
    // Three curves and the bracket that closes the array. The count is kept to the part before
    // /RenderTable so that brackets elsewhere in the job do not matter.
    EXPECT_EQ(job.mid(encode, job.indexOf("/RenderTable") - encode).count("]\n"), 3 + 1);
    calibrationjob::expectSameBytes(calibrationjob::hexTable(job), linkpostscript::tableBytes(3, 4, 5));
  }
}

TEST_F(LinkPostScript, RefusedLinksLeaveNoFileAndKeepAnOldOne) {
  // A missing link: false, nothing in either log, no file.
  const QString out = folder + QStringLiteral("/none.ps");
  // Both logs are measured first, since a missing link must add to neither.
  const int linkLines = linkLog().size(), lanternaLines = lanternaLog().size();
  EXPECT_FALSE(VCDUtil::instance()->createPSFile(folder + QStringLiteral("/missing.icc"), out));
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(linkLog().size(), linkLines);
  EXPECT_EQ(lanternaLog().size(), lanternaLines);

  // An output that is not CMYK would be an empty table: refused and logged,
  // and a file already there stays whole.
  const QString kept = folder + QStringLiteral("/kept.ps");
  vdt::test::writeFile(kept, "old job");
  EXPECT_FALSE(VCDUtil::instance()->createPSFile(
      link(QStringLiteral("to rgb.icc"), cmsSigCmykData, cmsSigRgbData, 3), kept));
  // The old text is still whole, so the refusal comes before the output file is emptied.
  EXPECT_EQ(vdt::test::readFile(kept), QByteArray("old job"));
  EXPECT_EQ(lanternaLog().size(), lanternaLines + 1);
  EXPECT_EQ(lanternaLog().filter(QStringLiteral("does not convert RGB or CMYK to CMYK (colour spaces 9 to 5)")).size(), 1);

  // A folder that does not exist.
  const QString nowhere = folder + QStringLiteral("/no folder/x.ps");
  // The link itself is good here, so the failure can only come from the output path, which the log
  // line gives in full.
  EXPECT_FALSE(VCDUtil::instance()->createPSFile(link(QStringLiteral("ok.icc"), cmsSigCmykData, cmsSigCmykData, 3), nowhere));
  EXPECT_EQ(lanternaLog().filter(QStringLiteral("PS file open failed: ") + nowhere).size(), 1);

  // The remove job and the tail are there beside the templates.
  QFile remove(VCDUtil::kRemoveTable);
  ASSERT_TRUE(remove.open(QIODevice::ReadOnly));
  const QByteArray removeJob = remove.readAll();
  EXPECT_TRUE(removeJob.contains("/RemoveColorMode /LanternaMatch findresource exec\n"));
  EXPECT_FALSE(removeJob.contains('\r'));
  EXPECT_TRUE(QFile::exists(VCDUtil::kWindowsTail));
}

TEST_F(LinkPostScript, GhostscriptStoresTheTableAndRegistersTheColourMode) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty())
    GTEST_SKIP() << "Ghostscript is not installed";
  // The parentheses and spaces are chosen on purpose: the name is escaped in the job and must come
  // out of Ghostscript as it went in, in the colour mode and in the table header alike.
  const QString name = QStringLiteral("Press (proof)");
  const QString job = folder + QLatin1Char('/') + name + QStringLiteral(".ps");
  ASSERT_TRUE(VCDUtil::instance()->createPSFile(link(QStringLiteral("gs.icc"), cmsSigCmykData, cmsSigCmykData, 5), job));

  calibrationjob::Recorded recorded;
  ASSERT_TRUE(calibrationjob::runOnRecordingPrinter(gs, job, name, recorded)) << recorded.output.constData();
  // Three things are compared: the stored bytes with the matching part of the job, the registered
  // name, and the table the interpreter decoded, 625 nodes of four bytes.
  calibrationjob::expectSameBytes(recorded.stored, calibrationjob::storedPart(vdt::test::readFile(job)));
  EXPECT_EQ(recorded.modes, (name + QLatin1Char('\n')).toUtf8());
  EXPECT_EQ(recorded.tableHeader, (name + QStringLiteral("\n5 5 5 5 ")).toUtf8());
  calibrationjob::expectSameBytes(recorded.table, linkpostscript::tableBytes(4, 4, 5));
}
