/*
 * Keeps additions, removals and replacements beside an unchanged list of library resources.
 * Removals and edits are keyed by the library resource's pointer, and library_ holds those objects
 * alive, so the keys stay valid. A row from rows() may be a replacement, so edit and remove trace
 * it back to its original before they touch those records. makeCommand packs the changes and
 * leaves them pending here.
 */
#include "resourceworkingcopy.h"

#include "resourcevalues.h"

#include <algorithm>

namespace editing {

using schedule::Resource;

ResourceWorkingCopy::ResourceWorkingCopy(std::vector<std::shared_ptr<Resource>> library)
    : library_(std::move(library)) {}

std::vector<ResourceWorkingCopy::Row> ResourceWorkingCopy::rows() const {
  std::vector<Row> rows;
  rows.reserve(library_.size() + added_.size());
  for (const std::shared_ptr<Resource>& resource : library_) {
    if (removed_.count(resource.get()) > 0) continue;
    if (const auto edit = edits_.find(resource.get()); edit != edits_.end()) {
      rows.push_back({edit->second.replacement, RowKind::Edited});
    } else {
      rows.push_back({resource, RowKind::Library});
    }
  }
  for (const std::shared_ptr<Resource>& resource : added_) rows.push_back({resource, RowKind::Added});
  return rows;
}

std::unordered_set<std::string> ResourceWorkingCopy::takenNames(const Resource* except) const {
  std::unordered_set<std::string> names;
  for (const Row& row : rows()) {
    // Compares pointers, so for an edited row `except` must be the replacement, not the library's
    // object. A removed resource's name is free, and an edited one counts under its new name.
    if (row.resource.get() != except) names.insert(row.resource->getName());
  }
  return names;
}

void ResourceWorkingCopy::add(std::shared_ptr<Resource> resource) {
  if (resource != nullptr) added_.push_back(std::move(resource));
}

bool ResourceWorkingCopy::isAdded(const Resource* resource) const {
  return std::any_of(added_.begin(), added_.end(),
                     [resource](const std::shared_ptr<Resource>& added) { return added.get() == resource; });
}

std::shared_ptr<Resource> ResourceWorkingCopy::originalOf(const std::shared_ptr<Resource>& row) const {
  // A few edits at most, against thousands of library resources.
  for (const auto& [original, edit] : edits_) {
    if (edit.replacement == row) return edit.original;
  }
  return row;
}

bool ResourceWorkingCopy::edit(const std::shared_ptr<Resource>& row, std::shared_ptr<Resource> replacement) {
  if (row == nullptr || replacement == nullptr || sameValues(*row, *replacement)) return false;
  const std::shared_ptr<Resource> original = originalOf(row);
  // For an added or unedited row the original is the row itself, whose values already differ, so
  // this holds only when an edited row returns to the library's values.
  if (sameValues(*original, *replacement)) {
    edits_.erase(original.get());
  } else if (isAdded(original.get())) {
    // Replacing in place keeps the row's position among the added ones.
    std::replace(added_.begin(), added_.end(), original, replacement);
  } else {
    // Keyed by the original, so a second edit overwrites the first: A to B, then B to C, leaves A
    // to C.
    edits_[original.get()] = {original, std::move(replacement)};
  }
  return true;
}

void ResourceWorkingCopy::remove(const std::shared_ptr<Resource>& row) {
  if (row == nullptr) return;
  if (isAdded(row.get())) {
    std::erase(added_, row);
    return;
  }
  const std::shared_ptr<Resource> original = originalOf(row);
  // Without this, makeCommand would list the resource as both removed and edited.
  edits_.erase(original.get());
  removed_.insert(original.get());
}

std::unique_ptr<ResourcesManipCommand> ResourceWorkingCopy::makeCommand() const {
  std::vector<std::shared_ptr<Resource>> removed;
  std::vector<ResourcesManipCommand::Edit> edited;
  // Walks library_ because the hashed containers have no useful order.
  for (const std::shared_ptr<Resource>& resource : library_) {
    if (removed_.count(resource.get()) > 0) removed.push_back(resource);
    if (const auto edit = edits_.find(resource.get()); edit != edits_.end()) {
      edited.emplace_back(resource, edit->second.replacement);
    }
  }
  return std::make_unique<ResourcesManipCommand>(added_, std::move(removed), edited);
}

}  // namespace editing
