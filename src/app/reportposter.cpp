/*
 * Builds a function that sends one report as an HTTP POST and hands the result to the caller's
 * callback. The address is parsed and the network looked up at each post; if either fails, done is
 * called at once with the reason. Otherwise done is called from send's callback, with the outcome
 * translated by resultOf.
 */
#include "app/reportposter.h"

#include "ground/net/networkservice.h"

#include <boost/beast/http/error.hpp>

#include <chrono>
#include <utility>

namespace orvanto {

namespace {

net::Limits uploadLimits() {
  net::Limits limits;
  limits.connect = std::chrono::seconds(10);
  limits.idle = std::chrono::seconds(30);
  // A large report on a slow line may take long, but never without progress.
  limits.exchange = std::chrono::minutes(30);
  return limits;
}

// A reply with status 200 and reason "OK" becomes "HTTP/1.1 200 OK". The error's category is
// compared, not the single code, so other errors of Beast's HTTP parser give the empty result too.
ReportPostResult resultOf(const net::Outcome& outcome) {
  if (outcome.ok()) {
    // The client read a well-formed HTTP status line.
    return {"HTTP/1.1 " + std::to_string(outcome.reply->status) + " " + outcome.reply->reason, {}};
  }
  // A reply that is not HTTP has no status line to judge.
  if (outcome.error.category() ==
      boost::beast::http::make_error_code(boost::beast::http::error::bad_version).category())
    return {};
  return {{}, outcome.failure};
}

}  // namespace

ReportPoster reportPoster(std::string address, ReportPosterOptions options) {
  return [address = std::move(address), options = std::move(options)](ReportPost post,
                                                                      std::function<void(ReportPostResult)> done) {
    std::string why;
    std::optional<net::Endpoint> endpoint = net::parseUrl(address, &why);
    if (!endpoint) return done({{}, why});
    const std::shared_ptr<net::NetworkService> network = options.network ? options.network : net::applicationNetwork();
    if (!network) return done({{}, "Network is not running"});
    endpoint->caFile = options.caFile;
    net::Request request;
    request.endpoint = std::move(*endpoint);
    request.method = "POST";
    request.version = 11;
    request.headers = {
        {"User-Agent", std::move(post.userAgent)}, {"Accept", "*/*"}, {"Content-Type", std::move(post.contentType)}};
    request.body = std::move(post.body);
    // resultOf uses just the status and the reason, so the body is left unread.
    request.readBody = false;
    request.limits = uploadLimits();
    network->send(std::move(request), [done = std::move(done)](net::Outcome outcome) { done(resultOf(outcome)); });
  };
}

}  // namespace orvanto
