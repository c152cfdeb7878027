#pragma once
// Small conversions between the colour engine's values and the program's:
// daylight chromaticities, colour-space names, name-value maps, arrays.

#include "core/BlackCoordinate.h"
#include "core/ColorEngine.h"
#include "core/IlluminationModeList.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

struct _KvColor;
class TestChartInfo;
namespace KvCT {
class MeasuredColorValue;
class PatchVec;
}

class VantorUtilities {
  Q_DECLARE_TR_FUNCTIONS(VantorUtilities)

 public:
  // x and y of the daylight illuminant of that temperature; empty on failure.
  static QList<double> convertColorTempTo_xy(int kelvin);
  // 0..3: D50, D55, D65, D75 (5003, 5503, 6504, 7504 K); others pass -1 K.
  static QList<double> standardDaylight_xy(int index);
  // Short names; empty for codes without one (the spectral code included).
  static QString colorSpaceName(int colorSpace);

  static void toNameValueMap(int64_t map, const QMap<QString, QString>& pairs);
  static bool toNameValueMap(int64_t map, const QMap<QString, QString>& pairs, QString& message);
  static bool addNameValue(int64_t map, int64_t name, int64_t value);
  static bool addNameValue(int64_t map, const QString& name, const QString& value);
  // The same, giving the engine's status (-1 when a string could not be made).
  static int64_t addNameValueStatus(int64_t map, const QString& name, const QString& value);
  static QMap<QString, QString> fromNameValueMap(int64_t map);
  static bool fromNameValueMap(int64_t map, QMap<QString, QString>& pairs, QString& message);
  static bool loadCxf3NameValueMap(int64_t map, QMap<QString, QString>& pairs);

  static QList<double> toDoubleList(const double* values, int count);
  static void toDoubleArray(const QList<double>& values, double* out);
  // Number of points; -1 when an array is missing or the list is empty.
  static int curvePointsToArrays(const QList<BlackCoordinate>& points, double* x, double* y);

  static int channelCountForKindFlag(int kindFlag);
  static int channelCountForColorSpace(int colorSpace);
  static int colorSpaceForChannelCount(int channels);
  // A new engine colour the caller releases; 0 when the engine refuses it.
  static int64_t colorFromDoubleList(const QList<double>& values);
  static void doubleVectorToArray(const QVector<double>& values, double* out);
  static QVector<double> arrayToDoubleVector(const double* values, int count);
  static QList<double> arrayRangeToList(const double* values, int first, int last);
  static int preferredColorSpace(const KvCT::MeasuredColorValue& color);

  // The chart's extra-ink names on printer-profile parameters, in channel
  // order; true without names for RGB and CMYK.
  static bool setExtraColorNames(int64_t params, TestChartInfo& chart);
  // One engine handle per patch of its measured colour in `condition`; the
  // handles stay the patches'. False at the first patch without one. With
  // `preferred`, a patch's value of that space where it holds one.
  static bool measuredColorHandles(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors,
                                   KvCT::KvColorSpace preferred = KvCT::KvCS_None);
  // The CxF3 text an ICC profile carries; empty when none.
  static QString profileCxfData(const QString& profilePath);
};
