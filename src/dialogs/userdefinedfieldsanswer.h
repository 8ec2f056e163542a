#pragma once
// What the User Defined Fields dialog answers through the dialog seam: the
// library it edits, a copy of the project's when it opens. Apart from the
// seam, whose every includer would otherwise pull the library's container in.

#include "userdefinedfield.h"

namespace orvanto {

struct UserDefinedFieldsAnswer {
  schedule::UserDefinedFieldLibrary fields;
};

}  // namespace orvanto
