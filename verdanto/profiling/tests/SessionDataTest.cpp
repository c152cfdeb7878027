// The session file: what a write and a read keep, how settings are read,
// and what a foreign, missing or damaged file gives.
#include "ProfilingFixture.h"
#include "kvSessionData.h"

#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

using namespace proftest;

using SessionData = ProfilingTest;

TEST_F(SessionData, RoundTripKeepsTheSixSettingsAndEachPatchsAveragedLab) {
  QVector<kvMeasuredPatchPtr> patches = smallChart(3);
  patches << std::make_shared<kvMeasuredPatch>(int64_t(4));  // blank
  // Two passes: the file keeps their average as pass 0.
  patches[1]->setAveragingIndex(1);
  // The averaging index set just before directs this value to the second pass, so the patch's
  // average differs from either single reading.
  patches[1]->setMeasuredValue(labColour(40, 10, -20), QColor(1, 1, 1), nullptr);
  // Taken before the save, so the last check compares against a value that saving cannot have
  // influenced.
  const QVector<double> averaged = patches[1]->getAveragedColour()->getCoordinates();
  // The arguments run black start, maximum black, maximum coverage, GCR amount, black curve,
  // profile version. Six different values make a swapped pair show up in the getters below.
  const kvSessionData session(&patches, -3, 95, 320, 50, 7, 4);
  const QString file = folder + "/s.xml";
  session.SaveToFile(file);

  const kvSessionData back(file);
  EXPECT_TRUE(back.wasRead());
  EXPECT_EQ(back.getBlackStart(), -3);
  EXPECT_EQ(back.getMaxBlack(), 95);
  EXPECT_EQ(back.getMaxCoverage(), 320);
  EXPECT_EQ(back.getGCRAmount(), 50);
  EXPECT_EQ(back.getBlackCurve(), 7);
  EXPECT_EQ(back.getICCProfileVersion(), 4);
  const QVector<kvMeasuredPatchPtr> read = back.getMeasuredPatches();
  // Three measured patches and the blank one. The assertion stops the test before the indexing
  // below could run past the end.
  ASSERT_EQ(read.size(), 4);
  EXPECT_TRUE(read[3]->getIsBlank());
  EXPECT_EQ(read[3]->getIndex(), 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i]->getIndex(), patches[i]->getIndex());
    // This holds for patch 1 too, although it went in with two passes: the single passes cannot be
    // recovered from the file.
    EXPECT_EQ(read[i]->getAveragingCount(), 1);
    const QVector<double> want = patches[i]->getAveragedColour()->getCoordinates();
    const QVector<double> got = read[i]->getMeasuredValue()->getCoordinates();
    ASSERT_EQ(got.size(), 3);
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(got[j], want[j], 1e-4);
    // Source values must come back exactly, whereas the averaged Lab is allowed 1e-4 of rounding.
    EXPECT_EQ(read[i]->getSourceValue()->getCoordinates(), patches[i]->getSourceValue()->getCoordinates());
  }
  EXPECT_NEAR(read[1]->getMeasuredValue()->getCoordinates()[0], averaged[0], 1e-4);
}

TEST_F(SessionData, TheAveragedSpectrumComesBackAsPassZero) {
  QVector<double> bands;
  // The ramp climbs from 0.05 to 0.05 + 0.02 * 35 = 0.75. No two bands are equal, so a shifted or
  // reversed order is caught.
  for (int k = 0; k < 36; ++k)
    bands << 0.05 + 0.02 * k;
  auto spectrum = std::make_shared<KvColorRef>(bands, Vantor::kvColorSpaceSpectral);
  spectrum->setStartingWavelength(380, 10);
  auto patch = std::make_shared<kvMeasuredPatch>(int64_t(1), cmykColour(20, 30, 40, 0), nullptr, QColor(), false);
  // The patch carries Lab and spectrum together; the checks below read the spectral value, which
  // is stored beside the Lab one.
  patch->setMeasuredValue(labColour(70, 5, 10), QColor(255, 255, 255), spectrum);
  const QVector<kvMeasuredPatchPtr> patches{patch};
  kvSessionData(&patches, 1, 2, 3, 4, 5, 2).SaveToFile(folder + "/spectral.xml");
  const auto read = kvSessionData(folder + "/spectral.xml").getMeasuredPatches();
  ASSERT_EQ(read.size(), 1);
  EXPECT_TRUE(read[0]->getHasMeasuredValue("spectral"));
  const KvColorRefPtr back = read[0]->getMeasuredSpectralValue();
  ASSERT_TRUE(back);
  const QVector<double> got = back->getCoordinates();
  ASSERT_EQ(got.size(), 36);
  for (int k = 0; k < 36; ++k)
    EXPECT_NEAR(got[k], bands[k], 1e-4) << k;
}

TEST_F(SessionData, SettingsAreCutTowardZeroAndNonNumbersReadZero) {
  // -3.5 gives -3, not -4, which tells truncation from rounding down.
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {{"12.9", 12}, {"-3.5", -3}, {"7", 7}, {"abc", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString file = folder + "/n.xml";
    // One text fills six attributes, so each getter meets each case. The leading QByteArray is
    // what makes the chain of + compile, since two plain literals cannot be added.
    vdt::test::writeFile(file, QByteArray("<VDTSessionData BlackCurve=\"") + c.text + "\" BlackStart=\"" + c.text +
                                   "\" GCRAmount=\"" + c.text + "\" ICCProfileVersion=\"" + c.text +
                                   "\" MaxBlack=\"" + c.text + "\" MaxCoverage=\"" + c.text +
                                   "\"><other/></VDTSessionData>");
    const kvSessionData s(file);
    // An unreadable number does not make the file unreadable: "abc" and the empty text still count
    // as read, with 0 as the setting.
    EXPECT_TRUE(s.wasRead());
    EXPECT_EQ(s.getBlackCurve(), c.value);
    EXPECT_EQ(s.getBlackStart(), c.value);
    EXPECT_EQ(s.getGCRAmount(), c.value);
    EXPECT_EQ(s.getICCProfileVersion(), c.value);
    EXPECT_EQ(s.getMaxBlack(), c.value);
    EXPECT_EQ(s.getMaxCoverage(), c.value);
    // The root holds a child of another name, which is passed over and does not become a patch.
    EXPECT_TRUE(s.getMeasuredPatches().isEmpty());
  }
}

TEST_F(SessionData, AnEmptySessionWritesTheSixAttributesInOrderAndNoChildren) {
  const QVector<kvMeasuredPatchPtr> none;
  const kvSessionData session(&none, 1, 2, 3, 4, 5, 2);
  session.SaveToFile(folder + "/e.xml");
  const QByteArray text = vdt::test::readFile(folder + "/e.xml");
  // The attributes stand in alphabetical order, not in constructor order: the 5 passed fifth is
  // written first, as BlackCurve. The closing "/>" proves there are no children, and a contains
  // check leaves room for an XML declaration.
  EXPECT_TRUE(text.contains("<VDTSessionData BlackCurve=\"5\" BlackStart=\"1\" GCRAmount=\"4\" "
                            "ICCProfileVersion=\"2\" MaxBlack=\"2\" MaxCoverage=\"3\"/>"))
      << text.toStdString();
  EXPECT_TRUE(kvSessionData(folder + "/e.xml").getMeasuredPatches().isEmpty());
}

TEST_F(SessionData, ForeignMissingAndDamagedFiles) {
  // Well-formed XML with another root element is no error: the session is merely marked as not
  // read and its settings stay 0. A missing file is reported the same way.
  vdt::test::writeFile(folder + "/foreign.xml", "<dictionary><entry key=\"a\" value=\"b\"/></dictionary>");
  const kvSessionData foreign(folder + "/foreign.xml");
  EXPECT_FALSE(foreign.wasRead());
  EXPECT_EQ(foreign.getMaxCoverage(), 0);
  EXPECT_FALSE(kvSessionData(folder + "/gone.xml").wasRead());
  // The right root, but the text breaks off inside a tag. Damaged XML throws, so callers must
  // handle this case apart from wasRead().
  vdt::test::writeFile(folder + "/bad.xml", "<VDTSessionData BlackCurve=\"1\"><kvPatch");
  EXPECT_THROW(kvSessionData(folder + "/bad.xml"), kvSessionData::ParseError);
  // A null patch list is refused by the constructor itself, before any save. An empty list is
  // accepted, as the tests around this one show.
  EXPECT_THROW(kvSessionData(nullptr, 0, 0, 0, 0, 0, 0), vdt::shell::MissingObjectException);
}

TEST_F(SessionData, AFailedWriteIsRaisedAndAnEmptyNameWritesNothing) {
  const QVector<kvMeasuredPatchPtr> none;
  // The name is taken by a folder.
  ASSERT_TRUE(QDir().mkpath(folder + "/taken.xml"));
  // A folder of that name blocks the write whatever rights the user running the test has.
  EXPECT_THROW(kvSessionData(&none, 1, 2, 3, 4, 5, 2).SaveToFile(folder + "/taken.xml"),
               vdt::shell::SaveFailedException);
  // A null name is skipped silently, so a caller cannot learn from SaveToFile that nothing was
  // stored.
  EXPECT_NO_THROW(kvSessionData(&none, 1, 2, 3, 4, 5, 2).SaveToFile(QString()));
}
