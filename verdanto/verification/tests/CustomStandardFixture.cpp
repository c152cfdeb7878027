/*
 * Turns text rows into measurement charts and prepares each custom standard test to run on the
 * built engine library. SetUp points the binder at that library, clears the engine's error state,
 * and only then creates the skin whose root receives the two display profiles.
 */
#include "CustomStandardFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "Vantor.h"
#include "InstrumentFramework.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdlib>

namespace customtest {

kvChartMeasurementGridPtr chartOf(const QStringList& rows, int64_t columns, int64_t rowCount) {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (const QString& row : rows) {
    const QStringList f = row.split(QLatin1Char('\t'));
    names << f.value(0);
    QVector<double> v;
    for (int i = 1; i < 8; ++i)
      v << f.value(i).toDouble();
    sources << std::make_shared<KvColorRef>(QVector<double>{v[0], v[1], v[2], v[3]}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{v[4], v[5], v[6]}, Vantor::kvColorSpaceLab);
  }
  return std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, columns, rowCount,
                                                  Vantor::KvInstrumentLayoutTypes(3), true);
}

QStringList filesBelow(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    out << QDir(folder).relativeFilePath(it.next());
  // QDirIterator promises no order, so sorting keeps comparisons with a fixed list stable.
  out.sort();
  return out;
}

void CustomStandardTest::SetUp() {
  // The preview registers with the instrument framework of this build; no
  // simulated instrument is attached.
  vdt::test::useBuiltInstrumentFramework();
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  // The variable is set before this reset, so a later bind finds the new path.
  vdt::binder::vantor().reset();
  Vantor::LastError = 0;
  skin = std::make_unique<skintest::TestSkin>();
  QDir().mkpath(skin->root() + QStringLiteral("/profiles"));
  for (const char* name : {"sRGB-Profile.icc", "Korvel Generic Lab Profile.icm"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/") + QLatin1String(name),
                            skin->root() + QStringLiteral("/profiles/") + QLatin1String(name)));
}

void CustomStandardTest::TearDown() { skin.reset(); }

QString CustomStandardTest::supportFolder() { return Extensions::GetSupportFolder(QStringLiteral("VIZi3")); }

}  // namespace customtest
