/*
 * Vets web links, hands accepted ones to a separate opener process, and keeps the application
 * state and focus listeners. A link passes through rejection, then launch, and is recorded last,
 * so one whose opener fails to start is not kept. Started processes go into openers_ and stay
 * there until reap_finished collects them without waiting; opening a link, counting openers,
 * resetting and destruction each trigger that. Focus changes go to a snapshot of the listener list
 * that is checked against the live list before each call.
 */
#include "engine/application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/process_state.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawnp gives the opener the
// game's environment.
extern char** environ;

namespace engine {

namespace {

constexpr const char* kOpener = "xdg-open";
// Entries must be lower case, because the comparison folds only the link's letters.
constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http://", "https://", "market://"};

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// Why the link may not be opened, or nothing when it may.
std::optional<std::string_view> rejection(std::string_view url) {
    if (url.empty()) return "it is empty";
    for (const char c : url) {
        // Where char is signed, a byte such as 0xC3 would be negative without this cast and be
        // reported as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "it contains a control character";
        if (c == ' ') return "it contains whitespace";
        // Non-ASCII would let look-alike spaces and controls through; links arrive encoded.
        if (byte > 0x7F) return "it contains non-ASCII characters";
    }
    for (const std::string_view scheme : kAllowedSchemes) {
        if (starts_with_ignoring_case(url, scheme)) {
            if (url.size() == scheme.size()) return "it has no address after the scheme";
            return std::nullopt;
        }
    }
    return "only http, https and market links are opened";
}

// Control characters are written escaped so a link cannot forge log lines.
std::string printable(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal "\x0a" in a link stays distinct from an
        // escaped newline: it comes out as "\x5cx0a".
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Owns the attributes and file actions of one spawn so every exit path destroys them.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The opener gets no stdin, none of the game's other descriptors, default signal
    // dispositions and an empty signal mask, whatever the game had set up for itself.
    int prepare() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // These calls return an error number instead of setting errno. The first failure skips the
        // rest and reaches strerror in launch.
        int rc = posix_spawnattr_setsigmask(&attributes_, &none);
        if (rc == 0) rc = posix_spawnattr_setsigdefault(&attributes_, &all);
        if (rc == 0) {
            // The mask and default set above are ignored by the spawn unless their flags are set.
            rc = posix_spawnattr_setflags(&attributes_,
                                          POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        }
        if (rc == 0) {
            rc =
                posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        // Closes descriptors from 3 upwards in the child; stdout and stderr stay shared with the
        // game.
        if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        return rc;
    }

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

const ProcessReset reset_app{[] { app().reset(); }};

}  // namespace

Application::~Application() {
    reap_finished();
}

bool Application::open_url(std::string_view url) {
    reap_finished();
    if (const auto reason = rejection(url)) {
        log().write(log_items::link_refused,
                    "not opening link \"" + printable(url) + "\": " + std::string(*reason));
        return false;
    }
    std::string link(url);
    // With launching off, the link is still recorded and the call succeeds.
    if (launch_links_ && !launch(link)) return false;
    opened_urls_.push_back(std::move(link));
    return true;
}

bool Application::launch(const std::string& url) {
    SpawnSetup setup;
    int rc = setup.prepare();
    pid_t pid = -1;
    if (rc == 0) {
        // The link is the opener's only argument and no shell is involved, so nothing in it
        // is interpreted on the way.
        std::string program(kOpener);
        std::string argument(url);
        // argv needs writable, null-terminated strings, hence the local copies, and a null pointer
        // to end the list.
        std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
        rc = posix_spawnp(&pid, kOpener, setup.actions(), setup.attributes(), argv.data(), environ);
    }
    if (rc != 0) {
        log().write(log_items::link_opener_failed, "could not start " + std::string(kOpener) +
                                                       " for \"" + printable(url) +
                                                       "\": " + std::strerror(rc));
        return false;
    }
    // Reaching here means the process was started, not that the link was shown; its exit status is
    // discarded when it is reaped.
    openers_.push_back(pid);
    return true;
}

void Application::reap_finished() {
    // Waits on each recorded pid by itself, so other children of the game are left alone.
    std::erase_if(openers_, [](pid_t pid) {
        pid_t result = 0;
        do {
            result = ::waitpid(pid, nullptr, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // Gone (or reaped elsewhere, e.g. by a SIGCHLD handler) either way.
        return result != 0;
    });
}

std::size_t Application::running_openers() {
    reap_finished();
    return openers_.size();
}

Application::FocusListenerId Application::add_focus_listener(std::function<void(bool)> listener) {
    // Ids only count up, even across reset, so an old id cannot remove a newer listener.
    const FocusListenerId id = next_listener_id_++;
    // Shared ownership lets the snapshot in notify_focus keep a function alive while it removes
    // itself.
    focus_listeners_.emplace_back(
        id, std::make_shared<const std::function<void(bool)>>(std::move(listener)));
    return id;
}

void Application::remove_focus_listener(FocusListenerId id) {
    std::erase_if(focus_listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Application::notify_focus(bool focused) {
    // A copy, so listeners may add or remove listeners while being called.
    const auto listeners = focus_listeners_;
    for (const auto& [id, listener] : listeners) {
        // The snapshot still holds listeners removed by an earlier one in this round, so each id
        // is looked up in the live list first.
        const bool still_listening =
            std::any_of(focus_listeners_.begin(), focus_listeners_.end(),
                        [id = id](const auto& entry) { return entry.first == id; });
        // Calling an empty std::function would throw, so one is skipped.
        if (still_listening && *listener) (*listener)(focused);
    }
}

void Application::reset() {
    reap_finished();
    quit_requested_ = false;
    launch_links_ = true;
    platform_ = Platform::Desktop;
    editor_ = false;
    draws_frames_ = true;
    reachability_ = Reachability::ViaLocalArea;
    opened_urls_.clear();
    focus_listeners_.clear();
}

Application& app() {
    // Built on the first call, so it is ready even when used during another file's static
    // initialization.
    static Application instance;
    return instance;
}

}  // namespace engine
