/*
 * Decides which ICC output intent of a printer suits an image and returns a copy of the image
 * tagged with it. imageForPrinter() reads the printer's PPD and profiles through
 * outputIntentsOf(), classifies the image with modelOf(), lets chooseIntent() pick, and attaches
 * the chosen profile as a colour space. Failures along this path end in a plain copy rather than
 * an error. Separately, setApplicationColorMatching() edits the CUPS options that the print engine
 * carries for the job. The object holds just the two folder paths, so files are read again for
 * each request.
 */
#include "settings/PrintColorTarget.h"

#include "Ppd.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QPrintEngine>
#include <QPrinter>

namespace {

// Qt's CUPS print engine keeps the job's options under this engine key, as
// a list of name, value pairs.
const QPrintEngine::PrintEnginePropertyKey kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char kCalibrationOption[] = "cm-calibration";

// A CUPS queue name never holds "/" and never starts with "."; anything
// else must not become a path.
bool isPlainPrinterName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')) &&
         !name.contains(QChar(0));
}

// The colour space signature of an ICC profile's header.
QByteArray iccDataColorSpace(const QByteArray& profile) {
  // An ICC header is 128 bytes long and has the signature at bytes 16 to 19, padded with spaces to
  // four characters ("RGB "). Shorter data gives an empty array, which matches none of the colour
  // spaces compared against.
  return profile.size() >= 128 ? profile.mid(16, 4) : QByteArray();
}

} // namespace

PrintColorTarget::PrintColorTarget()
    : PrintColorTarget(QStringLiteral("/etc/cups/ppd"), QStringLiteral("/usr/share/cups/profiles")) {}

PrintColorTarget::PrintColorTarget(const QString& ppdFolder, const QString& profileFolder)
    : ppdFolder_(ppdFolder), profileFolder_(profileFolder) {}

PrintColorTarget::~PrintColorTarget() = default;

// ---- The decision

PrintColorTarget::Intent PrintColorTarget::chooseIntent(const PrinterFacts& facts, ImageModel model) {
  // All three facts are needed before the image's model counts; a default PrinterFacts therefore
  // always gives None.
  if (!facts.hasPrinter || !facts.supportsApplicationMatching || !facts.hasOutputIntents)
    return Intent::None;
  if (model == ImageModel::Cmyk && facts.hasCmykIntent)
    return Intent::Cmyk;
  // The PostScript fact matters to RGB images alone: with an RGB intent present they stay untagged
  // on such a printer, while the CMYK and grey choices do not look at it.
  if (model == ImageModel::Rgb && facts.hasRgbIntent)
    return facts.postScript ? Intent::None : Intent::Rgb;
  if (model == ImageModel::Monochrome && facts.hasGrayIntent)
    return Intent::Gray;
  return Intent::None;
}

PrintColorTarget::ImageModel PrintColorTarget::modelOf(const QImage& image) {
  // Other matches no case in chooseIntent(), so a null image ends as a plain copy.
  if (image.isNull())
    return ImageModel::Other;
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
      return ImageModel::Monochrome;
    case QImage::Format_Indexed8:
      // The indexed format does not tell grey from colour, so the image's colours decide: a
      // palette of greys counts as monochrome, one with a red entry as RGB.
      return image.allGray() ? ImageModel::Monochrome : ImageModel::Rgb;
    default:
      return ImageModel::Rgb;
  }
}

// ---- The printer's PPD and profiles

PrintColorTarget::OutputIntents PrintColorTarget::outputIntentsOf(const QString& printerName) const {
  OutputIntents intents;
  if (!isPlainPrinterName(printerName))
    return intents;
  QFile ppdFile(QDir(ppdFolder_).filePath(printerName + QStringLiteral(".ppd")));
  // The facts are still all false here, so a printer without a readable PPD gets no intent.
  if (!ppdFile.open(QIODevice::ReadOnly))
    return intents;
  const vdt::desktop::PpdInfo info = vdt::desktop::parsePpd(ppdFile.readAll());
  // A CUPS queue with its PPD: its filters honour the calibration option.
  intents.facts.hasPrinter = true;
  intents.facts.supportsApplicationMatching = true;
  intents.facts.postScript = info.isPlainPostScript();
  for (const QString& name : info.iccProfiles) {
    // Only a whole ".." component is refused: "a/../b.icc" is skipped, "a..b.icc" is not.
    if (name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
      continue;
    QFile file(QDir::isAbsolutePath(name) ? name : QDir(profileFolder_).filePath(name));
    // An unreadable profile does not claim its colour space; a later one in the PPD's list can
    // still supply it.
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QByteArray profile = file.readAll();
    const QByteArray space = iccDataColorSpace(profile);
    // The first profile of each colour space is the printer's intent for it.
    if (space == "CMYK" && !intents.facts.hasCmykIntent) {
      intents.facts.hasCmykIntent = true;
      intents.cmyk = profile;
    } else if (space == "RGB " && !intents.facts.hasRgbIntent) {
      intents.facts.hasRgbIntent = true;
      intents.rgb = profile;
    } else if (space == "GRAY" && !intents.facts.hasGrayIntent) {
      intents.facts.hasGrayIntent = true;
      intents.gray = profile;
    }
  }
  // Derived after the loop so that it agrees with the three flags; chooseIntent() gives None
  // without it.
  intents.facts.hasOutputIntents =
      intents.facts.hasCmykIntent || intents.facts.hasRgbIntent || intents.facts.hasGrayIntent;
  return intents;
}

// ---- The job and the image

QStringList PrintColorTarget::jobOptions(const QPrinter& printer) {
  QPrintEngine* engine = printer.printEngine();
  return engine ? engine->property(kCupsOptionsKey).toStringList() : QStringList();
}

void PrintColorTarget::setApplicationColorMatching(QPrinter& printer) const {
  QPrintEngine* engine = printer.printEngine();
  if (!engine)
    return;
  QStringList options = jobOptions(printer);
  const QString name = QLatin1String(kCalibrationOption);
  int at = -1;
  // Steps over whole pairs, so a value that happens to read "cm-calibration" is not taken for the
  // name, and a last name without a value is left out. With "media", "A4", "cm-calibration",
  // "false" the match is at 2 and entry 3 becomes "true". If the name occurs twice, the last one
  // is changed.
  for (int i = 0; i + 1 < options.size(); i += 2) {
    if (options[i] == name)
      at = i;
  }
  if (at >= 0) {
    options[at + 1] = QStringLiteral("true");
  } else {
    options << name << QStringLiteral("true");
  }
  // The list edited above is a copy; the engine sees the change only through this call.
  engine->setProperty(kCupsOptionsKey, options);
}

QImage PrintColorTarget::imageForPrinting(const QImage& image, const QPrinter& printer) const {
  // Output to a file such as a PDF does not go through the queue, so the printer's PPD is not
  // consulted.
  if (printer.outputFormat() != QPrinter::NativeFormat)
    return image.copy();
  return imageForPrinter(image, printer.printerName());
}

QImage PrintColorTarget::imageForPrinter(const QImage& image, const QString& printerName) const {
  const OutputIntents intents = outputIntentsOf(printerName);
  QByteArray profile;
  switch (chooseIntent(intents.facts, modelOf(image))) {
    case Intent::None: return image.copy();
    case Intent::Cmyk: profile = intents.cmyk; break;
    case Intent::Rgb: profile = intents.rgb; break;
    case Intent::Gray: profile = intents.gray; break;
  }
  const QColorSpace space = QColorSpace::fromIccProfile(profile);
  // Tagging works on a deep copy, so the caller's image keeps its own colour space.
  // setColorSpace() changes the tag and leaves the pixel values as they are.
  QImage copy = image.copy();
  // A profile Qt cannot take as a colour space leaves a plain copy.
  if (space.isValid())
    copy.setColorSpace(space);
  return copy;
}
