#pragma once
// The binding of libPressel, the chart-printing library: one library object
// per print, released exactly once. Every call looks its function up by name
// in the library at that moment.

#include <QString>
#include <QStringList>

#include <cstdint>

class PIPrint {
 public:
  enum PIColorSpace : int64_t { PIColorSpaceCMYK = 1 };
  enum PIPaperOrientation : int64_t { PIPortrait = 0, PILandscape = 1 };
  // PIPaperImage: each sheet the size of its page image.
  enum PIPaperSize : int64_t { PIPaperImage = -1, PIA4 = 0, PIA3 = 1, PIUSLetter = 2, PIUSLegal = 3, PITabloid = 4 };

  // PIPresselCreate; a missing library or function raises the binder's
  // function-not-found exception.
  PIPrint();
  ~PIPrint();
  PIPrint(const PIPrint&) = delete;
  PIPrint& operator=(const PIPrint&) = delete;

  // Releases the library object when it is live; afterwards does nothing.
  void Destructor();
  // The library's results of print.
  enum PIResult : int64_t { PIOK = 0, PINoPrinter = -7, PIPrintFailed = -8 };

  // The paper size (PIPaperSize) goes to the library object first
  // (PIPresselSetPaperSize), then one PIPresselPrint call prints the whole
  // list (paths in list order) on that paper. Returns the library's result
  // (PIOK; also PIOK when there is no live object, which prints nothing).
  int64_t print(const QStringList& files, int64_t colourSpace, int64_t orientation, int64_t paperSize,
                const QString& name);
  // Where the last print was laid on the simulated instruments' virtual
  // press; empty when it was laid nowhere or the library keeps no press.
  QString pressFolder() const;
  // The dialog opens on the paper size, set as for print.
  void runPageSetupDialog(int64_t colourSpace, int64_t orientation, int64_t paperSize, const QString& name);

  int64_t handle = 0;

 private:
  void setPaperSize(int64_t paperSize);
};
