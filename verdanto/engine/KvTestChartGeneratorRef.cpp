#include "KvTestChartGeneratorRef.h"
#include "ExportedFunctions.h"

#include "Extensions.h"
#include "KvUniString.h"
#include "Localize.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// ---- KvImage -----------------------------------------------------------------------

KvImage::KvImage(int64_t h) { handle = h; }
// destroy() has to run in this destructor and not in the base class's: once this part of the
// object is gone, a virtual call no longer reaches the cleanup() below.
KvImage::~KvImage() { destroy(); }
// Counterpart of KvTestChartHBITMAPCreate, whose handle BITMAPCreate wraps in this class.
void KvImage::cleanup() { Vantor::call(VDT_FN(KvTestChartHBITMAPRelease), handle); }

// ---- Creation ------------------------------------------------------------------------

KvTestChartGeneratorRef::KvTestChartGeneratorRef(const QVector<KvColorRefPtr>* patches) {
  if (!patches)
    Vantor::missing("KvTestChartGeneratorRef: no patches");
  theCount = patches->size();
  deviceType = -1;
  // The engine takes the handles as one packed array of 8 bytes each: the third patch lies at
  // bytes 16 to 23.
  QByteArray buffer(int(theCount) * 8, '\0');
  for (int i = 0; i < patches->size(); ++i) {
    // A null colour raises before the engine is called, so no generator handle exists yet that
    // would have to be released.
    if (!patches->at(i))
      Vantor::missing("KvTestChartGeneratorRef: no patch colour");
    const int64_t h = patches->at(i)->getHandle();
    std::memcpy(buffer.data() + 8 * i, &h, 8);
  }
  int64_t error = 0;
  // An empty patch list is passed as a null pointer with count 0, since constData() of an empty
  // QByteArray is not null.
  const int64_t h = Vantor::call(VDT_FN(KvTestChartGeneratorCreate), theCount ? reinterpret_cast<const int64_t*>(buffer.constData()) : nullptr,
      int32_t(theCount), &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvTestChartGeneratorRef::KvTestChartGeneratorRef(Vantor::KvColorSpace space) {
  // theCount keeps its default of 0 here, as the wrapper does not know the patches of a default
  // chart. GetNumberOfPages then has nothing to correct, and the slug line ends in 0.
  deviceType = -1;
  int64_t error = 0;
  const int64_t h =
      Vantor::call(VDT_FN(KvTestChartGeneratorCreateDefaultChart), space, &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvTestChartGeneratorRef::~KvTestChartGeneratorRef() { destroy(); }

void KvTestChartGeneratorRef::cleanup() { Vantor::call(VDT_FN(KvTestChartGeneratorRelease), handle); }

// ---- Plain queries --------------------------------------------------------------------

namespace {
// A number of a settings file as a 32-bit code, truncated toward zero.
int32_t code32(double v) {
  // Infinity and NaN have no integer value and become 0.
  if (!std::isfinite(v))
    return 0;
  // Clamped before the cast, because converting an out-of-range double to int32_t is undefined:
  // 3.9 gives 3, -3.9 gives -3 and 3e9 gives 2147483647.
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}
// A whole-number percentage from the engine's double.
int64_t wholePercent(double v) {
  if (!std::isfinite(v))
    return 0;
  // Rounds halves away from zero, so 49.5 gives 50. The clamp keeps the value well inside the
  // range llround can return.
  return std::llround(std::clamp(v, -1e15, 1e15));
}
} // namespace

// This and the following queries ask the engine on each call and keep nothing in the wrapper, so
// no stored copy needs updating after a setter.
int32_t KvTestChartGeneratorRef::GetMaximumNumberPatchRows() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetMaximumNumberPatchRows), handle);
}
double KvTestChartGeneratorRef::GetMaximumPatchHeight() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetMaximumPatchHeight), handle);
}
double KvTestChartGeneratorRef::GetMaximumPatchWidth() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetMaximumPatchWidth), handle);
}
double KvTestChartGeneratorRef::GetMinimalPatchHeight() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetMinimalPatchHeight), handle);
}
double KvTestChartGeneratorRef::GetMinimalPatchWidth() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetMinimalPatchWidth), handle);
}
int64_t KvTestChartGeneratorRef::GetNumberPatchColumns() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetNumberPatchColumns), handle);
}
int64_t KvTestChartGeneratorRef::GetNumberPatchRows() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetNumberPatchRows), handle);
}
Vantor::KvPaperFormats KvTestChartGeneratorRef::GetPaperFormat() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPaperFormat), handle);
}
Vantor::KvPaperOrientations KvTestChartGeneratorRef::GetPaperOrientation() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPaperOrientation), handle);
}
double KvTestChartGeneratorRef::GetPatchHeightAbsolute() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPatchHeightAbsolute), handle);
}
double KvTestChartGeneratorRef::GetPatchWidthAbsolute() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPatchWidthAbsolute), handle);
}
int64_t KvTestChartGeneratorRef::GetPatchHeightPercent() const {
  return wholePercent(Vantor::query(VDT_FN(KvTestChartGeneratorGetPatchHeightPercent), handle));
}
int64_t KvTestChartGeneratorRef::GetPatchWidthPercent() const {
  return wholePercent(Vantor::query(VDT_FN(KvTestChartGeneratorGetPatchWidthPercent), handle));
}
int64_t KvTestChartGeneratorRef::GetPreviewPageNumber() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPreviewPageNumber), handle);
}
double KvTestChartGeneratorRef::GetPrintablePaperHeight() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPrintablePaperHeight), handle);
}
double KvTestChartGeneratorRef::GetPrintablePaperWidth() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorGetPrintablePaperWidth), handle);
}
bool KvTestChartGeneratorRef::IsDSCABarcodeEnabled() const {
  return Vantor::query(VDT_FN(KvTestChartGeneratorIsDSCABarcodeEnabled), handle) != 0;
}

void KvTestChartGeneratorRef::GetPrintMargins(double& top, double& left, double& bottom, double& right) const {
  // The locals start at 0 and are copied out whatever the error, so the caller's four values are
  // always overwritten. The slots are read as top, left, bottom, right, a different order from the
  // one SetPrintMargins passes.
  double a = 0, b = 0, c = 0, d = 0;
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorGetPrintMargins), handle, &a, &b, &c, &d, &error);
  Vantor::LastError = error;
  top = a;
  left = b;
  bottom = c;
  right = d;
}

int64_t KvTestChartGeneratorRef::GetNumberOfPages() const {
  const int64_t pages = Vantor::query(VDT_FN(KvTestChartGeneratorGetNumberOfPages), handle);
  const int64_t rows = GetNumberPatchRows();
  const int64_t columns = GetNumberPatchColumns();
  // With no room on a page the engine's count cannot be corrected.
  if (rows <= 0 || columns <= 0)
    return pages;
  // Worked in double so that large row and column counts cannot overflow an integer product.
  const double perPage = double(rows) * double(columns);
  // The engine's count is only ever raised, not lowered. With 100 patches on 5 rows by 6 columns a
  // page holds 30: an answer of 5 pages stays, while an answer of 3 covers just 90 patches and is
  // replaced below by ceil(100 / 30) = 4.
  if (double(theCount) <= perPage * double(pages))
    return pages;
  return int64_t(std::ceil(double(theCount) / perPage));
}

QVector<KvColorRefPtr> KvTestChartGeneratorRef::GetPatches() const {
  QVector<KvColorRefPtr> out;
  int32_t count = 0;
  int64_t error = 0;
  const int64_t* list = Vantor::call(VDT_FN(KvTestChartGeneratorGetPatches),
                                     handle, &count, &error);
  Vantor::LastError = error;
  // Either an error or a null list gives an empty result, whatever count says.
  if (error != 0 || !list)
    return out;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t h = list[i];
    if (h > 0) {
      // The listed handle is wrapped only for this round of the loop. The colour that is returned
      // is built from the wrapper, which goes away at the end of the round.
      auto temporary = std::make_shared<KvColorRef>(h);
      out << std::make_shared<KvColorRef>(temporary);
    } else {
      // Keeps the place of a patch without colour, so positions in the result match those in the
      // engine's list. Callers must check each entry for null.
      out << nullptr;
    }
  }
  return out;
}

// ---- Settings --------------------------------------------------------------------------

void KvTestChartGeneratorRef::setDouble(vdt::binder::Exported<void(int64_t, double, int64_t*)> function, double value) {
  int64_t error = 0;
  Vantor::call(function, handle, value, &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::setText(vdt::binder::Exported<void(int64_t, int64_t, int64_t*)> function, const QString& text) {
  // The string object must outlive the engine call, since the engine receives only its handle. The
  // false selects the UTF-8 form instead of the wide one.
  KvUniString s(text, false);
  int64_t error = 0;
  Vantor::call(function, handle, s.getHandle(), &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetDimensionsUnit(Vantor::KvDimensionUnits unit) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetDimensionsUnit), handle, unit, &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetDSCABarcode(bool on) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetDSCABarcode), handle,
               uint8_t(on ? 1 : 0), &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetPaperFormat(Vantor::KvPaperFormats format) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetPaperFormat), handle, format, &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetPaperOrientation(Vantor::KvPaperOrientations orientation) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetPaperOrientation), handle, orientation,
               &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetPageDimensions(double width, double height) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetPageDimensions), handle, width,
               height, &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetPatchHeightPercent(double percent) {
  setDouble(VDT_FN(KvTestChartGeneratorSetPatchHeightPercent), percent);
}
void KvTestChartGeneratorRef::SetPatchWidthPercent(double percent) {
  setDouble(VDT_FN(KvTestChartGeneratorSetPatchWidthPercent), percent);
}

void KvTestChartGeneratorRef::SetPrintMargins(double top, double left, double bottom, double right) {
  int64_t error = 0;
  // The engine takes top, bottom, left, right.
  Vantor::call(VDT_FN(KvTestChartGeneratorSetPrintMargins), handle, top, bottom, left, right, &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetInstrumentLayoutType(Vantor::KvInstrumentLayoutTypes layout) {
  // GetInstrumentLayoutType answers from this field and not from the engine, and SaveAsXML writes
  // it, so the layout must be set through this method. Until then the field is -1.
  deviceType = layout;
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), handle, layout,
               &error);
  Vantor::LastError = error;
}

void KvTestChartGeneratorRef::SetTestChartName(const QString& name) {
  // Kept for getTestChartName and SaveAsXML, which do not ask the engine for the name.
  testChartName = name;
  setText(VDT_FN(KvTestChartGeneratorSetTestChartName), name);
}

void KvTestChartGeneratorRef::SetCopyrightString(const QString& text) {
  setText(VDT_FN(KvTestChartGeneratorSetCopyrightString), text);
  Copyright = text;
}

double KvTestChartGeneratorRef::percentOf(double value, double minimum, double maximum) {
  // Places the value between the two limits: 11 between 6 and 26 gives 5 / 20 * 100 = 25. Values
  // outside the limits are not clamped, so 31 gives 125. Equal limits divide by zero, and the
  // infinity or NaN that results is turned into 0 below.
  const double percent = (value - minimum) / (maximum - minimum) * 100.0;
  // The engine reporting one size only (or none) leaves nothing to choose.
  return std::isfinite(percent) ? percent : 0.0;
}

void KvTestChartGeneratorRef::SetPatchWidth(double width) {
  const double maximum = GetMaximumPatchWidth();
  const double minimum = GetMinimalPatchWidth();
  // Goes through the virtual percent setter, so a subclass that overrides it also sees sizes given
  // as absolute widths. The limits are read afresh on each call; the percentage is not recomputed
  // if they change later.
  SetPatchWidthPercent(percentOf(width, minimum, maximum));
}

void KvTestChartGeneratorRef::SetPatchHeight(double height) {
  const double maximum = GetMaximumPatchHeight();
  const double minimum = GetMinimalPatchHeight();
  SetPatchHeightPercent(percentOf(height, minimum, maximum));
}

void KvTestChartGeneratorRef::SetInfoFormat() {
  // The patch count follows the localized slug text after a space, so a chart of 918 patches ends
  // in " 918".
  const QString slug = Localize::klSlugLine(QString()) + QLatin1Char(' ') + QString::number(theCount);
  setText(VDT_FN(KvTestChartGeneratorSetInfoFormat), slug);
}

// ---- Pages --------------------------------------------------------------------------------

int64_t KvTestChartGeneratorRef::SaveBitmapFilesAs(const QString& file, Vantor::KvImageFileOuputType type) {
  // The slug must be handed to the engine before the files are written. It is rebuilt on each save
  // and replaces the info text set earlier.
  SetInfoFormat();
  KvUniString path(KvUniString::FileTag{}, file);
  int64_t error = 0;
  const int64_t n = Vantor::call(VDT_FN(KvTestChartSaveBitmapFilesAs), handle, path.getHandle(), type, &error);
  Vantor::LastError = error;
  return n;
}

int64_t KvTestChartGeneratorRef::SaveBitmapFiles(const QString& file) {
  KvUniString path(KvUniString::FileTag{}, file);
  int64_t error = 0;
  const int64_t n = Vantor::call(VDT_FN(KvTestChartSaveBitmapFiles), handle,
                                 path.getHandle(), &error);
  Vantor::LastError = error;
  return n;
}

QString KvTestChartGeneratorRef::SaveBitmapFile(const QString& file, int32_t page) {
  KvUniString path(KvUniString::FileTag{}, file);
  int64_t error = 0;
  const int64_t written = Vantor::call(VDT_FN(KvTestChartSaveBitmapFile), handle, path.getHandle(), page, &error);
  Vantor::LastError = error;
  // The returned string handle is taken over only without an error. RefToString then reads the
  // text and releases the handle.
  if (error != 0)
    return QString();
  return KvUniString::RefToString(written);
}

std::shared_ptr<KvImage> KvTestChartGeneratorRef::BITMAPCreate(int32_t page, int32_t width, int32_t height) {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvTestChartHBITMAPCreate), handle, page, width, height, &error);
  Vantor::LastError = error;
  if (error != 0)
    return nullptr;
  // The image owns the bitmap handle from here and releases it when the last reference goes.
  return std::make_shared<KvImage>(h);
}

// ---- Settings file and chart file ----------------------------------------------------------

void KvTestChartGeneratorRef::Save(const QString& file) {
  // Refreshes the slug first, as SaveBitmapFilesAs does, so the saved chart carries the current
  // text and count.
  SetInfoFormat();
  KvUniString path(KvUniString::FileTag{}, file);
  int64_t error = 0;
  Vantor::call(VDT_FN(KvTestChartSave), handle, path.getHandle(), &error);
  Vantor::LastError = error;
}

std::optional<QDomDocument> KvTestChartGeneratorRef::SaveAsXML(const QString& file) const {
  Extensions::Dictionary dict;
  dict.setValue(QStringLiteral("ObjectName"), QStringLiteral("KvTestChartGenerator"));
  // The layout is stored by name and read back through LookupInstrumentLayoutType, whereas paper
  // format and orientation are stored as plain numbers.
  dict.setValue(QStringLiteral("DeviceType"), Vantor::StringValue(GetInstrumentLayoutType()));
  // Stored as a whole number: an engine value of 42.6 percent is written as 43.
  dict.setValue(QStringLiteral("PatchWidthPercent"), qint64(GetPatchWidthPercent()));
  dict.setValue(QStringLiteral("PatchHeightPercent"), qint64(GetPatchHeightPercent()));
  dict.setValue(QStringLiteral("PaperFormat"), int(GetPaperFormat()));
  dict.setValue(QStringLiteral("PaperOrientation"), int(GetPaperOrientation()));
  dict.setValue(QStringLiteral("TestChartName"), getTestChartName());
  dict.setValue(QStringLiteral("kCopyrightString"), Copyright);
  dict.setValue(QStringLiteral("BarCode"), IsDSCABarcodeEnabled() ? QStringLiteral("True") : QStringLiteral("False"));
  double top = 0, left = 0, bottom = 0, right = 0;
  GetPrintMargins(top, left, bottom, right);
  dict.setValue(QStringLiteral("TopMargin"), top);
  dict.setValue(QStringLiteral("BottomMargin"), bottom);
  dict.setValue(QStringLiteral("LeftMargin"), left);
  dict.setValue(QStringLiteral("RightMargin"), right);
  const QVector<KvColorRefPtr> patches = GetPatches();
  // Patch keys count from 1, so the first colour is Patch_1. The reader uses this number to
  // restore the order.
  for (int k = 0; k < patches.size(); ++k)
    dict.setValue(QStringLiteral("Patch_%1").arg(k + 1), patches.at(k) ? patches.at(k)->toReferenceString() : QString());
  return Extensions::DictToXML(&dict, file);
}

std::shared_ptr<KvTestChartGeneratorRef> KvTestChartGeneratorRef::FromXMLFileWithPatches(const QString& file) const {
  try {
    // Nothing of this object is read or changed; the result is a separate generator built from the
    // file alone.
    const std::optional<Extensions::Dictionary> read = Extensions::XMLFileToDict(file);
    if (!read)
      return nullptr;
    const Extensions::Dictionary& dict = *read;
    // Keys are stored in small letters; lookups ignore letter case.
    auto has = [&](const char* key) { return dict.hasKey(QString::fromLatin1(key).toLower()); };
    auto text = [&](const char* key) {
      // A missing required key ends the whole read: the exception is caught at the bottom and the
      // caller gets null.
      if (!has(key))
        throw vdt::shell::MissingObjectException(std::string("chart settings: no key ") + key);
      return dict.value(QString::fromLatin1(key).toLower()).toString();
    };
    // An empty chart name or copyright is written as an empty value, which the
    // container does not read back: a missing one reads as empty text.
    auto optionalText = [&](const char* key) { return has(key) ? text(key) : QString(); };
    auto number = [&](const char* key) {
      bool ok = false;
      const double v = text(key).trimmed().toDouble(&ok);
      // Text that is not a plain number as a whole falls back to its leading number instead of
      // failing the read.
      return ok ? v : Extensions::LeadingNumber(text(key));
    };
    // Rejects dictionaries that describe some other kind of object before their patches are looked
    // at.
    if (text("ObjectName").compare(QLatin1String("KvTestChartGenerator"), Qt::CaseInsensitive) != 0)
      return nullptr;

    QVector<QPair<int64_t, KvColorRefPtr>> patches;
    for (const QString& key : dict.keys()) {
      const int underscore = key.indexOf(QLatin1Char('_'));
      if (underscore < 0 || key.left(underscore).compare(QLatin1String("Patch"), Qt::CaseInsensitive) != 0)
        continue;
      const int second = key.indexOf(QLatin1Char('_'), underscore + 1);
      // Takes the part between the first and second underscore, or the rest of the key if there is
      // no second: both "patch_12" and "patch_12_b" give "12".
      const QString digits = key.mid(underscore + 1, second < 0 ? -1 : second - underscore - 1);
      const double number = std::trunc(Extensions::LeadingNumber(digits));
      // The clamp stays below the int64_t limit of about 9.22e18, so the cast is defined. A number
      // that is not finite counts as 0 and sorts ahead of Patch_1.
      const int64_t index = std::isfinite(number) ? int64_t(std::clamp(number, -9e18, 9e18)) : 0;
      patches << qMakePair(index, std::make_shared<KvColorRef>(dict.value(key).toString()));
    }
    if (patches.isEmpty())
      return nullptr;
    // Sorting by number matters because as text "patch_10" comes before "patch_2". The sort is
    // stable, so keys with equal numbers stay in the order in which the dictionary listed them.
    std::stable_sort(patches.begin(), patches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<KvColorRefPtr> colours;
    for (const auto& p : patches)
      colours << p.second;

    // The constructor copies the handles into its own buffer and does not keep the pointer, so
    // passing the address of a local list is enough.
    auto chart = std::make_shared<KvTestChartGeneratorRef>(&colours);
    // If a key turns out to be missing from here on, the exception drops the half-configured chart
    // and its destructor cleans up.
    chart->SetInstrumentLayoutType(Vantor::LookupInstrumentLayoutType(text("DeviceType")));
    chart->SetDSCABarcode(text("BarCode").compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    // code32 brings any number in the file into the 32-bit range; whether the code names a known
    // paper format is not checked here.
    chart->SetPaperFormat(code32(number("PaperFormat")));
    chart->SetPaperOrientation(code32(number("PaperOrientation")));
    chart->SetTestChartName(optionalText("TestChartName"));
    chart->SetCopyrightString(optionalText("kCopyrightString"));
    chart->SetPrintMargins(number("TopMargin"), number("LeftMargin"), number("BottomMargin"), number("RightMargin"));
    chart->SetPatchHeightPercent(number("PatchHeightPercent"));
    chart->SetPatchWidthPercent(number("PatchWidthPercent"));
    return chart;
  } catch (...) {
    // Whatever went wrong, the file is not a chart that can be rebuilt.
    return nullptr;
  }
}
