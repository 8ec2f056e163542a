#pragma once
// Putting a whole file on disk so that the path holds, at every moment, either
// what it held before or the complete new bytes: they go into a temporary file
// in the same folder, are flushed to the disk, and that file is renamed onto
// the path. Whatever fails on the way, the temporary file is removed and the
// path is left as it was.
//
//   if (!writeFileAtomically("plan.ovx", bytes, ExistingFile::Replace)) ...   // logged
//   writeFileAtomically("plan.ovx", [&](const FileSink& put) { return put(head) && put(tail); },
//   ExistingFile::Replace);

#include "filelocks.h"
#include "files.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvanto {

enum class ExistingFile {
  Refuse,   // the path must name nothing yet
  Replace,  // a file at the path is replaced
};

// True when the path holds exactly `bytes`. With Refuse, a path that names
// anything (a dangling link too) is refused with "Could not CreateFile() while
// serializing", also when it appears while the bytes are being written. With
// Replace, a symbolic link keeps pointing where it did and its destination is
// replaced, and the new file keeps the permission bits of the one it replaces.
// A failed write logs "Write failed. Error: <message>(<code>), Bytes written: <n>".
// The bytes go through `write`, the system's when it is empty: tests hand in
// one that fails or writes a little at a time.
//
// With `held`, the new file is held against other writers (platform::takeHold)
// before it gets the name, and on success its open descriptor is handed back
// there: a hold on the file the name had before guards it no longer.
//
// Before the new file takes the name, the disk must hold as many bytes of it
// as were written: a write that reported bytes it never stored ("File which
// was just saved has zero bytes" when it stored none) replaces nothing.
// With `failure`, a false answer leaves there why, in words for the user
// ("writing it failed (No space left on device)").
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, ExistingFile existing,
                         const platform::WriteCall& write = {}, platform::FileDescriptor* held = nullptr,
                         std::string* failure = nullptr);

// Writes the next bytes of the file; false, logged as above, when they could
// not all be written.
using FileSink = std::function<bool(std::string_view)>;
// Makes the file's bytes, handing them to the sink in order: a large file
// need never be whole in memory. False when they could not be made or
// written; nothing more is put then.
using FileContents = std::function<bool(const FileSink&)>;

// The same for bytes made while they are written: the path is replaced only
// once `contents` has answered true and every byte is on the disk. Whatever
// `contents` throws leaves the path as it was and no temporary file, and is
// passed on.
bool writeFileAtomically(const std::filesystem::path& target, const FileContents& contents, ExistingFile existing,
                         const platform::WriteCall& write = {}, platform::FileDescriptor* held = nullptr,
                         std::string* failure = nullptr);

// A new, empty file beside `target` that nobody else has opened, under a
// name no other writer uses: ".<name>.<hex digits>.saving". None, logged as a
// failed create, when it cannot be made. What these writes (and work that
// must build a file under a name of its own first) start from.
struct TemporaryFile {
  std::filesystem::path path;
  platform::FileDescriptor file;
};
std::optional<TemporaryFile> createTemporaryBeside(const std::filesystem::path& target);

}  // namespace orvanto
