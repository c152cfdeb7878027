#pragma once
// What a file import asks its user, in plain data, behind one replaceable
// object: the formats name the question and read the answer, the program's
// dialogs (widgets/WidgetImportQuestions) show it. The formats stand below
// the widgets, so the program installs its dialogs at start
// (registerWidgetServices); tests replace them with scripted answers.
//
// While no program dialogs are installed and nothing replaces them, the
// questions are answered as a run without a display would: no dialog is
// shown, a declare-and-convert or pick-one question is declined (no answer),
// a yes/no/cancel question is answered Cancel when Cancel is offered and No
// otherwise, the measurement condition is M0 (the choice the dialog shows
// first), and a critical message goes to the main log only.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CxfImportQuestions {
 public:
  // The buttons of a yes/no(/cancel) question.
  enum class Button { Yes, No, Cancel };

  // In which calibration standard the measurements were taken and, in the
  // import form, to which standard they are to be converted.
  struct DeclareAndConvert {
    QString message;
    // 1: the import form, whose field is labelled kindLabel; any other
    // value: the declare form.
    int mode = 0;
    QString kindLabel;
    // The recommended conversion target; -1 none.
    int target = -1;
    // The standards to declare, code -> name, in code order.
    QMap<int, QString> choices;
    // The declared standard selected at first; none: the first choice.
    std::optional<int> declared;
    // How the program's dialog for the question is shown (its exec result,
    // 1 accepted); empty: modally.
    std::function<int(QObject& dialog)> show;
  };
  struct Declared {
    int selected = 0;
    int convertTarget = 0;
  };

  // One entry of a list.
  struct PickOne {
    QString title;
    QString text;
    QStringList items;
  };

  // A question titled with the product name, over the active window.
  struct YesNo {
    QString text;
    bool withCancel = false;
    Button defaultButton = Button::No;
  };

  virtual ~CxfImportQuestions() = default;

  // The standard declared and the conversion chosen; none when declined.
  virtual std::optional<Declared> declareAndConvert(const DeclareAndConvert& question);
  // The index picked; none when declined.
  virtual std::optional<int> pickOne(const PickOne& question);
  virtual Button ask(const YesNo& question);
  // The measurement condition a file holds that does not say (0 M0 to 3 M3);
  // the question has no refusal.
  virtual int measurementCondition();
  // A critical message box.
  virtual void critical(const QString& title, const QString& text);

  // The object in use: the replacement, else the program's dialogs, else
  // the headless answers above; never null.
  static CxfImportQuestions& current();
  // Replaces it (not owned); null restores the program's dialogs.
  static void setCurrent(CxfImportQuestions* questions);
  // The program's dialogs (not owned), installed at start; null none.
  static void setProgramQuestions(CxfImportQuestions* questions);
  static bool hasProgramQuestions();
};
