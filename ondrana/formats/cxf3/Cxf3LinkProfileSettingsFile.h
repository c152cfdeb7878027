#pragma once
// Device-link settings files (".lsxf"): the link-profile settings of the
// device-link workflow as the custom attributes of a small CxF3 file with a
// placeholder target, optionally with the workflow keys (the workflow's own
// files carry them, "lastSettings.lsxf" and the settings page's files not).

#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "formats/cxf3/LinkSettingsAttributes.h"

#include <QString>

class Cxf3LinkProfileSettingsFile : public Cxf3PatchSetFile1_1 {
 public:
  explicit Cxf3LinkProfileSettingsFile(LogStream* log) : Cxf3PatchSetFile1_1(log) {}
  ~Cxf3LinkProfileSettingsFile() override = default;

  // On the colour toolkit's log stream with `path` set; the caller owns it.
  static Cxf3LinkProfileSettingsFile* create(const QString& path);

  // Puts the settings (and, with `withWorkflowKeys`, the workflow keys
  // first) into the stream; the caller writes the file (writeFile).
  virtual bool saveProfileSettings(LinkSettingsAttributes& workflow, bool withWorkflowKeys);
  // Reads the file at `path` and gives its settings (and, with
  // `withWorkflowKeys`, its workflow keys) to the workflow.
  virtual bool loadProfileSettings(LinkSettingsAttributes& workflow, bool withWorkflowKeys);
};
