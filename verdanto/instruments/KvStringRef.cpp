/*
 * Creates framework strings from Qt texts, numbers, files and arrays, and reads them back. Strings
 * made by a Create or Copy call are wrapped as owned, those from getters as borrowed through
 * kvBorrowedString. The combining methods build a new string and append to that, so the receiver
 * keeps its text.
 */
#include "KvStringRef.h"
#include "ExportedFunctions.h"

#include "KvArrayRef.h"
#include "KvFramework.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

KvStringRef::KvStringRef() { adopt(kvfw::function(VDT_FN(KvStringCreate))(), true); }

KvStringRef::KvStringRef(const std::shared_ptr<KvArrayRef>& components, const std::shared_ptr<KvStringRef>& separator) {
  auto fn = kvfw::function(VDT_FN(KvStringCreateWithArray));
  const int64_t c = kvfw::handleOf(components, "components");
  const int64_t s = kvfw::handleOf(separator, "separator");
  // Without a string nothing is adopted, and the wrapper keeps its initial state: zero handle, not
  // owning.
  if (const int64_t h = fn(c, s))
    adopt(h, true);
}

std::shared_ptr<KvStringRef> KvStringRef::fromText(const QString& text) {
  // The call gets a pointer into this array, so the array must stay alive until the call returns.
  const QByteArray bytes = text.toUtf8();
  auto fn = kvfw::function(VDT_FN(KvStringCreateWithCString));
  return kvWrap<KvStringRef>(fn(bytes.constData()), true);
}

std::shared_ptr<KvStringRef> KvStringRef::fromNumber(double value) {
  auto fn = kvfw::function(VDT_FN(KvStringCreateWithDouble));
  return kvWrap<KvStringRef>(fn(value), true);
}

std::shared_ptr<KvStringRef> KvStringRef::fromFile(const QString& item) {
  // Held in a local so that the path string lives through the call that reads its handle.
  const auto path = fromText(x_unixPath(item));
  auto fn = kvfw::function(VDT_FN(KvStringCreateWithFile));
  const int64_t h = fn(path->handle());
  // A wrapper that holds nothing when the file gave no string.
  return h ? kvWrap<KvStringRef>(h, true) : kvWrap<KvStringRef>(0, false);
}

QString KvStringRef::toText() const {
  if (!handle())
    return QString();
  // fromUtf8 copies the bytes, so the result does not depend on this string living on.
  const char* bytes = kvfw::function(VDT_FN(KvStringGetCString))(handle());
  return bytes ? QString::fromUtf8(bytes) : QString();
}

double KvStringRef::toDouble() const {
  if (!handle())
    return 0;
  return kvfw::function(VDT_FN(KvStringGetDoubleValue))(handle());
}

bool KvStringRef::toBool() const {
  if (!handle())
    return false;
  return kvfw::function(VDT_FN(KvStringGetBoolValue))(handle());
}

// Unlike the conversions above, this asks the framework even for a zero handle.
int64_t KvStringRef::length() const { return kvfw::function(VDT_FN(KvStringGetLength))(handle()); }

std::shared_ptr<KvArrayRef> KvStringRef::componentsSeparatedByString(const std::shared_ptr<KvStringRef>& separator) const {
  auto fn = kvfw::function(VDT_FN(KvStringCopyComponents));
  const int64_t s = kvfw::handleOf(separator, "separator");
  return kvWrap<KvArrayRef>(fn(handle(), s), true);
}

std::shared_ptr<KvStringRef> KvStringRef::add(const QString& text) const {
  // The owned copy is seen as a string with a reference of its own; the
  // copy's wrapper goes at once and gives the owned reference back.
  std::shared_ptr<KvStringRef> result = copy()->asKvString();
  const QByteArray bytes = text.toUtf8();
  kvfw::function(VDT_FN(KvStringAppendCString))(result->handle(), bytes.constData());
  return result;
}

// Starts from an empty string and appends the text first, then this string: "b" with addRight("a")
// gives "ab".
std::shared_ptr<KvStringRef> KvStringRef::addRight(const QString& text) const {
  auto result = std::make_shared<KvStringRef>();
  const QByteArray bytes = text.toUtf8();
  kvfw::function(VDT_FN(KvStringAppendCString))(result->handle(), bytes.constData());
  kvfw::function(VDT_FN(KvStringAppendString))(result->handle(), handle());
  return result;
}

// A relative item is resolved against the current directory. For example "/a//b/../c/" is cleaned
// to "/a/c", split into "a" and "c", and joined again as "/a/c". The root splits into no names,
// which leaves just "/".
QString KvStringRef::x_unixPath(const QString& item) {
  if (item.isEmpty())
    return QString();
  const QString absolute = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
  const QStringList names = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return QStringLiteral("/") + names.join(QLatin1Char('/'));
}

std::shared_ptr<KvStringRef> kvBorrowedString(vdt::binder::Exported<int64_t(int64_t)> function, int64_t receiver) {
  return kvWrap<KvStringRef>(kvfw::function(function)(receiver), false);
}
