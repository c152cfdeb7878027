// The message catalogue: exact English texts, stored keys, and translations
// reaching exactly the entry they are filed under.
#include "Localize.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// The lookup works through the application's installed translators.
class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static and outlast SetUp().
    static int argc = 1;
    static char name[] = "messages_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  // Ends the application when the test run ends, at a known point and not during static
  // destruction.
  void TearDown() override { app_.reset(); }

private:
  std::unique_ptr<QCoreApplication> app_;
};
// The variable exists only to make the call happen during static initialisation, before the tests
// run. googletest takes ownership of the environment and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// A translation filed by stored key, installed on the application for the
// lifetime of the object, as a language's translation file would be.
class InstalledTranslation : public QTranslator {
public:
  // The function is stored before the translator is installed, so it is ready for the first
  // lookup. No matching removal is needed: QTranslator's destructor takes the object off the
  // application. A translator installed later is asked before the earlier ones.
  explicit InstalledTranslation(std::function<QString(const QString& storedKey)> translate)
      : translate_(std::move(translate)) {
    QCoreApplication::installTranslator(this);
  }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (context && *context)
      return QString();  // ids are filed without a context
    // A null string from the function means "not filed here". Qt then asks the next translator and
    // in the end returns the id itself, which lookup() turns into the English text.
    return translate_(QString::fromUtf8(sourceText));
  }
  // The base class would call itself empty, as no file was loaded into it, and Qt treats an empty
  // translator as having nothing to offer.
  bool isEmpty() const override { return false; }

private:
  std::function<QString(const QString&)> translate_;
};

// No length is passed, so the text is read up to its terminating NUL.
QString fromUtf16(const char16_t* text) { return QString::fromUtf16(text); }

// Writes a Qt translation file of id-based messages (what lrelease -idbased
// makes from a translator's .ts file): a hash table of the ids and the
// messages, each its UTF-16 translation and its UTF-8 id.
void writeTranslationFile(const QString& path, const std::map<QByteArray, QString>& messages) {
  // The hash has to match the one QTranslator computes for an id, or the message is not found. For
  // the two bytes "ab" it gives 0x61 first, then 0x610 + 0x62 = 0x672.
  auto elfHash = [](const QByteArray& text) {
    quint32 h = 0;
    for (const char c : text) {
      h = (h << 4) + quint8(c);
      const quint32 g = h & 0xf0000000;
      // The top four bits are folded back into bits 4 to 7 and then cleared, which keeps h within
      // 28 bits.
      if (g)
        h ^= g >> 24;
      h &= ~g;
    }
    // Zero is not used as a hash; 1 stands in for it.
    return h ? h : 1;
  };
  QByteArray messageBlock;
  std::multimap<quint32, quint32> hashes;  // sorted by hash, as the lookup's binary search needs
  for (const auto& [id, translation] : messages) {
    // The block's size before the message is appended is the offset at which the message will
    // start. In the French file below, the first message takes 1 + 4 + 16 + 1 + 4 + 17 + 1 = 44
    // bytes, so the offsets are 0 and 44.
    hashes.emplace(elfHash(id), quint32(messageBlock.size()));
    QDataStream out(&messageBlock, QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // The length counts bytes, not characters: "DE" is announced as 4 and follows as 00 44 00 45.
    out << quint8(3) << quint32(translation.size() * 2);  // translation, UTF-16 big-endian
    // Written unit by unit because streaming the QString itself would put a second length in
    // front.
    for (const QChar c : translation)
      out << quint16(c.unicode());
    out << quint8(6) << quint32(id.size());  // source text: the id
    // Raw bytes for the same reason: the stream operator for QByteArray adds its own length.
    out.writeRawData(id.constData(), id.size());
    out << quint8(1);  // end of message
  }
  QByteArray hashBlock;
  {
    // The inner scope ends the stream before hashBlock is measured and written. An entry is 8
    // bytes, hash then offset, so two messages give 16 bytes. Ids with equal hashes keep separate
    // entries, which is why the container is a multimap.
    QDataStream out(&hashBlock, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    for (const auto& [hash, offset] : hashes)
      out << hash << offset;
  }
  QSaveFile file(path);
  // ASSERT_TRUE returns from the enclosing function, which must therefore return void. It leaves
  // only this function; the caller carries on with the test marked as failed.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::BigEndian);
  const quint8 magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                            0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
  out.writeRawData(reinterpret_cast<const char*>(magic), sizeof magic);
  // A section is a tag byte, a 32-bit length and then that many bytes; the hash table comes first,
  // the messages second.
  out << quint8(0x42) << quint32(hashBlock.size());
  out.writeRawData(hashBlock.constData(), hashBlock.size());
  out << quint8(0x69) << quint32(messageBlock.size());
  out.writeRawData(messageBlock.constData(), messageBlock.size());
  // QSaveFile writes to a temporary file, and the file appears under its real name only when
  // commit() succeeds.
  ASSERT_TRUE(file.commit());
}

// A translations folder with German and French files, set as the folder the
// catalogue reads.
QString makeTranslationsFolder() {
  const QString folder = vdt::test::makeTempFolder();
  writeTranslationFile(folder + "/Verdanto_de.qm",
                       {{"Localize.klCMYKC", "C (Cyan)"},
                        {"Localize.klLanguageCode", "DE"},
                        {"Localize.klPageNumber", "Seite: %1/%2"},
                        {"Localize.klAverageDeltaEResults", QString::fromUtf8("Mittlere \u2206E-Ergebnisse")},
                        {"DefaultLocalization.klCancel", "Abbrechen"}});
  // The two files are deliberately uneven: German files klCMYKC and French klCMYK_C, both of them
  // "C" in English. A lookup that mixed up the two keys would show in either language.
  writeTranslationFile(folder + "/Verdanto_fr.qm",
                       {{"Localize.klCMYK_C", "C (cyan)"}, {"Localize.klLanguageCode", "FR"}});
  // translationsFolder() reads the variable on each call, so the new folder counts from the next
  // file that is loaded.
  qputenv("VDT_TRANSLATIONS_DIR", QFile::encodeName(folder));
  return folder;
}

} // namespace

// Compares texts whose exact characters are easily lost in editing: trailing blanks, carriage
// returns, tabs, typographic quotes, a no-break space. Odd spellings in the getters' names are
// part of the stored keys, so they have to stay.
TEST(Localize, EnglishTextsComeBackExactlyWithoutATranslation) {
  struct Case {
    QString (*getter)(const QString&);
    const char16_t* expected;
  };
  const Case cases[] = {
      {&Localize::klBlackStart, u"Black Start"},
      {&Localize::klCMYKC, u"C"},
      {&Localize::klBackup, u"Go Back"},
      {&Localize::klColorimetricRenderingIntent, u"Perceptual"},
      {&Localize::klLanguageCode, u"EN"},
      {&Localize::ConfirmRemoveColor, u"Are you sure you want to remove this color?"},
      {&Localize::LegacyMode, u"Legacy Chart Mode"},
      {&Localize::KLUnknown, u"Unknown"},
      {&Localize::KlPatch, u"Patch"},
      {&Localize::klFileMenu_Quit, u"Quit"},
      {&Localize::klSample2LessChomatic, u"Sample 2 is less chromatic"},
      {&Localize::klMCondtionNotFound, u"Selected M condition not found in file"},
      // U+2206 INCREMENT, not the Greek capital delta.
      {&Localize::klAverageDeltaEResults, u"Average \u2206E results"},
      {&Localize::klMaximumDeltaEResults, u"Maximum \u2206E results"},
      // Placeholders come back unfilled; other percent signs are plain text.
      {&Localize::klPageNumber, u"Page: %1/%2"},
      {&Localize::klInTolerance, u"%1 of %2 in tolerance"},
      {&Localize::klAreAvailable, u"%1 are available"},
      {&Localize::klHighest10Percent, u"Of the highest 10%"},
      {&Localize::klSlugLine, u"Verdanto Test Chart: %d of %d - Total Patches:"},
      // Straight double quotes.
      {&Localize::klDeleteCustomToleranceWarning,
       u"Are you sure you want to permanently remove the custom verification \"%1\" and associated "
       u"tolerances \"%2\"?"},
      {&Localize::klSavedCustomLibrary,
       u"The library \"%1\" was saved and can be converted to CMYK within the Convert Tab"},
      // Blanks at the end.
      {&Localize::KLFormattedFor, u"Formatted for: "},
      {&Localize::klExportOfASEFailed,
       u"An unknown error occurred. The Adobe Swatch Exchange file (ASE) could not be exported. "},
      {&Localize::klExportOfNCPFailed,
       u"An unknown error occurred. The Named Color Profile could not be exported. "},
      // Carriage returns, one at the end.
      {&Localize::klLoadingconfiguration, u"Loading the selected configuration.\r\rThis will take a few moments."},
      {&Localize::klZaDavCalibrationInstructions,
       u"The ZaDav must be calibrated before it can be used.\r\rTo calibrate the ZaDav, place it firmly in "
       u"the calibration cradle and then click the button labeled \"Calibrate\".\r"},
      // Carriage returns and the catalogue's one no-break space after "substrate.".
      {&Localize::klWrongRowMeasured,
       u"You may have measured the wrong row.\r\rThis is determined based on the calculated difference in "
       u"the measurements of each patch compared to the expected values. \r\rPlease remeasure the last row "
       u"you measured, making sure the device guide is lined up correctly with the expected row number, "
       u"and that the device head is flat on the substrate.\u00A0\r\rIf this error persists, you may need "
       u"to increase the threshold setting in the 'Row Identification Threshold' menu item in the "
       u"Measurements menu."},
      // Line feeds and tabs.
      {&Localize::klAverageSelectDirections,
       u"1. Load measurement files for averaging\n\tIdeally average only files with same M condition\n"
       u"\tIdeally average uneven number of files (3, 5, 7,...)\n2. Select one file as reference file for "
       u"comparison\n3. Click on NEXT arrow to continue..."},
      {&Localize::klAverageAndSaveDirections,
       u"1. Review list of files that have been collected for averaging.\n2. Click on Average and Save... "
       u"to save the averaged file.\n3. Click on Go to Profiling... to continue with creating a profile "
       u"from averaged data."},
      // Bullets U+2022 with tabs, typographic quotes U+201C/U+201D, a line feed at the end.
      {&Localize::klCustomToleranceDirections,
       u"Create custom standards when your measurements differ from an industry standard, but are "
       u"desirable to use as an aim to test future prints.\n\n\u2022\tEnter up to three Tolerances (three "
       u"quality levels) for a Criteria\n\u2022\tIf multiple Criteria enabled, same number of Tolerances "
       u"must be entered for each\n\u2022\tMultiple entered Tolerances are separated by a comma (e.g. "
       u"2,4,6)\n\u2022\tDecimal Tolerances to be indicated by a dot (e.g. 2.5,4.5,6.5)\n\u2022\tFor the "
       u"Criteria \u201CMax Delta E for % of patches\u201D last tolerance is for the % (e.g. 0.8 or 80%)\n"},
      // The longest text: ends with a blank and a line feed.
      {&Localize::klWrongRowDeExplanation,
       u"When measured patches appear vastly different from the anticipated values, it can be an "
       u"indication that the wrong row has been scanned when using an ZaDav, ZaDav2, or ZaDav 3.\n\nThe "
       u"threshold value set is used by Verdanto to assist in this validation. It can be edited if you are "
       u"having problems.\n\nIf you are scanning the right row, but Verdanto is rejecting the match, raise "
       u"the value to relax the detection's sensitivity.\n\nIf bad measurements are accepted, for example "
       u"if the device is not properly seated in the measurement ruler, reduce the threshold to increase "
       u"sensitivity.\n\nNote: If you relax the sensitivity too much, incorrect measurements may be "
       u"accepted but can later cause a failure in profile building. \n"},
  };
  // The getters are called through pointers, which carry no default argument, so the empty
  // language is passed explicitly.
  for (const auto& c : cases) {
    const QString expected = fromUtf16(c.expected);
    EXPECT_EQ(c.getter(QString()), expected) << expected.toStdString();
  }
  EXPECT_EQ(Localize::klWrongRowDeExplanation().size(), 716);
  // Checks the bytes of U+2206 in UTF-8. The literal is split after \x86 because the E that
  // follows would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(Localize::klAverageDeltaEResults().toUtf8(), QByteArray("Average \xE2\x88\x86" "E results"));
}

// The catalogue as a whole holds what the program's screens rely on: the
// characters the texts carry, counted over every entry.
TEST(Localize, CatalogueHoldsEveryEntryOnceWithItsCharacters) {
  std::size_t count = 0;
  const Localize::CatalogueEntry* entries = Localize::catalogue(&count);
  // The totals further down belong to exactly this number of entries, so the test stops here when
  // the count differs. Adding or removing an entry means updating this number and the totals it
  // affects.
  ASSERT_EQ(count, 407u);

  QSet<QString> keys, folded;
  QHash<QString, int> textUse;
  int lineFeeds = 0, textsWithLineFeeds = 0, returns = 0, textsWithReturns = 0, tabs = 0, textsWithTabs = 0;
  int textsWithQuotes = 0, withP1 = 0, withP2 = 0, shortest = 1000, longest = 0;
  int kl = 0, KL = 0, Kl = 0, unprefixed = 0, underscored = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const QString key = QString::fromLatin1(entries[i].key);
    const QString text = fromUtf16(entries[i].english);
    keys.insert(key);
    // Lower-cased keys are collected as well, so two keys that differ only in case would be
    // noticed.
    folded.insert(key.toLower());
    ++textUse[text];
    // Without a translation each getter gives its own English text.
    EXPECT_EQ(entries[i].getter(QString()), text) << entries[i].key;

    lineFeeds += text.count('\n');
    // contains() adds 0 or 1 for a text, while count() above adds each occurrence; the pairs of
    // totals therefore differ.
    textsWithLineFeeds += text.contains('\n');
    returns += text.count('\r');
    textsWithReturns += text.contains('\r');
    tabs += text.count('\t');
    textsWithTabs += text.contains('\t');
    textsWithQuotes += text.contains('"');
    withP1 += text.contains("%1");
    withP2 += text.contains("%2");
    EXPECT_LE(text.count("%1"), 1) << entries[i].key;
    EXPECT_FALSE(text.contains("\r\n")) << entries[i].key;
    EXPECT_FALSE(text.contains('\\') || text.contains('|')) << entries[i].key;
    EXPECT_FALSE(text.startsWith(' ')) << entries[i].key;
    shortest = std::min(shortest, int(text.size()));
    longest = std::max(longest, int(text.size()));

    // A lower-case "kl" counts as the prefix only before a capital or a digit; a key that merely
    // begins with those letters would go to unprefixed.
    if (key.startsWith("kl") && (key[2].isUpper() || key[2].isDigit()))
      ++kl;
    else if (key.startsWith("KL"))
      ++KL;
    else if (key.startsWith("Kl"))
      ++Kl;
    else
      ++unprefixed;
    underscored += key.contains('_');
  }
  // A duplicate key would make the set smaller than the number of entries.
  EXPECT_EQ(keys.size(), 407);
  EXPECT_EQ(folded.size(), 407);
  // The four texts are the two averaging directions with 4 and 2 line feeds, the custom tolerance
  // directions with 7 and the wrong-row explanation with 9.
  EXPECT_EQ(lineFeeds, 22);
  EXPECT_EQ(textsWithLineFeeds, 4);
  // Made up of 2 in klLoadingconfiguration, 3 in klZaDavCalibrationInstructions and 6 in
  // klWrongRowMeasured.
  EXPECT_EQ(returns, 11);
  EXPECT_EQ(textsWithReturns, 3);
  // Two in klAverageSelectDirections and one after each of the five bullets in
  // klCustomToleranceDirections.
  EXPECT_EQ(tabs, 7);
  EXPECT_EQ(textsWithTabs, 2);
  EXPECT_EQ(textsWithQuotes, 5);
  EXPECT_EQ(withP1, 12);
  EXPECT_EQ(withP2, 3);
  EXPECT_EQ(shortest, 1);
  // This is klWrongRowDeExplanation, whose length the test above checks as well.
  EXPECT_EQ(longest, 716);
  // The four prefix groups exclude one another and add up to the whole: 398 + 4 + 2 + 3 = 407.
  // Keys with an underscore are counted across all of them.
  EXPECT_EQ(kl, 398);
  EXPECT_EQ(KL, 4);
  EXPECT_EQ(Kl, 2);
  EXPECT_EQ(unprefixed, 3);
  EXPECT_EQ(underscored, 5);
  // Counts texts that more than one key uses, not the keys: "C" serves at least klCMYKC, klCMYK_C
  // and klLCHC and still adds just 1.
  int sharedTexts = 0;
  for (int uses : textUse)
    sharedTexts += uses > 1;
  EXPECT_EQ(sharedTexts, 10);
}

TEST(Localize, EveryGetterAsksForItsOwnStoredKey) {
  // Echoes the key it is asked for, so a getter with a mistyped key gives itself away. The angle
  // brackets are needed: lookup() takes an answer equal to the key as "no translation" and would
  // return the English text.
  InstalledTranslation translation([](const QString& storedKey) { return "<" + storedKey + ">"; });
  std::size_t count = 0;
  const Localize::CatalogueEntry* entries = Localize::catalogue(&count);
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(entries[i].getter(QString()), "<Localize." + QString::fromLatin1(entries[i].key) + ">");
  EXPECT_EQ(Localize::klBlackStart(), "<Localize.klBlackStart>");
}

// Twins are entries with the same English text, here "C". Translations go by key, so translating
// one must not reach the others.
TEST(Localize, TranslationOfOneEntryLeavesItsTwinsAlone) {
  InstalledTranslation translation([](const QString& storedKey) {
    return storedKey == "Localize.klCMYKC" ? QStringLiteral("Cy") : QString();
  });
  EXPECT_EQ(Localize::klCMYKC(), "Cy");
  EXPECT_EQ(Localize::klCMYK_C(), "C");
  EXPECT_EQ(Localize::klLCHC(), "C");
}

TEST(Localize, TranslationsComeBackAsFiled) {
  // Nothing in a translation is filled or formatted, "%n" included.
  const QHash<QString, QString> filed = {
      {"Localize.klPageNumber", "Seite %1 von %2, %n"},
      {"Localize.KLFormattedFor", "Formatiert f\u00FCr:\u00A0"},
      {"Localize.klLanguageCode", "DE"},
  };
  // The lambda refers to filed, which is declared first and so outlives the translator. value()
  // gives a null string for a key that is not there, which is how klNone falls back to its English
  // text.
  InstalledTranslation translation([&](const QString& storedKey) { return filed.value(storedKey); });
  EXPECT_EQ(Localize::klPageNumber(), "Seite %1 von %2, %n");
  EXPECT_EQ(Localize::KLFormattedFor(), QString::fromUtf8("Formatiert f\u00FCr:\u00A0"));
  EXPECT_EQ(Localize::klLanguageCode(), "DE");
  EXPECT_EQ(Localize::klNone(), "None");
}

TEST(Localize, LookupServesTextsOutsideTheCatalogue) {
  // No translator is installed yet at this point, so both calls return the default text passed in.
  EXPECT_EQ(Localize::lookup("DefaultLocalization.klCancel", "Cancel"), "Cancel");
  EXPECT_EQ(Localize::lookup("AverageWidget.IndividualPatchDetails_Ref.kLAB", "LAB"), "LAB");
  // Answers a single key, prefix included; the last check asks for the same name under the other
  // prefix and gets its default.
  InstalledTranslation translation([](const QString& storedKey) {
    return storedKey == "DefaultLocalization.klActionCannotBeUndone" ? QStringLiteral("Irreversible.") : QString();
  });
  EXPECT_EQ(Localize::lookup("DefaultLocalization.klActionCannotBeUndone", "This action cannot be undone."),
            "Irreversible.");
  // The same text under the catalogue's prefix is a different key.
  EXPECT_EQ(Localize::lookup("Localize.klActionCannotBeUndone", "This action cannot be undone."),
            "This action cannot be undone.");
}

TEST(Localize, NamedLanguageIsReadFromItsTranslationFile) {
  makeTranslationsFolder();
  EXPECT_EQ(Localize::klCMYKC("de"), "C (Cyan)");
  // The German file has no klCMYK_C, so the entry falls back to English on its own although the
  // file was found.
  EXPECT_EQ(Localize::klCMYK_C("de"), "C");
  EXPECT_EQ(Localize::klLanguageCode("de"), "DE");
  EXPECT_EQ(Localize::klAverageDeltaEResults("de"), QString::fromUtf8("Mittlere \u2206E-Ergebnisse"));
  EXPECT_EQ(Localize::lookup("DefaultLocalization.klCancel", "Cancel", "de"), "Abbrechen");
  // A regional language falls back on its language's file.
  EXPECT_EQ(Localize::klCMYK_C("fr_CA"), "C (cyan)");
  // The French file has only the underscored key, the reverse of the German one.
  EXPECT_EQ(Localize::klCMYKC("fr"), "C");
  EXPECT_EQ(Localize::klLanguageCode("fr"), "FR");
  // Named languages do not change the user's current one.
  EXPECT_EQ(Localize::klLanguageCode(), "EN");
  // An empty language goes to the application's installed translators and does not touch those
  // loaded for a named language.
  EXPECT_EQ(Localize::klCMYKC(), "C");
}

TEST(Localize, UserTranslationAnswersTheEmptyLanguage) {
  makeTranslationsFolder();
  // There is no file for Austria. Qt tries the more specific names first and then arrives at
  // Verdanto_de.qm, so the call succeeds.
  ASSERT_TRUE(Localize::installUserTranslation(QLocale(QLocale::German, QLocale::Austria)));
  EXPECT_EQ(Localize::klCMYKC(), "C (Cyan)");
  EXPECT_EQ(Localize::klCMYK_C(), "C");
  // Neither this key nor klCMYK_C is in the German file, so an installed language still leaves
  // single entries in English.
  EXPECT_EQ(Localize::klCMYKK(), "K");
  EXPECT_EQ(Localize::klLanguageCode(), "DE");
  EXPECT_EQ(Localize::klPageNumber(), "Seite: %1/%2");
  // Keys outside the catalogue go through the same translator: klCancel is in the file, klAbout is
  // not.
  EXPECT_EQ(Localize::lookup("DefaultLocalization.klCancel", "Cancel"), "Abbrechen");
  EXPECT_EQ(Localize::lookup("DefaultLocalization.klAbout", "About"), "About");
}

TEST(Localize, NamedLanguageWithoutTranslationGivesTheEnglishText) {
  // Points the lookup at a new folder that holds no translation files.
  qputenv("VDT_TRANSLATIONS_DIR", QFile::encodeName(vdt::test::makeTempFolder()));
  EXPECT_EQ(Localize::klBlackStart("de"), "Black Start");
  EXPECT_EQ(Localize::klLanguageCode("fr_CA"), "EN");
  // When no file can be loaded, a null translator is remembered for the name and lookup() returns
  // the default text.
  EXPECT_EQ(Localize::klCMYKC("no such language"), "C");
  // The load fails before anything is installed, so the user's current language is left as it was.
  EXPECT_FALSE(Localize::installUserTranslation(QLocale(QLocale::German)));
  EXPECT_EQ(Localize::klCMYKC(), "C");
}
