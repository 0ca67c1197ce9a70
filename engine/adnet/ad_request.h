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

  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }
  /// The value of an extra, or empty when the request has none of that key.
  std::string extra(const std::string& key) const;
  bool hasExtra(const std::string& key) const { return extras_.count(key) != 0; }
  /// "keywords=a,b extras=k=v,k2=v2" ("none" for an empty list), as the request log writes it.
  std::string describe() const;

 private:
  std::vector<std::string> keywords_;
  std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
 public:
  Builder& addKeyword(std::string keyword);
  Builder& addExtra(std::string key, std::string value);
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine::adnet
