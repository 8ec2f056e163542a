#include "command.h"

#include <atomic>

namespace editing {

namespace {

// 0 stands for "no command done", the state a project is opened in.
std::atomic<std::uint64_t> lastSerial{0};

}  // namespace

Command::Command(std::string label) : label_(std::move(label)), serial_(++lastSerial) {}

}  // namespace editing
