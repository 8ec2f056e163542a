/*
 * Answers record-manager calls from records held in memory or read from a disk form of its own,
 * and notes the calls it gets. A call first finds the open file its position block names, then
 * lets a status set for that path and operation answer in place of the work, and only otherwise
 * goes on to perform. An open adds an entry to opened_ and writes that entry's number into the
 * caller's block; later operations find the entry by that number and keep their current record in
 * the block itself. Entries are marked closed but never removed, so a number keeps its meaning for
 * the life of the object.
 */
#include "fakerecordmanager.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace prj_convert {

namespace {

// A position block begins with these four bytes, then the file number at 4 and the current record
// at 8. fileOf takes a block without the mark as naming no file.
constexpr std::uint8_t kBlockMark[4] = {'F', 'K', 'B', 'T'};
constexpr std::size_t kFileNumberAt = 4;
constexpr std::size_t kRecordAt = 8;  // the current record + 1; 0: no current record
constexpr std::size_t kStatLength = 281;
// The header fields end at byte 28; from there to this offset the file holds zeros.
constexpr std::size_t kFirstRecordOffset = 3080;
constexpr char kDiskMark[16] = {'O', 'R', 'V', 'F', 'A', 'K', 'E', 'B', 'T', 'R', 'I', 'E', 'V', 'E', '1', '\n'};

// Statuses of the engine that only this fake answers.
constexpr std::int16_t kInvalidFunction = 1;
constexpr std::int16_t kFileNotOpen = 3;
constexpr std::int16_t kInvalidKeyNumber = 6;
constexpr std::int16_t kPositionNotSet = 8;
constexpr std::int16_t kDataLengthError = 22;

// Shifting byte by byte gives little-endian order on any host and needs no alignment of the
// target.
void putUint32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getUint32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

void putUint16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t getUint16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// The name ends at the first NUL; a buffer without one is taken whole, so the search never runs
// past its end.
std::string keyText(BtrieveKeyBuffer key) {
  const auto end = std::find(key.begin(), key.end(), std::uint8_t{0});
  return std::string(key.begin(), end);
}

// Copies a record into the caller's buffer, never past the length it gave.
std::int16_t giveRecord(const std::vector<std::uint8_t>& record, void* data, std::uint32_t& dataLength) {
  const std::uint32_t capacity = data ? dataLength : 0;
  // A null buffer counts as capacity 0. A 244-byte record asked for with 100 bytes of room copies
  // 100, sets dataLength to 100 and answers 22; an exact fit answers Ok.
  const std::uint32_t length = std::min<std::uint32_t>(capacity, static_cast<std::uint32_t>(record.size()));
  if (length > 0) std::memcpy(data, record.data(), length);
  dataLength = length;
  return record.size() > capacity ? kDataLengthError : kBtrieveStatusOk;
}

}  // namespace

std::string fakeOperationName(std::uint16_t operation) {
  switch (operation) {
    case kBtrieveOpen:
      return "open";
    case kBtrieveClose:
      return "close";
    case kBtrieveGetEqual:
      return "getEqual";
    case kBtrieveGetNext:
      return "getNext";
    case kBtrieveGetFirst:
      return "getFirst";
    case kBtrieveStat:
      return "stat";
    case kBtrieveStop:
      return "stop";
    case kBtrieveVersion:
      return "version";
    default:
      return std::to_string(operation);
  }
}

std::string FakeCall::text() const {
  std::string result = fakeOperationName(operation);
  if (!path.empty()) result += " " + std::filesystem::path(path).filename().string();
  if (operation == kBtrieveGetEqual) {
    // The P3 keys are four blanks and a number.
    if (key.size() > 4 && key.size() <= 8 && std::equal(key.begin(), key.begin() + 4, "    ")) {
      // The logged key stops at its first NUL, so high zero bytes of the number may be absent and
      // count as zero: 0x2C 0x01 gives 44 + 256 = 300. The limit of eight bytes above keeps the
      // shift at 24 or less.
      std::uint32_t number = 0;
      for (std::size_t i = 4; i < key.size(); ++i) number |= static_cast<std::uint32_t>(key[i]) << (8 * (i - 4));
      result += " " + std::to_string(number);
    } else {
      result += " " + std::string(key.begin(), key.end());
    }
  }
  return result;
}

FakeRecordManager::FakeRecordManager() = default;

void FakeRecordManager::addFile(const std::string& path, FakeRecordFile file) {
  // Replacing the pointer rather than the records leaves files already open on the old contents,
  // since each open entry shares ownership of what it was opened with.
  files_[path] = std::make_shared<const FakeRecordFile>(std::move(file));
}

void FakeRecordManager::removeFile(const std::string& path) { files_.erase(path); }

void FakeRecordManager::setStatus(const std::string& path, std::uint16_t operation, std::int16_t status, int times) {
  statuses_[{path, operation}] = Injected{status, times};
}

void FakeRecordManager::clearStatuses() { statuses_.clear(); }

std::vector<std::string> FakeRecordManager::callTexts() const {
  std::vector<std::string> texts;
  texts.reserve(calls_.size());
  for (const FakeCall& call : calls_) texts.push_back(call.text());
  return texts;
}

int FakeRecordManager::openFileCount() const {
  // Two opens of one path are two entries and count twice, while copies of one position block
  // share a single entry.
  return static_cast<int>(std::count_if(opened_.begin(), opened_.end(), [](const OpenFile& f) { return f.open; }));
}

std::optional<std::int16_t> FakeRecordManager::injected(const std::string& path, std::uint16_t operation) {
  const auto found = statuses_.find({path, operation});
  if (found == statuses_.end()) return std::nullopt;
  // The status is copied first because the erase below ends the entry. Only a positive count runs
  // down: with times 2, two calls are answered and the third finds nothing; a negative count stays
  // until clearStatuses.
  const std::int16_t status = found->second.status;
  if (found->second.times > 0 && --found->second.times == 0) statuses_.erase(found);
  return status;
}

std::shared_ptr<const FakeRecordFile> FakeRecordManager::findFile(const std::string& path) {
  const auto found = files_.find(path);
  // Memory wins over the disk. A file from the disk is not kept in files_, so each open reads it
  // anew.
  if (found != files_.end()) return found->second;
  if (!readsDisk_) return nullptr;
  std::optional<FakeRecordFile> file = readFakeRecordFile(path);
  if (!file) return nullptr;
  return std::make_shared<const FakeRecordFile>(std::move(*file));
}

FakeRecordManager::OpenFile* FakeRecordManager::fileOf(BtrievePositionBlock position) {
  if (!std::equal(std::begin(kBlockMark), std::end(kBlockMark), position.begin())) return nullptr;
  const std::uint32_t number = getUint32(position.data() + kFileNumberAt);
  // Numbers start at 1, so a zeroed number field names no file. The pointer returned points into
  // opened_ and holds only until the next open, which may move the entries.
  if (number == 0 || number > opened_.size()) return nullptr;
  return &opened_[number - 1];
}

std::int16_t FakeRecordManager::call(std::uint16_t operation, BtrievePositionBlock position, void* data,
                                     std::uint32_t& dataLength, BtrieveKeyBuffer key, std::int8_t keyNumber,
                                     BtrieveClientId /*client*/) {
  FakeCall logged;
  logged.operation = operation;
  logged.keyNumber = keyNumber;
  // Taken now, because the operation overwrites dataLength with the length it returns.
  logged.dataLength = dataLength;
  OpenFile* file = nullptr;
  if (operation == kBtrieveOpen) {
    // An open has no entry yet, so its path comes from the key buffer and file stays null; perform
    // can then grow opened_ without leaving a stale pointer.
    logged.path = keyText(key);
  } else if (operation != kBtrieveVersion && operation != kBtrieveStop) {
    file = fileOf(position);
    if (file) logged.path = file->path;
  }
  if (logsCalls_) {
    const std::string keyed = keyText(key);
    logged.key.assign(keyed.begin(), keyed.end());
  }
  // An injected status skips perform altogether: a close answered this way leaves the file open,
  // and an open answered this way leaves the position block untouched.
  if (const auto status = statuses_.empty() ? std::nullopt : injected(logged.path, operation)) {
    logged.status = *status;
  } else {
    logged.status = perform(operation, position, data, dataLength, key, file);
  }
  const std::int16_t status = logged.status;
  if (logsCalls_) calls_.push_back(std::move(logged));
  return status;
}

std::int16_t FakeRecordManager::perform(std::uint16_t operation, BtrievePositionBlock position, void* data,
                                        std::uint32_t& dataLength, BtrieveKeyBuffer key, OpenFile* file) {
  switch (operation) {
    case kBtrieveOpen: {
      const std::string path = keyText(key);
      if (path.empty()) return kBtrieveStatusBadFileName;
      std::shared_ptr<const FakeRecordFile> records = findFile(path);
      if (!records) return kBtrieveStatusFileNotFound;
      opened_.push_back(OpenFile{path, std::move(records), true});
      // Zeroing the block also clears the current record, so getNext straight after an open
      // answers 8 until a get has found a record.
      std::fill(position.begin(), position.end(), std::uint8_t{0});
      std::copy(std::begin(kBlockMark), std::end(kBlockMark), position.begin());
      putUint32(position.data() + kFileNumberAt, static_cast<std::uint32_t>(opened_.size()));
      dataLength = 0;
      return kBtrieveStatusOk;
    }
    case kBtrieveVersion: {
      if (!data || dataLength < 5) return kDataLengthError;
      auto* bytes = static_cast<std::uint8_t*>(data);
      putUint16(bytes, 6);
      putUint16(bytes + 2, 15);
      bytes[4] = 'N';
      dataLength = 5;
      return kBtrieveStatusOk;
    }
    case kBtrieveStop:
      // The entries stay, so blocks from before the stop answer 3 and later opens get new numbers.
      for (OpenFile& open : opened_) open.open = false;
      return kBtrieveStatusOk;
    default:
      break;
  }
  // This comes before the operation is looked at, so an unknown operation on a closed file answers
  // 3, not 1.
  if (!file || !file->open) return kFileNotOpen;
  const std::vector<std::vector<std::uint8_t>>& records = file->records->records;
  const std::uint32_t current = getUint32(position.data() + kRecordAt);
  auto give = [&](std::size_t index) {
    // The position moves before the copy, so a record that was cut short with status 22 is still
    // the current one and getNext goes on past it.
    putUint32(position.data() + kRecordAt, static_cast<std::uint32_t>(index + 1));
    return giveRecord(records[index], data, dataLength);
  };
  switch (operation) {
    case kBtrieveClose:
      file->open = false;
      dataLength = 0;
      return kBtrieveStatusOk;
    case kBtrieveGetFirst:
      if (records.empty()) return kBtrieveStatusEndOfFile;
      return give(0);
    case kBtrieveGetNext:
      if (current == 0) return kPositionNotSet;
      // The block stores index + 1, which is also the index of the next record. With two records,
      // getFirst stores 1, getNext gives index 1 and stores 2, and another getNext ends here with
      // the position unchanged.
      if (current >= records.size()) return kBtrieveStatusEndOfFile;
      return give(current);
    case kBtrieveGetEqual: {
      const std::size_t keyLength = std::min<std::size_t>(file->records->keyLength, key.size());
      if (keyLength == 0) return kInvalidKeyNumber;
      // A scan from the front gives the first of several records with the same key; getNext then
      // walks on in the order they were added, not in key order. Bytes missing from a short record
      // compare as zero.
      for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::uint8_t>& record = records[i];
        bool same = true;
        for (std::size_t b = 0; b < keyLength && same; ++b)
          same = (b < record.size() ? record[b] : std::uint8_t{0}) == key[b];
        if (same) return give(i);
      }
      return kBtrieveStatusKeyNotFound;
    }
    case kBtrieveStat: {
      if (!data || dataLength < kStatLength) return kDataLengthError;
      auto* bytes = static_cast<std::uint8_t*>(data);
      // Fields not set below read as zero.
      std::fill(bytes, bytes + kStatLength, std::uint8_t{0});
      putUint16(bytes, file->records->recordLength);
      putUint16(bytes + 2, 4096);
      putUint16(bytes + 4, file->records->keyLength > 0 ? 1 : 0);
      putUint32(bytes + 6, static_cast<std::uint32_t>(records.size()));
      dataLength = kStatLength;
      return kBtrieveStatusOk;
    }
    default:
      return kInvalidFunction;
  }
}

bool writeFakeRecordFile(const std::filesystem::path& path, const FakeRecordFile& file) {
  std::vector<std::uint8_t> bytes(kFirstRecordOffset, 0);
  std::copy(std::begin(kDiskMark), std::end(kDiskMark), bytes.begin());
  putUint16(bytes.data() + 16, file.recordLength);
  putUint16(bytes.data() + 18, file.keyLength);
  putUint32(bytes.data() + 20, static_cast<std::uint32_t>(file.records.size()));
  for (const std::vector<std::uint8_t>& record : file.records) bytes.insert(bytes.end(), record.begin(), record.end());
  // The table of record lengths follows the last record, and its offset is known only now. Records
  // of 10 and 20 bytes put it at 3080 + 30 = 3110, and the file ends at 3118.
  putUint32(bytes.data() + 24, static_cast<std::uint32_t>(bytes.size()));
  for (const std::vector<std::uint8_t>& record : file.records) {
    std::uint8_t length[4];
    putUint32(length, static_cast<std::uint32_t>(record.size()));
    bytes.insert(bytes.end(), std::begin(length), std::end(length));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::optional<FakeRecordFile> readFakeRecordFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kFirstRecordOffset || !std::equal(std::begin(kDiskMark), std::end(kDiskMark), bytes.begin()))
    return std::nullopt;
  FakeRecordFile file;
  file.recordLength = getUint16(bytes.data() + 16);
  file.keyLength = getUint16(bytes.data() + 18);
  const std::uint64_t count = getUint32(bytes.data() + 20);
  const std::uint64_t lengthsAt = getUint32(bytes.data() + 24);
  // In 64 bits 4 * count cannot wrap. The exact match with the file size keeps every read of the
  // length table within bytes.
  if (lengthsAt < kFirstRecordOffset || lengthsAt + 4 * count != bytes.size()) return std::nullopt;
  std::uint64_t at = kFirstRecordOffset;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t length = getUint32(bytes.data() + lengthsAt + 4 * i);
    // A record may not reach into the length table; one bad length rejects the whole file.
    if (at + length > lengthsAt) return std::nullopt;
    file.records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return file;
}

}  // namespace prj_convert
