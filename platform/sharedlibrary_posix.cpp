#include "sharedlibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

std::string lastError() {
  const char* text = dlerror();
  return text ? text : "unknown reason";
}

}  // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::load(const std::filesystem::path& path, std::string& reason) {
  // A name without a slash would make the loader search its folders; the
  // working folder's file is meant.
  const std::filesystem::path exact = path.has_parent_path() ? path : std::filesystem::path(".") / path;
  dlerror();
  void* handle = dlopen(exact.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    reason = lastError();
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::symbol(const std::string& name, std::string& reason) const {
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  if (!address) reason = lastError();
  return address;
}

}  // namespace platform
