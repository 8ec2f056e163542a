#pragma once
// The resource library dialog's pending changes: resources added, library
// resources to remove, and for each edited library resource its
// replacement. The library itself is not touched until the changes become
// one command.
//
//   ResourceWorkingCopy copy(library.getResources());
//   copy.add(std::make_shared<Resource>(...));
//   copy.edit(row.resource, form.build());
//   copy.remove(row.resource);
//   if (copy.hasChanges()) document.submit(copy.makeCommand());
//
// The working view is what the list shows: each library resource not to be
// removed, as its replacement when it has one, then each added resource.
// Its names are unique as long as every edit and addition takes a name
// takenNames() does not hold.

#include "resourcecommands.h"
#include "resources.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace editing {

class ResourceWorkingCopy {
 public:
  enum class RowKind { Library, Edited, Added };
  struct Row {
    std::shared_ptr<schedule::Resource> resource;
    RowKind kind;
  };

  // The library's resources, in its order.
  explicit ResourceWorkingCopy(std::vector<std::shared_ptr<schedule::Resource>> library);

  // The working view: library order, then the added ones in the order they
  // were added.
  std::vector<Row> rows() const;
  // The names of the working view but `except`'s (a row's resource, or null).
  std::unordered_set<std::string> takenNames(const schedule::Resource* except = nullptr) const;

  void add(std::shared_ptr<schedule::Resource> resource);
  // Gives the row's resource `replacement`'s values. Values equal to the
  // row's record nothing; values equal to the library resource's drop its
  // edit; an added resource is replaced in the added ones. False when
  // nothing changed.
  bool edit(const std::shared_ptr<schedule::Resource>& row, std::shared_ptr<schedule::Resource> replacement);
  // An added resource is dropped; a library resource (or its replacement's)
  // is to be removed, its edit dropped.
  void remove(const std::shared_ptr<schedule::Resource>& row);

  bool hasChanges() const { return !added_.empty() || !removed_.empty() || !edits_.empty(); }
  // The changes as one "Resources modification", in library order.
  std::unique_ptr<ResourcesManipCommand> makeCommand() const;

 private:
  // The library resource a row stands for: the one it replaces, or itself.
  std::shared_ptr<schedule::Resource> originalOf(const std::shared_ptr<schedule::Resource>& row) const;
  bool isAdded(const schedule::Resource* resource) const;

  std::vector<std::shared_ptr<schedule::Resource>> library_;
  std::vector<std::shared_ptr<schedule::Resource>> added_;
  std::unordered_set<const schedule::Resource*> removed_;
  struct Edit {
    std::shared_ptr<schedule::Resource> original;
    std::shared_ptr<schedule::Resource> replacement;
  };
  // By the library resource.
  std::unordered_map<const schedule::Resource*, Edit> edits_;
};

}  // namespace editing
