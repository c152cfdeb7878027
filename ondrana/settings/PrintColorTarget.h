#pragma once
// How a test chart reaches the printer: without colour management by the
// printing system (the job asks CUPS for calibration mode, "cm-calibration"),
// and as a copy that is tagged with the colour space of the printer's output
// intent where one applies. The printer's output intents are the ICC
// profiles its PPD names with "cupsICCProfile" (the desktop's PPD reader).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;

class PrintColorTarget {
 public:
  enum class ImageModel { Rgb, Cmyk, Monochrome, Other };
  // The output intent an image is tagged with; None: a plain copy.
  enum class Intent { None, Cmyk, Rgb, Gray };

  // What the decision needs to know of the printer and its intents.
  struct PrinterFacts {
    bool hasPrinter = false;
    bool postScript = false;
    bool supportsApplicationMatching = false;
    bool hasOutputIntents = false;
    bool hasCmykIntent = false;
    bool hasRgbIntent = false;
    bool hasGrayIntent = false;
  };

  // The output intents of one printer: the facts, and each intent's ICC
  // profile (empty when the intent has no usable profile).
  struct OutputIntents {
    PrinterFacts facts;
    QByteArray cmyk;
    QByteArray rgb;
    QByteArray gray;
  };

  // The printers' PPD files and the folder of relative profile names are the
  // system's; tests hand folders of their own.
  PrintColorTarget();
  PrintColorTarget(const QString& ppdFolder, const QString& profileFolder);
  virtual ~PrintColorTarget();

  // Asks the printing system not to colour-manage the job.
  void setApplicationColorMatching(QPrinter& printer) const;
  // A new image: tagged with the printer's output-intent colour space, or a
  // plain copy (a PDF printer, no printer, no matching intent, any failure).
  QImage imageForPrinting(const QImage& image, const QPrinter& printer) const;
  QImage imageForPrinter(const QImage& image, const QString& printerName) const;

  OutputIntents outputIntentsOf(const QString& printerName) const;

  static Intent chooseIntent(const PrinterFacts& facts, ImageModel model);
  static ImageModel modelOf(const QImage& image);
  // The CUPS job options a printer carries, as name, value pairs.
  static QStringList jobOptions(const QPrinter& printer);

 private:
  QString ppdFolder_;
  QString profileFolder_;
};
