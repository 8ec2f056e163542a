/*
 * Sends a request and queues its outcome on the wxWidgets application, using the same callback
 * whether a reply arrives or no network is running.
 */
#include "ground/net/guireply.h"

#include "ground/net/networkservice.h"

#include <wx/app.h>

namespace orvanto::net {

void sendForGui(Request request, std::function<void(Outcome)> onGuiThread, std::shared_ptr<NetworkService> network) {
  if (!network) network = applicationNetwork();
  auto deliver = [onGuiThread = std::move(onGuiThread)](Outcome outcome) mutable {
    // The reply can arrive after the application object is gone; the outcome is then dropped.
    if (!wxTheApp) return;
    wxTheApp->CallAfter([onGuiThread = std::move(onGuiThread), outcome = std::move(outcome)]() mutable {
      onGuiThread(std::move(outcome));
    });
  };
  if (!network) {
    Outcome outcome;
    outcome.failure = "Network is not running";
    return deliver(std::move(outcome));
  }
  network->send(std::move(request), std::move(deliver));
}

}  // namespace orvanto::net
