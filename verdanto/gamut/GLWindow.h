#pragma once
// The gamut viewer window: the profile list with the intent pop-up, the
// named-colour list, the OpenGL canvas with the solids and the lightness
// slice with its slider. At most one is open; ShowAGLViewer and ShowProfile
// use the open one first.
//
// One index for one profile: row k of profileList, profileTransforms[k] and
// group k of GL's scene; likewise row i of colorList and item i of colors.

#include "ColourCollection.h"
#include "GLViewer.h"
#include "GamutSliceView.h"
#include "KvProfileRef.h"
#include "ProfileGL.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;
class kvListBox;
class kvPopupMenu;

// A menu item with a colour swatch (or the "cmyk" picture) as its icon.
class ColorSelectionItem : public QAction {
  Q_OBJECT
 public:
  ColorSelectionItem(const QString& text, ColourValue colour, bool hasReferenceColour, QObject* parent = nullptr);
  bool hasReferenceColour = false;
  ColourValue referenceColour = 0;
};

class GLWindow : public QWidget {
  Q_OBJECT
 public:
  GLWindow();
  ~GLWindow() override;

  static void ShowAGLViewer();
  static void ShowProfile(const KvProfileRefPtr& profile);

  // Controls.
  GLViewer* GL() const { return gl_; }
  QTimer* Timer1() const { return timer1_; }
  kvListBox* profileList() const { return profileList_; }
  QPushButton* removeProfileButton() const { return removeProfileButton_; }
  QPushButton* addProfileButton() const { return addProfileButton_; }
  QPushButton* removeColorButton() const { return removeColorButton_; }
  QPushButton* addColorButton() const { return addColorButton_; }
  kvListBox* colorList() const { return colorList_; }
  QPushButton* addNamedColor() const { return addNamedColor_; }
  GamutSliceView* sliceView() const { return sliceView_; }
  QSlider* Slider1() const { return slider1_; }
  QLabel* lLabel() const { return lLabel_; }
  kvPopupMenu* intentPopUpControl() const { return intentPopUp_; }

  // Handlers.
  void GL_Render(GLViewer* viewer);
  void GL_RenderAxis(GLViewer* viewer);
  void Timer1_Action();
  void profileList_Change();
  void profileList_CellAction(int row, int column);
  bool profileList_CellBackgroundPaint(QPainter& g, int row, int column);
  bool profileList_CellClick(int row, int column, int x, int y);
  bool profileList_CellTextPaint(QPainter& g, int row, int column, int x, int y);
  void removeProfileButton_Action();
  void addProfileButton_Action();
  void intentPopUp_Change();
  void intentPopUp_Open();
  void removeColorButton_Action();
  void addColorButton_Action();
  void colorList_Change();
  bool colorList_CellBackgroundPaint(QPainter& g, int row, int column);
  void colorList_CellAction(int row, int column);
  void colorList_Open();
  // Both open a colour picker modally over the viewer.
  void colorList_DoubleClick();
  void addNamedColor_Action();
  // The colours the book picker gave, in its list order; none (a cancelled
  // picker) changes and writes nothing.
  void addPickedColours(const QVector<kvNamedColourPtr>& picked);
  // The row a double click edits: the first selected colour without a name,
  // or -1.
  int unnamedRowToEdit() const;
  void sliceView_Paint(GamutSliceView* view, QPainter& g);
  void Slider1_Open();
  void Slider1_ValueChanged();
  bool Event_KeyDown(const QString& key);
  void Event_Open();

  void AddColor(const KvColorRefPtr& colour, bool save);
  void AddColorNamed(const kvNamedColourPtr& colour, bool add, bool save);
  void AddNamedColorDontUpdate(const kvNamedColourPtr& colour, bool add, bool save);
  void DoAddProfile(const KvProfileRefPtr& profile);
  void ReplaceColorAtIndex(int row, const KvColorRefPtr& colour);

  Vantor::KvRenderingIntent renderingIntent() const;
  void setRenderingIntent(Vantor::KvRenderingIntent intent);

  // The row text of a colour: its name, else its L*, a*, b*.
  static QString rowText(const kvNamedColourPtr& colour);
  // The name of a profile's row: its description, else its file's name,
  // without ".icm" and then ".icc".
  static QString profileRowName(const QString& description, const QString& fileName);

  QImage cmykImage;
  std::shared_ptr<ColourCollection> colors;
  QVector<ProfileTransformInfoPtr> profileTransforms;

  // What the window asks of the user and of the desktop; tests replace them.
  static std::function<QString(const QString& folder)> chooseProfileFile;
  static std::function<void(const QString& text)> showMessage;
  static std::function<QAction*(QMenu& menu, const QPoint& screenPoint)> showMenu;
  static std::function<std::optional<QColor>(const QString& prompt, const QColor& preset)> chooseColour;
  static std::function<bool(const QString& folder)> revealFolder;
  static std::function<Qt::KeyboardModifiers()> keyboardModifiers;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadColors();
  void UpdateAllProfilesWithIntent(Vantor::KvRenderingIntent intent);
  void setRemoveColorButtonState();
  Qt::KeyboardModifiers heldKeys() const;
  // Runs a gamut computation under the loading window with the animation
  // paused; a failure closes the window and resumes before it goes on.
  void computing(const std::function<void()>& work);

  GLViewer* gl_ = nullptr;
  QTimer* timer1_ = nullptr;
  kvListBox* profileList_ = nullptr;
  QPushButton* removeProfileButton_ = nullptr;
  QPushButton* addProfileButton_ = nullptr;
  kvPopupMenu* intentPopUp_ = nullptr;
  QPushButton* removeColorButton_ = nullptr;
  QPushButton* addColorButton_ = nullptr;
  kvListBox* colorList_ = nullptr;
  QPushButton* addNamedColor_ = nullptr;
  GamutSliceView* sliceView_ = nullptr;
  QSlider* slider1_ = nullptr;
  QLabel* lLabel_ = nullptr;
};
