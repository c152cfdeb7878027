// What the CxF3 reader asks of its user, behind an interface so that the
// reader runs without a display in tests: the message dialog with its three
// buttons, the plain message box, the build's release stage and the switch of
// the program's measurement condition.
#pragma once

#include <QString>

#include <functional>

namespace Utilities {

class CxF3ImportDialogs {
 public:
  enum class Button { Action, Alternate, Cancel };

  // A modal message dialog. Only the action button shows unless another is
  // made visible; an empty caption keeps the button's default caption.
  struct MessageDialog {
    QString message;
    QString actionCaption;
    QString alternateCaption;
    QString cancelCaption;
    bool alternateVisible = false;
    bool cancelVisible = false;
    Button defaultButton = Button::Action;
    bool caution = false;
  };

  virtual ~CxF3ImportDialogs() = default;
  virtual Button showDialog(const MessageDialog& dialog) = 0;
  virtual void showMessage(const QString& message) = 0;
  // 0 development, 1 alpha, 2 beta, 3 final.
  virtual int releaseStage() const = 0;
  // Makes code (0 M0, 1 M1, 2 M2) the program's current measurement
  // condition and sends it to the instruments.
  virtual void changeMeasurementCondition(int code) = 0;
};

// The program's dialogs: Qt message boxes, the application's release stage,
// and the condition switch handed in by the instrument selection.
class CxF3QtDialogs : public CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override;
  void showMessage(const QString& message) override;
  int releaseStage() const override;
  void changeMeasurementCondition(int code) override;

  // Set by the instrument selection when it exists; without it the switch
  // changes nothing. Circle otherwise: measuring -> cxf3.
  static std::function<void(int)> conditionChanger;
};

} // namespace Utilities
