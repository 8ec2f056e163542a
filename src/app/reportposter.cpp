#include "app/reportposter.h"

#include <utility>

namespace orvanto {

ReportPoster reportPoster(std::string address) {
  return [address = std::move(address)](ReportPost, std::function<void(ReportPostResult)> done) {
    done({{}, "the network client is missing"});
  };
}

}  // namespace orvanto
