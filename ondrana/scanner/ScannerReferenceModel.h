#pragma once
// The reference in force for the scanner workflow's target image: loads a
// reference file (CGATS text, or gzip-compressed in a ".qorf" file), checks
// that it belongs to the kind of target that is loaded, fits the workflow's
// patch list to the file's layout and has the workflow copy the file's
// colours into its patches.

#include "core/Patch.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class ScannerReferenceModel : public QObject {
  Q_OBJECT
 public:
  explicit ScannerReferenceModel(QObject* parent = nullptr);

  // Nothing in force: type -1, empty path and date, not loaded.
  void reset();

  // Loads the file for the current workflow's target image; true when the
  // reference is in force. A failure leaves the model and the workflow's
  // patches as they were and gives the message to show or log; the message
  // is empty when the colour copy failed, which has shown its own box.
  bool load(const QString& path, QString& errorText);
  // Unpacks a ".qorf" file into "<base>.tmp" in the user's private
  // temporary folder.
  bool decompressReferenceFile(const QString& path, QString& temporaryPath);
  bool loadReferenceFile(const QString& path, QString& errorText);
  // A 288-patch IT8 list fitted to a 264-patch reference: columns 20 to 22
  // of the first eight rows dropped, the 24 grey patches kept.
  static QList<KvCT::Patch> trimmedExtendedIt8Patches(const QList<KvCT::Patch>& patches);
  void trimExtendedIt8Patches();
  // The target's patches (rows of 29) at the reference's positions, in the
  // reference's order, with the reference's colours and locations.
  static bool matchHctPatches(const QList<KvCT::Patch>& patches, const QList<KvCT::Patch>& reference,
                              QList<KvCT::Patch>& result);
  // The bottom-left and bottom-right crop points of the workflow's image;
  // false unless it has exactly four.
  bool thirdCropPoint(QPoint& point) const;
  bool fourthCropPoint(QPoint& point) const;

  // The private folder of the unpacked references (made on first use).
  static QString temporaryFolder();
  // "Tabula24.txt" (type 0) or "TabulaSG.txt" (type 1) in the type's
  // reference folder; empty for other types.
  static QString builtInReferencePath(int targetType);
  // The reference stored for the type (the built-in file by default for the
  // Tabula kinds, else empty), and the storing of one for the types 2 to 15.
  static QString storedReferencePath(int targetType);
  static void storeReferencePath(int targetType, const QString& path);
  // Copies the two built-in references shipped under the resources folder
  // ("ScannerReferenceFiles/<kind folder>/<file>") into their reference
  // folders where they are missing; a file already there is kept.
  static void installBuiltInReferences(const QString& resources);

  int targetType() const { return targetType_; }
  void setTargetType(int type) { targetType_ = type; }
  QString referenceFilePath() const { return referenceFilePath_; }
  // The file the user chose: a packed reference is read from its unpacked
  // copy (referenceFilePath) but known by its own name.
  QString chosenFilePath() const { return chosenFilePath_; }
  QString productionDate() const { return productionDate_; }
  bool isLoaded() const { return loaded_; }

 private:
  int targetType_ = -1;
  QString referenceFilePath_;
  QString chosenFilePath_;
  QString productionDate_;
  bool loaded_ = false;
};
