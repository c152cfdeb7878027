// The value wrappers over the framework: reference counting, texts, numbers,
// arrays, dictionaries, data and the failures of a missing library or object.
#include "InstrumentsFixture.h"
#include "KvArrayRef.h"
#include "KvDataRef.h"
#include "KvDictionaryRef.h"
#include "KvStringRef.h"
#include "TestSupport.h"
#include "InstrumentFramework.h"

#include <optional>
#include <cstdlib>

using namespace instest;

namespace {

using ValueTypes = InstrumentsTest;

struct Counts {
  int64_t retains = KvSimulatorRetainCallCount();
  int64_t releases = KvSimulatorReleaseCallCount();
  int64_t retainDelta() const { return KvSimulatorRetainCallCount() - retains; }
  int64_t releaseDelta() const { return KvSimulatorReleaseCallCount() - releases; }
};

struct OwnershipCase {
  const char* what;
  bool makeObject;
  bool owns;
  int64_t retains, releases;
  bool objectSurvives;
};

TEST_F(ValueTypes, AWrapperGivesBackExactlyWhatItHolds) {
  const OwnershipCase cases[] = {
      {"borrowed", true, false, 1, 1, true},
      {"owned", true, true, 1, 2, false},
      {"zero borrowed", false, false, 0, 0, true},
      {"zero owned", false, true, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The test's own reference keeps a borrowed object alive; an owned one is
    // handed over to the wrapper.
    const KvHandle object = c.makeObject ? KvStringCreateWithCString("held") : 0;
    Counts counts;
    {
      KvStringRef wrapper(object, c.owns);
      EXPECT_EQ(wrapper.handle(), object);
      if (object) {
        EXPECT_EQ(KvSimulatorGetRetainCount(object), 2);
      }
    }
    EXPECT_EQ(counts.retainDelta(), c.retains);
    EXPECT_EQ(counts.releaseDelta(), c.releases);
    if (object) {
      EXPECT_EQ(KvSimulatorGetRetainCount(object) > 0, c.objectSurvives);
      if (c.objectSurvives)
        KvRelease(object);
    }
  }
}

TEST_F(ValueTypes, ViewsOfOneObjectEachTakeTheirOwnReference) {
  auto text = KvStringRef::fromText(QStringLiteral("view"));
  const KvHandle h = text->handle();
  EXPECT_EQ(KvSimulatorGetRetainCount(h), 2);  // handed over + the wrapper's own
  {
    auto asArray = text->asKvArray();
    auto asDictionary = text->asKvDictionary();
    auto asString = text->toKvString();
    EXPECT_EQ(asArray->handle(), h);
    EXPECT_EQ(asString->toText(), QStringLiteral("view"));
    EXPECT_EQ(KvSimulatorGetRetainCount(h), 5);
  }
  EXPECT_EQ(KvSimulatorGetRetainCount(h), 2);
  text.reset();
  EXPECT_EQ(KvSimulatorGetRetainCount(h), 0);
}

TEST_F(ValueTypes, TextsNumbersAndTruthValuesCrossUnchanged) {
  const QString texts[] = {QString(), QStringLiteral("Lab"), QStringLiteral("ΔE 2000 — Grün, 日本"),
                           QStringLiteral("  blanks kept  ")};
  for (const QString& t : texts)
    EXPECT_EQ(KvStringRef::fromText(t)->toText(), t);
  EXPECT_EQ(KvStringRef::fromText(QStringLiteral("Grün"))->length(), 4);

  const double numbers[] = {0.0, 1.5, -273.15, 1e-6, 12345678.0};
  for (double n : numbers)
    EXPECT_DOUBLE_EQ(KvStringRef::fromNumber(n)->toDouble(), n) << n;
  EXPECT_DOUBLE_EQ(KvStringRef::fromText(QStringLiteral("2.5"))->toDouble(), 2.5);

  EXPECT_TRUE(KvStringRef::fromText(QStringLiteral("true"))->toBool());
  EXPECT_TRUE(KvStringRef::fromText(QStringLiteral("1"))->toBool());
  EXPECT_FALSE(KvStringRef::fromText(QStringLiteral("0"))->toBool());

  // A wrapper over no object reads as empty, 0 and false without a call.
  Counts counts;
  KvStringRef none(0, false);
  EXPECT_EQ(none.toText(), QString());
  EXPECT_EQ(none.toDouble(), 0.0);
  EXPECT_FALSE(none.toBool());
  EXPECT_EQ(counts.retainDelta(), 0);
}

TEST_F(ValueTypes, ConcatenationMakesNewStringsAndLeavesTheReceiver) {
  auto base = KvStringRef::fromText(QStringLiteral("Za"));
  auto right = base->add(QStringLiteral(" Dav"));
  auto left = base->addRight(QStringLiteral("Qe "));
  EXPECT_EQ(base->toText(), QStringLiteral("Za"));
  EXPECT_EQ(right->toText(), QStringLiteral("Za Dav"));
  EXPECT_EQ(left->toText(), QStringLiteral("Qe Za"));
  EXPECT_NE(right->handle(), base->handle());
  EXPECT_NE(left->handle(), base->handle());
  // The copy's owned reference went back: only the result's own remains... plus
  // the reference the copy was made with, which the result holds as a view.
  EXPECT_EQ(KvSimulatorGetRetainCount(right->handle()), 1);
  EXPECT_EQ(KvSimulatorGetRetainCount(left->handle()), 2);
}

TEST_F(ValueTypes, ComparisonIsZeroForEqualObjects) {
  auto a = KvStringRef::fromText(QStringLiteral("M1"));
  auto b = KvStringRef::fromText(QStringLiteral("M1"));
  auto c = KvStringRef::fromText(QStringLiteral("M2"));
  EXPECT_EQ(a->compare(b.get()), 0);
  EXPECT_NE(a->compare(c.get()), 0);
  EXPECT_EQ(a->compare(static_cast<const KvTypeRef*>(nullptr)), 1);

  // Itself: equal without asking the framework, also over no object (which
  // the framework would not call equal).
  KvStringRef none(0, false);
  EXPECT_EQ(none.compare(&none), 0);

  // Against a text: one temporary string, made and given back.
  const int64_t live = KvSimulatorLiveObjectCount();
  Counts counts;
  EXPECT_EQ(a->compare(QStringLiteral("M1")), 0);
  EXPECT_NE(a->compare(QStringLiteral("m1")), 0);
  EXPECT_EQ(counts.retainDelta(), 2);
  EXPECT_EQ(counts.releaseDelta(), 4);
  EXPECT_EQ(KvSimulatorLiveObjectCount(), live);
}

TEST_F(ValueTypes, ArraysOfNumbersTextsAndObjects) {
  KvArrayRef numbers(std::vector<double>{0.25, 50.0, -3.5});
  EXPECT_EQ(numbers.count(), 3);
  EXPECT_EQ(numbers.toDoubles(), (std::vector<double>{0.25, 50.0, -3.5}));
  EXPECT_TRUE(numbers.containsValue(50.0));
  EXPECT_FALSE(numbers.containsValue(51.0));
  EXPECT_EQ(numbers.stringValueAtIndex(0), QStringLiteral("0.25"));

  KvArrayRef texts(QStringList{QStringLiteral("M0"), QStringLiteral("M2")});
  EXPECT_TRUE(texts.containsValue("M2"));
  // Value first, index second.
  texts.insertValueAtIndex(KvStringRef::fromText(QStringLiteral("M1")), 1);
  texts.setValueAtIndex(KvStringRef::fromText(QStringLiteral("UV")), 0);
  EXPECT_EQ(texts.stringValueAtIndex(0), QStringLiteral("UV"));
  EXPECT_EQ(texts.stringValueAtIndex(1), QStringLiteral("M1"));
  EXPECT_EQ(texts.indexOfValue(KvStringRef::fromText(QStringLiteral("M2"))), 2);
  texts.removeValueAtIndex(0);
  EXPECT_EQ(texts.count(), 2);

  // No value: no wrapper, empty text, 0.
  EXPECT_EQ(texts.valueAtIndex(7), nullptr);
  EXPECT_EQ(texts.stringValueAtIndex(7), QString());
  EXPECT_EQ(texts.doubleValueAtIndex(7), 0.0);

  const auto objects = texts.toObjects();
  ASSERT_EQ(objects.size(), 2u);
  auto again = KvArrayRef::fromObjects(objects);
  EXPECT_EQ(again->compare(static_cast<const KvTypeRef*>(&texts)), 0);
  texts.removeAllValues();
  EXPECT_TRUE(texts.toDoubles().empty());
  EXPECT_TRUE(texts.toObjects().empty());
}

TEST_F(ValueTypes, AnAbsentArgumentFailsBeforeTheFrameworkIsCalled) {
  KvArrayRef array;
  array.appendValue(1.0);
  Counts counts;
  EXPECT_THROW(array.appendValue(std::shared_ptr<KvTypeRef>()), vdt::shell::MissingObjectException);
  EXPECT_THROW(array.containsValue(std::shared_ptr<KvTypeRef>()), vdt::shell::MissingObjectException);
  EXPECT_THROW(array.setValueAtIndex(nullptr, 0), vdt::shell::MissingObjectException);
  EXPECT_EQ(array.count(), 1);
  // The elements before the absent one are in.
  std::shared_ptr<KvArrayRef> partial;
  const std::vector<std::shared_ptr<KvTypeRef>> withHole{KvStringRef::fromText(QStringLiteral("a")), nullptr,
                                                         KvStringRef::fromText(QStringLiteral("c"))};
  EXPECT_THROW(KvArrayRef::fromObjects(withHole), vdt::shell::MissingObjectException);
}

TEST_F(ValueTypes, CopiesAndComponentsAreWrappersEvenOverNothing) {
  KvStringRef none(0, false);
  auto copy = none.copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->handle(), 0);
  EXPECT_EQ(none.copyDescription()->toText(), QString());
  auto parts = none.componentsSeparatedByString(KvStringRef::fromText(QStringLiteral(",")));
  ASSERT_NE(parts, nullptr);

  auto list = KvStringRef::fromText(QStringLiteral("M0, M1, M2"));
  auto components = list->componentsSeparatedByString(KvStringRef::fromText(QStringLiteral(", ")));
  EXPECT_EQ(components->count(), 3);
  EXPECT_EQ(components->stringValueAtIndex(2), QStringLiteral("M2"));
  KvStringRef joined(components, KvStringRef::fromText(QStringLiteral("/")));
  EXPECT_EQ(joined.toText(), QStringLiteral("M0/M1/M2"));
  EXPECT_FALSE(list->copyDescription()->toText().isEmpty());
}

TEST_F(ValueTypes, PosixPathsOfItems) {
  const struct {
    QString item, path;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("/"), QStringLiteral("/")},
      {QStringLiteral("/home/user/chart.txt"), QStringLiteral("/home/user/chart.txt")},
      {QStringLiteral("/home/./user/../chart.txt"), QStringLiteral("/home/chart.txt")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KvStringRef::x_unixPath(c.item), c.path) << c.item.toStdString();
}

TEST_F(ValueTypes, AStringFromAFileHoldsItsTextOrNothing) {
  const QString folder = vdt::test::makeTempFolder();
  vdt::test::writeFile(folder + QStringLiteral("/note.txt"), QByteArrayLiteral("Grün\n"));
  EXPECT_EQ(KvStringRef::fromFile(folder + QStringLiteral("/note.txt"))->toText(), QStringLiteral("Grün\n"));
  auto missing = KvStringRef::fromFile(folder + QStringLiteral("/missing.txt"));
  EXPECT_EQ(missing->handle(), 0);
  EXPECT_EQ(missing->toText(), QString());
}

TEST_F(ValueTypes, DictionariesAndDataComeFromTheFramework) {
  KvSimulatorAttach("Za Dav 2");
  auto dav = device(QStringLiteral("Za Dav"));
  ASSERT_NE(dav, nullptr);
  auto attributes = dav->GetAttributes();
  ASSERT_GT(attributes->count(), 0);
  auto keys = attributes->allKeys();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->count(), attributes->count());
  EXPECT_TRUE(keys->containsValue("HWRevision"));
  EXPECT_EQ(attributes->allValues()->count(), attributes->count());
  EXPECT_NE(attributes->keyAtIndex(0), nullptr);
  EXPECT_EQ(attributes->keyAtIndex(attributes->count()), nullptr);
  auto revision = attributes->objectForKey(KvStringRef::fromText(QStringLiteral("HWRevision")));
  ASSERT_NE(revision, nullptr);
  EXPECT_EQ(revision->toKvString()->toText(), QStringLiteral("E"));
  EXPECT_EQ(attributes->objectForKey(KvStringRef::fromText(QStringLiteral("NoSuchKey"))), nullptr);

  // The supported commands arrive as a data block that decodes to a list.
  Listener listener;
  listener.listen(QStringLiteral("Za Dav"));
  struct Decoder : KvDeviceCommandResponseObserver {
    int64_t decodedCount = -1;
    void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& r) override {
      if (r->commandName() != QLatin1String("GetSupportedCommands"))
        return;
      auto data = r->data();
      ASSERT_NE(data, nullptr);
      auto decoded = data->decodeObject();
      ASSERT_NE(decoded, nullptr);
      decodedCount = decoded->asKvArray()->count();
    }
  } decoder;
  centre()->registerCommandResponseObserver(&decoder, QStringLiteral("Za Dav"), true);
  dav->SendGetSupportedCommands();
  settle();
  EXPECT_GT(decoder.decodedCount, 0);
  centre()->unregisterCommandResponseObserver(&decoder, QStringLiteral("Za Dav"));
  listener.stop(QStringLiteral("Za Dav"));
}

TEST_F(ValueTypes, AMissingLibraryFailsAtTheCallNamingFunctionAndPath) {
  std::optional<vdt::test::MissingInstrumentFramework> missing(std::in_place);
  try {
    KvStringRef::fromText(QStringLiteral("x"));
    ADD_FAILURE() << "no failure";
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "KvStringCreateWithCString");
    EXPECT_EQ(e.library(), "/nonexistent/libKorvelDevice.so");
  }
  // Without the framework there is no device centre yet, and the next call tries again.
  KvDeviceCenter::resetForTests();
  EXPECT_THROW(KvDeviceCenter::sharedCenter(), vdt::binder::FunctionNotFoundException);
  missing.reset();
  EXPECT_NE(KvDeviceCenter::sharedCenter(), nullptr);
}

} // namespace
