/*
 * Builds the input of the report tests: a chart whose values follow from the patch index, a set
 * judged on given patches, and a temporary skin with a plain logo. The values repeat from run to
 * run, so results can be worked out by hand.
 */
#include "ReportFixture.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>

namespace verifytest {

QVector<kvMeasuredPatchPtr> measuredChart(int n) {
  QStringList names;
  // Index 0 is A1, 23 is A24 and 24 is B1. From 624 on the letters start again and names repeat.
  for (int i = 0; i < n; ++i)
    names << QString(QLatin1Char(char('A' + i / 24 % 26))) + QString::number(i % 24 + 1);
  auto patches = patchesNamed(names);
  for (int i = 0; i < n; ++i) {
    auto d = patches[i]->getDelta();
    // ΔE runs from 0.5 to 4.4 and starts over every 40 patches.
    setDeltaE(d, (5 + i % 40) / 10.0);
    d->DeltaH = (6 + i % 10) / 20.0;
    d->DeltaCh = (4 + i % 12) / 20.0;
    d->CMYKValues = {double(i * 7 % 101), double(i * 13 % 101), double(i * 29 % 101), double(i % 3 * 20)};
    d->referenceLabValues = {90.0 - i % 80, double(i % 60) - 30, 20.0 - i % 40};
    d->MeasuredLabValues = {90.4 - i % 80, double(i % 60) - 29.5, 20.3 - i % 40};
    d->SimulationColor = {QColor::fromHsv(i * 37 % 360, 180, 220), QColor::fromHsv(i * 37 % 360, 170, 210)};
  }
  return patches;
}

std::unique_ptr<QC> judgedSet(const QList<QPair<QString, QString>>& attributes,
                              const QVector<kvMeasuredPatchPtr>& patches) {
  QDomDocument doc;
  return std::make_unique<QC>(element(doc, attributes), patches, 4, "", "");
}

LogoSkin::LogoSkin() {
  const QString resources = vdt::test::makeTempFolder("skin");
  QDir().mkpath(resources + "/graphics/verification");
  QImage logo(400, 126, QImage::Format_RGB32);
  logo.fill(QColor(20, 90, 160));
  logo.save(resources + "/graphics/verification/VerdantoLogo.png");
  // The override must precede Reset() and Setup(), which load the graphics anew. It is static, so
  // two of these objects must not overlap.
  Extensions::setResourceFolderOverride(resources);
  GraphicsLibrary::Reset();
  GraphicsLibrary::Setup();
}

LogoSkin::~LogoSkin() {
  Extensions::setResourceFolderOverride(QString());
  GraphicsLibrary::Reset();
}

} // namespace verifytest
