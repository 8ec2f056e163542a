#include "networkrelationship.h"

#include "layout/layout.h"
#include "mouseregionlist.h"
#include "organization/networkorganization.h"
#include "schedulevisualizer.h"

namespace visualization {

bool drawNetworkRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const schedule::NetworkOrganization& network,
                             const schedule::OrganizedNetworkActivity& row, const schedule::Layout& layout,
                             MouseRegionList* regions, const schedule::NetworkLink& link, double startNodeWidth,
                             double startNodeHeight) {
  (void)visualizer, (void)context, (void)network, (void)row, (void)layout, (void)regions, (void)link,
      (void)startNodeWidth, (void)startNodeHeight;
  return false;
}

}  // namespace visualization
