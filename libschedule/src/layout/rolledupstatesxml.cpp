// One "rolledup" element per node, its children nested inside it:
//
//   <rolledup code_uuid="00000000-..." value_uuid="00000000-..." rolledup="false">
//     <rolledup code_uuid="<phase>" value_uuid="<design>" rolledup="true"/>
//   </rolledup>
//
// The layout reader (layout_xmlparts.cpp) reads them back, as it also reads
// the older form that named codes and values.

#include "layout/layoutxmlvalues.h"
#include "layout/rolledupstates.h"

#include <glog/logging.h>
#include <tinyxml2.h>

namespace schedule {

bool RolledUpStates::serialize(tinyxml2::XMLElement* parent) const {
  if (parent == nullptr) {
    LOG(ERROR) << "Cannot write rolled up states without a parent element";
    return false;
  }
  tinyxml2::XMLElement* element = parent->InsertNewChildElement("rolledup");
  layoutxml::setUuid(element, "code_uuid", codeUuid);
  layoutxml::setUuid(element, "value_uuid", valueUuid);
  layoutxml::setFlag(element, "rolledup", rolledUp);
  for (const RolledUpStates& child : children) child.serialize(element);
  return true;
}

}  // namespace schedule
