#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine::adnet {

/// What an ad load asks for: targeting keywords and extra key-value pairs (such as
/// "npa" = "1" for non-personalised ads). Built once, then only read.
class AdRequest {
 public:
  class Builder;

  /// The keywords in the order added, and the extras by key (both empty when none).
  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }
  /// The value of an extra, or empty when the request has none of that key.
  std::string extra(const std::string& key) const;
  /// Whether the request has an extra of that key, even an empty one.
  bool hasExtra(const std::string& key) const { return extras_.count(key) != 0; }
  /// "keywords=a,b extras=k=v,k2=v2" ("none" for an empty list), as the request log writes it.
  std::string describe() const;

 private:
  std::vector<std::string> keywords_;
  std::map<std::string, std::string> extras_;
};

/// Puts a request together: each add returns the builder for the next; build() may be
/// called more than once, each time for a copy of what was added so far.
class AdRequest::Builder {
 public:
  /// Adds a keyword after those added before.
  Builder& addKeyword(std::string keyword);
  /// Sets the extra `key` (a second value for it replaces the first).
  Builder& addExtra(std::string key, std::string value);
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine::adnet
