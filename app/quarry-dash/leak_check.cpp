// Under AddressSanitizer a leak check runs when the program ends. SDL's video on X11 opens a
// session bus connection whose library keeps buffers the check cannot trace back (SDL closes
// the connection but leaves the library's own shutdown to the program, and the library must
// not be shut down under other users); those are the library's, not ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
