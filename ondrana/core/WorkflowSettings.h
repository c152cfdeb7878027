/*
 * Declares typed access to the stored workflow choices behind one shared object. Callers get that
 * object from instance() and use a getter or setter named after the choice, while the private
 * helpers take the key and do the typed reading and writing. Some choices have just one side here,
 * such as a profile configuration that can be set but not read back.
 */
#pragma once
// The user's last choices in the workflows: "RuDaR2WorkflowSettings.ini" in
// the product data folder. One getter and one setter per key; every getter
// reads the file's store afresh.

#include "core/BaseSettings.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QStringList>

class WorkflowSettings : public BaseSettings {
  Q_OBJECT
 public:
  // The constructor is private, so outside code has to come through here and does not create
  // settings objects of its own.
  static WorkflowSettings* instance();

  virtual void writeDefaults();

  // Measurement file last used by a printer workflow kind.
  QString lastUsedFile(WorkflowKind workflow) const;
  void setLastUsedFile(WorkflowKind workflow, const QString& path);
  void setLastUsedProfileConfiguration(const QString& path);
  // A filter belongs to the pair of workflow and step, so pass the same pair to the getter and the
  // setter.
  QString lastMeasurementFilter(WorkflowKind workflow, Step step) const;
  void setLastMeasurementFilter(WorkflowKind workflow, Step step, const QString& filter);

  QStringList printerNames() const;
  void setPrinterNames(const QStringList& names);
  // Unlike the other lists, empty entries are kept.
  QStringList paperNames() const;
  void setPaperNames(const QStringList& names);
  QStringList companyNames() const;
  void setCompanyNames(const QStringList& names);
  QStringList locationNames() const;
  void setLocationNames(const QStringList& names);
  QStringList clientNames() const;
  void setClientNames(const QStringList& names);
  QStringList brandNames() const;
  void setBrandNames(const QStringList& names);
  QStringList jobIDNames() const;
  void setJobIDNames(const QStringList& names);
  QStringList substrateNames() const;
  void setSubstrateNames(const QStringList& names);

  QStringList hotFolder() const;
  void setHotFolder(const QStringList& folders);
  QString lastHotFolderSelected() const;
  void setLastHotFolderSelected(const QString& folder);
  bool saveToSystemFolder() const;
  void setSaveToSystemFolder(bool on);
  bool saveToUserFolder() const;
  void setSaveToUserFolder(bool on);

  QString lastIlluminantSelectionFile() const;
  void setLastIlluminantSelectionFile(const QString& file);
  QString lastLuminanceSelectionFile() const;
  void setLastLuminanceSelectionFile(const QString& file);
  int lastLuminanceValue() const;
  void setLastLuminanceValue(int value);
  // The type and the source are plain ints. Renumbering the choices behind them would change what
  // an already stored value means.
  int lastLuminanceTypeSelected() const;
  void setLastLuminanceTypeSelected(int value);
  int lastLuminanceSourceSelected() const;
  void setLastLuminanceSourceSelected(int value);
  QString lastPresetSelected() const;
  void setLastPresetSelected(const QString& preset);
  int lastRGBPrimary() const;
  void setLastRGBPrimary(int value);
  // Red, green and blue as x, y (or u', v'); false, leaving the six as they
  // were, unless the stored text holds exactly six parts.
  bool lastRGBPrimaryXy(double& rx, double& ry, double& gx, double& gy, double& bx, double& by) const;
  // The order is one pair per primary, for example 0.64, 0.33, 0.30, 0.60, 0.15, 0.06. All six
  // parameters are doubles, so a call that passes the three x values first still compiles.
  void setLastRGBPrimaryXy(double rx, double ry, double gx, double gy, double bx, double by);
  bool lastRGBPrimaryUv(double& ru, double& rv, double& gu, double& gv, double& bu, double& bv) const;
  void setLastRGBPrimaryUv(double ru, double rv, double gu, double gv, double bu, double bv);
  int projectorWhitePointLightness() const;
  int calibrationPreset() const;
  void setCalibrationPreset(int preset);

  // The flag says which kind of image was last used, and the standard and the custom image each
  // have a name of their own. Read the flag first to know which of the two names applies.
  bool lastLoadedBAImageTypeCustom() const;
  void setLastLoadedBAImageTypeCustom(bool on);
  QString lastLoadedBAImage() const;
  void setLastLoadedBAImage(const QString& name);
  QString lastLoadedCustomBAImage() const;
  void setLastLoadedCustomBAImage(const QString& name);
  bool lastPrintPreviewImageTypeCustom() const;
  void setLastPrintPreviewImageTypeCustom(bool on);
  QString lastPrintPreviewStandardImageName() const;
  void setLastPrintPreviewStandardImageName(const QString& name);
  QString lastPrintPreviewCustomImageName() const;
  void setLastPrintPreviewCustomImageName(const QString& name);

  bool useEasyMode() const;
  void setUseEasyMode(bool on);
  bool checkUpdatesAtStartup() const;
  void setCheckUpdatesAtStartup(bool on);
  bool needToClearCalibration() const;
  void setNeedToClearCalibration(bool on);
  // An automated test rig marks itself with a file named "C:\\automation"
  // in the working folder.
  static bool isAutomationRig();
  // Re-read the file first, so a hand edit counts at the next measurement.
  double measurementTolerance() const;
  double measurementRGBTolerance() const;
  bool fastModeOn() const;
  void setFastModeOn(bool on);
  bool performCalibration() const;
  // Text comes back whether or not a name is stored. A caller that must tell a stored name from
  // its own fallback asks hasDefaultDisplayDeviceName().
  QString defaultDisplayDeviceName(const QString& defaultName) const;
  bool hasDefaultDisplayDeviceName() const;
  void setDefaultDisplayDeviceName(const QString& name);

  bool appSettingsNode() const;
  void setAppSettingsNode(bool expanded);
  bool perceptualNodeExpanded() const;
  void setPerceptualNodeExpanded(bool expanded);
  void setWhitePointNodeExpanded(bool expanded);
  bool tablesNodeExpanded() const;
  void setTablesNodeExpanded(bool expanded);
  bool advancedNodeExpanded() const;
  void setAdvancedNodeExpanded(bool expanded);
  bool deviceNodeExpanded() const;
  void setDeviceNodeExpanded(bool expanded);
  bool paperNodeExpanded() const;
  void setPaperNodeExpanded(bool expanded);
  bool patchNodeExpanded() const;
  void setPatchNodeExpanded(bool expanded);

 private:
  WorkflowSettings();
  QString text(const char* key, const QString& defaultValue = QString()) const;
  int number(const char* key, int defaultValue) const;
  bool flag(const char* key, bool defaultValue) const;
  QStringList nonEmptyList(const char* key) const;
  // The QVariant parameter lets the setters for text, numbers, flags and lists share this one
  // writer.
  void set(const char* key, const QVariant& value);
  // As a parameter the array is just a pointer, so the compiler does not check its length. Pass
  // six valid addresses, ordered as in the public getters.
  bool readSixNumbers(const char* key, double* out[6]) const;
  void writeSixNumbers(const char* key, const double values[6]);
};
