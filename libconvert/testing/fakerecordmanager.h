#pragma once
// An in-process record manager for tests: Btrieve files held in memory by
// their paths, statuses put in place per file and operation, and a log of
// every call, so a test can build a project as data and check what the code
// asked of the engine.
//
//   auto fake = std::make_shared<FakeRecordManager>();
//   fake->addFile("/p/ABCDACT.P3", FakeRecordFile{244, 10, {encodeActivity(a), encodeActivity(b)}});
//   fake->setStatus("/p/ABCDREL.P3", kBtrieveOpen, 30);          // every open of that file answers 30
//   fake->setStatus("", kBtrieveVersion, 20, 1);                 // the next version request answers 20
//   const ScopedRecordManager engine(fake);                       // the process's engine for this scope
//   ...
//   EXPECT_EQ(fake->callTexts(), (std::vector<std::string>{"version", "open ABCDACT.P3", ...}));
//
// A position block holds the open file's number and the block's own current
// record, so copies of a block read the same file from positions of their own,
// and a closed file (or a stopped session) answers 3 to every block that still
// names it. Records are walked in the order they were added.
//
// With files on disk (the test engine library), a path not held in memory is
// read from a file written by writeFakeRecordFile.

#include "btrieve/recordmanager.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace prj_convert {

struct FakeRecordFile {
  // The length the statistics report; records may be shorter or longer.
  std::uint16_t recordLength = 0;
  // get equal compares this many leading bytes of a record with the key
  // buffer; 0: the file has no key.
  std::uint16_t keyLength = 0;
  std::vector<std::vector<std::uint8_t>> records;
};

struct FakeCall {
  std::uint16_t operation = 0;
  std::string path;               // the file opened or addressed; empty for version and stop
  std::vector<std::uint8_t> key;  // the key buffer up to its first NUL
  std::int8_t keyNumber = 0;
  std::uint32_t dataLength = 0;  // as it came in
  std::int16_t status = 0;

  // "open ABCDACT.P3", "getFirst ABCDACT.P3", "version", "stop": the
  // operation's name and the file's name without its folder.
  std::string text() const;
};

class FakeRecordManager : public RecordManager {
 public:
  FakeRecordManager();

  // Replaces any file of that path.
  void addFile(const std::string& path, FakeRecordFile file);
  void removeFile(const std::string& path);
  // Reads files not held in memory from the disk (writeFakeRecordFile's form).
  void setReadsDisk(bool readsDisk) { readsDisk_ = readsDisk; }

  // The next `times` operations of that kind on that file (any number of
  // them when negative) answer `status` instead of doing anything. The path
  // of version and stop is empty; an open is matched by the path it names.
  void setStatus(const std::string& path, std::uint16_t operation, std::int16_t status, int times = -1);
  void clearStatuses();

  void setLoaded(bool loaded) { loaded_ = loaded; }
  void setOpenRetry(BtrieveOpenRetry retry) { retry_ = retry; }

  // Benchmarks turn the log off: it grows with every call.
  void setLogsCalls(bool logsCalls) { logsCalls_ = logsCalls; }
  const std::vector<FakeCall>& calls() const { return calls_; }
  std::vector<std::string> callTexts() const;
  void clearCalls() { calls_.clear(); }
  const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }
  // Files opened and not yet closed.
  int openFileCount() const;

  bool isLoaded() const override { return loaded_; }
  std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& dataLength,
                    BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) override;
  BtrieveOpenRetry openRetry() const override { return retry_; }
  void pause(std::chrono::milliseconds duration) override { pauses_.push_back(duration); }

 private:
  struct OpenFile {
    std::string path;
    std::shared_ptr<const FakeRecordFile> records;
    bool open = true;
  };
  struct Injected {
    std::int16_t status;
    int times;
  };

  std::int16_t perform(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& dataLength,
                       BtrieveKeyBuffer key, OpenFile* file);
  OpenFile* fileOf(BtrievePositionBlock position);
  std::optional<std::int16_t> injected(const std::string& path, std::uint16_t operation);
  std::shared_ptr<const FakeRecordFile> findFile(const std::string& path);

  std::map<std::string, std::shared_ptr<const FakeRecordFile>> files_;
  std::map<std::pair<std::string, std::uint16_t>, Injected> statuses_;
  std::vector<OpenFile> opened_;  // numbered from 1 in position blocks
  std::vector<FakeCall> calls_;
  std::vector<std::chrono::milliseconds> pauses_;
  bool loaded_ = true;
  bool readsDisk_ = false;
  bool logsCalls_ = true;
  BtrieveOpenRetry retry_{1, std::chrono::milliseconds(0)};
};

// The name of an operation as callTexts writes it: "open", "close",
// "getEqual", "getNext", "getFirst", "stat", "stop", "version", or its number.
std::string fakeOperationName(std::uint16_t operation);

// Writes `file` where a disk-reading fake finds it. Its first record starts at
// byte 3080, so a DIR.P3 written here carries its title at byte 3188, where
// the title is read straight from the file without the engine.
bool writeFakeRecordFile(const std::filesystem::path& path, const FakeRecordFile& file);
std::optional<FakeRecordFile> readFakeRecordFile(const std::filesystem::path& path);

}  // namespace prj_convert
