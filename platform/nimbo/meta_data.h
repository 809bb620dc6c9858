// A metadata record for the Nimbo SDK: a category ("gdpr") and key/value pairs
// ("consent" = "true").
#pragma once

#include <map>
#include <string>

namespace nimbo {

class MetaData {
public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    const std::string& category() const { return category_; }
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::string category_;
    std::map<std::string, std::string> values_;
};

}  // namespace nimbo
