// What the Nimbo SDK tells its listeners about every placement. A listener leaves the SDK when
// it is destroyed, so no notification reaches a listener that is gone.
#pragma once

#include <string>

namespace nimbo {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class Listener {
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

    virtual void on_ready(const std::string& placement_id) = 0;
    virtual void on_error(const std::string& message) = 0;
    virtual void on_start(const std::string& placement_id) = 0;
    virtual void on_finish(const std::string& placement_id, ShowResult result) = 0;
};

}  // namespace nimbo
