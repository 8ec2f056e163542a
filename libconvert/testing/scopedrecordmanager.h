#pragma once
// Makes a record manager the process's engine for a scope, and puts back the
// factory that was there when the scope ends.
//
//   auto fake = std::make_shared<FakeRecordManager>();
//   const ScopedRecordManager engine(fake);
//   const ScopedRecordManager none(nullptr);   // no engine at all

#include "btrieve/btrieveengine.h"

#include <cstddef>
#include <memory>

namespace prj_convert {

class ScopedRecordManager {
 public:
  explicit ScopedRecordManager(std::shared_ptr<RecordManager> manager);
  // No engine at all.
  explicit ScopedRecordManager(std::nullptr_t) : ScopedRecordManager(RecordManagerFactory()) {}
  // Any factory, such as libraryRecordManagerFactory(path).
  explicit ScopedRecordManager(RecordManagerFactory factory);
  ~ScopedRecordManager();
  ScopedRecordManager(const ScopedRecordManager&) = delete;
  ScopedRecordManager& operator=(const ScopedRecordManager&) = delete;

 private:
  RecordManagerFactory previous_;
};

}  // namespace prj_convert
