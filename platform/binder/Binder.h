#pragma once
// Reaches an outside library by exported name at the moment of each call.
//
// The programs never link the libraries they call: each call looks its
// function up by name, so a missing library or function shows up at that call
// as a FunctionNotFoundException naming both, and the call is not made.
// The library handle is kept between calls, and so are the addresses of the
// functions found in it, until another library is loaded in its place: a
// function that is missing is looked up again at every call. A library that
// cannot be loaded is not tried again from the same path until reset().

#include <functional>
#include <mutex>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vdt::binder {

// An exported function as a typed call sees it: its name, and the signature
// its library's own header declares. Made by VDT_FN from the declaration, so
// the name and the signature come from the same token and cannot drift apart;
// the name is that token's string literal, which a library keeps the found
// address under.
template <typename Signature>
struct Exported;

template <typename R, typename... Parameters>
struct Exported<R(Parameters...)> {
  using Signature = R(Parameters...);
  const char* name;
};

template <typename R, typename... Parameters>
struct Exported<R(Parameters..., ...)> {
  using Signature = R(Parameters..., ...);
  const char* name;
};

// The exported function fn of a library whose header is included (for the
// suite's own libraries, ExportedFunctions.h): VDT_FN(KvColorCreate).
#define VDT_FN(fn) (::vdt::binder::Exported<std::remove_pointer_t<decltype(&::fn)>>{#fn})

class FunctionNotFoundException : public std::runtime_error {
 public:
  FunctionNotFoundException(std::string function, std::string library, std::string reason);
  const std::string& function() const noexcept { return function_; }
  const std::string& library() const noexcept { return library_; }

 private:
  std::string function_;
  std::string library_;
};

// The folder of the running executable (from /proc/self/exe).
std::string executableFolder();

// One outside library, found in the running bundle's Contents/Frameworks
// (relative to the executable's folder) unless the environment variable names
// another path.
class Library {
 public:
  // relativePath is taken from the executable's folder, as
  // "../Frameworks/libVantor.so". An absolute path is used as it stands.
  Library(std::string envVar, std::string relativePath);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The path this library is loaded from: the environment override when set,
  // otherwise the path relative to the executable's folder.
  std::string path() const;

  // The address of an exported function; raises FunctionNotFoundException when
  // the library cannot be loaded or lacks the function.
  void* symbol(const char* name);

  template <typename Signature>
  Signature* function(const char* name) {
    return reinterpret_cast<Signature*>(symbol(name));
  }

  template <typename Signature>
  Signature* function(Exported<Signature> fn) {
    return reinterpret_cast<Signature*>(exportedSymbol(fn.name));
  }

  // Looks the function up and calls it with its declared signature:
  // lib.call(VDT_FN(KvColorGetColorSpace), color, &error). Arguments that the
  // declaration does not take fail to compile.
  template <typename Signature, typename... Args,
            std::enable_if_t<std::is_invocable_v<Signature*, Args...>, int> = 0>
  auto call(Exported<Signature> fn, Args&&... args) {
    return function<Signature>(fn.name)(std::forward<Args>(args)...);
  }

  // The same by name, with the signature written at the call; for libraries
  // whose declarations the programs do not have (test fakes among them).
  template <typename Signature, typename... Args>
  auto call(const char* name, Args&&... args) {
    return function<Signature>(name)(std::forward<Args>(args)...);
  }

  // Whether the library can be loaded now (no exception).
  bool available();

  // Tests: forget the loaded handle so the next call loads again (after the
  // override changed). The library itself stays mapped.
  void reset();

 private:
  void* handle(std::string& error);
  void* handleLocked(std::string& error);
  // symbol() for the name of an Exported, a string literal (VDT_FN): the
  // same text always stands at the same address.
  void* exportedSymbol(const char* name);
  void* symbolLocked(void* handle, const char* name);
  // The loaded library's handle; raises, naming the function asked for,
  // when it cannot be loaded.
  void* loadedLocked(const char* name);

  std::string envVar_;
  std::string relativePath_;
  std::mutex mutex_;
  void* handle_ = nullptr;
  std::string loadedPath_;
  // Whether handle_ was loaded from the default path (no override set).
  bool loadedDefault_ = false;
  // The path without an override, made once.
  std::string defaultPath_;
  // The path that last failed to load, and why, until reset().
  std::string failedPath_;
  std::string failedError_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  // Addresses found in handle_, by function name.
  std::unordered_map<std::string, void*, NameHash, std::equal_to<>> symbols_;
  // The same, by the address of an Exported's name.
  std::unordered_map<const char*, void*> exported_;
};

// The outside libraries of the suite, each in the bundle's Frameworks folder.
Library& vantor();        // libVantor: the colour engine
Library& vantorDigitalCamera();  // libVantorDigitalCamera: target recognition
Library& korvelDevice();  // KorvelDevice: the instrument framework
Library& marluneColor();  // libMarluneColor: colour books
Library& swatchform();    // Swatchform: palette files
Library& pressel();       // libPressel: prints chart pages
Library& korvelStandard(); // libKorvelStandard: calibration-standard conversions
Library& nocto();         // Nocto: the update framework
Library& virtualMonitor(); // libVirtualMonitor: the monitors behind the screens
Library& quillonDDC();    // libQuillonDDC: monitor adjustment over DDC/CI
Library& temperon();      // libTemperon: hardware calibration of monitors

} // namespace vdt::binder
