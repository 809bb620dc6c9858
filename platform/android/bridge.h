// The Android runtime bridge stand-in: creates runtime objects, calls their methods and the
// classes' static methods, reads static fields and hands out the engine's current activity,
// recording every call for tests. It understands just enough of intents for a text share:
// on the desktop, starting a share chooser puts the text on the clipboard so the player can
// paste it. Depends on the engine's log and process state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace android {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
// What crosses the bridge: nothing, a string, or a runtime object.
using Value = std::variant<std::monostate, std::string, JavaRef>;

inline constexpr const char* kIntentClass = "android.content.Intent";
// The engine's player class, whose static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "engine.player.EnginePlayer";

// A runtime object: its class, and for intents the parts a share uses.
class JavaObject {
public:
    explicit JavaObject(std::string of_class) : class_name(std::move(of_class)) {}
    std::string class_name;
    std::string action;
    std::string type;
    std::map<std::string, std::string> extras;
    // The intent a chooser offers.
    JavaRef target;
};

enum class CallKind { NewObject, Call, CallStatic, GetStatic };

// One call across the bridge; object arguments are written as their class name in brackets.
struct Call {
    CallKind kind;
    std::string class_name;
    std::string member;
    std::vector<std::string> arguments;
};

// A share the player started: what the share sheet was given.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::string chooser_title;
};

JavaRef new_object(std::string_view class_name, std::vector<Value> arguments = {});
Value call(const JavaRef& target, std::string_view method, std::vector<Value> arguments = {});
Value call_static(std::string_view class_name, std::string_view method,
                  std::vector<Value> arguments = {});
// Known fields of the intent class and the player's current activity; anything else is
// recorded, logged and read as nothing.
Value get_static(std::string_view class_name, std::string_view field);

const std::vector<Call>& calls();
const std::vector<ShareRequest>& share_requests();
// The text the last share put on the clipboard.
const std::string& clipboard();
// Reaches the real clipboard; the desktop app sets it, headless runs and tests need not.
void set_clipboard_hook(std::function<void(const std::string&)> hook);
// Forgets the calls, shares and clipboard (also done on every process reset).
void reset();

}  // namespace android
