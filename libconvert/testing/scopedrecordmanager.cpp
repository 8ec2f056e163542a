#include "scopedrecordmanager.h"

#include <utility>

namespace prj_convert {

ScopedRecordManager::ScopedRecordManager(std::shared_ptr<RecordManager> manager)
    : ScopedRecordManager(manager ? RecordManagerFactory([manager] { return manager; }) : RecordManagerFactory()) {}

ScopedRecordManager::ScopedRecordManager(RecordManagerFactory factory)
    : previous_(setRecordManagerFactory(std::move(factory))) {
  // A manager left from before the scope would answer in place of this one.
  unloadBtrieveEngine();
}

ScopedRecordManager::~ScopedRecordManager() {
  setRecordManagerFactory(std::move(previous_));
  unloadBtrieveEngine();
}

}  // namespace prj_convert
