/*
 * Runs a window that compares printer gamuts: a 3D canvas of solids, a 2D slice at one L*, and two
 * lists that steer both. Adding a profile creates a transform, a list row and a canvas object, and
 * these are matched only by index, so code that adds, removes or replaces one must do the same to
 * the others at the same position. The colour list is paired with the collection in `colors` in
 * the same way. Ticks, opacity texts and swatch tags in the lists are the stored state, read back
 * when the scene or the slice is drawn. Adding or removing profiles happens with the canvas
 * stopped, and the slice is repainted afterwards.
 */
#include "GLWindow.h"

#include "ColourCollectionContents.h"
#include "Extensions.h"
#include "FileActions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "LoadingConfiguration.h"
#include "LabColorPickerWindow.h"
#include "Localize.h"
#include "MarluneColorPickerWindow.h"
#include "MarluneLibrary.h"
#include "Utilities.h"
#include "Vantor.h"
#include "kvListBox.h"
#include "kvNamedColour.h"
#include "kvPopupMenu.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

ColourValue valueOfColour(const QColor& c) { return colourValue(c.red(), c.green(), c.blue()); }
// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF0101 gives 255, 1, 1.
// Higher bits are ignored and the result is opaque.
QColor colourOfValue(ColourValue v) { return QColor(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)); }

// A swatch cell's tag holds either a QColor or a QImage, and the stored type alone tells a chosen
// solid colour from the profile's own colours.
bool isColourTag(const QVariant& tag) { return tag.userType() == QMetaType::QColor; }
bool isPictureTag(const QVariant& tag) { return tag.userType() == QMetaType::QImage; }

// The number at the start of a text, as far as it is one; 0 for none.
double leadingNumber(const QString& text) {
  // Matches an optional sign, digits with or without a fraction, and an optional exponent. An
  // opacity text of "70%" therefore gives 70, and text that starts with anything else gives 0.
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
  const auto m = number.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QImage filledSwatch(int width, int height, const QColor& colour) {
  // Negative sizes are clamped to 0, which makes a null image; that is returned before a painter
  // is opened on it.
  QImage picture(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
  if (picture.isNull())
    return picture;
  picture.fill(colour);
  QPainter p(&picture);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(Qt::NoBrush);
  // A one pixel outline covers one pixel more than the given width and height, so both are reduced
  // by 1 to keep the right and bottom edges inside the picture.
  p.drawRect(0, 0, width - 1, height - 1);
  return picture;
}

QPushButton* bevelButton(QWidget* parent, const QString& caption, const QRect& frame, bool enabled) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(frame);
  b->setEnabled(enabled);
  // Clicking a button leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  b->setCheckable(false);
  return b;
}

}  // namespace

// ---- ColorSelectionItem -----------------------------------------------------------

ColorSelectionItem::ColorSelectionItem(const QString& text, ColourValue colour, bool hasReference, QObject* parent)
    : QAction(parent), hasReferenceColour(hasReference), referenceColour(colour) {
  setText(text);
  // An entry with a reference colour shows a swatch of it; one without shows the cmyk picture, or
  // no icon when that picture cannot be loaded.
  QImage icon = hasReference ? filledSwatch(14, 14, colourOfValue(colour))
                             : GraphicsLibrary::NamedImage(QStringLiteral("cmyk"), QStringLiteral("gamut"));
  if (!icon.isNull())
    setIcon(QIcon(QPixmap::fromImage(icon)));
}

// ---- GLWindow ---------------------------------------------------------------------

std::function<QString(const QString&)> GLWindow::chooseProfileFile = [](const QString& folder) {
  // The blocking dialogs are reached through these static functions, so replacing one affects
  // every viewer. A cancelled file dialog gives an empty string, which addProfileButton_Action
  // takes as nothing to do.
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder);
};
std::function<void(const QString&)> GLWindow::showMessage = [](const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
};
std::function<QAction*(QMenu&, const QPoint&)> GLWindow::showMenu = [](QMenu& menu, const QPoint& at) {
  return menu.exec(at);
};
std::function<std::optional<QColor>(const QString&, const QColor&)> GLWindow::chooseColour =
    [](const QString& prompt, const QColor& preset) -> std::optional<QColor> {
  const QColor c = QColorDialog::getColor(preset, QApplication::activeWindow(), prompt);
  // QColorDialog reports a cancel as an invalid colour. It becomes an empty optional, so that a
  // cancel can't be mistaken for black.
  if (!c.isValid())
    return std::nullopt;
  return c;
};
std::function<bool(const QString&)> GLWindow::revealFolder = [](const QString& folder) {
  return vdt::desktop::openPath(folder);
};
// Empty by default; heldKeys asks the platform when nothing is set here.
std::function<Qt::KeyboardModifiers()> GLWindow::keyboardModifiers;

// Builds the children first, then fills the controls, then shows the window and runs Event_Open.
// Closing deletes the object, so it has to be created with new, as the Show functions do.
GLWindow::GLWindow() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  // The window it is opened from, before the loading window of the opening
  // takes the front.
  QWidget* opener = QApplication::activeWindow();
  // With no active window, the first open window that isn't a viewer stands in. If there is none,
  // the opener stays null.
  if (!opener)
    for (QWidget* w : Utilities::openWindows())
      if (!qobject_cast<GLWindow*>(w)) {
        opener = w;
        break;
      }
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Localize::klProfileViewer());
  // The children have absolute positions and no layout, so the size is fixed: the lists reach to
  // 279, the canvas runs from 291 to 680 and the slice from 680 to 1069.
  setFixedSize(1069, 436);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  // 1. The canvas; it opens (its animator) before the window does.
  gl_ = new GLViewer(this);
  gl_->setGeometry(291, 0, 389, 408);
  gl_->fillColour = QColor(0, 0, 0);
  gl_->isSolid = false;
  gl_->lastX = 0;
  gl_->lastY = 0;
  gl_->zoomFactor = 1.0;
  gl_->Render = [this](GLViewer* v) { GL_Render(v); };
  gl_->RenderAxis = [this](GLViewer* v) { GL_RenderAxis(v); };
  gl_->Event_Open();

  // 2. The one-shot timer, which never keeps a closed window alive.
  timer1_ = new QTimer(this);
  timer1_->setSingleShot(true);
  timer1_->setInterval(50);
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });

  // 3.-5. The profile list and its buttons.
  profileList_ = new kvListBox(this);
  profileList_->setGeometry(0, 0, 279, 186);
  // Column 0 is the tick box, 1 the colour swatch, 2 the opacity text and 3 the name. The handlers
  // and DoAddProfile use these numbers directly, so a change of order must be made in all of them.
  profileList_->setColumnCount(4);
  // The opacity column as laid out (50) holds "100%" in the system font of
  // its design, not in every desktop's: wide enough for it in the list's
  // own font (the skin's, from when the list opens; the cell's text stands 4
  // in from either side), the name taking the rest.
  const auto fitOpacityColumn = [this] {
    const QFontMetrics metrics(static_cast<QWidget*>(profileList_)->font());
    // A text 44 wide gives a column of 54, while one 30 wide keeps the minimum of 50.
    const int opacityWidth = std::max(50, metrics.horizontalAdvance(QStringLiteral("100%")) + 10);
    profileList_->setColumnWidths(QStringLiteral("20,20,%1").arg(opacityWidth));
  };
  fitOpacityColumn();
  connect(profileList_, &kvListBox::Open, this, fitOpacityColumn);
  profileList_->setDefaultRowHeight(18);
  profileList_->setHasHeading(false);
  profileList_->setMultipleSelection(false);
  profileList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  profileList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(profileList_, &kvListBox::Change, this, [this] { profileList_Change(); });
  connect(profileList_, &kvListBox::CellAction, this, [this](int r, int c) { profileList_CellAction(r, c); });
  profileList_->CellBackgrounPaint = [this](QPainter& g, int r, int c) {
    return profileList_CellBackgroundPaint(g, r, c);
  };
  profileList_->CellClick = [this](int r, int c, int x, int y) { return profileList_CellClick(r, c, x, y); };
  profileList_->TextPaint = [this](QPainter& g, int r, int c, int x, int y) {
    return profileList_CellTextPaint(g, r, c, x, y);
  };
  removeProfileButton_ = bevelButton(this, QStringLiteral("-"), QRect(20, 189, 22, 22), false);
  connect(removeProfileButton_, &QPushButton::clicked, this, [this] { removeProfileButton_Action(); });
  addProfileButton_ = bevelButton(this, QStringLiteral("+"), QRect(0, 189, 22, 22), true);
  connect(addProfileButton_, &QPushButton::clicked, this, [this] { addProfileButton_Action(); });

  // 6. The intent pop-up.
  intentPopUp_ = new kvPopupMenu(this);
  intentPopUp_->setGeometry(46, 190, 233, 20);
  intentPopUp_->setFocusPolicy(Qt::NoFocus);
  connect(intentPopUp_, &kvPopupMenu::Change, this, [this] { intentPopUp_Change(); });

  // 7.-10. The colour list and its buttons.
  removeColorButton_ = bevelButton(this, QStringLiteral("-"), QRect(20, 411, 22, 22), false);
  connect(removeColorButton_, &QPushButton::clicked, this, [this] { removeColorButton_Action(); });
  addColorButton_ = bevelButton(this, QStringLiteral("+"), QRect(0, 411, 22, 22), true);
  connect(addColorButton_, &QPushButton::clicked, this, [this] { addColorButton_Action(); });
  colorList_ = new kvListBox(this);
  colorList_->setGeometry(0, 214, 279, 194);
  // Column 0 is the tick box, 1 the swatch and 2 the name or Lab text. The colour object itself
  // travels as the row's tag.
  colorList_->setColumnCount(3);
  colorList_->setColumnWidths(QStringLiteral("20,20"));
  colorList_->setDefaultRowHeight(18);
  colorList_->setHasHeading(false);
  colorList_->setMultipleSelection(true);
  colorList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(colorList_, &kvListBox::Change, this, [this] { colorList_Change(); });
  connect(colorList_, &kvListBox::CellAction, this, [this](int r, int c) { colorList_CellAction(r, c); });
  connect(colorList_, &kvListBox::DoubleClick, this, [this] { colorList_DoubleClick(); });
  colorList_->CellBackgrounPaint = [this](QPainter& g, int r, int c) { return colorList_CellBackgroundPaint(g, r, c); };
  addNamedColor_ = bevelButton(this, QString(), QRect(54, 411, 22, 22), true);
  const QImage deck = GraphicsLibrary::NamedImage(QStringLiteral("deck"));
  if (!deck.isNull())
    addNamedColor_->setIcon(QIcon(QPixmap::fromImage(deck)));
  connect(addNamedColor_, &QPushButton::clicked, this, [this] { addNamedColor_Action(); });

  // 11.-13. The slice, its slider and label.
  sliceView_ = new GamutSliceView(this);
  sliceView_->setGeometry(680, 0, 389, 408);
  sliceView_->Paint = [this](GamutSliceView* v, QPainter& g) { sliceView_Paint(v, g); };
  sliceView_->setLuminance(0);
  lLabel_ = new QLabel(QStringLiteral("L*: 100"), this);
  // Wide enough for its longest text in this desktop's font; the slider
  // keeps its right end and its distance from the label.
  const int labelWidth = std::max(44, lLabel_->fontMetrics().horizontalAdvance(QStringLiteral("L*: 100")) + 2);
  lLabel_->setGeometry(692, 411, labelWidth, 20);
  slider1_ = new QSlider(Qt::Horizontal, this);
  // With the minimum label width of 44 the slider starts at 748. A label of 60 moves the start to
  // 764 and shortens the slider, so it still ends at 1049.
  const int sliderLeft = 748 + labelWidth - 44;
  slider1_->setGeometry(sliderLeft, 412, 1049 - sliderLeft, 23);
  slider1_->setRange(0, 100);
  // Set before valueChanged is connected, so this 50 never reaches the slice. Slider1_Open then
  // moves the slider to the slice's own value.
  slider1_->setValue(50);
  slider1_->setSingleStep(1);
  slider1_->setPageStep(20);
  slider1_->setTracking(true);
  slider1_->setTickPosition(QSlider::NoTicks);
  connect(slider1_, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });

  // The controls open before the window.
  intentPopUp_Open();
  colorList_Open();
  Slider1_Open();
  timer1_->start();
  // Clear of the window it is opened from (the main window), not over it.
  Extensions::PlaceNewWindow(this, opener);
  show();
  Event_Open();
}

GLWindow::~GLWindow() {
  // Child widgets are destroyed by the QWidget base, after this class's own members are gone. The
  // canvas is closed here, while the lists its callbacks read still exist. After a normal close,
  // closeEvent has already made the same call, so Event_Close has to stand being called twice.
  if (gl_)
    gl_->Event_Close();
}

// ---- Entry points -----------------------------------------------------------------

namespace {
// Returns the first viewer in the order of openWindows, or null when none is open, which tells the
// callers to create one.
GLWindow* frontmostViewer() {
  for (QWidget* w : Utilities::openWindows())
    if (auto* viewer = qobject_cast<GLWindow*>(w))
      return viewer;
  return nullptr;
}
}  // namespace

void GLWindow::ShowAGLViewer() {
  GLWindow* w = frontmostViewer();
  if (!w)
    w = new GLWindow();
  w->show();
  w->raise();
  w->activateWindow();
  w->GL()->Start();
}

// Reuses an open viewer, so profiles shown one after another gather in the same window for
// comparison. A null profile still opens or raises the viewer, because DoAddProfile simply returns
// for it.
void GLWindow::ShowProfile(const KvProfileRefPtr& profile) {
  GLWindow* w = frontmostViewer();
  if (w) {
    w->show();
    w->raise();
    w->activateWindow();
  } else {
    w = new GLWindow();
  }
  w->DoAddProfile(profile);
}

// ---- Window events ----------------------------------------------------------------

void GLWindow::Event_Open() {
  // Serves as the default swatch of a profile row, and its size is also used for solid colour
  // swatches. If it fails to load, the swatch cells stay empty.
  cmykImage = GraphicsLibrary::NamedImage(QStringLiteral("cmyk"), QStringLiteral("gamut"));
  // LoadColors appends rows without clearing the list, so a second call for the same window would
  // show each colour twice.
  LoadColors();
  QPalette pal = palette();
  pal.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  setPalette(pal);
  gl_->Start();
  repaint();
}

void GLWindow::Timer1_Action() {
  // Runs once, about 50 ms after construction and from the event loop, and starts the canvas again
  // although Event_Open has already done so.
  gl_->Start();
  repaint();
}

Qt::KeyboardModifiers GLWindow::heldKeys() const {
  // Asks for the state of the keys at this moment, not the one recorded with the last event.
  return keyboardModifiers ? keyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
}

bool GLWindow::Event_KeyDown(const QString& key) {
  // Character 27 is Escape; it resets the canvas and leaves the window open.
  if (!key.isEmpty() && key.at(0).unicode() == 27) {
    gl_->Reset();
    return true;
  }
  // Command: Ctrl here.
  if (key.compare(QStringLiteral("w"), Qt::CaseInsensitive) == 0 && (heldKeys() & Qt::ControlModifier)) {
    // Qt defers the deletion that follows a close to the event loop, so this object is still valid
    // when the handler returns.
    close();
    return true;
  }
  return false;
}

void GLWindow::keyPressEvent(QKeyEvent* event) {
  // With Ctrl held, text() gives a control character and not "w". Escape and W are therefore
  // recognised by key code and turned into the strings Event_KeyDown compares.
  QString key = event->text();
  if (event->key() == Qt::Key_Escape)
    key = QString(QChar(27));
  else if (event->key() == Qt::Key_W)
    key = QStringLiteral("w");
  if (!Event_KeyDown(key))
    QWidget::keyPressEvent(event);
}

void GLWindow::closeEvent(QCloseEvent* event) {
  gl_->Event_Close();
  QWidget::closeEvent(event);
}

// ---- Profiles ---------------------------------------------------------------------

Vantor::KvRenderingIntent GLWindow::renderingIntent() const { return intentPopUp_->ListIndex() == 1 ? 1 : 0; }

// There are rows for intents 0 and 1 only, so any other value selects row 0. In the same way
// renderingIntent reads every index but 1, including no selection, as 0.
void GLWindow::setRenderingIntent(Vantor::KvRenderingIntent intent) { intentPopUp_->setListIndex(intent == 1 ? 1 : 0); }

QString GLWindow::profileRowName(const QString& description, const QString& fileName) {
  QString name = description.trimmed().isEmpty() ? fileName : description;
  // The two endings are tested one after the other, in any letter case. "Coated.icc.icm" loses
  // both and becomes "Coated", but "Coated.icm.icc" loses only the last and stays "Coated.icm".
  if (name.right(4).compare(QStringLiteral(".icm"), Qt::CaseInsensitive) == 0)
    name.chop(4);
  if (name.right(4).compare(QStringLiteral(".icc"), Qt::CaseInsensitive) == 0)
    name.chop(4);
  return name;
}

// Runs slow work on the calling thread with the canvas stopped, so no frame is drawn from a
// half-changed scene, and with a loading window in front.
void GLWindow::computing(const std::function<void()>& work) {
  gl_->Stop();
  auto* loading = new LoadingConfiguration();
  loading->setAttribute(Qt::WA_DeleteOnClose);
  loading->show();
  // No events are handled while the work runs, so the label is painted at once; otherwise the
  // loading window could stay blank.
  loading->Label1()->repaint();
  try {
    work();
  } catch (...) {
    // Not left behind a failure: the loading window goes and the canvas runs
    // again before the failure is reported.
    loading->close();
    gl_->Start();
    throw;
  }
  loading->close();
  gl_->Start();
}

void GLWindow::addProfileButton_Action() {
  const QString folder = Vantor::getOSProfilePath();
  // With Ctrl held, the button opens the system's profile folder and adds nothing.
  if (heldKeys() & Qt::ControlModifier) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
      revealFolder(folder);
    return;
  }
  const QString file = chooseProfileFile(folder);
  if (file.isEmpty())
    return;
  auto profile = std::make_shared<KvProfileRef>(file);
  // A file the engine cannot open has no class to compare: say what is
  // wrong with it rather than that it is of the wrong kind.
  if (!profile->isValid()) {
    showMessage(Utilities::unreadableProfileMessage(file));
    return;
  }
  // "prtr" is the ICC signature of output profiles, so a display profile ("mntr") or a scanner
  // profile ("scnr") stops here with a message.
  if (profile->GetDeviceClass().compare(QStringLiteral("prtr"), Qt::CaseInsensitive) != 0) {
    showMessage(Localize::klPrinterProfileSupportedOnly());
    return;
  }
  DoAddProfile(profile);
}

void GLWindow::DoAddProfile(const KvProfileRefPtr& profile) {
  if (!profile)
    return;
  computing([&] {
    // The transform takes the intent selected now, so a new solid can be compared with those
    // already shown.
    auto info = std::make_shared<ProfileTransformInfo>(profile, renderingIntent());
    profileTransforms.append(info);
    const QString name = profileRowName(profile->GetDescription(), QFileInfo(profile->GetLocation()).fileName());
    profileList_->AddRow({QStringLiteral(" ")});
    const int row = profileList_->RowCount() - 1;
    // This text is also the stored opacity: UpdateAllProfilesWithIntent parses it back, and the
    // opacity menu compares it with its entries to tick the current one.
    profileList_->setCellText(row, 2, QStringLiteral("100%"));
    profileList_->setCellText(row, 3, name);
    profileList_->setCellType(row, 0, kvListBox::TypeCheckBox);
    profileList_->setCellCheck(row, 0, true);
    gl_->AppendObject(info->GetOpenGLGroup());
  });
  // The loading window was in front during the work, so the viewer is brought back to the top.
  show();
  raise();
  sliceView_->repaint();
}

void GLWindow::removeProfileButton_Action() {
  gl_->Stop();
  // Goes from the last row up, since a removal shifts the rows below it. With rows 1 and 3
  // selected, 3 goes first and index 1 still names the right row, object and transform.
  for (int k = profileList_->RowCount() - 1; k >= 0; --k) {
    if (!profileList_->Selected(k))
      continue;
    profileList_->RemoveRow(k);
    gl_->RemoveObjectAtIndex(k);
    profileTransforms.removeAt(k);
  }
  gl_->Start();
  profileList_Change();
  sliceView_->repaint();
}

void GLWindow::intentPopUp_Open() {
  intentPopUp_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  intentPopUp_->addRow(Localize::klColorimetricRenderingIntent());
  // The engine's intents in ICC numbering: 0 perceptual, 1 relative.
  intentPopUp_->setRowTag(0, kvTag::of(std::make_shared<int64_t>(0)));
  intentPopUp_->addRow(Localize::klRelativeRenderingIntent());
  intentPopUp_->setRowTag(1, kvTag::of(std::make_shared<int64_t>(1)));
  intentPopUp_->setListIndex(0);
}

void GLWindow::intentPopUp_Change() {
  // Without a usable tag, for example when no entry is selected, the intent falls back to 0.
  const auto intent = intentPopUp_->RowTag(intentPopUp_->ListIndex()).as<int64_t>();
  UpdateAllProfilesWithIntent(Vantor::KvRenderingIntent(intent ? *intent : 0));
}

void GLWindow::UpdateAllProfilesWithIntent(Vantor::KvRenderingIntent intent) {
  const int n = profileTransforms.size();
  computing([&] {
    for (int k = 0; k < n; ++k) {
      const auto& info = profileTransforms[k];
      // The intent has to be set before the group is fetched, so that the group put into the
      // canvas is the one for the new intent.
      info->setRenderingIntent(intent);
      const OpenGLGroupPtr group = info->GetOpenGLGroup();
      gl_->ReplaceObjectAtIndex(k, group);
      // The replacement doesn't carry the user's settings, so they are applied again from the row:
      // "70%" becomes 0.7, and the tick decides whether it shows.
      group->setOpacity(leadingNumber(profileList_->CellText(k, 2)) / 100.0);
      group->SetIsVisible(profileList_->CellCheck(k, 0));
      // The row's chosen colour goes with it to the new solid.
      const QVariant tag = profileList_->CellTag(k, 1);
      if (isColourTag(tag))
        group->setUseSolidColour(true, valueOfColour(tag.value<QColor>()));
    }
  });
  show();
  sliceView_->repaint();
}

// ---- Profile list -----------------------------------------------------------------

void GLWindow::profileList_Change() { removeProfileButton_->setEnabled(profileList_->ListIndex() > -1); }

void GLWindow::profileList_CellAction(int row, int column) {
  if (row < 0 || row >= profileTransforms.size())
    return;
  profileTransforms[row]->GetOpenGLGroup()->SetIsVisible(profileList_->CellCheck(row, column));
  sliceView_->repaint();
}

bool GLWindow::profileList_CellBackgroundPaint(QPainter& g, int row, int column) {
  if (row < 0 || row >= profileList_->RowCount() || column != 1)
    return false;
  QVariant tag = profileList_->CellTag(row, 1);
  // A row gets its default tag the first time it is painted. Until then the tag is empty, which
  // the other handlers treat as no colour chosen.
  if (!tag.isValid() || tag.isNull()) {
    tag = QVariant(cmykImage);
    profileList_->setCellTag(row, 1, tag);
  }
  // A solid colour is drawn at the size of the cmyk picture, so the swatches line up whichever
  // kind a row has.
  const QImage picture = isPictureTag(tag) ? tag.value<QImage>()
                                           : filledSwatch(cmykImage.width(), cmykImage.height(), tag.value<QColor>());
  if (picture.isNull())
    return true;
  // The painter's device is taken to be the cell itself. In a cell 20 wide, a picture 14 wide
  // starts at 3.
  const double w = g.device()->width();
  const double h = g.device()->height();
  g.drawImage(QPointF(w / 2 - picture.width() / 2.0, h / 2 - picture.height() / 2.0), picture);
  return true;
}

bool GLWindow::profileList_CellTextPaint(QPainter& g, int row, int column, int, int) {
  if (column != 3 || row < 0 || row >= profileList_->RowCount())
    return false;
  const int y = Extensions::VerticalCenterPosition(&g, -1, -1);
  // Text starts at 2 and may use the cell's width less 4, which leaves 2 on either side; a longer
  // name ends in an ellipsis.
  const int width = g.device()->width() - 4;
  const QString text = g.fontMetrics().elidedText(profileList_->CellText(row, 3), Qt::ElideRight, width);
  g.drawText(2, y, text);
  return true;
}

bool GLWindow::profileList_CellClick(int row, int column, int, int) {
  // Column 2 opens the opacity menu and column 1 the colour menu. A click elsewhere is reported as
  // not handled.
  if (row < 0 || row >= profileList_->RowCount() || (column != 1 && column != 2))
    return false;
  QMenu root;
  const OpenGLGroupPtr group = profileTransforms.at(row)->GetOpenGLGroup();
  int sx = 0;
  int sy = 0;
  Extensions::ControlAbsolutePosition(profileList_, sx, sy);
  const QPoint at(sx, sy);
  if (column == 2) {
    // Offers 0% to 100% in steps of 10. The text goes into the cell and the data carries the
    // fraction, so "70%" is stored while the solid gets 0.7.
    for (int level = 0; level <= 100; level += 10) {
      QAction* item = root.addAction(QString::number(level) + QStringLiteral("%"));
      item->setData(level / 100.0);
      if (item->text() == profileList_->CellText(row, 2)) {
        item->setCheckable(true);
        item->setChecked(true);
      }
    }
    QAction* chosen = showMenu(root, at);
    if (chosen) {
      profileList_->setCellText(row, 2, chosen->text());
      group->setOpacity(chosen->data().toDouble());
      sliceView_->repaint();
    }
    return true;
  }
  const QVariant swatch = profileList_->CellTag(row, 1);
  // The colour dialog starts from the row's solid colour, or from black while the row shows the
  // profile's own colours.
  const QColor current = isColourTag(swatch) ? swatch.value<QColor>() : QColor(0, 0, 0);
  // The first entry carries no reference colour, so its 0, 0, 0 is only a filler; choosing it
  // turns the solid colour off.
  const struct {
    QString text;
    ColourValue colour;
    bool reference;
  } items[] = {{Localize::klSimulateProfileColour(), colourValue(0, 0, 0), false},
               {Localize::klBlack(), colourValue(1, 1, 1), true},
               {Localize::klRed(), colourValue(255, 1, 1), true},
               {Localize::klGreen(), colourValue(1, 255, 1), true},
               {Localize::klBlue(), colourValue(1, 1, 255), true},
               {Localize::klCyan(), colourValue(1, 255, 255), true},
               {Localize::klMagenta(), colourValue(255, 1, 255), true},
               {Localize::klYellow(), colourValue(255, 255, 1), true}};
  // The tag of column 2 keeps the text of the entry chosen last, and the match below ticks that
  // entry.
  const QString marked = profileList_->CellTag(row, 2).toString();
  for (const auto& i : items) {
    // The menu owns its entries, so they and the chosen pointer stay valid only until root leaves
    // scope at the end of this method.
    auto* item = new ColorSelectionItem(i.text, i.colour, i.reference, &root);
    if (!marked.isEmpty() && item->text() == marked) {
      item->setCheckable(true);
      item->setChecked(true);
    }
    root.addAction(item);
  }
  QAction* more = root.addAction(Localize::klMoreChoices());
  if (!marked.isEmpty() && more->text() == marked) {
    more->setCheckable(true);
    more->setChecked(true);
  }
  QAction* chosen = showMenu(root, at);
  if (!chosen)
    return true;
  // The fixed entries have this type and the entry for more choices is a plain QAction, so the
  // cast decides between applying a colour at once and opening the dialog.
  if (auto* item = qobject_cast<ColorSelectionItem*>(chosen)) {
    profileList_->setCellTag(row, 2, item->text());
    if (item->hasReferenceColour) {
      profileList_->setCellTag(row, 1, QVariant(colourOfValue(item->referenceColour)));
      group->setUseSolidColour(true, item->referenceColour);
    } else {
      // Putting the picture back as the tag also matters later: a change of intent applies a solid
      // colour only to rows whose tag is a QColor.
      profileList_->setCellTag(row, 1, QVariant(cmykImage));
      group->setUseSolidColour(false, colourValue(0, 0, 0));
    }
    profileList_->viewport()->update();
    sliceView_->repaint();
    return true;
  }
  const std::optional<QColor> c = chooseColour(Localize::klSelectAColor(), current);
  // A cancelled dialog leaves the tags, the tick in the menu and the solid as they were.
  if (!c)
    return false;
  // A free colour matches no fixed entry, so the remembered text is cleared and no entry is ticked
  // the next time.
  profileList_->setCellTag(row, 2, QString());
  // Rebuilt from its three channels, which drops any alpha; how transparent the solid is comes
  // from the opacity column alone.
  profileList_->setCellTag(row, 1, QVariant(QColor(c->red(), c->green(), c->blue())));
  profileList_->viewport()->update();
  group->setUseSolidColour(true, valueOfColour(*c));
  sliceView_->repaint();
  return true;
}

// ---- Named colours ----------------------------------------------------------------

QString GLWindow::rowText(const kvNamedColourPtr& colour) {
  if (!colour->getName().isEmpty())
    return colour->getName();
  // A colour without Lab values gives an empty vector, and value() then returns 0 for each missing
  // coordinate.
  const QVector<double> c = colour->getLab() ? colour->getLab()->getCoordinates() : QVector<double>();
  auto format = [](double v) {
    QString t = QString::number(v, 'f', 2);
    // A small negative such as -0.004 rounds to "-0.00"; the sign is dropped so that a neutral
    // colour doesn't look negative.
    if (t == QStringLiteral("-0.00"))
      t = QStringLiteral("0.00");
    return Extensions::cleanStringNumber(t);
  };
  return format(c.value(0)) + QStringLiteral(", ") + format(c.value(1)) + QStringLiteral(", ") + format(c.value(2));
}

void GLWindow::setRemoveColorButtonState() {
  bool any = false;
  for (int r = 0; r < colorList_->RowCount() && !any; ++r)
    any = colorList_->Selected(r);
  removeColorButton_->setEnabled(any);
}

void GLWindow::LoadColors() {
  // The rows are made with add set to false, because these colours are in the collection already
  // and would otherwise be put in twice.
  colors = MarluneLibrary::getProfileViewerColourCollection();
  gl_->Stop();
  if (colors)
    for (int64_t i = 0; i < colors->Count(); ++i)
      AddNamedColorDontUpdate(colors->GetItemAtIndex(i), false, true);
  sliceView_->repaint();
  gl_->Start();
}

// Appends a row and, with add, the same colour to the collection, which must then exist. The save
// flag has no effect without add. Repainting is left to the caller, so a batch of colours costs
// one repaint.
void GLWindow::AddNamedColorDontUpdate(const kvNamedColourPtr& colour, bool add, bool save) {
  if (add)
    colors->addNamedColour(colour, save);
  const QString text = rowText(colour);
  colorList_->AddRow({QString()});
  const int row = colorList_->RowCount() - 1;
  colorList_->setRowTag(row, QVariant::fromValue(colour));
  colorList_->setCellText(row, 2, text);
  colorList_->setCellType(row, 0, kvListBox::TypeCheckBox);
  colorList_->setCellCheck(row, 0, true);
  setRemoveColorButtonState();
}

void GLWindow::AddColorNamed(const kvNamedColourPtr& colour, bool add, bool save) {
  AddNamedColorDontUpdate(colour, add, save);
  sliceView_->repaint();
}

void GLWindow::AddColor(const KvColorRefPtr& colour, bool save) {
  AddColorNamed(std::make_shared<kvNamedColour>(colour, QString(), false), true, save);
}

void GLWindow::addColorButton_Action() {
  // Starts as an unnamed white, Lab 100, 0, 0. Having no name is what lets a double click edit it
  // later.
  AddColor(std::make_shared<KvColorRef>(QVector<double>{100, 0, 0}, Vantor::kvColorSpaceLab), true);
}

void GLWindow::addNamedColor_Action() { addPickedColours(MarluneColorPickerWindow::pick(this)); }

void GLWindow::addPickedColours(const QVector<kvNamedColourPtr>& picked) {
  gl_->Stop();
  // Each colour is added without saving, so that a batch is written by the one Save below.
  for (const auto& c : picked)
    AddNamedColorDontUpdate(c, true, false);
  // A cancelled picker writes nothing, not even changes still pending.
  if (!picked.isEmpty())
    colors->Save(false);
  sliceView_->repaint();
  gl_->Start();
}

// Finds the first selected row whose colour has no name, or -1. Named colours are passed over:
// with a named row 1 and an unnamed row 2 selected, the result is 2.
int GLWindow::unnamedRowToEdit() const {
  for (int r = 0; r < colorList_->RowCount(); ++r) {
    if (!colorList_->Selected(r))
      continue;
    const auto colour = colorList_->RowTag(r).value<kvNamedColourPtr>();
    if (!colour || !colour->getName().isEmpty())
      continue;
    return r;
  }
  return -1;
}

void GLWindow::colorList_DoubleClick() {
  const int r = unnamedRowToEdit();
  if (r < 0)
    return;
  const auto colour = colorList_->RowTag(r).value<kvNamedColourPtr>();
  // A cancelled picker gives null, and the row keeps its colour.
  const KvColorRefPtr result = LabColorPickerWindow::pick(this, colour->getLab());
  if (result)
    ReplaceColorAtIndex(r, result);
}

void GLWindow::ReplaceColorAtIndex(int row, const KvColorRefPtr& colour) {
  // The collection and the row's tag must end up with this same object: the scene reads the
  // collection, while the swatch and the next edit read the tag.
  auto replacement = std::make_shared<kvNamedColour>(colour, QString(), false);
  colors->replaceNamedColorAtIndex(row, replacement, true);
  const QString text = rowText(replacement);
  colorList_->setCellText(row, 2, text);
  // An edited colour is ticked again, so the result shows even if the row had been switched off.
  colorList_->setCellCheck(row, 0, true);
  colorList_->setRowTag(row, QVariant::fromValue(replacement));
  setRemoveColorButtonState();
  sliceView_->repaint();
}

void GLWindow::removeColorButton_Action() {
  gl_->Stop();
  // Runs backwards so that the indices still to be visited stay right in both the list and the
  // collection. Saving waits until the loop is done.
  for (int n = colorList_->RowCount() - 1; n >= 0; --n) {
    if (!colorList_->Selected(n))
      continue;
    colorList_->RemoveRow(n);
    colors->removeColourAtIndex(n, false);
  }
  colors->Save(false);
  setRemoveColorButtonState();
  sliceView_->repaint();
  gl_->Start();
}

bool GLWindow::colorList_CellBackgroundPaint(QPainter& g, int row, int column) {
  if (row < 0 || row >= colorList_->RowCount() || column != 1)
    return false;
  const auto colour = colorList_->RowTag(row).value<kvNamedColourPtr>();
  const QRect box(1, 1, g.device()->width() - 2, colorList_->DefaultRowHeight() - 2);
  if (colour)
    g.fillRect(box, colour->getSimulation());
  g.setPen(QColor(0, 0, 0));
  g.setBrush(Qt::NoBrush);
  // The outline is drawn one pixel smaller than the fill, so it lies on the fill's edge. In a cell
  // 20 wide with rows 18 high, the fill is 18 by 16.
  g.drawRect(box.adjusted(0, 0, -1, -1));
  return true;
}

// Nothing has to be stored for a tick, since the canvas and the slice both read it from the list
// each time they draw.
void GLWindow::colorList_CellAction(int, int) { sliceView_->repaint(); }

void GLWindow::colorList_Change() { setRemoveColorButtonState(); }

void GLWindow::colorList_Open() { colorList_->setColumnCount(3); }

// ---- Scene drawing ----------------------------------------------------------------

namespace {
// The Lab values of ticked row i, when row and item are both there.
std::optional<QVector<double>> tickedLab(kvListBox* list, const std::shared_ptr<ColourCollection>& colors, int i) {
  if (!list->CellCheck(i, 0) || !colors)
    return std::nullopt;
  const kvNamedColourPtr item = colors->GetItemAtIndex(i);
  if (!item || !item->getLab())
    return std::nullopt;
  const QVector<double> c = item->getLab()->getCoordinates();
  // The callers read coordinates 0 to 2 without a check of their own.
  if (c.size() < 3)
    return std::nullopt;
  return c;
}
}  // namespace

void GLWindow::GL_Render(GLViewer* viewer) {
  const auto& gl = GLCalls::gl();
  for (int i = 0; i < colorList_->RowCount(); ++i) {
    // A ticked row without its item or Lab values draws nothing.
    const auto lab = tickedLab(colorList_, colors, i);
    if (!lab)
      continue;
    const double L = (*lab)[0];
    const double a = (*lab)[1];
    const double b = (*lab)[2];
    gl.MatrixMode(GL_MODELVIEW);
    // Each sphere gets its own matrix, reset and set up with the camera, so nothing carries over
    // from the one before. Rows without values are skipped before this push, which keeps pushes
    // and pops paired.
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Enable(GL_BLEND);
    gl.Enable(GL_POINT_SMOOTH);
    gl.Enable(GL_LINE_SMOOTH);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Hint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    viewer->SetupCamera();
    // This works out to -b: b = 40 gives 1 - 168 / 256 = 0.34375, times 256 is 88, less 128 is
    // -40. The a axis runs along x and L* upwards along y.
    const double z = (1 - (b + 128) / 256) * 256 - 128;
    SphereGL sphere(std::make_shared<Point3D>(a, L, z), 2.0);
    sphere.foreColor = colourValue(255, 0, 0);
    sphere.Render();
    gl.PopMatrix();
  }
}

void GLWindow::GL_RenderAxis(GLViewer*) {
  const auto& gl = GLCalls::gl();
  gl.Enable(GL_POINT_SMOOTH);
  gl.Enable(GL_LINE_SMOOTH);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Hint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  for (int k = 0; k < profileTransforms.size(); ++k) {
    const auto& info = profileTransforms[k];
    if (!info->GetOpenGLGroup()->GetIsVisible())
      continue;
    const double lo = info->GetOpenGLProfile()->LowestLuminance;
    const double hi = info->GetOpenGLProfile()->HighestLuminance;
    // Two crossed lines lie at the darkest level of the solid and two at the lightest, each from
    // -128 to 128. A profile reaching from L* 10 to 95 gets crosses at heights 10 and 95.
    const float lines[4][6] = {{-128, float(lo), 0, 128, float(lo), 0},
                               {-128, float(hi), 0, 128, float(hi), 0},
                               {0, float(lo), -128, 0, float(lo), 128},
                               {0, float(hi), -128, 0, float(hi), 128}};
    for (const auto& l : lines) {
      gl.Begin(GL_LINES);
      gl.Color4f(1.0f, 1.0f, 1.0f, 0.3f);
      gl.LineWidth(1);
      gl.Vertex3f(l[0], l[1], l[2]);
      gl.Vertex3f(l[3], l[4], l[5]);
      gl.End();
    }
  }
}

// ---- Slice ------------------------------------------------------------------------

void GLWindow::sliceView_Paint(GamutSliceView* view, QPainter& g) {
  if (!colors)
    return;
  const double L = view->luminance();
  // A colour belongs to the slice when its rounded L* equals the rounded cut, so a cut at 50 shows
  // colours from 49.5 up to just under 50.5.
  const double R = std::round(L);
  const int n = colorList_->RowCount();
  auto atCut = [&](int i) -> KvColorRefPtr {
    const auto lab = tickedLab(colorList_, colors, i);
    if (!lab || std::round((*lab)[0]) != R)
      return nullptr;
    return colors->GetItemAtIndex(i)->getLab();
  };
  g.setRenderHint(QPainter::Antialiasing, false);
  for (const auto& info : profileTransforms) {
    const OpenGLGroupPtr group = info->GetOpenGLGroup();
    if (!group->GetIsVisible())
      continue;
    const QVector<KvColorRefPtr> outline = info->GetGamutBoundayForLuminanceSlice(L);
    g.setPen(QPen(colourOfValue(group->GetSolidColor()), 1));
    QPoint first;
    QPoint previous;
    for (int p = 0; p < outline.size(); ++p) {
      const QPoint here = view->PixelLocationForColor(outline[p]);
      if (p == 0)
        first = here;
      else
        g.drawLine(previous, here);
      if (p == outline.size() - 1)
        g.drawLine(here, first);
      previous = here;
    }
    for (int k = 0; k < n; ++k) {
      const KvColorRefPtr colour = atCut(k);
      // Only colours this profile can't reach get a line, from the colour to the place where the
      // profile puts it. A colour outside two visible profiles gets one line for each.
      if (!colour || info->GetColorInGamut(colour))
        continue;
      const QPoint P = view->PixelLocationForColor(colour);
      const QPoint Q = view->PixelLocationForColor(info->RoundTripColor(colour));
      g.setPen(QPen(QColor(255, 255, 255), 1));
      g.setBrush(Qt::NoBrush);
      g.drawLine(P, Q);
      g.drawEllipse(QRect(Q.x() - 2, Q.y() - 2, 4, 4));
    }
  }
  // The dots come after all outlines and lines so that they stay on top, and they appear even when
  // no profile is visible.
  for (int k = 0; k < n; ++k) {
    const KvColorRefPtr colour = atCut(k);
    if (!colour)
      continue;
    const QPoint P = view->PixelLocationForColor(colour);
    const QRect box(P.x() - 3, P.y() - 3, 6, 6);
    // The fill is drawn without a pen and the white ring in a second pass over the same box.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 0, 0));
    g.drawEllipse(box);
    g.setPen(QPen(QColor(255, 255, 255), 1));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(box);
  }
}

void GLWindow::Slider1_Open() {
  slider1_->setValue(int(sliceView_->luminance()));
  // The slider sends no signal when its value doesn't change, so the label is set here as well.
  lLabel_->setText(QStringLiteral("L*: ") + QString::number(sliceView_->luminance(), 'g', 15));
}

void GLWindow::Slider1_ValueChanged() {
  sliceView_->setLuminance(slider1_->value());
  // The label shows the value read back from the slice, so it agrees with what is drawn.
  lLabel_->setText(QStringLiteral("L*: ") + QString::number(sliceView_->luminance(), 'g', 15));
}
