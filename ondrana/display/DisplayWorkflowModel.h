#pragma once
// What the display workflow keeps in a workflow file (".dwxf", ".pjxf"):
// the run's display options and measurements as one display measurement
// document with the workflow's attributes. The workflow model calls it when
// it saves such a file and when one is dropped on the program.

#include <QMap>
#include <QObject>
#include <QString>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

class DisplayWorkflowModel : public QObject {
  Q_OBJECT
 public:
  // Neither record is owned; both outlive the model.
  DisplayWorkflowModel(QObject* parent, DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* info);

  // Writes the options and measurements with the attributes; the writer's
  // answer.
  bool saveWorkflow(const QString& filePath, const QMap<QString, QString>& attributes);
  // Reads a workflow file into the options, the measurements and the
  // attributes. On success the settings take the file's name, the display
  // profile object is rebuilt from the measurements, and the views hear of
  // it; a file that does not read changes nothing and says nothing.
  bool loadDroppedWorkflow(const QString& filePath, QMap<QString, QString>& attributes);
  QString profileName() const;

  // Lets the workflow model reach this model for display workflow files.
  void registerWithWorkflowModel();

 signals:
  void sgUpdateIndependentTitleString(QString title);
  void sgWorkflowDropped();

 private:
  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* info_;
};
