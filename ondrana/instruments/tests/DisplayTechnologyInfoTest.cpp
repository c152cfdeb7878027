#include "instruments/DisplayTechnologyInfo.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* key;
  int index;
  const char* name;
};

// Answers only the "QObject" context, so a text of another context stays.
class QObjectContextTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
    if (QLatin1String(context) != QLatin1String("QObject"))
      return QString();
    return QStringLiteral("tr:") + QString::fromUtf8(source);
  }
};

} // namespace

TEST(DisplayTechnologyInfo, GenericKeysGiveTheirIndexAndName) {
  const KeyCase cases[] = {
      {"Generic Type 1", 1, "Custom"},
      {"Generic Type 2", 2, "CRT"},
      {"Generic Type 17", 17, "Plasma"},
      {"Generic Type 20", 20, "Projector (RGBW Filter Wheel"},
      {"Generic Type 22", 22, "Projector"},
      {"Generic Type 23", 24, "PFS Phosphor"},
      {"__Generic CMF__", 23, "Generic"},
      {"WAC1057", 25, "Custom"},
      {"IOD210A", 26, "PHQシリーズ(Quamtum Dot)"},
      {"generic type 1", 0, ""},
      {"Generic Type 24", 0, ""},
      {"Generic Type 02", 0, ""},
      {"Generic Type 1 ", 0, ""},
      {"", 0, ""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = QString::fromUtf8(c.key);
    EXPECT_EQ(DisplayTechnologyInfo::genericTypeIndex(key), c.index);
    DisplayTechnologyInfo info{QString(), QString(), QString(), QString(), QString()};
    info.setCalibrationMatrix(key);
    EXPECT_EQ(info.calibrationMatrixKey(), key);
    EXPECT_EQ(info.genericTypeIndex(), c.index);
    EXPECT_EQ(info.calibrationMatrixName(), QString::fromUtf8(c.name));
  }
}

TEST(DisplayTechnologyInfo, AKeyOfNoGenericMatrixKeepsTheNameItHad) {
  DisplayTechnologyInfo info(QString(), QString(), QString(), QStringLiteral("Studio"), QString());
  info.setCalibrationMatrix(QStringLiteral("Factory 7"));
  EXPECT_EQ(info.genericTypeIndex(), 0);
  EXPECT_EQ(info.calibrationMatrixName(), QStringLiteral("Studio"));
  info.setCalibrationMatrixName(QStringLiteral("Mine"));
  EXPECT_EQ(info.calibrationMatrixName(), QStringLiteral("Mine"));
}

TEST(DisplayTechnologyInfo, NamesTranslateInTheQObjectContextExceptTheLast) {
  QObjectContextTranslator translator;
  QCoreApplication::installTranslator(&translator);
  const QMap<int, QString> names = DisplayTechnologyInfo::technologyNames();
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(names.size(), 26);
  EXPECT_FALSE(names.contains(0));
  EXPECT_EQ(names.value(2), QStringLiteral("tr:CRT"));
  EXPECT_EQ(names.value(24), QStringLiteral("tr:PFS Phosphor"));
  EXPECT_EQ(names.value(26), QString::fromUtf8("PHQシリーズ(Quamtum Dot)"));
  // Built once: later requests keep the first language.
  EXPECT_EQ(DisplayTechnologyInfo::technologyNames().value(2), QStringLiteral("tr:CRT"));
}

TEST(DisplayTechnologyInfo, ListSearchesIgnoreCase) {
  QList<DisplayTechnologyInfo> list;
  for (const char* key : {"Generic Type 9", "Factory WLED", "Generic Type 17"}) {
    DisplayTechnologyInfo info(QString::fromUtf8(key).toUpper(), QString(), QString(), QString(), QString());
    info.setCalibrationMatrix(QString::fromUtf8(key));
    list.append(info);
  }
  EXPECT_TRUE(DisplayTechnologyInfo::containsCalibrationKey(list, QStringLiteral("wled")));
  EXPECT_FALSE(DisplayTechnologyInfo::containsCalibrationKey(list, QStringLiteral("OLED")));
  EXPECT_EQ(DisplayTechnologyInfo::indexOfCalibrationKey(list, QStringLiteral("generic type 1")), 2);
  EXPECT_EQ(DisplayTechnologyInfo::indexOfCalibrationKey(list, QStringLiteral("generic")), 0);
  EXPECT_EQ(DisplayTechnologyInfo::indexOfCalibrationKey(list, QStringLiteral("CRT")), -1);
  EXPECT_EQ(DisplayTechnologyInfo::indexOfFirstText(list, QStringLiteral("factory")), 1);
  EXPECT_EQ(DisplayTechnologyInfo::indexOfFirstText({}, QStringLiteral("x")), -1);
}

TEST(DisplayTechnologyInfo, RidesInAVariantAsCalibrationMatrix) {
  const int id = DisplayTechnologyInfo::metaTypeId();
  EXPECT_EQ(QMetaType::type("CalibrationMatrix"), id);
  DisplayTechnologyInfo info;
  info.setCalibrationMatrix(QStringLiteral("Generic Type 5"));
  const QVariant v = QVariant::fromValue(info);
  EXPECT_EQ(v.value<DisplayTechnologyInfo>().calibrationMatrixName(), QStringLiteral("CCFL Type3"));
}
