// Runs a shell command (the built app, possibly under env or xvfb-run) and captures what it
// printed, for the app's tests.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app_test {

struct AppRun {
    int status;
    std::string output;
};

inline AppRun run_command(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The drawing tests run twice (tests/CMakeLists.txt): on desktop GL, and with QD_TEST_GL=gles on
// OpenGL ES 3.0, where the app is given --gles.
inline bool on_gles() {
    const char* v = std::getenv("QD_TEST_GL");
    return v && std::string_view(v) == "gles";
}
inline std::string gl_option() {
    return on_gles() ? " --gles" : "";
}

// The built app with these arguments.
inline AppRun run_app(const std::string& args) {
    return run_command(std::string(QD_APP_BINARY) + " " + args);
}

}  // namespace app_test
