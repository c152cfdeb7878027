#include "KvPreviewProfileTransform.h"
#include "ExportedFunctions.h"

#include "KvUniString.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <tiffio.h>

#include <memory>

namespace {
const char* const kOutputs[] = {"comp.tiff", "c_comp.tiff", "m_comp.tiff", "y_comp.tiff", "k_comp.tiff"};

// The copy of a sample in the working folder. Copies are kept by content, in
// a folder named after it, under the sample's own file name: a sample seen
// before is not copied again, and a different image that happens to carry
// the same name gets a copy of its own instead of the earlier image's.
QString workingCopy(const QString& sample, const QString& holder) {
  const QString name = QFileInfo(sample).fileName();
  QFile in(sample);
  if (!in.open(QIODevice::ReadOnly))
    return holder + QLatin1Char('/') + name;  // nothing to copy: the engine reports the missing image
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&in))
    return holder + QLatin1Char('/') + name;
  in.close();
  const QString folder = holder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex().left(32));
  const QString copy = folder + QLatin1Char('/') + name;
  if (QFileInfo::exists(copy))
    return copy;
  QDir().mkpath(folder);
  // Copied under a passing name and renamed, so that a copy cut short is
  // never taken for a whole one later.
  const QString partial = folder + QStringLiteral("/.partial-") + name;
  QFile::remove(partial);
  if (QFile::copy(sample, partial) && !QFile::rename(partial, copy))
    QFile::remove(partial);
  return copy;
}
} // namespace

QString KvPreviewProfileTransform::workingFolder() {
  // A fixed name in the shared temporary folder could be taken over by
  // another user (a link planted there); the folder lives inside a private
  // temporary folder made once per run instead.
  static QTemporaryDir privateRoot(QDir::tempPath() + QStringLiteral("/verdanto-preview-XXXXXX"));
  if (!privateRoot.isValid())
    Vantor::missing("KvPreviewProfileTransform: no temporary folder");
  const QString folder = privateRoot.path() + QStringLiteral("/VDTtemp");
  QDir().mkpath(folder);
  return folder;
}

QImage KvPreviewProfileTransform::readTiff(const QString& file) {
  TIFFSetWarningHandler(nullptr);
  TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tiff)
    return QImage();
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  QImage image;
  if (width > 0 && height > 0 && width <= 20000 && height <= 20000) {
    QImage rgba(int(width), int(height), QImage::Format_RGBA8888);
    if (TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT,
                                  0))
      image = rgba;
  }
  TIFFClose(tiff);
  return image;
}

KvPreviewProfileTransform::KvPreviewProfileTransform(const QString& sampleImage) {
  if (sampleImage.isEmpty())
    Vantor::missing("KvPreviewProfileTransform: no sample image");
  theSourceHolder = workingFolder();
  theSourceImage = workingCopy(sampleImage, theSourceHolder);
  const QString profiles = Vantor::resourceProfilesFolder();
  if (profiles.isEmpty())
    Vantor::missing("KvPreviewProfileTransform: no profiles folder in the resources");
  KvUniString lab(KvUniString::FileTag{}, profiles + QStringLiteral("/LabPreview.icc"));
  KvUniString fullInk(KvUniString::FileTag{}, profiles + QStringLiteral("/FullInkPreviewProfile.icc"));
  KvUniString source(KvUniString::FileTag{}, theSourceImage);
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile), lab.getHandle(), fullInk.getHandle(),
      source.getHandle(), &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvPreviewProfileTransform::~KvPreviewProfileTransform() { destroy(); }

void KvPreviewProfileTransform::cleanup() {
  if (handle > 0)
    Vantor::call(VDT_FN(KvPrintPreviewTransformRelease), handle);
}

QVector<QImage> KvPreviewProfileTransform::ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
    const std::shared_ptr<KvBlackGenerationRef>& blackGeneration, const std::shared_ptr<KvProfilePrinterParams>& params,
    double totalInkLimit) {
  QVector<QImage> result;
  if (!blackGeneration || !params)
    Vantor::missing("print preview: no black generation or printer parameters");
  KvUniString source(KvUniString::FileTag{}, theSourceImage);
  const double saturation = params->GetSaturation();
  const double contrast = params->GetContrast();
  int32_t curveType = 0;
  {
    const auto held = params->BlackGenerationCopy();
    if (!held)
      Vantor::missing("print preview: the printer parameters hold no black generation");
    curveType = held->GetCurveType();
  }
  const double blackWidth = blackGeneration->GetBlackWidth();
  QByteArray k, l;
  blackGeneration->getPrecomputedPreseetCurve(k, l);
  if (k.isEmpty() || l.isEmpty())
    Vantor::missing("print preview: the black generation has no preset curve");
  QStringList outputs;
  std::vector<std::unique_ptr<KvUniString>> paths;
  for (const char* name : kOutputs) {
    outputs << theSourceHolder + QLatin1Char('/') + QLatin1String(name);
    paths.push_back(std::make_unique<KvUniString>(KvUniString::FileTag{}, outputs.last()));
  }
  int64_t error = 0;
  Vantor::call(VDT_FN(KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile), handle, source.getHandle(), paths[0]->getHandle(),
      paths[1]->getHandle(), paths[2]->getHandle(), paths[3]->getHandle(), paths[4]->getHandle(), int64_t(0),
      curveType, int64_t(4), int32_t(4), reinterpret_cast<const double*>(k.constData()),
      reinterpret_cast<const double*>(l.constData()), &error, totalInkLimit, saturation, contrast, 0.0, blackWidth);
  Vantor::LastError = error;
  if (error != 0)
    return result;
  for (const QString& file : outputs)
    result << readTiff(file);
  for (const QString& file : outputs)
    QFile::remove(file);
  return result;
}
