/*
 * Drives HelpView with pages written to a temporary folder tree and reads back the text its
 * browser shows. A customisation gives the view its search folders and the names put into the
 * pages; showTopic() or a link then loads a page. Documents and chart files leave the program
 * through QDesktopServices, where HelpOpenCatcher records them instead. The customisation is
 * declared before the view in each test, so it outlives the view that points to it.
 */
#include "app/Customization.h"
#include "app/HelpView.h"
#include "app/VerdantoCustomization.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three help folders in a private place: language, English, common.
struct HelpFolders {
  // Owns the whole tree and removes it with the object, so a HelpFolders has to live as long as
  // the view that reads from it.
  QTemporaryDir root;
  QString language() const { return root.path() + QStringLiteral("/Help/de/"); }
  QString english() const { return root.path() + QStringLiteral("/Help/en/"); }
  QString common() const { return root.path() + QStringLiteral("/Help/"); }
  // The order is the order of search: language before English before common.
  QStringList paths() const { return {language(), english(), common()}; }
  HelpFolders() {
    QDir().mkpath(language());
    QDir().mkpath(english());
  }
  // Returns void because ASSERT_TRUE can only be used in such a function. A failure leaves this
  // function but not the test that called it.
  static void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
};

// The base edition under the suite's names, so that a replaced product name differs from the
// "Ondrana" written in the pages.
class HelpTestCustomization : public Customization {
 public:
  explicit HelpTestCustomization(QStringList paths) : paths_(std::move(paths)) {
    setApplicationName(QStringLiteral("Verdanto Display"));
    setOrganizationName(QStringLiteral("Verdanto"));
  }
  void helpSearchPaths(QStringList& paths) const override { paths = paths_; }
  bool isMonitorMakerEdition() const override { return monitorMaker; }
  // Public so that a test can switch the edition after construction; it has to be set before the
  // page is shown.
  bool monitorMaker = false;

 private:
  QStringList paths_;
};

// The suite's own edition with the help folders of the test.
class HelpSuiteCustomization : public VerdantoCustomization {
 public:
  explicit HelpSuiteCustomization(QStringList paths) : paths_(std::move(paths)) {}
  void helpSearchPaths(QStringList& paths) const override { paths = paths_; }

 private:
  QStringList paths_;
};

// Catches what would be handed to the system's applications.
class HelpOpenCatcher : public QObject {
  Q_OBJECT
 public:
  HelpOpenCatcher() {
    // The handler is called by the slot's name, which is why the class needs Q_OBJECT and the moc
    // file is included at the end. Links of these three schemes are caught, so a test never starts
    // another program.
    for (const char* scheme : {"file", "http", "https"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
  }
  ~HelpOpenCatcher() override {
    // The handlers are registered for the whole process and point to this object, so they are
    // taken back before it is gone.
    for (const char* scheme : {"file", "http", "https"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// Plain text, so the tests compare what a reader sees, without the page's markup.
QString shownText(const HelpView& view) { return view.textBrowser()->toPlainText(); }

} // namespace

TEST(HelpView, ConstructionBuildsTheFormAndLoadsNothing) {
  HelpFolders folders;
  HelpTestCustomization customization(folders.paths());
  HelpView view(nullptr, &customization);
  EXPECT_EQ(view.objectName(), QStringLiteral("_helpView"));
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Form"));
  EXPECT_EQ(view.styleSheet(), QStringLiteral("helpwidget"));
  EXPECT_EQ(view.title()->text(), QStringLiteral("Help"));
  EXPECT_EQ(view.title()->alignment(), Qt::AlignCenter);
  EXPECT_EQ(view.searchPaths(), folders.paths());
  EXPECT_EQ(view.textBrowser()->searchPaths(), folders.paths());
  // With both off, the browser does not follow a click by itself; the view acts on anchorClicked
  // and decides where the link goes.
  EXPECT_FALSE(view.textBrowser()->openLinks());
  EXPECT_FALSE(view.textBrowser()->openExternalLinks());
  EXPECT_EQ(view.textBrowser()->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(shownText(view).isEmpty());
  EXPECT_EQ(HelpView::kPageSuffix, QStringLiteral(".htm"));
}

TEST(HelpView, PageComesFromTheFirstFolderThatHoldsIt) {
  // The last case leaves out the English page, to show that a gap further down the order does not
  // matter once the first folder has the page.
  const struct {
    bool inLanguage, inEnglish, inCommon;
    const char* expected;
  } cases[] = {
      {true, true, true, "language page"},
      {false, true, true, "english page"},
      {false, false, true, "common page"},
      {true, false, true, "language page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // New folders for each case, as pages left from the one before would change which folder is
    // first to hold the topic.
    HelpFolders folders;
    if (c.inLanguage)
      HelpFolders::write(folders.language() + QStringLiteral("patchseteditor.htm"), "<p>language page</p>");
    if (c.inEnglish)
      HelpFolders::write(folders.english() + QStringLiteral("patchseteditor.htm"), "<p>english page</p>");
    if (c.inCommon)
      HelpFolders::write(folders.common() + QStringLiteral("patchseteditor.htm"), "<p>common page</p>");
    HelpTestCustomization customization(folders.paths());
    HelpView view(nullptr, &customization);
    view.showTopic(QStringLiteral("patchseteditor"));
    EXPECT_EQ(shownText(view), QString::fromLatin1(c.expected));
  }
}

// However narrow the pane, its text is whole within it: lines break between
// words, and only a word wider than the pane breaks inside, where the pane
// ends. Nothing reaches past the pane's side (as the longest words did in
// the pane beside a 1024 pixel window's pages).
TEST(HelpView, LinesBreakBetweenWordsAndNothingIsCutInANarrowPane) {
  HelpFolders folders;
  HelpFolders::write(folders.english() + QStringLiteral("iccprofile.htm"),
                     "<h1>ICC Profile</h1><p>The last step builds the display ICC profile from the measurements, "
                     "installs it for you and makes it the profile of the display, spectrophotometrically.</p>");
  HelpTestCustomization customization(folders.paths());
  for (const int width : {60, 120, 300}) {
    SCOPED_TRACE(width);
    HelpView view(nullptr, &customization);
    view.resize(width, 400);
    // Shown and laid out for real: the viewport's width and the line breaks are not final before
    // the pending events have been handled.
    view.show();
    view.showTopic(QStringLiteral("iccprofile"));
    QApplication::processEvents();
    QTextBrowser* browser = view.textBrowser();
    const QTextDocument* page = browser->document();
    EXPECT_LE(page->size().width(), browser->viewport()->width()) << "the text reaches past the pane";
    // A maximum of 0 means that there is nothing to scroll to at the side, so this agrees with the
    // width check from the browser's point of view.
    EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0);
    int lines = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      ASSERT_NE(layout, nullptr);
      // Starts at the second line, since a paragraph's first line is not the result of a break.
      for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        // A space just before the line's start means a break between words. In "ICC Profile" a
        // second line starting at 4 has the space at 3 before it.
        if (block.text().at(start - 1).isSpace())
          continue;
        // Inside a word only where the line before holds nothing else.
        const QTextLine before = layout->lineAt(i - 1);
        // The text of the line before, without its outer spaces. If a space is left inside,
        // another word stood ahead of the broken one, which could have moved down whole instead of
        // being split.
        const QString filled = block.text().mid(before.textStart(), before.textLength());
        EXPECT_FALSE(filled.trimmed().contains(QLatin1Char(' ')))
            << "a line starts inside a word that had room: " << block.text().mid(start, 12).toStdString();
      }
      lines += layout->lineCount();
    }
    // The page has two paragraphs, which make two lines if nothing wraps. More than two shows that
    // the loop above had real breaks to look at.
    EXPECT_GT(lines, 2);
  }
}

TEST(HelpView, ProductNameAndMonitorPlaceholderAreReplacedInAnyCase) {
  for (bool monitorMaker : {false, true}) {
    SCOPED_TRACE(monitorMaker);
    HelpFolders folders;
    // The product name stands in three spellings, the placeholder once as a raw tag and once with
    // escaped brackets. The raw one has to be replaced in the page's source, because the browser
    // would drop an unknown tag.
    HelpFolders::write(folders.english() + QStringLiteral("intro.htm"),
                       "<p>ONDRANA and Ondrana and ondrana for <Monitor>|&lt;MONITOR&gt; users</p>");
    HelpTestCustomization customization(folders.paths());
    customization.monitorMaker = monitorMaker;
    HelpView view(nullptr, &customization);
    view.showTopic(QStringLiteral("intro"));
    // The placeholder becomes the organisation's name in a monitor maker's edition and nothing
    // otherwise, which leaves "for | users".
    const QString owner = monitorMaker ? QStringLiteral("Verdanto") : QString();
    const QString expected =
        QStringLiteral("Verdanto Display and Verdanto Display and Verdanto Display for %1|%1 users").arg(owner);
    EXPECT_EQ(shownText(view), expected);
  }
}

TEST(HelpView, EmptyTopicShowsNotFoundWithNothingForTheName) {
  HelpFolders folders;
  HelpTestCustomization customization(folders.paths());
  HelpView view(nullptr, &customization);
  view.showTopic(QString());
  EXPECT_EQ(shownText(view), QStringLiteral("Topic '' not found."));
}

TEST(HelpView, SuiteRefusesOnlyTheExactDisplaySelectionTopic) {
  HelpFolders folders;
  // Loaded first, so that a refused topic can be seen to leave the page before it in place instead
  // of a "not found" text.
  HelpFolders::write(folders.common() + QStringLiteral("start.htm"), "<p>start</p>");
  HelpFolders::write(folders.common() + QStringLiteral("selectyourdisplay.htm"), "<p>select lower</p>");
  // Differs from the file above in case alone, so the test needs a file system that keeps the two
  // apart.
  HelpFolders::write(folders.common() + QStringLiteral("SelectYourDisplay.htm"), "<p>select upper</p>");
  HelpSuiteCustomization customization(folders.paths());
  HelpView view(nullptr, &customization);
  view.showTopic(QStringLiteral("start"));
  view.showTopic(QStringLiteral("selectyourdisplay"));
  EXPECT_EQ(shownText(view), QStringLiteral("start"));
  view.showTopic(QStringLiteral("SelectYourDisplay"));
  EXPECT_EQ(shownText(view), QStringLiteral("select upper"));
}

TEST(HelpView, LinksOpenBySuffix) {
  HelpFolders folders;
  // The suffix is in capitals, here and in "Target.IT8" below, to show that its case does not
  // matter.
  HelpFolders::write(folders.language() + QStringLiteral("Guide.PDF"), "%PDF-1.4");
  HelpFolders::write(folders.english() + QStringLiteral("next.htm"), "<p>Next page of Ondrana</p>");
  HelpTestCustomization customization(folders.paths());
  HelpView view(nullptr, &customization);
  HelpOpenCatcher catcher;

  // A document from the first help folder, outside the program.
  emit view.textBrowser()->anchorClicked(QUrl(QStringLiteral("Guide.PDF")));
  ASSERT_EQ(catcher.opened.size(), 1u);
  // The link is relative and comes out as a full file address in the language folder.
  EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(folders.language() + QStringLiteral("Guide.PDF")));
  EXPECT_TRUE(shownText(view).isEmpty());

  // A chart file goes to the system as clicked.
  const QUrl chart(QStringLiteral("file:///charts/Target.IT8"));
  emit view.textBrowser()->anchorClicked(chart);
  ASSERT_EQ(catcher.opened.size(), 2u);
  EXPECT_EQ(catcher.opened[1], chart);

  // Another page opens in the panel, rewritten too.
  emit view.textBrowser()->anchorClicked(QUrl(QStringLiteral("next.htm")));
  // The count has not moved, so the page link was not passed to the system as well.
  EXPECT_EQ(catcher.opened.size(), 2u);
  EXPECT_EQ(shownText(view), QStringLiteral("Next page of Verdanto Display"));
}

TEST(HelpView, DocumentLinkOutsideTheFirstFolderOpensNothing) {
  HelpFolders folders;
  HelpFolders::write(folders.english() + QStringLiteral("other.pdf"), "%PDF-1.4");
  HelpFolders::write(folders.common() + QStringLiteral("common.pdf"), "%PDF-1.4");
  HelpTestCustomization customization(folders.paths());
  HelpView view(nullptr, &customization);
  HelpOpenCatcher catcher;
  // The first two files exist and could be reached through "..", yet they lie outside the language
  // folder and are not opened. The third would lie inside it but does not exist.
  for (const char* link : {"../en/other.pdf", "../common.pdf", "missing.pdf"})
    view.openUrl(QUrl(QLatin1String(link)));
  EXPECT_TRUE(catcher.opened.empty());
}

TEST(HelpView, DocumentLinkWithoutFirstFolderDoesNothing) {
  // Two ways of having no first folder: an empty list, and a list whose first entry is empty. In
  // the second, "/tmp/" must not step in, since documents are not searched for down the list.
  for (const QStringList& paths : {QStringList(), QStringList{QString(), QStringLiteral("/tmp/")}}) {
    HelpTestCustomization customization(paths);
    HelpView view(nullptr, &customization);
    HelpOpenCatcher catcher;
    view.openUrl(QUrl(QStringLiteral("manual.pdf")));
    EXPECT_TRUE(catcher.opened.empty());
    // The link is not tried as a page either, so no "not found" text appears.
    EXPECT_TRUE(shownText(view).isEmpty());
  }
}

#include "HelpViewTest.moc"
