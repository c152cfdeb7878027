#pragma once
// Patch-set documents: a CxF3 file whose "Target" colours and custom
// attributes describe a test chart, and the base of every CxF3 document kind
// of the profiling program. It also tells the version of a CxF3 file: 1.1
// when this program stamped it, 1.0 when only the engine wrote it.

#include "formats/cxf3/CxfIO.h"
#include "core/Patch.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>

class TestChartInfo;
class WorkflowAttributesModel;

class Cxf3PatchSetFile : public CxfIO {
 public:
  // The creator the engine writes into every file, and this program's stamp.
  static const char* const kEngineCreator;      // "Korvel - Vantor"
  static const char* const kApplicationName;    // "Ondrana"
  static const char* const kApplicationVersion; // "1.1.0"

  // Results of the version detection.
  enum FileVersion { kVersionUnknown = 0, kVersion1_0 = 2, kVersion1_1 = 3 };

  explicit Cxf3PatchSetFile(LogStream* log);
  ~Cxf3PatchSetFile() override;

  // The version of a file: 3 (1.1), 2 (1.0) or 0 (not this engine's, or an
  // unknown stamp). Needs a current workflow; an unreadable or unversioned
  // file is shown to the user and raised as an Exception.
  static int fileVersion(const QString& path);
  // As fileVersion(path), handing over the bytes read.
  static int fileVersion(const QString& path, QByteArray& bytes);
  static int versionFromStrings(const QString& creator, const QString& application, const QString& version);
  // What is damaged in a file's stamp that carries part of the program's
  // (a tag dropped, its name or value changed): such a file is no engine's
  // version-1.0 file. Empty for a whole stamp or none.
  static QString stampDamage(const QString& creator, const QString& application, const QString& version);
  // Whether the stamp is the program's own of a later version than this one.
  static bool isNewerStamp(const QString& creator, const QString& application, const QString& version);
  // Whether the stamp is the program's own of an earlier version.
  static bool isOlderStamp(const QString& creator, const QString& application, const QString& version);
  // The version of a CxF3 text; 0 when it carries no readable stamp. Quiet.
  static int fileVersionOfText(const QString& cxfText);
  // A patch-set document of the file's version (not parsed yet), or null for
  // any other version; the caller owns it.
  static Cxf3PatchSetFile* open(const QString& path, int& version);

  virtual bool loadPatchSet(TestChartInfo& chart);
  // Appends the "Target" colours as new patches; a file holding the
  // "TargetNotYetDefined" placeholder has no targets and leaves the list.
  virtual bool readTargets(QList<KvCT::Patch>& patches);
  virtual bool loadTargets(TestChartInfo& chart);
  virtual bool loadAttributes(TestChartInfo& chart);
  virtual bool readCustomAttributes(QMap<QString, QString>& attributes);
  virtual bool customAttributes(QMap<QString, QString>& attributes);
  virtual bool getCustomAttributes(int64_t map);
  // Documents are written by their own operations; this one is never used.
  virtual bool save();
  virtual bool addCustomAttributes(const QMap<QString, QString>& attributes);
  // The attribute last read; false, value untouched, when the key is absent.
  virtual bool customAttribute(const QString& key, QString& value);
  virtual bool hasTargets();
  virtual bool addTargets(int64_t objectType, int colorSpace, QList<KvCT::Patch>& patches);
  // One black RGB patch as "TargetNotYetDefined".
  virtual bool addUndefinedTarget();
  // Hands the file's attributes to the workflow attributes model.
  virtual bool loadWorkflowAttributes();

  // Stamps the stream with the program's name and version; raises Exception.
  void addCurrentVersionInfo();

  // ---- Chart transfer: a whole chart's patch lists as their own groups
  // Writes the chart's printer-profile parameters, its core, spot-colour
  // source, spot and image patches ("CorePatch", "BaseSpotPatch",
  // "SpotPatch", "ImagePatch"; empty lists are left out), their extra-ink
  // names and the chart's attributes. False, logged, at the first failure.
  bool addChartPatches(TestChartInfo& chart);
  // The patches' targets as colours of `objectType`; false, logged, when a
  // patch has no target or the engine refuses them.
  bool addPatches(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params);
  // Replaces the chart's patches with the "CorePatch", "SpotPatch" and
  // "ImagePatch" groups held in `chartColorSpace` (the workflow's device
  // colour space), then applies the attributes at `attributeLevel`. False,
  // chart untouched, when no group is in that colour space or a group cannot
  // be read.
  bool readChartPatches(TestChartInfo& chart, Step attributeLevel, int chartColorSpace);

  // The document's patches: targets, and in the measurement documents
  // their measured colours.
  QList<KvCT::Patch>& patches() { return patches_; }
  int patchCount() const { return patches_.size(); }
  bool workflowMode() const { return workflowMode_; }
  void setWorkflowMode(bool on) { workflowMode_ = on; }
  // The workflow and page the document is read or written for, given by its
  // caller (a page model, a workflow or a build job); the chart's patch
  // lists and the attributes are read and written for it.
  void setSession(const WorkflowSession& session) { session_ = session; }
  const WorkflowSession& session() const { return session_; }
  // The workflow's device colour space (0 RGB, 1 CMYK, 2..5 CMYK with
  // extra inks; -1 none), given by the caller: the film build writes its
  // measurement logs in it.
  void setChartColorSpace(int colorSpace) { chartColorSpace_ = colorSpace; }
  int chartColorSpace() const { return chartColorSpace_; }
  // Where a workflow file's attributes go (the workflow model), given by the
  // caller; without one loadWorkflowAttributes() fails.
  void setWorkflowAttributesModel(WorkflowAttributesModel* model) { workflowAttributesModel_ = model; }

  int64_t corePatchType() const { return corePatchType_; }
  int64_t baseSpotPatchType() const { return baseSpotPatchType_; }
  int64_t spotPatchType() const { return spotPatchType_; }
  int64_t imagePatchType() const { return imagePatchType_; }

 protected:
  // Appends the colours of `objectType` as targets of new patches, unless the
  // file holds the "TargetNotYetDefined" placeholder (then nothing, true).
  bool readTargetsOf(const QString& objectType, QList<KvCT::Patch>& patches);
  // Why the `count` targets of `objectType` do not match the counts the
  // document names for them, asked before the targets are placed by their
  // links, so that a target dropped is told as such by the count check, not
  // as the next one's number naming no patch. Empty here: a patch set names
  // no counts of its own.
  virtual QString targetCountFirst(const QString& objectType, int count);
  // A chart read in full replaces the caller's, and its listeners hear of the
  // new patches as when the load filled it directly. The ink limit is the read
  // chart's: assigning holds it at 200 % or more.
  static void commitReadChart(TestChartInfo& chart, const TestChartInfo& read);

  int64_t corePatchType_ = 0;
  int64_t baseSpotPatchType_ = 0;
  int64_t spotPatchType_ = 0;
  int64_t imagePatchType_ = 0;
  QList<KvCT::Patch> patches_;
  QMap<QString, QString> customAttributesMap_;
  bool workflowMode_ = false;
  WorkflowSession session_;
  int chartColorSpace_ = -1;
  WorkflowAttributesModel* workflowAttributesModel_ = nullptr;
};

class Cxf3PatchSetFile1_1 : public Cxf3PatchSetFile {
 public:
  explicit Cxf3PatchSetFile1_1(LogStream* log) : Cxf3PatchSetFile(log) {}
  ~Cxf3PatchSetFile1_1() override = default;
};
