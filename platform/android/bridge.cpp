/*
 * Imitates a small part of the Android runtime on plain C++ objects. Each entry point that
 * creates, calls or reads first records itself, then acts on the few classes and members it knows;
 * the rest yields an empty Value or an inert object. A share passes through in steps: an intent is
 * created and filled by calls, optionally wrapped by createChooser, then given to startActivity on
 * the activity, where start_activity checks it and copies its text to the clipboard. All of this
 * lives in one shared State without locking.
 */
#include "platform/android/bridge.h"

#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/android/android_log_items.h"

namespace android {

namespace {

constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
constexpr const char* kActivityClass = "android.app.Activity";

struct State {
    std::vector<Call> calls;
    std::vector<ShareRequest> shares;
    std::string clipboard;
    std::function<void(const std::string&)> clipboard_hook;
    JavaRef activity;
};

State& state() {
    static State s;
    return s;
}

const engine::ProcessReset reset_bridge{[] { reset(); }};

// Flattens an argument to text for the call list: a string stays as it is, an object becomes
// "[android.content.Intent]", a null reference "[null]" and an empty Value "".
std::string describe(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* o = std::get_if<JavaRef>(&v))
        return *o ? "[" + (*o)->class_name + "]" : "[null]";
    return "";
}

void record(CallKind kind, std::string_view class_name, std::string_view member,
            const std::vector<Value>& arguments) {
    Call c{kind, std::string(class_name), std::string(member), {}};
    for (const Value& a : arguments) c.arguments.push_back(describe(a));
    state().calls.push_back(std::move(c));
}

// A missing argument and one of another type both read as an empty string, so callers need not
// check the argument count.
std::string text_at(const std::vector<Value>& arguments, std::size_t i) {
    if (i >= arguments.size()) return {};
    const auto* s = std::get_if<std::string>(&arguments[i]);
    return s ? *s : std::string();
}

JavaRef object_at(const std::vector<Value>& arguments, std::size_t i) {
    if (i >= arguments.size()) return nullptr;
    const auto* o = std::get_if<JavaRef>(&arguments[i]);
    return o ? *o : nullptr;
}

// The desktop has no share sheet: a plain-text share goes to the clipboard.
void start_activity(const JavaRef& started) {
    // A chooser is unwrapped to the intent it offers, while any other intent stands for itself. A
    // null start, or a chooser around nothing, leaves this null and is logged as "nothing".
    const JavaRef intent = started && started->action == kActionChooser ? started->target : started;
    if (!intent || intent->action != kActionSend || intent->type != "text/plain") {
        engine::log().write(log_items::activity_not_handled,
                            "no activity on the desktop for " +
                                (intent ? intent->action + " " + intent->type : "nothing"));
        return;
    }
    // An extra that was never put reads as an empty string, and the lookup adds that empty entry
    // to the intent. The title comes from the chooser, not from the intent inside it.
    ShareRequest share{intent->extras[kExtraSubject], intent->extras[kExtraText],
                       started->action == kActionChooser ? started->extras[kExtraTitle] : ""};
    State& s = state();
    s.clipboard = share.text;
    engine::log().write(log_items::share_to_clipboard,
                        "shared text put on the clipboard: " + share.text);
    // Runs after the clipboard text is set but before the share is listed, so a hook that calls
    // share_requests() does not find this one yet.
    if (s.clipboard_hook) s.clipboard_hook(share.text);
    s.shares.push_back(std::move(share));
}

}  // namespace

JavaRef new_object(std::string_view class_name, std::vector<Value> arguments) {
    // The arguments are only recorded; the new object knows nothing but its class name.
    record(CallKind::NewObject, class_name, "<init>", arguments);
    return std::make_shared<JavaObject>(std::string(class_name));
}

Value call(const JavaRef& target, std::string_view method, std::vector<Value> arguments) {
    // Recorded before the null check, so a call on a null target still shows up, under the class
    // name "null".
    record(CallKind::Call, target ? target->class_name : "null", method, arguments);
    if (!target) return {};
    if (target->class_name == kIntentClass) {
        if (method == "setAction") target->action = text_at(arguments, 0);
        if (method == "setType") target->type = text_at(arguments, 0);
        if (method == "putExtra") target->extras[text_at(arguments, 0)] = text_at(arguments, 1);
        // Returns the same object for any method on an intent, known or not, so calls can be
        // chained.
        return target;
    }
    if (target->class_name == kActivityClass && method == "startActivity")
        start_activity(object_at(arguments, 0));
    return {};
}

Value call_static(std::string_view class_name, std::string_view method,
                  std::vector<Value> arguments) {
    record(CallKind::CallStatic, class_name, method, arguments);
    if (class_name == kIntentClass && method == "createChooser") {
        auto chooser = std::make_shared<JavaObject>(kIntentClass);
        chooser->action = kActionChooser;
        // Shares the intent rather than copying it, so extras put on it after this call still
        // reach the share.
        chooser->target = object_at(arguments, 0);
        chooser->extras[kExtraTitle] = text_at(arguments, 1);
        return chooser;
    }
    return {};
}

Value get_static(std::string_view class_name, std::string_view field) {
    record(CallKind::GetStatic, class_name, field, {});
    if (class_name == kIntentClass) {
        if (field == "ACTION_SEND") return std::string(kActionSend);
        if (field == "EXTRA_SUBJECT") return std::string(kExtraSubject);
        if (field == "EXTRA_TEXT") return std::string(kExtraText);
    }
    if (class_name == kPlayerClass && field == "currentActivity") {
        State& s = state();
        // Made on first request and kept, so repeated reads give the same object until reset()
        // drops it.
        if (!s.activity) s.activity = std::make_shared<JavaObject>(kActivityClass);
        return s.activity;
    }
    engine::log().write(log_items::unknown_static_field,
                        std::string(class_name) + "." + std::string(field) + " is not known here");
    return {};
}

const std::vector<Call>& calls() {
    return state().calls;
}
const std::vector<ShareRequest>& share_requests() {
    return state().shares;
}
const std::string& clipboard() {
    return state().clipboard;
}
void set_clipboard_hook(std::function<void(const std::string&)> hook) {
    state().clipboard_hook = std::move(hook);
}

// The clipboard hook is kept, so it need not be set again. A caller still holding the old activity
// keeps it alive, but the next read of currentActivity makes a new one.
void reset() {
    State& s = state();
    s.calls.clear();
    s.shares.clear();
    s.clipboard.clear();
    s.activity = nullptr;
}

}  // namespace android
