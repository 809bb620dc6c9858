// Application services: quitting, opening web links with the platform's opener, and what the
// game may ask about where it runs (platform, editor, network, focus).
// Depends on POSIX process spawning, engine/log and engine/process_state.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Platform { Desktop, Android, IPhone };

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// Main-thread only. Non-copyable: it owns the opener processes it started.
class Application {
public:
    using FocusListenerId = std::uint64_t;

    Application() = default;
    // Reaps openers that have finished; ones still running are left to the system.
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Accepts only http://, https:// and market:// links (scheme in any case) made of
    // printable ASCII without spaces, so the opener can never be handed a local file, a
    // script or a second argument. Accepted links are recorded and, when launching is on,
    // passed to xdg-open as its only argument without a shell. Rejections are logged as
    // warnings with the reason. Returns false when the link was rejected or the opener could
    // not be started.
    bool open_url(std::string_view url);
    // Links accepted so far, oldest first.
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    // On by default; tests turn it off so that nothing is started.
    void set_launch_links(bool launch) { launch_links_ = launch; }
    bool launch_links() const { return launch_links_; }
    // Openers started and not yet reaped; reaps the finished ones first.
    std::size_t running_openers();

    Platform platform() const { return platform_; }
    void set_platform(Platform platform) { platform_ = platform; }
    bool is_editor() const { return editor_; }
    void set_editor(bool editor) { editor_ = editor; }
    // Whether any frame is drawn: false in a headless run, where what is only there for the
    // eye (falling snow) may skip its work. On by default.
    bool draws_frames() const { return draws_frames_; }
    void set_draws_frames(bool draws) { draws_frames_ = draws; }
    Reachability reachability() const { return reachability_; }
    void set_reachability(Reachability reachability) { reachability_ = reachability; }

    // Listeners are called in the order they were added. One removed during a notification
    // is not called afterwards; one added during it is first called on the next.
    FocusListenerId add_focus_listener(std::function<void(bool)> listener);
    void remove_focus_listener(FocusListenerId id);
    void notify_focus(bool focused);

    // Back to first-launch state: defaults restored, records and listeners dropped. Openers
    // still running stay tracked so they are reaped.
    void reset();

private:
    using Listener = std::shared_ptr<const std::function<void(bool)>>;

    bool launch(const std::string& url);
    void reap_finished();

    bool quit_requested_ = false;
    bool launch_links_ = true;
    Platform platform_ = Platform::Desktop;
    bool editor_ = false;
    bool draws_frames_ = true;
    Reachability reachability_ = Reachability::ViaLocalArea;
    std::vector<std::string> opened_urls_;
    std::vector<std::pair<FocusListenerId, Listener>> focus_listeners_;
    FocusListenerId next_listener_id_ = 1;
    std::vector<pid_t> openers_;
};

// The process-wide application.
Application& app();

}  // namespace engine
