#pragma once
// The saved profiling sessions of the session folder, to build a profile
// again from one (Select) or to move one to the Trash (Delete). Modal; the
// chosen session goes to the calling page through SessionReceiver.

#include "kvListBox.h"
#include "kvPushButton.h"
#include "kvSessionData.h"

#include <QDialog>
#include <QFrame>

#include <functional>

// The page that receives the chosen session (the profiling workflow page).
class SessionReceiver {
 public:
  virtual ~SessionReceiver() = default;
  virtual void setSession(const kvSessionDataPtr& session) = 0;
};

class RebuildProfileSelectionWindow : public QDialog {
  Q_OBJECT
 public:
  explicit RebuildProfileSelectionWindow(SessionReceiver* caller, QWidget* parent = nullptr);
  ~RebuildProfileSelectionWindow() override;

  SessionReceiver* CallingWidget = nullptr;

  // The text of column 1 for a seconds count.
  static QString dateText(double seconds);

  // Replaceable for tests: the confirmation, the move to the Trash and the
  // messages of the window.
  std::function<bool(const QString& message)> confirm;
  std::function<bool(const QString& path)> moveToTrash;
  std::function<void(const QString& message)> showMessage;

  QFrame* Rectangle1;
  kvListBox* theList;
  kvPushButton *theDeleteButton, *theCanceLbutton, *theSelectButton;

  void theList_Open();
  void theList_Change();
  void theDeleteButton_Action();
  void theCanceLbutton_Action();
  void theSelectButton_Action();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString selectedFile() const;
};
