// An ad request: the extras sent with a load ("npa" = "1" asks for non-personalised ads).
#pragma once

#include <map>
#include <string>

namespace gads {

class AdRequest {
public:
    class Builder {
    public:
        Builder& add_extra(std::string key, std::string value) {
            extras_[std::move(key)] = std::move(value);
            return *this;
        }
        AdRequest build() const { return AdRequest(extras_); }

    private:
        std::map<std::string, std::string> extras_;
    };

    AdRequest() = default;
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    explicit AdRequest(std::map<std::string, std::string> extras) : extras_(std::move(extras)) {}
    std::map<std::string, std::string> extras_;
};

}  // namespace gads
