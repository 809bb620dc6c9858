// The common root of the four adapter contracts, so the registry can hold any adapter and hand
// it out as the contract a caller asks for. Depends on nothing.
#pragma once

namespace Korvale {

class AdNetworkAdapter {
public:
    virtual ~AdNetworkAdapter() = default;
    AdNetworkAdapter(const AdNetworkAdapter&) = delete;
    AdNetworkAdapter& operator=(const AdNetworkAdapter&) = delete;

protected:
    AdNetworkAdapter() = default;
};

}  // namespace Korvale
