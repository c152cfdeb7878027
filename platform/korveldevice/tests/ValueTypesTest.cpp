// Objects, reference counting and the value types.
#include <cstring>
#include <fstream>

#include "KvTestSupport.h"

using namespace kvtest;

namespace {

using ValueTypes = KvTest;

// Create hands back a handle with one reference that the caller must release, and each KvRetain
// adds another that needs its own KvRelease. The count runs 1, 2, 1, 0 here, and at 0 the object
// is gone.
TEST_F(ValueTypes, CreateIsOwnedAndTheLastReleaseDestroys) {
  // The counters may already hold calls from elsewhere, so the starting values are kept and only
  // the differences are checked at the end.
  int64_t retains = KvSimulatorRetainCallCount(), releases = KvSimulatorReleaseCallCount();
  KvHandle s = KvStringCreateWithCString("Za Dav");
  EXPECT_EQ(KvSimulatorGetRetainCount(s), 1);
  EXPECT_EQ(KvRetain(s), s);
  EXPECT_EQ(KvSimulatorGetRetainCount(s), 2);
  KvRelease(s);
  KvRelease(s);
  EXPECT_EQ(KvSimulatorGetRetainCount(s), 0);
  // A released handle is dead for good: no crash, empty results.
  EXPECT_EQ(KvStringGetCString(s), nullptr);
  EXPECT_EQ(KvRetain(s), 0);
  KvRelease(s);
  // Calls on the dead handle count too: one live and one dead retain make 2, two live releases and
  // one dead one make 3.
  EXPECT_EQ(KvSimulatorRetainCallCount() - retains, 2);
  EXPECT_EQ(KvSimulatorReleaseCallCount() - releases, 3);
}

TEST_F(ValueTypes, StoredObjectsAreRetainedAndGetIsBorrowed) {
  KvHandle a = KvArrayCreate();
  KvHandle s = KvStringCreateWithCString("M1");
  KvArrayAppendValue(a, s);
  EXPECT_EQ(KvSimulatorGetRetainCount(s), 2);
  KvRelease(s);  // the array keeps it alive
  KvHandle got = KvArrayGetValueAtIndex(a, 0);
  EXPECT_EQ(got, s);
  EXPECT_EQ(KvSimulatorGetRetainCount(got), 1);  // Get gave no reference
  EXPECT_EQ(text(got), "M1");
  // Removing the element drops the array's reference, which is the last one since the caller's was
  // released above. From here both got and s are dead handles.
  KvArrayRemoveValueAtIndex(a, 0);
  EXPECT_EQ(KvSimulatorGetRetainCount(s), 0);
  KvRelease(a);
}

// Contents by step: [1, 2.5, -3] after the loop, [x, 1, 2.5, -3] after the insert, [x, 1, 2.5, x]
// after the set. The count of 4 therefore also shows that setting replaces an element and does not
// add one.
TEST_F(ValueTypes, ArraysInsertSetFindAndCompare) {
  KvHandle a = KvArrayCreate();
  for (double v : {1.0, 2.5, -3.0}) {
    KvHandle n = KvStringCreateWithDouble(v);
    KvArrayAppendValue(a, n);
    // The array holds its own reference, so the loop gives up the one from Create; without this
    // each number would leak.
    KvRelease(n);
  }
  EXPECT_EQ(KvArrayGetCount(a), 3);
  EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(a, 1)), 2.5);
  {
    Str x("x"), y("2.5"), missing("7");
    KvArrayInsertValueAtIndex(a, 0, x);
    EXPECT_EQ(text(KvArrayGetValueAtIndex(a, 0)), "x");
    EXPECT_TRUE(KvArrayContainsValue(a, y));
    // y is a different object from the stored 2.5, so a match at index 2 shows that the search
    // compares content, not handles.
    EXPECT_EQ(KvArrayGetIndexOfValue(a, y), 2);
    EXPECT_EQ(KvArrayGetIndexOfValue(a, missing), -1);
    KvArraySetValueAtIndex(a, 3, x);
    EXPECT_EQ(text(KvArrayGetValueAtIndex(a, 3)), "x");
    // Out-of-range indices change nothing.
    KvArraySetValueAtIndex(a, 9, x);
    KvArrayInsertValueAtIndex(a, -1, x);
    KvArrayRemoveValueAtIndex(a, 9);
    EXPECT_EQ(KvArrayGetCount(a), 4);
    // Index 4 equals the count, the first position past the end, and reads as 0.
    EXPECT_EQ(KvArrayGetValueAtIndex(a, 4), 0);
  }
  KvHandle b = KvCopy(a);
  EXPECT_NE(b, a);
  EXPECT_EQ(KvCompareObjects(a, b), 0);
  KvArrayRemoveAllValues(b);
  // Had the copy shared its storage with a, emptying b would have emptied both and they would
  // still compare equal.
  EXPECT_NE(KvCompareObjects(a, b), 0);
  EXPECT_EQ(KvArrayGetCount(b), 0);
  KvRelease(b);
  KvRelease(a);
}

TEST_F(ValueTypes, StringsConvertIndependentlyOfTheLocale) {
  // Number and truth are expected separately because neither follows from the other: "yes" has the
  // number 0 yet is true. A leading number is enough, so "3 Page" gives 3, and blanks around " 0.5
  // " are ignored.
  struct Case {
    const char* text;
    double number;
    bool truth;
  } cases[] = {{"24", 24, true}, {" 0.5 ", 0.5, true}, {"-1", -1, true}, {"0", 0, false},
               {"yes", 0, true},  {"TRUE", 0, true},   {"no", 0, false}, {"3 Page", 3, true}};
  for (const Case& c : cases) {
    Str s(c.text);
    EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(s), c.number) << c.text;
    EXPECT_EQ(KvStringGetBoolValue(s), c.truth) << c.text;
  }
  KvHandle n = KvStringCreateWithDouble(0.25);
  EXPECT_EQ(text(n), "0.25");
  KvRelease(n);
  // A whole number is written without a decimal point or trailing zeros.
  n = KvStringCreateWithDouble(12);
  EXPECT_EQ(text(n), "12");
  KvRelease(n);
}

TEST_F(ValueTypes, StringsAppendSplitJoinAndCountCodePoints) {
  KvHandle s = KvStringCreate();
  KvStringAppendCString(s, "Qe ");
  Str tail("Sorta");
  KvStringAppendString(s, tail);
  EXPECT_EQ(text(s), "Qe Sorta");
  // Source and destination are the same object here, so the append must not read from a buffer
  // that it is growing at the same time.
  KvStringAppendString(s, s);  // appending itself doubles it
  EXPECT_EQ(text(s), "Qe SortaQe Sorta");
  Str sep(" ");
  // "Qe SortaQe Sorta" has two blanks and so splits into Qe, SortaQe and Sorta; the middle part
  // spans the seam of the doubling.
  KvHandle parts = KvStringCopyComponents(s, sep);
  EXPECT_EQ(KvArrayGetCount(parts), 3);
  Str comma(",");
  KvHandle joined = KvStringCreateWithArray(parts, comma);
  EXPECT_EQ(text(joined), "Qe,SortaQe,Sorta");
  Str greek("\xCE\x94\x45");  // "ΔE"
  // Three bytes but two code points: CE 94 is one character in UTF-8 and 45 is the other.
  EXPECT_EQ(KvStringGetLength(greek), 2);
  Str same("Qe,SortaQe,Sorta");
  EXPECT_EQ(KvCompareObjects(joined, same), 0);
  KvRelease(joined);
  KvRelease(parts);
  KvRelease(s);
}

TEST_F(ValueTypes, StringFromFileReadsTheFileOrGivesNone) {
  std::string path = std::string(std::getenv("HOME")) + "/kv-string.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(path) << "line one\n";
  Str p(path.c_str()), missing("/nonexistent/file");
  KvHandle s = KvStringCreateWithFile(p);
  // The trailing newline belongs to the result; nothing is trimmed.
  EXPECT_EQ(text(s), "line one\n");
  KvRelease(s);
  EXPECT_EQ(KvStringCreateWithFile(missing), 0);
  EXPECT_EQ(KvStringCreateWithFile(0), 0);
}

TEST_F(ValueTypes, DataDecodesToFrameworkObjects) {
  const char json[] = R"({"Commands":["Measure","Calibrate"],"Rows":12,"Name":"\u0394E"})";
  KvHandle data = KvDataCreateWithBytes(json, static_cast<int64_t>(std::strlen(json)));
  KvHandle obj = KvCoderCopyDecodedObjectFromData(data);
  ASSERT_NE(obj, 0);
  EXPECT_EQ(KvDictionaryGetCount(obj), 3);
  Str commands("Commands"), rows("Rows"), name("Name");
  KvHandle list = KvDictionaryGetObjectForKey(obj, commands);
  EXPECT_EQ(KvArrayGetCount(list), 2);
  EXPECT_EQ(text(KvArrayGetValueAtIndex(list, 1)), "Calibrate");
  EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvDictionaryGetObjectForKey(obj, rows)), 12);
  EXPECT_EQ(text(KvDictionaryGetObjectForKey(obj, name)), "\xCE\x94" "E");
  EXPECT_EQ(text(KvDictionaryGetKeyAtIndex(obj, 0)), "Commands");
  KvHandle keys = KvDictionaryCopyAllKeys(obj), values = KvDictionaryCopyAllValues(obj);
  EXPECT_EQ(KvArrayGetCount(keys), 3);
  // The same handle comes back as from the lookup by key, so the array of values refers to the
  // dictionary's objects and does not clone them.
  EXPECT_EQ(KvArrayGetValueAtIndex(values, 0), list);
  KvRelease(keys);
  KvRelease(values);
  KvRelease(obj);
  KvRelease(data);

  // In order: empty input, an unclosed object, a trailing comma, a missing colon, a cut-off
  // literal and an unknown escape. Each must give 0, not a partly decoded object.
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[\"\\q\"]"}) {
    KvHandle d = KvDataCreateWithBytes(bad, static_cast<int64_t>(std::strlen(bad)));
    EXPECT_EQ(KvCoderCopyDecodedObjectFromData(d), 0) << bad;
    KvRelease(d);
  }
}

TEST_F(ValueTypes, MeasurementsHoldTheirColoursAndCopyValues) {
  KvHandle set = KvMeasurementSetCreate();
  KvHandle m = KvMeasurementCreate();
  KvHandle c = KvMeasurementColorCreate();
  Str lab("Lab"), mode("Reflective"), ill("Illumination"), m1("M1"), name("Patch 1");
  KvMeasurementColorSetColorSpace(c, lab);
  KvMeasurementColorSetAttribute(c, ill, m1);
  KvHandle values = KvArrayCreate();
  for (double v : {95.0, 0.2, -2.1}) {
    KvHandle n = KvStringCreateWithDouble(v);
    KvArrayAppendValue(values, n);
    KvRelease(n);
  }
  // The list is copied at this call, so clearing the caller's array afterwards must leave the
  // three numbers readable through the colour.
  KvMeasurementColorSetValues(c, values);
  KvArrayRemoveAllValues(values);  // the colour kept its own values
  KvRelease(values);
  KvMeasurementAddColor(m, c);
  KvMeasurementSetMode(m, mode);
  KvMeasurementSetName(m, name);
  KvMeasurementSetAddMeasurement(set, m);
  KvMeasurementSetSetName(set, name);
  // After these two releases the set alone keeps the measurement alive, and the measurement its
  // colour. The handles read below are borrowed, so the set has to be released last.
  KvRelease(c);
  KvRelease(m);

  EXPECT_EQ(KvMeasurementSetGetCount(set), 1);
  EXPECT_EQ(text(KvMeasurementSetGetName(set)), "Patch 1");
  KvHandle got = KvMeasurementSetGetMeasurementAtIndex(set, 0);
  EXPECT_EQ(text(KvMeasurementGetMode(got)), "Reflective");
  EXPECT_EQ(KvMeasurementGetColorCount(got), 1);
  KvHandle colour = KvMeasurementGetColorAtIndex(got, 0);
  EXPECT_EQ(text(KvMeasurementColorGetColorSpace(colour)), "Lab");
  EXPECT_EQ(text(KvMeasurementColorGetAttribute(colour, ill)), "M1");
  Str absent("Geometry");
  EXPECT_EQ(KvMeasurementColorGetAttribute(colour, absent), 0);
  KvHandle v1 = KvMeasurementColorCopyValues(colour), v2 = KvMeasurementColorCopyValues(colour);
  EXPECT_NE(v1, v2);
  EXPECT_EQ(KvArrayGetCount(v1), 3);
  EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(v1, 2)), -2.1);
  // Each call made its own array: releasing v1 must leave v2 with its three values.
  KvRelease(v1);
  EXPECT_EQ(KvArrayGetCount(v2), 3);
  KvRelease(v2);
  EXPECT_EQ(KvMeasurementGetColorAtIndex(got, 1), 0);
  EXPECT_EQ(KvMeasurementSetGetMeasurementAtIndex(set, -1), 0);
  KvRelease(set);
}

TEST_F(ValueTypes, CommandsResponsesAndReceipts) {
  Str name("SetMode"), key("Mode"), value("ScanningReflectance"), note("note"), tag("Measuring");
  KvHandle cmd = KvDeviceCommandCreate(name);
  KvDeviceCommandSetArgument(cmd, key, value);
  KvDeviceCommandSetArgument(cmd, note, tag);
  // The mode set above has to survive this call, so a null value neither clears nor removes an
  // existing argument.
  KvDeviceCommandSetArgument(cmd, key, 0);  // a missing value changes nothing
  EXPECT_EQ(text(KvDeviceCommandGetArgument(cmd, key)), "ScanningReflectance");
  EXPECT_EQ(KvDeviceCommandCopyMeasurementSet(cmd), 0);

  KvHandle response = KvDeviceCommandResponseCreate(cmd);
  KvDeviceCommandResponseSetCode(response, 5);
  EXPECT_EQ(KvDeviceCommandResponseGetCode(response), 5);
  EXPECT_FALSE(KvDeviceCommandResponseContainsMeasurementSet(response));
  // Without a set the copy gives 0, and the Contains call is the way to ask beforehand.
  EXPECT_EQ(KvDeviceCommandResponseCopyMeasurementSet(response), 0);
  EXPECT_EQ(KvDeviceCommandResponseGetData(response), 0);
  KvHandle set = KvMeasurementSetCreate();
  KvDeviceCommandResponseSetMeasurementSet(response, set);
  KvRelease(set);
  EXPECT_TRUE(KvDeviceCommandResponseContainsMeasurementSet(response));
  // Each copy of the command is a new owned object with the same content.
  KvHandle c1 = KvDeviceCommandResponseCopyCommand(response);
  KvHandle c2 = KvDeviceCommandResponseCopyCommand(response);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(text(KvDeviceCommandGetCommand(c1)), "SetMode");
  EXPECT_EQ(text(KvDeviceCommandGetArgument(c2, note)), "Measuring");
  // A count of 1 means the caller is the sole owner, so c1 and c2 each need a release of their
  // own.
  EXPECT_EQ(KvSimulatorGetRetainCount(c1), 1);
  KvRelease(c1);
  KvRelease(c2);
  KvRelease(response);
  KvRelease(cmd);

  Str ctx("mine");
  KvHandle r1 = KvReceiptCreate(ctx), r2 = KvReceiptCreate(0);
  EXPECT_EQ(text(KvReceiptGetContext(r1)), "mine");
  KvReceiptSetContext(r2, ctx);
  EXPECT_EQ(text(KvReceiptGetContext(r2)), "mine");
  EXPECT_EQ(KvCompareObjects(r1, r1), 0);
  // Both receipts carry the same context by now, yet they differ, so equal contexts do not make
  // receipts equal.
  EXPECT_NE(KvCompareObjects(r1, r2), 0);
  KvRelease(r1);
  KvRelease(r2);
}

// Four kinds of bad handle go through every call: null, released, a number no create call
// returned, and a live object of another type.
TEST_F(ValueTypes, BadHandlesGiveEmptyResultsNeverACrash) {
  KvHandle dead = KvStringCreateWithCString("gone");
  KvRelease(dead);
  KvHandle wrongKind = KvArrayCreate();
  for (KvHandle h : {KvHandle(0), dead, KvHandle(12345), wrongKind}) {
    // wrongKind really is an array, so the array getter is not a mismatch for it and is left out.
    if (h != wrongKind) {
      EXPECT_EQ(KvArrayGetCount(h), 0);
    }
    EXPECT_EQ(KvStringGetCString(h), nullptr);
    EXPECT_EQ(KvDictionaryGetCount(h), 0);
    EXPECT_EQ(KvMeasurementSetGetCount(h), 0);
    EXPECT_EQ(KvDeviceGetName(h), 0);
    EXPECT_FALSE(KvDeviceGetConnected(h));
    EXPECT_EQ(KvDeviceSendMeasureCommand(h), 0);
    // The fallback here is a named result code, so a caller that checks only the code does not
    // mistake a bad handle for a response.
    EXPECT_EQ(KvDeviceCommandResponseGetCode(h), KV_RESULT_NOT_CONNECTED);
    EXPECT_EQ(KvDeviceCenterGetDeviceByName(h, h), 0);
    KvArrayAppendValue(h, h);
    KvMeasurementAddColor(h, h);
    KvDeviceCommandSetArgument(h, h, h);
    KvShow(h);
  }
  EXPECT_EQ(KvCopy(0), 0);
  EXPECT_EQ(KvCopyDescription(dead), 0);
  // Null differs from a live object but equals itself.
  EXPECT_NE(KvCompareObjects(0, wrongKind), 0);
  EXPECT_EQ(KvCompareObjects(0, 0), 0);
  KvRelease(wrongKind);
}

TEST_F(ValueTypes, DescriptionsAndTheLog) {
  std::string path = std::string(std::getenv("HOME")) + "/kv.log";
  KvLogSetOutputFile(path.c_str());
  Str s("Qe Tarvo");
  KvShow(s);
  KvLogInfo("line two\n", 0);
  // Ends the redirection before the file is read, so that the text compared below is complete.
  KvLogSetOutputFile(nullptr);
  std::ifstream in(path);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // KvShow ended its text with a newline of its own, while KvLogInfo wrote its text as given,
  // without adding a second one.
  EXPECT_EQ(all, "Qe Tarvo\nline two\n");
  KvHandle d = KvCopyDescription(s);
  EXPECT_EQ(text(d), "Qe Tarvo");
  KvRelease(d);
}

} // namespace
