/*
 * Turns a matrix key into a small generic index and that index into a translated
 * display-technology name, and searches lists of entries by text. setCalibrationMatrix runs the
 * whole chain, genericTypeIndex first and technologyNames after it. The variant type id and the
 * name map are function-local statics shared by all instances and filled on first use.
 */
#include "instruments/DisplayTechnologyInfo.h"

#include <QCoreApplication>

#include <mutex>

// Registers the variant type as a side effect, so its name is known to Qt once an entry has been
// constructed.
DisplayTechnologyInfo::DisplayTechnologyInfo() { metaTypeId(); }

DisplayTechnologyInfo::DisplayTechnologyInfo(const QString& text1, const QString& text2, const QString& text3,
                                             const QString& name, const QString& key)
    : text1_(text1), text2_(text2), text3_(text3), calibrationMatrixName_(name), calibrationMatrixKey_(key) {
  // genericTypeIndex_ stays 0 here, even for a generic key; setCalibrationMatrix is the method
  // that derives it.
  metaTypeId();
}

DisplayTechnologyInfo::~DisplayTechnologyInfo() = default;

int DisplayTechnologyInfo::metaTypeId() {
  // The static makes the registration run once; later calls return the stored id.
  static const int id = qRegisterMetaType<DisplayTechnologyInfo>("CalibrationMatrix");
  return id;
}

void DisplayTechnologyInfo::setCalibrationMatrix(const QString& key) {
  calibrationMatrixKey_ = key;
  genericTypeIndex_ = genericTypeIndex(key);
  // With index 0 the name is left as it was, so a name set beforehand survives a key that is not
  // generic.
  if (genericTypeIndex_ != 0)
    calibrationMatrixName_ = technologyNames().value(genericTypeIndex_);
}

int DisplayTechnologyInfo::genericTypeIndex(const QString& key) {
  static const QLatin1String prefix("Generic Type ");
  if (key.startsWith(prefix)) {
    const QString number = key.mid(prefix.size());
    // Compares with the decimal text of n instead of parsing, so the match is exact: "Generic Type
    // 7" gives 7, while "Generic Type 07" gives 0.
    for (int n = 1; n <= 22; ++n)
      if (number == QString::number(n))
        return n;
    // Shifted by one because 23 is taken by the key "__Generic CMF__" below.
    if (number == QLatin1String("23"))
      return 24;
  }
  if (key == QLatin1String("WAC1057"))
    return 25;
  if (key == QLatin1String("IOD210A"))
    return 26;
  if (key == QLatin1String("__Generic CMF__"))
    return 23;
  return 0;
}

QMap<int, QString> DisplayTechnologyInfo::technologyNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    static const char* const sources[] = {
        QT_TRANSLATE_NOOP("QObject", "Custom"),
        QT_TRANSLATE_NOOP("QObject", "CRT"),
        QT_TRANSLATE_NOOP("QObject", "CCFL"),
        QT_TRANSLATE_NOOP("QObject", "CCFL Type2"),
        QT_TRANSLATE_NOOP("QObject", "CCFL Type3"),
        QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL"),
        QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL Type2"),
        QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL Type3"),
        QT_TRANSLATE_NOOP("QObject", "White LED"),
        QT_TRANSLATE_NOOP("QObject", "White LED Type2"),
        QT_TRANSLATE_NOOP("QObject", "White LED Type3"),
        QT_TRANSLATE_NOOP("QObject", "RGB LED"),
        QT_TRANSLATE_NOOP("QObject", "RGB LED Type2"),
        QT_TRANSLATE_NOOP("QObject", "RGB LED Type3"),
        QT_TRANSLATE_NOOP("QObject", "OLED"),
        QT_TRANSLATE_NOOP("QObject", "AMOLED"),
        QT_TRANSLATE_NOOP("QObject", "Plasma"),
        QT_TRANSLATE_NOOP("QObject", "GB-LED"),
        QT_TRANSLATE_NOOP("QObject", "Projector (RGB Filter Wheel)"),
        // The missing parenthesis is part of the translation key.
        QT_TRANSLATE_NOOP("QObject", "Projector (RGBW Filter Wheel"),
        QT_TRANSLATE_NOOP("QObject", "Projector (RGBCMY Filter Wheel)"),
        QT_TRANSLATE_NOOP("QObject", "Projector"),
        QT_TRANSLATE_NOOP("QObject", "Generic"),
        QT_TRANSLATE_NOOP("QObject", "PFS Phosphor"),
        QT_TRANSLATE_NOOP("QObject", "Custom"),
    };
    // The map is numbered from 1, so 0 stays free for "not generic". The bound must equal the
    // number of sources: sources[0] becomes name 1, sources[23], "PFS Phosphor", becomes name 24.
    // Inserting an entry in the middle would shift the later names away from the indexes that
    // genericTypeIndex returns.
    for (int i = 0; i < 25; ++i)
      names.insert(i + 1, QCoreApplication::translate("QObject", sources[i]));
    // A product name, shown as it stands.
    names.insert(26, QString::fromUtf8("PHQシリーズ(Quamtum Dot)"));
  }
  return names;
}

bool DisplayTechnologyInfo::containsCalibrationKey(const QList<DisplayTechnologyInfo>& list, const QString& text) {
  return indexOfCalibrationKey(list, text) >= 0;
}

int DisplayTechnologyInfo::indexOfCalibrationKey(const QList<DisplayTechnologyInfo>& list, const QString& text) {
  // The first match wins. An empty text is contained in every string, so it finds entry 0 of a
  // list that is not empty.
  for (int i = 0; i < list.size(); ++i)
    if (list.at(i).calibrationMatrixKey_.contains(text, Qt::CaseInsensitive))
      return i;
  return -1;
}

int DisplayTechnologyInfo::indexOfFirstText(const QList<DisplayTechnologyInfo>& list, const QString& text) {
  for (int i = 0; i < list.size(); ++i)
    if (list.at(i).text1_.contains(text, Qt::CaseInsensitive))
      return i;
  return -1;
}
