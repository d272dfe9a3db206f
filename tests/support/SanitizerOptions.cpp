// Sanitizer settings of the test programs, compiled in so that every way of running a test
// (ctest, by hand, under a debugger) behaves the same. Unused in a build without sanitizers.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Memory that the GUI toolkit and the libraries below it keep until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3\n"
           "leak:libgdk-3\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libharfbuzz\n"
           "leak:libX11\n"
           "leak:libatk\n"
           "leak:libdbus\n"
           "leak:libgdk_pixbuf\n"
           // The C library's setlocale keeps the folder list of LOCPATH with the locales it
           // loads from there.
           "leak:__argz_add_sep\n";
}
