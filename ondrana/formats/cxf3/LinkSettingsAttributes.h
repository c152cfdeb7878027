#pragma once
// The device-link settings as a settings file reads and writes them: the
// link settings and the workflow keys as custom attributes. The device-link
// workflow provides them; the settings file knows nothing of the workflow.

#include <QMap>
#include <QString>

class LinkSettingsAttributes {
 public:
  virtual ~LinkSettingsAttributes() = default;

  virtual void writeSettingsAttributes(QMap<QString, QString>& parameters) const = 0;
  // False, the settings unchanged and *error naming the key, for a value
  // that is no finite number.
  virtual bool readSettingsAttributes(const QMap<QString, QString>& parameters, QString* error) = 0;
  virtual void writeWorkflowAttributes(QMap<QString, QString>& attributes) const = 0;
  virtual void readWorkflowAttributes(const QMap<QString, QString>& attributes) = 0;
};
