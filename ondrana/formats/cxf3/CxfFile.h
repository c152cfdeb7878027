#pragma once
// Reads the colours of one CxF3 file by colour group into patch lists: the
// groups holding wanted colour spaces, device colours as targets, L*a*b* or
// spectral colours as measurements under a condition (which the file's
// measurement conditions can give, else the user), the groups' calibration
// standard and an in-place conversion of a group's spectra to KvGA. An
// object may hold several colour values in any order: each is read by its
// colour space. One reader per file, used on one thread; failures are
// logged and answered with false.

#include "core/CalibrationStandardNames.h"
#include "core/IlluminationModeList.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <QVector>

namespace KvCT {
class Patch;
}
namespace cxfimport {
class OwnedColors;
}

class CxfFile {
 public:
  CxfFile();
  virtual ~CxfFile();
  CxfFile(const CxfFile&) = delete;
  CxfFile& operator=(const CxfFile&) = delete;

  virtual bool open(const QString& path);
  virtual bool parse();
  virtual bool close();
  virtual bool isOpen();
  virtual bool isParsed();

  bool objectTypes(QStringList& names);
  // The groups holding any of the colour spaces (engine codes), each once.
  bool getColorGroups(const QList<int>& wantedColorSpaces, QStringList& groups);
  // Each object's colour in `colorSpace`; the colours become the caller's
  // (KvReleaseChart), the array stays valid until the next call. False for a
  // group without colours in that space.
  bool getColorObjects(const QString& objectType, int colorSpace, const int64_t*& colors, int& count);
  // The patch list becomes one patch per device colour of the group.
  bool getTargetColors(const QString& objectType, int colorSpace, QList<KvCT::Patch>& patches);
  // The group's L*a*b* or spectral colours, with the XYZ, Yxy and LCh values
  // beside them, as measurements of `condition` (-1: the condition the file
  // gives; the user is asked when it gives none): new patches for an empty
  // list, else one per patch in order. The list changes only on success.
  bool getMeasuredColors(const QString& objectType, QList<KvCT::Patch>& patches, eIlluminationMode condition);
  bool getMeasurementID(const QString& objectType, QString& id);
  // The condition / filter type (0 none, 1 UV excluded) the file gives for
  // the measurement; -1 when the code has no counterpart.
  bool getDeviceIllumination(const QString& id, int& illumination);
  bool getDeviceFilterType(const QString& id, int& filterType);
  eIlluminationMode conditionOfMeasurement(const QString& id);
  // The group's calibration-standard text; empty when the engine gives none.
  QString calibrationStandardName(const QString& objectType);
  // The first known standard of the groups; asks the user to declare one
  // when none is known. False when the user refuses.
  bool calibrationStandard(const QString& prompt, eDeviceCalibrationStandard& standard);
  // Converts the group's FmDI or KvDI spectra to KvGA in the stream.
  bool convertToKvGA(const QString& objectType, const QString& fromStandardName);

  QString path() const { return path_; }
  // Why the last getMeasuredColors refused the group's readings as damaged
  // (a spectrum wholly outside the program's grid); empty when it did not.
  QString damage() const { return damage_; }

  // Why the file at path holds no CxF3 document that can be read, in the
  // user's words (it cannot be opened, is empty, is not well-formed XML, as
  // a file cut short is not, or its XML is no CxF3); empty when it is a
  // well-formed CxF3 document. A clause without a closing full stop.
  static QString unreadableReason(const QString& path);
  // The refusal of a measurement file: "<refusal>: <reason>." when the file
  // is no readable CxF3 document, else the refusal as it stands.
  static QString refusalWithReason(const QString& refusal, const QString& path);
  // A page refuses a file that is no readable CxF3 document before it opens
  // it: the document's own box would come first and give no reason, so the
  // user would be told twice. When the file is unreadable, tell gets the
  // reason (a clause as unreadableReason gives it) and this returns true.
  static bool refuseUnreadable(const QString& path, const std::function<void(const QString& reason)>& tell);

 private:
  // The first colour value of each object of the group (new handles,
  // released by `colors`).
  bool readGroup(const QString& objectType, cxfimport::OwnedColors& colors, int64_t& err);
  // Each object's value in the colour space: for spectra the converted ones
  // when the group was converted, else the stream's.
  bool readSpace(const QString& objectType, int32_t colorSpace, cxfimport::OwnedColors& colors, int64_t& err);
  bool readFurtherConditions(const QString& objectType, const QString& firstId, eIlluminationMode first,
                             QList<KvCT::Patch>& filled);
  static bool copyConverted(const QVector<int64_t>& converted, cxfimport::OwnedColors& colors, int64_t& err);
  void releaseConverted();

  int64_t stream_ = 0;
  bool parsed_ = false;
  QFile file_;
  QString path_;
  QMap<int, int> filterTypes_;
  // The engine hands out copies of the stream's colours, so converted
  // spectra are kept here and read in place of the group's.
  QMap<QString, QVector<int64_t>> converted_;
  // The array of the colours getColorObjects last handed out.
  std::vector<int64_t> handedOut_;
  QString damage_;
};
