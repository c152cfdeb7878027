#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfTestSupport.h"

#include "core/TestChartInfo.h"
#include "app/Customization.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/PatchVec.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <lcms2.h>

using namespace cxftest;

namespace {

QStringList mainLogLines() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  return QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

bool mainLogHas(const QString& text) {
  for (const QString& line : mainLogLines())
    if (line.contains(text))
      return true;
  return false;
}

// An ICC profile made with LittleCMS, carrying `cxf` in the CxF3 tag when
// given.
QString writeProfile(const QString& name, const QByteArray& cxf) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("cxfwrapper")) + "/" + name;
  cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
  if (!cxf.isEmpty()) {
    // A 'data' tag: type, four reserved bytes, the binary flag, the text.
    QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
    tag += cxf;
    cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  }
  cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
  cmsCloseProfile(profile);
  return path;
}

struct RecordedWarnings {
  RecordedWarnings() {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString& text) {
          kinds << kind;
          titles << title;
          texts << text;
        });
  }
  ~RecordedWarnings() { MessagePresenter::setPresenter({}); }
  QList<MessagePresenter::Kind> kinds;
  QStringList titles;
  QStringList texts;
};

}  // namespace

TEST(CxfWrapper, OneInstanceServesTheProcess) {
  ASSERT_NE(CxfWrapper::instance(), nullptr);
  EXPECT_EQ(CxfWrapper::instance(), CxfWrapper::instance());
}

TEST(CxfWrapper, CalibrationStandardFromText) {
  const struct {
    const char* text;
    eDeviceCalibrationStandard standard;
  } cases[] = {
      {"measured with KvGA calibration", kCalibrationStandardKvGA},
      {"nist", kCalibrationStandardNIST},
      {"NIST and KvGA", kCalibrationStandardKvGA},
      {"", kCalibrationStandardUnknown},
      {"Reference - External standard", kCalibrationStandardReference},
      {"fmdi", kCalibrationStandardFmDI},
      {"XX kvdi", kCalibrationStandardKvDI},
      {"nothing known here", kCalibrationStandardUnknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CxfWrapper::calibrationStandardFromText(QString::fromUtf8(c.text)), c.standard) << c.text;
}

TEST(CxfWrapper, ExtraInkNamesFollowTheChartsColourSpace) {
  useBundledEngine();
  int64_t err = 0;
  const int64_t params = engine().call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  ASSERT_NE(params, 0);
  TestChartInfo chart;
  const char* inks[] = {"Orange", "Green", "Violet", "Gold"};
  for (int channel = 1; channel <= 4; ++channel)
    chart.setPlusNColor(channel, PlusNColor(channel, QString::fromUtf8(inks[channel - 1]), 60, 10, 10));

  chart.colorSpace = 5;
  EXPECT_TRUE(CxfWrapper::instance()->setExtraColorNames(params, chart));
  int64_t message = 0;
  const int64_t text =
      engine().call(VDT_FN(KvMarshalProfileParamsToCxf3), params, &message, &err);
  ASSERT_NE(text, 0);
  const QString cxf = stringText(text);
  releaseString(text);
  releaseString(message);
  int last = -1;
  for (const char* ink : inks) {
    const int at = cxf.indexOf(QString::fromUtf8(ink));
    EXPECT_GT(at, last) << ink;
    last = at;
  }

  chart.colorSpace = 1;
  EXPECT_TRUE(CxfWrapper::instance()->setExtraColorNames(params, chart));
  chart.colorSpace = 0;
  EXPECT_TRUE(CxfWrapper::instance()->setExtraColorNames(params, chart));
  chart.colorSpace = 6;
  EXPECT_FALSE(CxfWrapper::instance()->setExtraColorNames(params, chart));
  EXPECT_TRUE(mainLogHas("Unsupported colorspace: 6"));
  chart.colorSpace = -1;
  EXPECT_FALSE(CxfWrapper::instance()->setExtraColorNames(params, chart));
  EXPECT_TRUE(mainLogHas("Unsupported colorspace: -1"));
  engine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
}

TEST(CxfWrapper, MeasuredColoursAreThePatchesOwnHandles) {
  useBundledEngine();
  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  ASSERT_TRUE(vec.newPatches(3));
  for (int i = 0; i < 3; ++i)
    vec[i].addMeasuredColor(eIlluminationM1,
                            new KvCT::LabColorValue({10.0 * (i + 1), 1.0, -2.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  QVector<_KvColor*> colors;
  ASSERT_TRUE(CxfWrapper::instance()->kvMeasuredColors(vec, eIlluminationM1, colors));
  ASSERT_EQ(colors.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const int64_t handle = int64_t(reinterpret_cast<intptr_t>(colors[i]));
    EXPECT_EQ(colorSpaceOf(handle), 1);
    EXPECT_NEAR(coordinates(handle, 3)[0], 10.0 * (i + 1), 1e-9);
  }

  // No M2 reading: nothing to hand over.
  QVector<_KvColor*> none;
  EXPECT_FALSE(CxfWrapper::instance()->kvMeasuredColors(vec, eIlluminationM2, none));
  // A patch without the reading stops the list there.
  patches.insert(1, KvCT::Patch());
  QVector<_KvColor*> partial;
  EXPECT_FALSE(CxfWrapper::instance()->kvMeasuredColors(vec, eIlluminationM1, partial));
}

TEST(CxfWrapper, ProfileCxfDataIsTheEmbeddedText) {
  useBundledEngine();
  RecordedWarnings warnings;
  const QByteArray cxf = QString::fromUtf8("<cc:CxF>Gr\xc3\xbcn</cc:CxF>").toUtf8();
  const QString with = writeProfile("with.icc", cxf);
  EXPECT_EQ(CxfWrapper::instance()->profileCxfData(with), QString::fromUtf8(cxf));
  EXPECT_TRUE(CxfWrapper::instance()->checkProfileHasCxfData(with));
  EXPECT_TRUE(warnings.texts.isEmpty());

  const QString without = writeProfile("without.icc", QByteArray());
  EXPECT_EQ(CxfWrapper::instance()->profileCxfData(without), QString());
  EXPECT_FALSE(CxfWrapper::instance()->checkProfileHasCxfData(without));
  // The check only answers; the profile check of the workflow shows the box.
  EXPECT_TRUE(warnings.texts.isEmpty());

  EXPECT_EQ(CxfWrapper::instance()->profileCxfData(vdt::test::homeFolder() + "/absent.icc"), QString());
}
