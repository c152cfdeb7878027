/*
 * Wraps the engine's string and colour calls, made through the binder's library, so that callers
 * see Qt and standard types. Failures come back as plain values: handle 0, a null QString or an
 * empty vector.
 */
#include "EngineFace.h"
#include "ExportedFunctions.h"

#include <QVector>

#include <cwchar>

namespace vdt::engine {

namespace {
vdt::binder::Library& vantor() { return vdt::binder::vantor(); }
} // namespace

int64_t newString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const int64_t string = vantor().call(VDT_FN(KvUniStringCreate), utf8.constData());
  // A negative result counts as a failure too, so callers need to test for 0 only.
  return string > 0 ? string : 0;
}

int64_t newWideString(const QString& text) {
  static_assert(sizeof(wchar_t) == 4, "the engine takes 32-bit wide characters");
  const QVector<uint> units = text.toUcs4();
  std::vector<wchar_t> wide(units.begin(), units.end());
  // toUcs4() adds no terminator, and the engine is given no length.
  wide.push_back(L'\0');
  const int64_t string = vantor().call(VDT_FN(KvUniStringCreateFromWide), wide.data());
  return string > 0 ? string : 0;
}

QString utf8Text(int64_t string) {
  if (!string)
    return QString();
  const char* utf8 = vantor().call(VDT_FN(KvUniStringToUtf8), string);
  return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString wideText(int64_t string) {
  if (!string)
    return QString();
  const wchar_t* wide = vantor().call(VDT_FN(KvUniStringToWide), string);
  return wide ? QString::fromWCharArray(wide, int(std::wcslen(wide))) : QString();
}

std::vector<double> coordinates(int64_t colour, int64_t* error) {
  int64_t status = 0;
  const int64_t count = vantor().call(VDT_FN(KvColorGetNumberOfCoordinates), colour, &status);
  // A count of 0 with status 0 also ends here: the result is empty while error says 0, so callers
  // must check both.
  if (status != 0 || count <= 0) {
    if (error)
      *error = status;
    return {};
  }
  std::vector<double> values(size_t(count), 0.0);
  const bool read = vantor().call(VDT_FN(KvColorGetCoordinates), colour, values.data(), &status) != 0;
  if (error)
    *error = status;
  if (!read || status != 0)
    return {};
  return values;
}

} // namespace vdt::engine
