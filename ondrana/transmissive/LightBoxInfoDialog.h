#pragma once
// The light-box note of the scanning-table film workflow, shown once per
// run when the workflow is first entered: which light boxes suit the table
// (a low-profile LED box; a high-profile box with spacers under the arm;
// never one with raised edges), each with its picture and a movie played in
// its place. "Do not show this again" keeps it away in later runs.

#include <QDialog>

class PlayVideoWidget;
class QCheckBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The table's light-box pictures and the handheld's table pictures live
// in static libraries: registered once before the first page uses them.
void registerTableLightBoxImages();

// The dialog's controls, by the object names the slots are connected by.
struct LightBoxInfoDialogForm {
  QWidget* lightBoxLowProfileWidget = nullptr;
  QWidget* lightBoxHighProfileWidget = nullptr;
  QWidget* lightBoxNoFramesWidget = nullptr;
  QHBoxLayout* lightBoxLowProfileLayout = nullptr;
  QHBoxLayout* lightBoxHighProfileLayout = nullptr;
  QHBoxLayout* lightBoxNoFrameLayout = nullptr;
  QLabel* lightBoxLowProfileLabel = nullptr;
  QLabel* lightBoxHightProfileLabel = nullptr;
  QLabel* lightBoxNoFrameLabel = nullptr;
  QPushButton* lightBoxLowProfileButton = nullptr;
  QPushButton* lightBoxHighProfileButton = nullptr;
  QPushButton* lightBoxNoFrameButton = nullptr;
  QLabel* label = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* label_3 = nullptr;
  QCheckBox* dontShowDialogAgainCheckBox = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class LightBoxInfoDialog : public QDialog {
  Q_OBJECT
 public:
  // Over the application's active window.
  LightBoxInfoDialog();
  ~LightBoxInfoDialog() override;

  // Runs the dialog modally (through the message presenter's dialog runner)
  // unless "LightBoxDialogNotifier" says not to show it again; true when it
  // was shown.
  bool execIfEnabled();
  // "LightBoxDialogNotifier" of the program's settings store; -1 when absent.
  static int lightBoxDialogNotifier();
  static void setLightBoxDialogNotifier(int value);

  LightBoxInfoDialogForm& form() { return ui_; }
  PlayVideoWidget* playVideoWidget() const { return playVideoWidget_; }
  int lightBoxType() const { return lightBoxType_; }

 public slots:
  void accept() override;
  void on_lightBoxLowProfileButton_clicked();
  void on_lightBoxHighProfileButton_clicked();
  void on_lightBoxNoFrameButton_clicked();
  void showVideoWidgetAndPlay(QHBoxLayout* parentLayout, const QString& videoFileName);
  void finishedPlayingVideo();
  void enablePlayButtons(bool enable);

 private:
  void play(int type);

  LightBoxInfoDialogForm ui_;
  PlayVideoWidget* playVideoWidget_ = nullptr;
  int lightBoxType_ = 0;
};
