#pragma once
// Where an imported project's document points before it is ever saved: the
// source file's folder and stem with the native extension, numbered so that
// two open documents never share a path.
//
//   importedDocumentPath("/plans/Plan.xer")                         -> "/plans/Plan.ovx"
//   numberedDocumentPath("/plans/Plan.ovx", isOpen)                 -> "/plans/Plan 1.ovx" while Plan.ovx is open
//
// Only open documents count: a file of that name on disk is no reason to
// number, since nothing is written until the planner saves (and Save asks
// where).

#include <filesystem>
#include <functional>

namespace orvanto {

// `source` with its extension replaced by ".ovx", in the source's folder.
std::filesystem::path importedDocumentPath(const std::filesystem::path& source);

// `path` itself when no open document has it; otherwise the first of
// "<stem> 1<ext>", "<stem> 2<ext>", ... in the same folder that none has,
// always built from the unnumbered name.
std::filesystem::path numberedDocumentPath(const std::filesystem::path& path,
                                           const std::function<bool(const std::filesystem::path&)>& isOpen);

}  // namespace orvanto
