#pragma once
// An exchange started from the GUI thread whose outcome comes back to the GUI
// thread, through the application's CallAfter:
//
//   sendForGui(std::move(request), [this](net::Outcome outcome) { showResult(outcome); });
//
// The callback runs on the GUI thread, later, never inside sendForGui. Whoever
// may be destroyed before it runs guards itself (a wxWeakRef, say).

#include "ground/net/exchange.h"

#include <functional>
#include <memory>

namespace orvanto::net {

class NetworkService;

void sendForGui(Request request, std::function<void(Outcome)> onGuiThread,
                std::shared_ptr<NetworkService> network = nullptr);

}  // namespace orvanto::net
