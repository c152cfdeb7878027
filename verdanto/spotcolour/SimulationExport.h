#pragma once
// Writing the simulated colours of a colour book: an ASE palette through
// Swatchform, or a named-colour ICC profile through the colour engine. The
// conversion page calls these from its export options; the save dialog and
// the message box sit behind SimulationExportDialogs so tests script them.

#include "Fandeck.h"

#include <QString>

#include <functional>

class SimulationExportDialogs {
 public:
  virtual ~SimulationExportDialogs() = default;
  // The save dialog for a registered file type, offering the default name;
  // an empty answer means the user cancelled.
  virtual QString chooseSaveFile(const QString& fileType, const QString& defaultName) = 0;
  virtual void showMessage(const QString& message) = 0;
};

// The program's save dialog and message box.
class SimulationExportQtDialogs : public SimulationExportDialogs {
 public:
  explicit SimulationExportQtDialogs(QWidget* parent = nullptr) : parent(parent) {}
  QString chooseSaveFile(const QString& fileType, const QString& defaultName) override;
  void showMessage(const QString& message) override;

 private:
  QWidget* parent;
};

namespace SimulationExport {

// What the export options ask for.
enum DataCode : int64_t { DeviceLab = 0, OriginalLab = 1, CMYK = 2 };

// What the user is told when a chosen file would get no colour. The message
// catalogue has no text for it, so it is given here, in English.
QString noColoursMessage();

// What the user is told of an ASE file written that would not give its
// colours back (a ReadBackFailedException), in the failed-save form.
QString aseNotReadBackMessage(const std::exception& error);

// The ASE name of a colour: the company, a blank, and the colour number
// without leading and trailing blanks.
QString paletteName(const QString& company, const QString& number);

// Both exports: nothing without a book; the save dialog with the book's title
// plus ".ASE" (".ICC"); a cancel ends it silently. The colours are the book's
// simulated colours in page order, only the print-safe ones when asked. When
// there are none, no file is made and the user is told so; a failed write
// leaves any earlier file of the name as it was and shows the export's
// failure message, and a file that would not read back as the colours
// given is not put in place either, with a message that says why. True when a file was written; the file then goes to
// writtenFile when one is given.
bool exportAdobeSwatchExchange(const FandeckPtr& book, bool printSafe, int64_t dataCode,
                               SimulationExportDialogs& dialogs, QString* writtenFile = nullptr);
// Data codes 0 and 1 choose the Lab; the device values are the CMYK. Names
// are the colour numbers as they stand, the company the profile's prefix.
bool exportNamedColourProfile(const FandeckPtr& book, bool printSafe, int64_t dataCode,
                              Vantor::KvICCProfileVersion version, SimulationExportDialogs& dialogs,
                              QString* writtenFile = nullptr);

}  // namespace SimulationExport
