#include "SimulationExport.h"

#include "ACPalette.h"
#include "AppFileTypes.h"
#include "CMYKSwatch.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvNamedColorProfile.h"
#include "Localize.h"
#include "PaletteExport.h"
#include "SaveReadBack.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <cmath>

namespace {

// A dialog that closes can leave no window of the program active (the
// window system activates none), and the keys, Ctrl+Q among them, then go
// nowhere until the user clicks a window: the window the dialog was opened
// from takes them again.
void takeTheKeysBack(QWidget* parent) {
  QWidget* window = parent ? parent->window() : nullptr;
  if (window && window->isVisible() && !QApplication::activeWindow())
    window->activateWindow();
}

}  // namespace

QString SimulationExportQtDialogs::chooseSaveFile(const QString& fileType, const QString& defaultName) {
  // In the documents folder the program's other files go to.
  const QString file = QFileDialog::getSaveFileName(
      parent, QString(), QDir(Extensions::getDocumentsFolder()).filePath(defaultName),
      AppFileTypes::qtDialogFilter(fileType));
  takeTheKeysBack(parent);
  return file;
}

void SimulationExportQtDialogs::showMessage(const QString& message) {
  QMessageBox::information(parent, QString(), message);
  takeTheKeysBack(parent);
}

namespace SimulationExport {

namespace {

// Asks for the file, then collects the colours to write; none when the user
// cancels or, with a message, when the chosen file would get none.
QVector<SwatchPtr> chooseFileAndColours(const FandeckPtr& book, bool printSafe, const FileType& fileType,
                                        const QString& suffix, SimulationExportDialogs& dialogs, QString& file) {
  if (!book)
    return {};
  // A name typed without the type's extension gets it.
  file = fileType.withExtension(dialogs.chooseSaveFile(fileType.filterName(), book->GetTitle() + suffix));
  if (file.isEmpty())
    return {};
  const QVector<SwatchPtr> colours = book->getPrintSafeSwatches(printSafe);
  if (colours.isEmpty())
    dialogs.showMessage(noColoursMessage());
  return colours;
}

CMYKSwatchPtr simulationOf(const SwatchPtr& swatch) {
  const CMYKSwatchPtr bridge = swatch->getDigitalBridge();
  if (!bridge)
    Vantor::missing("export: a colour without simulation");
  return bridge;
}

// Whether each value read back is the one given, to half a step of the
// profile's 16-bit encoding of it.
bool withinHalfASteps(const QVector<double>& given, const QVector<double>& read, const QVector<double>& steps) {
  if (given.size() != read.size() || given.size() > steps.size())
    return false;
  for (int i = 0; i < given.size(); ++i)
    if (!(std::fabs(given[i] - read[i]) <= steps[i] * 0.5000001))
      return false;
  return true;
}

// How the named-colour profile at file, read back by the engine, differs
// from the colours given; empty when alike. The tag keeps L* in steps of
// 100/65280, a* and b* of 1/256 and inks of 100/65535; what it cannot hold
// (a value beyond its range, a name longer than its 31 bytes) differs.
QString namedColoursDifference(const QStringList& names, const QVector<KvColorRefPtr>& labs,
                               const QVector<KvColorRefPtr>& devices, const QString& file) {
  const QVector<KvNamedColorProfile::NamedColour> read = KvNamedColorProfile::ReadNamedColours(file);
  if (read.size() != names.size())
    return QStringLiteral("it reads %1 colours, not %2.").arg(read.size()).arg(names.size());
  const double ink = 100.0 / 65535;
  for (int i = 0; i < names.size(); ++i) {
    const QString which = QStringLiteral("colour %1 (\"%2\")").arg(i + 1).arg(names[i].left(80));
    if (read[i].name != names[i])
      return QStringLiteral("%1 reads with the name \"%2\".").arg(which, read[i].name.left(80));
    if (!withinHalfASteps(labs[i]->getCoordinates(), read[i].lab->getCoordinates(), {100.0 / 65280, 1.0 / 256, 1.0 / 256}))
      return QStringLiteral("%1 reads with another L*a*b*.").arg(which);
    if (!withinHalfASteps(devices[i]->getCoordinates(), read[i].device->getCoordinates(), {ink, ink, ink, ink}))
      return QStringLiteral("%1 reads with other CMYK values.").arg(which);
  }
  return QString();
}

}  // namespace

QString noColoursMessage() {
  return QStringLiteral("There are no colors to export. With Print Safe on, only the colors within the tolerance "
                        "are exported.");
}

QString aseNotReadBackMessage(const std::exception& error) {
  return QStringLiteral("The Adobe Swatch Exchange file (ASE) could not be exported: %1")
      .arg(QString::fromUtf8(error.what()));
}

QString paletteName(const QString& company, const QString& number) {
  return company + QLatin1Char(' ') + (number + QLatin1Char(' ')).trimmed();
}

bool exportAdobeSwatchExchange(const FandeckPtr& book, bool printSafe, int64_t dataCode,
                               SimulationExportDialogs& dialogs, QString* writtenFile) {
  QString file;
  const QVector<SwatchPtr> colours =
      chooseFileAndColours(book, printSafe, AppFileTypes::ASE(), QStringLiteral(".ASE"), dialogs, file);
  if (colours.isEmpty())
    return false;
  const QString prefix = colours.first()->GetCompanyName();
  QVector<PaletteExport::Colour> palette;
  for (const SwatchPtr& swatch : colours) {
    const CMYKSwatchPtr bridge = simulationOf(swatch);
    PaletteExport::Colour colour{dataCode == CMYK ? Swatchform::ACColorSpace::CMYK : Swatchform::ACColorSpace::Lab,
                                 paletteName(prefix, swatch->GetName()),
                                 {}};
    if (dataCode == CMYK) {
      const QVector<double> c = bridge->getCMYK()->getCoordinates();
      colour.coordinates = {c.value(0) / 100, c.value(1) / 100, c.value(2) / 100, c.value(3) / 100};
    } else {
      const KvColorRefPtr lab = dataCode == OriginalLab ? bridge->getOriginalLab() : bridge->getDeviceLab();
      const QVector<double> v = lab->getCoordinates();
      colour.coordinates = {v.value(0) / 100, (v.value(1) + 128) / 255, (v.value(2) + 128) / 255};
    }
    palette << colour;
  }
  try {
    PaletteExport::writeASE(palette, file);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the file would not give these colours back: say why.
    dialogs.showMessage(aseNotReadBackMessage(error));
    return false;
  } catch (const vdt::shell::SaveFailedException&) {
    dialogs.showMessage(Localize::klExportOfASEFailed());
    return false;
  }
  if (writtenFile)
    *writtenFile = file;
  return true;
}

bool exportNamedColourProfile(const FandeckPtr& book, bool printSafe, int64_t dataCode,
                              Vantor::KvICCProfileVersion version, SimulationExportDialogs& dialogs,
                              QString* writtenFile) {
  QString file;
  const QVector<SwatchPtr> colours =
      chooseFileAndColours(book, printSafe, AppFileTypes::IccProfile(), QStringLiteral(".ICC"), dialogs, file);
  if (colours.isEmpty())
    return false;
  const QString prefix = colours.first()->GetCompanyName();
  QVector<KvColorRefPtr> labs, devices;
  QStringList names;
  for (const SwatchPtr& swatch : colours) {
    const CMYKSwatchPtr bridge = simulationOf(swatch);
    names << swatch->GetName();
    devices << bridge->getCMYK();
    labs << (dataCode == OriginalLab ? bridge->getOriginalLab() : bridge->getDeviceLab());
  }
  // The engine makes its first text the profile's description (and maker):
  // the book's title names the profile in every profile list, where the
  // company alone ("Verdanto") would name every book's profile alike.
  const QString description = book->GetTitle().isEmpty() ? prefix : book->GetTitle();
  try {
    vdt::shell::saveReadingBack(
        file,
        [&](const QString& trial) {
          return KvNamedColorProfile::BuildNCPProfile(trial, &labs, &devices, &names, description, QString(), version);
        },
        QStringLiteral("the colours exported"),
        [&](const QString& written) { return namedColoursDifference(names, labs, devices, written); });
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the profile would not give these colours back: say why.
    dialogs.showMessage(QStringLiteral("The Named Color Profile could not be exported: %1")
                            .arg(QString::fromUtf8(error.what())));
    return false;
  } catch (const vdt::shell::SaveFailedException&) {
    dialogs.showMessage(Localize::klExportOfNCPFailed());
    return false;
  }
  if (writtenFile)
    *writtenFile = file;
  return true;
}

}  // namespace SimulationExport
