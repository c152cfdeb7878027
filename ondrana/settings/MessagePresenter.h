#pragma once
// Every modal box of the settings layer goes through one replaceable
// presenter, so tests (and start-up without a window system) never block.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace MessagePresenter {

enum class Kind { Information, Warning, Critical };

// parent may be null; the box has one OK button.
using Presenter = std::function<void(Kind kind, QWidget* parent, const QString& title, const QString& text)>;

// Replaces the presenter; an empty one restores the message boxes.
void setPresenter(Presenter presenter);

void show(Kind kind, QWidget* parent, const QString& title, const QString& text);
inline void warning(QWidget* parent, const QString& title, const QString& text) {
  show(Kind::Warning, parent, title, text);
}

// A Yes/No question with No as the default button; true only for Yes.
using Asker = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
// Replaces the asker; an empty one restores the question box.
void setAsker(Asker asker);
bool askYesNo(QWidget* parent, const QString& title, const QString& text);
// The same question over the active window, titled with the application's
// name, with the arrow cursor while it is asked.
bool askYesNoOverActiveWindow(const QString& text);
// A question whose Yes keeps the user where they are: Yes is its default and
// its escape, so Return, Escape and the box's own close all stay. Over the
// given window (the active one when null), titled with the application's
// name, with the arrow cursor while it is asked; answered by the same asker
// as askYesNo when one is set. True for Yes.
bool askYesToStay(QWidget* parent, const QString& text);

// A warning with OK and Cancel, OK the default; true only for OK. Answered
// by the same asker as askYesNo when one is set.
bool askOkCancel(QWidget* parent, const QString& title, const QString& text);

// A line of text: true with the typed text, false on Cancel.
using TextAsker = std::function<bool(QWidget* parent, const QString& title, const QString& label, QString& text)>;
// Replaces the text asker; an empty one restores the input dialog.
void setTextAsker(TextAsker asker);
bool askText(QWidget* parent, const QString& title, const QString& label, QString& text);

// A dialog of the program's own run modally: its result (QDialog::exec's
// answer). A runner set in place of exec gets the dialog to answer.
using DialogRunner = std::function<int(QDialog& dialog)>;
// Replaces the runner; an empty one restores exec.
void setDialogRunner(DialogRunner runner);
int runDialog(QDialog& dialog);

} // namespace MessagePresenter
