#pragma once
// The failure of a Btrieve operation that the caller cannot go on from: an
// open that failed every attempt, a close that failed. Its text is the
// engine's constant name of the status.
//
//   try { file.open(path); } catch (const btrieve_exception& e) { e.status(); e.what(); }   // 12, "B_FILE_NOT_FOUND"

#include <cstdint>
#include <exception>

namespace prj_convert {

class btrieve_exception : public std::exception {
 public:
  explicit btrieve_exception(std::int16_t status) : status_(status) {}
  // The status's name; "Unknown btrieve error" for a number without one.
  const char* what() const noexcept override;
  std::int16_t status() const noexcept { return status_; }

 private:
  std::int16_t status_;
};

// The engine's constant name of a status, or "Unknown btrieve error".
const char* btrieveStatusName(int status) noexcept;

}  // namespace prj_convert
