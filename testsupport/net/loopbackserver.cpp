#include "loopbackserver.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

#include <strings.h>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nettest {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

std::string httpReply(int status, std::string_view body, bool withLength) {
  const char* reason = status == 200   ? "OK"
                       : status == 404 ? "Not Found"
                       : status == 500 ? "Internal Server Error"
                                       : "Status";
  // Without a length the reply is HTTP/1.0, where the closing of the connection marks the end of
  // the body.
  std::string reply = withLength ? "HTTP/1.1 " : "HTTP/1.0 ";
  reply += std::to_string(status) + " " + reason + "\r\n";
  if (withLength) reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  reply += "Connection: close\r\n\r\n";
  reply += body;
  return reply;
}

// Binding to port 0 lets the system choose a free port. The acceptor closes on return, so the port
// is not reserved for the caller.
std::uint16_t unusedLoopbackPort() {
  asio::io_context io;
  tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

namespace {

// The body length a request header announces; 0 without one.
std::size_t contentLength(std::string_view header) {
  // The search starts at the first line break, so the request line itself is not tested as a
  // header.
  std::size_t at = 0;
  while ((at = header.find("\r\n", at)) != std::string_view::npos) {
    at += 2;
    constexpr std::string_view kName = "content-length:";
    // Header names ignore case. The size test comes first, to keep the comparison inside the view.
    if (header.size() - at >= kName.size() && strncasecmp(header.data() + at, kName.data(), kName.size()) == 0)
      return std::stoull(std::string(header.substr(at + kName.size(), header.find("\r\n", at) - at - kName.size())));
  }
  return 0;
}

// Lets the server hold plain and TLS connections in one list.
struct Closable {
  virtual ~Closable() = default;
  virtual void close() = 0;
};

}  // namespace

struct LoopbackServer::Impl : std::enable_shared_from_this<LoopbackServer::Impl> {
  Options options;
  asio::io_context io;
  ssl::context tls{ssl::context::tls_server};
  // Declared after io, which it is built on and must not outlive.
  tcp::acceptor acceptor{io};
  std::thread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<std::string> requests;
  int accepted = 0;
  // Closed when the server stops, so that every pending handler ends.
  std::vector<std::weak_ptr<Closable>> open;

  void record(std::string request) {
    const std::lock_guard lock(mutex);
    // Without keepRequests an empty string is stored, so that waiting for a number of requests
    // still works.
    requests.push_back(options.keepRequests ? std::move(request) : std::string());
    changed.notify_all();
  }

  void accept();
};

namespace {

// Each pending handler holds a shared pointer to its connection, which therefore lives until no
// operation is left. The server itself keeps only weak pointers.
template <class Stream>
class Connection : public Closable, public std::enable_shared_from_this<Connection<Stream>> {
 public:
  Connection(std::shared_ptr<LoopbackServer::Impl> server, Stream stream)
      : server_(std::move(server)), stream_(std::move(stream)) {}

  void start() {
    auto self = this->shared_from_this();
    if constexpr (kSecure) {
      stream_.async_handshake(ssl::stream_base::server, [self](error_code error) {
        if (!error) self->read();
      });
    } else {
      read();
    }
  }

  // Closes the TCP socket under any TLS layer, which makes pending operations finish with an error
  // and release the connection.
  void close() override {
    error_code ignored;
    lowest().close(ignored);
  }

 private:
  static constexpr bool kSecure = !std::is_same_v<Stream, tcp::socket>;

  tcp::socket& lowest() {
    if constexpr (kSecure)
      return stream_.next_layer();
    else
      return stream_;
  }

  void read() {
    auto self = this->shared_from_this();
    const std::size_t start = data_.size();
    data_.resize(start + 64 * 1024);
    stream_.async_read_some(asio::buffer(data_.data() + start, 64 * 1024),
                            [self, start](error_code error, std::size_t count) {
                              // Cuts the buffer back to what arrived: with 100 bytes held and 40
                              // new ones, it grows to 65636 and shrinks to 140.
                              self->data_.resize(start + count);
                              if (error) return;
                              if (!self->complete()) return self->read();
                              self->server_->record(self->data_);
                              self->answer();
                            });
  }

  bool complete() {
    const auto headerEnd = data_.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    // The + 2 keeps the last header's line break, which contentLength needs to find the end of the
    // value. With the blank line found at 50 and a length of 12, the request is complete at 66
    // bytes.
    return data_.size() >= headerEnd + 4 + contentLength(std::string_view(data_).substr(0, headerEnd + 2));
  }

  void answer() {
    if (server_->options.behaviour == LoopbackServer::Behaviour::NeverAnswer) {
      // Kept open, unanswered, until the server stops or the client leaves.
      auto self = this->shared_from_this();
      // The pending read is what keeps this connection alive, since its handler holds the last
      // shared pointer.
      sink_.resize(256);
      stream_.async_read_some(asio::buffer(sink_), [self](error_code, std::size_t) {});
      return;
    }
    auto self = this->shared_from_this();
    // The reply is not copied: it belongs to the server's options, which the connection keeps
    // alive through server_.
    asio::async_write(stream_, asio::buffer(server_->options.reply), [self](error_code error, std::size_t) {
      if (error) return self->close();
      if constexpr (kSecure) {
        self->stream_.async_shutdown([self](error_code) { self->close(); });
      } else {
        error_code ignored;
        self->stream_.shutdown(tcp::socket::shutdown_send, ignored);
        self->close();
      }
    });
  }

  std::shared_ptr<LoopbackServer::Impl> server_;
  Stream stream_;
  std::string data_;
  std::string sink_;
};

}  // namespace

void LoopbackServer::Impl::accept() {
  auto self = shared_from_this();
  acceptor.async_accept([self](error_code error, tcp::socket socket) {
    if (error) return;
    {
      const std::lock_guard lock(self->mutex);
      ++self->accepted;
    }
    error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    if (self->options.tls) {
      auto connection = std::make_shared<Connection<ssl::stream<tcp::socket>>>(
          self, ssl::stream<tcp::socket>(std::move(socket), self->tls));
      self->open.push_back(connection);
      connection->start();
    } else {
      auto connection = std::make_shared<Connection<tcp::socket>>(self, std::move(socket));
      self->open.push_back(connection);
      connection->start();
    }
    // Waits for the next client. An error, such as the closed acceptor at shutdown, returns
    // earlier and ends the chain.
    self->accept();
  });
}

LoopbackServer::LoopbackServer(Options options) : impl_(std::make_shared<Impl>()) {
  impl_->options = std::move(options);
  if (impl_->options.tls) {
    const TlsIdentity& identity =
        impl_->options.identity ? *impl_->options.identity : TestCertificates::get().localhost();
    impl_->tls.use_certificate_chain(asio::buffer(identity.certificatePem));
    impl_->tls.use_private_key(asio::buffer(identity.privateKeyPem), ssl::context::pem);
  }
  const tcp::endpoint where(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(where.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(where);
  impl_->acceptor.listen();
  // The first accept must be pending before the thread starts, or io.run() would find no work and
  // return at once.
  impl_->accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

LoopbackServer::~LoopbackServer() {
  // Posted because the acceptor and the open list belong to the server thread. Once the handlers
  // have ended, io.run() returns and the join completes.
  asio::post(impl_->io, [impl = impl_.get()] {
    error_code ignored;
    impl->acceptor.close(ignored);
    for (const auto& weak : impl->open)
      if (const auto connection = weak.lock()) connection->close();
  });
  impl_->thread.join();
}

std::uint16_t LoopbackServer::port() const { return impl_->acceptor.local_endpoint().port(); }

// The path is appended as it is, so it must bring its own leading slash.
std::string LoopbackServer::url(std::string_view path) const {
  return std::string(impl_->options.tls ? "https" : "http") + "://localhost:" + std::to_string(port()) +
         std::string(path);
}

std::vector<std::string> LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds wait) const {
  std::unique_lock lock(impl_->mutex);
  // On timeout the requests received so far are returned, possibly fewer than count, so the caller
  // has to check the size.
  impl_->changed.wait_for(lock, wait, [&] { return impl_->requests.size() >= count; });
  return impl_->requests;
}

// Counts accepted TCP connections, including those whose handshake failed or that sent no complete
// request.
int LoopbackServer::connections() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->accepted;
}

}  // namespace nettest
