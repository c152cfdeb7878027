#pragma once
// Every modal box of the settings layer goes through one replaceable
// presenter, so tests (and start-up without a window system) never block.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace MessagePresenter {

enum class Kind { Information, Warning, Critical };

// The window a box of the program stands over, so that it opens over the
// program's own window whichever program is active (a box without one
// opens at the screen's centre): the window of `from` while it is shown;
// else the program's modal dialog that is up (a box asked from it); else a
// shown window of the program that stays on top (a measuring run's, which
// covers the main window); else the program's main window; else the active
// window. Null without any, and off the widget thread.
QWidget* ownerWindow(QWidget* from = nullptr);

// parent may be null; the box has one OK button and stands over
// ownerWindow(parent).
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
// The same question over the program's window (ownerWindow), titled with
// the application's name, with the arrow cursor while it is asked.
bool askYesNoOverActiveWindow(const QString& text);
// A question whose Yes keeps the user where they are: Yes is its default and
// its escape, so Return, Escape and the box's own close all stay. Over
// ownerWindow(parent), titled with the application's
// name, with the arrow cursor while it is asked; answered by the same asker
// as askYesNo when one is set. True for Yes.
bool askYesToStay(QWidget* parent, const QString& text);
// The same question while `stands` holds: once what it asks about is over
// (the chart it asks to stay on measured behind it), the box closes by
// itself, answered as it closes (it stays). The asker, when one is set,
// answers as for askYesToStay.
bool askYesToStayWhile(QWidget* parent, const QString& text, const std::function<bool()>& stands);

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
