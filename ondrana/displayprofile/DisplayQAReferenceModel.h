#pragma once
// The model of the display QA reference page: takes the display under test
// into the shared QA record, decides whether its active profile is fit for
// QA, stores the chosen reference patch set and saves it as a measurement
// file. Serves the display and the projector QA workflows alike.

#include "core/WorkflowKind.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/Patch.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class DisplayProfileOptionsInfo;

class DisplayQAReferenceModel : public QObject {
  Q_OBJECT
 public:
  // Neither record is owned. A factory made without a QA record gives a
  // model over an empty record of its own, so its page works on nothing.
  DisplayQAReferenceModel(DisplayQAReferenceInfo* referenceInfo, DisplayProfileOptionsInfo* optionsInfo);
  ~DisplayQAReferenceModel() override;

  QList<KvCT::Patch>& referencePatches();
  // A new reference makes earlier display readings worthless: they go.
  void setReferencePatches(const QString& name, const QList<KvCT::Patch>& patches);

  QString activeProfilePath() const;
  // Name and extension of the active profile; empty without one.
  QString activeProfileFileName() const;

  // Takes the display into the record; true when anything changed (then the
  // display readings go, the criteria are tested, a failure shown, and
  // sgUpdateView sent once).
  bool selectDisplay(const QString& displayName, int displayNumber);
  // The active profile holds 'lumi' and 'chad' tags and was made by this
  // program; otherwise errorText says why.
  bool checkCriteria(QString& errorText);

  void setPatchSetType(int type) { patchSetType_ = type; }
  // The reference patches as a measurement file; the path's file is
  // replaced whole, or left as it was when saving fails.
  bool saveReference(const QString& filePath);

  DisplayQAReferenceInfo* referenceInfo() const { return referenceInfo_; }
  DisplayProfileOptionsInfo* optionsInfo() const { return optionsInfo_; }
  QString referenceName() const { return referenceName_; }
  int patchSetType() const { return patchSetType_; }
  QString standardName() const { return standardName_; }
  void setStandardName(const QString& name) { standardName_ = name; }

 public slots:
  // A QA workflow became current: the next run clears the calibration and
  // the page starts afresh.
  void startWorkflow();

 signals:
  void sgUpdateView(bool canQA);
  void sgWorkflowChanged(WorkflowKind workflowType);
  void sgReferencePatchesUpdated();

 private:
  std::unique_ptr<DisplayQAReferenceInfo> ownRecord_;
  DisplayQAReferenceInfo* referenceInfo_;
  DisplayProfileOptionsInfo* optionsInfo_;
  QString referenceName_;
  int patchSetType_ = 0;
  QString standardName_;
};
