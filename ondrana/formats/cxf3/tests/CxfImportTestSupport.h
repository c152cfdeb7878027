#pragma once
// Shared by the import and colour-group reader tests: the engines of the
// build, scripted answers to the import's questions, recorded critical
// messages, the main log, and CxF3 files written with the program's own
// stream base (CxfIO).

#include "formats/cxf3/CxfIO.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "widgets/ComboPickerDialog.h"
#include "settings/MessagePresenter.h"
#include "widgets/WidgetImportQuestions.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

namespace cxfimporttest {

using cxftest::engine;

inline void loadEngines() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelStandard().reset();
}

inline QStringList mainLogLines() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  return QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

inline bool mainLogHas(const QString& text) {
  const QString all = QString::fromUtf8(vdt::test::readFile(QString::fromUtf8(qgetenv("XDG_STATE_HOME")) +
                                                            "/Verdanto Display/Verdanto DisplayLogger.txt"));
  return all.contains(text);
}

inline QStringList comboTexts(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; box && i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// What a declare-and-convert dialog showed when it was run.
struct ShownDeclareDialog {
  QString title;
  QString message;
  QString fieldLabel;
  QStringList declared;
  QString declaredCurrent;
  QStringList conversions;
  QString conversionCurrent;
};

// Answers the import's questions as the test says, in the program's dialogs
// set up as they are shown, and records what was asked. Installed for the
// object's lifetime.
class ScriptedQuestions : public WidgetImportQuestions {
 public:
  ScriptedQuestions() { CxfImportQuestions::setCurrent(this); }
  ~ScriptedQuestions() override { CxfImportQuestions::setCurrent(nullptr); }

  // Accepts with the declared and conversion entries whose item data are the
  // codes (-1 keeps the dialog's selection); reject refuses.
  void acceptWith(int declared, int conversion) {
    accept = true;
    declareCode = declared;
    convertCode = conversion;
  }

  int run(QDialog& shownDialog) override {
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&shownDialog))
      return runDeclareAndConvert(*declare);
    if (auto* picker = qobject_cast<ComboPickerDialog*>(&shownDialog))
      return runComboPicker(*picker);
    ADD_FAILURE() << "an unexpected dialog: " << shownDialog.metaObject()->className();
    return 0;
  }

  int runDeclareAndConvert(ImportDeclareAndConvertDialog& dialog) {
    ShownDeclareDialog shown;
    shown.title = dialog.windowTitle();
    shown.message = dialog.promptLabel() ? dialog.promptLabel()->text() : QString();
    shown.fieldLabel = dialog.inputLabel() ? dialog.inputLabel()->text() : QString();
    shown.declared = comboTexts(dialog.declareBox());
    shown.declaredCurrent = dialog.declareBox() ? dialog.declareBox()->currentText() : QString();
    shown.conversions = comboTexts(dialog.importBox());
    shown.conversionCurrent = dialog.importBox() ? dialog.importBox()->currentText() : QString();
    declareDialogs.push_back(shown);
    if (!accept)
      return 0;
    if (declareCode >= 0) {
      const int index = dialog.declareBox()->findData(declareCode);
      if (index >= 0) {
        dialog.declareBox()->setCurrentIndex(index);
        // As the user's choice does: the conversions follow the declared entry.
        QMetaObject::invokeMethod(&dialog, "on__declareAsCbx_activated", Q_ARG(int, index));
      }
    }
    if (convertCode >= 0) {
      const int index = dialog.importBox()->findData(convertCode);
      if (index >= 0)
        dialog.importBox()->setCurrentIndex(index);
    }
    return 1;
  }

  int runComboPicker(ComboPickerDialog& dialog) {
    pickerTitle = dialog.windowTitle();
    pickerPrompt = dialog.promptLabel() ? dialog.promptLabel()->text() : QString();
    pickerItems = comboTexts(dialog.choiceBox());
    if (!accept)
      return 0;
    if (pickIndex >= 0)
      dialog.choiceBox()->setCurrentIndex(pickIndex);
    return 1;
  }

  Button ask(const YesNo& question) override {
    questions << question.text;
    questionOffersCancel.push_back(question.withCancel);
    questionDefaults.push_back(question.defaultButton);
    return answer;
  }

  bool accept = false;
  int declareCode = -1;
  int convertCode = -1;
  int pickIndex = -1;
  Button answer = Button::No;
  std::vector<ShownDeclareDialog> declareDialogs;
  QString pickerTitle;
  QString pickerPrompt;
  QStringList pickerItems;
  QStringList questions;
  std::vector<bool> questionOffersCancel;
  std::vector<Button> questionDefaults;
};

// Critical (and other) messages shown while the object lives.
struct RecordedMessages {
  RecordedMessages() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) {
      kinds << kind;
      titles << title;
      texts << text;
    });
  }
  ~RecordedMessages() { MessagePresenter::setPresenter({}); }
  QList<MessagePresenter::Kind> kinds;
  QStringList titles;
  QStringList texts;
};

// Spectra of a measured chart: smooth reflectance curves, `count` values
// each (36: 380..730 nm by 10).
inline std::vector<std::vector<double>> sampleSpectra(int patches, int count = 36) {
  std::vector<std::vector<double>> spectra;
  for (int p = 0; p < patches; ++p) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
      values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.15 * i + 1.3 * p)));
    spectra.push_back(values);
  }
  return spectra;
}

inline std::vector<std::vector<double>> sampleCmyk(int patches) {
  std::vector<std::vector<double>> cmyk;
  for (int p = 0; p < patches; ++p)
    cmyk.push_back({10.0 * p, 100.0 - 10.0 * p, 5.0 * p, p % 2 ? 20.0 : 0.0});
  return cmyk;
}

// Engine colours made from value lists; released with the object.
struct Colors {
  Colors(const std::vector<std::vector<double>>& values, int32_t colorSpace) {
    for (const auto& v : values)
      handles.push_back(cxftest::makeColor(v, colorSpace));
  }
  ~Colors() { cxftest::releaseColors(handles.data(), int32_t(handles.size())); }
  const int64_t* data() const { return handles.data(); }
  int32_t count() const { return int32_t(handles.size()); }
  std::vector<int64_t> handles;
};

inline bool engineOk(uint8_t result, int64_t err) { return result != 0 && err == 0; }

// Writes a measurement file with the program's CxF3 stream base: CMYK
// targets, and the spectra as "Measurement" (M2) or, with `m0`, as
// "UVMeasurement"/"VISMeasurement"; the measured groups carry the standard
// name (none when empty). Extra groups may be added by `more`.
inline QString writeMeasurementFile(const QString& name, const std::vector<std::vector<double>>& m2,
                                    const QString& standard, const std::vector<std::vector<double>>* m0 = nullptr,
                                    const std::function<void(CxfIO&)>& more = {}) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/" + name;
  LogStream log(QStringLiteral("CxfImportTest"));
  CxfIO document(&log);
  Colors targets(sampleCmyk(int(m2.size())), 9);
  Colors vis(m2, 12);
  int64_t err = 0;
  int64_t message = 0;
  if (m0) {
    Colors uv(*m0, 12);
    engine().call(VDT_FN(KvCxf3AddUvInclUvExclData), document.stream(), targets.count(),
                  targets.data(), uv.data(), vis.data(), int64_t(0), int64_t(0),
                  &message, &err);
  } else {
    document.addColors(QStringLiteral("Target"), targets.data(), targets.count(), 0);
    document.addColors(QStringLiteral("Measurement"), vis.data(), vis.count(), 0);
  }
  cxftest::releaseString(message);
  if (!standard.isEmpty()) {
    const int64_t standardName = cxftest::makeString(standard);
    for (const char* group : {"Measurement", "UVMeasurement", "VISMeasurement"}) {
      const int64_t groupName = cxftest::makeString(QString::fromLatin1(group));
      int64_t setErr = 0;
      engine().call(VDT_FN(KvCxf3SetCalibrationStandard), document.stream(), groupName, 2, standardName, &setErr);
      cxftest::releaseString(groupName);
    }
    cxftest::releaseString(standardName);
  }
  const int64_t map = cxftest::makeMap({{"Printer", "Press 7"}, {"Paper", "Matt"}});
  document.addCustomAttributes(map);
  cxftest::releaseMap(map);
  if (more)
    more(document);
  document.setPath(path);
  document.write();
  return path;
}

// Converts values with the calibration-standard library directly.
inline std::vector<double> calTransform(const std::vector<double>& values, int from, int to) {
  std::vector<double> out(values.size(), 0.0);
  const int32_t ok =
      vdt::binder::korvelStandard().call(VDT_FN(KvCalTransform), values.data(), int32_t(values.size()), from, to, 0, out.data());
  return ok ? out : std::vector<double>();
}

}  // namespace cxfimporttest
