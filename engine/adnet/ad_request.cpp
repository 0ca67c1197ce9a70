/*
 * Fills a request through chained builder calls and reads it back by key or as one line of text.
 */
#include "engine/adnet/ad_request.h"

namespace engine::adnet {

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
  // A repeated key replaces the earlier value, while repeated keywords are all kept.
  request_.extras_[std::move(key)] = std::move(value);
  return *this;
}

std::string AdRequest::extra(const std::string& key) const {
  auto it = extras_.find(key);
  return it == extras_.end() ? std::string() : it->second;
}

std::string AdRequest::describe() const {
  std::string k, e;
  for (auto& w : keywords_) k += (k.empty() ? "" : ",") + w;
  // The map yields extras sorted by key, so the text doesn't depend on the order they were added
  // in.
  for (auto& [key, value] : extras_) e += (e.empty() ? "" : ",") + key + "=" + value;
  return "keywords=" + (k.empty() ? std::string("none") : k) + " extras=" + (e.empty() ? std::string("none") : e);
}

}  // namespace engine::adnet
