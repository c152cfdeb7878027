#pragma once
// The print-QA record: the control wedge in use, the reference file's name,
// the measured wedge's patches and the reference's patches.

#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class PrinterQAInfo : public QObject {
 public:
  PrinterQAInfo();
  PrinterQAInfo(const PrinterQAInfo& other);
  PrinterQAInfo& operator=(const PrinterQAInfo& other);
  ~PrinterQAInfo() override;

  void reset();

  // -1: no wedge.
  int controlWedgeType = -1;
  QList<KvCT::Patch> controlWedgePatches;
  QString referenceFileName;
  QList<KvCT::Patch> referencePatches;

  void setControlWedgePatches(const QList<KvCT::Patch>& patches);
  // Every patch of the wedge holds a reading: only such a wedge is judged,
  // as the standards' limits hold for the whole wedge.
  bool controlWedgeReadWhole() const;
  void setReferencePatches(const QList<KvCT::Patch>& patches);

  // "ReferenceFileName" and "ControlWedgeType" (the wedge's name, empty for
  // none).
  QMap<QString, QString> getAttributes() const;
  // An unknown wedge name gives -1; absent keys leave their fields.
  void setAttributes(const QMap<QString, QString>& map);

  // False when the patch has no CMYK target; otherwise copies the first
  // patch of the list whose CMYK target lies within 0.1 of it into found.
  static bool findPatchByTargetColor(const QList<KvCT::Patch>& patches, const KvCT::Patch& patch,
                                     KvCT::Patch& found);
};
