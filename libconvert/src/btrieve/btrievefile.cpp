#include "btrieve/btrievefile.h"

#include "btrieve/btrieveengine.h"
#include "btrieve/btrieveexception.h"
#include "btrieve/btrievesession.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace prj_convert {

namespace {

constexpr std::uint16_t kClientNumber = 50;
constexpr std::size_t kVersionLength = 15;

}  // namespace

BtrieveFile::BtrieveFile() {
  addBtrieveUse();
  // Even a handle made before the engine loaded may be the last one, which
  // ends the session under the program's client id.
  client_[12] = 'M';
  client_[13] = 'T';
  client_[14] = static_cast<std::uint8_t>(kClientNumber & 0xFF);
  client_[15] = static_cast<std::uint8_t>(kClientNumber >> 8);
  if (!loadBtrieveEngine()) {
    lastStatus_ = kBtrieveStatusNoEngine;
    return;
  }
  dataLength_ = kVersionLength;
  lastStatus_ = btrieveCall(kBtrieveVersion, position_, version_.data(), &dataLength_, key_, keyNumber_, client_);
  // An inactive engine starts no session; any other answer, failures
  // included, may have started one, which a stop must end.
  stop_ = lastStatus_ != kBtrieveStatusInactive;
  if (stop_) markBtrieveSessionStarted();
}

BtrieveFile::BtrieveFile(const BtrieveFile& other)
    : position_(other.position_),
      dataLength_(kVersionLength),
      key_(other.key_),
      keyNumber_(other.keyNumber_),
      stop_(other.stop_),
      lastStatus_(other.lastStatus_),
      open_(other.open_),
      opener_(false),
      data_(other.data_),
      client_(other.client_),
      version_(other.version_) {
  addBtrieveUse();
}

BtrieveFile::BtrieveFile(BtrieveFile&& other) noexcept : BtrieveFile(static_cast<const BtrieveFile&>(other)) {
  opener_ = std::exchange(other.opener_, false);
  other.open_ = false;
}

BtrieveFile::~BtrieveFile() {
  if (isBtrieveEngineLoaded()) {
    try {
      if (open_ && opener_) {
        dataLength_ = 0;
        lastStatus_ = btrieveCall(kBtrieveClose, position_, data_.data(), &dataLength_, key_, keyNumber_, client_);
      }
      // Stop ends every file of the session, so only the last handle sends it.
      if (btrieveUseCount() == 1 && takeBtrieveSessionStarted()) {
        dataLength_ = 0;
        lastStatus_ = btrieveCall(kBtrieveStop, position_, data_.data(), &dataLength_, key_, keyNumber_, client_);
      }
    } catch (...) {
      // A destructor reports nothing; the engine's answers here change nothing.
    }
  }
  dropBtrieveUse();
  unloadBtrieveEngine();
}

bool BtrieveFile::clearBuffers() {
  if (lastStatus_ != kBtrieveStatusOk) return false;
  data_.fill(0);
  key_.fill(0);
  return true;
}

bool BtrieveFile::isReady() const { return lastStatus_ == kBtrieveStatusOk && stop_; }

bool BtrieveFile::open(const std::filesystem::path& path) {
  if (open_) close();
  if (!clearBuffers()) return false;
  const std::string text = path.string();
  // The engine reads the name up to its NUL: a longer path, or one with a NUL
  // inside, would open some other file.
  if (text.size() >= kBtrieveKeyBufferSize || text.find('\0') != std::string::npos) {
    lastStatus_ = kBtrieveStatusBadFileName;
    throw btrieve_exception(lastStatus_);
  }
  std::memcpy(key_.data(), text.data(), text.size());
  keyNumber_ = 0;
  return attemptOpens();
}

bool BtrieveFile::attemptOpens() {
  const BtrieveOpenRetry retry = btrieveOpenRetry();
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1) btrievePause(retry.pause);
    dataLength_ = 0;
    lastStatus_ = btrieveCall(kBtrieveOpen, position_, data_.data(), &dataLength_, key_, keyNumber_, client_);
    if (lastStatus_ == kBtrieveStatusOk) {
      open_ = true;
      opener_ = true;
      return true;
    }
    // A missing or badly named file does not appear by waiting.
    const bool hopeless = lastStatus_ == kBtrieveStatusBadFileName || lastStatus_ == kBtrieveStatusFileNotFound;
    if (hopeless || attempt >= retry.attempts) throw btrieve_exception(lastStatus_);
  }
}

bool BtrieveFile::close() {
  if (open_ && !opener_) {
    // Another handle opened the file and closes it.
    open_ = false;
  } else if (open_) {
    dataLength_ = 0;
    lastStatus_ = btrieveCall(kBtrieveClose, position_, data_.data(), &dataLength_, key_, keyNumber_, client_);
    if (lastStatus_ != kBtrieveStatusOk) throw btrieve_exception(lastStatus_);
    open_ = false;
    opener_ = false;
  }
  return lastStatus_ == kBtrieveStatusOk;
}

std::int16_t BtrieveFile::operate(std::uint16_t operation, std::span<std::uint8_t> data,
                                  std::uint16_t& returnedLength) {
  keyNumber_ = 0;
  returnedLength = static_cast<std::uint16_t>(std::min<std::size_t>(data.size(), 0xFFFF));
  dataLength_ = returnedLength;
  lastStatus_ = btrieveCall(operation, position_, data.data(), &returnedLength, key_, keyNumber_, client_);
  dataLength_ = returnedLength;
  return lastStatus_;
}

void BtrieveFile::setKey(std::string_view key) {
  key_.fill(0);
  const std::size_t end = std::min({key.find('\0'), key.size(), key_.size()});
  std::copy_n(key.begin(), end, key_.begin());
}

}  // namespace prj_convert
