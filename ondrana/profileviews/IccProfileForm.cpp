/*
 * Builds the widgets of the ICC profile page in code: a control column on the left and, beside it,
 * a stack of result pages above a row of action buttons. setupUi creates the widgets through small
 * helpers that set parent and object name, nests them in layouts, puts a MinimumFloor on five
 * containers, then calls retranslateUi for the texts, selects the starting pages and connects
 * slots by name. The order counts: pictures are registered before icons are loaded, combo box
 * entries exist before their texts are set, and floors are created after the minimums they record.
 */
#include "profileviews/IccProfileForm.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "profileviews/GamutWindow.h"
#include "widgets/KvShrinkWidget.h"
#include "display/LutsPlot.h"
#include "profileviews/ProfileViewImages.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

namespace {

// The blank and the last word belong to the resource's name. Resources are looked up by the exact
// string, so tidying the path here without renaming the resource would lose the warning picture.
const char kWarningPicture[] = ":/Qeg2style/LandingPage/Update-27x27 Kopie.png";
// Ends in a slash because file names are appended to it as they are.
const char kMiniButtons[] = ":/Qeg2style/minibuttons/";

// Creates a widget as a child of parent, which then owns it, and gives it an object name. Callers
// pass the member's own name: connectSlotsByName in setupUi goes by object names, so a misspelt
// one builds without complaint but leaves its slot unconnected. The order of these calls is also
// the tab order, since setupUi sets no other.
template <typename W>
W* make(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Creates a named layout. With a widget in on, it becomes that widget's own layout, of which a
// widget can have just one. Without it the layout has no parent until addLayout takes it in; one
// that is left out would neither arrange its widgets nor be deleted with the page.
template <typename L>
L* layout(const char* name, QWidget* on = nullptr) {
  auto* l = on ? new L(on) : new L();
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Adds a stretch, not a fixed gap. The width is a preferred size: the Expanding policy lets the
// spacer shrink to 0 or share the spare room with the row's other stretches. Its height of 20
// cannot shrink, so a row that holds one is at least 20 high.
void hspace(QBoxLayout* l, int width = 40) {
  l->addItem(new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}
// The counterpart that neither grows nor shrinks: a width of 10 stays 10 however wide the row
// becomes, so the spare room goes to the widgets or stretches beside it.
void fixedSpace(QBoxLayout* l, int width) {
  l->addItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}
// The same stretch turned upright: the height may go down to 0, while the width of 20 is a
// minimum. One at the end of a column packs the widgets to the top; one at both ends centres them.
void vspace(QBoxLayout* l, int height = 40) {
  l->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Equal minimum and maximum pin both directions, so neither the layout nor a long text can resize
// the widget. A text that needs more than the pinned size is cut off.
void fixed(QWidget* w, int width, int height) {
  w->setMinimumSize(width, height);
  w->setMaximumSize(width, height);
}
void fixedHeight(QWidget* w, int height) {
  w->setMinimumHeight(height);
  w->setMaximumHeight(height);
}
// Leaves the height free. The captions that are 180 wide but may run to two lines, such as
// label_13, use this one instead of fixed().
void fixedWidth(QWidget* w, int width) {
  w->setMinimumWidth(width);
  w->setMaximumWidth(width);
}

// A minimum the form gives a container is a floor, not a cap on what its
// contents need: whenever its layout asks again, the container's minimum
// becomes the larger of the floor and its layout's own minimum, so a longer
// text or a taller button widens the page (or makes it scroll) rather than
// being cut off. Only the given directions are raised; a fixed height stays.
class MinimumFloor : public QObject {
 public:
  // Records the container's minimum as it is at this moment, so the floor must be created after
  // the container's own minimum is set; one set later is replaced at the next layout request. The
  // container is also the parent, so the filter is deleted with it and the caller need not keep a
  // pointer.
  MinimumFloor(QWidget* container, Qt::Orientations raised)
      : QObject(container), floor_(container->minimumSize()), raised_(raised) {
    // Working from an event filter leaves the container's class alone, so the same floor serves a
    // plain QWidget and a QStackedWidget.
    container->installEventFilter(this);
  }

  // Recomputes the minimum on the events after which the contents may need another size: a changed
  // child leads to a LayoutRequest, and a new style can bring other fonts and margins.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The filter is installed on its container and nothing else, so the cast from QObject to
    // QWidget holds. Installing it on an object that is not a widget would break that.
    if (type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::StyleChange)
      raise(static_cast<QWidget*>(watched));
    // False lets the event go on to the container; true would swallow its show, style and layout
    // events.
    return false;
  }

 private:
  // Takes the larger of floor and need in the raised directions and the plain floor in the other.
  // For titleBarWidget, with a floor of 400 x 28 and only the width raised, a layout that needs
  // 520 x 40 gives a minimum of 520 x 28.
  void raise(QWidget* container) const {
    const QLayout* layout = container->layout();
    // A container without a layout has no need that could be measured, so its minimum stays as it
    // is.
    if (!layout)
      return;
    // For a QStackedWidget this is the largest need among its pages, the hidden ones included, so
    // switching the view does not change the minimum.
    const QSize need = layout->totalMinimumSize();
    QSize minimum = floor_;
    if (raised_ & Qt::Horizontal)
      minimum.setWidth(qMax(floor_.width(), need.width()));
    if (raised_ & Qt::Vertical)
      minimum.setHeight(qMax(floor_.height(), need.height()));
    // A new minimum makes the surrounding layout ask again, which wakes the floor of the next
    // container outwards: a rise in viewStackedWidget reaches widget_4 and then _colorChartWidget.
    // Leaving an equal size alone ends that chain.
    if (minimum != container->minimumSize())
      container->setMinimumSize(minimum);
  }

  // Stays the value from the constructor, so the minimum can come down again: a bar raised from
  // 400 to 520 by a long name returns to 400 once the name is gone. Comparing with the current
  // minimum instead would let it grow but not shrink.
  const QSize floor_;
  const Qt::Orientations raised_;
};

// The What's This text holds a bare key, not a sentence for the reader. It is therefore not
// translated, and retranslateUi leaves it alone.
void help(QWidget* w, const char* key) { w->setWhatsThis(QString::fromLatin1(key)); }
// The string becomes the widget's whole style sheet, replacing an earlier one. Callers pass either
// a single word such as "headline" or real declarations such as kWhiteBold.
void style(QWidget* w, const char* word) { w->setStyleSheet(QString::fromLatin1(word)); }

// Starts from the application's default font and sets size and weight. The size is in points while
// the rows are measured in pixels: at 96 dots per inch 11 points are about 15 pixels, which fits
// the 24 of a caption, but a much larger size would be cut off.
QFont sectionFont(bool bold) {
  QFont font;
  font.setPointSize(11);
  font.setBold(bold);
  return font;
}

// The height of 10 is the room the separator takes in the column, not the thickness of the rule
// drawn in it.
QFrame* line(QWidget* parent, const char* name) {
  auto* f = make<QFrame>(parent, name);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  f->setMinimumHeight(10);
  style(f, "imageline");
  return f;
}

// The button is not checkable, so its icon follows no state and stays as set here until other code
// replaces it. ambientMonitoringButton differs: it is checkable and its icon holds a picture for
// either state.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* key) {
  auto* b = make<QPushButton>(parent, name);
  fixedHeight(b, 24);
  b->setFont(sectionFont(true));
  help(b, key);
  style(b, "expandablebutton");
  b->setIcon(pictures::icon(QStringLiteral(":/Expert close.png")));
  b->setFlat(true);
  return b;
}

// Right-aligned in a pinned width of 180, so the captions of different rows end at the same edge
// and their fields start in line. The height is pinned too, which is why captions that may need a
// second line are built without this helper.
QLabel* caption(QWidget* parent, const char* name, const char* key) {
  auto* l = make<QLabel>(parent, name);
  fixed(l, 180, 24);
  l->setFont(sectionFont(false));
  help(l, key);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// The height may be less than 27 but not more, so the icon does not make the warning row taller
// than that.
QLabel* warningIcon(QWidget* parent, const char* name) {
  auto* l = make<QLabel>(parent, name);
  fixedWidth(l, 27);
  l->setMaximumHeight(27);
  l->setPixmap(pictures::pixmap(QString::fromLatin1(kWarningPicture)));
  return l;
}

// The insert policy governs text that a user types into an editable box; addItem appends whatever
// the policy says. The entries therefore keep the order in which setupUi adds them, and
// retranslateUi can address them by index.
QComboBox* combo(QWidget* parent, const char* name, const char* key, QComboBox::InsertPolicy policy) {
  auto* c = make<QComboBox>(parent, name);
  fixed(c, 190, 22);
  help(c, key);
  c->setInsertPolicy(policy);
  return c;
}

// The style word names the button's place in its group of four: left, center or right. Moving a
// button within the title bar means changing its word as well.
QPushButton* miniButton(QWidget* parent, const char* name, const char* word, const QString& icon, int width) {
  auto* b = make<QPushButton>(parent, name);
  fixed(b, width, 22);
  style(b, word);
  b->setIcon(pictures::icon(icon));
  b->setCheckable(true);
  b->setFlat(true);
  return b;
}

// Sets a minimum and no maximum, so a longer translation widens the button, and the floor on
// widget_5 then widens the row.
QPushButton* actionButton(QWidget* parent, const char* name, int minimumWidth) {
  auto* b = make<QPushButton>(parent, name);
  b->setMinimumWidth(minimumWidth);
  style(b, "mac_btn_single");
  b->setFlat(true);
  return b;
}

// A label between two spacers in its own row.
QLabel* centred(QWidget* parent, QBoxLayout* into, const char* layoutName, const char* name) {
  // The row starts without a parent and becomes a child of the layout in into, which may itself
  // still be unattached. That does no harm, as the label already has its parent widget. The row is
  // not returned; callers that need it fetch it from into by position, or from the page by name.
  auto* row = layout<QHBoxLayout>(layoutName);
  hspace(row);
  auto* l = make<QLabel>(parent, name);
  row->addWidget(l);
  hspace(row);
  into->addLayout(row);
  return l;
}

// Declarations without a selector apply to the widget that carries the sheet, so the same string
// can be set on one result label after another.
const char kWhiteBold[] = "color: rgb(255, 255, 255);\nfont: bold;";
const char kWhite[] = "color: rgb(255, 255, 255);";

} // namespace

// The page must not have a layout yet, because verticalLayout_30 is installed on it and Qt refuses
// a second one. The members are plain pointers to objects that the page owns through its children,
// so they must not be deleted separately or used once the page is gone. Widgets appear in the
// order of the add calls: moving a block moves it on the screen, and in the two stacks it changes
// the page numbers.
void IccProfileForm::setupUi(QWidget* page) {
  // The view buttons' icons are among the folder's pictures.
  registerProfileViewImages();
  // A name that the caller has already given the page is kept.
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("IccProfileForm"));
  // At this starting width the control column takes its fixed 450 and leaves 990 for the result
  // area, since the layouts between them have no spacing and no side margins.
  page->resize(1440, 799);
  page->setMaximumSize(4400, 2200);
  page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Tracking is a setting of the single widget and is not inherited: a widget without it reports
  // mouse moves only while a button is held. That is why it is switched on again for the
  // containers further in.
  page->setMouseTracking(true);
  page->setAcceptDrops(true);
  style(page, "setuppage");

  verticalLayout_30 = layout<QVBoxLayout>("verticalLayout_30", page);
  verticalLayout_30->setSpacing(0);
  verticalLayout_30->setContentsMargins(0, 0, 0, 7);
  horizontalLayout_5 = layout<QHBoxLayout>("horizontalLayout_5");
  horizontalLayout_5->setSpacing(0);
  verticalLayout_5 = layout<QVBoxLayout>("verticalLayout_5");
  verticalLayout_5->setSpacing(0);
  _3 = layout<QHBoxLayout>("_3");
  _3->setSpacing(0);
  // setContentsMargins takes the four values together, so the three that stay are read and written
  // back; the top one becomes 0.
  _3->setContentsMargins(_3->contentsMargins().left(), 0, _3->contentsMargins().right(),
                         _3->contentsMargins().bottom());

  // ---- the control column
  _controlWidget = make<QWidget>(page, "_controlWidget");
  fixedWidth(_controlWidget, 450);
  // Qt offers a drag to the nearest widget upwards that accepts drops. Over the plain parts of
  // this column that is the page itself, not the column.
  _controlWidget->setAcceptDrops(false);
  _controlWidget->setMouseTracking(true);
  verticalLayout_31 = layout<QVBoxLayout>("verticalLayout_31", _controlWidget);
  verticalLayout_31->setSpacing(0);
  verticalLayout_31->setContentsMargins(10, 10, 5, 0);

  titleLayout = layout<QHBoxLayout>("titleLayout");
  titleLayout->setSpacing(6);
  label = make<QLabel>(_controlWidget, "label");
  label->setMaximumSize(25, 25);
  label->setPixmap(pictures::pixmap(QStringLiteral(":/Profile-icon-16x16.png")));
  label->setScaledContents(false);
  titleLayout->addWidget(label);
  _titleLabel = make<QLabel>(_controlWidget, "_titleLabel");
  _titleLabel->setMinimumHeight(26);
  _titleLabel->setMaximumHeight(52);
  style(_titleLabel, "headline");
  _titleLabel->setWordWrap(false);
  titleLayout->addWidget(_titleLabel);
  hspace(titleLayout);
  verticalLayout_31->addLayout(titleLayout);
  line1 = line(_controlWidget, "line1");
  verticalLayout_31->addWidget(line1);

  // name section
  profileNameLayout = layout<QHBoxLayout>("profileNameLayout");
  // The heading is placed in the column beside the KvShrinkWidget it belongs to, not inside it.
  // The section's contents can thus be hidden or shrunk while the heading stays in reach. The
  // version and distribution sections are built the same way.
  profileNameButton = sectionButton(_controlWidget, "profileNameButton", "profilename");
  profileNameLayout->addWidget(profileNameButton);
  hspace(profileNameLayout);
  verticalLayout_31->addLayout(profileNameLayout);
  profileNameWidget = make<KvShrinkWidget>(_controlWidget, "profileNameWidget");
  profileNameWidget->setMouseTracking(true);
  verticalLayout = layout<QVBoxLayout>("verticalLayout", profileNameWidget);
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  horizontalLayout_2 = layout<QHBoxLayout>("horizontalLayout_2");
  labelProfileName = caption(profileNameWidget, "labelProfileName", "profilename");
  horizontalLayout_2->addWidget(labelProfileName);
  // Fixed gaps: the field takes the rest of the row, so that a whole file
  // name shows.
  fixedSpace(horizontalLayout_2, 10);
  profileNameLineEdit = make<QLineEdit>(profileNameWidget, "profileNameLineEdit");
  fixedHeight(profileNameLineEdit, 20);
  profileNameLineEdit->setMinimumWidth(22);
  profileNameLineEdit->setFont(sectionFont(false));
  help(profileNameLineEdit, "profilename");
  horizontalLayout_2->addWidget(profileNameLineEdit);
  fixedSpace(horizontalLayout_2, 10);
  verticalLayout->addLayout(horizontalLayout_2);
  // A widget and not a bare layout, so that caption, check box and warning can be hidden with one
  // call; a layout cannot be hidden.
  includecxfWidget = make<QWidget>(profileNameWidget, "includecxfWidget");
  help(includecxfWidget, "includecxf3data");
  horizontalLayout = layout<QHBoxLayout>("horizontalLayout", includecxfWidget);
  enableCxfLbl = make<QLabel>(includecxfWidget, "enableCxfLbl");
  fixedWidth(enableCxfLbl, 180);
  enableCxfLbl->setMinimumHeight(22);
  enableCxfLbl->setMaximumHeight(50);
  enableCxfLbl->setFont(sectionFont(false));
  help(enableCxfLbl, "includecxf3data");
  enableCxfLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout->addWidget(enableCxfLbl);
  hspace(horizontalLayout, 10);
  _enableCxfChk = make<QCheckBox>(includecxfWidget, "_enableCxfChk");
  fixedHeight(_enableCxfChk, 22);
  _enableCxfChk->setMinimumWidth(22);
  help(_enableCxfChk, "includecxf3data");
  _enableCxfChk->setChecked(true);
  horizontalLayout->addWidget(_enableCxfChk);
  hspace(horizontalLayout, 10);
  _disableCxfWarningIcn = make<QLabel>(includecxfWidget, "_disableCxfWarningIcn");
  help(_disableCxfWarningIcn, "includecxf3data");
  _disableCxfWarningIcn->setPixmap(pictures::pixmap(QString::fromLatin1(kWarningPicture)));
  horizontalLayout->addWidget(_disableCxfWarningIcn);
  hspace(horizontalLayout, 5);
  _disableCxfWarningLbl = make<QLabel>(includecxfWidget, "_disableCxfWarningLbl");
  _disableCxfWarningLbl->setMinimumWidth(175);
  help(_disableCxfWarningLbl, "includecxf3data");
  horizontalLayout->addWidget(_disableCxfWarningLbl);
  hspace(horizontalLayout);
  verticalLayout->addWidget(includecxfWidget);
  verticalLayout_31->addWidget(profileNameWidget);
  // This separator and versionLine belong to the column and stay when a section is hidden. line_3
  // and line_4 further down sit inside their sections and disappear with them.
  measurementLine = line(_controlWidget, "measurementLine");
  verticalLayout_31->addWidget(measurementLine);

  // version section
  profileVersionLayout = layout<QHBoxLayout>("profileVersionLayout");
  profileVersionButton = sectionButton(_controlWidget, "profileVersionButton", "iccprofileversion");
  profileVersionLayout->addWidget(profileVersionButton);
  hspace(profileVersionLayout);
  verticalLayout_31->addLayout(profileVersionLayout);
  profileVersionWidget = make<KvShrinkWidget>(_controlWidget, "profileVersionWidget");
  profileVersionWidget->setMouseTracking(true);
  verticalLayout_2 = layout<QVBoxLayout>("verticalLayout_2", profileVersionWidget);
  horizontalLayout_28 = layout<QHBoxLayout>("horizontalLayout_28");
  versionLabel = caption(profileVersionWidget, "versionLabel", "iccprofileversion");
  horizontalLayout_28->addWidget(versionLabel);
  hspace(horizontalLayout_28, 10);
  // No entries are added here and retranslateUi sets none, so the box is empty until other code
  // fills it. It is made without combo() because its width is free above 170 instead of pinned at
  // 190.
  versionComboBox = make<QComboBox>(profileVersionWidget, "versionComboBox");
  fixedHeight(versionComboBox, 22);
  versionComboBox->setMinimumWidth(170);
  help(versionComboBox, "iccprofileversion");
  horizontalLayout_28->addWidget(versionComboBox);
  hspace(horizontalLayout_28);
  verticalLayout_2->addLayout(horizontalLayout_28);
  verticalLayout_31->addWidget(profileVersionWidget);
  versionLine = line(_controlWidget, "versionLine");
  verticalLayout_31->addWidget(versionLine);

  // distribution section
  profileDistributionLayout = layout<QHBoxLayout>("profileDistributionLayout");
  profileDistributionButton = sectionButton(_controlWidget, "profileDistributionButton", "profiledistribution");
  profileDistributionLayout->addWidget(profileDistributionButton);
  hspace(profileDistributionLayout);
  verticalLayout_31->addLayout(profileDistributionLayout);
  profileDistributionWidget = make<KvShrinkWidget>(_controlWidget, "profileDistributionWidget");
  profileDistributionWidget->setMouseTracking(true);
  verticalLayout_3 = layout<QVBoxLayout>("verticalLayout_3", profileDistributionWidget);
  // The rows keep their own margins only: the hot folder's row of fixed
  // widths (180 + 190 + 2 x 22) needs nearly the whole 450 of the column.
  {
    // Reads the margins the style gave and writes top and bottom back, with the sides at 0. Once
    // set, the four are fixed numbers and no longer follow a change of style; the similar blocks
    // below behave the same.
    const QMargins m = verticalLayout_3->contentsMargins();
    verticalLayout_3->setContentsMargins(0, m.top(), 0, m.bottom());
  }

  userLevelWidget = make<QWidget>(profileDistributionWidget, "userLevelWidget");
  horizontalLayout_8 = layout<QHBoxLayout>("horizontalLayout_8", userLevelWidget);
  userLevelLabel = make<QLabel>(userLevelWidget, "userLevelLabel");
  fixedWidth(userLevelLabel, 180);
  userLevelLabel->setMaximumHeight(24);
  userLevelLabel->setFont(sectionFont(false));
  help(userLevelLabel, "userlevel");
  userLevelLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_8->addWidget(userLevelLabel);
  hspace(horizontalLayout_8, 10);
  userLevelCheckBox = make<QCheckBox>(userLevelWidget, "userLevelCheckBox");
  userLevelCheckBox->setMaximumSize(22, 22);
  help(userLevelCheckBox, "userlevel");
  userLevelCheckBox->setChecked(true);
  horizontalLayout_8->addWidget(userLevelCheckBox);
  // Icon and text share one widget, so they can be shown or hidden together without touching the
  // check box beside them.
  userLevelWarning = make<QWidget>(userLevelWidget, "userLevelWarning");
  horizontalLayout_16 = layout<QHBoxLayout>("horizontalLayout_16", userLevelWarning);
  hspace(horizontalLayout_16, 5);
  _disableCxfWarningIcn_2 = warningIcon(userLevelWarning, "_disableCxfWarningIcn_2");
  horizontalLayout_16->addWidget(_disableCxfWarningIcn_2);
  hspace(horizontalLayout_16, 5);
  _disableCxfWarningLbl_2 = make<QLabel>(userLevelWarning, "_disableCxfWarningLbl_2");
  _disableCxfWarningLbl_2->setMinimumWidth(175);
  horizontalLayout_16->addWidget(_disableCxfWarningLbl_2);
  horizontalLayout_8->addWidget(userLevelWarning);
  hspace(horizontalLayout_8);
  verticalLayout_3->addWidget(userLevelWidget);

  sysLevelWidget = make<QWidget>(profileDistributionWidget, "sysLevelWidget");
  horizontalLayout_11 = layout<QHBoxLayout>("horizontalLayout_11", sysLevelWidget);
  label_10 = caption(sysLevelWidget, "label_10", "systemlevel");
  horizontalLayout_11->addWidget(label_10);
  hspace(horizontalLayout_11, 10);
  systemLevelCheckBox = make<QCheckBox>(sysLevelWidget, "systemLevelCheckBox");
  systemLevelCheckBox->setMaximumSize(22, 22);
  help(systemLevelCheckBox, "systemlevel");
  systemLevelCheckBox->setChecked(true);
  horizontalLayout_11->addWidget(systemLevelCheckBox);
  systemLevelWarning = make<QWidget>(sysLevelWidget, "systemLevelWarning");
  horizontalLayout_19 = layout<QHBoxLayout>("horizontalLayout_19", systemLevelWarning);
  hspace(horizontalLayout_19, 5);
  _disableCxfWarningIcn_3 = warningIcon(systemLevelWarning, "_disableCxfWarningIcn_3");
  horizontalLayout_19->addWidget(_disableCxfWarningIcn_3);
  hspace(horizontalLayout_19, 5);
  _disableCxfWarningLbl_3 = make<QLabel>(systemLevelWarning, "_disableCxfWarningLbl_3");
  _disableCxfWarningLbl_3->setMinimumWidth(175);
  horizontalLayout_19->addWidget(_disableCxfWarningLbl_3);
  horizontalLayout_11->addWidget(systemLevelWarning);
  hspace(horizontalLayout_11);
  verticalLayout_3->addWidget(sysLevelWidget);

  hotFolderWidget = make<QWidget>(profileDistributionWidget, "hotFolderWidget");
  horizontalLayout_3 = layout<QHBoxLayout>("horizontalLayout_3", hotFolderWidget);
  // Fixed gaps and no spacing or right margin: the row's widgets fill the
  // column, and the layout's default spacing would lay them over each other.
  horizontalLayout_3->setSpacing(0);
  {
    const QMargins m = horizontalLayout_3->contentsMargins();
    horizontalLayout_3->setContentsMargins(m.left(), m.top(), 0, m.bottom());
  }
  // The fixed parts of this row add up to 180 + 6 + 190 + 4 + 22 + 22 = 424. The column's 450 less
  // its margins of 10 and 5 leaves 435, so 11 remain for the row's left margin. Widening a part or
  // a gap here has to be balanced against that.
  label_9 = caption(hotFolderWidget, "label_9", "hotfolder");
  horizontalLayout_3->addWidget(label_9);
  fixedSpace(horizontalLayout_3, 6);
  cbHotFolder = combo(hotFolderWidget, "cbHotFolder", "hotfolder", QComboBox::InsertAlphabetically);
  cbHotFolder->setFont(sectionFont(false));
  // Entry 0 is the "None" that retranslateUi writes by position, so folders must be added behind
  // it and this entry must not be removed.
  cbHotFolder->addItem(QString());
  horizontalLayout_3->addWidget(cbHotFolder);
  fixedSpace(horizontalLayout_3, 4);
  btnHotFolferPlus = make<QPushButton>(hotFolderWidget, "btnHotFolferPlus");
  fixed(btnHotFolferPlus, 22, 22);
  help(btnHotFolferPlus, "hotfolder");
  style(btnHotFolferPlus, "btn_plus");
  btnHotFolferPlus->setFlat(true);
  horizontalLayout_3->addWidget(btnHotFolferPlus);
  btnHotFolferMinus = make<QPushButton>(hotFolderWidget, "btnHotFolferMinus");
  fixed(btnHotFolferMinus, 22, 22);
  help(btnHotFolferMinus, "hotfolder");
  style(btnHotFolferMinus, "btn_minus");
  btnHotFolferMinus->setFlat(true);
  horizontalLayout_3->addWidget(btnHotFolferMinus);
  hspace(horizontalLayout_3);
  verticalLayout_3->addWidget(hotFolderWidget);

  hotFolderWarning = make<QWidget>(profileDistributionWidget, "hotFolderWarning");
  horizontalLayout_20 = layout<QHBoxLayout>("horizontalLayout_20", hotFolderWarning);
  // Two stretches whose preferred widths match the 180 of a caption and the 10 after it. They move
  // the warning towards the column of the fields and, unlike a real caption, give way when the row
  // is short of room.
  hspace(horizontalLayout_20, 180);
  hspace(horizontalLayout_20, 10);
  _disableCxfWarningIcn_4 = warningIcon(hotFolderWarning, "_disableCxfWarningIcn_4");
  horizontalLayout_20->addWidget(_disableCxfWarningIcn_4);
  hspace(horizontalLayout_20, 5);
  _disableCxfWarningLbl_4 = make<QLabel>(hotFolderWarning, "_disableCxfWarningLbl_4");
  _disableCxfWarningLbl_4->setMinimumWidth(175);
  horizontalLayout_20->addWidget(_disableCxfWarningLbl_4);
  verticalLayout_3->addWidget(hotFolderWarning);
  line_3 = line(profileDistributionWidget, "line_3");
  verticalLayout_3->addWidget(line_3);
  verticalLayout_31->addWidget(profileDistributionWidget);

  // reminder
  profileReminderWidget = make<QWidget>(_controlWidget, "profileReminderWidget");
  verticalLayout_18 = layout<QVBoxLayout>("verticalLayout_18", profileReminderWidget);
  reminderWidget = make<QWidget>(profileReminderWidget, "reminderWidget");
  horizontalLayout_6 = layout<QHBoxLayout>("horizontalLayout_6", reminderWidget);
  hspace(horizontalLayout_6, 10);
  profileReminder = make<QPushButton>(reminderWidget, "profileReminder");
  profileReminder->setMinimumWidth(175);
  profileReminder->setMaximumHeight(24);
  profileReminder->setFont(sectionFont(true));
  help(profileReminder, "profilereminder");
  style(profileReminder, "expandablebutton");
  profileReminder->setFlat(true);
  horizontalLayout_6->addWidget(profileReminder);
  cbProfileReminder = combo(reminderWidget, "cbProfileReminder", "profilereminder", QComboBox::InsertAtBottom);
  // Five blank entries for the five texts that retranslateUi sets by index. setItemText does
  // nothing for an index that does not exist, so a further text needs its entry here first.
  for (int i = 0; i < 5; ++i)
    cbProfileReminder->addItem(QString());
  horizontalLayout_6->addWidget(cbProfileReminder);
  hspace(horizontalLayout_6);
  verticalLayout_18->addWidget(reminderWidget);
  line_4 = line(profileReminderWidget, "line_4");
  verticalLayout_18->addWidget(line_4);
  verticalLayout_31->addWidget(profileReminderWidget);

  // ambient light
  ambientLightButtonWidget = make<QWidget>(_controlWidget, "ambientLightButtonWidget");
  profileDistributionLayout_2 = layout<QHBoxLayout>("profileDistributionLayout_2", ambientLightButtonWidget);
  ambientMonitoringButton = make<QPushButton>(ambientLightButtonWidget, "ambientMonitoringButton");
  fixedHeight(ambientMonitoringButton, 24);
  ambientMonitoringButton->setFont(sectionFont(true));
  help(ambientMonitoringButton, "monitoring");
  style(ambientMonitoringButton, "expandablebutton");
  // On is the checked state and Off the unchecked one, so the picture changes with the button and
  // no slot has to swap it.
  QIcon ambientIcon;
  ambientIcon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  ambientIcon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  ambientMonitoringButton->setIcon(ambientIcon);
  ambientMonitoringButton->setCheckable(true);
  ambientMonitoringButton->setChecked(true);
  ambientMonitoringButton->setFlat(true);
  profileDistributionLayout_2->addWidget(ambientMonitoringButton);
  hspace(profileDistributionLayout_2, 10);
  lblAmbientMode = make<QLabel>(ambientLightButtonWidget, "lblAmbientMode");
  help(lblAmbientMode, "monitoring");
  profileDistributionLayout_2->addWidget(lblAmbientMode);
  hspace(profileDistributionLayout_2);
  verticalLayout_31->addWidget(ambientLightButtonWidget);

  // Separate from the widget that holds the heading, so the settings can be hidden while the
  // button and lblAmbientMode remain visible.
  ambientMonitoringWidget = make<QWidget>(_controlWidget, "ambientMonitoringWidget");
  help(ambientMonitoringWidget, "ambientMonitoring");
  verticalLayout_21 = layout<QVBoxLayout>("verticalLayout_21", ambientMonitoringWidget);
  horizontalLayout_9 = layout<QHBoxLayout>("horizontalLayout_9");
  label_4 = make<QLabel>(ambientMonitoringWidget, "label_4");
  fixedWidth(label_4, 180);
  label_4->setFont(sectionFont(false));
  help(label_4, "ambientMonitoringModeTypes");
  label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_9->addWidget(label_4);
  hspace(horizontalLayout_9, 10);
  cbAmbientMonitorMode = combo(ambientMonitoringWidget, "cbAmbientMonitorMode", "ambientMonitoringModeTypes",
                               QComboBox::InsertAlphabetically);
  cbAmbientMonitorMode->addItem(QString());
  cbAmbientMonitorMode->addItem(QString());
  horizontalLayout_9->addWidget(cbAmbientMonitorMode);
  hspace(horizontalLayout_9);
  verticalLayout_21->addLayout(horizontalLayout_9);
  // Groups the interval's caption and box, so the pair can be hidden without the mode box above
  // it.
  checkIntervalWidget = make<QWidget>(ambientMonitoringWidget, "checkIntervalWidget");
  verticalLayout_22 = layout<QVBoxLayout>("verticalLayout_22", checkIntervalWidget);
  horizontalLayout_15 = layout<QHBoxLayout>("horizontalLayout_15");
  label_13 = make<QLabel>(checkIntervalWidget, "label_13");
  fixedWidth(label_13, 180);
  help(label_13, "ambientCheckIntervals");
  label_13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout_15->addWidget(label_13);
  hspace(horizontalLayout_15, 10);
  cbMonitorInterval = combo(checkIntervalWidget, "cbMonitorInterval", "ambientCheckIntervals",
                            QComboBox::InsertAlphabetically);
  for (int i = 0; i < 3; ++i)
    cbMonitorInterval->addItem(QString());
  horizontalLayout_15->addWidget(cbMonitorInterval);
  hspace(horizontalLayout_15);
  verticalLayout_22->addLayout(horizontalLayout_15);
  verticalLayout_21->addWidget(checkIntervalWidget);
  verticalLayout_31->addWidget(ambientMonitoringWidget);
  // Takes up the height the sections leave over. Without it the spare height would be spread among
  // them and pull them apart when the window is tall.
  vspace(verticalLayout_31);
  _3->addWidget(_controlWidget);

  // ---- the result area
  _colorChartWidget = make<QWidget>(page, "_colorChartWidget");
  // 460 less the two side margins of 30 leaves 400 for widgetContainer. widget_4 alone asks for
  // 400 further in, and the margins of the layouts between come on top, so the minimum in force is
  // the one that MinimumFloor works out at the end of setupUi.
  _colorChartWidget->setMinimumWidth(460);
  _colorChartWidget->setAcceptDrops(true);
  _colorChartWidget->setMouseTracking(true);
  _colorChartWidget->setStyleSheet(QString());
  verticalLayout_4 = layout<QVBoxLayout>("verticalLayout_4", _colorChartWidget);
  verticalLayout_4->setSpacing(0);
  verticalLayout_4->setContentsMargins(30, 30, 30, 60);
  widgetContainer = make<QWidget>(_colorChartWidget, "widgetContainer");
  widgetContainer->setMouseTracking(true);
  style(widgetContainer, "miniframe");
  verticalLayout_17 = layout<QVBoxLayout>("verticalLayout_17", widgetContainer);
  // A page's number is its place in the order of the addWidget calls; being a child of the stack
  // does not yet put a page into it. A page added between two others shifts the numbers behind it,
  // on which setCurrentIndex depends.
  profileViewStackedWidget = make<QStackedWidget>(widgetContainer, "profileViewStackedWidget");
  profileViewStackedWidget->setMouseTracking(true);
  profileViewStackedWidget->setStyleSheet(QString());

  // 0: nothing built yet
  profileNotGenPage = make<QWidget>(profileViewStackedWidget, "profileNotGenPage");
  profileNotGenPage->setStyleSheet(QString());
  verticalLayout_10 = layout<QVBoxLayout>("verticalLayout_10", profileNotGenPage);
  verticalLayout_10->setContentsMargins(20, 20, 20, 20);
  verticalLayout_9 = layout<QVBoxLayout>("verticalLayout_9");
  vspace(verticalLayout_9);
  lblIccProfileNotYetGeneratedIcon =
      centred(profileNotGenPage, verticalLayout_9, "horizontalLayout_12", "lblIccProfileNotYetGeneratedIcon");
  // Fetched by position because verticalLayout_9 is not attached to the page yet, so a search by
  // name from the page would not find the row. Item 0 is the stretch, item 1 the row of the icon
  // and item 2 the row of the text. The cast holds because centred() makes its rows as
  // QHBoxLayout; another item put in front would shift the positions.
  horizontalLayout_12 = static_cast<QHBoxLayout*>(verticalLayout_9->itemAt(1)->layout());
  lblIccProfileNotYetGeneratedIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Profile-icon-disabled-75x75.png")));
  label_5 = centred(profileNotGenPage, verticalLayout_9, "horizontalLayout_10", "label_5");
  horizontalLayout_10 = static_cast<QHBoxLayout*>(verticalLayout_9->itemAt(2)->layout());
  style(label_5, "gray_text");
  vspace(verticalLayout_9);
  verticalLayout_10->addLayout(verticalLayout_9);
  profileViewStackedWidget->addWidget(profileNotGenPage);

  // 1: build running
  profileGenPage = make<QWidget>(profileViewStackedWidget, "profileGenPage");
  profileGenPage->setStyleSheet(QString());
  verticalLayout_14 = layout<QVBoxLayout>("verticalLayout_14", profileGenPage);
  verticalLayout_13 = layout<QVBoxLayout>("verticalLayout_13");
  verticalLayout_13->setSpacing(2);
  verticalLayout_13->setContentsMargins(20, 20, 20, 20);
  vspace(verticalLayout_13);
  lblIccProfileIcon = centred(profileGenPage, verticalLayout_13, "horizontalLayout_13", "lblIccProfileIcon");
  // The same positions as on the page before: stretch, icon row, text row. The spacing of 2 set
  // above is not an item and does not count.
  horizontalLayout_13 = static_cast<QHBoxLayout*>(verticalLayout_13->itemAt(1)->layout());
  lblIccProfileIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/workflowbuttons/Profile-icon-75x75.png")));
  label_7 = centred(profileGenPage, verticalLayout_13, "horizontalLayout_14", "label_7");
  horizontalLayout_14 = static_cast<QHBoxLayout*>(verticalLayout_13->itemAt(2)->layout());
  style(label_7, "gray_text");
  vspace(verticalLayout_13);
  verticalLayout_14->addLayout(verticalLayout_13);
  profileViewStackedWidget->addWidget(profileGenPage);

  // 2: the result views
  optionsPage = make<QWidget>(profileViewStackedWidget, "optionsPage");
  optionsPage->setMouseTracking(true);
  verticalLayout_19 = layout<QVBoxLayout>("verticalLayout_19", optionsPage);
  widget_4 = make<QWidget>(optionsPage, "widget_4");
  widget_4->setMinimumWidth(400);
  widget_4->setMouseTracking(true);
  verticalLayout_16 = layout<QVBoxLayout>("verticalLayout_16", widget_4);
  titleBarWidget = make<QWidget>(widget_4, "titleBarWidget");
  fixedHeight(titleBarWidget, 28);
  titleBarWidget->setMinimumWidth(400);
  style(titleBarWidget, "minititlebar");
  horizontalLayout_7 = layout<QHBoxLayout>("horizontalLayout_7", titleBarWidget);
  // The bar is 28 high: without its layout's default margins the picture
  // choice keeps its own height and its names are not clipped.
  horizontalLayout_7->setContentsMargins(4, 0, 4, 0);
  hspace(horizontalLayout_7);
  gamutButton = miniButton(titleBarWidget, "gamutButton", "minibutton_left", QStringLiteral(":/Glossyicon_CIELab.png"), 28);
  horizontalLayout_7->addWidget(gamutButton);
  // Made without miniButton because its width may lie between 26 and 28 rather than being pinned,
  // and because it starts out checked.
  resultsButton = make<QPushButton>(titleBarWidget, "resultsButton");
  resultsButton->setMinimumSize(26, 22);
  resultsButton->setMaximumSize(28, 22);
  style(resultsButton, "minibutton_center");
  resultsButton->setIcon(pictures::icon(QString::fromLatin1(kMiniButtons) + QStringLiteral("Chromaticity-button_24x16.png")));
  resultsButton->setCheckable(true);
  resultsButton->setChecked(true);
  resultsButton->setFlat(true);
  horizontalLayout_7->addWidget(resultsButton);
  lutsButton = miniButton(titleBarWidget, "lutsButton", "minibutton_center", QStringLiteral(":/Icon_KLCurve.png"), 26);
  horizontalLayout_7->addWidget(lutsButton);
  baButton = miniButton(titleBarWidget, "baButton", "minibutton_right", QStringLiteral(":/Icon_Image.png"), 27);
  horizontalLayout_7->addWidget(baButton);
  // The view pictures are 24 x 16, the width of the buttons less their rims.
  for (QPushButton* b : {gamutButton, resultsButton, lutsButton, baButton})
    b->setIconSize(QSize(24, 16));
  hspace(horizontalLayout_7);
  _openEditGamutListButton = make<QPushButton>(titleBarWidget, "_openEditGamutListButton");
  horizontalLayout_7->addWidget(_openEditGamutListButton);
  cbPreviewImages = make<QComboBox>(titleBarWidget, "cbPreviewImages");
  cbPreviewImages->setMinimumWidth(150);
  // The pictures are added after the first show: the box grows to the
  // longest name.
  cbPreviewImages->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  horizontalLayout_7->addWidget(cbPreviewImages);
  hspace(horizontalLayout_7, 10);
  beforeButton = make<QRadioButton>(titleBarWidget, "beforeButton");
  // Right to left puts the button's text in front of its round indicator. afterButton is set the
  // same way, so the two look alike.
  beforeButton->setLayoutDirection(Qt::RightToLeft);
  beforeButton->setChecked(false);
  horizontalLayout_7->addWidget(beforeButton);
  hspace(horizontalLayout_7, 10);
  afterButton = make<QRadioButton>(titleBarWidget, "afterButton");
  afterButton->setLayoutDirection(Qt::RightToLeft);
  afterButton->setChecked(true);
  horizontalLayout_7->addWidget(afterButton);
  const QString patch = QString::fromLatin1(kMiniButtons);
  _yellowButton = miniButton(titleBarWidget, "_yellowButton", "minibutton_left", patch + "Yellow-patch-14x14.png", 26);
  _magentaButton =
      miniButton(titleBarWidget, "_magentaButton", "minibutton_center", patch + "Magenta-patch-14x14.png", 26);
  _blackButton = miniButton(titleBarWidget, "_blackButton", "minibutton_center", patch + "Black-patch-14x14.png", 27);
  _cyanButton = miniButton(titleBarWidget, "_cyanButton", "minibutton_right", patch + "Cyan-patch-14x14.png", 26);
  // Unlike the four view buttons, these join no button group and are not exclusive, so several can
  // be checked at the same time and each is switched off by a second click.
  for (QPushButton* b : {_yellowButton, _magentaButton, _blackButton, _cyanButton}) {
    b->setAutoExclusive(false);
    horizontalLayout_7->addWidget(b);
  }
  hspace(horizontalLayout_7);
  verticalLayout_16->addWidget(titleBarWidget);

  // Five pages stand against four view buttons: customImagePage, number 4, has no button in
  // buttonGroup_2 and can be reached only by setting the index in code.
  viewStackedWidget = make<QStackedWidget>(widget_4, "viewStackedWidget");
  viewStackedWidget->setMinimumSize(200, 200);
  viewStackedWidget->setAcceptDrops(true);
  viewStackedWidget->setStyleSheet(QString());
  // 0: gamut
  gamutPage = make<QWidget>(viewStackedWidget, "gamutPage");
  verticalLayout_15 = layout<QVBoxLayout>("verticalLayout_15", gamutPage);
  widget_3 = make<QWidget>(gamutPage, "widget_3");
  verticalLayout_8 = layout<QVBoxLayout>("verticalLayout_8", widget_3);
  verticalLayout_8->setSpacing(20);
  verticalLayout_8->setContentsMargins(20, 20, 20, 20);
  gamutWidget = make<GamutWindow>(widget_3, "gamutWidget");
  gamutWidget->setMinimumSize(200, 200);
  gamutWidget->setStyleSheet(QStringLiteral("background-color: transparent;"));
  verticalLayout_8->addWidget(gamutWidget);
  label_3 = make<QLabel>(widget_3, "label_3");
  style(label_3, "gray_text");
  label_3->setAlignment(Qt::AlignCenter);
  // Wrapping lets the label trade width for height. Without it the long hint would ask for its
  // full length in one line, and the floors would pass that width on to the whole result area.
  label_3->setWordWrap(true);
  verticalLayout_8->addWidget(label_3);
  verticalLayout_15->addWidget(widget_3);
  viewStackedWidget->addWidget(gamutPage);
  // 1: results
  resultsPage = make<QWidget>(viewStackedWidget, "resultsPage");
  resultsPage->setStyleSheet(QStringLiteral("background-color: rgb(48, 48, 46);"));
  verticalLayout_25 = layout<QVBoxLayout>("verticalLayout_25", resultsPage);
  widget_6 = make<QWidget>(resultsPage, "widget_6");
  widget_6->setStyleSheet(QStringLiteral("background-color: rgb(48, 48, 46);"));
  verticalLayout_26 = layout<QVBoxLayout>("verticalLayout_26", widget_6);
  {
    const QMargins m = verticalLayout_26->contentsMargins();
    verticalLayout_26->setContentsMargins(m.left(), m.top(), m.right(), 6);
  }
  graphAndResultsWidget = make<QWidget>(widget_6, "graphAndResultsWidget");
  graphAndResultsWidget->setStyleSheet(QString());
  graphAndResultsWidget->setMouseTracking(true);
  verticalLayout_11 = layout<QVBoxLayout>("verticalLayout_11", graphAndResultsWidget);
  verticalLayout_11->setSpacing(10);
  widget = make<QWidget>(graphAndResultsWidget, "widget");
  verticalLayout_24 = layout<QVBoxLayout>("verticalLayout_24", widget);
  // The leading :: takes the class from the global namespace, so a class of the same name inside
  // Ui would not be picked instead.
  chromaticityWidget = make<::ChromaticityWidget>(widget, "chromaticityWidget");
  verticalLayout_24->addWidget(chromaticityWidget);
  verticalLayout_11->addWidget(widget);
  label14 = make<QLabel>(graphAndResultsWidget, "label14");
  // With scaled contents the divider picture is stretched over the full width, and the pinned
  // height of 3 keeps it a thin line.
  fixedHeight(label14, 3);
  label14->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Divider.png")));
  label14->setScaledContents(true);
  verticalLayout_11->addWidget(label14);
  resultsWidget = make<QWidget>(graphAndResultsWidget, "resultsWidget");
  help(resultsWidget, "displayProfileResults");
  horizontalLayout_21 = layout<QHBoxLayout>("horizontalLayout_21", resultsWidget);
  hspace(horizontalLayout_21);
  gridLayout = layout<QGridLayout>("gridLayout");
  gridLayout->setVerticalSpacing(6);
  {
    const QMargins m = gridLayout->contentsMargins();
    gridLayout->setContentsMargins(m.left(), m.top(), m.right(), 6);
  }
  // Makes one label of the result table and puts it into the grid. Column 0 holds the captions, 2
  // the target and 4 the achieved values, while 1 and 3 are gaps. The object name and the member
  // that takes the returned label are given separately and have to be kept the same by hand.
  auto cell = [&](const char* name, int row, int column, const char* rule) {
    auto* l = make<QLabel>(resultsWidget, name);
    style(l, rule);
    gridLayout->addWidget(l, row, column);
    return l;
  };
  // The stretches in columns 1 and 3 push the three columns of text apart as the page gets wider
  // and can shrink to 0 when it is narrow.
  for (int column : {0, 1, 3})
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
  gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
  label_23 = cell("label_23", 0, 2, kWhiteBold);
  label_24 = cell("label_24", 0, 4, kWhiteBold);
  label_25 = cell("label_25", 1, 0, kWhiteBold);
  lblTargetWhitePoint = cell("lblTargetWhitePoint", 1, 2, kWhite);
  lblAchievedWhitePoint = cell("lblAchievedWhitePoint", 1, 4, kWhite);
  lblTargetWhitexy = cell("lblTargetWhitexy", 2, 2, kWhite);
  lblAchievedWhitexy = cell("lblAchievedWhitexy", 2, 4, kWhite);
  label_2 = cell("label_2", 3, 0, kWhiteBold);
  lblTargetBlackPoint = cell("lblTargetBlackPoint", 3, 2, kWhite);
  lblAchievedBlackPoint = cell("lblAchievedBlackPoint", 3, 4, kWhite);
  label_26 = cell("label_26", 4, 0, kWhiteBold);
  lblTargetLuminance = cell("lblTargetLuminance", 4, 2, kWhite);
  lblAchievedLuminance = cell("lblAchievedLuminance", 4, 4, kWhite);
  lblContrastRatio = cell("lblContrastRatio", 6, 0, kWhiteBold);
  lblTargetContrastRatio = cell("lblTargetContrastRatio", 6, 2, kWhite);
  lblAchievedContrastRatio = cell("lblAchievedContrastRatio", 6, 4, kWhite);
  // One caption serves three rows: label_6 heads the red row, while label_20 and label_22 hold its
  // place beside green and blue and get an empty text. In these rows column 2 names the primary
  // and column 4 takes its value.
  label_6 = cell("label_6", 7, 0, kWhiteBold);
  label_27 = cell("label_27", 7, 2, kWhiteBold);
  lblRedChroma = cell("lblRedChroma", 7, 4, kWhiteBold);
  label_20 = cell("label_20", 8, 0, kWhiteBold);
  label_29 = cell("label_29", 8, 2, kWhiteBold);
  lblGreenChroma = cell("lblGreenChroma", 8, 4, kWhiteBold);
  label_22 = cell("label_22", 9, 0, kWhiteBold);
  label_31 = cell("label_31", 9, 2, kWhiteBold);
  lblBlueChroma = cell("lblBlueChroma", 9, 4, kWhiteBold);
  // One label from each of the columns 2, 4 and 0. A grid column is as wide as its widest cell, so
  // these three minimums make the text columns at least 3 x 120 = 360 wide together.
  for (QLabel* l : {label_23, label_24, label_25})
    l->setMinimumWidth(120);
  for (QLabel* l : {label_23, label_24, label_25, label_26, lblContrastRatio})
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalLayout_21->addLayout(gridLayout);
  hspace(horizontalLayout_21);
  verticalLayout_11->addWidget(resultsWidget);
  verticalLayout_26->addWidget(graphAndResultsWidget);
  verticalLayout_25->addWidget(widget_6);
  viewStackedWidget->addWidget(resultsPage);
  // 2: video-card curves
  lutsPage = make<QWidget>(viewStackedWidget, "lutsPage");
  verticalLayout_12 = layout<QVBoxLayout>("verticalLayout_12", lutsPage);
  widget_2 = make<QWidget>(lutsPage, "widget_2");
  verticalLayout_27 = layout<QVBoxLayout>("verticalLayout_27", widget_2);
  lutsWidget = make<LutsPlot>(widget_2, "lutsWidget");
  lutsWidget->setMinimumSize(200, 200);
  // palette() gives a copy, so the changed colours take effect only with setPalette. The
  // background is the same 48, 48, 46 that the results page sets in its style sheet; a change to
  // one needs the other to follow.
  QPalette lutsPalette = lutsWidget->palette();
  lutsPalette.setColor(QPalette::Window, QColor(48, 48, 46));
  lutsPalette.setColor(QPalette::WindowText, QColor(200, 200, 200));
  lutsPalette.setColor(QPalette::Text, QColor(200, 200, 200));
  lutsWidget->setPalette(lutsPalette);
  verticalLayout_27->addWidget(lutsWidget);
  verticalLayout_12->addWidget(widget_2);
  viewStackedWidget->addWidget(lutsPage);
  // 3: before and after picture
  baPage = make<QWidget>(viewStackedWidget, "baPage");
  verticalLayout_20 = layout<QVBoxLayout>("verticalLayout_20", baPage);
  pixmapContainer = make<QWidget>(baPage, "pixmapContainer");
  verticalLayout_6 = layout<QVBoxLayout>("verticalLayout_6", pixmapContainer);
  verticalLayout_6->setContentsMargins(20, 20, 20, 20);
  _reflectionContainerWidgetImage = make<ReflectionContainerWidget>(pixmapContainer, "_reflectionContainerWidgetImage");
  verticalLayout_6->addWidget(_reflectionContainerWidgetImage);
  verticalLayout_20->addWidget(pixmapContainer);
  viewStackedWidget->addWidget(baPage);
  // 4: a picture of the user's
  customImagePage = make<QWidget>(viewStackedWidget, "customImagePage");
  customImagePage->setAcceptDrops(true);
  verticalLayout_23 = layout<QVBoxLayout>("verticalLayout_23", customImagePage);
  verticalLayout_23->setContentsMargins(20, 20, 20, 20);
  vspace(verticalLayout_23);
  label_8 = make<QLabel>(customImagePage, "label_8");
  label_8->setAcceptDrops(true);
  label_8->setPixmap(pictures::pixmap(QStringLiteral(":/DropImageHint_144x39.png")));
  label_8->setAlignment(Qt::AlignCenter);
  verticalLayout_23->addWidget(label_8);
  vspace(verticalLayout_23, 10);
  imgDropHintLbl = make<QLabel>(customImagePage, "imgDropHintLbl");
  imgDropHintLbl->setAcceptDrops(true);
  // Plain text keeps QLabel from testing the text for markup, so the line breaks in the hint are
  // shown as they are, in a translation too.
  imgDropHintLbl->setTextFormat(Qt::PlainText);
  imgDropHintLbl->setAlignment(Qt::AlignCenter);
  imgDropHintLbl->setWordWrap(true);
  imgDropHintLbl->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
  verticalLayout_23->addWidget(imgDropHintLbl);
  vspace(verticalLayout_23);
  viewStackedWidget->addWidget(customImagePage);
  verticalLayout_16->addWidget(viewStackedWidget);
  verticalLayout_19->addWidget(widget_4);
  profileViewStackedWidget->addWidget(optionsPage);

  // 3: scanner results
  scannerResultsPage = make<QWidget>(profileViewStackedWidget, "scannerResultsPage");
  help(scannerResultsPage, "IccScannerProfile");
  style(scannerResultsPage, "gray_text");
  verticalLayout_29 = layout<QVBoxLayout>("verticalLayout_29", scannerResultsPage);
  verticalLayout_28 = layout<QVBoxLayout>("verticalLayout_28");
  vspace(verticalLayout_28);
  horizontalLayout_22 = layout<QHBoxLayout>("horizontalLayout_22");
  hspace(horizontalLayout_22);
  gridLayout_2 = layout<QGridLayout>("gridLayout_2");
  gridLayout_2->setVerticalSpacing(12);
  // Column 1 is a fixed gap of 20 between the captions in column 0 and the values in column 2. One
  // spacer in row 0 is enough, since a column has the same width in the rows below.
  gridLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);
  // Makes the caption and value of one row and returns both through references to the member
  // pointers. The members are unset until the call has run, so they can be used only after their
  // row, as lblOutGamut is below.
  auto scanRow = [&](const char* captionName, const char* valueName, int row, QLabel*& captionOut,
                     QLabel*& valueOut) {
    captionOut = make<QLabel>(scannerResultsPage, captionName);
    style(captionOut, "black_text");
    captionOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout_2->addWidget(captionOut, row, 0);
    valueOut = make<QLabel>(scannerResultsPage, valueName);
    style(valueOut, "black_text");
    gridLayout_2->addWidget(valueOut, row, 2);
  };
  scanRow("label_15", "lblDeltaEAll", 0, label_15, lblDeltaEAll);
  scanRow("label_16", "lblDeltaE2000", 1, label_16, lblDeltaE2000);
  scanRow("label_19", "lblInGamut", 2, label_19, lblInGamut);
  scanRow("label_18", "lblOutGamut", 3, label_18, lblOutGamut);
  lblOutGamut->setAlignment(Qt::AlignCenter);
  scanRow("label_17", "lblDeltaEInGamut", 4, label_17, lblDeltaEInGamut);
  scanRow("label_21", "lblDeltaE_2000InGamut", 6, label_21, lblDeltaE_2000InGamut);
  horizontalLayout_22->addLayout(gridLayout_2);
  hspace(horizontalLayout_22);
  verticalLayout_28->addLayout(horizontalLayout_22);
  vspace(verticalLayout_28);
  scanResultsWidget = make<QWidget>(scannerResultsPage, "scanResultsWidget");
  horizontalLayout_23 = layout<QHBoxLayout>("horizontalLayout_23", scanResultsWidget);
  {
    const QMargins m = horizontalLayout_23->contentsMargins();
    horizontalLayout_23->setContentsMargins(30, m.top(), m.right(), m.bottom());
  }
  horizontalLayout_25 = layout<QHBoxLayout>("horizontalLayout_25");
  _disableCxfWarningIcn_5 = warningIcon(scanResultsWidget, "_disableCxfWarningIcn_5");
  horizontalLayout_25->addWidget(_disableCxfWarningIcn_5);
  lblScanResults = make<QLabel>(scanResultsWidget, "lblScanResults");
  lblScanResults->setMinimumWidth(180);
  style(lblScanResults, "black_text");
  lblScanResults->setWordWrap(true);
  horizontalLayout_25->addWidget(lblScanResults);
  horizontalLayout_23->addLayout(horizontalLayout_25);
  verticalLayout_28->addWidget(scanResultsWidget);
  verticalLayout_29->addLayout(verticalLayout_28);
  profileViewStackedWidget->addWidget(scannerResultsPage);

  // 4: link results
  linkResultsPage = make<QWidget>(profileViewStackedWidget, "linkResultsPage");
  verticalLayout_7 = layout<QVBoxLayout>("verticalLayout_7", linkResultsPage);
  verticalLayout_7->setSpacing(2);
  vspace(verticalLayout_7);
  lblSuccessImage = centred(linkResultsPage, verticalLayout_7, "horizontalLayout_27", "lblSuccessImage");
  lblSuccessImage->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/workflowbuttons/Profile-icon-75x75.png")));
  vspace(verticalLayout_7);
  lblProfileCreated = centred(linkResultsPage, verticalLayout_7, "horizontalLayout_26", "lblProfileCreated");
  vspace(verticalLayout_7, 10);
  lblSourceProfile = centred(linkResultsPage, verticalLayout_7, "horizontalLayout_29", "lblSourceProfile");
  vspace(verticalLayout_7, 10);
  lblDestinationProfile = centred(linkResultsPage, verticalLayout_7, "horizontalLayout_30", "lblDestinationProfile");
  vspace(verticalLayout_7, 10);
  lblDeviceLinkProfile = centred(linkResultsPage, verticalLayout_7, "horizontalLayout_31", "lblDeviceLinkProfile");
  vspace(verticalLayout_7);
  // Here the search by name works, because verticalLayout_7 was installed on the page from the
  // start and the rows became its children through addLayout. The names must match those passed to
  // centred() above; for an unknown name findChild returns null and the member would stay null.
  horizontalLayout_27 = linkResultsPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_27"));
  horizontalLayout_26 = linkResultsPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_26"));
  horizontalLayout_29 = linkResultsPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_29"));
  horizontalLayout_30 = linkResultsPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_30"));
  horizontalLayout_31 = linkResultsPage->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_31"));
  for (QLabel* l : {lblProfileCreated, lblSourceProfile, lblDestinationProfile, lblDeviceLinkProfile})
    style(l, "gray_text");
  profileViewStackedWidget->addWidget(linkResultsPage);
  verticalLayout_17->addWidget(profileViewStackedWidget);

  // ---- the action buttons
  widget_5 = make<QWidget>(widgetContainer, "widget_5");
  // With the top margin of 20 set below, 43 leaves 23 for the buttons less the bottom margin. It
  // is the least height; the floor at the end raises it when the buttons need more.
  widget_5->setMinimumHeight(43);
  horizontalLayout_4 = layout<QHBoxLayout>("horizontalLayout_4", widget_5);
  horizontalLayout_4->setSpacing(0);
  {
    const QMargins m = horizontalLayout_4->contentsMargins();
    horizontalLayout_4->setContentsMargins(m.left(), 20, m.right(), m.bottom());
  }
  // This stretch and the one after the last button centre the row. A hidden button takes no room
  // in a box layout, so the remaining ones stay about the middle.
  hspace(horizontalLayout_4);
  createProfileButton = actionButton(widget_5, "createProfileButton", 125);
  horizontalLayout_4->addWidget(createProfileButton);
  hspace(horizontalLayout_4, 10);
  compareProfileButton = actionButton(widget_5, "compareProfileButton", 125);
  horizontalLayout_4->addWidget(compareProfileButton);
  hspace(horizontalLayout_4, 10);
  cancelProfileButton = actionButton(widget_5, "cancelProfileButton", 80);
  horizontalLayout_4->addWidget(cancelProfileButton);
  hspace(horizontalLayout_4, 10);
  btnLoadImage = actionButton(widget_5, "btnLoadImage", 125);
  horizontalLayout_4->addWidget(btnLoadImage);
  hspace(horizontalLayout_4, 10);
  btnRestoreImage = actionButton(widget_5, "btnRestoreImage", 125);
  horizontalLayout_4->addWidget(btnRestoreImage);
  hspace(horizontalLayout_4);
  verticalLayout_17->addWidget(widget_5);
  vspace(verticalLayout_17, 10);
  verticalLayout_4->addWidget(widgetContainer);
  _3->addWidget(_colorChartWidget);

  verticalLayout_5->addLayout(_3);
  horizontalLayout_5->addLayout(verticalLayout_5);
  // verticalLayout_30 already belongs to the page, so this call ties the chain of nested layouts
  // to it. Until then the layouts inside had no widget to arrange themselves in.
  verticalLayout_30->addLayout(horizontalLayout_5);

  // The result area, its views and its button row hold their contents
  // whole; their minimums above are the least they take.
  new MinimumFloor(viewStackedWidget, Qt::Horizontal | Qt::Vertical);
  // Raises the width only. The bar's height is pinned at 28, and a minimum above that maximum
  // would contradict it.
  new MinimumFloor(titleBarWidget, Qt::Horizontal);
  new MinimumFloor(widget_4, Qt::Horizontal | Qt::Vertical);
  new MinimumFloor(widget_5, Qt::Horizontal | Qt::Vertical);
  // The outermost floor. Its layout counts the side margins, so contents that need 580 give 580 +
  // 60 = 640, which replaces the 460 it starts from.
  new MinimumFloor(_colorChartWidget, Qt::Horizontal | Qt::Vertical);

  // A button group is exclusive by default, so choosing one of the two radio buttons clears the
  // other. It does not own or place the buttons; the page owns the group.
  buttonGroup = new QButtonGroup(page);
  buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
  buttonGroup->addButton(beforeButton);
  buttonGroup->addButton(afterButton);
  // Checking one view button unchecks the one before, and a click on the checked button leaves it
  // on, so one view stays chosen. resultsButton is already checked when it joins and becomes the
  // group's checked button.
  buttonGroup_2 = new QButtonGroup(page);
  buttonGroup_2->setObjectName(QStringLiteral("buttonGroup_2"));
  for (QPushButton* b : {gamutButton, resultsButton, lutsButton, baButton})
    buttonGroup_2->addButton(b);

  retranslateUi(page);

  // Page 3 is scannerResultsPage and, in the inner stack, page 0 is gamutPage, counted by the
  // addWidget calls above.
  profileViewStackedWidget->setCurrentIndex(3);
  viewStackedWidget->setCurrentIndex(0);
  // Entry 2 is "60 minutes". The other boxes filled here start with entry 0, because a box that is
  // not editable selects the first entry it is given.
  cbMonitorInterval->setCurrentIndex(2);

  // Connects slots of the page called on_<object name>_<signal> to the children of that name, so
  // it has to come after the last widget is made and named. Standing behind the texts, check
  // states and indices set above, it also keeps these first values from calling such slots.
  QMetaObject::connectSlotsByName(page);
}

// Creates nothing and keeps the selection of the combo boxes, so it can run again for another
// language. It does, however, empty profileNameLineEdit and put the sample values back into the
// result labels, so after a later call the current name and results have to be written again.
void IccProfileForm::retranslateUi(QWidget* page) {
  // The context string and the source text together form the key in the translation files.
  // Changing either, even by a blank or a line break, makes translate() return the source text
  // until the translation is updated.
  auto tr = [](const char* text) { return QCoreApplication::translate("IccProfileForm", text); };
  page->setWindowTitle(tr("Form"));
  _titleLabel->setText(tr("Standard Profile Distribution"));
  profileNameButton->setText(tr("Profile Name"));
  labelProfileName->setText(tr("File name:"));
  profileNameLineEdit->setText(QString());
  enableCxfLbl->setText(tr("Include CxF data:"));
  _enableCxfChk->setText(QString());
  _disableCxfWarningLbl->setText(tr("The profile will not be\neditable or optimizable."));
  profileVersionButton->setText(tr("Profile Version"));
  versionLabel->setText(tr("ICC Profile Version:"));
  profileDistributionButton->setText(tr("Profile Distribution"));
  userLevelLabel->setText(tr("User level:"));
  userLevelCheckBox->setText(QString());
  // The three places a profile can go to share one warning text. The warning beside the CxF box
  // has its own text above and is not in this list.
  for (QLabel* l : {_disableCxfWarningLbl_2, _disableCxfWarningLbl_3, _disableCxfWarningLbl_4})
    l->setText(tr("Not writable"));
  label_10->setText(tr("System level:"));
  systemLevelCheckBox->setText(QString());
  label_9->setText(tr("Hot folder:"));
  // Replaces the text of entry 0 by position; folders listed behind it keep theirs.
  cbHotFolder->setItemText(0, tr("None"));
  btnHotFolferPlus->setText(QString());
  btnHotFolferMinus->setText(QString());
  profileReminder->setText(tr("Profile Reminder"));
  cbProfileReminder->setItemText(0, tr("None"));
  cbProfileReminder->setItemText(1, tr("1 week"));
  cbProfileReminder->setItemText(2, tr("2 weeks"));
  cbProfileReminder->setItemText(3, tr("3 weeks"));
  cbProfileReminder->setItemText(4, tr("4 weeks"));
  ambientMonitoringButton->setText(tr("Ambient Light Monitoring"));
  lblAmbientMode->setText(tr("Off"));
  label_4->setText(tr("Monitoring mode:"));
  cbAmbientMonitorMode->setItemText(0, tr("Off"));
  cbAmbientMonitorMode->setItemText(1, QString());
  // The line break is part of the text because label_13 is held at a width of 180, while its
  // height is free for a second line.
  label_13->setText(tr("Frequency of ambient\n checks:"));
  cbMonitorInterval->setItemText(0, tr("10 minutes"));
  cbMonitorInterval->setItemText(1, tr("30 minutes"));
  cbMonitorInterval->setItemText(2, tr("60 minutes"));
  label_5->setText(tr("Click the button below to begin creating your new profile."));
  label_7->setText(tr("ICC profile generation in progress..."));
  // These buttons carry a picture and no text, so the tooltip is the only wording that names the
  // view. The same goes for the four colour buttons below.
  gamutButton->setToolTip(tr("Gamut view"));
  resultsButton->setToolTip(tr("Results view"));
  lutsButton->setToolTip(tr("LUTs view"));
  baButton->setToolTip(tr("Image view"));
  _openEditGamutListButton->setText(tr("Edit"));
  beforeButton->setText(tr("Before"));
  afterButton->setText(tr("After"));
  _yellowButton->setToolTip(tr("Yellow view"));
  _magentaButton->setToolTip(tr("Magenta view"));
  _blackButton->setToolTip(tr("Black view"));
  _cyanButton->setToolTip(tr("Cyan view"));
  label_3->setText(tr("Use the left mouse button to rotate the view, the right button to move and the mouse wheel "
                      "to zoom in and out."));
  label_23->setText(tr("Target"));
  label_24->setText(tr("Achieved"));
  label_25->setText(tr("White Point:"));
  // Sample values that fill the table. They stay visible until other code writes the real results,
  // so they must not be read as defaults.
  lblTargetWhitePoint->setText(tr("D65"));
  lblAchievedWhitePoint->setText(tr("6400K"));
  lblTargetWhitexy->setText(tr("D65"));
  lblAchievedWhitexy->setText(tr("6400K"));
  label_2->setText(tr("Black Luminance:"));
  lblTargetBlackPoint->setText(tr("n/a"));
  lblAchievedBlackPoint->setText(tr("n/a"));
  label_26->setText(tr("Luminance:"));
  lblTargetLuminance->setText(tr("120"));
  lblAchievedLuminance->setText(tr("119"));
  lblContrastRatio->setText(tr("Contrast Ratio:"));
  lblTargetContrastRatio->setText(tr("1000"));
  lblAchievedContrastRatio->setText(tr("999"));
  label_6->setText(tr("RGB Primaries:"));
  label_27->setText(tr("Red (x,y):"));
  lblRedChroma->setText(QString());
  label_20->setText(QString());
  label_29->setText(tr("Green (x,y):"));
  lblGreenChroma->setText(QString());
  label_22->setText(QString());
  label_31->setText(tr("Blue (x,y):"));
  lblBlueChroma->setText(QString());
  imgDropHintLbl->setText(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
  // The two octal escapes are the UTF-8 bytes of a single character. An octal escape ends after
  // three digits, so the E behind it remains a letter; a hexadecimal escape would take the E in as
  // a further digit.
  label_15->setText(tr("Average \316\224E (CIE 1976) for all Patches:"));
  lblDeltaEAll->setText(tr("0.49"));
  label_16->setText(tr("Average \316\224E (2000) for all Patches:"));
  lblDeltaE2000->setText(tr("0.31"));
  label_19->setText(tr("Percentage of Patches in Gamut:"));
  lblInGamut->setText(tr("94%"));
  label_18->setText(tr("Percentage of Patches out of Gamut:"));
  lblOutGamut->setText(tr("5%"));
  label_17->setText(tr("Average \316\224E (CIE 1976) for Patches in Gamut:"));
  lblDeltaEInGamut->setText(QString());
  label_21->setText(tr("Average \316\224E (2000) for Patches in Gamut:"));
  lblDeltaE_2000InGamut->setText(QString());
  lblScanResults->setText(tr("Scan results"));
  lblProfileCreated->setText(tr("Profile created successfully."));
  lblSourceProfile->setText(tr("Source Profile:"));
  lblDestinationProfile->setText(tr("Destination Profile:"));
  // The blank at the end belongs to the source text and so to the translation key.
  lblDeviceLinkProfile->setText(tr("Device Link Profile: "));
  createProfileButton->setText(tr("Save Profile"));
  compareProfileButton->setText(tr("Compare profile"));
  cancelProfileButton->setText(tr("Cancel"));
  btnLoadImage->setText(tr("Load Image..."));
  btnRestoreImage->setText(tr("Reset Image"));
}

} // namespace Ui
