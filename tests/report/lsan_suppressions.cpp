// Fontconfig, which cairo asks for fonts, leaks a few bytes once while it reads its own
// configuration files: not ours to free. The leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
