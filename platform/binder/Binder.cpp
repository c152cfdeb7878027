#include "Binder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vdt::binder {

FunctionNotFoundException::FunctionNotFoundException(std::string function, std::string library,
                                                     std::string reason)
    : std::runtime_error("Function not found: " + function + " in library " + library +
                         (reason.empty() ? std::string() : " (" + reason + ")")),
      function_(std::move(function)),
      library_(std::move(library)) {}

std::string executableFolder() {
  // The running program does not move: its folder is looked up once, not at
  // every call into a library.
  static const std::string folder = [] {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
  }();
  if (folder.empty())
    return std::filesystem::current_path().string();
  return folder;
}

Library::Library(std::string envVar, std::string relativePath)
    : envVar_(std::move(envVar)), relativePath_(std::move(relativePath)) {}

std::string Library::path() const {
  if (const char* over = std::getenv(envVar_.c_str()); over && *over)
    return over;
  if (!relativePath_.empty() && relativePath_.front() == '/')
    return relativePath_;
  return (std::filesystem::path(executableFolder()) / relativePath_).lexically_normal().string();
}

void* Library::handle(std::string& error) {
  std::lock_guard lock(mutex_);
  return handleLocked(error);
}

void* Library::handleLocked(std::string& error) {
  // Asked at every call: the override is read, the default path made once.
  const char* over = std::getenv(envVar_.c_str());
  if (!(over && *over) && defaultPath_.empty())
    defaultPath_ = path();
  // Without an override, a library loaded from the default path is the one
  // wanted: the paths need no comparing at every call.
  if (!(over && *over) && handle_ && loadedDefault_)
    return handle_;
  const std::string_view wanted = over && *over ? std::string_view(over) : std::string_view(defaultPath_);
  if (handle_ && loadedPath_ == wanted)
    return handle_;
  // A library that could not be loaded is not tried again from the same path
  // until reset(): without it every engine call of a colour-by-colour loop
  // paid a failed load and its message.
  if (!failedPath_.empty() && failedPath_ == wanted) {
    error = failedError_;
    return nullptr;
  }
  // Loaded libraries are never closed: callbacks and objects they made may
  // outlive any wrapper, and sanitizer reports need the mapping to stay.
  const std::string chosen(wanted);
  void* h = ::dlopen(chosen.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = ::dlerror();
    error = e ? e : "cannot load";
    failedPath_ = chosen;
    failedError_ = error;
    return nullptr;
  }
  failedPath_.clear();
  if (h != handle_) {
    symbols_.clear();
    exported_.clear();
  }
  handle_ = h;
  loadedPath_ = chosen;
  loadedDefault_ = !(over && *over);
  return handle_;
}

void* Library::symbol(const char* name) {
  std::lock_guard lock(mutex_);
  return symbolLocked(loadedLocked(name), name);
}

void* Library::exportedSymbol(const char* name) {
  std::lock_guard lock(mutex_);
  void* h = loadedLocked(name);
  // A typed call's name is the literal VDT_FN made: found by its address,
  // without reading the name again.
  if (const auto found = exported_.find(name); found != exported_.end())
    return found->second;
  void* fn = symbolLocked(h, name);
  exported_.emplace(name, fn);
  return fn;
}

void* Library::loadedLocked(const char* name) {
  std::string error;
  void* h = handleLocked(error);
  if (!h)
    throw FunctionNotFoundException(name, failedPath_, error);
  return h;
}

void* Library::symbolLocked(void* h, const char* name) {
  // Engine calls come by the thousand per chart: each name is looked up in
  // the loaded library once.
  if (const auto found = symbols_.find(std::string_view(name)); found != symbols_.end())
    return found->second;
  ::dlerror();
  void* fn = ::dlsym(h, name);
  if (!fn)
    throw FunctionNotFoundException(name, path(), "no such exported function");
  symbols_.emplace(name, fn);
  return fn;
}

bool Library::available() {
  std::string error;
  return handle(error) != nullptr;
}

void Library::reset() {
  std::lock_guard lock(mutex_);
  handle_ = nullptr;
  loadedPath_.clear();
  loadedDefault_ = false;
  failedPath_.clear();
  failedError_.clear();
  symbols_.clear();
  exported_.clear();
}

Library& vantor() {
  static Library lib("VDT_VANTOR_LIBRARY", "../Frameworks/libVantor.so");
  return lib;
}

Library& vantorDigitalCamera() {
  static Library lib("VDT_VANTORDIGITALCAMERA_LIBRARY", "../Frameworks/libVantorDigitalCamera.so");
  return lib;
}

Library& korvelDevice() {
  static Library lib("VDT_KORVELDEVICE_LIBRARY", "../Frameworks/libKorvelDevice.so");
  return lib;
}

Library& marluneColor() {
  static Library lib("VDT_MARLUNECOLOR_LIBRARY", "../Frameworks/libMarluneColor.so");
  return lib;
}

Library& swatchform() {
  static Library lib("VDT_SWATCHFORM_LIBRARY", "../Frameworks/Swatchform.so");
  return lib;
}

Library& pressel() {
  static Library lib("VDT_PRESSEL_LIBRARY", "../Frameworks/libPressel.so");
  return lib;
}

Library& korvelStandard() {
  static Library lib("VDT_KORVELSTANDARD_LIBRARY", "../Frameworks/libKorvelStandard.so");
  return lib;
}

Library& nocto() {
  static Library lib("VDT_NOCTO_LIBRARY", "../Frameworks/Nocto.so");
  return lib;
}

Library& virtualMonitor() {
  static Library lib("VDT_VIRTUALMONITOR_LIBRARY", "../Frameworks/libVirtualMonitor.so");
  return lib;
}

Library& quillonDDC() {
  static Library lib("VDT_QUILLONDDC_LIBRARY", "../Frameworks/libQuillonDDC.so");
  return lib;
}

Library& temperon() {
  static Library lib("VDT_TEMPERON_LIBRARY", "../Frameworks/libTemperon.so");
  return lib;
}

} // namespace vdt::binder
