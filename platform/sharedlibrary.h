#pragma once
// A shared library loaded at run time from exactly the file it names.
//
//   std::string reason;
//   auto library = platform::SharedLibrary::load("/opt/engine/libengine.so", reason);
//   if (!library) log(reason);
//   void* entry = library->symbol("ENTRY", reason);   // null, with the reason, when it lacks it
//
// All symbols are resolved at load time and none is made visible to other
// libraries. A relative path is taken from the working folder; no folder is
// ever searched.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class SharedLibrary {
 public:
  // Null, with the system's reason, when the file does not load.
  static std::unique_ptr<SharedLibrary> load(const std::filesystem::path& path, std::string& reason);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported symbol; null, with the system's reason, when
  // there is none.
  void* symbol(const std::string& name, std::string& reason) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace platform
