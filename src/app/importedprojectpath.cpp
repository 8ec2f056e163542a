/*
 * Derives an imported document's path from its source and numbers it until the caller's test finds
 * it free.
 */
#include "app/importedprojectpath.h"

#include "document/projectdocument.h"

#include <string>

namespace orvanto {

std::filesystem::path importedDocumentPath(const std::filesystem::path& source) {
  std::filesystem::path path = source;
  path.replace_extension(nativeFileExtension());
  return path;
}

std::filesystem::path numberedDocumentPath(const std::filesystem::path& path,
                                           const std::function<bool(const std::filesystem::path&)>& isOpen) {
  std::filesystem::path candidate = path;
  // With "Plan.ovx" and "Plan 1.ovx" open, the candidates run through both and stop at "Plan
  // 2.ovx".
  for (unsigned long n = 1; isOpen(candidate); ++n) {
    candidate = path.parent_path() / (path.stem().string() + " " + std::to_string(n) + path.extension().string());
  }
  return candidate;
}

}  // namespace orvanto
