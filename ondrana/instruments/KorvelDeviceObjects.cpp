/*
 * Implements the C++ objects over the framework's counted references and turns its results into
 * standard strings, vectors and maps. Type holds the reference and does the counting; the other
 * wrappers check that reference, call a kv function and convert what comes back. An owned result
 * goes through adopt or OwnedReference, a borrowed one is wrapped directly so that the wrapper
 * takes its own reference. Where a wrapper has to be returned, a framework result of 0 raises
 * DeviceException, while many text and attribute getters answer with a default instead.
 */
#include "instruments/KorvelDeviceObjects.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace KorvelDevice {

namespace {

// Used when a wrapper itself holds no reference; kNullValue is for a 0 that was passed in or
// returned by the framework.
const char* const kNullTypeRef = "NULL KvTypeRef";
const char* const kNullValue = "NULL value";
const char* const kOutOfBounds = "Out of bounds";
const char* const kBadSpectralRange = "Invalid number of indexes in spectral range";

// Wraps a Create or Copy result: the wrapper takes its own reference and the
// creator's goes back, so the wrapper's is the only one.
template <typename Wrapper>
Wrapper adopt(KvTypeRef created) {
  // Declared before the wrapper is built, so the creator's reference goes back even if the
  // wrapper's constructor throws. The count runs 1 from the creator, 2 once the wrapper has
  // retained, and 1 again when owned goes out of scope.
  OwnedReference owned(created);
  return Wrapper(created, true);
}

// Leading decimal number of a text, independent of the process locale.
double decimalValue(const std::string& text) {
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped first. "
  // +3.5 nm" gives 3.5; a text with no number at the front leaves value at 0.
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t')
    ++begin;
  if (*begin == '+')
    ++begin;
  double value = 0;
  std::from_chars(begin, text.c_str() + text.size(), value);
  return value;
}

// The whole-number counterpart of decimalValue: "12abc" gives 12 and "abc" gives 0. A number too
// large for long long also leaves 0.
int leadingInteger(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t')
    ++begin;
  if (*begin == '+')
    ++begin;
  long long value = 0;
  std::from_chars(begin, text.c_str() + text.size(), value);
  return int(value);
}

// These tests check for 0 first, so the result of a lookup can be passed in directly.
bool isString(KvTypeRef o) { return o && kv::KvGetTypeID(o) == kv::KvStringGetTypeID(); }
bool isNumber(KvTypeRef o) { return o && kv::KvGetTypeID(o) == kv::KvNumberGetTypeID(); }
bool isDictionary(KvTypeRef o) { return o && kv::KvGetTypeID(o) == kv::KvDictionaryGetTypeID(); }
bool isArray(KvTypeRef o) { return o && kv::KvGetTypeID(o) == kv::KvArrayGetTypeID(); }

} // namespace

// A macro and not a function, so that line, function and file are those of the place that fails.
#define KV_FAIL(message) throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, message)
// The do-while wrapper makes the check a single statement that needs its semicolon, so it also
// works under an if with an else.
#define KV_CHECK_SELF()                  \
  do {                                   \
    if (reference() == 0)                \
      KV_FAIL(kNullTypeRef);             \
  } while (false)

DeviceException::DeviceException(int line, std::string function, std::string file, std::string message)
    : line(line), function(std::move(function)), file(std::move(file)), message(std::move(message)) {
  // this-> is needed below: the parameters share the members' names and have already been moved
  // from. A failure while logging is swallowed so that it cannot replace the exception being
  // built.
  try {
    kv::KvLogWithLevel(kv::KvLogGetLevel(), "DeviceException in '%s' at line %d in function '%s'\n",
                       this->file.c_str(), this->line, this->function.c_str());
  } catch (...) {
    // Without the framework there is no log to write to.
  }
}

// ---- Type ------------------------------------------------------------------

Type::Type(KvTypeRef reference, bool releaseOnDeallocate) {
  // A reference is taken in both cases; releaseOnDeallocate decides whether deallocate gives it
  // back. The caller's own reference is untouched, which is why a borrowed result can be passed
  // directly and a created one needs adopt.
  if (reference == 0)
    KV_FAIL(kNullValue);
  kv::KvRetain(reference);
  reference_ = reference;
  releaseOnDeallocate_ = releaseOnDeallocate;
}

// Copying shares the framework object and does not clone it, so a change made through one wrapper
// shows through the other. A wrapper whose reference has been cleared cannot be copied.
Type::Type(const Type& other) {
  if (other.reference_ == 0)
    KV_FAIL(kNullTypeRef);
  kv::KvRetain(other.reference_);
  reference_ = other.reference_;
  // The copy gives back the reference it took.
  releaseOnDeallocate_ = true;
}

Type& Type::operator=(const Type& other) {
  // Both sides must hold a reference, so a wrapper emptied by deallocate cannot be filled again by
  // assignment.
  if (other.reference_ == 0 || reference_ == 0)
    KV_FAIL(kNullTypeRef);
  if (this == &other)
    return *this;
  // Take the new reference before giving the old one back: both may be the
  // same framework object.
  kv::KvRetain(other.reference_);
  deallocate();
  reference_ = other.reference_;
  releaseOnDeallocate_ = true;
  return *this;
}

Type::~Type() {
  try {
    deallocate();
  } catch (...) {
  }
}

// The members are cleared before the release, so a second call, or one after a release that threw,
// finds nothing left to give back.
void Type::deallocate() {
  const KvTypeRef reference = reference_;
  const bool release = releaseOnDeallocate_;
  reference_ = 0;
  releaseOnDeallocate_ = false;
  if (release && reference)
    kv::KvRelease(reference);
}

bool Type::isEqualTo(const Type& other) const {
  KV_CHECK_SELF();
  // Leaves the comparison to the framework, so two wrappers with different references may still be
  // equal.
  return kv::KvEqual(reference_, other.reference_);
}

void Type::checkReference(const char* function) const {
  // The caller supplies its function name, since the name taken here would be that of
  // checkReference.
  if (reference_ == 0)
    throw DeviceException(__LINE__, function, __FILE__, kNullTypeRef);
}

// ---- Receipt ---------------------------------------------------------------

Receipt Receipt::create(const std::string& text) {
  // A named variable, so the framework string lives until the function returns, past the call that
  // uses it.
  FrameworkString t(text);
  const KvTypeRef receipt = kv::KvReceiptCreate(t.ref());
  if (!receipt)
    KV_FAIL(kNullValue);
  return adopt<Receipt>(receipt);
}

// ---- Command ---------------------------------------------------------------

Command Command::create(const std::string& name) {
  FrameworkString n(name);
  const KvTypeRef command = kv::KvDeviceCommandCreate(n.ref());
  if (!command)
    KV_FAIL(kNullValue);
  return adopt<Command>(command);
}

std::string Command::name() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceCommandGetCommandName(reference()));
}

std::string Command::devicePath() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceCommandGetDevicePath(reference()));
}

Receipt Command::receipt() const {
  KV_CHECK_SELF();
  const KvTypeRef receipt = kv::KvDeviceCommandGetReceipt(reference());
  if (!receipt)
    KV_FAIL(kNullValue);
  // The receipt is borrowed from the command, so it is wrapped directly. Using adopt here would
  // release a reference this code never took.
  return Receipt(receipt, true);
}

std::string Command::argumentForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  // A result of 0 becomes an empty text, so a missing argument and an empty one look the same to
  // the caller.
  return textOf(kv::KvDeviceCommandGetArgument(reference(), k.ref()));
}

double Command::floatAttributeForKey(const std::string& key) const {
  const std::string text = argumentForKey(key);
  // 0.0 stands for a missing argument as well as for a text without a number at its start.
  return text.empty() ? 0.0 : decimalValue(text);
}

// The value comes first and the key second. Both are strings, so the compiler will not notice
// swapped arguments.
void Command::setArgumentForKey(const std::string& value, const std::string& key) {
  KV_CHECK_SELF();
  FrameworkString k(key);
  FrameworkString v(value);
  kv::KvDeviceCommandSetArgument(reference(), k.ref(), v.ref());
}

void Command::setIntArgumentForKey(int value, const std::string& key) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  setArgumentForKey(buffer, key);
}

void Command::setFloatArgumentForKey(float value, const std::string& key) {
  // "%f" with six decimals, but always with a decimal point: the framework
  // reads numbers independently of the process locale.
  char buffer[1024];
  // One byte is held back for the terminator, which std::to_chars does not write. 0.5 becomes
  // "0.500000"; the largest float has 39 digits before the point and still fits easily.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, double(value), std::chars_format::fixed, 6);
  *result.ptr = '\0';
  setArgumentForKey(buffer, key);
}

// ---- Data ------------------------------------------------------------------

Data Data::dataWithBytes(const void* bytes, int64_t length) {
  const KvTypeRef data = kv::KvDataCreateWithBytes(bytes, length);
  if (!data)
    KV_FAIL(kNullValue);
  return adopt<Data>(data);
}

std::vector<std::map<std::string, std::string>> Data::arrayFromData() const {
  KV_CHECK_SELF();
  std::vector<std::map<std::string, std::string>> result;
  // Keeps the decoded array alive to the end of the function, because the dictionaries, keys and
  // values read below are borrowed from it.
  OwnedReference decoded(kv::KvCoderCopyDecodedObjectFromData(reference()));
  // Data that decodes to something else, or to nothing, gives an empty list and no exception.
  if (!isArray(decoded.ref()))
    return result;
  const int64_t count = kv::KvArrayGetCount(decoded.ref());
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef dictionary = kv::KvArrayGetValueAtIndex(decoded.ref(), i);
    // Other elements are skipped, so the list can be shorter than the array and its positions need
    // not match.
    if (!isDictionary(dictionary))
      continue;
    std::map<std::string, std::string> entry;
    const int64_t n = kv::KvDictionaryGetCount(dictionary);
    for (int64_t k = 0; k < n; ++k) {
      const KvTypeRef key = kv::KvDictionaryGetKeyAtIndex(dictionary, k);
      const KvTypeRef value = kv::KvDictionaryGetObjectForKey(dictionary, key);
      // A value that is not a string keeps its key with an empty text, whereas Device::attributes
      // drops such an entry.
      entry[textOf(key)] = isString(value) ? textOf(value) : std::string();
    }
    result.push_back(std::move(entry));
  }
  return result;
}

// ---- MeasurementRep --------------------------------------------------------

std::string MeasurementRep::attributeForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  return textOf(kv::KvMeasurementColorGetAttribute(reference(), k.ref()));
}

int MeasurementRep::intAttributeForKey(const std::string& key) const {
  const std::string text = attributeForKey(key);
  // Returns 0 for a missing attribute, so it cannot be told apart from a stored "0".
  return text.empty() ? 0 : leadingInteger(text);
}

std::string MeasurementRep::colorspace() const {
  KV_CHECK_SELF();
  return textOf(kv::KvMeasurementColorGetColorSpace(reference()));
}

SpectralRange MeasurementRep::spectralRange() const {
  KV_CHECK_SELF();
  OwnedReference range(kv::KvMeasurementColorCopySpectralRange(reference()));
  if (!range.ref())
    KV_FAIL(kNullValue);
  // The array must hold exactly the start and the end, both read as strings below.
  if (kv::KvArrayGetCount(range.ref()) != 2)
    KV_FAIL(kBadSpectralRange);
  SpectralRange result;
  result.start = kv::KvStringGetDoubleValue(kv::KvArrayGetValueAtIndex(range.ref(), 0));
  result.end = kv::KvStringGetDoubleValue(kv::KvArrayGetValueAtIndex(range.ref(), 1));
  // The step is fixed and not read from the framework. A range from 380 to 730 would thus stand
  // for (730 - 380) / 10 + 1 = 36 values.
  result.step = 10;
  return result;
}

std::vector<double> MeasurementRep::values() const {
  KV_CHECK_SELF();
  const int64_t count = kv::KvMeasurementColorGetNumberOfValues(reference());
  if (count <= 0)
    return {};
  std::vector<double> buffer(size_t(count), 0.0);
  const int64_t written = kv::KvMeasurementColorGetDoubleValues(reference(), buffer.data(), count);
  // A partial read gives an empty vector, so callers never get real values padded with the zeros
  // the buffer was filled with.
  if (written != count)
    return {};
  return buffer;
}

// ---- Measurement -----------------------------------------------------------

Measurement::Measurement(KvTypeRef reference, bool releaseOnDeallocate) : Type(reference, releaseOnDeallocate) {
  // The list is built once per object, so representationAtIndex can return a reference to a stored
  // element.
  buildRepresentations();
}

// The copy reads the colors from the framework again through its own reference and does not copy
// the list.
Measurement::Measurement(const Measurement& other) : Type(other) { buildRepresentations(); }

Measurement& Measurement::operator=(const Measurement& other) {
  // Runs first because it throws when either side has no reference; the old list is then still
  // untouched.
  Type::operator=(other);
  if (this != &other) {
    // buildRepresentations appends, so without the clear the old measurement's colors would stay
    // in front of the new ones. On self-assignment the list is already right and is left alone.
    representations_.clear();
    buildRepresentations();
  }
  return *this;
}

void Measurement::buildRepresentations() {
  const int64_t count = kv::KvMeasurementGetColorCount(reference());
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef color = kv::KvMeasurementGetColorAtIndex(reference(), i);
    // A color of 0 is skipped, so positions in the list can lie below the framework's indexes. The
    // colors are borrowed, and each stored wrapper takes its own reference.
    if (color)
      representations_.emplace_back(color, true);
  }
}

MeasurementRep Measurement::representationForColorspace(const std::string& colorspace) const {
  KV_CHECK_SELF();
  FrameworkString space(colorspace);
  // Asks the framework for one color and throws when there is none; representationsForColorspace
  // searches the stored list and returns an empty vector instead.
  const KvTypeRef color = kv::KvMeasurementGetColorForColorSpace(reference(), space.ref());
  if (!color)
    KV_FAIL(kNullValue);
  return MeasurementRep(color, true);
}

const MeasurementRep& Measurement::representationAtIndex(size_t index) const {
  KV_CHECK_SELF();
  if (index >= representations_.size())
    KV_FAIL(kOutOfBounds);
  // The reference stays valid until this measurement is assigned to or destroyed.
  return representations_[index];
}

std::vector<MeasurementRep> Measurement::representationsForColorspace(const std::string& colorspace) const {
  KV_CHECK_SELF();
  std::vector<MeasurementRep> result;
  // The comparison is exact and case-sensitive. The matches are copied, so they remain usable
  // after the measurement is gone.
  for (const MeasurementRep& rep : representations_)
    if (rep.colorspace() == colorspace)
      result.push_back(rep);
  return result;
}

std::string Measurement::mode() const {
  KV_CHECK_SELF();
  return textOf(kv::KvMeasurementGetMode(reference()));
}

std::vector<std::string> Measurement::availableColorspaceRepresentations() const {
  KV_CHECK_SELF();
  OwnedReference spaces(kv::KvMeasurementCopyColorSpaces(reference()));
  if (!spaces.ref())
    KV_FAIL(kNullValue);
  std::vector<std::string> result;
  std::set<std::string> seen;
  const int64_t count = kv::KvArrayGetCount(spaces.ref());
  for (int64_t i = 0; i < count; ++i) {
    std::string name = textOf(kv::KvArrayGetValueAtIndex(spaces.ref(), i));
    // The set detects repeats while the vector keeps the order of first appearance: A, B, A gives
    // A, B. The insert copies the name, so it can still be moved afterwards.
    if (seen.insert(name).second)
      result.push_back(std::move(name));
  }
  return result;
}

// ---- Device ----------------------------------------------------------------

std::string Device::path() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceGetPath(reference()));
}

std::string Device::serialNumber() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceGetSerialNumber(reference()));
}

std::string Device::mode() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceGetMode(reference()));
}

std::string Device::displayName() const {
  KV_CHECK_SELF();
  return textOf(kv::KvDeviceGetDisplayName(reference()));
}

std::vector<std::string> Device::modes() const {
  KV_CHECK_SELF();
  std::vector<std::string> result;
  const KvTypeRef array = kv::KvDeviceGetModes(reference());
  // No mode array counts as no modes, not as an error. The array is borrowed from the device, so
  // nothing is released here.
  if (!array)
    return result;
  const int64_t count = kv::KvArrayGetCount(array);
  for (int64_t i = 0; i < count; ++i)
    result.push_back(textOf(kv::KvArrayGetValueAtIndex(array, i)));
  return result;
}

bool Device::enabled() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetEnabled(reference());
}

bool Device::connected() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetConnected(reference());
}

bool Device::available() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetAvailable(reference());
}

bool Device::softwareMeasurementAvailable() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetSoftwareMeasureAvailable(reference());
}

KvCalibrationStatus Device::calibrationStatus() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetCalibrationStatus(reference());
}

KvDeviceChangeFlags Device::changesSinceLastUpdate() const {
  KV_CHECK_SELF();
  return kv::KvDeviceGetChanges(reference());
}

std::string Device::stringAttributeForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  const KvTypeRef value = kv::KvDeviceGetAttributeForKey(reference(), k.ref());
  // A number gives an empty text as well; read such an attribute with one of the typed getters.
  return isString(value) ? textOf(value) : std::string();
}

bool Device::intAttributeForKey(const std::string& key, int& value) const {
  KV_CHECK_SELF();
  // The result is true whenever the attribute exists, even if it is neither number nor string;
  // value then stays -1. When the attribute is missing the result is false and value is 14, so
  // check the result before using the value.
  value = -1;
  FrameworkString k(key);
  const KvTypeRef attribute = kv::KvDeviceGetAttributeForKey(reference(), k.ref());
  if (!attribute) {
    value = 14;
    return false;
  }
  if (isNumber(attribute))
    value = int(kv::KvNumberGetInteger(attribute));
  else if (isString(attribute))
    value = int(kv::KvStringGetIntValue(attribute));
  return true;
}

int Device::intAttributeForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  const KvTypeRef attribute = kv::KvDeviceGetAttributeForKey(reference(), k.ref());
  // -1 stands for a missing attribute, one of another type, or a stored -1. The overload with the
  // output parameter can at least report a missing one.
  if (!attribute)
    return -1;
  if (isNumber(attribute))
    return int(kv::KvNumberGetInteger(attribute));
  if (isString(attribute))
    return int(kv::KvStringGetIntValue(attribute));
  return -1;
}

bool Device::boolAttributeForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  const KvTypeRef attribute = kv::KvDeviceGetAttributeForKey(reference(), k.ref());
  // A missing attribute counts as true, while one that is neither number nor string counts as
  // false. A caller that must know whether the attribute exists cannot learn it here.
  if (!attribute)
    return true;
  if (isNumber(attribute))
    return kv::KvNumberGetBoolean(attribute);
  if (isString(attribute))
    return kv::KvStringGetBoolValue(attribute);
  return false;
}

float Device::floatAttributeForKey(const std::string& key) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  const KvTypeRef attribute = kv::KvDeviceGetAttributeForKey(reference(), k.ref());
  if (!attribute)
    return -1;
  if (isNumber(attribute))
    return kv::KvNumberGetFloat(attribute);
  // Parsed here and not by the framework, so "0.25" is read with a decimal point in any locale. A
  // string without a number gives 0, not the -1 used for a missing attribute.
  if (isString(attribute))
    return float(decimalValue(textOf(attribute)));
  return -1;
}

std::string Device::calibrationMatrix() const { return stringAttributeForKey("CalibrationMatrixToken"); }

std::map<std::string, std::string> Device::attributes() const {
  KV_CHECK_SELF();
  std::map<std::string, std::string> result;
  const KvTypeRef dictionary = kv::KvDeviceGetAttributes(reference());
  if (!isDictionary(dictionary))
    return result;
  const int64_t count = kv::KvDictionaryGetCount(dictionary);
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef key = kv::KvDictionaryGetKeyAtIndex(dictionary, i);
    const KvTypeRef value = kv::KvDictionaryGetObjectForKey(dictionary, key);
    // Numbers and nested dictionaries are left out, so the "Features" dictionary does not appear
    // here; features() reads that one.
    if (isString(value))
      result[textOf(key)] = textOf(value);
  }
  return result;
}

std::map<std::string, bool> Device::features() const {
  KV_CHECK_SELF();
  std::map<std::string, bool> result;
  const KvTypeRef dictionary = kv::KvDeviceGetAttributes(reference());
  if (!isDictionary(dictionary))
    return result;
  FrameworkString key("Features");
  // The flags sit one level down, in a dictionary stored under the key "Features". If either level
  // is missing or is not a dictionary, the map stays empty.
  const KvTypeRef features = kv::KvDictionaryGetObjectForKey(dictionary, key.ref());
  if (!isDictionary(features))
    return result;
  const int64_t count = kv::KvDictionaryGetCount(features);
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef name = kv::KvDictionaryGetKeyAtIndex(features, i);
    const KvTypeRef value = kv::KvDictionaryGetObjectForKey(features, name);
    // A flag stored as anything but a number is left out, so an absent name does not mean the same
    // as false.
    if (isNumber(value))
      result[textOf(name)] = kv::KvNumberGetBoolean(value);
  }
  return result;
}

Receipt Device::sendCommand(const Command& command) const {
  KV_CHECK_SELF();
  // The command's reference is checked as well as the device's, so neither reaches the framework
  // as 0.
  if (command.reference() == 0)
    KV_FAIL(kNullTypeRef);
  const KvTypeRef receipt = kv::KvDeviceSendCommand(reference(), command.reference());
  if (!receipt)
    KV_FAIL(kNullValue);
  return Receipt(receipt, true);
}

// The key comes first here, unlike in Command::setArgumentForKey.
Receipt Device::sendSetAttributeCommand(const std::string& key, const std::string& value) const {
  KV_CHECK_SELF();
  FrameworkString k(key);
  FrameworkString v(value);
  const KvTypeRef receipt = kv::KvDeviceSendSetAttributeCommand(reference(), k.ref(), v.ref());
  if (!receipt)
    KV_FAIL(kNullValue);
  return Receipt(receipt, true);
}

// ---- CommandResponse -------------------------------------------------------

Command CommandResponse::command() const {
  KV_CHECK_SELF();
  const KvTypeRef command = kv::KvDeviceCommandResponseCopyCommand(reference());
  if (!command)
    KV_FAIL(kNullValue);
  // The response hands out a copy that belongs to the caller, hence adopt and not the direct
  // wrapping used for receipts.
  return adopt<Command>(command);
}

// Builds a temporary command for the lookup, so it throws when the response has no command.
std::string CommandResponse::devicePath() const { return command().devicePath(); }

int CommandResponse::errorCode() const {
  KV_CHECK_SELF();
  return int(kv::KvDeviceCommandResponseGetCode(reference()));
}

bool CommandResponse::containsMeasurements() const {
  KV_CHECK_SELF();
  return kv::KvDeviceCommandResponseContainsMeasurementSet(reference());
}

std::vector<Measurement> CommandResponse::measurements() const {
  KV_CHECK_SELF();
  // The set must stay alive during the loop because its measurements are borrowed. Each
  // Measurement takes its own reference, so the returned vector does not depend on the set.
  OwnedReference set(kv::KvDeviceCommandResponseCopyMeasurementSet(reference()));
  if (!set.ref())
    KV_FAIL(kNullValue);
  std::vector<Measurement> result;
  const int64_t count = kv::KvMeasurementSetGetCount(set.ref());
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef measurement = kv::KvMeasurementSetGetMeasurementAtIndex(set.ref(), i);
    // Empty slots are skipped, so the vector may hold fewer measurements than the set's count.
    if (measurement)
      result.emplace_back(measurement, true);
  }
  return result;
}

Data CommandResponse::data() const {
  KV_CHECK_SELF();
  const KvTypeRef data = kv::KvDeviceCommandResponseGetData(reference());
  if (!data)
    KV_FAIL(kNullValue);
  // The data is borrowed from the response; the wrapper's own reference lets it outlive the
  // response.
  return Data(data, true);
}

#undef KV_CHECK_SELF
#undef KV_FAIL

} // namespace KorvelDevice
