// After a profiling run of the virtual "DDC Panel" through the program's
// frame, with the new profile saved and installed from the profile page,
// the measurement page's chart draws its targets through that profile (the
// toolkit's absolute colorimetric intent): the white target stays
// (255, 255, 255), and a colour target is drawn as LittleCMS draws it
// through the installed profile.

#include "DisplayRunSupport.h"

#include "ColorChart.h"
#include "ColorSample.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayMeasurementView.h"
#include "ProfilesDirectory.h"
#include "WorkflowSettings.h"

#include <QImage>
#include <QPainter>

#include <lcms2.h>

#include <optional>

using namespace displayrun;

namespace displaychartafterprofiling {

// The target's RGB of a sample, if it has one.
std::optional<QColor> targetRgb(const ColorSample& sample) {
  KvCT::ColorValue* target = nullptr;
  const KvCT::Patch& patch = sample.patch();
  if (!patch.targetColor(target) || !target || target->colorSpace() != KvCT::KvCS_RGB)
    return std::nullopt;
  const std::vector<double>& v = target->coordinates();
  return QColor(int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2])));
}

// What the sample paints in its target's corner (the upper left triangle).
QColor paintedTarget(ColorSample& sample) {
  QImage picture(sample.size(), sample.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  sample.paint(&painter, nullptr, nullptr);
  painter.end();
  return picture.pixelColor(sample.size() / 4, sample.size() / 4);
}

// An sRGB colour through the profile to 8-bit display RGB, LittleCMS's
// absolute colorimetric intent with its default observer.
QColor throughProfile(const QString& profile, const QColor& srgb) {
  cmsHPROFILE source = cmsCreate_sRGBProfile();
  cmsHPROFILE display = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  QColor out;
  if (display) {
    cmsHTRANSFORM t =
        cmsCreateTransform(source, TYPE_RGB_8, display, TYPE_RGB_8, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    if (t) {
      const uint8_t in[3] = {uint8_t(srgb.red()), uint8_t(srgb.green()), uint8_t(srgb.blue())};
      uint8_t rgb[3] = {};
      cmsDoTransform(t, in, rgb, 1);
      out = QColor(rgb[0], rgb[1], rgb[2]);
      cmsDeleteTransform(t);
    }
    cmsCloseProfile(display);
  }
  cmsCloseProfile(source);
  return out;
}

class DisplayChartAfterProfiling : public DisplayRun {};

}  // namespace displaychartafterprofiling

using namespace displaychartafterprofiling;

TEST_F(DisplayChartAfterProfiling, TheChartsWhiteTargetStaysWhiteThroughTheNewProfile) {
  WorkflowSettings::instance()->setSaveToSystemFolder(false);
  WorkflowSettings::instance()->setSaveToUserFolder(true);
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();

  // The profile saved and installed from the profile page.
  auto* page = frame->pageAs<DisplayIccProfileView>(QStringLiteral("gDisplayIccProfileView"));
  auto* model = frame->pageAs<DisplayIccProfileModel>(QStringLiteral("gDisplayIccProfileModel"));
  ASSERT_TRUE(page && model);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 20)));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->isVisible(); }, 5000));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->ui.createProfileButton->isEnabled(); }, 5000));
  QSignalSpy installed(page, &DisplayIccProfileView::sgEnableDisplayQA);
  page->ui.createProfileButton->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !installed.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
  ASSERT_TRUE(installed.first().at(0).toBool()) << boxes.join('\n').toStdString();
  const QString profile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  const auto bytes = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  ASSERT_FALSE(bytes(profile).isEmpty());
  ASSERT_EQ(bytes(profile), bytes(model->profilePath()));

  // A version 4 display profile: the PCS white in 'wtpt'.
  {
    cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetEncodedICCversion(h) >> 24, 4u);
    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
    ASSERT_NE(wtpt, nullptr);
    EXPECT_NEAR(wtpt->X, 0.9642, 1e-4);
    EXPECT_NEAR(wtpt->Y, 1.0, 1e-4);
    EXPECT_NEAR(wtpt->Z, 0.8249, 1e-4);
    cmsCloseProfile(h);
  }

  // The measurement page's chart of the run's targets.
  auto* measurement = frame->pageAs<DisplayMeasurementView>(QStringLiteral("_displayMeasurementView"));
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 19)));
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] {
        measurement = frame->pageAs<DisplayMeasurementView>(QStringLiteral("_displayMeasurementView"));
        return measurement && measurement->isVisible() && !measurement->chart()->items().isEmpty();
      },
      5000));
  ColorSample* white = nullptr;
  ColorSample* colour = nullptr;
  for (QGraphicsItem* item : measurement->chart()->items()) {
    auto* sample = dynamic_cast<ColorSample*>(item);
    const std::optional<QColor> rgb = sample ? targetRgb(*sample) : std::nullopt;
    if (!rgb)
      continue;
    if (*rgb == QColor(255, 255, 255))
      white = sample;
    else if (rgb->red() != rgb->green() || rgb->green() != rgb->blue())
      colour = sample;
  }
  ASSERT_TRUE(white && colour);
  for (ColorSample* sample : {white, colour})
    sample->displayMode = ColorSample::TargetOnly;
  EXPECT_EQ(paintedTarget(*white).name().toStdString(), "#ffffff");
  const QColor target = *targetRgb(*colour);
  const QColor expected = throughProfile(profile, target);
  const QColor painted = paintedTarget(*colour);
  const std::string what = target.name().toStdString() + " painted " + painted.name().toStdString() +
                           ", through the profile " + expected.name().toStdString();
  EXPECT_LE(std::abs(painted.red() - expected.red()), 1) << what;
  EXPECT_LE(std::abs(painted.green() - expected.green()), 1) << what;
  EXPECT_LE(std::abs(painted.blue() - expected.blue()), 1) << what;
  measurement->grab().save(QDir::tempPath() + QStringLiteral("/display-chart-after-profiling.png"));
  MessagePresenter::setAsker({});
}
