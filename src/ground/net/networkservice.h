#pragma once
// The program's one network thread: an io_context run on a thread of its own,
// which carries every HTTP exchange (exchange.h). Callers never block the GUI:
// a worker thread waits on the future, GUI code passes a callback and hops
// back with CallAfter (guireply.h).
//
//   auto network = std::make_shared<NetworkService>();   // the thread starts
//   std::future<Outcome> pending = network->send(std::move(request));
//   Outcome outcome = pending.get();                     // on a worker thread
//   network->send(std::move(other), [](Outcome o) { ... });   // runs on the network thread
//   network->shutdown();   // cancels all pending, joins; later sends fail at once
//
// The application starts one in OnInit and installs it (applicationNetwork);
// OnExit shuts it down, which returns at once even with a silent server
// pending, since every pending exchange is cancelled first.
//
// TLS: a tls_client context per exchange with TLS 1.2 at least, the system's
// default verify paths (or the endpoint's CA file), peer verification,
// host-name verification and SNI.

#include "ground/net/exchange.h"

#include <functional>
#include <future>
#include <memory>

namespace orvanto::net {

class NetworkService {
 public:
  NetworkService();
  ~NetworkService();  // shuts down
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // Starts the exchange; `done` runs once, on the network thread (or on the
  // caller's when the service is already shut down).
  void send(Request request, std::function<void(Outcome)> done);
  std::future<Outcome> send(Request request);

  // Cancels every pending exchange (each ends with "Operation canceled"),
  // stops the thread and joins it. Idempotent; safe from any thread but the
  // network thread itself.
  void shutdown();
  bool running() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// The application's service: null before start-up and after shut-down.
// Holding the returned pointer keeps the object alive, never the thread.
std::shared_ptr<NetworkService> applicationNetwork();
void setApplicationNetwork(std::shared_ptr<NetworkService> network);

// Installs a new application service (OrvantoApp::OnInit), and uninstalls,
// cancels and joins it (OrvantoApp::OnExit: returns at once, whatever is
// pending).
void startApplicationNetwork();
void stopApplicationNetwork();

// Sends through `network` (the application's service unless given), and
// waits; fails at once with "Network is not running" when there is none.
// For worker threads only: never the GUI thread, never the network thread.
Outcome sendAndWait(Request request, std::shared_ptr<NetworkService> network = applicationNetwork());

}  // namespace orvanto::net
