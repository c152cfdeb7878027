/*
 * Builds the chromaticity widget's tree: a top row with the two diagram pages on the left and a
 * column of legend and radio buttons on the right, then a row for luminance and one for the white
 * point. setupUi creates and names the objects, fills in the texts and, as its last step, connects
 * the slots by those names, so it runs once, before the owner uses a pointer. The private helpers
 * make the repeated layouts and rows.
 */
#pragma once
// The chromaticity widget's form, written in code in the shape a form
// compiler would produce: setupUi builds the tree under the object names the
// widget's slots are bound by, retranslateUi sets the texts in the
// "ChromaticityWidget" context.

#include "widgets/ReflectionContainerWidget.h"
#include "common/Pictures.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// Holds pointers only, null until setupUi has run. The objects belong to the widget passed to
// setupUi through Qt's parent chain, so deleting the form leaves them alive.
class ChromaticityWidget {
 public:
  QVBoxLayout* verticalLayout_2 = nullptr;
  QHBoxLayout* horizontalLayout_5 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout_3 = nullptr;
  QHBoxLayout* horizontalLayout_7 = nullptr;
  QSpacerItem* horizontalSpacer_3 = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* page_xy = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  ReflectionContainerWidget* reflectionContainerWidgetImage = nullptr;
  QWidget* page_uv = nullptr;
  QVBoxLayout* verticalLayout_5 = nullptr;
  ReflectionContainerWidget* reflectionContainerWidgetImageUV = nullptr;
  QWidget* selectorWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QWidget* legendWidget = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QHBoxLayout* horizontalLayout_4 = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* label_2 = nullptr;
  QSpacerItem* horizontalSpacer_6 = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* label = nullptr;
  QSpacerItem* horizontalSpacer_7 = nullptr;
  QRadioButton* btnXYZ = nullptr;
  QRadioButton* btnUPrimeVPrime = nullptr;
  QSpacerItem* verticalSpacer = nullptr;
  QSpacerItem* horizontalSpacer_4 = nullptr;
  QWidget* lumLabelWidget = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QLabel* lblLuminance = nullptr;
  QSpacerItem* horizontalSpacer_2 = nullptr;
  QWidget* wpLabelWidget = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QSpacerItem* horizontalSpacer_5 = nullptr;
  QLabel* lblWhitePoint = nullptr;
  QSpacerItem* horizontalSpacer_8 = nullptr;

  void setupUi(QWidget* ChromaticityWidget) {
    // A name the owner gave beforehand is kept. The parameter hides the class of the same name
    // inside this function.
    if (ChromaticityWidget->objectName().isEmpty()) ChromaticityWidget->setObjectName("ChromaticityWidget");
    ChromaticityWidget->resize(570, 451);
    ChromaticityWidget->setMinimumSize(0, 0);
    ChromaticityWidget->setMaximumSize(10000, 10000);
    ChromaticityWidget->setStyleSheet(QString());

    verticalLayout_2 = zeroLayout(new QVBoxLayout(ChromaticityWidget), "verticalLayout_2");

    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName("horizontalLayout_5");
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(ChromaticityWidget);
    widget->setObjectName("widget");
    widget->setBaseSize(0, 0);
    verticalLayout_3 = new QVBoxLayout(widget);
    verticalLayout_3->setObjectName("verticalLayout_3");
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_7 = zeroLayout(new QHBoxLayout(), "horizontalLayout_7");
    horizontalSpacer_3 = new QSpacerItem(17, 318, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout_7->addItem(horizontalSpacer_3);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName("stackedWidget");
    // The pages start without a parent and pass to stackedWidget in addWidget. The order of adding
    // sets the index: xy is 0, u'v' is 1.
    page_xy = new QWidget();
    page_xy->setObjectName("page_xy");
    verticalLayout_4 = zeroLayout(new QVBoxLayout(page_xy), "verticalLayout_4");
    reflectionContainerWidgetImage = new ReflectionContainerWidget(page_xy);
    reflectionContainerWidgetImage->setObjectName("reflectionContainerWidgetImage");
    verticalLayout_4->addWidget(reflectionContainerWidgetImage);
    stackedWidget->addWidget(page_xy);
    page_uv = new QWidget();
    page_uv->setObjectName("page_uv");
    verticalLayout_5 = zeroLayout(new QVBoxLayout(page_uv), "verticalLayout_5");
    reflectionContainerWidgetImageUV = new ReflectionContainerWidget(page_uv);
    reflectionContainerWidgetImageUV->setObjectName("reflectionContainerWidgetImageUV");
    verticalLayout_5->addWidget(reflectionContainerWidgetImageUV);
    stackedWidget->addWidget(page_uv);
    horizontalLayout_7->addWidget(stackedWidget);
    verticalLayout_3->addLayout(horizontalLayout_7);
    horizontalLayout_5->addWidget(widget);

    selectorWidget = new QWidget(ChromaticityWidget);
    selectorWidget->setObjectName("selectorWidget");
    verticalLayout = zeroLayout(new QVBoxLayout(selectorWidget), "verticalLayout");
    // Comes after zeroLayout, which would set the spacing back to 0.
    verticalLayout->setSpacing(5);
    legendWidget = new QWidget(selectorWidget);
    legendWidget->setObjectName("legendWidget");
    verticalLayout_6 = zeroLayout(new QVBoxLayout(legendWidget), "verticalLayout_6");
    verticalLayout_6->setSpacing(5);
    // The legend pictures are fixed here while the marker colours come from the owner's calls, so
    // the two match only if the owner passes fitting colours.
    horizontalLayout_4 = legendRow(legendWidget, "horizontalLayout_4", label_4, "label_4", ":/blackReticle.png",
                                   label_2, "label_2", horizontalSpacer_6);
    verticalLayout_6->addLayout(horizontalLayout_4);
    horizontalLayout_3 = legendRow(legendWidget, "horizontalLayout_3", label_3, "label_3", ":/redReticle.png", label,
                                   "label", horizontalSpacer_7);
    verticalLayout_6->addLayout(horizontalLayout_3);
    verticalLayout->addWidget(legendWidget);
    // Both radio buttons need the same parent: Qt makes radio buttons with one parent exclusive,
    // so checking one unchecks the other.
    btnXYZ = new QRadioButton(selectorWidget);
    btnXYZ->setObjectName("btnXYZ");
    // Checked while no slot is connected yet. Otherwise the toggled slot would redraw into the
    // owner's diagram labels, which are still null during setupUi.
    btnXYZ->setChecked(true);
    verticalLayout->addWidget(btnXYZ);
    btnUPrimeVPrime = new QRadioButton(selectorWidget);
    btnUPrimeVPrime->setObjectName("btnUPrimeVPrime");
    verticalLayout->addWidget(btnUPrimeVPrime);
    // Takes the spare height, which keeps the legend and buttons at the top; when the legend is
    // hidden the buttons move up.
    verticalSpacer = new QSpacerItem(20, 235, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout_5->addWidget(selectorWidget);
    horizontalSpacer_4 = new QSpacerItem(18, 298, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout_5->addItem(horizontalSpacer_4);
    // Item 0 is the diagram side. With the other stretches at 0 it takes the extra width, and the
    // selector column keeps its own.
    horizontalLayout_5->setStretch(0, 2);
    verticalLayout_2->addLayout(horizontalLayout_5);

    lumLabelWidget = new QWidget(ChromaticityWidget);
    lumLabelWidget->setObjectName("lumLabelWidget");
    horizontalLayout = zeroLayout(new QHBoxLayout(lumLabelWidget), "horizontalLayout");
    lblLuminance = textRow(lumLabelWidget, horizontalLayout, "lblLuminance", horizontalSpacer, horizontalSpacer_2);
    lblLuminance->setLayoutDirection(Qt::RightToLeft);
    verticalLayout_2->addWidget(lumLabelWidget);

    wpLabelWidget = new QWidget(ChromaticityWidget);
    wpLabelWidget->setObjectName("wpLabelWidget");
    horizontalLayout_2 = zeroLayout(new QHBoxLayout(wpLabelWidget), "horizontalLayout_2");
    lblWhitePoint = textRow(wpLabelWidget, horizontalLayout_2, "lblWhitePoint", horizontalSpacer_5, horizontalSpacer_8);
    verticalLayout_2->addWidget(wpLabelWidget);

    retranslateUi(ChromaticityWidget);
    // Matches the button checked above; with another index the page and the buttons would disagree
    // until the first switch.
    stackedWidget->setCurrentIndex(0);
    // Matches slots such as on_btnXYZ_toggled to child object names and signals at run time, so it
    // needs the finished tree. A renamed object still compiles but loses its connection.
    QMetaObject::connectSlotsByName(ChromaticityWidget);
  }

  // Also resets the two value lines to their placeholders, so after a further call the owner has
  // to set luminance and white point again.
  void retranslateUi(QWidget* ChromaticityWidget) {
    ChromaticityWidget->setWindowTitle(QCoreApplication::translate("ChromaticityWidget", "Form"));
    label_4->setText(QString());
    label_2->setText(QCoreApplication::translate("ChromaticityWidget", "Target"));
    label_3->setText(QString());
    label->setText(QCoreApplication::translate("ChromaticityWidget", "Achieved"));
    btnXYZ->setText(QCoreApplication::translate("ChromaticityWidget", "xy"));
    btnUPrimeVPrime->setText(QCoreApplication::translate("ChromaticityWidget", "u'v'"));
    // Placeholders until the owner sets the values; never translated.
    lblLuminance->setText(QStringLiteral("Luminance Label - DO NOT TRANSLATE"));
    lblWhitePoint->setText(QStringLiteral("WhitePoint Label - DO NOT TRANSLATE"));
  }

 private:
  template <typename Layout>
  static Layout* zeroLayout(Layout* layout, const char* name) {
    layout->setObjectName(name);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
  }

  // Builds an icon and a text, with an expanding spacer that keeps them at the left, and leaves
  // the new objects in the reference arguments. The row has no parent until the caller adds it to
  // a layout. Its spacing isn't set, so it follows that parent layout, 5 in the legend.
  static QHBoxLayout* legendRow(QWidget* parent, const char* layoutName, QLabel*& icon, const char* iconName,
                                const char* picture, QLabel*& text, const char* textName, QSpacerItem*& spacer) {
    auto* row = new QHBoxLayout();
    row->setObjectName(layoutName);
    row->setContentsMargins(0, 0, 0, 0);
    icon = new QLabel(parent);
    icon->setObjectName(iconName);
    icon->setPixmap(pictures::pixmap(QString::fromLatin1(picture)));
    row->addWidget(icon);
    text = new QLabel(parent);
    text->setObjectName(textName);
    row->addWidget(text);
    spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(spacer);
    return row;
  }

  // Two equal expanding spacers centre the label in the row; the caller gets the label as the
  // result and the spacers through the references.
  static QLabel* textRow(QWidget* parent, QHBoxLayout* row, const char* name, QSpacerItem*& before,
                         QSpacerItem*& after) {
    before = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(before);
    auto* text = new QLabel(parent);
    text->setObjectName(name);
    // The application style sheet gives the class word its look.
    text->setStyleSheet(QStringLiteral("gray_text"));
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text);
    after = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(after);
    return text;
  }
};

}  // namespace Ui
