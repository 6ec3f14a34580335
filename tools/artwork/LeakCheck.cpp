// What the leak checker of sanitised builds may ignore while the tool renders SVG text.
//
// librsvg lays out text through Pango and fontconfig, which keep their font caches to the end of
// the process; fontconfig's packed pointers hide them from the checker. Fast unwinding cuts the
// stacks short, so the whole library is named.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// The known leak above is not news at every build.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
