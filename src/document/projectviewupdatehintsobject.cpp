/*
 * Registers the hint class and unpacks hints; a null or foreign object fails the cast.
 */
#include "document/projectviewupdatehintsobject.h"

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewUpdateHints, wxObject);

editing::ProjectViewUpdateHints hintsOf(const wxObject* hint) {
  if (const auto* carried = dynamic_cast<const ProjectViewUpdateHints*>(hint)) return *carried;
  return {};
}

}  // namespace orvanto
