/*
 * Runs HTTP and HTTPS exchanges on one thread around an io_context. send posts a request there,
 * startOnNetworkThread checks it and creates a Session, and the session goes from one asynchronous
 * step to the next: resolve, connect, handshake for https, write, read. succeed or fail then ends
 * in finish, which hands over the outcome. Each pending step holds its session by shared_ptr,
 * while inFlight and the cancel hooks hold weak ones. Session state stays on the network thread
 * and needs no lock; the mutex guards `stopped` and the order of send against shutdown.
 */
#include "ground/net/networkservice.h"

#include "ground/net/cancelstate.h"

#include <glog/logging.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace orvanto::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

namespace {

Outcome failed(error_code error, std::string text) {
  Outcome outcome;
  outcome.error = error;
  outcome.failure = std::move(text);
  return outcome;
}

// What the network thread knows of an exchange in flight, to abort it.
class Exchange {
 public:
  virtual ~Exchange() = default;
  virtual void abort() = 0;
};

}  // namespace

struct NetworkService::Impl : std::enable_shared_from_this<NetworkService::Impl> {
  asio::io_context io;
  // Keeps io.run from returning while no exchange is pending; shutdown resets it so that the
  // thread can end.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{asio::make_work_guard(io)};
  std::thread thread;
  std::thread::id threadId;
  mutable std::mutex mutex;
  bool stopped = false;
  // Touched on the network thread only.
  std::unordered_map<std::uint64_t, std::weak_ptr<Exchange>> inFlight;
  std::uint64_t nextId = 0;

  void run() {
    // io.run passes on what a handler throws and may be called again afterwards, so one throwing
    // callback does not end the other exchanges. A normal return means no work is left.
    for (;;) {
      try {
        io.run();
        return;
      } catch (const std::exception& error) {
        LOG(ERROR) << "Network thread: " << error.what();
      }
    }
  }
};

namespace {

// One exchange over `Stream` (a tcp_stream, or an ssl::stream over one).
template <class Stream>
class Session : public Exchange, public std::enable_shared_from_this<Session<Stream>> {
 public:
  Session(std::shared_ptr<NetworkService::Impl> service, std::uint64_t id, Request request,
          std::function<void(Outcome)> done, std::unique_ptr<ssl::context> tls)
      : service_(std::move(service)),
        id_(id),
        request_(std::move(request)),
        done_(std::move(done)),
        tls_(std::move(tls)),
        resolver_(service_->io),
        resolveTimer_(service_->io),
        stream_(makeStream()) {}

  void start() {
    const auto& limits = request_.limits;
    connectDeadline_ = Clock::now() + limits.connect;
    if constexpr (kSecure) {
      if (!configureTls()) return;
    }
    auto self = this->shared_from_this();
    // The stream's own deadline does not cover the resolver, so this timer cancels it. A timer
    // that is itself cancelled gets an error here, and timedOut_ stays false.
    resolveTimer_.expires_at(connectDeadline_);
    resolveTimer_.async_wait([self](error_code error) {
      if (!error) {
        self->timedOut_ = true;
        self->resolver_.cancel();
      }
    });
    resolver_.async_resolve(request_.endpoint.host, std::to_string(request_.endpoint.port),
                            [self](error_code error, tcp::resolver::results_type results) {
                              self->resolveTimer_.cancel();
                              self->onResolved(error, std::move(results));
                            });
  }

  // Reports nothing itself: closing makes the pending step complete with an error, and its handler
  // reaches fail, where aborted_ decides what is reported.
  void abort() override {
    aborted_ = true;
    resolver_.cancel();
    resolveTimer_.cancel();
    beast::get_lowest_layer(stream_).close();
  }

 private:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  Stream makeStream() {
    if constexpr (kSecure)
      return Stream(service_->io, *tls_);
    else
      return Stream(service_->io);
  }

  bool configureTls() {
    SSL* handle = stream_.native_handle();
    const std::string& host = request_.endpoint.host;
    error_code notAnAddress;
    asio::ip::make_address(host, notAnAddress);
    bool ok = true;
    if (notAnAddress) {
      ok = SSL_set_tlsext_host_name(handle, host.c_str()) == 1 && SSL_set1_host(handle, host.c_str()) == 1;
    } else {
      ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(handle), host.c_str()) == 1;
    }
    if (!ok) {
      finish(failed(error_code(), "Could not set up TLS for \"" + host + "\""));
      return false;
    }
    return true;
  }

  void onResolved(error_code error, tcp::resolver::results_type results) {
    if (error) return fail(error);
    // The name was judged by its text before; here a single entry outside loopback refuses the
    // exchange, because the connect below may try each entry in turn.
    if constexpr (!kSecure) {
      // In the clear only on this machine, whatever the name resolved to.
      for (const auto& entry : results)
        if (!entry.endpoint().address().is_loopback())
          return finish(failed(error_code(), "plain http is allowed only to loopback addresses, not to \"" +
                                                 request_.endpoint.host + "\""));
    }
    auto self = this->shared_from_this();
    // An absolute time, the same as the resolver's, so slow resolving leaves less for connecting.
    // It also bounds the handshake, as nothing sets it anew before startExchange.
    beast::get_lowest_layer(stream_).expires_at(connectDeadline_);
    beast::get_lowest_layer(stream_).async_connect(results, [self](error_code connectError, const tcp::endpoint&) {
      if (connectError) return self->fail(connectError);
      self->onConnected();
    });
  }

  void onConnected() {
    if constexpr (kSecure) {
      auto self = this->shared_from_this();
      stream_.async_handshake(ssl::stream_base::client, [self](error_code error) {
        if (error) return self->fail(error);
        self->startExchange();
      });
    } else {
      startExchange();
    }
  }

  void startExchange() {
    exchangeDeadline_ = Clock::now() + request_.limits.exchange;
    // Message and serializer are members because the serializer refers to the message and both
    // must last through all the writes. The body is moved out, so request_.body is not to be used
    // after this.
    message_.emplace(beastRequest(request_, std::move(request_.body)));
    serializer_.emplace(*message_);
    parser_.emplace();
    parser_->header_limit(request_.limits.headerBytes);
    parser_->body_limit(request_.limits.bodyBytes);
    // Left unread, the body's announced length must not fail the header.
    if (!request_.readBody) parser_->skip(true);
    writeSome();
  }

  // Called before every single read or write, so progress renews the idle limit but never the
  // exchange limit. With idle at 30 s and 10 min left, the step gets 30 s; with 20 s left, it gets
  // 20 s.
  void armStep() {
    auto deadline = exchangeDeadline_;
    if (request_.limits.idle.count() > 0) deadline = std::min(deadline, Clock::now() + request_.limits.idle);
    beast::get_lowest_layer(stream_).expires_at(deadline);
  }

  void writeSome() {
    armStep();
    auto self = this->shared_from_this();
    // Writes one piece at a time, since a single write of the whole request would give armStep no
    // chance to renew the idle limit.
    http::async_write_some(stream_, *serializer_, [self](error_code error, std::size_t) {
      if (error) return self->fail(error);
      if (self->serializer_->is_done()) return self->readSome();
      self->writeSome();
    });
  }

  void readSome() {
    armStep();
    auto self = this->shared_from_this();
    // buffer_ must persist between reads: it keeps bytes received but not yet parsed.
    http::async_read_some(stream_, buffer_, *parser_, [self](error_code error, std::size_t) {
      auto& parser = *self->parser_;
      // need_eof holds only when the reply gives no length and is not chunked. A reply cut short
      // of its announced length still fails.
      if (error == ssl::error::stream_truncated && parser.is_header_done() && parser.need_eof()) {
        // A server that ends its reply by closing without a TLS close_notify:
        // the length was "until the end", so the end is here.
        error = {};
        parser.put_eof(error);
      }
      if (error) return self->fail(error);
      if (parser.is_done() || (!self->request_.readBody && parser.is_header_done())) return self->succeed();
      self->readSome();
    });
  }

  void succeed() {
    Outcome outcome;
    Reply reply;
    auto& response = parser_->get();
    reply.status = response.result_int();
    reply.reason = std::string(response.reason());
    for (const auto& field : response) reply.headers.emplace_back(field.name_string(), field.value());
    if (request_.readBody) reply.body = std::move(response.body());
    outcome.reply = std::move(reply);
    // Each exchange has its own connection, closed before the callback runs.
    beast::get_lowest_layer(stream_).close();
    finish(std::move(outcome));
  }

  void fail(error_code error) {
    if (aborted_) error = asio::error::operation_aborted;
    // When the resolve timer fires, the resolver reports a cancellation; this turns it into the
    // timeout error that the stream gives for its own deadline, so callers see one error for both.
    if (timedOut_ && error == asio::error::operation_aborted) error = beast::error::timeout;
    beast::get_lowest_layer(stream_).close();
    std::string text = error.message();
    if (error.category() == asio::error::get_ssl_category() || error.category() == ssl::error::get_stream_category())
      text = "TLS: " + text;
    finish(failed(error, std::move(text)));
  }

  void finish(Outcome outcome) {
    // An empty done_ marks the session as finished, so a later call does nothing.
    if (!done_) return;
    service_->inFlight.erase(id_);
    // done_ is emptied before the call, so that whatever the callback sets off finds the session
    // finished. A moved-from std::function has no specified state, hence the explicit null.
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(outcome));
  }

  // Members are initialised in this order: service_ comes before the resolver, timer and stream
  // that use its io, and tls_ before stream_, which is built on that context. Holding service_
  // also keeps the io_context alive as long as the session.
  std::shared_ptr<NetworkService::Impl> service_;
  std::uint64_t id_;
  Request request_;
  std::function<void(Outcome)> done_;
  std::unique_ptr<ssl::context> tls_;
  tcp::resolver resolver_;
  asio::steady_timer resolveTimer_;
  Stream stream_;
  Clock::time_point connectDeadline_;
  Clock::time_point exchangeDeadline_;
  std::optional<http::request<http::string_body>> message_;
  std::optional<http::request_serializer<http::string_body>> serializer_;
  std::optional<http::response_parser<http::string_body>> parser_;
  beast::flat_buffer buffer_;
  bool aborted_ = false;
  bool timedOut_ = false;
};

std::unique_ptr<ssl::context> tlsContext(const Endpoint& endpoint, std::string& why) {
  auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
  error_code error;
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                           ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                       error);
  SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
  // A given caFile replaces the system's certificates rather than adding to them.
  if (endpoint.caFile.empty())
    context->set_default_verify_paths(error);
  else
    context->load_verify_file(endpoint.caFile.string(), error);
  if (error) {
    why = "TLS: could not load trusted certificates: " + error.message();
    return nullptr;
  }
  // Without this a client handshake would go through whatever certificate the server shows, and
  // the host set in configureTls would not be enforced.
  context->set_verify_mode(ssl::verify_peer);
  return context;
}

void startOnNetworkThread(const std::shared_ptr<NetworkService::Impl>& service, Request request,
                          std::function<void(Outcome)> done) {
  if (request.cancel && request.cancel->cancelled())
    return done(failed(asio::error::operation_aborted, error_code(asio::error::operation_aborted).message()));
  // Refers into `request`, so it must not be used once the request is moved into a session.
  const Endpoint& endpoint = request.endpoint;
  if (endpoint.scheme != "https" && endpoint.scheme != "http")
    return done(failed(error_code(), "unsupported scheme \"" + endpoint.scheme + "\""));
  if (!endpoint.secure() && !isLoopbackHost(endpoint.host))
    return done(
        failed(error_code(), "plain http is allowed only to loopback addresses, not to \"" + endpoint.host + "\""));
  const std::uint64_t id = ++service->nextId;
  std::shared_ptr<Exchange> exchange;
  std::function<void()> begin;
  // Copied out now because the request is moved away before the hook is attached.
  auto cancel = request.cancel;
  if (request.endpoint.secure()) {
    std::string why;
    auto context = tlsContext(request.endpoint, why);
    if (!context) return done(failed(error_code(), why));
    auto session = std::make_shared<Session<ssl::stream<beast::tcp_stream>>>(service, id, std::move(request),
                                                                             std::move(done), std::move(context));
    exchange = session;
    begin = [session] { session->start(); };
  } else {
    auto session =
        std::make_shared<Session<beast::tcp_stream>>(service, id, std::move(request), std::move(done), nullptr);
    exchange = session;
    begin = [session] { session->start(); };
  }
  // Must come before begin, which can finish at once when TLS setup fails; finish would then erase
  // nothing and the entry added afterwards would stay.
  service->inFlight.emplace(id, exchange);
  if (cancel) {
    std::weak_ptr<Exchange> weak = exchange;
    std::weak_ptr<NetworkService::Impl> weakService = service;
    // The hook runs on whichever thread cancels, so it only posts the abort to the network thread.
    // Its weak pointers let a token outlive both exchange and service without keeping either
    // alive.
    const bool attached = cancel->state()->attach([weak, weakService] {
      if (const auto owner = weakService.lock())
        asio::post(owner->io, [weak] {
          if (const auto target = weak.lock()) target->abort();
        });
    });
    // The token was cancelled after the check at the top. The exchange is started and aborted at
    // once, so that its outcome comes through fail as for any other cancellation.
    if (!attached) {
      begin();
      exchange->abort();
      return;
    }
  }
  begin();
}

}  // namespace

NetworkService::NetworkService() : impl_(std::make_shared<Impl>()) {
  // The thread uses a plain pointer to Impl, which holds because the destructor's shutdown joins
  // the thread before impl_ is released.
  impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
  impl_->threadId = impl_->thread.get_id();
}

NetworkService::~NetworkService() { shutdown(); }

void NetworkService::send(Request request, std::function<void(Outcome)> done) {
  {
    // Posting under the lock puts an accepted request ahead of the task shutdown posts, so it is
    // started and then aborted, and its callback still gets an outcome.
    const std::lock_guard lock(impl_->mutex);
    if (!impl_->stopped) {
      if (request.method.empty() || request.endpoint.host.empty()) {
        // Refused below, outside the lock.
      } else {
        asio::post(impl_->io, [impl = impl_, request = std::move(request), done = std::move(done)]() mutable {
          startOnNetworkThread(impl, std::move(request), std::move(done));
        });
        return;
      }
    }
  }
  // running takes the same mutex, which is not recursive, so this must stay outside the block
  // above. Refusals here call `done` on the caller's thread, before send returns.
  if (!running()) return done(failed(asio::error::operation_aborted, "Network is not running"));
  done(failed(error_code(), "Incomplete request"));
}

std::future<Outcome> NetworkService::send(Request request) {
  // Shared because std::function needs a copyable callable and a promise cannot be copied.
  auto promise = std::make_shared<std::promise<Outcome>>();
  auto future = promise->get_future();
  send(std::move(request), [promise](Outcome outcome) { promise->set_value(std::move(outcome)); });
  return future;
}

void NetworkService::shutdown() {
  {
    const std::lock_guard lock(impl_->mutex);
    if (impl_->stopped) return;
    impl_->stopped = true;
  }
  // Reached when a callback on the network thread shuts the service down or drops its last
  // reference.
  CHECK(std::this_thread::get_id() != impl_->threadId) << "the network thread cannot join itself";
  asio::post(impl_->io, [impl = impl_.get()] {
    // Loops over a copy, so that an erase by finish cannot invalidate the iteration.
    auto inFlight = impl->inFlight;
    for (auto& [id, weak] : inFlight)
      if (const auto exchange = weak.lock()) exchange->abort();
    // With the guard gone, io.run returns once the aborted exchanges have delivered their
    // outcomes, so those callbacks have run by the time join returns.
    impl->work.reset();
  });
  impl_->thread.join();
}

bool NetworkService::running() const {
  const std::lock_guard lock(impl_->mutex);
  return !impl_->stopped;
}

namespace {

std::mutex applicationNetworkMutex;
std::shared_ptr<NetworkService> applicationNetworkInstance;

}  // namespace

std::shared_ptr<NetworkService> applicationNetwork() {
  const std::lock_guard lock(applicationNetworkMutex);
  // The caller gets its own reference, so the service stays alive while in use even if it is
  // replaced meanwhile.
  return applicationNetworkInstance;
}

void setApplicationNetwork(std::shared_ptr<NetworkService> network) {
  const std::lock_guard lock(applicationNetworkMutex);
  applicationNetworkInstance = std::move(network);
}

void startApplicationNetwork() { setApplicationNetwork(std::make_shared<NetworkService>()); }

void stopApplicationNetwork() {
  std::shared_ptr<NetworkService> network;
  {
    const std::lock_guard lock(applicationNetworkMutex);
    // Only the swap is done under the lock. shutdown waits for the network thread, and a callback
    // there that calls applicationNetwork would otherwise wait for this lock forever.
    network.swap(applicationNetworkInstance);
  }
  if (network) network->shutdown();
}

// Blocks until the outcome is in, so it must not be called on the network thread, which would wait
// for work that only it can do.
Outcome sendAndWait(Request request, std::shared_ptr<NetworkService> network) {
  if (!network) return failed(asio::error::operation_aborted, "Network is not running");
  try {
    return network->send(std::move(request)).get();
  } catch (const std::future_error& error) {
    return failed(asio::error::operation_aborted, std::string("Network shut down: ") + error.what());
  }
}

}  // namespace orvanto::net
